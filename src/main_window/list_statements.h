#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class dialect;
}

namespace main_window {

// The statement a cached list (see lookup_lists.h) is read with and its
// values, for `company` and the area's setting to leave inactive rows out
// (`active_only`, 0 or 1; a list without such a setting ignores it); an
// empty statement for an unknown name.
struct list_statement {
    QString statement;
    QVariantList params;
};
list_statement statement_of(const db::dialect& d, const QString& name, int company, int active_only);

}  // namespace main_window
