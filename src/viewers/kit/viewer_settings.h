#pragma once

// What a viewer's settings rows do to its screen: the optional line columns
// shown or hidden by the area's flags (whatever the grid's layout file
// says), and the captions of the container columns from the store settings.
//
//     viewers::show_columns_by_settings(*SSDBGRID1, settings, {{"dish", {"dish", "dish_serial"}}, ...});

#include "platform/db/row_set.h"

#include <span>
#include <vector>

class QCheckBox;
class QLabel;

namespace ui {
class item_grid;
}

namespace viewers {

struct column_setting {
    const char* setting;               // the flag column of the settings row
    std::vector<const char*> columns;  // the grid columns it shows
};

// Each rule's columns shown where its flag is not 0, hidden where it is 0 or
// where there is no settings row.
void show_columns_by_settings(ui::item_grid& grid, const db::row_set& settings,
                              const std::vector<column_setting>& rules);
// The rules of an invoice's line grid (the purchase and the sales views):
// containers, centre, project, expiry with production date and batch,
// contract, letter and currency.
const std::vector<column_setting>& invoice_line_settings();

// The captions of `dish` and `dish_serial` from `stock_setup`
// (`dish_name`, `dish_name2`).
void caption_container_columns(ui::item_grid& grid, const db::row_set& store_settings);

// The captions of the additional fields' labels from `takmil1`, `takmil2`,
// ... and of the two review marks from `title_red` and `title_green` (either
// may be null: the view has none); nothing without a settings row.
void caption_from_settings(std::span<QLabel* const> takmil, QCheckBox* control_red, QCheckBox* control_green,
                           const db::row_set& settings);

}  // namespace viewers
