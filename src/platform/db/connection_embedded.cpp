// The connection's embedded database: its data files, its memory count, its session with the exact functions.
#include "platform/db/connection.h"
#include "platform/db/connection_parts.h"

#include "platform/db/db_error.h"
#include "platform/db/exact_functions.h"
#include "platform/db/private_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace db {

// Makes the data folder (owner-only when new) and an empty database file
// 0600 before the driver does, so its journal and WAL files, which SQLite
// creates with the database file's permissions, are owner-only too. False
// when the folder cannot be written.
bool prepare_data_file(const QString& folder, const QString& file) {
    if (!make_private_folder(folder) || !QFileInfo(folder).isWritable())
        return false;
    if (!QFileInfo::exists(file)) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            f.close();
    }
    return true;
}

void make_data_file_private(const QString& file) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        make_private_file(file + suffix);
}

// The driver's error with the Persian notice naming the folder before it.
[[noreturn]] void raise_unwritable(db_error e, const QString& folder) {
    e.notice = unwritable_folder_notice(folder);
    e.description = e.notice + QStringLiteral(" ") + e.description;
    throw db_exception(e);
}

// The embedded database counts the memory it takes under one lock of the
// whole process, at every allocation: two connections reading at once in
// two threads (a window's lists read beside it) then take turns, as slow
// together as one after the other. Nothing here reads that count. Only
// possible before the library's first use, so done as the first connection
// is made; later it is left as it is.
void stop_embedded_memory_count() {
    static const bool stopped = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)stopped;
}

sqlite3* connection::embedded_handle() const {
    const QSqlDatabase db = handle();
    return db.isValid() && db.driver() ? sqlite_handle(db.driver()->handle()) : nullptr;
}

void connection::start_embedded_session(const QString& name, bool folder_ok) {
    // Amounts are added exactly before the first statement can add any.
    register_exact_functions(embedded_handle());
    if (!stopped_)
        stopped_ = std::make_shared<std::atomic_bool>(false);
    if (!busy_)
        busy_ = std::make_unique<busy_wait>();
    busy_->stopped = stopped_;
    busy_->limit_ms = std::max(0, settings_.timeout_seconds) * 1000;
    sqlite3_busy_handler(embedded_handle(), &busy_wait::wait, busy_.get());
    // WAL lets readers go on while one writer works; FULL keeps every
    // committed row through a power cut.
    try {
        exec_direct(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec_direct(QStringLiteral("PRAGMA synchronous=FULL"));
    } catch (const db_exception& e) {
        if (!folder_ok)
            raise_unwritable(e.error(), settings_.data_folder);
        throw;
    }
    make_data_file_private(file_of(name));
}

}  // namespace db
