#include "base_data/centers/center_collection.h"

#include "platform/text/text_input.h"
#include "base_data/centers/center_texts_more.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "startup/login_state.h"

namespace centers {

collection::collection_def center_collection_def() {
    collection::collection_def d;
    d.table = QStringLiteral("center_collection");
    d.member_column = QStringLiteral("center");
    d.member_is_code = true;
    d.scope_column = QStringLiteral("company");
    d.scope_value = [] { return QVariant(startup::login_state().active_company); };
    d.member_table = QStringLiteral("center");
    d.member_key = QStringLiteral("center_code");
    d.member_name = QStringLiteral("center_name");
    d.member_scope_column = QStringLiteral("company");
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
    d.in_use = [](db::connection& conn, int serial) -> std::optional<QString> {
        const QVariant account = conn.scalar(
            QStringLiteral("SELECT number FROM hasab_hasab WHERE company = ? AND center_collection = ?") + conn.sql().top(1),
            {startup::login_state().active_company, serial});
        if (account.isNull())
            return std::nullopt;
        return collection_used_first + account.toString().trimmed() + collection_used_middle + QStringLiteral("\r\r") +
               collection_used_last;
    };
    d.after_erase = [](db::connection& conn, int serial) {
        conn.exec(QStringLiteral("UPDATE hasab_hasab SET center_collection = center_collection - 1 "
                                 "WHERE company = ? AND center_collection > ?"),
                  {startup::login_state().active_company, serial});
    };
    d.may_update = [] { return startup::login_state().right_amkan_updateable; };
    d.object_name = QStringLiteral("center_collection");
    d.caption = collection_caption;
    d.entry_page_caption = QStringLiteral("ورود اطلاعات");
    d.list_page_caption = QStringLiteral("ليست اطلاعات");
    d.serial_label = collection_serial_label;
    d.name_label = collection_name_label;
    d.notes_tip = collection_notes_tip;
    d.member_code_caption = collection_code_caption;
    d.member_name_caption = collection_center_caption;
    d.choice_code_caption = collection_choice_code;
    d.del_row_tip = collection_del_row_tip;
    d.del_row_question = collection_del_row_question;
    d.no_name_notice = collection_no_name;
    d.no_member_notice = collection_no_member;
    d.name_taken_first = collection_name_taken_first;
    d.name_taken_last = collection_name_taken_last;
    d.moved_question = collection_moved_question;
    d.invalid_member_notice = text_input::invalid_entry_text;
    d.name_limit = 30;
    d.notes_limit = 1000;
    return d;
}

center_collection::center_collection(db::connection* conn, browse::prompts ask, QWidget* parent)
    : collection::collection_form(center_collection_def(), conn, std::move(ask), parent) {}

}  // namespace centers
