#pragma once

// The connection's own pieces that its several source files share: what a
// statement's text says of it, the drivers' handles, the caches it keeps and
// the embedded database's data files. Nothing outside the connection's
// files and its statements' includes this.

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/row_set.h"
#include "platform/db/statement.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <iterator>
#include <libpq-fe.h>
#include <list>
#include <memory>
#include <thread>
#include <utility>

struct sqlite3;

namespace db {

// What a statement does, by its first word: reads or changes rows; begins,
// ends or marks a transaction; or anything else (a table made, altered or
// dropped, a database attached, a setting), which may change what a
// prepared statement means.
enum class statement_sort { rows, transaction_control, other };
statement_sort sort_of(const QString& sql);

// An INSERT, UPDATE or DELETE (after its WITH, if any) that gives back no
// rows.
bool writes_without_rows(const QString& sql);

// A setting of how long the server waits (for a lock, for a statement),
// which leaves what every prepared statement means as it was.
bool sets_a_wait(const QString& sql);

// The drivers' own handles; null for another driver's handle or none.
PGconn* pg_handle(const QVariant& h);
sqlite3* sqlite_handle(const QVariant& h);

// The rows of the server's text answer, as statement::fetch makes them.
row_set rows_of(const PGresult* result);
// The column names of the server's answer.
QStringList column_names_of(const PGresult* result);

// The embedded database's data files and memory, beside its session's start.
// Makes the data folder (owner-only when new) and an empty database file
// 0600 before the driver does; false when the folder cannot be written.
bool prepare_data_file(const QString& folder, const QString& file);
// The database file and its journal and WAL files, owner-only.
void make_data_file_private(const QString& file);
// The driver's error with the Persian notice naming the folder before it.
[[noreturn]] void raise_unwritable(db_error e, const QString& folder);
// Stops the embedded database's count of its memory, once for the process.
void stop_embedded_memory_count();

// The statements kept prepared, the one run last first. A statement is
// taken out while it runs, so a run of the same text within it prepares a
// statement of its own.
struct connection::kept_statements {
    static constexpr std::size_t most = 64;
    using entry = std::pair<QString, std::unique_ptr<statement>>;
    std::list<entry> order;
    QHash<QString, std::list<entry>::iterator> by_text;

    std::unique_ptr<statement> take(const QString& sql) {
        const auto it = by_text.find(sql);
        if (it == by_text.end())
            return nullptr;
        std::unique_ptr<statement> s = std::move(it.value()->second);
        order.erase(it.value());
        by_text.erase(it);
        return s;
    }
    void put(const QString& sql, std::unique_ptr<statement> s) {
        if (const auto it = by_text.find(sql); it != by_text.end()) {
            order.erase(it.value());
            by_text.erase(it);
        }
        order.emplace_front(sql, std::move(s));
        by_text.insert(sql, order.begin());
        if (order.size() > most) {
            by_text.remove(order.back().first);
            order.pop_back();
        }
    }
    void clear() {
        by_text.clear();
        order.clear();
        run_once.clear();
    }

    // The statements run once on the session and not kept: the next run of
    // one of them is kept. Forgotten all at once past a bound, so that a
    // program that builds many statements holds no long list of them.
    QSet<QString> run_once;
    bool first_run(const QString& sql) {
        if (by_text.contains(sql) || run_once.contains(sql))
            return false;
        if (run_once.size() >= 256)
            run_once.clear();
        run_once.insert(sql);
        return true;
    }
};

struct connection::kept_plans {
    static constexpr int most = 64;
    QHash<QString, QByteArray> by_text;
    QList<QByteArray> to_drop;
    int session = -1;
    int made = 0;

    // Plans of an earlier session are gone with it.
    void on_session(int now) {
        if (session == now)
            return;
        by_text.clear();
        to_drop.clear();
        session = now;
    }
    void forget() {
        for (const QByteArray& name : std::as_const(by_text))
            to_drop.push_back(name);
        by_text.clear();
    }
    void forget(const QString& sql) {
        if (const auto it = by_text.find(sql); it != by_text.end()) {
            to_drop.push_back(it.value());
            by_text.erase(it);
        }
    }
};

// SQLite's wait for a database another connection holds, in place of its
// own busy time-out, whose sleeps do not hear an interrupt: short sleeps
// until the limit, ending at once when the connection was interrupted.
struct connection::busy_wait {
    std::atomic<int> limit_ms{0};
    std::shared_ptr<std::atomic_bool> stopped;
    std::chrono::steady_clock::time_point began;

    static int wait(void* self, int tries) {
        auto* w = static_cast<busy_wait*>(self);
        const auto now = std::chrono::steady_clock::now();
        if (tries == 0)
            w->began = now;
        if (w->stopped->load())
            return 0;
        using std::chrono::microseconds;
        const auto waited = std::chrono::duration_cast<microseconds>(now - w->began).count();
        const long long left = w->limit_ms.load() * 1000LL - waited;
        if (left <= 0)
            return 0;
        // Short sleeps for a lock held for a moment (another workstation's
        // save holds it for about a millisecond: a sleep of a whole one
        // leaves it free most of the time it waits). Saves that follow each
        // other keep it so for as long as they go on, each taking it again
        // a moment after it gave it up: the first fifty milliseconds keep
        // the sleeps that short, so that the waiting workstation finds it
        // free in the moment between two saves. Never longer than a few
        // milliseconds, so that an interrupt ends the wait at once.
        static constexpr int steps_us[] = {100, 100, 200, 200};
        const int step = tries < int(std::size(steps_us)) ? steps_us[tries] : waited < 50'000 ? 250 : 5000;
        std::this_thread::sleep_for(microseconds(std::min<long long>(step, left)));
        return w->stopped->load() ? 0 : 1;
    }
};

}  // namespace db
