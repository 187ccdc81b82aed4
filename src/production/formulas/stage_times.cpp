/*
 * Reads and writes how long one unit of a product spends in each production stage. The stage names
 * come from a company list, and the same list has to go to the read that fills the grid cells and
 * to the save that turns cells back into rows, so that cell s belongs to stage s both ways. Stored
 * rows are tied to a stage by its name, not by an id, so a renamed stage no longer finds its rows.
 */
#include "production/formulas/stage_times.h"

#include "base_data/list_routines.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/db/decimal_text.h"

#include <algorithm>

namespace production {

QStringList production_stages(db::connection& conn, int company) {
    QStringList names;
    for (const QVariantList& r : base_data::file_list_group(conn, production_stage_list, company).rows())
        names << r.value(0).toString().trimmed();
    return names;
}

// The inner join drops parts without a formula; a part with several formulas would appear once for
// each.
db::row_set timed_products(db::connection& conn, int company) {
    return conn.query(QStringLiteral("SELECT p.number, p.name, p.unit FROM stock_part p "
                                     "JOIN tolid_product t ON t.part = p.number AND t.company = p.company "
                                     "WHERE p.company = ? ORDER BY ") +
                          conn.sql().code(QStringLiteral("t.part")),
                      {company});
}

shown_stage_times read_stage_times(db::connection& conn, const QString& part, const QStringList& stages,
                                   int company) {
    shown_stage_times shown;
    shown.cells.resize(static_cast<std::size_t>(stages.size()));
    const db::row_set stored = conn.query(QStringLiteral("SELECT name, period, mavad FROM tolid_product_period "
                                                         "WHERE part = ? AND company = ? ORDER BY radif"),
                                          {part.trimmed(), company});
    for (const QVariantList& r : stored.rows()) {
        const QString name = r.value(0).toString().trimmed();
        const db::decimal period = db::decimal::from_variant(r.value(1));
        const db::decimal mavad = db::decimal::from_variant(r.value(2));
        // The loop runs on after a match because two stages may carry the same name. With stages
        // A, B, A and a stored A of 2.5, cells 0 and 2 both show 2.5 and sum_period grows by 5.
        // Cells that no row matches keep their empty strings.
        for (int s = 0; s < stages.size(); ++s) {
            if (stages[s] != name)
                continue;
            shown.cells[static_cast<std::size_t>(s)] = {db::plain_text(period), db::plain_text(mavad)};
            shown.sum_period += period;
            shown.sum_mavad += mavad;
        }
    }
    // COALESCE gives 0 for a formula without materials, where SUM alone would give NULL.
    shown.mavad_s = db::decimal::from_variant(
        conn.scalar(QStringLiteral("SELECT COALESCE(SUM(m.amount), 0) FROM tolid_product t "
                                   "JOIN tolid_product_mavad m ON m.serial = t.serial AND m.company = t.company "
                                   "WHERE t.company = ? AND t.part = ?"),
                    {company, part.trimmed()}));
    return shown;
}

db::decimal save_stage_times(db::connection& conn, const QString& part, const QStringList& stages,
                             const std::vector<stage_cells>& cells, int company) {
    const QString code = part.trimmed();
    // The commit comes only after the formula's period is written, so the rows and their total
    // change together.
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE FROM tolid_product_period WHERE part = ? AND company = ?"), {code, company});
    db::decimal total;
    // The shorter of the two lists sets the count, so neither index runs past its end.
    const int rows = std::min(static_cast<int>(cells.size()), static_cast<int>(stages.size()));
    for (int s = 0; s < rows; ++s) {
        // Rounding comes before the test, so 0.004 becomes 0.00 and the stage is skipped along
        // with its mavad. The total adds the rounded times: 1.254 and 2.254 give 3.50, which is
        // what the stored rows add up to.
        const db::decimal time = db::read_decimal(cells[static_cast<std::size_t>(s)].time).rounded(2);
        if (time.sign() <= 0)
            continue;
        const db::decimal mavad = db::read_decimal(cells[static_cast<std::size_t>(s)].mavad).rounded(2);
        // radif is the place in the full stage list, so skipped stages leave gaps: times 3, 0, 4
        // are stored with radif 0 and 2.
        conn.exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, period, radif, name, mavad) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {code, company, time.to_variant(), s, stages[s].trimmed(), mavad.to_variant()});
        total += time;
    }
    conn.exec(QStringLiteral("UPDATE tolid_product SET period = ? WHERE company = ? AND part = ?"),
              {total.to_variant(), company, code});
    t.commit();
    return total;
}

int product_formula_serial(db::connection& conn, const QString& part, int company) {
    const QVariant v = conn.scalar(QStringLiteral("SELECT serial FROM tolid_product WHERE company = ? AND part = ?"),
                                   {company, part.trimmed()});
    return v.isNull() ? 0 : v.toInt();
}

}  // namespace production
