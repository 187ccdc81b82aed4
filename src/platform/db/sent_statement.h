#pragma once

#include <QString>
#include <QVariantList>

namespace db {

// A statement with its values, for the calls that send several at once.
struct sent_statement {
    QString sql;
    QVariantList params;
    // Among a transaction's first reads on the server: a read that needs no
    // lock goes before the lock in the trip that takes it, so that the
    // workstations queued for the lock do not wait for it as well.
    bool before_lock = false;
};

}  // namespace db
