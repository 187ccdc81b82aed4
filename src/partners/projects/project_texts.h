#pragma once

#include <QString>

// The captions and notices of the project windows.
namespace projects {

// --- card -------------------------------------------------------------------------
inline const QString card_caption = QStringLiteral("تعريف پروژه ها & امكانات");
inline const QString entry_page_caption = QStringLiteral("ورود اطلاعات");
inline const QString list_page_caption = QStringLiteral("ليست اطلاعات");
inline const QString code_label = QStringLiteral("كد پروژه");
inline const QString name_label = QStringLiteral("نام پروژه");
inline const QString tabag_label = QStringLiteral("طبقه بندي");
inline const QString group_label = QStringLiteral("گروه بندي");
inline const QString notes_tip = QStringLiteral("ملاحظات");
inline const QString voice_tip = QStringLiteral("ذخيره صوت");
inline const QString active_label = QStringLiteral("فعال");
inline const QString list_code_caption = QStringLiteral("كد");
inline const QString widen_caption = QStringLiteral("کد پروژه 5 رقمي گردد");
inline const QString no_code_notice = QStringLiteral(" كد پروژه وارد نشده است . ");
inline const QString no_name_notice = QStringLiteral(" نام پروژه وارد نشده است . ");
inline const QString code_taken_notice = QStringLiteral(" كد پروژه قبلا ثبت شده است .... لطفا تصحيح بفرماييد ");
inline const QString name_taken_notice = QStringLiteral(" نام پروژه قبلا ثبت شده است .... لطفا تصحيح بفرماييد ");
inline const QString used_question_first =
    QStringLiteral(" كد پروژه داراي سابقه  ثبت ميباشد امكان تغيير نام و كد پروژه وجود ندارد. ");
inline const QString used_question_last =
    QStringLiteral(" در صورت تمايل به ثبت ساير مشخصات كليد تاييد را كليك نماييد ");
inline const QString delete_question = QStringLiteral(" اطلاعات بطور كامل حذف ميگردد ..... ادامه");
inline const QString save_log_text = QStringLiteral(" تعريف پروژه به شماره ");
inline const QString delete_log_text = QStringLiteral(" حذف پروژه به شماره ");
// A project changed on another workstation since the card showed it.
inline const QString gone_notice =
    QStringLiteral(" كد پروژه توسط كاربران ديگر تغيير كرده است ... پروژه را مجددا انتخاب نماييد ");

// --- widening -----------------------------------------------------------------------
inline const QString widen_text_1 = QStringLiteral(
    " در صورتي که نياز به 5 رقم کد پروژه داريد و سه رقم کد پروژه نيازهاي شما را برآورده نميکند ميتوانيد از اين کليد "
    "استفاده نموده و سه رقم کد پروژه را به 5 رقم کد تبديل نماييد");
inline const QString widen_text_2 = QStringLiteral(" دو رقم 00 به سمت چپ کد پروژه اضافه ميگردد ");
inline const QString widen_text_3 = QStringLiteral(
    "تغييرات فقط در سال مالي جاري و شرکت جاري در سطح کليه نرم افزارها صورت ميگيرد و يکپارچکي بطور کامل حفظ ميگردد ");
inline const QString widen_text_4 = QStringLiteral(
    "در صورتي که مايليد در کليه شرکتها و سالهاي مالي اين تغيير صورت گيرد بايد براي هر شرکت و سال مالي جداگانه اين "
    "تغيير را انجام دهيد  ");
inline const QString widen_text_5 = QStringLiteral("تغييرات غير قابل برگشت است ، دقت کنيد");
inline const QString widen_sure = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه");
inline const QString widen_done = QStringLiteral(" تبديل سه رقم کد پروژه به پنج رقم انجام شد ");

// --- settings -----------------------------------------------------------------------
inline const QString setup_caption = QStringLiteral("تنظيمات پروژه ها");
inline const QString setup_active_caption = QStringLiteral("پروژه هاي غير فعال از ليست انتخاب حذف گردند");
inline const QString setup_rename_caption = QStringLiteral("تغيير كد و نام پروژه ها");
inline const QString setup_saved = QStringLiteral(" ذخيره شد ");

// --- code and name change -------------------------------------------------------------
inline const QString rename_caption = QStringLiteral("تغيير كد و نام پروژه ها & امكانات");
inline const QString rename_code_box = QStringLiteral("كد پروژه");
inline const QString rename_name_box = QStringLiteral("نام پروژه");
inline const QString rename_old_name_label = QStringLiteral("نام پروژه قديمي");
inline const QString rename_old_code_label = QStringLiteral("كد قديمي");
inline const QString rename_new_code_label = QStringLiteral("كد جديد");
inline const QString rename_new_name_label = QStringLiteral("نام جديد");
inline const QString rename_mess_1 = QStringLiteral("توجه داشته باشيد ");
inline const QString rename_mess_2 = QStringLiteral("قبل از انجام تغييرات كليه اسناد مربوطه را غير قطعي نماييد");
inline const QString rename_label6 = QStringLiteral(
    "تغييرات غير قابل بازگشت (حتي توسط كارشناسان اين شركت) ميباشد قبل از هر كاري فايل پشتيبان تهيه نماييد");
inline const QString rename_with_final = QStringLiteral("با اسناد قطعي");
inline const QString rename_help_tip = QStringLiteral("راهنماي نرم افزار");
inline const QString rename_no_project = QStringLiteral(" پروژه مشخص نشده است ");
inline const QString rename_no_code = QStringLiteral(" كد پروژه جهت جايگزيني مشخص نشده است ... ");
inline const QString rename_no_name = QStringLiteral(" نام پروژه جهت جايگزيني مشخص نشده است ");
inline const QString rename_code_unknown = QStringLiteral(" كد جديد پروژه  تعريف نشده است ");
inline const QString rename_name_taken = QStringLiteral(" نام جديد پروژه قبلا تعريف شده ميباشد ");
inline const QString rename_question_first = QStringLiteral(
    " اعمال تغييرات غير قابل برگشت ميباشد حتما قبل از تاييد يك نسخه پشتيبان از اطلاعات تهيه نماييد ");
inline const QString rename_question_last = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه");
inline const QString rename_amal = QStringLiteral("تغيير");
inline const QString rename_code_log = QStringLiteral(" تغيير كد پروژه از ");
inline const QString rename_name_log = QStringLiteral(" تغيير نام پروژه از ");
inline const QString rename_log_to = QStringLiteral(" به ");
inline const QString rename_done = QStringLiteral(" تغيير انجام شد ");

// --- collections -------------------------------------------------------------------
inline const QString collection_caption = QStringLiteral("مجموع پروژه ها & امكانات");
inline const QString collection_all_tip = QStringLiteral("کليه پروِژه ها");
inline const QString collection_no_member = QStringLiteral(" پروژه وارد نشده است .... ثبت امكان پذير نيست ");
inline const QString collection_log_text = QStringLiteral(" تعريف مجموع پروژه به شماره ");
inline const QString collection_used_first = QStringLiteral(" مجموع پروژه در حسابهاي معين با کد ");

// --- activity summary -------------------------------------------------------------
inline const QString amal_caption = QStringLiteral("مجموع عمليات پروژه ها & امكانات");
inline const QString amal_project_caption = QStringLiteral("پروژه");
inline const QString amal_name_caption = QStringLiteral("نام");
inline const QString amal_no_project = QStringLiteral(" پروژه مشخص نشده است .... ");

}  // namespace projects
