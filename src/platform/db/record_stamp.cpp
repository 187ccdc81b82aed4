#include "platform/db/record_stamp.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

#include <QCryptographicHash>
#include <algorithm>
#include <string_view>

namespace db {

namespace {

// One value appended to its row's bytes, its kind and size before it: a
// NULL, an empty text and a zero never read alike, and a REAL keeps all its
// digits. A text is taken as it is held, without a copy: a long card's
// lines are digested at every reading.
void add_value(QByteArray& out, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        out.append("\x00N", 2);
        return;
    }
    const auto sized = [&out](char kind, const void* data, quint32 size) {
        out.append(kind);
        out.append(reinterpret_cast<const char*>(&size), sizeof size);
        out.append(static_cast<const char*>(data), size);
    };
    const auto text = [&sized](const QString& t) { sized('T', t.utf16(), quint32(t.size()) * 2); };
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray& bytes = *static_cast<const QByteArray*>(v.constData());
        sized('B', bytes.constData(), quint32(bytes.size()));
        return;
    }
    case QMetaType::QString:
        text(*static_cast<const QString*>(v.constData()));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        text(QString::number(v.toDouble(), 'g', 17));
        return;
    default:
        text(v.toString());
        return;
    }
}

}  // namespace

record_stamp record_stamp::of(std::span<const row_set> rows) { return of_leading(rows, {}); }

record_stamp record_stamp::of_leading(std::span<const row_set> rows, std::span<const int> columns) {
    record_stamp stamp;
    stamp.taken_ = true;
    QCryptographicHash whole(QCryptographicHash::Blake2b_256);
    QByteArray bytes;
    std::vector<std::string_view> lines;
    for (std::size_t t = 0; t < rows.size(); ++t) {
        const row_set& set = rows[t];
        const bool leading = t < columns.size();
        const int counted = leading ? std::clamp(columns[t], 0, set.column_count()) : set.column_count();
        // The table's columns, then its rows sorted by their bytes, so that
        // lines given in another order still read as the same lines. Every
        // row's bytes go into one buffer and the whole is hashed once: a
        // hash of its own for each of tens of thousands of lines cost more
        // than reading them.
        whole.addData(QByteArray::number(qulonglong(t)) + ':' + set.column_names().first(counted).join(QChar(0x1f)).toUtf8() + '\n');
        bytes.clear();
        std::vector<qsizetype> ends;
        ends.reserve(set.rows().size());
        for (const QVariantList& r : set.rows()) {
            const qsizetype values = leading ? std::min<qsizetype>(counted, r.size()) : r.size();
            for (qsizetype c = 0; c < values; ++c)
                add_value(bytes, r[c]);
            ends.push_back(bytes.size());
        }
        lines.clear();
        lines.reserve(ends.size());
        qsizetype begin = 0;
        for (const qsizetype end : ends) {
            lines.emplace_back(bytes.constData() + begin, end - begin);
            begin = end;
        }
        std::sort(lines.begin(), lines.end());
        for (const std::string_view l : lines) {
            const quint32 size = quint32(l.size());
            whole.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
            whole.addData(QByteArrayView(l.data(), qsizetype(l.size())));
        }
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
