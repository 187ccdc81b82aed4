/*
 * Builds the shared pieces of SQL text for the sheet statements and converts typed text and stored
 * values for them. The conditions of a search grow in sheet_where: its SQL and its list of values
 * both start with the company and are lengthened together, so the n-th question mark is bound to
 * the n-th value. The typed ends of a serial range pass through whole on their way in, and a found
 * row set goes to sums_of for its totals.
 */
#include "garment/sheet/sheet_sql.h"

#include "garment/sheet/sheet_record.h"
#include "platform/db/column_type.h"
#include "platform/db/dialect.h"
#include "platform/db/sql_literal.h"
#include "platform/db/row_set.h"
#include "platform/text/persian_date.h"
#include "platform/db/decimal_text.h"

#include <limits>

namespace garment {

// The aggregate keeps the subquery to one value even when several parts share the code;
// part_count_of then tells whether that name is the only one.
QString part_name_of(const QString& alias) {
    return QStringLiteral("(SELECT max(P.name) FROM stock_part P WHERE P.company = ") + alias +
           QStringLiteral(".company AND P.number = ") + alias + QStringLiteral(".part)");
}

QString part_count_of(const QString& alias) {
    return QStringLiteral("(SELECT count(*) FROM stock_part P WHERE P.company = ") + alias +
           QStringLiteral(".company AND P.number = ") + alias + QStringLiteral(".part)");
}

QString person_name_sql(const db::dialect& d, const QString& alias) {
    return d.concat({QStringLiteral("coalesce(") + alias + QStringLiteral(".name, '')"), QStringLiteral("' '"),
                     QStringLiteral("coalesce(") + alias + QStringLiteral(".family, '')")});
}

QString contains_pattern(const QString& text) { return db::contains_pattern(text); }

// The condition must hold exactly one question mark, since one value is appended for it; a
// condition without a value goes through flag.
void sheet_where::add(const QString& condition, const QVariant& value) {
    flag(condition);
    values << value;
}

void sheet_where::serial_range(const QString& from, const QString& to) {
    if (!from.trimmed().isEmpty())
        add(QStringLiteral("H.serial >= ?"), whole(from));
    if (!to.trimmed().isEmpty())
        add(QStringLiteral("H.serial <= ?"), whole(to));
}

void sheet_where::date_range(const QString& from, const QString& to) {
    const auto given = [](const QString& t) { return !t.trimmed().isEmpty() && t != calendar::empty_date; };
    if (given(from))
        add(QStringLiteral("H.date >= ?"), from);
    if (given(to))
        add(QStringLiteral("H.date <= ?"), to);
}

void sheet_where::equal(const QString& column, const QString& text) {
    if (!text.trimmed().isEmpty())
        add(column + QStringLiteral(" = ?"), text.trimmed());
}

void sheet_where::contains(const QString& column, const QString& text) {
    if (!text.trimmed().isEmpty())
        add(column + QStringLiteral(" LIKE ? ESCAPE '\\'"), contains_pattern(text.trimmed()));
}

// With both arguments true the two conditions exclude each other, and the search finds no row.
void sheet_where::void_marks(bool only_void, bool only_valid) {
    if (only_void)
        flag(QStringLiteral("H.batel = 1"));
    if (only_valid)
        flag(QStringLiteral("H.batel = 0"));
}

list_sums sums_of(const db::row_set& rows) {
    list_sums sums;
    const int money = rows.column_index(QStringLiteral("money"));
    const int quantity = rows.column_index(QStringLiteral("quantity"));
    // A row set lacking either column gives the sums as they start, with no row read.
    if (money < 0 || quantity < 0)
        return sums;
    for (const QVariantList& r : rows.rows()) {
        sums.money += db::decimal::from_variant(r[money]);
        sums.quantity += db::decimal::from_variant(r[quantity]);
    }
    return sums;
}

// Rounding comes before the range test and the range test before to_int64, so the conversion meets
// only values that fit: 12.4 gives 12.
qint64 whole(const QString& text) {
    // Every value of a bigint column is kept as typed; only one beyond its
    // range (refused where it is typed) is held at the nearest end.
    const db::decimal v = db::read_decimal(text).rounded(0);
    if (v > db::decimal(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (v < db::decimal(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return v.to_int64();
}

qint64 batch_number(const QString& typed) { return typed.trimmed().isEmpty() ? 0 : whole(typed); }

QString cell_text(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
QString figure_text(const QVariant& v) { return db::plain_text(db::decimal::from_variant(v)); }

}  // namespace garment
