/*
 * Gathers fixed wording as inline constants, so source files that include it share one QString per
 * text instead of holding copies. The strings are built at program start, so a global object that
 * reads one in its initializer needs this header included above it. Arabic and Persian forms of
 * kaf both occur, as in company_serial_label against nagash_label. QString compares them as
 * different letters, so a search or comparison has to use the exact spelling.
 */
#pragma once

#include <QString>

// The texts of the company card and the company groups, as the users know them.
namespace administration {

inline const QString company_caption = QStringLiteral("تعريف موسسه / شركت & امكانات");
inline const QString company_serial_label = QStringLiteral("كد شركت");
inline const QString company_name_label = QStringLiteral("نام شركت");
inline const QString notes_tip = QStringLiteral("ملاحظات");
inline const QString description1_label = QStringLiteral("شرح 1 ");
inline const QString description2_label = QStringLiteral("شرح 2 ");
inline const QString description3_label = QStringLiteral("شرح 3 ");
inline const QString arm_label = QStringLiteral("نام و محل فايل آرم شركت");
inline const QString economy_label = QStringLiteral("شماره اقتصادي");
inline const QString shenaseh_label = QStringLiteral("شناسه ملي");
inline const QString activity_label = QStringLiteral("نوع فعاليت");
inline const QString address_label = QStringLiteral("آدرس");
inline const QString sabat_label = QStringLiteral("شماره ثبت");
inline const QString tel_label = QStringLiteral("تلفن");
inline const QString fax_label = QStringLiteral("فاكس");
inline const QString post_label = QStringLiteral("كد پستي");
inline const QString ostan_label = QStringLiteral("استان");
inline const QString nagash_label = QStringLiteral("کد نقش");
inline const QString city_label = QStringLiteral("شهر");
inline const QString cityastan_label = QStringLiteral("شهرستان");
inline const QString entry_page_caption = QStringLiteral("ورود اطلاعات");
inline const QString companies_page_caption = QStringLiteral("ليست شركتها");
inline const QString more_page_caption = QStringLiteral("اطلاعات تكميلي");
inline const QString main_report_name = QStringLiteral("main");
inline const QString no_company_name_notice = QStringLiteral(" نام شركت وارد نشده است .... ");
// Two halves of one message: this one says the name of a company with recorded entries cannot
// change, the next offers to save the remaining details. Neither makes sense to the user alone.
inline const QString in_use_question_first = QStringLiteral(" كد شركت داراي سابقه ثبت ميباشد امكان تغيير نام شركت وجود ندارد ");
inline const QString in_use_question_last = QStringLiteral(" در صورت تمايل به ثبت ساير مشخصات كليد تاييد را كليك نماييد ");
inline const QString company_name_taken_first = QStringLiteral(" نام شرکت قبلا ثبت شده است ");
inline const QString company_name_taken_last = QStringLiteral("امکان ثبت شرکت با نامهاي تکراري وجود ندارد");
inline const QString moved_record_question = QStringLiteral(" سند فوق توسط كاربران ديگر حذف شده است . آيا مايليد اطلاعات روي صفحه به عنوان سند جديد ذخيره گردد ..... ادامه ");
// Ends in a space so that the number can follow directly. delete_company in company_use.cpp spells
// out the same words for its own log row, so a change here does not reach the rows written on
// delete.
inline const QString company_log_prefix = QStringLiteral(" تعريف شركت يا موسسه به شماره ");
inline const QString groups_caption = QStringLiteral("تعريف مجموعه شركت & امكانات");
inline const QString list_page_caption = QStringLiteral("ليست اطلاعات");
inline const QString group_serial_label = QStringLiteral("كد مجموعه");
inline const QString group_name_label = QStringLiteral("نام مجموعه");
inline const QString del_row_tip = QStringLiteral("حذف رديف");
inline const QString unused_column_caption = QStringLiteral("level_hasab");
inline const QString code_column_caption = QStringLiteral("كد");
inline const QString del_row_question = QStringLiteral(" انتخاب شده ها حذف ميگردند ..... آيا شما مطمئن هستيد ");
inline const QString no_group_name_notice = QStringLiteral(" نام وارد نشده است .... ثبت امكان پذير نيست ");
inline const QString no_member_notice = QStringLiteral(" شركت وارد نشده است .... ثبت امكان پذير نيست ");
inline const QString group_name_taken_first = QStringLiteral(" نام مجموعه قبلا ثبت شده است ");
inline const QString group_name_taken_last = QStringLiteral("امکان ثبت مجموعه با نامهاي تکراري وجود ندارد");
// Names a company or institution, while the delete prefix below names a company only. A search of
// the log for one full prefix therefore does not find rows that begin with the other.
inline const QString group_save_log_prefix = QStringLiteral(" تعريف مجموع شركت يا موسسه به شماره ");
inline const QString group_delete_log_prefix = QStringLiteral(" تعريف مجموع شركت به شماره ");

}  // namespace administration
