/*
 * Carries a document's additions and deductions from the database to a grid and back. Rows are
 * read kind by kind, laid out as text cells and later rebuilt from those cells, so the hidden
 * columns have to hold the definition fields that the totals work with. Cell texts go in before
 * the exact amounts are kept, because a kept figure counts only while its cell still shows the
 * text it was kept with. Once totals have been worked out, the amount cells alone are written
 * again, matched by row position.
 */
#include "viewers/totals/additions.h"

#include "platform/db/connection.h"
#include "platform/db/decimal_text.h"
#include "viewers/totals/figures.h"
#include "viewers/totals/grid_figures.h"

namespace viewers::totals {

// Compared as a number because show_sales_additions writes the flag with a leading blank, and " 1"
// must still count as 1. An empty flag reads as 0, which makes the row a deduction.
bool addition::is_addition() const { return read_number(no_add) == db::decimal(1); }

std::vector<addition> read_additions(db::connection& conn, int kind, qint64 document, int company) {
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT s.tik, s.amount, a.name, a.serial, a.percent_add, a.num_add, a.no_add, a.arzesh, "
                       "a.mabna, a.mabna_takhfif, a.takhfif FROM sale_add_menus a JOIN sale_sanad_add_menus s "
                       "ON s.serial = a.serial AND s.company = a.company "
                       "WHERE s.no_sanad = ? AND s.factor = ? AND s.company = ?"),
        {kind, document, company});
    std::vector<addition> out;
    out.reserve(rows.rows().size());
    auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    for (const QVariantList& r : rows.rows()) {
        addition a;
        // Any nonzero value counts as applied: the stored -1 gives true, a null or 0 gives false.
        a.tik = r.value(0).toLongLong() != 0;
        a.amount = db::decimal::from_variant(r.value(1));
        a.name = text(r.value(2));
        a.serial = text(r.value(3));
        a.percent_add = db::decimal::from_variant(r.value(4));
        a.num_add = text(r.value(5));
        a.no_add = text(r.value(6));
        a.arzesh = text(r.value(7));
        a.mabna = text(r.value(8));
        a.mabna_takhfif = text(r.value(9));
        a.takhfif = text(r.value(10));
        out.push_back(std::move(a));
    }
    return out;
}

void read_additions(db::connection& conn, const std::vector<int>& kinds, qint64 document, int company,
                    std::vector<addition>& into) {
    for (int kind : kinds) {
        std::vector<addition> of_kind = read_additions(conn, kind, document, company);
        into.insert(into.end(), of_kind.begin(), of_kind.end());
    }
}

std::vector<ui::grid_column> addition_columns() {
    std::vector<ui::grid_column> c{{QStringLiteral("tik"), QStringLiteral("اعمال شده"), 900},
                                   {QStringLiteral("amount"), QStringLiteral("مبلغ"), 1500},
                                   {QStringLiteral("name"), QStringLiteral("نام "), 2500}};
    c[2].read_only = true;
    // Hidden but still needed: additions_in_grid looks these cells up by field name, and a field
    // left out here would come back empty from the grid.
    for (const char* f : {"serial", "percent_add", "num_add", "no_add", "arzesh", "mabna", "mabna_takhfif", "takhfif"}) {
        ui::grid_column g{QString::fromLatin1(f), QString::fromLatin1(f), 0};
        g.hidden = true;
        c.push_back(g);
    }
    return c;
}

QStringList addition_cells(const addition& a) {
    // Cells are placed by position, so their order has to follow addition_columns exactly.
    return {QString(),     pictured(a.amount, pictures::addition), a.name.trimmed(),  a.serial,
            db::plain_text(a.percent_add), a.num_add,        a.no_add, a.arzesh,
            a.mabna,       a.mabna_takhfif,                        a.takhfif};
}

void show_additions(ui::item_grid& grid, const std::vector<addition>& rows) {
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const addition& a : rows)
        cells.push_back(addition_cells(a));
    grid.set_rows(cells);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        QTableWidgetItem* tick = grid.item(i, 0);
        tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable);
        tick->setCheckState(rows[static_cast<std::size_t>(i)].tik ? Qt::Checked : Qt::Unchecked);
        // Must follow set_rows, since keep_figure records the text the cell shows at that moment.
        // An amount of 1250.5 shows as "1,251" and reads back as 1250.5 until another text is
        // typed there.
        keep_figure(grid, i, 1, rows[static_cast<std::size_t>(i)].amount);
    }
}

void show_addition_amounts(ui::item_grid& grid, const std::vector<addition>& rows) {
    const int amount = grid.column_of(QStringLiteral("amount"));
    // Row i of the vector belongs to grid row i, so the caller passes the rows in the grid's own
    // order. The second bound stops the loop when the grid holds fewer rows than the vector.
    for (int i = 0; i < static_cast<int>(rows.size()) && i < grid.data_row_count(); ++i)
        set_figure(grid, i, amount, rows[static_cast<std::size_t>(i)].amount, pictures::addition);
}

std::vector<addition> additions_in_grid(const ui::item_grid& grid) {
    // The cells by their field, so that a grid without the tick cell (the
    // sales views') reads alike.
    auto at = [&grid](const char* field) { return grid.column_of(QString::fromLatin1(field)); };
    const int tik = at("tik"), amount = at("amount"), name = at("name"), serial = at("serial"),
              percent_add = at("percent_add"), num_add = at("num_add"), no_add = at("no_add"), arzesh = at("arzesh"),
              mabna = at("mabna"), mabna_takhfif = at("mabna_takhfif"), takhfif = at("takhfif");
    auto cell = [&grid](int row, int column) { return column < 0 ? QString() : grid.cell(row, column); };
    std::vector<addition> out;
    const int rows = grid.data_row_count();
    out.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        addition a;
        const QTableWidgetItem* tick = tik < 0 ? nullptr : grid.item(i, tik);
        // Without a tick column, or without an item in the tick cell, the row reads as not
        // applied.
        a.tik = tick && tick->checkState() == Qt::Checked;
        a.amount = figure_at(grid, i, amount);
        a.name = cell(i, name);
        a.serial = cell(i, serial);
        a.percent_add = read_number(cell(i, percent_add));
        a.num_add = cell(i, num_add);
        a.no_add = cell(i, no_add);
        a.arzesh = cell(i, arzesh);
        a.mabna = cell(i, mabna);
        a.mabna_takhfif = cell(i, mabna_takhfif);
        a.takhfif = cell(i, takhfif);
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace viewers::totals
