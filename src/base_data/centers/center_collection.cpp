#include "base_data/centers/center_collection.h"

#include "base_data/centers/center_texts_more.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "startup/login_state.h"

namespace centers {

collection::collection_def center_collection_def() {
    collection::collection_def d;
    collection::use_company_defaults(d);
    d.table = QStringLiteral("center_collection");
    d.member_column = QStringLiteral("center");
    d.member_is_code = true;
    d.member_table = QStringLiteral("center");
    d.member_key = QStringLiteral("center_code");
    d.member_name = QStringLiteral("center_name");
    // The centres offered are the main window's list: by name, without the
    // inactive ones when the centre settings say so.
    d.choices_source = [](db::connection& conn) {
        std::vector<collection::member_row> out;
        for (const QVariantList& r : main_window::current_list(conn, QStringLiteral("list_center")).rows())
            out.push_back({r.value(1).toString().trimmed(), r.value(0).toString().trimmed()});
        return out;
    };
    d.all_members_tip = collection_all_tip;
    d.own_name_excluded = true;
    d.save_log_prefix = collection_log_text;
    d.delete_log_prefix = collection_log_text;
    collection::link_to_accounts(d, QStringLiteral("center_collection"), collection_used_first);
    d.may_update = [] { return startup::login_state().right_amkan_updateable; };
    d.object_name = QStringLiteral("center_collection");
    d.caption = collection_caption;
    d.member_code_caption = collection_code_caption;
    d.member_name_caption = collection_center_caption;
    d.no_member_notice = collection_no_member;
    return d;
}

center_collection::center_collection(db::connection* conn, browse::prompts ask, QWidget* parent)
    : collection::collection_form(center_collection_def(), conn, std::move(ask), parent) {}

}  // namespace centers
