/*
 * Works out the totals of a purchase document in two stages: the database is asked once for the
 * `arzesh` of parts and definitions, then the arithmetic runs on memory alone. The lines are
 * summed first because percentage additions take their base from those sums, and each addition
 * gets its new amount before it is counted. The lookups can serve several refreshes, as long as
 * they cover the parts and definitions then in use.
 */
#include "viewers/totals/purchase_totals.h"

#include "platform/db/connection.h"
#include "platform/db/text_list.h"
#include "platform/ui/grid/item_grid.h"
#include "viewers/totals/figures.h"
#include "viewers/totals/grid_figures.h"

#include <QStringList>

#include <algorithm>

namespace viewers::totals {

namespace {

// Looks the key up by its numeric value, so "12" and " 12" find the same definition. No match
// gives nullopt, which is different from a definition whose `arzesh` is 0.
std::optional<int> definition_of(const purchase_lookups& found, const addition& a) {
    const auto d = found.definition_arzesh.find(read_number(a.serial));
    if (d == found.definition_arzesh.end())
        return std::nullopt;
    return d->second;
}

void read_definitions(db::connection& conn, const std::vector<addition>& additions, int company,
                      purchase_lookups& found) {
    // The additions decide only whether the query runs; it then reads all definitions of the
    // company. Should two keys read as the same number, emplace keeps the first.
    if (additions.empty())
        return;
    const db::row_set rows =
        conn.query(QStringLiteral("SELECT serial, arzesh FROM sale_add_menus WHERE company = ?"), {company});
    for (const QVariantList& r : rows.rows())
        found.definition_arzesh.emplace(read_number(r.value(0).toString()), r.value(1).toInt());
}

}  // namespace

QHash<QString, int> read_part_arzesh(db::connection& conn, int company, std::vector<QString> codes) {
    QHash<QString, int> found;
    if (codes.empty())
        return found;
    // In order and each once, bound as one list.
    std::sort(codes.begin(), codes.end());
    // unique drops only neighbouring duplicates, so the sort has to come first.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    const db::text_list bound = db::bound_texts(conn, codes);
    const db::row_set rows = conn.query(QStringLiteral("SELECT number, arzesh FROM stock_part WHERE company = ? AND "
                                                       "number IN (") + bound.select + QStringLiteral(")"),
                                        {company, bound.value});
    found.reserve(rows.record_count());
    for (const QVariantList& r : rows.rows()) {
        // Of two rows of one code the first found counts, as a look-up of one row would.
        const QString code = r.at(0).toString().trimmed();
        if (!found.contains(code))
            found.insert(code, r.at(1).toInt());
    }
    return found;
}

std::vector<line_figures> lines_in_grid(const ui::item_grid& grid) {
    const int part = grid.column_of(QStringLiteral("part"));
    const int quantity = grid.column_of(QStringLiteral("quantity"));
    const int amount = grid.column_of(QStringLiteral("amount"));
    std::vector<line_figures> out;
    out.reserve(static_cast<std::size_t>(grid.data_row_count()));
    for (int r = 0; r < grid.data_row_count(); ++r)
        out.push_back({grid.cell(r, part), figure_at(grid, r, quantity), figure_at(grid, r, amount)});
    return out;
}

purchase_lookups read_lookups(db::connection& conn, const std::vector<line_figures>& lines,
                              const std::vector<addition>& additions, int company) {
    purchase_lookups found;
    std::vector<QString> codes;
    codes.reserve(lines.size());
    // Trimmed to match the keys of `part_arzesh`; refresh_purchase_totals trims the codes again
    // when it looks them up.
    for (const line_figures& l : lines)
        codes.push_back(l.part.trimmed());
    found.part_arzesh = read_part_arzesh(conn, company, std::move(codes));
    read_definitions(conn, additions, company, found);
    return found;
}

purchase_totals refresh_purchase_totals(const std::vector<line_figures>& lines, std::vector<addition>& additions,
                                        const purchase_lookups& found) {
    purchase_totals t;
    for (const line_figures& l : lines) {
        t.quantity += l.quantity;
        t.lines += l.amount;
        const auto part = found.part_arzesh.constFind(l.part.trimmed());
        // For a part, `arzesh` 0 means subject to the tax, while for a definition 1 marks a tax
        // factor. A line whose part was not found still counts in the line total, but not in the
        // taxable one.
        if (part != found.part_arzesh.constEnd() && *part == 0)
            t.taxable += l.amount;
    }
    const db::decimal hundred(100);
    for (addition& a : additions) {
        if (!a.tik && !a.name.trimmed().isEmpty()) {
            if (!a.percent_add.is_zero()) {
                if (!a.is_addition()) {
                    a.amount = -(a.percent_add * t.lines / hundred);
                } else if (const std::optional<int> arzesh = definition_of(found, a)) {
                    // With taxable lines of 1000 and other lines of 500, a 9 percent tax factor
                    // gives 90 and any other 9 percent addition gives 135. An addition without a
                    // definition keeps the amount it had.
                    a.amount = (*arzesh == 1 ? t.taxable : t.lines) * a.percent_add / hundred;
                }
            } else if (read_number(a.num_add).is_zero()) {
                // Only a positive amount is turned, so repeated refreshes leave -200 at -200.
                if (!a.is_addition() && a.amount.sign() > 0)
                    a.amount = -a.amount;
            }
        }
        // Outside the block above on purpose: ticked rows and rows without a name keep their
        // amounts but still reach the sums.
        const std::optional<int> arzesh = definition_of(found, a);
        if (!arzesh)
            continue;
        if (*arzesh == 1)
            t.tax += a.amount;
        else if (!a.tik)
            t.other += a.amount;
    }
    return t;
}

}  // namespace viewers::totals
