#include "platform/ui/browse/record_order.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"

namespace browse {

record_navigator::record_navigator(db::connection& conn, record_order order) : conn_(&conn), order_(std::move(order)) {
    if (!db::is_plain_name(order_.table) || !db::is_plain_name(order_.key))
        db::raise(QStringLiteral("order"), QStringLiteral("browse::record_navigator"),
                  QStringLiteral("not a declared name: ") + order_.table + QLatin1Char('.') + order_.key);
}

QString record_navigator::key_sql() const {
    return order_.code_key ? conn_->sql().code(order_.key) : order_.key;
}

QString record_navigator::where(const QString& extra) const {
    QStringList parts{order_.key + QStringLiteral(" IS NOT NULL")};
    if (!order_.condition.isEmpty())
        parts << QStringLiteral("(") + order_.condition + QStringLiteral(")");
    if (!extra.isEmpty())
        parts << extra;
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QVariantList record_navigator::values(const QVariantList& extra) const {
    return order_.condition_values + extra;
}

std::optional<QVariant> record_navigator::one(const QString& aggregate, const QString& extra,
                                              const QVariantList& extra_values) const {
    // MIN/MAX over the collated key keeps the binary order of codes on both
    // back ends.
    const QVariant v = conn_->scalar(QStringLiteral("SELECT ") + aggregate + QStringLiteral("(") + key_sql() +
                                         QStringLiteral(") FROM ") + order_.table + where(extra),
                                     values(extra_values));
    if (v.isNull())
        return std::nullopt;
    return v;
}

std::optional<QVariant> record_navigator::first() const { return one(QStringLiteral("MIN"), {}, {}); }
std::optional<QVariant> record_navigator::last() const { return one(QStringLiteral("MAX"), {}, {}); }

std::optional<QVariant> record_navigator::next_after(const QVariant& key) const {
    return one(QStringLiteral("MIN"), key_sql() + QStringLiteral(" > ?"), {key});
}
std::optional<QVariant> record_navigator::previous_before(const QVariant& key) const {
    return one(QStringLiteral("MAX"), key_sql() + QStringLiteral(" < ?"), {key});
}
std::optional<QVariant> record_navigator::at_or_after(const QVariant& key) const {
    return one(QStringLiteral("MIN"), key_sql() + QStringLiteral(" >= ?"), {key});
}

bool record_navigator::exists(const QVariant& key) const {
    return conn_->scalar(QStringLiteral("SELECT count(*) FROM ") + order_.table +
                             where(key_sql() + QStringLiteral(" = ?")),
                         values({key}))
               .toLongLong() > 0;
}

int record_navigator::count() const {
    return conn_->scalar(QStringLiteral("SELECT count(DISTINCT ") + order_.key + QStringLiteral(") FROM ") +
                             order_.table + where(),
                         values({}))
        .toInt();
}

int record_navigator::position(const QVariant& key) const {
    if (!exists(key))
        return 0;
    return conn_->scalar(QStringLiteral("SELECT count(DISTINCT ") + order_.key + QStringLiteral(") FROM ") +
                             order_.table + where(key_sql() + QStringLiteral(" <= ?")),
                         values({key}))
        .toInt();
}

qint64 record_navigator::next_number(db::connection& on) const {
    const db::sent_statement s = next_number_statement();
    return number_of(on.query(s.sql, s.params));
}

db::sent_statement record_navigator::next_number_statement(const std::vector<db::sent_statement>& beside,
                                                           const QStringList& last_columns) const {
    // The largest number is the first key met in descending order, NULL
    // (in the one row) where there is none, as MAX gives it. The server
    // runs a save's read by a plan it keeps for the session: made for MAX
    // while the table was still small, that plan could read every record
    // to find the largest, a read that grows with the table all day. In the
    // key's order the largest is the first entry of the key's index,
    // whatever the table has grown to.
    const QString last = QStringLiteral(" FROM ") + order_.table + where() + QStringLiteral(" ORDER BY ") + order_.key +
                         QStringLiteral(" DESC LIMIT 1");
    QString columns;
    QString from;
    if (last_columns.isEmpty()) {
        columns = QStringLiteral("(SELECT ") + order_.key + last + u')';
    } else {
        // The last record's columns come with its number from one look-up
        // of the key's index, joined to a row of nothing so that a table
        // without records still gives its one row.
        for (const QString& c : last_columns)
            if (!db::is_plain_name(c))
                db::raise(QStringLiteral("number"), QStringLiteral("browse::record_navigator"),
                          QStringLiteral("not a plain column name: ") + c);
        columns = QStringLiteral("L.") + order_.key;
        for (const QString& c : last_columns)
            columns += QStringLiteral(", L.") + c;
        from = QStringLiteral(" FROM (SELECT 1 AS one) AS o LEFT JOIN (SELECT ") + order_.key + QStringLiteral(", ") +
               last_columns.join(QStringLiteral(", ")) + last + QStringLiteral(") AS L ON 1 = 1");
    }
    QVariantList params = values({});
    // Each a statement of its own inside one that reads no table: every
    // read keeps the plan it has alone.
    QVariantList beside_params;
    for (const db::sent_statement& b : beside) {
        columns += QStringLiteral(", (") + b.sql + u')';
        beside_params += b.params;
    }
    // The values in the order their marks stand in the statement.
    return {QStringLiteral("SELECT ") + columns + from, last_columns.isEmpty() ? params + beside_params : beside_params + params};
}

std::vector<db::row_set> record_navigator::values_beside(const db::row_set& largest, std::size_t count) {
    std::vector<db::row_set> sets;
    sets.reserve(count);
    const QVariantList none;
    const QVariantList& row = largest.record_count() == 0 ? none : largest.rows().front();
    for (std::size_t i = 0; i < count; ++i) {
        const qsizetype at = qsizetype(i) + 1;
        sets.emplace_back(QStringList{largest.column_names().value(at)},
                          std::vector<QVariantList>{{at < row.size() ? row[at] : QVariant()}});
    }
    return sets;
}

qint64 record_navigator::number_of(const db::row_set& largest) {
    const QVariant v =
        largest.record_count() == 0 || largest.column_count() == 0 ? QVariant() : largest.rows().front().front();
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

qint64 numbering_lock_key(const QString& table) {
    // FNV-1a over the UTF-8 bytes: fixed across runs and machines, unlike qHash.
    quint64 h = 1469598103934665603ULL;
    for (const char c : table.toLower().toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return static_cast<qint64>(h & 0x7fffffffffffffffULL);
}

}  // namespace browse
