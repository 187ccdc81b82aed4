#pragma once

#include <QString>
#include <QVariantList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class connection;
class packed_columns;
class row_set;
}
namespace ui {
struct drop_down;
}

namespace production {

// Code and name of the parts a grid column offers, trimmed, in list order.
struct pick_list {
    std::vector<std::pair<QString, QString>> rows;
    // What the drop-downs show after code and name (group, band, unit), by
    // row; rows without them show empty cells.
    std::vector<QStringList> details;
    // Whether a row is an active product (what F9 narrows to), by row; a
    // list without the marks cannot be narrowed.
    std::vector<bool> active_product;
    const std::pair<QString, QString>* by_code(const QString& code) const;
    const std::pair<QString, QString>* by_name(const QString& name) const;
    // The drop-down rows: code, name and the details, all rows or those of `only`.
    std::vector<QStringList> drop_down_rows(const std::vector<int>* only = nullptr) const;
};

// How F9 compares a name with the typed text: the name contains the whole
// text (trimmed), or each of its first three words (apostrophes dropped).
enum class name_match { whole_text, each_word };
// The rows F9 narrows a name list to: the active products whose name
// matches `text`, or every active product when it is blank. Nothing when
// the list carries no marks.
std::optional<std::vector<int>> narrowed_products(const pick_list& parts, const QString& text,
                                                  name_match match = name_match::whole_text);

// A cached part row's group, band and unit, trimmed.
QStringList part_details(const db::row_set& parts, const QVariantList& row);
QStringList part_details(const db::packed_columns& parts, int row);
// Puts the rows in code order, their details and marks with them.
void sort_by_code(pick_list& l);

// The active raw materials (by code) and the active products of the cached
// part list (marked as such, for F9).
struct part_lists {
    pick_list materials, products;
};
part_lists read_part_lists(db::connection& conn);

// The drop-down cells of a line grid's code and name pair over a part list
// (read again each time a list opens): both list code and name; an entry
// picked or typed exactly fills both cells, an emptied cell empties the
// other, anything else is refused with the invalid-entry notice.
struct part_drop_downs {
    std::shared_ptr<ui::drop_down> code, name;
};
part_drop_downs make_part_drop_downs(std::function<pick_list()> list, const QString& code_field,
                                     const QString& name_field);
// A drop-down over a list of (code, name) showing the list column `shown`
// (0 code, 1 name) in its cell; a cell that shows the name fills
// `code_field` with the code (the stores of a materials grid).
std::shared_ptr<ui::drop_down> make_code_name_drop_down(std::function<pick_list()> list, const QStringList& captions,
                                                        int shown, const QString& code_field = {});
// Code and name, trimmed, of every row of one of the main window's cached
// lists (brought up to date first), ordered by code.
pick_list cached_pick_list(db::connection& conn, const QString& list, const QString& code_column,
                           const QString& name_column);

}  // namespace production
