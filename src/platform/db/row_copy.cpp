#include "platform/db/row_copy.h"

#include "platform/db/bulk_copy.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sqlite3.h>
#include <utility>
#include <vector>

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

// The frame of every bulk copy between two connections: the first row read
// before anything is written (a read that fails at once leaves the target
// as it was); the target's writes in a transaction of their own, unless
// they are in one of the caller's already, whose rollback then undoes a
// failure (a savepoint inside it would, on the embedded database, keep a
// copy of every page the copy changes); `before_write`; then each row
// written by a `writer` made of `args` as it is read, told every so many
// rows and after the last.
template <class writer, class rows_type, class... writer_args>
int write_as_read(rows_type& rows, connection& to, const std::function<void()>& before_write,
                  const std::function<void(int)>& told, writer_args&&... args) {
    bool more = rows.next();
    std::optional<transaction> writing;
    if (to.transaction_depth() == 0)
        writing.emplace(to);
    if (before_write)
        before_write();
    int written = 0;
    {
        writer w(std::forward<writer_args>(args)...);
        while (more) {
            w.put(rows);
            ++written;
            if (told && written % rows_told == 0)
                told(written);
            more = rows.next();
        }
        w.finish();
    }
    if (writing)
        writing->commit();
    if (told)
        told(written);
    return written;
}

// A row of the source's COPY handed on untouched to the target's COPY: the
// text a bare client would hand over, never made a value in between.
struct relayed {
    copy_into copy;
    relayed(connection& to, const QString& into, const QStringList& columns) : copy(to, into, columns) {}
    void put(const copy_out& row) { copy.put(row.data(), row.size()); }
    void finish() { copy.finish(); }
};

// A row of the embedded database bound as SQLite stores it to one prepared
// insert of the other.
struct inserted {
    stored_insert insert;
    inserted(connection& to, const QString& into, const QStringList& columns) : insert(to, into, columns) {}
    void put(const stored_rows& row) { insert.put(row.row()); }
    void finish() {}
};

// A row of the embedded database written as COPY's text form of its values
// into the server's COPY, handed over in pieces of about piece_size.
class as_copy_text {
public:
    as_copy_text(connection& to, const QString& into, const QStringList& columns)
        : copy_(to, into, columns), columns_(int(columns.size())) {
        out_.reserve(piece_size + 4096);
    }
    void put(const stored_rows& rows) {
        sqlite3_stmt* row = rows.row();
        const std::vector<bool>& bytes = copy_.byte_columns();
        static const char hex[] = "0123456789abcdef";
        char number[32];
        for (int i = 0; i < columns_; ++i) {
            if (i > 0)
                out_.append('\t');
            switch (sqlite3_column_type(row, i)) {
            case SQLITE_NULL: out_.append("\\N", 2); break;
            case SQLITE_INTEGER: {
                const auto r = std::to_chars(number, number + sizeof number, sqlite3_column_int64(row, i));
                out_.append(number, r.ptr - number);
                break;
            }
            case SQLITE_FLOAT: {
                // The shortest digits that read back as the same double.
                const auto r = std::to_chars(number, number + sizeof number, sqlite3_column_double(row, i));
                out_.append(number, r.ptr - number);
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
                        put_text(out_, data + at, std::min(piece_size, size - at));
                        send_when_full();
                    }
                    break;
                }
                // A bytea in hex, its backslash escaped as COPY's text form wants.
                out_.append("\\\\x", 3);
                for (qsizetype at = 0; at < size; ++at) {
                    const auto b = static_cast<unsigned char>(data[at]);
                    out_.append(hex[b >> 4]);
                    out_.append(hex[b & 15]);
                    if ((at & 0xffff) == 0xffff)
                        send_when_full();
                }
            }
            }
            send_when_full();
        }
        out_.append('\n');
        send_when_full();
    }
    void finish() {
        if (!out_.isEmpty())
            copy_.put(out_.constData(), out_.size());
        copy_.finish();
    }

private:
    void send_when_full() {
        if (out_.size() >= piece_size) {
            copy_.put(out_.constData(), out_.size());
            out_.clear();
        }
    }
    copy_into copy_;
    int columns_;
    QByteArray out_;
};

// The embedded database's rows of `select`, read as SQLite stores them.
int from_stored(connection& from, const QString& select, connection& to, const QString& into,
                const QStringList& columns, const std::function<void()>& before_write,
                const std::function<void(int)>& told) {
    stored_rows rows(from, select);
    if (rows.columns() != columns.size())
        raise(QStringLiteral("statement"), from.source(),
              QStringLiteral("the read gives another number of columns than the copy writes: ") + into);
    if (to.kind() == backend::postgres)
        return write_as_read<as_copy_text>(rows, to, before_write, told, to, into, columns);
    return write_as_read<inserted>(rows, to, before_write, told, to, into, columns);
}

// The server's rows of `select`, read by its COPY in a transaction of the
// source with the statement time-out lifted.
int relay_on_server(connection& from, const QString& select, connection& to, const QString& into,
                    const QStringList& columns, const std::function<void()>& before_write,
                    const std::function<void(int)>& told) {
    lifted_read reading(from);
    int written = 0;
    {
        copy_out rows(from, select);
        written = write_as_read<relayed>(rows, to, before_write, told, to, into, columns);
    }
    reading.done();
    return written;
}

}  // namespace

int copy_rows(connection& from, const QString& select, const QVariantList& params, connection& to,
              const QString& into, const QStringList& columns, const std::function<void()>& before_write,
              const std::function<void(int written)>& told) {
    if (&from != &to && params.isEmpty()) {
        if (from.kind() == backend::sqlite)
            return from_stored(from, select, to, into, columns, before_write, told);
        if (to.kind() == backend::postgres)
            return relay_on_server(from, select, to, into, columns, before_write, told);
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
