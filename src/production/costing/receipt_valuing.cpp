/*
 * Averages the cost prices of production cards per product and writes one chosen average into the
 * store's receipt lines. The rows of product_averages go to value_receipts together with a basis
 * whose number picks the mean, so the enum, the text list and the four summed columns must keep
 * one order. Sums and products are worked in scaled whole numbers in SQL and brought back to
 * decimals at the end. A blank stock or center leaves its condition out.
 */
#include "production/costing/receipt_valuing.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace production {

using costing::unit;
using costing::whole_units_sql;
using db::decimal;

// Position i holds the text of the basis numbered i; a new basis goes in at the same place here,
// in the enum and in the means.
const QStringList& valuation_basis_texts() {
    static const QStringList all = {QStringLiteral("ميانگين قيمت تمام شده ماهيانه"),
                                    QStringLiteral("ميانگين قيمت تمام شده ماهيانه با مالي و اداري"),
                                    QStringLiteral("ميانگين قيمت تمام شده دوره اي"),
                                    QStringLiteral("ميانگين قيمت تمام شده دوره اي با مالي و اداري")};
    return all;
}

std::vector<product_average> product_averages(db::connection& conn, int company, const card_selection& s) {
    // The join leaves out cards whose part has no stock_part row in the company. Both ends of the
    // date range count.
    QString sql = QStringLiteral("SELECT c.part, p.name, count(*), sum(%1), sum(%2), sum(%3), sum(%4) "
                                 "FROM tolid_generate c JOIN stock_part p ON p.company = c.company AND p.number = c.part "
                                 "WHERE c.company = ? AND c.final = 1 AND c.batel = 0 AND c.date BETWEEN ? AND ?")
                      .arg(whole_units_sql(QStringLiteral("c.tamam"), 3), whole_units_sql(QStringLiteral("c.tamam_r"), 6),
                           whole_units_sql(QStringLiteral("c.tamam_doreh"), 3),
                           whole_units_sql(QStringLiteral("c.tamam_doreh_r"), 3));
    QVariantList values{company, s.range.first, s.range.last};
    if (!s.center.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND c.center = ?");
        values << s.center.trimmed();
    }
    if (!s.stock.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND c.stock = ?");
        values << s.stock.trimmed();
    }
    const QString pattern = s.part_pattern.trimmed();
    if (!pattern.isEmpty() && pattern != QStringLiteral("%")) {
        sql += QStringLiteral(" AND c.part LIKE ?");
        values << pattern;
    }
    sql += QStringLiteral(" GROUP BY c.part, p.name ORDER BY ") + conn.sql().code(QStringLiteral("c.part"));
    // These must repeat the scales given to whole_units_sql above, column by column; a mismatch
    // would shift a mean by powers of ten.
    const std::array<int, 4> scales = {3, 6, 3, 3};
    std::vector<product_average> rows;
    for (const QVariantList& r : conn.query(sql, values).rows()) {
        product_average a;
        a.part = r.value(0).toString().trimmed();
        a.name = r.value(1).toString().trimmed();
        const decimal count = decimal::from_variant(r.value(2));
        // A group exists only with a card in it, so count is at least 1. A tamam sum of 10000 at
        // scale 3 is 10.000, and over 3 cards it gives 3.33.
        for (int i = 0; i < 4; ++i)
            a.means[i] = (decimal::from_variant(r.value(3 + i)) * unit(scales[i]) / count).rounded(2);
        rows.push_back(std::move(a));
    }
    return rows;
}

namespace {

// fee × quantity rounded half away from zero to cents, in whole units: the
// quantity's cents times the fee's cents.
QString cents_product_sql(const QString& quantity) {
    // The one placeholder in p appears three times in the CASE, so the fee's cents are bound three
    // times per product expression. Quantity 2.50 at fee 3.33 gives 250 * 333 = 83250, then 83300
    // / 100 = 833, which is 8.33.
    const QString p = QStringLiteral("(%1 * ?)").arg(whole_units_sql(quantity, 2));
    return QStringLiteral("(CASE WHEN %1 >= 0 THEN (%1 + 50) / 100 ELSE (%1 - 50) / 100 END) / 100.0").arg(p);
}

}  // namespace

int value_receipts(db::connection& conn, int company, const receipt_selection& s,
                   const std::vector<product_average>& rows, valuation_basis basis) {
    QString heads = QStringLiteral("SELECT h.serial FROM stock_book h WHERE h.company = ? AND h.no_sanad = 1 "
                                   "AND h.date BETWEEN ? AND ?");
    QVariantList head_values{company, s.range.first, s.range.last};
    if (!s.stock.trimmed().isEmpty()) {
        heads += QStringLiteral(" AND h.stock = ?");
        head_values << s.stock.trimmed();
    }
    QString sql = QStringLiteral("UPDATE stock_book_radif SET fee = ?, amount = %1, I_fee = ?, I_amount = %2 "
                                 "WHERE company = ? AND no_sanad = 1 AND part = ?")
                      .arg(cents_product_sql(QStringLiteral("quantity")), cents_product_sql(QStringLiteral("I_quantity")));
    if (!s.center.trimmed().isEmpty())
        sql += QStringLiteral(" AND center = ?");
    // The store is tested on the document heads, the cost centre on the lines themselves.
    sql += QStringLiteral(" AND serial IN (") + heads + QStringLiteral(")");

    const int column = static_cast<int>(basis);
    int changed = 0;
    db::transaction t(conn);
    for (const product_average& r : rows) {
        const decimal fee = r.means[column].rounded(2);
        // Tested after rounding, so a mean of 0.004 counts as 0 too.
        if (fee.is_zero())
            continue;
        const qint64 cents = (fee * decimal(100)).to_int64();
        // The values follow the placeholders in order: fee and three cents for each pair of
        // columns, company, part, the optional center, then those of the head subquery.
        QVariantList v{fee.to_variant(), cents, cents, cents, fee.to_variant(), cents, cents, cents, company, r.part};
        if (!s.center.trimmed().isEmpty())
            v << s.center.trimmed();
        v += head_values;
        changed += conn.exec(sql, v);
    }
    t.commit();
    return changed;
}

std::optional<costing::date_range> store_document_dates(db::connection& conn, int company) {
    const db::row_set r =
        conn.query(QStringLiteral("SELECT min(date), max(date) FROM stock_book WHERE company = ?"), {company});
    // An aggregate without GROUP BY gives one row even over no documents, with nulls in it, hence
    // the null test.
    if (r.record_count() == 0 || r.field(0).isNull())
        return std::nullopt;
    return costing::date_range{r.field(0).toString(), r.field(1).toString()};
}

}  // namespace production
