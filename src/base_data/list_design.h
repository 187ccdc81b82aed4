#pragma once

#include "platform/ui/grid/item_grid.h"
#include "startup/forms/show_form.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace base_data {

class list_editor;
struct list_row;

// Which table holds a list: list_group (with a second code per entry) or
// list_desc (text only).
enum class list_table { group, desc };

// What an entry's radif becomes on saving, p being the grid row's position
// from 0 (blank rows counted).
enum class radif_rule {
    position,      // p in decimal
    from_one,      // p + 1
    zero,          // "0" for every entry
    one,           // "1" for every entry
    three_digits,  // p padded with "0" to three digits, never cut
    code,          // the entry's own code, trimmed; number is not written
};

// The order in which the load shows the entries; texts compare by code point.
enum class sort_rule {
    by_name,               // explain
    by_code_then_name,     // number, then explain
    by_radif_text,         // radif as text: the order the grid was saved in
    by_radif_number,       // radif as a number (description lists)
};

// Which repeats the save refuses before writing.
enum class duplicate_rule { none, names, names_and_codes };

// A button of a window of its own beside the pattern's two: named, with a
// tool tip and a picture, at its designed place.
struct list_button {
    QString name;
    QString tooltip;
    QRect geometry;  // twips
    std::function<void(list_editor&)> pressed;
};

// Designed sizes and positions in twips (left, top, width, height).
struct window_geometry {
    QSize client;
    QRect grid;
    QRect save_button;
    QRect close_button;
};

// One lookup list window: everything by which the list windows differ. The
// kit builds the window, its load and its save from it.
struct list_design {
    QString form;                 // the window's name
    int code = 0;                 // list code
    list_table table = list_table::group;
    QString caption;
    ui::grid_column name_column;
    std::optional<ui::grid_column> code_column;  // numbered lists only
    bool code_is_fee = false;     // the code is a fee, stored as its numeric value
    window_geometry geometry;
    radif_rule radif_written = radif_rule::position;
    sort_rule sort = sort_rule::by_name;
    duplicate_rule duplicates = duplicate_rule::names;
    startup::form_kind kind = startup::form_kind::child;
    int top_divisor = 0;          // 0: top 0; n: (screen height - window height) / n
    ui::enter_rule enter = ui::enter_rule::discard;
    bool rows_deletable = true;   // otherwise an entry is removed by clearing it
    QString saved_notice;         // shown after a save; empty shows nothing
    bool code_first = false;      // the code column stands before the name column
    // The code column's width in digits, read at load (0: no limit, any
    // character); none keeps the designed column.
    std::function<int(db::connection&, int company)> code_width;
    // The save's checks in place of the duplicate rule: the refusal, or empty;
    // it may tidy the rows, which then show in the grid as tidied.
    std::function<QString(db::connection&, int company, std::vector<list_row>& rows)> check;
    std::optional<list_button> extra_button;
    // Whether the user may change the list, applied when the window opens and
    // at each activation: without it the rows are only shown and Save is
    // off. Unset: always.
    std::function<bool()> may_update;

    bool numbered() const { return code_column.has_value(); }

    // --- the differences of one window, written as one row of the table ----
    list_design narrower(int window_width, int grid_width, int close_left) const;
    list_design window_width(int window_width, int grid_width, int save_left, int close_left) const;
    list_design name_width(int width) const;
    list_design name_length(int length) const;
    list_design radif(radif_rule rule) const;
    list_design sorted(sort_rule rule) const;
    list_design modal(int divisor) const;
    list_design no_duplicate_check() const;
    list_design button_width(int width) const;
    list_design height(int client_height) const;
    list_design enter_as_tab() const;
    list_design fee() const;
    list_design notice(const QString& text) const;
    list_design laid_out(const window_geometry& g) const;
    list_design code_before_name() const;
    list_design code_width_from(std::function<int(db::connection&, int)> width) const;
    list_design checked_by(std::function<QString(db::connection&, int, std::vector<list_row>&)> check) const;
    list_design with_button(list_button button) const;
    // A list of list_desc: one column, rows that cannot be deleted.
    list_design description(int column_width, int column_length, QSize client, int grid_width, int save_left,
                          int close_left, int buttons_width) const;
};

// The two layouts every list window starts from: one name column, or a name
// and a code.
list_design plain(const QString& form, int code, const QString& caption, const QString& name_caption);
list_design numbered(const QString& form, int code, const QString& caption, const QString& name_caption,
                   const QString& code_caption, int code_width, int code_length);

}  // namespace base_data
