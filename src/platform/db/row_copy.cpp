#include "platform/db/row_copy.h"

#include "platform/db/bulk_copy.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sqlite3.h>

namespace db {
namespace {

// How often a copy tells how far it is.
constexpr int rows_told = 1024;
// The data is handed to the server in pieces of about this size.
constexpr qsizetype piece_size = 256 * 1024;

// The text of COPY's text form: a backslash, a tab, a line end and a
// carriage return are escaped, every other byte goes as it is.
void put_text(QByteArray& out, const char* data, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        switch (c) {
        case '\\': out.append("\\\\", 2); break;
        case '\n': out.append("\\n", 2); break;
        case '\r': out.append("\\r", 2); break;
        case '\t': out.append("\\t", 2); break;
        default: out.append(c);
        }
    }
}

// The target's writes of one copy go in a transaction of their own, unless
// they are in one of the caller's already, whose rollback then undoes a
// failure: a savepoint inside it would, on the embedded database, keep a
// copy of every page the copy changes.
void own_transaction(std::optional<transaction>& writing, connection& to) {
    if (to.transaction_depth() == 0)
        writing.emplace(to);
}

void commit_own(std::optional<transaction>& writing) {
    if (writing)
        writing->commit();
}

// On the server a read written as it goes stays one running statement
// until its last row, as long as the writes take: the statement time-out
// of the source, meant for one statement's own work, is lifted for it,
// inside a transaction so that the setting ends with the copy.
class lifted_read {
public:
    explicit lifted_read(connection& from) : from_(from) {
        if (from.kind() != backend::postgres)
            return;
        const bool nested = from.transaction_depth() > 0;
        reading_.emplace(from);
        if (nested)
            timeout_before_ = from.scalar(QStringLiteral("SELECT current_setting('statement_timeout')"));
        from.exec_direct(QStringLiteral("SET LOCAL statement_timeout = 0"));
    }
    // The read is over; going without it (a failure) rolls the read's
    // transaction back.
    void done() {
        if (!reading_)
            return;
        // Released into a transaction of the caller, the setting would stay
        // until that one ends.
        if (timeout_before_.isValid())
            from_.scalar(QStringLiteral("SELECT set_config('statement_timeout', ?, true)"), {timeout_before_});
        reading_->commit();
    }

private:
    connection& from_;
    std::optional<transaction> reading_;
    QVariant timeout_before_;
};

// Between two databases of the server each row goes on as the source's COPY
// gives it, straight into the target's COPY: the text a bare client would
// hand over, never made a value in between.
int relay_on_server(connection& from, const QString& select, connection& to, const QString& into,
                    const QStringList& columns, const std::function<void()>& before_write,
                    const std::function<void(int)>& told) {
    lifted_read reading(from);
    int written = 0;
    {
        copy_out rows(from, select);
        // The read has begun: a read that fails at once has written nothing.
        bool more = rows.next();
        std::optional<transaction> writing;
        own_transaction(writing, to);
        if (before_write)
            before_write();
        copy_into copy(to, into, columns);
        while (more) {
            copy.put(rows.data(), rows.size());
            ++written;
            if (told && written % rows_told == 0)
                told(written);
            more = rows.next();
        }
        copy.finish();
        commit_own(writing);
    }
    reading.done();
    if (told)
        told(written);
    return written;
}

// Between two embedded databases each row read as SQLite stores it is
// written by one prepared insert, every row in one transaction of the
// target: a failure on the way leaves the target as it was.
int copy_stored(connection& from, const QString& select, connection& to, const QString& into,
                const QStringList& columns, const std::function<void()>& before_write,
                const std::function<void(int)>& told) {
    stored_rows rows(from, select);
    if (rows.columns() != columns.size())
        raise(QStringLiteral("statement"), from.source(),
              QStringLiteral("the read gives another number of columns than the copy writes: ") + into);
    bool more = rows.next();
    std::optional<transaction> writing;
    own_transaction(writing, to);
    if (before_write)
        before_write();
    int written = 0;
    {
        stored_insert put(to, into, columns);
        while (more) {
            put.put(rows.row());
            ++written;
            if (told && written % rows_told == 0)
                told(written);
            more = rows.next();
        }
    }
    commit_own(writing);
    if (told)
        told(written);
    return written;
}

// The rows of the embedded database written through the server's COPY.
int copy_in_bulk(connection& from, const QString& select, connection& to, const QString& into,
                 const QStringList& columns, const std::function<void()>& before_write,
                 const std::function<void(int)>& told) {
    stored_rows rows(from, select);
    if (rows.columns() != columns.size())
        raise(QStringLiteral("statement"), from.source(),
              QStringLiteral("the read gives another number of columns than the copy writes: ") + into);
    // The read has begun: a read that fails at once has written nothing.
    bool more = rows.next();
    std::optional<transaction> writing;
    own_transaction(writing, to);
    if (before_write)
        before_write();
    copy_into copy(to, into, columns);
    const std::vector<bool>& bytes = copy.byte_columns();
    QByteArray out;
    out.reserve(piece_size + 4096);
    const auto send_when_full = [&] {
        if (out.size() >= piece_size) {
            copy.put(out.constData(), out.size());
            out.clear();
        }
    };
    static const char hex[] = "0123456789abcdef";
    char number[32];
    int written = 0;
    while (more) {
        sqlite3_stmt* row = rows.row();
        for (int i = 0; i < columns.size(); ++i) {
            if (i > 0)
                out.append('\t');
            switch (sqlite3_column_type(row, i)) {
            case SQLITE_NULL: out.append("\\N", 2); break;
            case SQLITE_INTEGER: {
                const auto r = std::to_chars(number, number + sizeof number, sqlite3_column_int64(row, i));
                out.append(number, r.ptr - number);
                break;
            }
            case SQLITE_FLOAT: {
                // The shortest digits that read back as the same double.
                const auto r = std::to_chars(number, number + sizeof number, sqlite3_column_double(row, i));
                out.append(number, r.ptr - number);
                break;
            }
            default: {
                // A text or a blob: its bytes, read in place.
                const bool blob = sqlite3_column_type(row, i) == SQLITE_BLOB;
                const char* data = static_cast<const char*>(blob ? sqlite3_column_blob(row, i)
                                                                 : static_cast<const void*>(sqlite3_column_text(row, i)));
                const qsizetype size = sqlite3_column_bytes(row, i);
                if (!bytes[size_t(i)]) {
                    for (qsizetype at = 0; at < size; at += piece_size) {
                        put_text(out, data + at, std::min(piece_size, size - at));
                        send_when_full();
                    }
                    break;
                }
                // A bytea in hex, its backslash escaped as COPY's text form wants.
                out.append("\\\\x", 3);
                for (qsizetype at = 0; at < size; ++at) {
                    const auto b = static_cast<unsigned char>(data[at]);
                    out.append(hex[b >> 4]);
                    out.append(hex[b & 15]);
                    if ((at & 0xffff) == 0xffff)
                        send_when_full();
                }
            }
            }
            send_when_full();
        }
        out.append('\n');
        send_when_full();
        ++written;
        if (told && written % rows_told == 0)
            told(written);
        more = rows.next();
    }
    if (!out.isEmpty())
        copy.put(out.constData(), out.size());
    copy.finish();
    commit_own(writing);
    if (told)
        told(written);
    return written;
}

}  // namespace

int copy_rows(connection& from, const QString& select, const QVariantList& params, connection& to,
              const QString& into, const QStringList& columns, const std::function<void()>& before_write,
              const std::function<void(int written)>& told) {
    if (&from != &to && params.isEmpty()) {
        if (from.kind() == backend::sqlite && to.kind() == backend::postgres)
            return copy_in_bulk(from, select, to, into, columns, before_write, told);
        if (from.kind() == backend::postgres && to.kind() == backend::postgres)
            return relay_on_server(from, select, to, into, columns, before_write, told);
        if (from.kind() == backend::sqlite && to.kind() == backend::sqlite)
            return copy_stored(from, select, to, into, columns, before_write, told);
    }
    const QString insert = QStringLiteral("INSERT INTO ") + into + QStringLiteral(" (") +
                           columns.join(QStringLiteral(", ")) + QStringLiteral(") ");
    if (&from == &to) {
        if (before_write)
            before_write();
        return to.exec(insert + select, params);
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString put_sql = insert + QStringLiteral("VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    lifted_read reading(from);
    // Prepared first: a target whose table cannot take these columns fails
    // the copy even when there is no row to write.
    statement put(to, put_sql);
    bool writing = false;
    QVariantList values;
    int written = 0;
    from.each_row(select, params, [&](const QVariantList& row) {
        if (!writing && before_write)
            before_write();
        writing = true;
        values = row;
        // The reader has made every NULL the marker; a value of a type is
        // never one. A driver hands an empty text or blob over as a null
        // QString or QByteArray: the layer binds the text as '', and the
        // blob is made an empty one here, which Qt would bind as NULL.
        for (QVariant& v : values)
            if (v.typeId() == QMetaType::QByteArray && v.isNull())
                v = QByteArray("");
        put.exec(values);
        ++written;
        if (told && written % rows_told == 0)
            told(written);
    });
    if (!writing && before_write)
        before_write();
    reading.done();
    if (told)
        told(written);
    return written;
}

}  // namespace db
