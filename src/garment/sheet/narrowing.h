#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace ui {
class data_combo;
class item_grid;
}

namespace garment {

// The list of a drop-down cell that F9 narrows: F9 in the cell keeps the
// open list to the entries whose name holds the cell's text (an empty text
// shows them all again); opening the list again shows every entry.
class narrowable_list {
public:
    narrowable_list(std::vector<QStringList> rows, int name_column) : rows_(std::move(rows)), name_(name_column) {}

    void set_rows(std::vector<QStringList> rows) { rows_ = std::move(rows); }
    // What the list offers when it opens or is filled again.
    std::vector<QStringList> offered();
    // Narrows the next filling to the names containing `text`.
    void narrow(const QString& text);

private:
    std::vector<QStringList> rows_;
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
// list opens or narrows: a cached list that follows its table's stamp.
void install_f9_narrowing(ui::data_combo* box, narrowable_list* list, std::function<std::vector<QStringList>()> rows);

}  // namespace garment
