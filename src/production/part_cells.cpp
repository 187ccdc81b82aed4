/*
 * Keeps a part's code and name in step within a grid row. read_part_lists splits the cached part
 * list into materials and products; part_cells looks up what was typed in the pick_list it was
 * given and rewrites the row's pair of cells. It holds the grid and the list by pointer without
 * owning them, so both must outlive it, and each change reads the list as it then stands.
 */
#include "production/part_cells.h"

#include "main_window/lookup_lists.h"
#include "platform/ui/grid/item_grid.h"

#include <algorithm>

namespace production {

// Returns the first match or null. The pointer leads into rows, so it must not be kept once rows
// is refilled.
const std::pair<QString, QString>* pick_list::by_code(const QString& code) const {
    for (const auto& r : rows)
        if (r.first == code.trimmed())
            return &r;
    return nullptr;
}

// Where two parts share a name, the first in list order wins and supplies the code.
const std::pair<QString, QString>* pick_list::by_name(const QString& name) const {
    for (const auto& r : rows)
        if (r.second == name.trimmed())
            return &r;
    return nullptr;
}

part_lists read_part_lists(db::connection& conn) {
    part_lists l;
    const db::row_set& parts = main_window::current_list(conn, QStringLiteral("list_part"));
    const int number = parts.column_index(QStringLiteral("number"));
    const int name = parts.column_index(QStringLiteral("name"));
    const int active = parts.column_index(QStringLiteral("active"));
    const int mavad = parts.column_index(QStringLiteral("active_mavad"));
    const int product = parts.column_index(QStringLiteral("active_product"));
    // A part flagged for both uses lands in both lists, an inactive one in neither.
    for (const QVariantList& p : parts.rows()) {
        if (p.value(active).toInt() != 1)
            continue;
        const std::pair<QString, QString> entry{p.value(number).toString().trimmed(), p.value(name).toString().trimmed()};
        if (p.value(mavad).toInt() == 1)
            l.materials.rows.push_back(entry);
        if (p.value(product).toInt() == 1)
            l.products.rows.push_back(entry);
    }
    // Pairs sort by code, then name, as plain strings, so "10" comes before "9". The products keep
    // the cached list's order.
    std::sort(l.materials.rows.begin(), l.materials.rows.end());
    return l;
}

part_cells::part_cells(ui::item_grid* grid, int code_column, int name_column, const pick_list* list, unknown_part rule,
                       std::function<void()> refused_notice)
    : grid_(grid), code_(code_column), name_(name_column), list_(list), rule_(rule),
      notice_(std::move(refused_notice)) {}

bool part_cells::changed(int row, int column) const {
    if (column != code_ && column != name_)
        return false;
    const int other = column == code_ ? name_ : code_;
    const QString text = grid_->cell(row, column).trimmed();
    const auto* found = column == code_ ? list_->by_code(text) : list_->by_name(text);
    // Tested first, so an emptied cell clears its partner without a notice even while the list is
    // empty.
    if (text.isEmpty()) {
        grid_->set_cell(row, other, QString());
    } else if (list_->rows.empty()) {
        // Nothing can be accepted from an empty list.
        grid_->set_cell(row, column, QString());
        if (notice_)
            notice_();
    } else if (found) {
        grid_->set_cell(row, code_, found->first);
        grid_->set_cell(row, name_, found->second);
    } else if (rule_ == unknown_part::empties_other) {
        grid_->set_cell(row, other, QString());
    } else {
        grid_->set_cell(row, column, QString());
        if (notice_)
            notice_();
    }
    return true;
}

}  // namespace production
