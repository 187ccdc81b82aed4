#include "partners/projects/project_collection.h"

#include "main_window/lookup_lists.h"
#include "partners/projects/project_texts.h"
#include "platform/db/connection.h"

namespace projects {

collection::collection_def project_collection_def() {
    collection::collection_def d;
    // The projects offered are the main window's list: by name, without the
    // inactive ones when the project settings say so.
    collection::use_coded_members(
        d, QStringLiteral("projeh_collection"), QStringLiteral("projeh"),
        [](db::connection& conn) { return main_window::codes_and_names(conn, QStringLiteral("list_projeh")); },
        collection_used_first);
    d.all_members_tip = collection_all_tip;
    // The projects of now: the list may have changed since the window opened.
    d.all_members_read_now = true;
    d.save_log_prefix = collection_log_text;
    d.delete_log_prefix = collection_log_text;
    d.caption = collection_caption;
    d.member_code_caption = code_label;
    d.member_name_caption = name_label;
    d.no_member_notice = collection_no_member;
    return d;
}

projeh_collection::projeh_collection(db::connection* conn, browse::prompts ask, QWidget* parent)
    : collection::collection_form(project_collection_def(), conn, std::move(ask), parent) {}

}  // namespace projects
