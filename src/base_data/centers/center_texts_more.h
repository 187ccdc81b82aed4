/*
 * Holds the fixed Persian wording for the windows of the centre collections, settings and code
 * change: captions, labels, tips, questions, refusals and the opening words of log lines. As
 * inline variables the texts are one object each, however many sources include them. Names ending
 * in `_first`, `_middle` and `_last` are pieces of one message, so a change to one piece has to be
 * read together with the others. Blanks at the ends of a text are part of it, since values are
 * joined straight on.
 */
#pragma once

#include "base_data/coded_texts.h"

#include <QString>

// The texts of the centre collections, the centre settings and the code
// change and merge.
namespace centers {

// The texts worded as the other coded masters word them.
using namespace base_data::coded_texts;

// --- collections --------------------------------------------------------------------
inline const QString collection_caption = QStringLiteral("مجموع مراكز & امكانات");
inline const QString collection_serial_label = QStringLiteral("كد مجموعه");
inline const QString collection_name_label = QStringLiteral("نام مجموعه");
inline const QString collection_notes_tip = QStringLiteral("ملاحظات");
inline const QString collection_code_caption = QStringLiteral("كد مركز");
inline const QString collection_center_caption = QStringLiteral("نام مركز");
inline const QString collection_choice_code = QStringLiteral("كد");
inline const QString collection_all_tip = QStringLiteral("کليه مراکز");
inline const QString collection_del_row_tip = QStringLiteral("حذف رديف");
inline const QString collection_del_row_question = QStringLiteral(" انتخاب شده ها حذف ميگردند ..... آيا شما مطمئن هستيد ");
inline const QString collection_no_name = QStringLiteral(" نام وارد نشده است .... ثبت امكان پذير نيست ");
inline const QString collection_no_member = QStringLiteral(" مراكز هزينه وارد نشده است .... ثبت امكان پذير نيست ");
// First half of one notice: it says the name is already registered, and
// `collection_name_taken_last` adds that repeated names cannot be saved.
inline const QString collection_name_taken_first = QStringLiteral(" نام مجموعه قبلا ثبت شده است ");
inline const QString collection_name_taken_last = QStringLiteral("امکان ثبت مجموعه با نامهاي تکراري وجود ندارد");
inline const QString collection_moved_question = QStringLiteral(
    " سند فوق توسط كاربران ديگر حذف شده است . آيا مايليد اطلاعات روي صفحه به عنوان سند جديد ذخيره گردد ..... ادامه ");
inline const QString collection_log_text = QStringLiteral(" تعريف مجموع مركز به شماره ");
// The sentence runs through three pieces: the accounts' code belongs after this one, then come the
// turnover and the refusal to delete. The closing blank keeps the code apart from the words.
inline const QString collection_used_first = QStringLiteral(" مجموع مراکز در حسابهاي معين با کد ");
inline const QString collection_used_middle = QStringLiteral(" داراي گردش ميباشد ");
inline const QString collection_used_last = QStringLiteral(" حذف امكان پذير نيست ");

// --- settings -----------------------------------------------------------------------
inline const QString setup_caption = QStringLiteral("تنظيمات مراكز");
inline const QString setup_active_caption = QStringLiteral("مراکز غير فعال از ليست انتخاب حذف گردند");
inline const QString setup_rename_caption = QStringLiteral("تغيير كد و نام مراكز");

// --- code change and merge -------------------------------------------------------------
inline const QString rename_caption = QStringLiteral("تغيير كد و نام مراكز & امكانات");
inline const QString rename_old_name_label = QStringLiteral("نام مركز قديمي");
inline const QString rename_code_box = QStringLiteral("كد مركز");
inline const QString rename_name_box = QStringLiteral("نام مركز");
inline const QString rename_no_center = QStringLiteral(" مركز مشخص نشده است ");
inline const QString rename_no_code = QStringLiteral(" كد مركز جهت جايگزيني مشخص نشده است ... ");
inline const QString rename_no_name = QStringLiteral(" نام مركز جهت جايگزيني مشخص نشده است ... ");
// Fits a merge, where the new code must already belong to a centre; a kind with `new_code_free`
// needs the opposite wording in that place.
inline const QString rename_code_unknown = QStringLiteral(" كد جديد مركز تعريف نشده است ");
inline const QString rename_name_taken = QStringLiteral(" نام جديد مركز قبلا تعريف شده ميباشد ... ");
// Ends in "from" and a blank because the old value follows directly; `apply_rename` joins such log
// texts without a separator.
inline const QString rename_code_log = QStringLiteral(" تغيير كد مركز از ");
inline const QString rename_name_log = QStringLiteral(" تغيير نام مركز از ");

}  // namespace centers
