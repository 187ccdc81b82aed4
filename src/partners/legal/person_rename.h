#pragma once

#include "base_data/code_rename.h"
#include "base_data/code_rename_dialog.h"
#include "partners/person/in_use.h"
#include "schema/catalogue.h"

namespace partners {

// A partner's code change over every table of the family that names the
// partner (its own phones, members, products, index values, pictures and
// attached files with it), or its name change; the numeric code of the save
// history, pictures and attached files follows the new code.
const base_data::code_rename_kind& person_rename();

// The final or approved documents that keep a partner's code and name as
// they are, in the order they are asked.
const std::vector<use_place>& person_final_places();

// The notice of the first final document naming the partner (empty for a
// document of a kind without one); none when there is none.
std::optional<QString> person_in_final_document(db::connection& conn, const QString& code, int company);

// The columns the change and its guard read or write, where no other area
// has declared them.
void declare_person_rename_tables(schema::catalogue& c);

// The code and name change `file_unreal_rename_code` of a natural or legal
// partner: a code nobody holds yet, or a new name (first and family name for
// a person). Refused while a final document names the partner. Modal.
class file_unreal_rename_code : public base_data::code_rename_dialog {
public:
    explicit file_unreal_rename_code(db::connection* conn = nullptr,
                                     browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    ui::data_combo* file_list;
    QLineEdit* file_old;
    QCheckBox* code_file;
    QCheckBox* name_file;
    QLineEdit* mfile;
};

}  // namespace partners
