#include "partners/projects/project_collection.h"

#include "main_window/lookup_lists.h"
#include "partners/projects/project_texts.h"
#include "platform/db/connection.h"
#include "startup/login_state.h"

namespace projects {

collection::collection_def project_collection_def() {
    collection::collection_def d;
    collection::use_company_defaults(d);
    d.table = QStringLiteral("projeh_collection");
    d.member_column = QStringLiteral("projeh");
    d.member_is_code = true;
    d.member_table = QStringLiteral("projeh");
    d.member_key = QStringLiteral("projeh_code");
    d.member_name = QStringLiteral("projeh_name");
    // The projects offered are the main window's list: by name, without the
    // inactive ones when the project settings say so.
    d.choices_source = [](db::connection& conn) {
        std::vector<collection::member_row> out;
        for (const QVariantList& r : main_window::current_list(conn, QStringLiteral("list_projeh")).rows())
            out.push_back({r.value(1).toString().trimmed(), r.value(0).toString().trimmed()});
        return out;
    };
    d.all_members_tip = collection_all_tip;
    d.save_log_prefix = collection_log_text;
    d.delete_log_prefix = collection_log_text;
    collection::link_to_accounts(d, QStringLiteral("projeh_collection"), collection_used_first);
    d.may_update = [] { return startup::login_state().right_amkan_updateable; };
    d.object_name = QStringLiteral("projeh_collection");
    d.caption = collection_caption;
    d.member_code_caption = code_label;
    d.member_name_caption = name_label;
    d.no_member_notice = collection_no_member;
    return d;
}

projeh_collection::projeh_collection(db::connection* conn, browse::prompts ask, QWidget* parent)
    : collection::collection_form(project_collection_def(), conn, std::move(ask), parent) {}

}  // namespace projects
