/*
 * Ties the shared inactive-option code to the centres; reader and writer pass the same
 * `center_setup` name, so what one stores the other finds.
 */
#include "base_data/centers/center_setup.h"

#include "base_data/centers/center_texts_more.h"

namespace centers {

bool inactive_left_out(db::connection& conn, int company) {
    return base_data::inactive_left_out(conn, QStringLiteral("center_setup"), company);
}

void set_inactive_left_out(db::connection& conn, int company, bool on) {
    base_data::set_inactive_left_out(conn, QStringLiteral("center_setup"), company, on);
}

// The code change is given as a window name, so this code needs no include of that dialog.
center_setup::center_setup(db::connection* conn, browse::prompts ask, QWidget* parent)
    : inactive_setting_window({QStringLiteral("center_setup"), setup_caption, setup_active_caption,
                               setup_rename_caption, QStringLiteral("center_rename_code"), setup_saved},
                              conn, std::move(ask), parent) {}

}  // namespace centers
