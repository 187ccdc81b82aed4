/*
 * Holds the Persian captions, notices and log texts that the project windows pass to the shared
 * kits. As inline constants they are one object each for the whole program, however many sources
 * include the header. Texts worded alike for other masters come in through the using-directive, so
 * a name used in `projects` may be defined in coded_texts instead of here. Outer blanks belong to
 * the texts, above all where a value is to follow.
 */
#pragma once

#include "base_data/coded_texts.h"

#include <QString>

// The captions and notices of the project windows.
namespace projects {

// The texts worded as the other coded masters word them.
using namespace base_data::coded_texts;

// --- card -------------------------------------------------------------------------
inline const QString card_caption = QStringLiteral("تعريف پروژه ها & امكانات");
// Also the caption of the member code in the project collections, so a new wording shows there
// too.
inline const QString code_label = QStringLiteral("كد پروژه");
inline const QString name_label = QStringLiteral("نام پروژه");
inline const QString notes_tip = QStringLiteral("ملاحظات");
inline const QString voice_tip = QStringLiteral("ذخيره صوت");
// This text spells the word for code with the Persian kaf, while code_label uses the Arabic one; a
// search for either form misses the other.
inline const QString widen_caption = QStringLiteral("کد پروژه 5 رقمي گردد");
// This and the next three go to project_master() in the order no code, no name, code taken, name
// taken.
inline const QString no_code_notice = QStringLiteral(" كد پروژه وارد نشده است . ");
inline const QString no_name_notice = QStringLiteral(" نام پروژه وارد نشده است . ");
inline const QString code_taken_notice = QStringLiteral(" كد پروژه قبلا ثبت شده است .... لطفا تصحيح بفرماييد ");
inline const QString name_taken_notice = QStringLiteral(" نام پروژه قبلا ثبت شده است .... لطفا تصحيح بفرماييد ");
inline const QString used_question_first =
    QStringLiteral(" كد پروژه داراي سابقه  ثبت ميباشد امكان تغيير نام و كد پروژه وجود ندارد. ");
// Ends in the word for number and a blank, so that the project code can follow directly.
inline const QString save_log_text = QStringLiteral(" تعريف پروژه به شماره ");
inline const QString delete_log_text = QStringLiteral(" حذف پروژه به شماره ");
// A project changed on another workstation since the card showed it.
inline const QString gone_notice =
    QStringLiteral(" كد پروژه توسط كاربران ديگر تغيير كرده است ... پروژه را مجددا انتخاب نماييد ");

// --- widening -----------------------------------------------------------------------
inline const QString widen_text_1 = QStringLiteral(
    " در صورتي که نياز به 5 رقم کد پروژه داريد و سه رقم کد پروژه نيازهاي شما را برآورده نميکند ميتوانيد از اين کليد "
    "استفاده نموده و سه رقم کد پروژه را به 5 رقم کد تبديل نماييد");
// Tells the user that 00 goes to the left of the code: 123 becomes 00123, which keeps the codes in
// their order.
inline const QString widen_text_2 = QStringLiteral(" دو رقم 00 به سمت چپ کد پروژه اضافه ميگردد ");
inline const QString widen_done = QStringLiteral(" تبديل سه رقم کد پروژه به پنج رقم انجام شد ");

// --- settings -----------------------------------------------------------------------
inline const QString setup_caption = QStringLiteral("تنظيمات پروژه ها");
inline const QString setup_active_caption = QStringLiteral("پروژه هاي غير فعال از ليست انتخاب حذف گردند");
inline const QString setup_rename_caption = QStringLiteral("تغيير كد و نام پروژه ها");

// --- code and name change -------------------------------------------------------------
inline const QString rename_caption = QStringLiteral("تغيير كد و نام پروژه ها & امكانات");
inline const QString rename_code_box = QStringLiteral("كد پروژه");
inline const QString rename_name_box = QStringLiteral("نام پروژه");
inline const QString rename_old_name_label = QStringLiteral("نام پروژه قديمي");
inline const QString rename_no_project = QStringLiteral(" پروژه مشخص نشده است ");
inline const QString rename_no_code = QStringLiteral(" كد پروژه جهت جايگزيني مشخص نشده است ... ");
inline const QString rename_no_name = QStringLiteral(" نام پروژه جهت جايگزيني مشخص نشده است ");
// The two changes have opposite rules. A new code must already belong to a project, because the
// old one is merged into it; a new name must not be in use yet.
inline const QString rename_code_unknown = QStringLiteral(" كد جديد پروژه  تعريف نشده است ");
inline const QString rename_name_taken = QStringLiteral(" نام جديد پروژه قبلا تعريف شده ميباشد ");
// Ends in the word for from and a blank, leaving room for the old value.
inline const QString rename_code_log = QStringLiteral(" تغيير كد پروژه از ");
inline const QString rename_name_log = QStringLiteral(" تغيير نام پروژه از ");

// --- collections -------------------------------------------------------------------
inline const QString collection_caption = QStringLiteral("مجموع پروژه ها & امكانات");
inline const QString collection_all_tip = QStringLiteral("کليه پروِژه ها");
inline const QString collection_no_member = QStringLiteral(" پروژه وارد نشده است .... ثبت امكان پذير نيست ");
// Serves as the prefix for both saving and deleting a collection, so a new wording changes both
// log entries.
inline const QString collection_log_text = QStringLiteral(" تعريف مجموع پروژه به شماره ");
// Ends in the words for with code and a blank; it is an opening to be completed, not a whole
// notice.
inline const QString collection_used_first = QStringLiteral(" مجموع پروژه در حسابهاي معين با کد ");

// --- activity summary -------------------------------------------------------------
inline const QString amal_caption = QStringLiteral("مجموع عمليات پروژه ها & امكانات");
inline const QString amal_project_caption = QStringLiteral("پروژه");
inline const QString amal_no_project = QStringLiteral(" پروژه مشخص نشده است .... ");

}  // namespace projects
