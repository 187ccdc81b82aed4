#pragma once

#include "platform/db/column_type.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace schema {
class catalogue;
}

namespace centers {

// The cost centre tables (center, center_collection, center_setup,
// center_list_tolid) and, of the other programs' tables that carry a centre
// code, the columns the centre windows read and rewrite.
void declare_center_tables(schema::catalogue& cat);

// A column of a table as this area declares it.
struct declared_column {
    const char* name;
    db::column_type type;
    // As the table's own area declares it, so the two declarations agree.
    QVariant default_value = {};
    bool required = false;
};

// The declared type of `column` of `table` among this area's declarations;
// an int when the area does not declare it.
db::column_type declared_type(const QString& table, const QString& column);

// The value that a flag column such as `final` holds for "1", typed as the
// column is (some programs keep their flags as one character).
QVariant flag_value(const QString& table, const QString& column, int flag);

}  // namespace centers
