/*
 * Sets up the company groups window by describing it as data: company_groups_def() fills in the
 * tables, texts and limits, and company_collection hands that definition to the general collection
 * form. The class adds no behaviour of its own, so a change to this window is normally a change to
 * the definition.
 */
#include "administration/company_groups.h"

#include "administration/company_texts.h"
#include "startup/forms/dialogs.h"
#include "startup/login_state.h"
#include "platform/text/text_input.h"

namespace administration {

collection::collection_def company_groups_def() {
    collection::collection_def d;
    d.table = QStringLiteral("company_collection");
    d.member_column = QStringLiteral("company");
    d.member_table = QStringLiteral("company");
    d.member_key = QStringLiteral("serial");
    d.member_name = QStringLiteral("name");
    d.save_log_prefix = group_save_log_prefix;
    d.delete_log_prefix = group_delete_log_prefix;
    // A function and not a stored value, so the right is read from the login state whenever it is
    // called and follows a change of user.
    d.may_update = [] { return startup::login_state().right_amkan_updateable; };
    d.object_name = QStringLiteral("company_collection");
    d.caption = groups_caption;
    d.entry_page_caption = entry_page_caption;
    d.list_page_caption = list_page_caption;
    d.serial_label = group_serial_label;
    d.name_label = group_name_label;
    d.notes_tip = notes_tip;
    d.member_code_caption = company_serial_label;
    d.member_name_caption = company_name_label;
    d.unused_column_caption = unused_column_caption;
    d.choice_code_caption = code_column_caption;
    d.del_row_tip = del_row_tip;
    d.del_row_question = del_row_question;
    d.no_name_notice = no_group_name_notice;
    d.no_member_notice = no_member_notice;
    d.name_taken_first = group_name_taken_first;
    d.name_taken_last = group_name_taken_last;
    d.moved_question = moved_record_question;
    d.invalid_member_notice = text_input::invalid_entry_text;
    // Both limits equal the column widths that declare_company_card_tables() gives
    // company_collection, 30 for name and 1000 for attach, so they have to be changed together.
    d.name_limit = 30;
    d.notes_limit = 1000;
    return d;
}

company_collection::company_collection(db::connection* conn, browse::prompts ask, QWidget* parent)
    : collection::collection_form(company_groups_def(), conn, std::move(ask), parent) {}

}  // namespace administration
