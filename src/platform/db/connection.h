#pragma once

#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct pg_cancel;
struct pg_conn;
struct pg_result;
struct sqlite3;

namespace db {

class connection;
class statement;
struct one_trip_answers;

// Stops a connection's work from any thread: the statement it runs now (the
// PostgreSQL server is asked to cancel it, SQLite's handle is interrupted)
// and every later one, which fails at once with the back end's interrupt
// code, so a long calculation of many statements ends at the next. Made by
// the connection in its own thread; kept no longer than the connection
// stays open.
class interrupter {
public:
    ~interrupter();
    interrupter(const interrupter&) = delete;
    interrupter& operator=(const interrupter&) = delete;
    void interrupt();

private:
    friend class connection;
    interrupter() = default;
    std::shared_ptr<std::atomic_bool> stopped_;
    pg_cancel* pg_ = nullptr;
    sqlite3* sqlite_ = nullptr;
};

// Where the year databases live and how to log in to them. The password is
// held here only in memory; it comes from the installation settings file.
struct connection_settings {
    backend kind = backend::sqlite;
    QString data_folder;             // SQLite: the folder of the account<year>.db files
    QString host;                    // PostgreSQL: host name or socket folder
    int port = 0;                    // 0: the driver's default
    QString user;
    QString password;
    QString maintenance_database = QStringLiteral("postgres");
    // Bounds connecting, each statement and each lock wait (PostgreSQL:
    // connect_timeout, statement_timeout, lock_timeout; SQLite: the busy time-out).
    int timeout_seconds = 30;
    QString search_path;             // PostgreSQL: schema to work in (empty: the default)
};

// The name of a fiscal year's database.
QString year_database_name(int year);

// One connection over QSqlDatabase: the program has one shared instance
// (shared()); tests and the update form may open more.
class connection {
public:
    explicit connection(connection_settings settings, QString name = {});
    ~connection();
    connection(const connection&) = delete;
    connection& operator=(const connection&) = delete;

    const connection_settings& settings() const { return settings_; }
    const dialect& sql() const { return *dialect_; }
    backend kind() const { return settings_.kind; }

    // Opens the database `name` (a plain name: SQLite's file <name>.db in the
    // data folder, or the server's database). With `create`, makes it first
    // when it does not exist.
    void open_database(const QString& name, bool create = true);
    void open_year(int year, bool create = true) { open_database(year_database_name(year), create); }
    void close();
    // Open, or lost and opened again by the next statement.
    bool is_open() const;
    QString database_name() const { return database_; }
    // PostgreSQL: the open database's encoding (UTF8, ...), as the server
    // told it when the session started; empty on the embedded back end or
    // without an open session.
    QString server_encoding() const;
    // SQLite: the file that holds the database `name` (for attaching it).
    QString database_file(const QString& name) const { return file_of(name); }
    QSqlDatabase handle() const;

    // --- databases of the installation -------------------------------------
    QStringList list_databases(const QString& prefix = QStringLiteral("account")) const;
    bool database_exists(const QString& name) const;
    void create_database(const QString& name) const;
    void rename_database(const QString& from, const QString& to) const;
    void drop_database(const QString& name) const;

    // --- statements (bound parameters only) ---------------------------------
    // On the server, query, scalar, each_row and each_row_in_place read the
    // rows through libpq on the driver's own session, a row at a time as the
    // server sends them, the values made from the answer's bytes
    // (read_on_server); outside transactions a read run again runs by a plan
    // kept on the session, one trip a run.
    // On the server, exec keeps a statement that reads or
    // changes rows prepared for its next run on this connection (outside
    // transactions): one trip to the server a run instead of three; its first
    // run goes in one message, one trip as well (first_run_in_one_message). Inside
    // a transaction they send it with its values in one message instead:
    // one trip as well, planned afresh, but for a write that gives back no
    // rows, whose plan is kept (nothing can make it stale). The embedded
    // database keeps the writes that give back no rows, in a transaction
    // or not. Any other statement (a table made or altered, a database
    // attached, a setting) drops every kept one first, and so do closing
    // and opening the connection.
    // Runs a statement; returns the number of rows it changed.
    int exec(const QString& statement, const QVariantList& params = {});
    row_set query(const QString& statement, const QVariantList& params = {});
    // The rows of query() handed to `take` one at a time, in one list reused
    // from row to row: what a window makes of a long list is never held
    // beside all of its rows.
    void each_row(const QString& statement, const QVariantList& params,
                  const std::function<void(const QVariantList&)>& take);
    // The same rows as they lie in the statement, each value asked for when
    // it is needed (row_view): a long list packed as texts makes no value
    // a cell on the embedded database.
    void each_row_in_place(const QString& statement, const QVariantList& params,
                           const std::function<void(const row_view&)>& take, QStringList* columns = nullptr);
    // Reads none of which needs another's rows, their rows in their order.
    // On the server they go together, one trip for them all (each still
    // reads the rows as they stand when it starts), when every value is one
    // takes_as_text() accepts; elsewhere, and otherwise, they run in turn.
    std::vector<row_set> query_together(const std::vector<sent_statement>& reads);
    // A write that gives back no rows and whose count of rows is not needed:
    // inside a transaction on the server it waits, and goes to the server
    // with the next statement this connection sends, in the same trip (a
    // failure of it is raised by that statement); a rollback drops it.
    // Elsewhere it runs at once, as exec() does.
    void exec_with_next(const QString& statement, const QVariantList& params = {});
    // First column of the first row, or a null value when there is none.
    QVariant scalar(const QString& statement, const QVariantList& params = {});
    // Runs a statement as it stands, for DDL and the few statements a driver
    // will not prepare.
    void exec_direct(const QString& statement);
    // PostgreSQL: runs `statement`, whose one parameter ($1) takes `bytes`
    // sent as they are. The driver would send them inside the statement's
    // text as a hex literal twice their size, made and read again as text on
    // both sides, four times slower for a file of megabytes. Returns the
    // number of rows it changed.
    int exec_bytes(const QString& statement, const QByteArray& bytes);
    // PostgreSQL: the first column of the first row of `statement` as the
    // server sends it in binary form (a bytea as its bytes): null when there
    // is no row or the value is NULL, empty when it is empty. Its parameters
    // $1, $2, ... take `params` sent as text; each must be one that
    // takes_as_text() accepts. The driver would bring the bytes as hex text
    // twice their size, as slow as it sends them.
    QByteArray query_bytes(const QString& statement, const QVariantList& params = {});
    // True for a value query_bytes() sends as a parameter: a NULL, an integer,
    // a text or a decimal.
    static bool takes_as_text(const QVariant& value);
    // True for a value the server's reads send as it is (see
    // read_on_server): those takes_as_text() accepts, a truth value, a
    // double, a date and bytes.
    static bool reads_send(const QVariant& value);

    // The interrupter of the open connection (see above).
    std::unique_ptr<interrupter> make_interrupter();
    // True once an interrupter stopped this connection.
    bool interrupted() const { return stopped_ && stopped_->load(); }
    // SQLite: how long a statement waits for the database another
    // connection holds before it fails busy (milliseconds). The wait hears
    // an interrupt at once. No effect on PostgreSQL, whose lock waits are
    // bounded by the session's settings.
    void set_busy_wait_ms(int ms);

    // --- transactions (see transaction.h) -----------------------------------
    int transaction_depth() const { return depth_; }
    // The server's clock as the open transaction read it (the dialect keeps
    // it where it reads it with other work): nullopt outside a transaction,
    // or until one was kept in it.
    std::optional<QDateTime> transaction_clock() const {
        if (depth_ == 0 || !clock_)
            return std::nullopt;
        return QDateTime(clock_->date, clock_->time);
    }
    // The same reading as the server's wall clock gave it, its date and its
    // time of day: what a log row writes of it needs no time zone looked up,
    // as the date and time in local time would at every save.
    struct wall_clock {
        QDate date;
        QTime time;
    };
    std::optional<wall_clock> transaction_wall_clock() const { return depth_ > 0 ? clock_ : std::nullopt; }
    void keep_transaction_clock(const QDate& date, const QTime& time) { clock_ = wall_clock{date, time}; }

    // --- a lost connection --------------------------------------------------
    // A statement that finds the connection gone raises the driver's error
    // with connection_lost set (and rolled_back when a transaction was open).
    // While the transaction's guards unwind every statement fails the same
    // way, so nothing of it goes on outside the transaction; the next
    // statement after them opens the database again with the same settings.
    bool lost() const { return lost_; }
    // Counts the opens of this connection: a reconnect makes a new session.
    int session() const { return session_; }
    // What a fresh session needs beyond the settings (per-connection
    // temporary tables and the like): run now when the connection is open,
    // and after every later open, a reconnect included.
    void add_session_step(std::function<void(connection&)> step);

    QString source() const;

private:
    friend class transaction;
    friend class statement;
    friend class stored_rows;
    friend class copy_into;
    friend one_trip_answers write_in_one_trip(connection& conn, qint64 lock_key,
                                              const std::vector<sent_statement>& writes,
                                              const std::vector<sent_statement>& then_reads);
    QString file_of(const QString& name) const;
    // Opens the database again after a loss, outside a transaction; inside
    // one raises the loss again.
    void ensure_live();
    // SQLite's own handle of the open database; null on the server.
    sqlite3* embedded_handle() const;
    // SQLite: what a session just opened on `name` needs before its first
    // statement (the exact functions, the busy wait, the journal); a folder
    // that cannot be written (not `folder_ok`) is named in a failure.
    void start_embedded_session(const QString& name, bool folder_ok);
    QSqlDatabase live_handle() {
        ensure_live();
        return handle();
    }
    // Runs a statement as it stands, even on an interrupted connection: a
    // transaction's rollback must still reach the database.
    void run_direct(const QString& statement);
    // Runs `sql` through libpq on the driver's own session, its parameters
    // sent as `values` (null for NULL) of `lengths`, each binary or text by
    // `binary`; the answer in binary form or as text. Raises what the driver
    // would.
    using pg_answer = std::unique_ptr<pg_result, void (*)(pg_result*)>;
    // Values reads_send() accepts as the texts the server reads them from
    // (null for NULL), bytes as they are (`formats` 1), kept alive for a
    // run_on_server() call.
    struct server_values {
        explicit server_values(const QVariantList& params);
        std::vector<QByteArray> texts;
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
    };
    // On the server, query(), each_row(), each_row_in_place() and a
    // statement's reads take their rows through libpq on the driver's own
    // session (read_on_server) when every value is one reads_send() accepts.
    bool reads_on_server(const QString& sql, const QVariantList& params) const;
    // Sends `sql` with its values in one trip and reads the answer a row at
    // a time as it comes (libpq's single-row mode): `begin` takes the column
    // names before the first row (with none, once the answer is read),
    // `take` each row's answer (its one row, 0). The whole answer is read
    // to its end whatever happens, so that the driver finds the session
    // idle; then a failure of the statement raises what the driver would,
    // and a throw of `take` goes on. Outside a transaction a read run again
    // runs by a plan kept on the session (as kept statements do); the first
    // run, and every one inside a transaction, is planned as it runs.
    void read_on_server(const QString& sql, const QVariantList& params,
                        const std::function<void(const QStringList&)>& begin,
                        const std::function<void(const pg_result*)>& take);
    // The rows of read_on_server() handed to `take` one at a time, in one
    // list reused from row to row; `columns`, when given, gets their names.
    void each_server_row(const QString& sql, const QVariantList& params,
                         const std::function<void(const QVariantList&)>& take, QStringList* columns);
    // The name of the plan kept for the read `sql` of `count` values, made
    // now on its second run; empty for a read planned as it runs.
    QByteArray plan_of_read(pg_conn* pg, const QString& sql, int count);
    // Reads one run of `sql` (see read_on_server) by `plan` (empty: planned
    // as it runs); false, with no row taken, when the server refused the
    // kept plan as stale.
    bool read_rows(pg_conn* pg, const QString& sql, const server_values& values, const QByteArray& plan,
                   const std::function<void(const QStringList&)>& begin,
                   const std::function<void(const pg_result*)>& take);
    pg_answer run_on_server(const QString& sql, const std::vector<const char*>& values, const std::vector<int>& lengths,
                            const std::vector<int>& binary, bool binary_answer);
    // A statement that reads or changes rows, inside a transaction on the
    // server, with values takes_as_text() accepts: sent with its values in
    // one message (run_in_one_message), its answer as text.
    bool runs_in_one_message(const QString& sql, const QVariantList& params) const;
    // The same, in a transaction or not.
    bool fits_one_message(const QString& sql, const QVariantList& params) const;
    // Outside a transaction on the server, the first run on this session of
    // a statement that fits one message: sent in one message too, one trip
    // instead of the driver's two (prepare, execute) for a plan that may
    // never run again; its second run keeps it prepared (see exec). A login,
    // whose statements each run once on a session just begun, pays half the
    // trips, and a statement run again pays as many as before.
    bool first_run_in_one_message(const QString& sql, const QVariantList& params);
    pg_answer run_in_one_message(const QString& sql, const QVariantList& params);
    // Server: the statements sent together in one trip (libpq's pipeline),
    // their rows in order (none for one that reads none). The first that
    // fails raises its error, once every answer was read; those after it
    // did not run.
    // A statement whose `keep_plans` entry is true (a read outside a
    // transaction, or a write that gives back no rows) is planned once on
    // the session under a name of its own and run by it after, as kept
    // statements are; the others are planned afresh. `changed`, when given,
    // takes the number of rows each one changed; `done`, the number of those
    // that ran whole, even when one failed.
    std::vector<row_set> run_together(const std::vector<sent_statement>& statements,
                                      const std::vector<bool>& keep_plans, std::vector<int>* changed = nullptr,
                                      std::size_t* done = nullptr);
    // Whether run_together() may keep the plan of `sql`, sent at a moment
    // when a transaction is open (`in_transaction`) or not.
    static bool keeps_plan(const QString& sql, bool in_transaction);
    // Drops the plans run_together() kept for these statements.
    void forget_plans(const std::vector<sent_statement>& statements);
    // Raises the interrupt error once an interrupter stopped the connection.
    void check_interrupted() const;
    // Runs `sql` through `run`, on the statement kept prepared for it when
    // there is one (see exec, query and scalar).
    void run_kept(const QString& sql, const std::function<void(statement&)>& run);
    void forget_statements();
    // Raises a failed statement's error, first checking whether the
    // connection itself is gone.
    [[noreturn]] void fail(const QSqlError& error, const QString& statement);
    bool session_gone() const;
    // Server: the session still reads from its socket. A failure without a
    // server's code (libpq's own: "server closed the connection
    // unexpectedly") may come before libpq marks the session bad.
    bool session_answers() const;
    // Whether the server of the settings answers at all (its user and
    // password aside); the embedded database always does.
    bool server_answers() const;
    // The notice of a loss: the session is opened again before the next
    // statement when the server answers, else it cannot be reached.
    QString lost_notice(bool rolled_back) const;
    // Raises the failure of an open of `name`, told by what it was: no server
    // there, the login refused, no such database.
    [[noreturn]] void raise_open_failure(const QSqlError& error, const QString& name) const;
    QSqlDatabase open_maintenance() const;
    void check_plain_database_name(const QString& name) const;

    connection_settings settings_;
    std::unique_ptr<dialect> dialect_;
    QString name_;
    QString database_;
    int depth_ = 0;
    std::optional<wall_clock> clock_;  // see transaction_clock(); cleared as a transaction begins
    bool lost_ = false;
    db_error lost_error_;
    int session_ = 0;
    std::vector<std::function<void(connection&)>> session_steps_;
    std::shared_ptr<std::atomic_bool> stopped_;
    struct busy_wait;
    std::unique_ptr<busy_wait> busy_;
    struct kept_statements;
    std::unique_ptr<kept_statements> kept_;
    // The plans run_together() keeps on the server, by statement: their
    // names, the session they were made on, and those to drop.
    struct kept_plans;
    std::unique_ptr<kept_plans> plans_;
    // The writes exec_with_next() keeps for the next trip.
    std::vector<sent_statement> waiting_;
    // Sends the waiting writes, alone, before a statement that cannot take
    // them along.
    void send_waiting();
};

// True when both connections are open on one and the same database: the
// same file (SQLite), or the same database of the same server (PostgreSQL,
// however each names the server: host, address, socket folder). A copy from
// one onto the other would read what it overwrites.
bool same_database(connection& a, connection& b);

// Where a connection's databases are, as a person names it: the server's
// host (or socket folder) and port, or the data folder of the files.
QString server_label(const connection_settings& settings);

// The one shared connection of the program, made at start from the
// installation settings.
connection& shared();
bool has_shared();
void install_shared(std::unique_ptr<connection> conn);
// Puts `conn` in place of the shared connection and hands the old one back
// (open), so a change that fails afterwards can put it back.
std::unique_ptr<connection> exchange_shared(std::unique_ptr<connection> conn);

}  // namespace db
