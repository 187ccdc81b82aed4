#include "platform/db/text_list.h"

#include "platform/db/connection.h"

namespace db {

namespace {

// The texts as a JSON array of strings: quote, backslash and control
// characters escaped, everything else as it stands.
QString json_array(const std::vector<QString>& texts) {
    static const char hex[] = "0123456789abcdef";
    qsizetype size = 2;
    for (const QString& t : texts)
        size += t.size() + 3;
    QString out;
    out.reserve(size);
    out += u'[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += u',';
        out += u'"';
        for (const QChar c : texts[i]) {
            if (c == u'"' || c == u'\\') {
                out += u'\\';
                out += c;
            } else if (c.unicode() < 0x20) {
                out += QStringLiteral("\\u00");
                out += QLatin1Char(hex[c.unicode() >> 4]);
                out += QLatin1Char(hex[c.unicode() & 0xf]);
            } else {
                out += c;
            }
        }
        out += u'"';
    }
    out += u']';
    return out;
}

}  // namespace

text_list bound_texts(const connection& conn, const std::vector<QString>& texts) {
    text_list out;
    out.value = json_array(texts);
    out.select = conn.kind() == backend::postgres
                     ? QStringLiteral("SELECT json_array_elements_text(CAST(? AS json))")
                     : QStringLiteral("SELECT value FROM json_each(?)");
    return out;
}

}  // namespace db
