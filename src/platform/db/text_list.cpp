#include "platform/db/text_list.h"

#include "platform/db/connection.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace db {

text_list bound_texts(const connection& conn, const std::vector<QString>& texts) {
    QJsonArray array;
    for (const QString& t : texts)
        array.append(t);
    text_list out;
    out.value = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    out.select = conn.kind() == backend::postgres
                     ? QStringLiteral("SELECT json_array_elements_text(CAST(? AS json))")
                     : QStringLiteral("SELECT value FROM json_each(?)");
    return out;
}

}  // namespace db
