/*
 * Holds two maintenance tools that recalculate stored production data for one company: product
 * costs with the standard prices taken from them, and the list of expense codes. Each takes a lock
 * of its own and a write transaction, loads its work list, reports progress from 0 to the total,
 * and commits once at the end. The new figures therefore become visible together, not row by row.
 */
#include "production/settings/setup_tools.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "platform/db/decimal.h"
#include "production/costing/cost_elements.h"

namespace production {

namespace {

constexpr int expense_name_length = 50;

// One company's run of a tool at a time.
qint64 tool_lock(const char* tool, int company) {
    // The key joins tool and company, as in tolid_product_recompute/3, so different tools or
    // companies get different key texts.
    return browse::numbering_lock_key(QStringLiteral("%1/%2").arg(QLatin1String(tool)).arg(company));
}

// Adds the first column in db::decimal, which avoids binary rounding; no rows give zero.
db::decimal column_sum(db::connection& conn, const QString& sql, const QVariantList& values) {
    db::decimal sum;
    for (const QVariantList& r : conn.query(sql, values).rows())
        sum += db::decimal::from_variant(r.value(0));
    return sum;
}

void tell(const tool_progress& progress, int done, int total) {
    if (progress)
        progress(done, total);
}

}  // namespace

recompute_result recompute_products(db::connection& conn, int company, const tool_progress& progress) {
    db::transaction t(conn, db::transaction::write_lock, tool_lock("tolid_product_recompute", company));
    const std::vector<QVariantList> products =
        conn.query(QStringLiteral("SELECT serial, tamam, part, period FROM tolid_product WHERE company = ? "
                                  "ORDER BY serial"),
                   {company})
            .rows();
    const int total = static_cast<int>(products.size());
    tell(progress, 0, total);
    int done = 0;
    for (const QVariantList& p : products) {
        const QVariant serial = p.value(0);
        const db::decimal tamam = db::decimal::from_variant(p.value(1));
        const QString part = p.value(2).toString().trimmed();
        // A period of zero counts as not filled in and is replaced by the sum of the part's period
        // rows, which is zero again when there are none.
        if (db::decimal::from_variant(p.value(3)).is_zero()) {
            const db::decimal period = column_sum(
                conn, QStringLiteral("SELECT period FROM tolid_product_period WHERE company = ? AND part = ?"),
                {company, part});
            conn.exec(QStringLiteral("UPDATE tolid_product SET period = ? WHERE company = ? AND trim(part) = ?"),
                      {period.to_string(6), company, part});
        }
        // A tamam other than zero is taken as the price and left alone. At zero it is built from
        // the details: mavad 1200.50 and expense 300.25 give 1500.75, and all three figures are
        // stored.
        db::decimal price = tamam;
        if (tamam.is_zero()) {
            const db::decimal mavad = column_sum(
                conn, QStringLiteral("SELECT amount FROM tolid_product_mavad WHERE company = ? AND serial = ?"),
                {company, serial});
            const db::decimal expense = column_sum(
                conn, QStringLiteral("SELECT amount FROM tolid_product_expense WHERE company = ? AND serial = ?"),
                {company, serial});
            price = mavad + expense;
            conn.exec(QStringLiteral("UPDATE tolid_product SET tamam = ?, mavad = ?, expense = ? "
                                     "WHERE company = ? AND serial = ?"),
                      {price.to_string(6), mavad.to_string(6), expense.to_string(6), company, serial});
        }
        // Runs for entered and calculated prices alike, with two decimals where tolid_product gets
        // six. If several products share a part, the one with the highest serial sets the price,
        // as the products come in serial order.
        conn.exec(QStringLiteral("UPDATE stock_part SET standard = ? WHERE company = ? AND number = ?"),
                  {price.to_string(2), company, part});
        tell(progress, ++done, total);
    }
    t.commit();
    return {total};
}

rebuild_result rebuild_expense_codes(db::connection& conn, int company, const tool_progress& progress) {
    db::transaction t(conn, db::transaction::write_lock, tool_lock("tolid_expense_rebuild", company));
    // The max makes the subquery give one name even if an account number occurs twice; an account
    // not found at level 4 gives null, stored below as an empty name. The order matters because it
    // decides the new serials.
    const QString sql =
        QStringLiteral("SELECT trim(f.moein), (SELECT max(h.name) FROM hasab_hasab h WHERE h.company = f.company "
                       "AND h.level_hasab = 4 AND h.number = trim(f.moein)) "
                       "FROM hasab_finding f WHERE f.company = ? AND f.no_sanad BETWEEN ? AND ? ORDER BY ") +
        conn.sql().code(QStringLiteral("trim(f.moein)"));
    const std::vector<QVariantList> accounts =
        conn.query(sql, {company, first_finding_purpose, unabsorbed_purpose - 1}).rows();
    const int total = static_cast<int>(accounts.size());
    tell(progress, 0, total);
    // Old rows go and new ones come in one transaction, so a failure before the commit does not
    // leave the company with half a list.
    conn.exec(QStringLiteral("DELETE FROM tolid_expense WHERE company = ?"), {company});
    int serial = 0;
    for (const QVariantList& a : accounts) {
        ++serial;
        // Serials start again at 1, so a code may get another number than before, and taf and
        // attach start out empty. Longer names are cut to 50 characters.
        conn.exec(QStringLiteral("INSERT INTO tolid_expense (serial, company, name, moein, taf, attach) "
                                 "VALUES (?, ?, ?, ?, '', '')"),
                  {serial, company, a.value(1).toString().left(expense_name_length), a.value(0).toString()});
        tell(progress, serial, total);
    }
    t.commit();
    return {total};
}

}  // namespace production
