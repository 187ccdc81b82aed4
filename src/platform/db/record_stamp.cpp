#include "platform/db/record_stamp.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

#include <QCryptographicHash>
#include <algorithm>

namespace db {

namespace {

// One value as bytes that tell its kind and its value apart: a NULL, an
// empty text and a zero never read alike, and a REAL keeps all its digits.
void add_value(QCryptographicHash& hash, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        hash.addData(QByteArrayView("\x00N", 2));
        return;
    }
    const int type = v.typeId();
    QByteArray bytes;
    switch (type) {
    case QMetaType::QByteArray:
        bytes = v.toByteArray();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        bytes = QByteArray::number(v.toDouble(), 'g', 17);
        break;
    default:
        bytes = v.toString().toUtf8();
        break;
    }
    const qint64 size = bytes.size();
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
    hash.addData(bytes);
}

}  // namespace

record_stamp record_stamp::of(std::span<const row_set> rows) {
    record_stamp stamp;
    stamp.taken_ = true;
    QCryptographicHash whole(QCryptographicHash::Sha256);
    for (std::size_t t = 0; t < rows.size(); ++t) {
        const row_set& set = rows[t];
        // The table's columns, then its rows' digests sorted, so that lines
        // given in another order still read as the same lines.
        whole.addData(QByteArray::number(qulonglong(t)) + ':' + set.column_names().join(QChar(0x1f)).toUtf8() + '\n');
        std::vector<QByteArray> lines;
        lines.reserve(set.rows().size());
        for (const QVariantList& r : set.rows()) {
            QCryptographicHash line(QCryptographicHash::Sha256);
            for (const QVariant& v : r)
                add_value(line, v);
            lines.push_back(line.result());
        }
        std::sort(lines.begin(), lines.end());
        for (const QByteArray& l : lines)
            whole.addData(l);
        whole.addData(QByteArray::number(qulonglong(lines.size())) + '\n');
        stamp.any_row_ = stamp.any_row_ || !lines.empty();
    }
    stamp.digest_ = whole.result();
    return stamp;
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
