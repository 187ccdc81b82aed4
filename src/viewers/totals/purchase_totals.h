#pragma once

// The five figures under the lines of the purchase invoice and purchase
// return views, worked out afresh from the lines and the additions shown:
//
//     totals::purchase_lookups found = totals::read_lookups(conn, lines, additions, company);
//     totals::purchase_totals t = totals::refresh_purchase_totals(lines, additions, found);
//     totals::show_addition_amounts(*SSDBGrid3, additions);   // recomputed rows
//     labels.show(t);
//
// On the way the unticked rows defined as a percentage or a fixed amount get
// their amount again, so the additions always agree with the lines shown: a
// percentage deduction is −(percent × line total / 100); a percentage
// addition that is a tax factor is percent × the total of the lines whose
// part is subject to the tax / 100, another percent × line total / 100; a
// fixed deduction is made negative. Nothing is rounded: the sums keep every
// place and only their pictures round. A tax factor counts in the tax total
// ticked or not; another row counts in the other factors only unticked; a row
// without a definition counts nowhere.

#include "platform/db/decimal.h"
#include "viewers/totals/additions.h"

#include <QHash>
#include <QString>
#include <map>
#include <vector>

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

namespace viewers::totals {

// What the totals read of a line: its part code and its two figures as
// shown.
struct line_figures {
    QString part;
    db::decimal quantity;
    db::decimal amount;
};

// The lines as a grid holds them now: its `part`, `quantity` and `amount`
// cells.
std::vector<line_figures> lines_in_grid(const ui::item_grid& grid);

// The definitions and parts the lines and additions name, read once: the
// `arzesh` of each part found (trimmed code) and of each definition found
// (by the number its key reads as).
struct purchase_lookups {
    QHash<QString, int> part_arzesh;
    std::map<db::decimal, int> definition_arzesh;
};
// The `arzesh` of the parts of these trimmed codes (in any order, a code
// maybe more than once), in one statement, by trimmed code; of two rows of
// one code the first read counts.
QHash<QString, int> read_part_arzesh(db::connection& conn, int company, std::vector<QString> codes);

purchase_lookups read_lookups(db::connection& conn, const std::vector<line_figures>& lines,
                              const std::vector<addition>& additions, int company);

struct purchase_totals {
    db::decimal quantity;  // every line's quantity
    db::decimal lines;     // every line's amount
    db::decimal taxable;   // the amounts of the lines whose part is subject to the tax
    db::decimal other;     // the other factors
    db::decimal tax;       // the tax factors
    db::decimal final_total() const { return lines + tax + other; }
};

// Recomputes the additions' amounts in place and adds everything up.
purchase_totals refresh_purchase_totals(const std::vector<line_figures>& lines, std::vector<addition>& additions,
                                        const purchase_lookups& found);

}  // namespace viewers::totals
