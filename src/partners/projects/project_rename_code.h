#pragma once

#include "base_data/code_rename_dialog.h"

namespace projects {

// The code and name change `projeh_rename_code`: merges the picked
// project's code into another project's code across every listed table of
// the company, or gives the picked project a new name; refused while a final
// document uses the picked code, unless "with final documents" is ticked.
// Modal.
class project_rename_code : public base_data::code_rename_dialog {
public:
    explicit project_rename_code(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                 QWidget* parent = nullptr);

    ui::data_combo* projeh_list;
    QLineEdit* projeh_old;
    QCheckBox* code_projeh;
    QCheckBox* name_projeh;
    QLineEdit* mprojeh;
};

}  // namespace projects
