#include "platform/db/record_stamp.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

#include <QCryptographicHash>
#include <algorithm>
#include <charconv>
#include <string_view>

namespace db {

namespace {

// A value's bytes: its kind and size, then its contents.
void add_sized(QByteArray& out, char kind, const void* data, quint32 size) {
    out.append(kind);
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out.append(static_cast<const char*>(data), size);
}

void add_text(QByteArray& out, QStringView t) { add_sized(out, 'T', t.utf16(), quint32(t.size()) * 2); }

// An integer as the text of its digits, the bytes QString::number gives,
// made without a text of its own: a long card's lines hold several a line.
void add_integer(QByteArray& out, qint64 value) {
    char digits[24];
    const int count = int(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    char16_t wide[24];
    std::copy(digits, digits + count, wide);
    add_text(out, QStringView(wide, count));
}

// One value appended to its row's bytes, its kind and size before it: a
// NULL, an empty text and a zero never read alike, and a REAL keeps all its
// digits. A text is taken as it is held, without a copy: a long card's
// lines are digested at every reading.
void add_value(QByteArray& out, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        out.append("\x00N", 2);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray& bytes = *static_cast<const QByteArray*>(v.constData());
        add_sized(out, 'B', bytes.constData(), quint32(bytes.size()));
        return;
    }
    case QMetaType::QString:
        add_text(out, *static_cast<const QString*>(v.constData()));
        return;
    case QMetaType::LongLong:
        add_integer(out, *static_cast<const qlonglong*>(v.constData()));
        return;
    case QMetaType::Int:
        add_integer(out, *static_cast<const int*>(v.constData()));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        add_text(out, QString::number(v.toDouble(), 'g', 17));
        return;
    default:
        add_text(out, v.toString());
        return;
    }
}

// A cell of a row read in place, as add_value() would take the value the
// row set makes of it.
void add_cell(QByteArray& out, const row_view& row, int column) {
    qint64 integer = 0;
    QStringView text;
    if (row.stored_integer(column, integer))
        add_integer(out, integer);
    else if (row.stored_text(column, text))
        add_text(out, text);
    else
        add_value(out, row.value(column));
}

}  // namespace

// The digest of a record's tables, given set after set and row after row.
class stamp_maker {
public:
    // The next set, of which the first `counted` of `columns` count.
    void begin_set(const QStringList& columns, int counted) {
        whole_.addData(QByteArray::number(qulonglong(set_++)) + ':' +
                       columns.first(std::clamp(counted, 0, int(columns.size()))).join(QChar(0x1f)).toUtf8() + '\n');
        bytes_.clear();
        ends_.clear();
    }
    // Where the current row's values go, then end_row().
    QByteArray& row_bytes() { return bytes_; }
    void end_row() { ends_.push_back(bytes_.size()); }
    void end_set() {
        // Its rows sorted by their bytes, so that lines given in another
        // order still read as the same lines. Every row's bytes go into one
        // buffer and the whole is hashed once: a hash of its own for each of
        // tens of thousands of lines cost more than reading them.
        std::vector<std::string_view> lines;
        lines.reserve(ends_.size());
        qsizetype begin = 0;
        for (const qsizetype end : ends_) {
            lines.emplace_back(bytes_.constData() + begin, end - begin);
            begin = end;
        }
        std::sort(lines.begin(), lines.end());
        for (const std::string_view l : lines) {
            const quint32 size = quint32(l.size());
            whole_.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
            whole_.addData(QByteArrayView(l.data(), qsizetype(l.size())));
        }
        whole_.addData(QByteArray::number(qulonglong(lines.size())) + '\n');
        any_row_ = any_row_ || !lines.empty();
    }
    record_stamp result() {
        record_stamp stamp;
        stamp.taken_ = true;
        stamp.any_row_ = any_row_;
        stamp.digest_ = whole_.result();
        return stamp;
    }

private:
    QCryptographicHash whole_{QCryptographicHash::Blake2b_256};
    std::size_t set_ = 0;
    QByteArray bytes_;
    std::vector<qsizetype> ends_;
    bool any_row_ = false;
};

record_stamp record_stamp::of(std::span<const row_set> rows) { return of_leading(rows, {}); }

record_stamp record_stamp::of_leading(std::span<const row_set> rows, std::span<const int> columns) {
    stamp_maker maker;
    for (std::size_t t = 0; t < rows.size(); ++t) {
        const row_set& set = rows[t];
        const bool leading = t < columns.size();
        const int counted = leading ? std::clamp(columns[t], 0, set.column_count()) : set.column_count();
        maker.begin_set(set.column_names(), counted);
        QByteArray& bytes = maker.row_bytes();
        for (const QVariantList& r : set.rows()) {
            const qsizetype values = leading ? std::min<qsizetype>(counted, r.size()) : r.size();
            for (qsizetype c = 0; c < values; ++c)
                add_value(bytes, r[c]);
            maker.end_row();
        }
        maker.end_set();
    }
    return maker.result();
}

record_stamp read_stamp(connection& conn, const std::vector<sent_statement>& stamp_reads) {
    if (conn.kind() != backend::sqlite)
        return record_stamp::of(conn.query_together(stamp_reads));
    stamp_maker maker;
    for (const sent_statement& read : stamp_reads) {
        // The set's columns are known once the statement ran, before its
        // first row is taken.
        QStringList columns;
        bool begun = false;
        const auto begin = [&] {
            if (!begun)
                maker.begin_set(columns, int(columns.size()));
            begun = true;
        };
        conn.each_row_in_place(
            read.sql, read.params,
            [&](const row_view& row) {
                begin();
                QByteArray& bytes = maker.row_bytes();
                for (int c = 0, n = row.size(); c < n; ++c)
                    add_cell(bytes, row, c);
                maker.end_row();
            },
            &columns);
        begin();
        maker.end_set();
    }
    return maker.result();
}

sent_statement stamp_read(const QString& table, const QString& where, const QVariantList& params) {
    if (!is_plain_name(table))
        raise(QStringLiteral("stamp"), QStringLiteral("db::stamp_read"), QStringLiteral("not a plain table name: ") + table);
    return {QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + where, params};
}

stamp_check check_stamp(const record_stamp& read, std::span<const row_set> now) {
    if (!read.taken())
        return stamp_check::same;
    const record_stamp stored = record_stamp::of(now);
    if (stored == read)
        return stamp_check::same;
    return now.empty() || now.front().rows().empty() ? stamp_check::gone : stamp_check::changed;
}

std::vector<row_set> query_stamped(connection& conn, const std::vector<sent_statement>& stamp_reads,
                                   const std::vector<sent_statement>& reads, record_stamp& stamp) {
    std::vector<sent_statement> all = stamp_reads;
    all.insert(all.end(), reads.begin(), reads.end());
    std::vector<row_set> rows = conn.query_together(all);
    stamp = record_stamp::of(std::span<const row_set>(rows).first(stamp_reads.size()));
    rows.erase(rows.begin(), rows.begin() + std::ptrdiff_t(stamp_reads.size()));
    return rows;
}

record_stamp commit_stamped(transaction& t, connection& conn, const std::vector<sent_statement>& stamp_reads,
                            const std::vector<sent_statement>& last_writes) {
    std::vector<sent_statement> last = last_writes;
    last.insert(last.end(), stamp_reads.begin(), stamp_reads.end());
    std::vector<row_set> rows;
    t.commit_with(last, {}, &rows);
    if (rows.size() == last.size())
        return record_stamp::of(std::span<const row_set>(rows).subspan(last_writes.size()));
    return record_stamp::of(conn.query_together(stamp_reads));
}

}  // namespace db
