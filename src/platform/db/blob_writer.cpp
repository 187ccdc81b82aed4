#include "platform/db/blob_writer.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/row_set.h"
#include "platform/db/transaction.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <optional>

namespace db {

namespace {

const QString source_name = QStringLiteral("db::blob_writer");

// The staged pieces of one long value; the table lives only within the
// transaction that writes the value.
const QString stage_table = QStringLiteral("pg_temp.blob_pieces");

std::atomic<qsizetype> piece_bytes{blob_writer::default_piece_size};

blob_writer::piece_hook& staged_hook() {
    static blob_writer::piece_hook hook;
    return hook;
}

blob_writer::piece_hook& read_hook() {
    static blob_writer::piece_hook hook;
    return hook;
}

bool name_char(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The index just past the quoted run that opens at `from` with `quote`
// (a doubled quote stays inside; with `backslash`, so does an escaped one).
qsizetype past_quoted(const QString& s, qsizetype from, QChar quote, bool backslash) {
    for (qsizetype i = from + 1; i < s.size(); ++i) {
        if (backslash && s.at(i) == QLatin1Char('\\')) {
            ++i;
        } else if (s.at(i) == quote) {
            if (i + 1 < s.size() && s.at(i + 1) == quote)
                ++i;
            else
                return i + 1;
        }
    }
    return s.size();
}

// The statement as a subquery whose first column is named b.
QString as_subquery(const QString& statement) {
    QString inner = statement.trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner.chop(1);
    return QStringLiteral("(") + inner + QStringLiteral(") AS q(b)");
}

QByteArray empty_if_null(QByteArray bytes) { return bytes.isNull() ? QByteArray("") : bytes; }

QVariantList joined(const QVariantList& head, const QVariantList& rest) {
    QVariantList all;
    all.reserve(head.size() + rest.size());
    all << head << rest;
    return all;
}

}  // namespace

qsizetype blob_writer::piece_size() { return piece_bytes.load(); }

void blob_writer::set_piece_size(qsizetype bytes) { piece_bytes.store(bytes > 0 ? bytes : default_piece_size); }

blob_writer::piece_hook blob_writer::set_piece_hook(piece_hook hook) {
    piece_hook before = std::move(staged_hook());
    staged_hook() = std::move(hook);
    return before;
}

blob_writer::piece_hook blob_writer::set_read_hook(piece_hook hook) {
    piece_hook before = std::move(read_hook());
    read_hook() = std::move(hook);
    return before;
}

QString blob_writer::numbered(const QString& statement, int first) {
    QString out;
    qsizetype from = 0;
    // A placeholder ends every run of text before it, so the rest after it
    // is scanned on its own.
    for (qsizetype at; (at = first_placeholder(statement.mid(from))) >= 0; from += at + 1)
        out += statement.mid(from, at) + QStringLiteral("$") + QString::number(first++);
    return out + statement.mid(from);
}

qsizetype blob_writer::first_placeholder(const QString& s) {
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        const QChar next = i + 1 < s.size() ? s.at(i + 1) : QChar();
        if (c == QLatin1Char('?'))
            return i;
        if (c == QLatin1Char('\'')) {
            // E'...' takes backslash escapes.
            const bool escaped = i > 0 && (s.at(i - 1) == QLatin1Char('E') || s.at(i - 1) == QLatin1Char('e')) &&
                                 (i < 2 || !name_char(s.at(i - 2)));
            i = past_quoted(s, i, c, escaped);
        } else if (c == QLatin1Char('"')) {
            i = past_quoted(s, i, c, false);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = s.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? s.size() : end + 1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int depth = 1;  // the server's comments nest
            i += 2;
            while (i < s.size() && depth > 0) {
                if (s.mid(i, 2) == QLatin1String("/*")) {
                    ++depth;
                    i += 2;
                } else if (s.mid(i, 2) == QLatin1String("*/")) {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
        } else if (c == QLatin1Char('$') && (i == 0 || !name_char(s.at(i - 1))) && !next.isDigit()) {
            // A dollar-quoted text: $tag$ ... $tag$.
            qsizetype j = i + 1;
            while (j < s.size() && name_char(s.at(j)))
                ++j;
            if (j < s.size() && s.at(j) == QLatin1Char('$')) {
                const QString tag = s.mid(i, j - i + 1);
                const qsizetype end = s.indexOf(tag, j + 1);
                i = end < 0 ? s.size() : end + tag.size();
            } else {
                i = j;
            }
        } else if (name_char(c)) {
            // A name or number: a `$` inside it opens no quoted text.
            while (i < s.size() && (name_char(s.at(i)) || s.at(i) == QLatin1Char('$')))
                ++i;
        } else {
            ++i;
        }
    }
    return -1;
}

bool blob_writer::in_pieces(qint64 size) const { return conn_.kind() == backend::postgres && size > piece_size(); }

int blob_writer::write(const QString& statement, const QByteArray& bytes, const QVariantList& params) {
    if (in_pieces(bytes.size()))
        return write_in_pieces(
            statement, bytes.size(), [&bytes](qint64 offset, qint64 length) { return bytes.mid(offset, length); },
            params);
    return conn_.exec(statement, joined({QVariant(bytes)}, params));
}

int blob_writer::write_in_pieces(const QString& statement, qint64 size, const piece_source& piece,
                                 const QVariantList& params) {
    const qsizetype at = first_placeholder(statement);
    if (at < 0)
        raise(QStringLiteral("statement"), source_name, QStringLiteral("no placeholder for the bytes in ") + statement);
    // Every step within one guard: a failure anywhere takes back the pieces,
    // the staging table and the statement's own changes together.
    transaction tx(conn_);
    conn_.exec_direct(QStringLiteral("CREATE TEMPORARY TABLE blob_pieces (n integer NOT NULL, piece bytea NOT NULL) "
                                     "ON COMMIT DROP"));
    const QString stage = QStringLiteral("INSERT INTO ") + stage_table + QStringLiteral(" (n, piece) VALUES (%1, $1)");
    int n = 0;
    const qint64 step = piece_size();
    for (qint64 offset = 0; offset < size; offset += step) {
        const QByteArray bytes = piece(offset, std::min<qint64>(step, size - offset));
        if (bytes.isEmpty())
            raise(QStringLiteral("file"), source_name, QStringLiteral("the bytes ended early"));
        conn_.exec_bytes(stage.arg(n++), bytes);
        if (staged_hook())
            staged_hook()(offset + bytes.size(), size);
    }
    const QString whole =
        QStringLiteral("(SELECT string_agg(piece, ''::bytea ORDER BY n) FROM ") + stage_table + QStringLiteral(")");
    const int changed = conn_.exec(statement.left(at) + whole + statement.mid(at + 1), params);
    conn_.exec_direct(QStringLiteral("DROP TABLE ") + stage_table);
    tx.commit();
    return changed;
}

int blob_writer::write_file(const QString& statement, const QString& path, const QVariantList& params) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raise(QStringLiteral("file"), source_name, QStringLiteral("cannot read ") + path);
    if (in_pieces(file.size())) {
        // Read piece by piece: the whole file is never held in memory.
        return write_in_pieces(
            statement, file.size(),
            [&file, &path](qint64 offset, qint64 length) {
                if (!file.seek(offset))
                    raise(QStringLiteral("file"), source_name, QStringLiteral("cannot read ") + path);
                return file.read(length);
            },
            params);
    }
    return write(statement, file.readAll(), params);
}

QByteArray blob_writer::read(const QString& statement, const QVariantList& params) {
    if (conn_.kind() != backend::postgres) {
        // The driver gives an empty value as a null array; NULL alone is null.
        const QVariant value = conn_.scalar(statement, params);
        return value.isNull() ? QByteArray() : empty_if_null(value.toByteArray());
    }
    // The length first, with the bytes themselves when they are short enough
    // to come in one answer: the bytes read (null when no row or NULL), or
    // nothing and the length of a long value.
    const QString from = QStringLiteral(" FROM ") + as_subquery(statement) + QStringLiteral(" LIMIT 1");
    const qint64 step = piece_size();
    qint64 size = 0;
    const auto whole = [&]() -> std::optional<QByteArray> {
        row_set head =
            conn_.query(QStringLiteral("SELECT octet_length(q.b), CASE WHEN octet_length(q.b) <= ? THEN q.b END") + from,
                        joined({step}, params));
        if (head.record_count() == 0)
            return QByteArray();
        head.move_first();
        if (head.field(0).isNull() || !head.field(1).isNull())
            return head.field(1).toByteArray();
        size = head.field(0).toLongLong();
        return std::nullopt;
    };
    if (auto bytes = whole())
        return *bytes;

    // A long value: its length and pieces read within one transaction.
    transaction tx(conn_);
    if (auto bytes = whole())
        return *bytes;
    QByteArray bytes;
    bytes.reserve(size);
    // Each piece comes as bytes as they are when the statement's values can
    // go as text, or else as the driver's hex text.
    const bool as_bytes = std::all_of(params.begin(), params.end(), &connection::takes_as_text);
    const QString piece = as_bytes ? QStringLiteral("SELECT substring(q.b FROM $1 FOR $2) FROM ") +
                                         as_subquery(numbered(statement, 3)) + QStringLiteral(" LIMIT 1")
                                   : QStringLiteral("SELECT substring(q.b FROM ? FOR ?)") + from;
    for (qint64 offset = 0; offset < size; offset += step) {
        const QVariantList values = joined({offset + 1, step}, params);
        bytes.append(as_bytes ? conn_.query_bytes(piece, values) : conn_.scalar(piece, values).toByteArray());
        if (read_hook())
            read_hook()(bytes.size(), size);
    }
    tx.commit();
    if (bytes.size() != size)
        raise(QStringLiteral("statement"), source_name, QStringLiteral("the value came back short"));
    return bytes;
}

}  // namespace db
