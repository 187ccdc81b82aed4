#pragma once

#include "platform/db/db_error.h"

namespace db {

// A write waits only briefly for a row (PostgreSQL) or the database
// (SQLite) another workstation holds: the outermost transaction guard sets
// the short wait, and the write then fails with this notice in front of the
// server's message, nothing of it saved. The statement time-out stays for
// real long work.
inline constexpr int held_row_wait_ms = 2000;

inline const QString in_use_sentence =
    QStringLiteral(" اين سند در حال استفاده توسط كاربر ديگري است، تغييري ذخيره نشد ");

// True for a lock wait that ran out (PostgreSQL's lock time-out, SQLite's
// busy database).
bool is_lock_wait(const db_error& error);

}  // namespace db
