#include "automation/item_views/view_rows.h"

#include "automation/attachments/attachment_kinds.h"
#include "automation/item_views/item_view_texts.h"
#include "automation/referral/recipients.h"

namespace automation::item_views {

namespace {

namespace pages = attachments::page_kind;
namespace files = attachments::file_kind;
namespace notes = attachments::note_kind;
namespace titles = referral::kind_title;

history_source letter_history(const char* table, bool letter_dates, mark_source mark, int grid, int note_no = 2) {
    return {QString::fromLatin1(table), -1, note_no, letter_dates, mark, grid};
}
history_source item_history(int kind, mark_source mark, int grid) {
    return {QStringLiteral("dabir_auto_arja"), kind, 2, false, mark, grid};
}

std::vector<view_row> make_rows() {
    std::vector<view_row> rows;
    {
        view_row r;
        r.form = QStringLiteral("dabir_auto_sanad_nameh_in");
        r.caption = QStringLiteral("جزئيات فايل نامه وارده & اتوماسيون اداري");
        r.kind_code = 1;
        r.shape = panel_shape::letter;
        r.register_kind = 1;
        r.page_kind = pages::incoming_letter;
        r.file_kind = files::incoming_letter;
        r.referrals = letter_history("dabir_arja", false, mark_source::panel_number, 2);
        r.notes_kind = notes::incoming_letter;
        r.adari_column = QStringLiteral("arja_nameh_in");
        r.recipient_kind = titles::incoming_letter;
        r.referral_layout_grid = 1;
        r.log_phrase = QStringLiteral(" نامه وارده به شماره رديف دفتر ");
        r.hidden_notice = no_other_referrals;
        r.picture = 3;
        rows.push_back(r);
    }
    {
        view_row r;
        r.form = QStringLiteral("dabir_auto_sanad_nameh_out");
        r.caption = QStringLiteral("جزئيات فايل نامه صادره & اتوماسيون اداري");
        r.kind_code = 2;
        r.shape = panel_shape::letter;
        r.register_kind = 2;
        r.page_kind = pages::outgoing_letter;
        r.file_kind = files::outgoing_letter;
        r.referrals = letter_history("dabir_copy", false, mark_source::panel_number, 2);
        r.notes_kind = notes::outgoing_letter;
        r.adari_column = QStringLiteral("arja_nameh_out");
        r.log_phrase = QStringLiteral(" نامه صادره به شماره رديف دفتر ");
        r.hidden_notice = no_other_copies;
        r.picture = 4;
        rows.push_back(r);
    }
    for (const bool copy : {false, true}) {
        view_row r;
        r.form = copy ? QStringLiteral("dabir_auto_sanad_nameh_int_copy") : QStringLiteral("dabir_auto_sanad_nameh_int_arja");
        r.caption = QStringLiteral("جزئيات فايل نامه داخلي & اتوماسيون اداري");
        r.kind_code = 3;
        r.status = copy ? QStringLiteral("2") : QStringLiteral("1");
        r.shape = panel_shape::letter;
        r.register_kind = 3;
        r.page_kind = pages::internal_letter;
        r.file_kind = files::internal_letter;
        // The copy's user answers a copy: its referral grid shows the dates
        // of the letter tables and its marks follow the panel's number.
        r.referrals = copy ? letter_history("dabir_arja_int", true, mark_source::panel_number, 2)
                           : letter_history("dabir_arja_int", false, mark_source::item_number, 2);
        r.copies = letter_history("dabir_copy_int", true, mark_source::item_number, 3, 3);
        r.notes_kind = notes::internal_letter;
        r.adari_column = QStringLiteral("arja_nameh_int");
        if (!copy) {
            r.recipient_kind = titles::internal_letter;
            r.referral_layout_grid = 1;
        }
        r.log_phrase = QStringLiteral(" نامه داخلي به شماره رديف دفتر ");
        r.hidden_notice = no_other_referrals;
        r.picture = 5;
        rows.push_back(r);
    }
    {
        view_row r;
        r.form = QStringLiteral("dabir_auto_sanad_baygan");
        r.caption = QStringLiteral("جزئيات فايل بايگاني و آرشيو & اتوماسيون اداري");
        r.kind_code = 4;
        r.shape = panel_shape::archive;
        r.register_kind = 4;
        r.page_kind = pages::archive_item;
        r.file_kind = files::archive_item;
        r.referrals = item_history(4, mark_source::panel_number, 2);
        r.notes_kind = notes::archive_item;
        r.adari_column = QStringLiteral("arja_baygan");
        r.recipient_kind = titles::archive_item;
        r.referral_layout_grid = 1;
        r.log_phrase = QStringLiteral(" بايگاني و آرشيو به شماره سند ");
        r.hidden_notice = no_other_referrals;
        r.picture = 6;
        r.own_notes = true;
        rows.push_back(r);
    }
    {
        view_row r;
        r.form = QStringLiteral("dabir_auto_sanad_car");
        r.caption = QStringLiteral("جزئيات فايل گردش كار & اتوماسيون اداري");
        r.kind_code = 5;
        r.shape = panel_shape::workflow;
        r.item_table = QStringLiteral("dabir_auto_car");
        r.page_kind = pages::workflow_item;
        r.file_kind = files::workflow_item;
        r.answer_file_kind = files::workflow_reply;
        r.referrals = item_history(5, mark_source::item_number, 0);
        r.notes_kind = notes::workflow_item;
        r.adari_column = QStringLiteral("arja_car");
        r.recipient_kind = titles::workflow_item;
        r.log_phrase = QStringLiteral(" مديريت گردش كار به شماره سند ");
        r.hidden_notice = no_other_referrals;
        r.picture = 7;
        r.own_notes = true;
        rows.push_back(r);
    }
    for (const bool fax : {true, false}) {
        view_row r;
        r.form = fax ? QStringLiteral("dabir_auto_sanad_fax") : QStringLiteral("dabir_auto_sanad_email");
        r.caption = fax ? QStringLiteral("جزئيات فايل مديريت فكس & اتوماسيون اداري")
                        : QStringLiteral("جزئيات فايل مديريت ايميل & اتوماسيون اداري");
        r.kind_code = fax ? 6 : 10;
        r.shape = panel_shape::fax_email;
        r.item_table = fax ? QStringLiteral("dabir_auto_fax") : QStringLiteral("dabir_auto_email");
        r.file_kind = fax ? files::fax_item : files::email_item;
        r.row_kind = fax ? 6 : 10;
        r.referrals = item_history(fax ? 6 : 10, mark_source::panel_number, 2);
        r.notes_kind = fax ? notes::fax_item : notes::email_item;
        r.adari_column = fax ? QStringLiteral("arja_fax") : QStringLiteral("arja_email");
        r.recipient_kind = fax ? titles::fax_item : titles::email_item;
        r.referral_layout_grid = 1;
        // The fax item's phrase has no blank before it.
        r.log_phrase = fax ? QStringLiteral("مديريت فکس به شماره سند ") : QStringLiteral(" مديريت ايميل به شماره سند ");
        r.hidden_notice = no_other_referrals;
        r.picture = fax ? 9 : 8;
        r.own_notes = true;
        rows.push_back(r);
    }
    {
        view_row r;
        r.form = QStringLiteral("dabir_auto_sanad_nameh");
        r.caption = QStringLiteral("جزئيات فايل تحرير نامه & اتوماسيون اداري");
        r.kind_code = 12;
        r.shape = panel_shape::draft;
        r.register_kind = 5;
        r.referrals = item_history(11, mark_source::panel_number, 2);
        r.notes_kind = notes::drafted_letter;
        r.adari_column = QStringLiteral("arja_nameh");
        r.recipient_kind = titles::drafted_letter;
        r.referral_layout_grid = 1;
        r.log_phrase = QStringLiteral("مديريت تحرير نامه به شماره سند ");
        r.hidden_notice = no_other_referrals;
        r.picture = 11;
        r.own_notes = true;
        rows.push_back(r);
    }
    {
        // The salary slip: no history, no notes, no re-referral; its view
        // stands on its own.
        view_row r;
        r.form = QStringLiteral("dabir_auto_sanad_fish");
        r.caption = QStringLiteral("جزئيات فايل فيش حقوق & اتوماسيون اداري");
        r.kind_code = 11;
        r.shape = panel_shape::salary_slip;
        r.file_kind = files::salary_slip;
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

const std::vector<view_row>& view_rows() {
    static const std::vector<view_row> rows = make_rows();
    return rows;
}

const view_row* find_view_row(const QString& form) {
    for (const view_row& r : view_rows())
        if (r.form == form)
            return &r;
    return nullptr;
}

}  // namespace automation::item_views
