#pragma once

// The additions and deductions applied to a document, as its views show them
// in their grid `SSDBGrid3`: the document's rows of sale_sanad_add_menus
// (amount, applied flag) joined with their definitions in sale_add_menus.
// The amount is exact; a deduction's is negative.

#include "platform/db/decimal.h"
#include "platform/ui/grid/item_grid.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class connection;
}

namespace viewers::totals {

struct addition {
    bool tik = false;           // applied (stored -1): its amount is kept
    db::decimal amount;
    QString name;
    QString serial;             // the definition's key
    db::decimal percent_add;    // 0: not a percentage
    QString num_add;            // the definition's fixed amount, as stored
    QString no_add;             // "1" addition, anything else deduction
    QString arzesh, mabna, mabna_takhfif, takhfif;  // as stored
    bool is_addition() const;
};

// The rows of document `document` of kind `kind`, in the order the database
// gives them (the join asks none).
std::vector<addition> read_additions(db::connection& conn, int kind, qint64 document, int company);
// Those of each of `kinds` in turn, appended to `into`; what a failing
// query's kinds before it gave stays there.
void read_additions(db::connection& conn, const std::vector<int>& kinds, qint64 document, int company,
                    std::vector<addition>& into);

// The grid's eleven columns: "اعمال شده" (tick cell), "مبلغ", "نام " shown,
// the definition's fields hidden.
std::vector<ui::grid_column> addition_columns();
// A row's cells in those columns: the amount through "###,###,###", the
// name trimmed, the tick cell empty (its check mark carries the flag).
QStringList addition_cells(const addition& a);
// Fills the grid with the rows, their tick cells checked as applied.
void show_additions(ui::item_grid& grid, const std::vector<addition>& rows);
// Writes the rows' amounts back into the grid's amount cells.
void show_addition_amounts(ui::item_grid& grid, const std::vector<addition>& rows);
// The rows as the grid holds them now (edited, added or deleted on screen).
std::vector<addition> additions_in_grid(const ui::item_grid& grid);

}  // namespace viewers::totals
