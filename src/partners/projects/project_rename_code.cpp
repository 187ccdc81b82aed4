#include "partners/projects/project_rename_code.h"

#include "main_window/lookup_lists.h"
#include "partners/projects/project_logic.h"
#include "partners/projects/project_texts.h"
#include "partners/projects/project_use.h"
#include "platform/db/connection.h"
#include "startup/login_state.h"

namespace projects {
namespace {

base_data::code_rename_design design() {
    base_data::code_rename_design d;
    d.kind = &project_rename();
    d.form_name = QStringLiteral("projeh_rename_code");
    d.caption = rename_caption;
    d.list_name = QStringLiteral("projeh_list");
    d.old_code_name = QStringLiteral("projeh_old");
    d.code_mode_name = QStringLiteral("code_projeh");
    d.name_mode_name = QStringLiteral("name_projeh");
    d.text = {rename_code_box,       rename_name_box,      rename_old_name_label, rename_old_code_label,
              rename_new_code_label, rename_new_name_label, rename_mess_1,         rename_mess_2,
              rename_label6,         rename_with_final,     rename_help_tip,       rename_question_first,
              rename_question_last,  rename_done};
    d.rows = [](db::connection& conn) {
        std::vector<QStringList> rows;
        for (const QVariantList& r : main_window::current_list(conn, QStringLiteral("list_projeh")).rows())
            rows.push_back({r.value(1).toString().trimmed(), r.value(0).toString().trimmed()});
        return rows;
    };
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
