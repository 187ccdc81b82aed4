#pragma once

#include "platform/db/condition.h"
#include "platform/db/connection.h"

#include <QLatin1String>
#include <QString>

// What the document routines share: the names they join beside the codes of
// a document head `s`, and the run of their statement.
namespace schema::joined {

// The name of a row of another table of the document's company, by its
// code; '' when the code names nothing.
inline QString name_of(const char* table, const char* name, const char* key, const char* value) {
    return QStringLiteral("coalesce((SELECT max(x.%2) FROM %1 x WHERE x.%3 = %4 AND x.company = s.company), '')")
        .arg(QLatin1String(table), QLatin1String(name), QLatin1String(key), QLatin1String(value));
}

// " WHERE ..." of the documents of `company` (a head `s`) that match the
// condition; its values, `company` first, in `params`.
inline QString company_match(const db::condition& where, int company, QVariantList& params) {
    params = {company};
    params += where.params();
    return QStringLiteral(" WHERE s.company = ? AND (") + where.where() + QStringLiteral(")");
}

// Runs `select_from` ("SELECT ... FROM <head> s JOIN ...") on the documents
// of `company` that match the condition, in `order`.
inline db::row_set company_documents(db::connection& conn, const QString& select_from, const db::condition& where,
                                     int company, const QString& order) {
    QVariantList params;
    const QString match = company_match(where, company, params);
    return conn.query(select_from + match + QStringLiteral(" ORDER BY ") + order, params);
}

}  // namespace schema::joined
