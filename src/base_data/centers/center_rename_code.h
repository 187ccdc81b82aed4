#pragma once

#include "base_data/code_rename_dialog.h"

namespace centers {

// The code change and merge `center_rename_code`: merges the picked centre's
// code into another centre's code across every listed table of the company,
// or gives the picked centre a new name; refused while a final document uses
// the picked code, unless "with final documents" is ticked. Modal.
class center_rename_code : public base_data::code_rename_dialog {
public:
    explicit center_rename_code(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                QWidget* parent = nullptr);

    ui::data_combo* center_list;
    QLineEdit* center_old;
    QCheckBox* code_center;
    QCheckBox* name_center;
    QLineEdit* mcenter;
};

}  // namespace centers
