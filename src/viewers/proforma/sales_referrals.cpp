#include "viewers/proforma/sales_referrals.h"

#include "viewers/proforma/sales_texts.h"

namespace viewers::proforma {

using startup::records_to_show;

viewer_row sales_viewer_row(sales_document which) {
    viewer_row r;
    r.save_table = QStringLiteral("forosh_sanad_save");
    r.signed_context = true;
    switch (which) {
    case sales_document::pro_forma:
        r.form = QStringLiteral("sale_sanad_pish_view");
        r.caption = texts::pro_forma_caption;
        r.entry = &records_to_show::pish_sanad_to_show;
        r.referral_kind = 27;
        r.kind_text = texts::pro_forma_kind;
        r.notice_head = texts::pro_forma_notice;
        r.log_head = texts::pro_forma_log;
        r.picture_kind = 18;
        r.page_caption = texts::pro_forma_pages;
        r.save_kind = 23;
        break;
    case sales_document::customer_request:
        r.form = QStringLiteral("sale_request_view");
        r.caption = texts::request_caption;
        r.entry = &records_to_show::sale_request_to_show;
        r.referral_kind = 26;
        r.kind_text = texts::request_kind;
        r.notice_head = texts::request_notice;
        r.log_head = texts::request_log;
        r.picture_kind = 37;
        r.page_caption = texts::customer_request_pages;
        r.save_kind = 22;
        break;
    case sales_document::sales_return:
        r.form = QStringLiteral("sale_return_view");
        r.caption = texts::return_caption;
        r.entry = &records_to_show::sale_sanad_to_show;
        r.referral_kind = 25;
        r.kind_text = texts::return_kind;
        r.notice_head = texts::return_notice;
        r.log_head = texts::return_log;
        r.viewed_log_head = texts::return_viewed_log;
        r.picture_kind = 41;
        r.page_caption = texts::return_pages;
        r.save_kind = 21;
        break;
    }
    return r;
}

}  // namespace viewers::proforma
