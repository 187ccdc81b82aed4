/*
 * Describes the centre collections to the shared collection kit and opens the kit's form with that
 * description; the form class adds nothing beyond it.
 */
#include "base_data/centers/center_collection.h"

#include "base_data/centers/center_texts_more.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"

namespace centers {

// The helper fills the definition first and the assignments after it set the centre's own texts,
// so this order keeps them from being overwritten. Saves and deletes share one log prefix.
collection::collection_def center_collection_def() {
    collection::collection_def d;
    // The centres offered are the main window's list: by name, without the
    // inactive ones when the centre settings say so.
    collection::use_coded_members(
        d, QStringLiteral("center_collection"), QStringLiteral("center"),
        [](db::connection& conn) { return main_window::codes_and_names(conn, QStringLiteral("list_center")); },
        collection_used_first);
    d.all_members_tip = collection_all_tip;
    d.own_name_excluded = true;
    d.save_log_prefix = collection_log_text;
    d.delete_log_prefix = collection_log_text;
    d.caption = collection_caption;
    d.member_code_caption = collection_code_caption;
    d.member_name_caption = collection_center_caption;
    d.no_member_notice = collection_no_member;
    return d;
}

// The definition is built anew for each form, so forms share no definition object.
center_collection::center_collection(db::connection* conn, browse::prompts ask, QWidget* parent)
    : collection::collection_form(center_collection_def(), conn, std::move(ask), parent) {}

}  // namespace centers
