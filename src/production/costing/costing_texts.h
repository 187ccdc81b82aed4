/*
 * Holds the Persian wording of the cost calculation and of the estimated calculation as constants,
 * with no logic of its own. Some are whole messages; others are pieces meant to be joined with
 * dates, element names or account lists, and the blanks at their ends keep the joined words apart.
 * As inline variables they are one object each for the whole program, however many sources include
 * the header.
 */
#pragma once

#include <QString>

// The texts of the cost calculations and the valuing of product receipts.
namespace production::texts {

inline const QString calc_log_amal = QStringLiteral("قيمت تمام شده");
// Makes one phrase with calc_log_to: this text, the first date, calc_log_to, the last date. The
// blanks at the joints are part of the texts.
inline const QString calc_log_attach = QStringLiteral("برگه هاي توليد از تاريخ ");
inline const QString calc_log_to = QStringLiteral(" تا تاريخ ");

inline const QString calc_caption = QStringLiteral("فرم محاسبه قيمت تمام شده برگه هاي توليد & توليد ");
inline const QString calc_doreh_caption = QStringLiteral("فرم محاسبه قيمت تمام شده دوره اي برگه هاي توليد & توليد ");
// Differs from calc_caption only by the blank in front, so the two do not compare equal.
inline const QString calc_help_caption = QStringLiteral(" فرم محاسبه قيمت تمام شده برگه هاي توليد & توليد ");
inline const QString calc_doreh_help_caption =
    QStringLiteral(" فرم محاسبه قيمت تمام شده دوره اي برگه هاي توليد & توليد ");
inline const QString calc_all_products = QStringLiteral("محاسبه قيمت تمام شده");
inline const QString calc_by_project = QStringLiteral("محاسبه قيمت تمام شده  بتفكيك پروژه ها");
inline const QString calc_last_card = QStringLiteral("آخرين برگه محاسبه شده");
inline const QString calc_from_date = QStringLiteral(" محاسبه قيمت تمام شده  از تاريخ  ");
inline const QString calc_to_date = QStringLiteral("تا تاريخ");
// The verb that closes the sentence calc_from_date begins; in Persian it comes last, after the
// second date.
inline const QString calc_done_by = QStringLiteral("صورت پذيرد");
inline const QString calc_no_month = QStringLiteral(" ماه عمل مشخص نشده است ");
inline const QString calc_no_date = QStringLiteral(" تاريخ مشخص نشده است ");
inline const QString calc_question = QStringLiteral(" آيا مطمئن هستيد ..... ادامه ");
inline const QString calc_done = QStringLiteral(" محاسبه قيمت تمام شده انجام گرديد ");
inline const QString calc_no_data = QStringLiteral(" اطلاعاتي براي محاسبه وجود ندارد ");
// A range where an element found no expense in the ledger: the elements by
// name with the accounts looked for, how a voucher line names its account,
// and whether to go on with nothing for them.
inline const QString calc_gaps_head = QStringLiteral(" در اين دوره براي ");
inline const QString calc_gaps_accounts = QStringLiteral(" با حسابهاي ");
// Takes the place of calc_gaps_accounts and its list for an element that has no account defined.
inline const QString calc_gaps_no_accounts = QStringLiteral(" ( در يافتن حسابها حسابي براي آن تعريف نشده است )");
// Ends the question by saying that going on counts the missing expense as zero. The sample 81/01
// shows the form of an account, the general account before the slash and the subsidiary one after
// it.
inline const QString calc_gaps_tail = QStringLiteral(
    " هيچ هزينه اي در اسناد قطعي يافت نشد و با ادامه صفر منظور ميگردد . حساب هر سطر سند با كل و معين آن "
    "( مانند 81/01 ) در يافتن حسابها آمده باشد . آيا محاسبه ادامه يابد ..... ادامه ");
inline const QString element_mavad = QStringLiteral("هزينه هاي مواد");
inline const QString element_amal = QStringLiteral("هزينه هاي عملياتي");
inline const QString element_sarbar = QStringLiteral("هزينه هاي سربار");
inline const QString element_astah = QStringLiteral("هزينه هاي استهلاك");
inline const QString element_sayar = QStringLiteral("هزينه هاي ساير");
inline const QString element_mali = QStringLiteral("هزينه هاي مالي و اداري");

// The caption of the progress bar while a calculation runs.
inline const QString calc_running = QStringLiteral("در حال محاسبه قيمت تمام شده ...");

// The estimated calculation.
inline const QString estimate_fee_no_option =
    QStringLiteral(" در جدول في مواد اوليه نوع گزينه افزايش و كاهش مشخص نشده است ");
// The fee table asks for an amount, where the quantity and stage time tables ask for a percent.
inline const QString estimate_fee_no_amount = QStringLiteral(" در جدول في مواد اوليه مبلغ مشخص نشده است ");
inline const QString estimate_quantity_no_option =
    QStringLiteral(" در جدول مقدار مواد اوليه نوع گزينه افزايش و كاهش مشخص نشده است ");
inline const QString estimate_quantity_no_percent = QStringLiteral(" در جدول مقدار مواد اوليه درصد مشخص نشده است ");
inline const QString estimate_stage_no_option =
    QStringLiteral(" در جدول زمان مراحل نوع گزينه افزايش و كاهش مشخص نشده است ");
inline const QString estimate_stage_no_percent = QStringLiteral(" در جدول زمان مراحل درصد مشخص نشده است ");
// The total rows put materials last, while the element names above put them first.
inline const QString estimate_row_amal = QStringLiteral("مجموع كل هزينه هاي عملياتي");
inline const QString estimate_row_sarbar = QStringLiteral("مجموع كل هزينه هاي سربار");
inline const QString estimate_row_astah = QStringLiteral("مجموع كل هزينه هاي استهلاك");
inline const QString estimate_row_sayar = QStringLiteral("مجموع كل هزينه هاي ساير");
inline const QString estimate_row_mali = QStringLiteral("مجموع كل هزينه هاي مالي و اداري");
inline const QString estimate_row_mavad = QStringLiteral("مجموع كل هزينه هاي مواد");

}  // namespace production::texts
