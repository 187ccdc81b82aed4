// The grid's columns as a form declares them, read by every part of the grid.
#pragma once

#include "platform/ui/data_combo.h"
#include "platform/ui/key_filter.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

// The list a drop-down cell offers.
struct drop_down {
    QStringList captions;  // the list's columns
    int shown = 0;         // the list column whose text goes into the cell
    // The list's rows, read again each time the list opens: best a list the
    // window keeps and shares (row_list.h), which every opening then takes
    // as it stands, its index made once; rows by value are taken too.
    std::function<row_list()> rows;
    // Cells of the row filled from the chosen entry: list column, grid field.
    // An emptied cell empties them.
    std::vector<std::pair<int, QString>> fills;
    // What the cell takes (entry_check.h): the text of an entry, typed or
    // picked, by default; only an entry picked from the list; or any text.
    // The cell's own text always stays.
    entry_rule rule = entry_rule::exact_name;
    // Entries and typed texts keep their blanks (off: trimmed, as the lookup
    // lists are).
    bool keeps_blanks = false;
    // How typing in the cell positions the list.
    list_position positioning = list_position::none;
    // What a typed text that is no entry does to a cell of a list rule: it is
    // refused with the invalid-entry notice, the cell keeping its previous
    // text and the editor the typed one; or it
    // empties the cell and its fills without a word (the cell keeps the
    // focus). With an empty list every typed text gets the notice. Or it is
    // refused without a word, the cell keeping the focus on its old text.
    enum class unknown_entry { refused, emptied, kept };
    unknown_entry unknown = unknown_entry::refused;
    // Whether each list column takes the width of the cell's column when the
    // list opens (a two-column list then stands twice as wide as the cell).
    bool widen = false;
    // Or each list column as wide as the grid column it fills, the shown one
    // as the cell's own column (the others as Qt sizes them): a code's list
    // then shows its names whole beside the codes.
    bool widen_to_fills = false;

    // Has the thread pool make the index the cell searches in `rows` (its
    // shown column) now, the list just read, before the first key needs it.
    void prepare_index(const row_list& rows) const { rows.prepare_index(shown, !keeps_blanks); }
};

// Designed sizes are twips; the screen has 96 pixels an inch.
constexpr int twips_per_pixel = 15;
inline int twips_to_pixels(int twips) { return (twips + twips_per_pixel / 2) / twips_per_pixel; }

// What Enter does in a grid: nothing at all, or what Tab does (the next
// cell; from a row's last cell the next row's first).
enum class enter_rule { discard, as_tab };

// A button in a cell: the whole cell (a button column, captioned as its
// column), or a small "..." button at the end of a text cell. A click on it,
// Space on a button column's cell, or F4 on a "..." cell tells the grid's
// button hook.
enum class cell_button { none, whole, ellipsis };

struct grid_column {
    QString field;          // the data field; the column's name in layout files
    QString caption;
    int width_twips = 1200;
    int max_length = 0;     // longest text that can be typed; 0 no limit
    bool digits_only = false;  // only the keys of a digit box
    std::shared_ptr<const drop_down> list = nullptr;  // a drop-down cell when set
    bool hidden = false;       // kept in the rows, never shown
    bool read_only = false;    // shown, never typed into
    cell_button button = cell_button::none;
    // When set, the characters typed into the cell pass this rule (a refused
    // one beeps and is dropped), as a box's key filter.
    key_rule keys = {};
};

// Columns shown under one caption, in a row of group captions above the
// column captions. A group spans its shown columns, follows their widths,
// order and scrolling, and is not shown while all its columns are hidden.
struct column_group {
    QString caption;
    QStringList fields;  // its columns, by field
};

// Refuses a cell's new text with a notice; empty lets it in.
using cell_check = std::function<QString(int row, int column, const QString& text)>;

// The columns a grid was given, with the look-ups every part of the grid
// makes in them.
struct column_list {
    std::vector<grid_column> columns;

    // Null outside the columns.
    const grid_column* at(int column) const {
        if (column < 0 || column >= static_cast<int>(columns.size()))
            return nullptr;
        return &columns[static_cast<std::size_t>(column)];
    }
    // The column of a field, matched without regard to case; -1 when absent.
    int of(const QString& field) const {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }
    int count() const { return static_cast<int>(columns.size()); }
};

}  // namespace ui
