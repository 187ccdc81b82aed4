/*
 * Holds the Persian wording of the centre windows as shared constants: labels, notices, log texts,
 * and two families of messages saying where a centre is in use. Being inline, each text is one
 * object for the whole program, however many sources include it. Many messages end in a word such
 * as "number" and a blank, so that the caller can append the document number, while others are
 * complete as they stand; check the ending before appending anything. A name not found here may
 * come from the shared coded texts, and one declared here hides a shared text of the same name.
 */
#pragma once

#include "base_data/coded_texts.h"

#include <QString>

// The cost centre windows' own texts.
namespace centers {

// The texts worded as the other coded masters word them.
using namespace base_data::coded_texts;

// --- the centre card ------------------------------------------------------------
inline const QString card_caption = QStringLiteral("تعريف مراكز & امكانات");
// The trailing blank is part of the text, here and in `name_label`.
inline const QString code_label = QStringLiteral("كد مركز ");
inline const QString name_label = QStringLiteral("نام مركز ");
// Moein is the subsidiary account and tafsili, the next text, the detail account below it; a
// centre has such a pair for its sales and another for its sales returns.
inline const QString moein_label = QStringLiteral("معين");
inline const QString taf_label = QStringLiteral("تفصيلي");
inline const QString sales_frame = QStringLiteral(" حساب فروش مركز");
inline const QString return_frame = QStringLiteral(" حساب مرجوعي از فروش مركز");
inline const QString account_name_caption = QStringLiteral("نام حساب");
// "Accepts detail accounts": the heading that goes with taf_ok of hasab_hasab, with yes and no as
// the two answers below.
inline const QString taf_ok_caption = QStringLiteral("تفصيلي پذير");
inline const QString yes_text = QStringLiteral("بله");
inline const QString no_text = QStringLiteral("خير");
// The same words as `name_label` without the trailing blank, so the two do not compare equal.
inline const QString list_name_caption = QStringLiteral("نام مركز");
// Written with the Persian letter kaf, while `code_label` has the Arabic one. They look alike but
// are different characters, so a search for one spelling of "centre code" misses the other.
inline const QString widen_caption = QStringLiteral("کد مرکز 5 رقمي گردد");

// Says that the moein account must accept detail accounts and that saving is not possible.
inline const QString taf_ok_notice =
    QStringLiteral(" کد حساب معين بايد تفصيلي پذير باشد .... ثبت امکان پذير نميباشد ");
inline const QString no_code_notice = QStringLiteral(" كد مركز وارد نشده است . ");
inline const QString no_name_notice = QStringLiteral(" نام مركز وارد نشده است . ");
// Says that the code already has entries and that the centre's name cannot be changed. The wording
// itself asks nothing, despite the constant's name.
inline const QString used_question_first =
    QStringLiteral(" كد مركز داراي سابقه  ثبت ميباشد امكان تغيير نام مركز وجود ندارد ");
// The center table has no unique key on code or name, so this notice and the next report the
// result of a check, not an error from the database.
inline const QString code_taken_notice = QStringLiteral(" كد مركز قبلا ثبت شده است .... لطفا تصحيح بفرماييد ");
inline const QString name_taken_notice = QStringLiteral(" نام مركز قبلا ثبت شده است .... لطفا تصحيح بفرماييد ");
// Ends in "number", ready for the centre code: with code 012 the log reads "definition of centre
// number 012". The delete text below is built the same way.
inline const QString save_log_text = QStringLiteral(" تعريف مركز به شماره ");
inline const QString delete_log_text = QStringLiteral(" حذف مركز به شماره ");

// --- widening the codes -----------------------------------------------------------
inline const QString widen_text_1 = QStringLiteral(
    " در صورتي که نياز به 5 رقم کد مرکز داريد و سه رقم کد مرکز نيازهاي شما را برآورده نميکند ميتوانيد از اين کليد "
    "استفاده نموده و سه رقم کد مرکز را به 5 رقم کد تبديل نماييد");
// Explains the padding: two zeros go on the left, so 012 becomes 00012. Codes are stored as text,
// so a referring row left at 012 would no longer match its centre.
inline const QString widen_text_2 = QStringLiteral(" دو رقم 00 به سمت چپ کد مرکز اضافه ميگردد ");
inline const QString widen_done = QStringLiteral(" تبديل سه رقم کد مرکز به پنج رقم انجام شد ");

// --- use checks before a delete or an edit ------------------------------------------
inline const QString use_sale_request = QStringLiteral(
    " كد مركز در فرم در خواست خريد در سيستم فروش داراي گردش ميباشد ... سند شماره ");
// Purchase request in the purchasing system; the text above it is the same form in the sales
// system, and one word tells them apart. Both end in "document number".
inline const QString use_kharid_request = QStringLiteral(
    " كد مركز در فرم در خواست خريد در سيستم خريد داراي گردش ميباشد ... سند شماره ");
inline const QString use_stock_request = QStringLiteral(
    " كد مركز در فرم در خواست کالا در سيستم انبارداري داراي گردش ميباشد ... سند شماره ");
inline const QString use_hasab = QStringLiteral(" كد مركز در حسابداري مالي داراي گردش ميباشد ... سند شماره ");
// Numbers 1 to 4 stand for cash received, cash paid, cheque received and cheque paid.
inline const QString use_nagad_1 = QStringLiteral(
    " كد مركز در اسناد نقدينگي .. دريافت نقدي  داراي گردش ميباشد ... سند شماره ");
inline const QString use_nagad_2 = QStringLiteral(
    " كد مركز در اسناد نقدينگي .. پرداخت نقدي  داراي گردش ميباشد ... سند شماره ");
inline const QString use_nagad_3 = QStringLiteral(
    " كد مركز در اسناد نقدينگي .. دريافت چک  داراي گردش ميباشد ... سند شماره ");
inline const QString use_nagad_4 = QStringLiteral(
    " كد مركز در اسناد نقدينگي .. پرداخت چک داراي گردش ميباشد ... سند شماره ");
// Names no kind of document, so it fits one that none of the four texts above describes.
inline const QString use_nagad_other = QStringLiteral(" كد مركز در اسناد نقدينگي داراي گردش ميباشد ... سند شماره ");
// Takes no number: bojeh_takhsis is declared with centre, company and final only, so there is none
// to quote.
inline const QString use_bojeh_takhsis = QStringLiteral(" كد مركز در تخصيصات بودجه داراي گردش ميباشد ");
// Warehouse receipts here, issues next, then a wording that leaves the direction out.
inline const QString use_stock_in = QStringLiteral(" كد مركز در اسناد وارده انبار داراي گردش ميباشد ... سند شماره ");
inline const QString use_stock_out = QStringLiteral(" كد مركز در اسناد صادره انبار داراي گردش ميباشد ... سند شماره ");
inline const QString use_stock_other = QStringLiteral(" كد مركز در اسناد انبار داراي گردش ميباشد ... سند شماره ");
// Odd numbers are the sales side and even ones the purchase side: 1 and 2 are invoices, 3 and 4
// pro formas, 5 and 6 returns from the previous year. They quote the invoice number, unlike the
// `final_sale` texts, which quote the serial.
inline const QString use_sale_1 = QStringLiteral(" كد مركز در اسناد فروش داراي گردش ميباشد ... فاكتور فروش شماره ");
inline const QString use_sale_2 = QStringLiteral(" كد مركز در اسناد خريد داراي گردش ميباشد ... فاكتور خريد شماره ");
inline const QString use_sale_3 = QStringLiteral(
    " كد مركز در اسناد پيش فاكتور  فروش داراي گردش ميباشد ...  پيش فاكتور شماره ");
inline const QString use_sale_4 = QStringLiteral(
    " كد مركز در اسناد پيش فاكتور  خريد داراي گردش ميباشد ...  پيش فاكتور شماره ");
inline const QString use_sale_5 = QStringLiteral(
    " كد مركز در اسناد برگشت از فروش سال قبل داراي گردش ميباشد ... فاكتور شماره ");
inline const QString use_sale_6 = QStringLiteral(
    " كد مركز در اسناد برگشت از خريد سال قبل داراي گردش ميباشد ... فاكتور شماره ");
inline const QString use_sale_other = QStringLiteral(" كد مركز در اسناد خريد و فروش داراي گردش ميباشد ... فاكتور شماره ");
// Incoming letters here and outgoing ones next. The number to append is the row in the letter
// register, not a document number.
inline const QString use_dabir_1 = QStringLiteral(
    " كد مركز در اسناد دبيرخانه .. نامه هاي وارده داراي گردش ميباشد ... رديف دفتر شماره ");
inline const QString use_dabir_2 = QStringLiteral(
    " كد مركز در اسناد دبيرخانه .. نامه هاي صادره  داراي گردش ميباشد ... رديف دفتر شماره ");
inline const QString use_dabir_other = QStringLiteral(
    " كد مركز در اسناد دبيرخانه داراي گردش ميباشد ... رديف دفتر شماره ");
// The number that follows is the code of the collection the centre belongs to.
inline const QString use_collection = QStringLiteral(" كد مركز در مجموع مراكز داراي گردش ميباشد ... كد مجموعه ");
// Contract numbers, like the asset numbers of the next texts, are declared as text columns, so
// what is appended need not be numeric.
inline const QString use_gharar = QStringLiteral(" كد مركز در اسناد قراردادها داراي گردش ميباشد ... شماره قرارداد ");
inline const QString use_amval = QStringLiteral(" كد مركز در اسناد اموال داراي گردش ميباشد ... شماره اموال ");
inline const QString use_amval_situation = QStringLiteral(
    " كد مركز در اسناد سوابق اموال داراي گردش ميباشد ... شماره اموال ");
// Forecasts of consumption, purchase and sale, in that order. They close with dots and announce no
// number.
inline const QString use_bojeh_stock_1 = QStringLiteral(" كد مركز در اسناد پيش بيني مصرف داراي گردش ميباشد ... ");
inline const QString use_bojeh_stock_2 = QStringLiteral(" كد مركز در اسناد پيش بيني خريد داراي گردش ميباشد ... ");
// Worded as its two sister notices.
inline const QString use_bojeh_stock_3 = QStringLiteral(" كد مركز در اسناد پيش بيني فروش داراي گردش ميباشد ... ");
// Corrections of account credits in the budget; no number is announced, although
// bojeh_takhsis_edit has a serial.
inline const QString use_bojeh_edit = QStringLiteral(
    " كد مركز در اسناد تصحيح اعتبار حسابها در بودجه داراي گردش ميباشد ... ");
// Temporary warehouse receipts, without a number; the matching `final_movagat` does end in
// "document number".
inline const QString use_movagat = QStringLiteral(" كد مركز در اسناد رسيد موقت در انبارداري داراي گردش ميباشد ... ");
inline const QString use_tolid = QStringLiteral(" كد مركز در اسناد اعلام توليد در سيستم توليد داراي گردش ميباشد ... ");
// This text and the three after it cover the personnel file, pay, overtime and working time. Each
// ends in "personnel number", so the person code is appended and not a serial.
inline const QString use_person = QStringLiteral(
    " كد مركز در اطلاعات پرسنلي در سيستم پرسنلي و حقوق داراي گردش ميباشد ... شماره پرسنل ");
inline const QString use_hogog = QStringLiteral(
    " كد مركز در اطلاعات حقوقي در سيستم پرسنلي و حقوق داراي گردش ميباشد ... شماره پرسنل ");
inline const QString use_add_work = QStringLiteral(
    " كد مركز در اطلاعات اضافه كاري در سيستم پرسنلي و حقوق داراي گردش ميباشد ... شماره پرسنل ");
inline const QString use_carcard = QStringLiteral(
    " كد مركز در اطلاعات كاركرد در سيستم پرسنلي و حقوق داراي گردش ميباشد ... شماره پرسنل ");

}  // namespace centers

namespace centers {

// --- use in final documents, before a code change or merge ---------------------------
inline const QString final_hasab = QStringLiteral(
    " كد مركز در حسابداري مالي داراي گردش بوده و قطعي شده است .... سند شماره ");
// The first four numbers mean the same as in the `use_nagad` texts; this family goes on to 8.
inline const QString final_nagad_1 = QStringLiteral(
    " كد مركز در اسناد نقدينگي .. دريافت نقدي  داراي گردش بوده و قطعي شده است ... سند شماره ");
inline const QString final_nagad_2 = QStringLiteral(
    " كد مركز در اسناد نقدينگي .. پرداخت نقدي  داراي گردش بوده و قطعي شده است ... سند شماره ");
inline const QString final_nagad_3 = QStringLiteral(
    " كد مركز در اسناد نقدينگي .. دريافت چک  داراي گردش بوده و قطعي شده است ... سند شماره ");
inline const QString final_nagad_4 = QStringLiteral(
    " كد مركز در اسناد نقدينگي .. پرداخت چک داراي گردش بوده و قطعي شده است ... سند شماره ");
// Numbers 5 and 6 are instalment facilities, received and paid.
inline const QString final_nagad_5 = QStringLiteral(
    " كد مركز در اسناد نقدينگي .. دريافت تسهيلات اقساطي داراي گردش بوده و قطعي شده است ... سند شماره ");
inline const QString final_nagad_6 = QStringLiteral(
    " كد مركز در اسناد نقدينگي .. پرداخت تسهيلات اقساطي داراي گردش بوده و قطعي شده است ... سند شماره ");
// Numbers 7 and 8 are securities, received and handed over.
inline const QString final_nagad_7 = QStringLiteral(
    " كد مركز در اسناد نقدينگي .. دريافت اسناد بهادار داراي گردش بوده و قطعي شده است ... سند شماره ");
inline const QString final_nagad_8 = QStringLiteral(
    " كد مركز در اسناد نقدينگي .. واگذاري اسناد بهادار داراي گردش بوده و قطعي شده است ... سند شماره ");
inline const QString final_nagad_other = QStringLiteral(
    " كد مركز در اسناد نقدينگي داراي گردش بوده و قطعي شده است ... سند شماره ");
// Complete without a number, like its counterpart `use_bojeh_takhsis`.
inline const QString final_bojeh_takhsis = QStringLiteral(" كد مركز در تخصيصات بودجه داراي گردش بوده و قطعي شده است ");
inline const QString final_stock_in = QStringLiteral(
    " كد مركز در اسناد وارده انبار داراي گردش بوده و قطعي شده است ... سند شماره ");
inline const QString final_stock_out = QStringLiteral(
    " كد مركز در اسناد صادره انبار داراي گردش بوده و قطعي شده است ... سند شماره ");
inline const QString final_stock_other = QStringLiteral(
    " كد مركز در اسناد انبار داراي گردش بوده و قطعي شده است ... سند شماره ");
inline const QString final_movagat = QStringLiteral(
    " كد مركز در اسناد رسيد موقت انبار داراي گردش بوده و قطعي شده است ... سند شماره ");
// Requests are called "approved" where the other texts of this family say "final"; the sales
// request below has the same wording.
inline const QString final_stock_request = QStringLiteral(
    " كد مركز در اسناد درخواست کالا در انبار داراي گردش بوده و تاييد شده است ... سند شماره ");
inline const QString final_sale_request = QStringLiteral(
    " كد مركز در اسناد درخواست خريد در فروش داراي گردش بوده و تاييد شده است ... سند شماره ");
// Ends in "sales serial number". sale_book has both a serial and a factor column, so this family
// needs the serial where `use_sale_1` needs the invoice number.
inline const QString final_sale_1 = QStringLiteral(
    " كد مركز در اسناد فروش داراي گردش بوده و قطعي شده است ... سريال فروش شماره ");
inline const QString final_sale_2 = QStringLiteral(
    " كد مركز در اسناد خريد داراي گردش بوده و قطعي شده است ... سريال خريد شماره ");
inline const QString final_sale_3 = QStringLiteral(
    " كد مركز در اسناد پيش فاكتور  فروش داراي گردش بوده و قطعي شده است ... سريال پيش فاكتور شماره ");
inline const QString final_sale_4 = QStringLiteral(
    " كد مركز در اسناد پيش فاكتور خريد داراي گردش بوده و قطعي شده است ... سريال پيش فاكتور شماره ");
// Returned sales invoices, with returned purchase invoices next. Neither mentions the previous
// year, as `use_sale_5` and `use_sale_6` do.
inline const QString final_sale_return = QStringLiteral(
    " كد مركز در اسناد برگشتي فاكتور فروش داراي گردش بوده و قطعي شده است ... سريال شماره ");
inline const QString final_buy_return = QStringLiteral(
    " كد مركز در اسناد برگشتي فاكتور خريد داراي گردش بوده و قطعي شده است ... سريال شماره ");
inline const QString final_sale_other = QStringLiteral(
    " كد مركز در اسناد خريد و فروش داراي گردش بوده و قطعي شده است ... سريال شماره ");
inline const QString final_dabir_1 = QStringLiteral(
    " كد مركز در اسناد دبيرخانه .. نامه هاي وارده داراي گردش بوده و قطعي شده است ... رديف دفتر شماره ");
inline const QString final_dabir_2 = QStringLiteral(
    " كد مركز در اسناد دبيرخانه .. نامه هاي صادره  داراي گردش بوده و قطعي شده است ... رديف دفتر شماره ");
// Internal letters have a text of their own only here; the `use_dabir` family has just incoming,
// outgoing and the general wording.
inline const QString final_dabir_3 = QStringLiteral(
    " كد مركز در اسناد دبيرخانه .. نامه هاي داخلي  داراي گردش بوده و قطعي شده است ... رديف دفتر شماره ");
inline const QString final_dabir_other = QStringLiteral(
    " كد مركز در اسناد دبيرخانه داراي گردش بوده و قطعي شده است ... رديف دفتر شماره ");
inline const QString final_gharar = QStringLiteral(
    " كد مركز در اسناد قراردادها داراي گردش بوده و قطعي شده است ... شماره قرارداد ");
inline const QString final_amval = QStringLiteral(
    " كد مركز در اسناد اموال داراي گردش بوده و قطعي شده است ... شماره اموال ");
// The forecast texts of this family end without a number and without the closing dots of the
// `use_bojeh_stock` ones.
inline const QString final_bojeh_stock_1 = QStringLiteral(
    " كد مركز در اسناد پيش بيني مصرف داراي گردش بوده و قطعي شده است ");
inline const QString final_bojeh_stock_2 = QStringLiteral(
    " كد مركز در اسناد پيش بيني خريد داراي گردش بوده و قطعي شده است ");
// Worded as its two sister notices.
inline const QString final_bojeh_stock_3 = QStringLiteral(
    " كد مركز در اسناد پيش بيني فروش داراي گردش بوده و قطعي شده است ");
// Names no kind of forecast; the `use_bojeh_stock` family has no such general text.
inline const QString final_bojeh_stock_other = QStringLiteral(
    " كد مركز در اسناد پيش بيني داراي گردش بوده و قطعي شده است ");
inline const QString final_tolid = QStringLiteral(
    " كد مركز در اسناد اعلام توليد در سيستم توليد داراي گردش بوده و قطعي شده است ");
// Covers the personnel file only: among the personnel tables declared for the centres,
// person_person alone has a `final` column, so pay, overtime and working time have no text here.
inline const QString final_person = QStringLiteral(
    " كد مركز در اطلاعات پرسنلي داراي گردش بوده و قطعي شده است ... كد پرسنلي ");

}  // namespace centers

namespace centers {

// --- the activity summary ------------------------------------------------------------
inline const QString amal_caption = QStringLiteral("مجموع عمليات مراكز & امكانات");
inline const QString amal_from_label = QStringLiteral("از تاريخ");
// Just the word "to", the counterpart of the "from date" label above.
inline const QString amal_to_button = QStringLiteral("تا");
inline const QString amal_center_caption = QStringLiteral("مركز");
// Tells the user that no centre has been given.
inline const QString amal_no_center = QStringLiteral(" مركز مشخص نشده است .... ");
// Account code, with account name next; `amal_taf_code` and `amal_taf_name` are the same pair for
// the detail account.
inline const QString amal_codes_button = QStringLiteral("كد حساب");
inline const QString amal_names_button = QStringLiteral("نام حساب");
inline const QString amal_taf_code = QStringLiteral("كد تفصيلي");
inline const QString amal_taf_name = QStringLiteral("نام تفصيلي");
inline const QString amal_in_out = QStringLiteral("ماهيت");
inline const QString amal_part = QStringLiteral("كد كالا");
inline const QString amal_code_person = QStringLiteral("كد شخص");

}  // namespace centers
