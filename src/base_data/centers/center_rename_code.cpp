#include "base_data/centers/center_rename_code.h"

#include "base_data/centers/center_rename_logic.h"
#include "base_data/centers/center_texts_more.h"
#include "base_data/centers/center_usage.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"

namespace centers {
namespace {

base_data::code_rename_design design() {
    base_data::code_rename_design d;
    d.kind = &centre_rename();
    d.form_name = QStringLiteral("center_rename_code");
    d.caption = rename_caption;
    d.list_name = QStringLiteral("center_list");
    d.old_code_name = QStringLiteral("center_old");
    d.code_mode_name = QStringLiteral("code_center");
    d.name_mode_name = QStringLiteral("name_center");
    d.text = {rename_code_box,       rename_name_box,      rename_old_name_label, rename_old_code_label,
              rename_new_code_label, rename_new_name_label, rename_mess_1,         rename_mess_2,
              rename_label6,         rename_with_final,     rename_help_tip,       rename_question_first,
              rename_question_last,  rename_done};
    d.rows = [](db::connection& conn) {
        std::vector<QStringList> rows;
        for (const QVariantList& r : main_window::current_list(conn, QStringLiteral("list_center")).rows())
            rows.push_back({r.value(1).toString().trimmed(), r.value(0).toString().trimmed()});
        return rows;
    };
    // Padded to the picked centre's code, so a five-digit company gets five.
    d.code_width = [](db::connection&, const QString& picked) { return qMax(3, picked.size()); };
    d.final_use = &center_in_final_document;
    return d;
}

}  // namespace

center_rename_code::center_rename_code(db::connection* conn, browse::prompts ask, QWidget* parent)
    : code_rename_dialog(design(), conn, std::move(ask), parent), center_list(list), center_old(old_code),
      code_center(code_mode), name_center(name_mode), mcenter(new_code) {}

}  // namespace centers
