#pragma once

#include "platform/ui/row_list.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace ui {
class data_combo;
class item_grid;
}

namespace garment {

// A list that grows with the company (its parts, its cut batches, its
// people): read when a box or cell offering it first opens, is typed into
// and checked, or narrowed, never at the window's opening, and then kept for
// the window's life, every box and cell offering it sharing the one list.
// Reading it at the opening would make every sheet window wait for all of a
// large company's parts and batches before it shows.
//
//     lists_->parts.read_with([this] { return offered_products(conn(), company()); });
//     lists_->parts.offer_in({part_list, part_list1});        // the boxes read it as they open
//     items->rows = [this] { return lists_->parts.rows(); };  // so does a grid's cell
class long_list {
public:
    long_list() = default;

    // How the rows are read; what was read before is dropped, to be read
    // again at the next use.
    void read_with(std::function<ui::row_list()> read);
    // The rows, read now when not read yet (no reader: none).
    const ui::row_list& rows();
    // Whether the rows were read since the reader was set.
    bool is_read() const { return read_; }
    // Boxes offering the list (null ones passed over): each reads the rows
    // when its list first opens or a typed text is first checked.
    void offer_in(std::initializer_list<ui::data_combo*> boxes);

private:
    std::function<ui::row_list()> reader_;
    ui::row_list rows_;
    bool read_ = false;
};

// The list of a drop-down cell that F9 narrows: F9 in the cell keeps the
// open list to the entries whose name holds the cell's text (an empty text
// shows them all again); opening the list again shows every entry.
class narrowable_list {
public:
    narrowable_list(std::vector<QStringList> rows, int name_column) : rows_(std::move(rows)), name_(name_column) {}

    void set_rows(ui::row_list rows) { rows_ = std::move(rows); }
    // The rows taken afresh from `rows` each time the list is offered (a
    // long_list's, or a cached list that follows its table's stamp), not
    // before.
    void follow(std::function<ui::row_list()> rows) { source_ = std::move(rows); }
    // What the list offers when it opens or is filled again: the whole
    // list shared as it stands, or the narrowed entries.
    ui::row_list offered();
    // Narrows the next filling to the names containing `text`.
    void narrow(const QString& text);

private:
    ui::row_list rows_;
    std::function<ui::row_list()> source_;
    int name_;
    QString narrowing_;
    bool armed_ = false;
};

// F9 on the grid: the current column's narrowable list (when it has one)
// narrows to the open cell's text, and the open list is filled again.
void install_f9_narrowing(ui::item_grid* grid, std::function<narrowable_list*(int column)> list_of);

// F9 in a drop-down box: its list, read from `list`, narrows to the
// box's text; the box must take its rows from list->offered().
void install_f9_narrowing(ui::data_combo* box, narrowable_list* list);
// The same over a list whose rows `rows` reads afresh each time the box's
// list opens or narrows: a cached list that follows its table's stamp, or
// a long_list read at the first of them.
void install_f9_narrowing(ui::data_combo* box, narrowable_list* list, std::function<ui::row_list()> rows);

}  // namespace garment
