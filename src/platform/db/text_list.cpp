#include "platform/db/text_list.h"

#include "platform/db/connection.h"

namespace db {

namespace {

// The texts as a JSON array of strings: quote, backslash and control
// characters escaped, everything else as it stands. Measured first, then
// written in place: a thousand codes cost one allocation and no call a
// character.
QString json_array(const std::vector<QString>& texts) {
    static const char hex[] = "0123456789abcdef";
    qsizetype size = texts.empty() ? 2 : 1 + static_cast<qsizetype>(texts.size()) * 3;
    for (const QString& t : texts)
        for (const QChar c : t)
            size += c == u'"' || c == u'\\' ? 2 : (c.unicode() < 0x20 ? 6 : 1);
    QString out(size, Qt::Uninitialized);
    char16_t* at = reinterpret_cast<char16_t*>(out.data());
    *at++ = u'[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            *at++ = u',';
        *at++ = u'"';
        for (const QChar c : texts[i]) {
            const char16_t u = c.unicode();
            if (u == u'"' || u == u'\\') {
                *at++ = u'\\';
                *at++ = u;
            } else if (u < 0x20) {
                for (char16_t e : {u'\\', u'u', u'0', u'0'})
                    *at++ = e;
                *at++ = static_cast<char16_t>(hex[u >> 4]);
                *at++ = static_cast<char16_t>(hex[u & 0xf]);
            } else {
                *at++ = u;
            }
        }
        *at++ = u'"';
    }
    *at++ = u']';
    Q_ASSERT(at == reinterpret_cast<const char16_t*>(out.constData()) + out.size());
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
