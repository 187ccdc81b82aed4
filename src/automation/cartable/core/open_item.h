#pragma once

#include "automation/cartable/core/current_item.h"
#include "platform/ui/browse/browse_controller.h"

#include <QString>
#include <functional>

namespace db {
class connection;
}

namespace cartable {

// What the openings show, as the cartable window wires them: the notices
// and questions (browse::prompts: notice = msg_box, ask = msg_yesno,
// short_notice = show_notice, error = the shared error report), the forms
// (show_form by name, is_registered) and the message view, which shows a
// text modally and returns when it closes.
struct opening_ui {
    browse::prompts ask = browse::prompts::standard();
    std::function<bool(const QString& form)> available;  // default: startup::is_registered
    std::function<void(const QString& form)> show;       // default: startup::show_form
    std::function<void(const QString& text)> message_view;
};

// The texts the openings write or show.
inline const QString seen_notice = QStringLiteral(" رويت شد ");
inline const QString answered_heading = QStringLiteral("پاسخ داده شده");
inline const QString message_sent_heading = QStringLiteral("پيام ارسال شده");
inline const QString referral_answer_action = QStringLiteral("پاسخ ارجاع");
inline const QString message_item_log_text = QStringLiteral(" مديريت پيام به شماره سند ");
inline const QString referred_from = QStringLiteral(" ارجاع شده از ");
inline const QString confirm_question = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");
inline const QString recall_refused = QStringLiteral(" ارجاع داراي پاسخ ميباشد .... حذف امكان پذير نيست ");
inline const QString recall_done = QStringLiteral(" حذف شد ");

// open_cartable_item: the "رويت فايل" button of a row of the received list
// (list = received) or the substitute list (list = substitute). `row` is the
// list's row; the seen mark sets its `pasokh` to "رويت شد". A row whose pasokh
// is not empty opens nothing. Viewers are shown after their document's
// existence test with their entry value set; views and the message view are
// modal; the seen mark (kinds 0, 7, 9) and kind 7's referral marks with its
// log row are written here, each in one transaction.
void open_cartable_item(db::connection& conn, cartable_tab list, current_item& row, const opening_ui& ui);

// show_item_document: the document buttons of the answered and sent lists
// (tab 1 or 2), on the current record; writes nothing. `record` null: the
// list is empty, nothing happens.
void show_item_document(db::connection& conn, const current_item* record, const opening_ui& ui);

// recall_sent_item: the delete button of the sent list. Asks first; then, in
// one transaction, checks again that the item is still pending and removes
// its referral rows and its inbox row. True when the sent list is to be read
// again (a recall ran, or a message of kind 0 that removes nothing); false
// when refused, not confirmed or the list is empty.
bool recall_sent_item(db::connection& conn, const current_item* record, const opening_ui& ui);

}  // namespace cartable
