/*
 * Turns a sales_document value into the viewer kit's row for that view. A fixed table holds what
 * differs between the three views, values_of picks a row by the enum's position, and
 * sales_viewer_row copies it field by field, adding the save table and the signed context they
 * share.
 */
#include "viewers/proforma/sales_referrals.h"

#include "viewers/proforma/sales_texts.h"

namespace viewers::proforma {

using startup::records_to_show;

namespace {

// What sets the three views apart, one row each in the order of sales_document.
struct sales_values {
    QString form, caption;
    // A pointer to member: it names which field of records_to_show to use, without reading one
    // here.
    double records_to_show::*entry;
    int referral_kind;
    QString kind_text, notice_head, log_head, viewed_log_head;
    int picture_kind;
    QString page_caption;
    int save_kind;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const sales_values& values_of(sales_document which) {
    static const sales_values rows[] = {
        {QStringLiteral("sale_sanad_pish_view"), texts::pro_forma_caption, &records_to_show::pish_sanad_to_show, 27,
         texts::pro_forma_kind, texts::pro_forma_notice, texts::pro_forma_log, {}, 18, texts::pro_forma_pages, 23},
        {QStringLiteral("sale_request_view"), texts::request_caption, &records_to_show::sale_request_to_show, 26,
         texts::request_kind, texts::request_notice, texts::request_log, {}, 37, texts::customer_request_pages, 22},
        {QStringLiteral("sale_return_view"), texts::return_caption, &records_to_show::sale_sanad_to_show, 25,
         texts::return_kind, texts::return_notice, texts::return_log, texts::return_viewed_log, 41,
         texts::return_pages, 21},
    };
    // The enum value is the index, unchecked: sales_return is 2 and gets the third row, with
    // referral kind 25. Reorder the enum and the rows together.
    return rows[static_cast<int>(which)];
}

}  // namespace

viewer_row sales_viewer_row(sales_document which) {
    const sales_values& v = values_of(which);
    viewer_row r;
    r.save_table = QStringLiteral("forosh_sanad_save");
    r.signed_context = true;
    r.form = v.form;
    r.caption = v.caption;
    r.entry = v.entry;
    r.referral_kind = v.referral_kind;
    r.kind_text = v.kind_text;
    r.notice_head = v.notice_head;
    r.log_head = v.log_head;
    r.viewed_log_head = v.viewed_log_head;
    r.picture_kind = v.picture_kind;
    r.page_caption = v.page_caption;
    r.save_kind = v.save_kind;
    return r;
}

}  // namespace viewers::proforma
