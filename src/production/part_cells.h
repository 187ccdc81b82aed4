#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

namespace production {

// Code and name of the parts a grid column offers, trimmed, in list order.
struct pick_list {
    std::vector<std::pair<QString, QString>> rows;
    const std::pair<QString, QString>* by_code(const QString& code) const;
    const std::pair<QString, QString>* by_name(const QString& name) const;
};

// The active raw materials (by code) and the active products of the cached
// part list.
struct part_lists {
    pick_list materials, products;
};
part_lists read_part_lists(db::connection& conn);

// What a code or name that is not in the list does to its row.
enum class unknown_part {
    empties_other,   // the other cell of the pair is emptied, silently
    refused,         // the typed cell is emptied, the other kept, the notice shown
};

// A line grid's pair of cells, a part's code and its name, checked whenever
// the user changes one of them: a part found in the list fills both cells,
// an emptied cell empties the other; while the list is empty every entry
// is refused with the notice.
class part_cells {
public:
    part_cells(ui::item_grid* grid, int code_column, int name_column, const pick_list* list, unknown_part rule,
               std::function<void()> refused_notice = {});
    // A cell's change; false when the column is not one of the pair.
    bool changed(int row, int column) const;

private:
    ui::item_grid* grid_;
    int code_, name_;
    const pick_list* list_;
    unknown_part rule_;
    std::function<void()> notice_;
};

}  // namespace production
