#pragma once

#include <QLatin1String>
#include <QString>

// The names the document routines join beside the codes of a document `s`.
namespace schema::joined {

// The name of a row of another table of the document's company, by its
// code; '' when the code names nothing.
inline QString name_of(const char* table, const char* name, const char* key, const char* value) {
    return QStringLiteral("coalesce((SELECT max(x.%2) FROM %1 x WHERE x.%3 = %4 AND x.company = s.company), '')")
        .arg(QLatin1String(table), QLatin1String(name), QLatin1String(key), QLatin1String(value));
}

}  // namespace schema::joined
