/*
 * Builds list_design values by copying: each method changes a copy and returns it, so a window's
 * differences chain onto plain or numbered and the value they started from stays as it was. Where
 * two calls in a chain set the same field, the later one wins, so their order matters. The
 * finished value is only data here; list_editor and the load and save functions act on it.
 */
#include "base_data/list_design.h"

namespace base_data {

list_design plain(const QString& form, int code, const QString& caption, const QString& name_caption) {
    list_design s;
    s.form = form;
    s.code = code;
    s.caption = caption;
    s.name_column = {QStringLiteral("name"), name_caption, 2760, 20, false};
    // In twips: the grid ends at 120 + 3045 = 3165, leaving 120 of the 3285 as right margin, and
    // the close button ends at 1590, 90 before the save button.
    s.geometry = {QSize(3285, 4785), QRect(120, 120, 3045, 3855), QRect(1680, 4200, 990, 495),
                  QRect(600, 4200, 990, 495)};
    s.duplicates = duplicate_rule::names;
    return s;
}

list_design numbered(const QString& form, int code, const QString& caption, const QString& name_caption,
                   const QString& code_caption, int code_width, int code_length) {
    // Starts from plain, so a default changed there reaches numbered lists too unless it is set
    // again below.
    list_design s = plain(form, code, caption, name_caption);
    s.name_column.width_twips = 2730;
    s.code_column = ui::grid_column{QStringLiteral("number"), code_caption, code_width, code_length, false};
    s.geometry = {QSize(4470, 4785), QRect(120, 120, 4245, 3855), QRect(2280, 4200, 1110, 495),
                  QRect(1080, 4200, 1110, 495)};
    s.duplicates = duplicate_rule::names_and_codes;
    s.sort = sort_rule::by_code_then_name;
    return s;
}

// Both widths change with the left edges kept; the close button moves without changing size and
// the save button stays where it was.
list_design list_design::narrower(int window_width, int grid_width, int close_left) const {
    list_design s = *this;
    s.geometry.client.setWidth(window_width);
    s.geometry.grid.setWidth(grid_width);
    s.geometry.close_button.moveLeft(close_left);
    return s;
}

list_design list_design::window_width(int window_width, int grid_width, int save_left, int close_left) const {
    list_design s = narrower(window_width, grid_width, close_left);
    s.geometry.save_button.moveLeft(save_left);
    return s;
}

list_design list_design::name_width(int width) const {
    list_design s = *this;
    s.name_column.width_twips = width;
    return s;
}

list_design list_design::name_length(int length) const {
    list_design s = *this;
    s.name_column.max_length = length;
    return s;
}

list_design list_design::radif(radif_rule rule) const {
    list_design s = *this;
    s.radif_written = rule;
    return s;
}

list_design list_design::sorted(sort_rule rule) const {
    list_design s = *this;
    s.sort = rule;
    return s;
}

// The divisor shares out the free height: with 600 pixels free, 2 gives a top of 300 and 3 gives
// 200.
list_design list_design::modal(int divisor) const {
    list_design s = *this;
    s.kind = startup::form_kind::modal;
    s.top_divisor = divisor;
    return s;
}

list_design list_design::no_duplicate_check() const {
    list_design s = *this;
    s.duplicates = duplicate_rule::none;
    return s;
}

list_design list_design::button_width(int width) const {
    list_design s = *this;
    s.geometry.save_button.setWidth(width);
    s.geometry.close_button.setWidth(width);
    return s;
}

list_design list_design::height(int client_height) const {
    list_design s = *this;
    s.geometry.client.setHeight(client_height);
    return s;
}

list_design list_design::enter_as_tab() const {
    list_design s = *this;
    s.enter = ui::enter_rule::as_tab;
    return s;
}

// Needs a code column, since list_editor::save looks that column up for a fee list.
list_design list_design::fee() const {
    list_design s = *this;
    s.code_is_fee = true;
    return s;
}

list_design list_design::notice(const QString& text) const {
    list_design s = *this;
    s.saved_notice = text;
    return s;
}

list_design list_design::description(int column_width, int column_length, QSize client, int grid_width, int save_left,
                                 int close_left, int buttons_width) const {
    // The buttons keep their tops and heights, and the radif and sort rules stay as the chain set
    // them.
    list_design s = name_width(column_width).name_length(column_length).height(client.height());
    s.table = list_table::desc;
    s.rows_deletable = false;
    s.geometry.client.setWidth(client.width());
    s.geometry.grid.setWidth(grid_width);
    s.geometry.save_button.moveLeft(save_left);
    s.geometry.close_button.moveLeft(close_left);
    return s.button_width(buttons_width);
}

// Replaces all four sizes at once, so a width or position set earlier in the chain is lost;
// adjustments belong after it.
list_design list_design::laid_out(const window_geometry& g) const {
    list_design s = *this;
    s.geometry = g;
    return s;
}

list_design list_design::code_before_name() const {
    list_design s = *this;
    s.code_first = true;
    return s;
}

// The function is called while the window is built, and only for a list with a code column.
list_design list_design::code_width_from(std::function<int(db::connection&, int)> width) const {
    list_design s = *this;
    s.code_width = std::move(width);
    return s;
}

// With a check set, the save no longer looks at the duplicate rule.
list_design list_design::checked_by(std::function<QString(db::connection&, int, std::vector<list_row>&)> check) const {
    list_design s = *this;
    s.check = std::move(check);
    return s;
}

list_design list_design::with_button(list_button button) const {
    list_design s = *this;
    s.extra_button = std::move(button);
    return s;
}

}  // namespace base_data
