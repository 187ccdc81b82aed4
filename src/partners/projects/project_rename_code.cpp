#include "partners/projects/project_rename_code.h"

#include "partners/projects/project_logic.h"
#include "partners/projects/project_texts.h"
#include "partners/projects/project_use.h"
#include "platform/db/connection.h"
#include "startup/login_state.h"

namespace projects {
namespace {

base_data::code_rename_design design() {
    auto d = base_data::coded_rename_design(project_rename(), QStringLiteral("projeh"), QStringLiteral("list_projeh"),
                                            rename_caption, rename_code_box, rename_name_box, rename_old_name_label);
    // Padded as the card pads, to the company's width: after a widening a
    // three-character code never names a project.
    d.code_width = [](db::connection& conn, const QString&) {
        return base_data::code_width(conn, project_codes(), startup::login_state().active_company);
    };
    d.final_use = &project_in_final_document;
    return d;
}

}  // namespace

project_rename_code::project_rename_code(db::connection* conn, browse::prompts ask, QWidget* parent)
    : code_rename_dialog(design(), conn, std::move(ask), parent), projeh_list(list), projeh_old(old_code),
      code_projeh(code_mode), name_projeh(name_mode), mprojeh(new_code) {}

}  // namespace projects
