/*
 * Holds the Persian texts that the formula checks and the finalising code show to the user or
 * write to the action log. Some are whole notices, while others are fragments that
 * formula_record.cpp completes with a number or a second text, so their leading and trailing
 * spaces are part of the layout.
 */
#pragma once

#include <QString>

// The notices of the formula windows and their finalising dialogs.
namespace production::texts {

// Refuses a save of a locked formula; the next text does the same for a delete.
inline const QString formula_final = QStringLiteral(" برگه محصول قطعي شده ميباشد .... ذخيره امكان پذير نيست ");
inline const QString formula_final_delete = QStringLiteral(" برگه قطعي شده ميباشد .... حذف امكان پذير نيست ");
// Ends in a space because check_unique() appends the number of the existing formula.
inline const QString product_defined = QStringLiteral(" محصول قبلا تعريف شده است ... محصول شماره ");
inline const QString stage_product_defined = QStringLiteral(" محصول نيمه ساخته با اين مرحله قبلا تعريف شده است ... شماره ");
inline const QString no_product = QStringLiteral(" محصول مشخص نشده است .... ثبت امكان پذير نيست ");
inline const QString no_stage = QStringLiteral(" مرحله توليد مشخص نشده است .... ثبت امكان پذير نيست ");
// check_lines() adds the row number, counted from 1, then a carriage return and one of the three
// reasons below.
inline const QString line_error = QStringLiteral("خطا در خط ");
inline const QString bad_part = QStringLiteral(" كالا بطور صحيح وارد نشده است . ");
inline const QString no_store = QStringLiteral(" انبار مشخص نشده است . ");
inline const QString no_quantity = QStringLiteral(" تعداد وارد نشده است . ");
inline const QString no_material = QStringLiteral(" كالايي مشخص نشده است .... ثبت امكان پذير نيست ");
// check_delete() appends the number of the first production card that uses the product.
inline const QString product_on_cards = QStringLiteral(" محصول در برگه هاي توليد داراي گردش ميباشد امكان حذف وجود ندارد ... برگه شماره ");
inline const QString no_such_number = QStringLiteral(" اين شماره محصول وجود ندارد ");
// The totals frame's captions, naming a total too large for its column.
inline const QString materials_total_caption = QStringLiteral("جمع مواد اوليه");
// check_totals() passes this caption on when the sum of the five elements is too large for its
// column.
inline const QString expense_total_caption = QStringLiteral("جمع هزينه ها");
inline const QString cost_price_caption = QStringLiteral("قيمت تمام شده");
inline const QString no_such_code = QStringLiteral(" اين کد محصول وجود ندارد ");

// Finalising and un-finalising every formula of the company.
inline const QString finalise_question = QStringLiteral(" آيا مطمئن هستيد ..... ادامه ");
// The log word and the log text go into one action-log entry, written in the same transaction as
// the lock.
inline const QString finalise_log_word = QStringLiteral("قطعي نمودن");
inline const QString finalise_log_text = QStringLiteral("برگه هاي محصولات ");
inline const QString finalised = QStringLiteral(" قطعي نمودن انجام گرديد ");
inline const QString unfinalise_question = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");
inline const QString unfinalise_log_word = QStringLiteral("غير قطعي نمودن");
inline const QString unfinalise_log_text = QStringLiteral(" برگه محصولات ");
inline const QString unfinalised = QStringLiteral(" غير قطعي نمودن انجام گرديد ");

// The five fee methods of the fee suggestion, in the box's order.
inline const QString fee_last_purchase = QStringLiteral("في آخرين خريد");
inline const QString fee_average_purchase = QStringLiteral("متوسط قيمت خريد");
inline const QString fee_average_receipt = QStringLiteral("متوسط قيمت وارده");
inline const QString fee_last_issue = QStringLiteral("آخرين قيمت صادره");
inline const QString fee_last_issue_raw_store = QStringLiteral("آخرين قيمت صادره در انبار مواد اوليه");

}  // namespace production::texts
