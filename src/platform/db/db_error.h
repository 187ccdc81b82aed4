#pragma once

#include <QString>
#include <QSqlError>
#include <stdexcept>

namespace db {

// The one error value every failing statement produces. `number` is the back
// end's own error code as text (SQLite's result code, PostgreSQL's SQLSTATE),
// `source` names the layer and back end, `description` is the server's own
// message (never the statement: the error report shows the description in
// a notice, and a statement may carry what the user must not see).
struct db_error {
    QString number;
    QString source;
    QString description;
    // The statement found the connection gone; the next statement outside a
    // transaction opens it again.
    bool connection_lost = false;
    // A transaction was open at the loss: the server dropped all of it.
    bool rolled_back = false;
    // The statement that failed, for the developer's eye only; it never goes
    // into a notice, Error.txt or what().
    QString statement = {};
    // The Persian sentence the user is told, when the code that raised the
    // error knows better than the back end's code (a data folder that cannot
    // be written); empty otherwise, and failure_notice() tells it.
    QString notice = {};
};

// The sentence a lost connection's description ends with when a transaction
// was open: nothing of it was saved.
inline const QString rolled_back_sentence =
    QStringLiteral(" ارتباط با بانك اطلاعاتي قطع شد و عمليات ناتمام برگشت داده شد، هيچ بخشي از آن ذخيره نشده است ");

// What the user is told of a failure the layer knows, the same on both back
// ends: the disk full, the year database damaged, a value too long or too
// large for its column (named, with its limit), the data in use by another
// workstation, a statement stopped at the time-out, or the raiser's own
// `notice`. Empty for any other failure,
// which the error report announces by its number. The engine's own words
// stay in the description, for the error log.
QString failure_notice(const db_error& error);

inline const QString disk_full_notice =
    QStringLiteral(" فضاي ديسك پر است و هيچ تغييري ذخيره نشد ، فضاي ديسك را خالي نماييد و دوباره سعي نماييد ");
inline const QString damaged_database_notice = QStringLiteral(
    " بانك اطلاعاتي اين سال مالي آسيب ديده است و قابل استفاده نيست ، آن را از آخرين نسخه پشتيبان بازيابي نماييد ");
// A statement the server stopped at the configured time-out: a long read,
// or a wait for rows another workstation holds, which the server does not
// tell apart; so the sentence fits both.
inline const QString statement_timeout_notice = QStringLiteral(
    " عمليات بيش از زمان مجاز طول كشيد و متوقف شد ، لطفا دوباره سعي نماييد و يا محدوده را كوچكتر نماييد ");

// The notices of a connection's failures, each saying what happened and what
// to do; `where` names the server as the installation's settings give it
// (host and port, or the socket folder), or the data folder of the
// embedded database (server_label). The session to it was lost and is
// opened again before the next statement: the action that met the loss is
// to be done again, and `rolled_back` says nothing of it was saved.
QString session_renewed_notice(const QString& where);
QString session_renewed_rolled_back_notice(const QString& where);
// No server answers there (none listening, the host unknown, the network
// down, the server starting or stopping).
QString server_unreachable_notice(const QString& where);
// The server answered and refused the user or the password of the settings.
QString login_refused_notice(const QString& where);
// No database of that name there (a year not made, or dropped).
QString missing_database_notice(const QString& name, const QString& where);

// The notice for a file that could not be written at `path`: a full disk
// said as such (from `os_error`, the system's error number right after the
// failed write, or the free space left there), else that the file was not
// written.
QString file_write_notice(const QString& path, int os_error);

// True for the back ends' time-out errors: a statement or a lock wait that
// ran past the configured time-out, or SQLite's busy time-out.
bool is_timeout(const db_error& error);

// A statement planned before another connection changed the columns of its
// table: the server refuses to run it, and a new plan is needed.
bool stale_plan(const db_error& error);

// Raised to the caller by every failing statement of the layer.
class db_exception : public std::runtime_error {
public:
    explicit db_exception(db_error error);
    const db_error& error() const noexcept { return error_; }

private:
    db_error error_;
};

// Builds the error value from a driver error; `statement` is kept beside the
// server's message, never in it (nor are the bound values).
db_error make_error(const QSqlError& error, const QString& source, const QString& statement = {});

[[noreturn]] void raise(const QSqlError& error, const QString& source, const QString& statement = {});
[[noreturn]] void raise(const QString& number, const QString& source, const QString& description);
// Raises an error whose description is a Persian sentence the user is told
// as it is (the error log keeps it too).
[[noreturn]] void raise_notice(const QString& number, const QString& source, const QString& notice);

// The server's own message of a driver's error text: PostgreSQL's lines that
// quote the statement (LINE n: and its caret, QUERY:, STATEMENT:, CONTEXT:)
// are left out, the message, DETAIL: and HINT: kept.
QString server_message(const QString& driver_text);

}  // namespace db
