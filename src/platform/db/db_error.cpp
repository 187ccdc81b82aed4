/*
 * Turns the errors of the database driver into db_error values, throws them as exceptions, and
 * finds the sentence the user is shown for them. make_error gathers the code, the cleaned message
 * and the statement, and raise throws the result. failure_notice later picks a sentence by the
 * code, and for values that do not fit it reads the message for the limit and the statement for
 * the column. What make_error keeps or cuts therefore decides what the notices can tell. The
 * notices for connections and files are built here too, with the server, database or path put into
 * the sentence.
 */
#include "platform/db/db_error.h"

#include "platform/db/column_fit.h"
#include "platform/db/lock_wait.h"
#include "platform/db/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <optional>

namespace db {

// The base is initialised before error_, so the message is built from the parameter while it still
// holds its texts; the move comes after. The message reads as number, source, colon, description.
db_exception::db_exception(db_error error)
    : std::runtime_error((error.number + QStringLiteral(" ") + error.source + QStringLiteral(": ") +
                          error.description).toStdString()),
      error_(std::move(error)) {}

db_error make_error(const QSqlError& error, const QString& source, const QString& statement) {
    db_error e;
    e.number = error.nativeErrorCode();
    // Without a native code the number of the QSqlError type stands in, so a StatementError
    // becomes "2". These run from 0 to 4 and meet none of the codes that failure_notice and
    // is_lock_wait look for.
    if (e.number.isEmpty())
        e.number = QString::number(static_cast<int>(error.type()));
    e.source = source;
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    // The DETAIL line survives this cleaning, and pg_out_of_range_notice needs it for the
    // precision and scale.
    e.description = server_message(text);
    // The test reads e.number, so the number must be set before this step.
    if (is_lock_wait(e))
        e.description = in_use_sentence + e.description;
    // Putting the statement on one line matters to written_by: its UPDATE pattern uses a dot,
    // which does not match a line break, so a SET list spread over lines would not be found.
    e.statement = statement.simplified();
    return e;
}

QString server_message(const QString& driver_text) {
    QStringList kept;
    bool quoting = false;
    for (const QString& line : driver_text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.isEmpty())
            continue;
        if (t.startsWith(QLatin1String("LINE ")) || t.startsWith(QLatin1String("QUERY:")) ||
            t.startsWith(QLatin1String("STATEMENT:")) || t.startsWith(QLatin1String("CONTEXT:"))) {
            quoting = true;  // the lines after it (the caret, the call stack) belong to it
            continue;
        }
        // These two end a quoted part, so their text and the lines that continue it are kept
        // again. A blank line does not end one, as it is skipped before this.
        if (t.startsWith(QLatin1String("DETAIL:")) || t.startsWith(QLatin1String("HINT:")))
            quoting = false;
        else if (quoting)
            continue;
        kept << t;
    }
    return kept.join(QLatin1Char(' '));
}

namespace {

// SQLite's result codes, by their primary code (the extended ones keep it
// in their low byte); PostgreSQL's SQLSTATEs are five characters and never
// a number this short.
std::optional<int> sqlite_code(const QString& number) {
    // The length must be tested before the conversion: a SQLSTATE such as 22001 would also convert
    // to a number.
    if (number.isEmpty() || number.size() >= 5)
        return std::nullopt;
    bool ok = false;
    const int code = number.toInt(&ok);
    // The low byte brings an extended code to its primary one: 275 is 256 + 19 and gives 19, a
    // failed constraint. Text that is no number gives nothing.
    return ok ? std::optional<int>(code & 0xFF) : std::nullopt;
}

constexpr int sqlite_readonly = 8;
constexpr int sqlite_corrupt = 11;
constexpr int sqlite_full = 13;
constexpr int sqlite_constraint = 19;
constexpr int sqlite_notadb = 26;

// The table a failed INSERT or UPDATE writes and the columns it names, so
// that a value too long for a column the server does not name is put to
// the column it was meant for.
struct written_columns {
    QString table;
    QStringList columns;
};
// Reads the names out of the statement's text. A statement that matches neither pattern, such as
// an INSERT without a column list, leaves both fields empty, and column_of then finds no column.
written_columns written_by(const QString& statement) {
    static const QRegularExpression insert(
        QString::fromLatin1(R"re(^\s*INSERT\s+INTO\s+"?(\w+)"?\s*\(([^)]*)\))re"), QRegularExpression::CaseInsensitiveOption);
    // The lazy group stops at the first WHERE, or at the end of a statement without one, so
    // columns compared in the condition are not taken for written ones.
    static const QRegularExpression update(QString::fromLatin1(R"re(^\s*UPDATE\s+"?(\w+)"?\s+SET\s+(.*?)(\s+WHERE\s|$))re"),
                                           QRegularExpression::CaseInsensitiveOption);
    // A name counts where it follows the start or a comma and stands before an equals sign: from
    // "total = coalesce(?, 0), name = ?" it takes total and name, and passes over the 0.
    static const QRegularExpression assigned(QString::fromLatin1(R"re((?:^|,)\s*"?(\w+)"?\s*=)re"));
    written_columns w;
    if (const QRegularExpressionMatch m = insert.match(statement); m.hasMatch()) {
        w.table = m.captured(1);
        for (QString c : m.captured(2).split(QLatin1Char(','))) {
            c = c.trimmed();
            c.remove(QLatin1Char('"'));
            w.columns << c;
        }
    } else if (const QRegularExpressionMatch u = update.match(statement); u.hasMatch()) {
        w.table = u.captured(1);
        for (auto it = assigned.globalMatch(u.captured(2)); it.hasNext();)
            w.columns << it.next().captured(1);
    }
    return w;
}

// The one column of the statement whose declared type `fits` tells; empty
// when none or several are.
QString column_of(const db_error& error, const std::function<bool(const column_type&)>& fits) {
    const written_columns w = written_by(error.statement);
    QString found;
    for (const QString& c : w.columns) {
        // A column whose declared type is unknown is passed over, so it neither matches nor makes
        // another match doubtful.
        const std::optional<column_type> type = declared_column_type(w.table, c);
        if (!type || !fits(*type))
            continue;
        // A second match makes the answer doubtful, and no name is better than the wrong one: with
        // two varchar(100) columns written, the notice for a text past 100 names neither.
        if (!found.isEmpty())
            return {};
        found = c;
    }
    return found;
}

QString text_too_long(const QString& column, int limit) {
    const QString limit_text = QString::number(limit) + characters_word;
    return column.isEmpty() ? too_large_notice + limit_text : column_too_large_notice(column, limit_text);
}

// SQLite keeps a text column's size by a check: "CHECK constraint failed:
// length("name") <= 100".
QString sqlite_check_notice(const db_error& error) {
    static const QRegularExpression length_check(QString::fromLatin1(R"re(length\(\s*["`\[]?(\w+)["`\]]?\s*\)\s*<=\s*(\d+))re"));
    const QRegularExpressionMatch m = length_check.match(error.description);
    // Other failed constraints, a duplicate key for one, have no length in their message and get
    // an empty notice.
    if (!m.hasMatch())
        return {};
    return text_too_long(m.captured(1), m.captured(2).toInt());
}

// PostgreSQL's "value too long for type character varying(100)" names the
// type, not the column.
QString pg_too_long_notice(const db_error& error) {
    static const QRegularExpression sized(QString::fromLatin1(R"re(character(?: varying)?\((\d+)\))re"));
    const QRegularExpressionMatch m = sized.match(error.description);
    // Without a size in the message there is no limit to tell, so the general notice goes out
    // alone.
    if (!m.hasMatch())
        return too_large_notice.trimmed() + QLatin1Char(' ');
    const int limit = m.captured(1).toInt();
    return text_too_long(column_of(error,
                                   [limit](const column_type& t) {
                                       // The size in the message is the declared size of the
                                       // column, so an equal size is asked for, not merely a
                                       // smaller one.
                                       return (t.kind == type_kind::varchar || t.kind == type_kind::char_) &&
                                              t.size == limit;
                                   }),
                         limit);
}

// PostgreSQL's numeric overflow: "numeric field overflow" with the
// precision and scale in its detail, or "integer out of range".
QString pg_out_of_range_notice(const db_error& error) {
    static const QRegularExpression precision(QString::fromLatin1(R"re(precision (\d+), scale (\d+))re"));
    std::optional<column_type> type;
    // A detail with "precision 10, scale 2" gives numeric(10, 2), which is then looked for among
    // the written columns. When no type is recognised, both the column and the limit stay empty.
    if (const QRegularExpressionMatch m = precision.match(error.description); m.hasMatch())
        type = types::numeric(m.captured(1).toInt(), m.captured(2).toInt());
    else if (error.description.contains(QStringLiteral("smallint")))
        type = types::smallint();
    else if (error.description.contains(QStringLiteral("bigint")))
        type = types::bigint();
    else if (error.description.contains(QStringLiteral("integer")))
        type = types::int_();
    const QString column =
        type ? column_of(error, [&type](const column_type& t) {
            // Whole-number types match by kind alone; a numeric must also agree in precision, held
            // in size, and in scale.
            return t.kind == type->kind && (!t.is_numeric() || (t.size == type->size && t.scale == type->scale));
        })
             : QString();
    const QString limit = type ? largest_whole_number(*type) : QString();
    if (column.isEmpty())
        return limit.isEmpty() ? too_large_notice.trimmed() + QLatin1Char(' ') : too_large_notice + limit + QLatin1Char(' ');
    return column_too_large_notice(column, limit);
}

}  // namespace

// The order of the tests matters, as the first that fits decides. An empty result means that no
// sentence is known for this error.
QString failure_notice(const db_error& error) {
    if (!error.notice.isEmpty())
        return error.notice;
    // A connection's failures that its open and its statements did not tell
    // with their own notice (the settings' names are not known here).
    const QString& n = error.number;
    const bool server_code = n.size() == 5;
    if (error.connection_lost || (server_code && (n.startsWith(QStringLiteral("08")) || n == QStringLiteral("57P01") ||
                                                  n == QStringLiteral("57P02") || n == QStringLiteral("57P03")))) {
        // These two codes mean that no session could be opened, so the sentence says the server is
        // unreachable instead of telling of a renewed connection.
        if (n == QStringLiteral("08001") || n == QStringLiteral("57P03"))
            return server_unreachable_notice(QString());
        return error.rolled_back ? session_renewed_rolled_back_notice(QString()) : session_renewed_notice(QString());
    }
    // This must come before the SQLite codes: 5 and 517 both have the primary code 5, which the
    // switch below would answer with an empty notice.
    if (is_lock_wait(error))
        return in_use_sentence;
    // A short number is settled here, since the default also returns. Words used as numbers, such
    // as "missing" or "disk_full", are longer than five characters and go on to the tests below.
    if (const std::optional<int> code = sqlite_code(error.number)) {
        switch (*code) {
        case sqlite_readonly: return unwritable_folder_notice(QString());
        case sqlite_full: return disk_full_notice;
        case sqlite_corrupt:
        case sqlite_notadb: return damaged_database_notice;
        case sqlite_constraint: return sqlite_check_notice(error);
        default: return {};
        }
    }
    if (n == QStringLiteral("28000") || n == QStringLiteral("28P01"))
        return login_refused_notice(QString());
    if (n == QStringLiteral("3D000") || n == QStringLiteral("missing"))
        return missing_database_notice(QString(), QString());
    if (n == QStringLiteral("53100") || n == QStringLiteral("disk_full"))
        return disk_full_notice;
    if (n == QStringLiteral("XX001") || n == QStringLiteral("XX002"))
        return damaged_database_notice;
    // The same number stands for a statement the user's cancel stopped.
    if (n == QStringLiteral("57014") && error.description.contains(QStringLiteral("statement timeout")))
        return statement_timeout_notice;
    if (n == QStringLiteral("22001"))
        return pg_too_long_notice(error);
    if (n == QStringLiteral("22003"))
        return pg_out_of_range_notice(error);
    // An exact number past what a whole number holds.
    static const QString too_large_integer = QStringLiteral("too large for an integer: ");
    // The rest of the description after the prefix is the number itself, and it is shown beside
    // the largest value a bigint holds.
    if (n == QStringLiteral("decimal") && error.description.startsWith(too_large_integer))
        return number_too_large_notice(error.description.mid(too_large_integer.size()), QString(),
                                       largest_whole_number(types::bigint()));
    return {};
}

namespace {

// A sentence about the server or the folder `where` (or none where none is
// known): its words before the name, and after it.
enum connection_sentence { renewed, renewed_rolled_back, unreachable, login_refused };
QString about(connection_sentence which, const QString& where) {
    // The table is indexed by connection_sentence, so its rows must stay in the order of that
    // enum, and a new sentence needs an entry in both.
    static const std::pair<QString, QString> words[] = {
        {QStringLiteral(" ارتباط با بانك اطلاعاتي"),
         QStringLiteral(" قطع شده بود و دوباره برقرار شد ، آخرين عمليات انجام نشد ، لطفا آن را دوباره انجام دهيد ")},
        {QStringLiteral(" ارتباط با بانك اطلاعاتي"),
         QStringLiteral(" قطع شده بود و دوباره برقرار شد ، آخرين عمليات برگشت داده شد و هيچ بخشي از آن ذخيره نشده است ، لطفا آن را دوباره انجام دهيد ")},
        {QStringLiteral(" سرور بانك اطلاعاتي"),
         QStringLiteral(" در دسترس نيست ، روشن بودن سرور و ارتباط شبكه و نام سرور در تنظيمات را بررسي نماييد و دوباره سعي نماييد ")},
        {QStringLiteral(" سرور بانك اطلاعاتي"),
         QStringLiteral(" نام كاربر و يا رمز عبور تنظيمات را نپذيرفت ، نام كاربر و رمز عبور سرور را در تنظيمات بررسي نماييد ")},
    };
    const auto& [before, after] = words[which];
    // The second half begins with its own space, so the sentence joins up with or without a name
    // in the middle.
    return before + (where.isEmpty() ? QString() : QLatin1Char(' ') + where) + after;
}

}  // namespace

QString session_renewed_notice(const QString& where) { return about(renewed, where); }
QString session_renewed_rolled_back_notice(const QString& where) { return about(renewed_rolled_back, where); }
QString server_unreachable_notice(const QString& where) { return about(unreachable, where); }
QString login_refused_notice(const QString& where) { return about(login_refused, where); }

// Both parts may be empty, as when failure_notice calls it, and each then drops out together with
// the words that lead to it.
QString missing_database_notice(const QString& name, const QString& where) {
    return QStringLiteral(" بانك اطلاعاتي") + (name.isEmpty() ? QString() : QLatin1Char(' ') + name) +
           (where.isEmpty() ? QString() : QStringLiteral(" در ") + where) +
           QStringLiteral(" وجود ندارد ، سال مالي را درست انتخاب نماييد و يا بانك آن را از نسخه پشتيبان بازيابي نماييد ");
}

QString file_write_notice(const QString& path, int os_error) {
    const QString folder = QFileInfo(path).absolutePath();
    const QString shown = QDir::toNativeSeparators(path);
    // A refused permission is settled before the free space is looked at, so a nearly full disk
    // does not hide it.
    if (os_error == EACCES || os_error == EPERM || os_error == EROFS)
        return QStringLiteral(" اجازه نوشتن در مسير ") + QDir::toNativeSeparators(folder) +
               QStringLiteral(" وجود ندارد و فايل ") + shown + QStringLiteral(" نوشته نشد ");
    // A write that ran out of room may end with no error number of its own
    // (a buffered write, a flush): the free space there tells it.
    const QStorageInfo storage(folder);
    // With os_error 0 and 20 KB free the disk is told as full, being under 65536 bytes; with 200
    // KB free the general sentence follows. Where the storage cannot be read, the error number
    // alone decides.
    const bool full = os_error == ENOSPC || os_error == EDQUOT || os_error == EFBIG ||
                      (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < 64 * 1024);
    if (full)
        return QStringLiteral(" فضاي ديسك در مسير ") + QDir::toNativeSeparators(folder) +
               QStringLiteral(" پر است و فايل ") + shown +
               QStringLiteral(" نوشته نشد ، فضاي ديسك را خالي نماييد و دوباره سعي نماييد ");
    return QStringLiteral(" فايل ") + shown + QStringLiteral(" نوشته نشد ، مسير و فضاي ديسك را بررسي نماييد ");
}

// 0A000 stands for any unsupported feature, so the message is tested as well. run_together relies
// on this to plan again and run the statements once more outside a transaction; a wider test would
// repeat statements that failed for another reason.
bool stale_plan(const db_error& error) {
    return error.number == QStringLiteral("0A000") && error.description.contains(QStringLiteral("cached plan"));
}

// Numbers are compared whole, not by their low byte, so an extended code counts here when it is
// listed itself.
bool is_lock_wait(const db_error& error) {
    static const QStringList codes = {
        QStringLiteral("55P03"),  // PostgreSQL: lock_timeout
        QStringLiteral("5"),      // SQLite: SQLITE_BUSY after the busy time-out
        QStringLiteral("517"),    // SQLITE_BUSY_SNAPSHOT
    };
    return codes.contains(error.number);
}

// Wider than is_lock_wait: it takes in the statement's own time limit and further SQLite lock
// codes. 57014 counts whatever its description says, while failure_notice also asks for the words
// "statement timeout".
bool is_timeout(const db_error& error) {
    static const QStringList codes = {
        QStringLiteral("57014"),  // PostgreSQL: statement_timeout
        QStringLiteral("55P03"),  // PostgreSQL: lock_timeout
        QStringLiteral("5"),      // SQLite: SQLITE_BUSY after the busy time-out
        QStringLiteral("261"),    // SQLITE_BUSY_RECOVERY
        QStringLiteral("517"),    // SQLITE_BUSY_SNAPSHOT
        QStringLiteral("6"),      // SQLITE_LOCKED
    };
    return codes.contains(error.number);
}

void raise(const QSqlError& error, const QString& source, const QString& statement) {
    throw db_exception(make_error(error, source, statement));
}

// The description is taken as it is, without the cleaning and the lock sentence of make_error, and
// no statement is set, so a notice cannot name a column from it.
void raise(const QString& number, const QString& source, const QString& description) {
    throw db_exception(db_error{number, source, description});
}

void raise_notice(const QString& number, const QString& source, const QString& notice) {
    db_error e{number, source, notice};
    // With the notice set, failure_notice returns it at once and does not look at the number.
    e.notice = notice;
    throw db_exception(e);
}

}  // namespace db
