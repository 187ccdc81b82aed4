/*
 * Holds Persian wording as inline constants, so the source files that include it share one object
 * per text. Several texts begin or end with a blank that belongs to the wording, and some are
 * pieces meant to stand next to other text, so trimming them changes what the user reads.
 */
#pragma once

#include <QString>

// The texts the windows of the coded masters (cost centres, projects ...)
// word alike; each master's own texts stand beside its windows.
namespace base_data::coded_texts {

// --- the cards ---------------------------------------------------------------
inline const QString entry_page_caption = QStringLiteral("ورود اطلاعات");
inline const QString list_page_caption = QStringLiteral("ليست اطلاعات");
inline const QString tabag_label = QStringLiteral("طبقه بندي");
inline const QString group_label = QStringLiteral("گروه بندي");
inline const QString active_label = QStringLiteral("فعال");
inline const QString list_code_caption = QStringLiteral("كد");
// Speaks just of confirming to enter the remaining details, so it needs a first part that says
// what is being asked.
inline const QString used_question_last =
    QStringLiteral(" در صورت تمايل به ثبت ساير مشخصات كليد تاييد را كليك نماييد ");
inline const QString delete_question = QStringLiteral(" اطلاعات بطور كامل حذف ميگردد ..... ادامه");

// --- widening the codes ------------------------------------------------------
inline const QString widen_text_3 = QStringLiteral(
    "تغييرات فقط در سال مالي جاري و شرکت جاري در سطح کليه نرم افزارها صورت ميگيرد و يکپارچکي بطور کامل حفظ ميگردد ");
inline const QString widen_text_4 = QStringLiteral(
    "در صورتي که مايليد در کليه شرکتها و سالهاي مالي اين تغيير صورت گيرد بايد براي هر شرکت و سال مالي جداگانه اين "
    "تغيير را انجام دهيد  ");
inline const QString widen_text_5 = QStringLiteral("تغييرات غير قابل برگشت است ، دقت کنيد");
// Worded the same as rename_question_last but a separate constant, so an edit to one does not
// reach the other.
inline const QString widen_sure = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه");

// --- the settings ------------------------------------------------------------
inline const QString setup_saved = QStringLiteral(" ذخيره شد ");

// --- the code and name change ------------------------------------------------
inline const QString rename_old_code_label = QStringLiteral("كد قديمي");
inline const QString rename_new_code_label = QStringLiteral("كد جديد");
inline const QString rename_new_name_label = QStringLiteral("نام جديد");
inline const QString rename_mess_1 = QStringLiteral("توجه داشته باشيد ");
// Tells the user to make the related documents non-final before the change.
inline const QString rename_mess_2 = QStringLiteral("قبل از انجام تغييرات كليه اسناد مربوطه را غير قطعي نماييد");
inline const QString rename_label6 = QStringLiteral(
    "تغييرات غير قابل بازگشت (حتي توسط كارشناسان اين شركت) ميباشد قبل از هر كاري فايل پشتيبان تهيه نماييد");
inline const QString rename_with_final = QStringLiteral("با اسناد قطعي");
inline const QString rename_help_tip = QStringLiteral("راهنماي نرم افزار");
// Warns that the change cannot be undone and asks for a backup; rename_question_last then puts the
// actual question.
inline const QString rename_question_first = QStringLiteral(
    " اعمال تغييرات غير قابل برگشت ميباشد حتما قبل از تاييد يك نسخه پشتيبان از اطلاعات تهيه نماييد ");
inline const QString rename_question_last = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه");
inline const QString rename_amal = QStringLiteral("تغيير");
// The word "to" with a blank on both sides, so an old and a new value can be joined directly:
// "12", this, "15".
inline const QString rename_log_to = QStringLiteral(" به ");
inline const QString rename_done = QStringLiteral(" تغيير انجام شد ");

// --- the activity summary ----------------------------------------------------
inline const QString amal_name_caption = QStringLiteral("نام");

}  // namespace base_data::coded_texts
