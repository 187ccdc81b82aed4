#pragma once

#include <QString>
#include <QVariantList>

namespace db {

// A statement with its values, for the calls that send several at once.
struct sent_statement {
    QString sql;
    QVariantList params;
};

}  // namespace db
