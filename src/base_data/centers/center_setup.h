#pragma once

#include "base_data/inactive_setting.h"

namespace centers {

// Whether the company's centre lists leave its inactive centres out: the
// company's center_setup row, made (with the option off) when missing.
bool inactive_left_out(db::connection& conn, int company);
void set_inactive_left_out(db::connection& conn, int company, bool on);

// The centre settings `center_setup`: the one option, and the way to the
// code change and merge. The option reaches the centre lists when they are
// next bound (login, company or year change).
class center_setup : public base_data::inactive_setting_window {
public:
    explicit center_setup(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                          QWidget* parent = nullptr);
};

}  // namespace centers
