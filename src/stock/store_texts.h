/*
 * Holds the Persian wording of the store form as shared constants: captions and labels first, then
 * the notices for saving and deleting, and the messages for a store already in use. The constants
 * are inline, so sources that include the header share one object of each. Some texts are only
 * halves or openings that need another text or a value after them, and the spaces at their ends
 * belong to the wording. Arabic and Persian forms of the letter kaf both occur, so a retyped text
 * can look the same and still compare unequal.
 */
#pragma once

#include <QString>

// The store master's own texts, byte for byte.
namespace stock {

// Qt takes a single & in label, button and tab text as a shortcut mark and hides it, so this &
// shows only where mnemonics are not read.
inline const QString store_caption = QStringLiteral("فرم تعريف انبار & انبارداري ");
inline const QString store_entry_tab = QStringLiteral("ورود اطلاعات");
inline const QString store_list_tab = QStringLiteral("ليست اطلاعات");
inline const QString store_code_label = QStringLiteral("كد");
inline const QString store_name_label = QStringLiteral("نام انبار");
inline const QString store_moein_label = QStringLiteral("حساب معين");
inline const QString store_taf_label = QStringLiteral("تفصيلي");
inline const QString store_attach_label = QStringLiteral("ملاحظات");
inline const QString store_calculate_label = QStringLiteral("روش محاسبه بهاي صادره ( واقعي )");
inline const QString store_calculate_sec_label = QStringLiteral("روش محاسبه بهاي صادره ( برآوردي )");
inline const QString store_list_calculate_sec = QStringLiteral("روش برآوردي");
inline const QString store_list_calculate = QStringLiteral("روش واقعي");
inline const QString account_moein_caption = QStringLiteral("معين");
inline const QString account_name_caption = QStringLiteral("نام حساب");
inline const QString account_taf_ok_caption = QStringLiteral("تفصيلي پذير");
inline const QString account_taf_caption = QStringLiteral("تفصيلي");
inline const QString yes_word = QStringLiteral("بله");
inline const QString no_word = QStringLiteral("خير");

// The save's refusals, in the order they are checked.
inline const QString no_store_code_notice = QStringLiteral(" كد انبار وارد نشده است . ");
inline const QString no_store_name_notice = QStringLiteral(" نام انبار وارد نشده است . ");
inline const QString no_method_notice = QStringLiteral(" روش محاسبه بهاي صادره مشخص نشده است . ");
inline const QString store_name_taken_first = QStringLiteral(" نام انبار قبلا ثبت شده است ");
inline const QString store_name_taken_last = QStringLiteral("امکان ثبت انبار با نامهاي تکراري وجود ندارد");
inline const QString moein_not_taf_first = QStringLiteral(" کد حساب معين بايد تفصيلي پذير باشد ");
inline const QString moein_not_taf_last = QStringLiteral(" ثبت امکان پذير نميباشد ");
// This pair leaves a way on: the first half says that the code and name of a used store cannot
// change, the second offers to save its other details on confirmation.
inline const QString store_used_question_first =
    QStringLiteral(" كد انبار داراي سابقه  ثبت ميباشد امكان تغيير نام و كد انبار وجود ندارد. ");
inline const QString store_used_question_last =
    QStringLiteral(" در صورت تمايل به ثبت ساير مشخصات كليد تاييد را كليك نماييد ");
inline const QString store_code_taken_notice = QStringLiteral("  كد انبار قبلا ثبت شده است .... لطفا تصحيح بفرماييد ");
inline const QString store_cannot_delete_notice = QStringLiteral("امكان حذف وجود ندارد");
inline const QString store_delete_question = QStringLiteral(" اطلاعات بطور كامل حذف ميگردد ..... ادامه");
// The code belongs after this piece and the name after the next: code 012 and name A read as
// "store definition code 012 and name A". The end spaces keep the values apart from the words.
inline const QString store_log_first = QStringLiteral("تعريف انبار كد ");
inline const QString store_log_middle = QStringLiteral(" و نام ");

// The usage check's messages; the value named follows each directly.
inline const QString store_use_stock_book_in = QStringLiteral(" كد انبار در اسناد وارده انبار داراي گردش ميباشد ... سند شماره ");
inline const QString store_use_stock_book_out = QStringLiteral(" كد انبار در اسناد صادره انبار داراي گردش ميباشد ... سند شماره ");
inline const QString store_use_sale = QStringLiteral(" كد انبار در اسناد فروش داراي گردش ميباشد ... فاكتور فروش شماره ");
inline const QString store_use_purchase = QStringLiteral(" كد انبار در اسناد خريد داراي گردش ميباشد ... فاكتور خريد شماره ");
inline const QString store_use_proforma =
    QStringLiteral(" كد انبار در اسناد پيش فاكتور  فروش داراي گردش ميباشد ...  پيش فاكتور شماره ");
inline const QString store_use_place = QStringLiteral(" كد انبار در اسناد محل قرار گرفتن كالا داراي گردش ميباشد ... كد كالا ");
inline const QString store_use_amval = QStringLiteral(" كد انبار در اسناد  اموال داراي گردش ميباشد ... كد اموال ");
inline const QString store_use_amval_situation =
    QStringLiteral(" كد انبار در اسناد سوابق محل اموال داراي گردش ميباشد ... كد اموال ");
inline const QString store_use_to_stock = QStringLiteral(" كد انبار در برگه هاي انبار به انبار داراي گردش ميباشد ... كد برگه ");
inline const QString store_use_movagat = QStringLiteral(" كد انبار در اسناد رسيد موقت انبار داراي گردش ميباشد ... كد رسيد ");
// Unlike its neighbours it ends without a word for a number or code, so it reads whole with
// nothing after it.
inline const QString store_use_gardan = QStringLiteral(" كد انبار در اسناد انبارگرداني داراي گردش ميباشد  ");
inline const QString store_use_generate = QStringLiteral(" كد انبار در برگه هاي توليد داراي گردش ميباشد ... كد برگه ");
// Opens like the message above but does not say what kind of value follows, so the value has to
// explain itself.
inline const QString store_use_generate_mavad = QStringLiteral(" كد انبار در برگه هاي توليد داراي گردش ميباشد ... ");
inline const QString store_use_product = QStringLiteral(" كد انبار در برگه هاي تعريف محصول داراي گردش ميباشد ... كد سريال ");

}  // namespace stock
