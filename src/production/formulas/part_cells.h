#pragma once

#include "platform/ui/row_list.h"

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

// A part list as its drop-down cells offer it, its rows made when a cell
// first wants them and then shared by every cell and window holding the
// offer: a cell's list hands them on without a copy. Used on the window
// thread only.
class part_offer {
public:
    part_offer() = default;
    explicit part_offer(pick_list list) : list_(std::move(list)) {}
    const pick_list& list() const { return list_; }
    // Code and name of every part, in list order.
    const ui::row_list& codes_and_names() const;
    // Code, name and the details of every part, in list order and in name
    // order (equal names in list order).
    const ui::row_list& detailed_rows() const;
    const ui::row_list& detailed_by_name() const;
    // The names, in list order (what a picker of names holds).
    const QStringList& names() const;

private:
    pick_list list_;
    mutable std::optional<ui::row_list> codes_and_names_, detailed_, by_name_;
    mutable std::optional<QStringList> names_;
};

// The active raw materials and products of read_part_lists as offers.
struct part_offers {
    part_offer materials, products;
};

// The main window's cached part list brought up to date, and which reading
// of it that is (a new one each time the list is read again).
const db::packed_columns& current_part_list(db::connection& conn, int& reading);
void note_part_offer_made();

// Something made of the main window's cached part list (brought up to date
// first) that every window and cell offering it shares: made when first
// wanted, and made again only once the cached list has been read again
// (its stamp moved, another company or year), never once per window.
//
//     static part_list_share<part_offer> active{[](const db::packed_columns& parts) { return part_offer(...); }};
//     std::shared_ptr<const part_offer> now = active.current(conn);
template <class T>
class part_list_share {
public:
    using maker = std::function<T(const db::packed_columns& parts)>;
    explicit part_list_share(maker make) : make_(std::move(make)) {}

    std::shared_ptr<const T> current(db::connection& conn) {
        int reading = 0;
        const db::packed_columns& parts = current_part_list(conn, reading);
        if (!made_ || reading != reading_) {
            made_ = std::make_shared<const T>(make_(parts));
            reading_ = reading;
            note_part_offer_made();
        }
        return made_;
    }

private:
    maker make_;
    std::shared_ptr<const T> made_;
    int reading_ = 0;
};

// The formula windows' and the estimate's lists, shared.
std::shared_ptr<const part_offers> offered_part_lists(db::connection& conn);

// How many shared part offers have been made since the program started; for
// the checks that a window's opening makes none and that windows share one.
int part_offers_made();

// The drop-down cells of a line grid's code and name pair over a part list
// (read again each time a list opens): both list code and name; an entry
// picked or typed exactly fills both cells, an emptied cell empties the
// other, anything else is refused with the invalid-entry notice.
struct part_drop_downs {
    std::shared_ptr<ui::drop_down> code, name;
};
part_drop_downs make_part_drop_downs(std::function<pick_list()> list, const QString& code_field,
                                     const QString& name_field);
// The same over rows of code and name the cells take as they stand (a
// shared offer's codes_and_names()).
part_drop_downs make_part_drop_downs(std::function<ui::row_list()> rows, const QString& code_field,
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
