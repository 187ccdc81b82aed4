/*
 * Holds the wording of the backup dialog as shared constants, so the window code joins and shows
 * texts without spelling them. Several are fragments, and the spaces at their ends separate them
 * from the values put between them.
 */
#pragma once

#include <QString>

// The texts of the backup dialog, as the system writes them.
namespace tools {

inline const QString backup_caption = QStringLiteral("پشتيباني اطلاعات & امكانات");
inline const QString backup_heading = QStringLiteral("ايجاد فايل پشتيباني");
inline const QString backup_folder_label = QStringLiteral("مسير");
inline const QString backup_name_label = QStringLiteral("نام فايل");
inline const QString backup_pieces_tip = QStringLiteral("تعداد قطعه");
inline const QString backup_pieces_text = QStringLiteral(
    "قطعه بندي فايل پشتيبان براي سهولت در ارسال از طريق ميل استفاده ميگردد در صورت نياز ، تعداد قطعه را مشخص نماييد تا فايل پشتيبان بصورت خودکار قطعه بندي گردد  ");
inline const QString backup_compress_caption = QStringLiteral("با فشرده سازي");
// Stands before the fiscal year in Label1, with backup_year_last after it. The year is added
// without spaces of its own, so the blank at the end here and the one that opens the next text
// must stay.
inline const QString backup_year_first = QStringLiteral(" توجه داشته باشيد فقط اطلاعات سال مالي ");
inline const QString backup_year_last =
    QStringLiteral(" با تمامي اطلاعات شركتهايي كه در آن تعريف شده كپي برداري ميگردد ");
inline const QString backup_help_tip = QStringLiteral("راهنماي نرم افزار");
inline const QString backup_clean_tip = QStringLiteral("حذف کليه رديفهاي اطلاعات ثبت ");
inline const QString backup_clock_tip = QStringLiteral("ساعت");
inline const QString backup_clock_text = QStringLiteral(
    "در صورتي كه مايليد اين فرم راس ساعت مشخصي روي صفحه ظاهر گردد  ساعت آن را مشخص نماييد ");
inline const QString backup_reminder = QStringLiteral("حتما Backup بگيريد");
inline const QString backup_no_folder = QStringLiteral(" مسير مشخص نشده است ");
inline const QString backup_no_name = QStringLiteral(" نام فايل مشخص نشده است ");
inline const QString backup_folder_question = QStringLiteral(
    " مسير انتخاب شده بايد بر روي سرور مركزي وجود داشته باشد امكان چک نمودن مسير با نرم افزار وجود ندارد ..... ادامه ");
inline const QString backup_time_question =
    QStringLiteral(" انجام عمل پپشتيباني ممكن است وقت گير باشد آيا شما مطمئن هستيد ..... ادامه ");
inline const QString backup_done = QStringLiteral(" عمل پشتيباني از اطلاعات انجام گرديد ");
// run_backup adds a line break and the text returned by log_error after this.
inline const QString backup_failed =
    QStringLiteral(" اشكالي در اجراي عمل پشتيباني وجود دارد لطفا مسير مورد نظر را چک نماييد ");
inline const QString backup_working = QStringLiteral("در حال تهيه فايل پشتيباني ...");
inline const QString backup_amal = QStringLiteral("پشتيباني");
// First part of the action row: this text, the folder, backup_log_name, then the file name. Folder
// /b and name x give this text, "/b", backup_log_name and "x" in one string.
inline const QString backup_log_first = QStringLiteral(" پشتيباني از اطلاعات در محل ");
inline const QString backup_log_name = QStringLiteral(" با نام ");
// The three clean_question texts are shown as one question, joined in this order by two carriage
// returns; a single yes answers them together.
inline const QString clean_question_1 = QStringLiteral(
    "کليه رديفهاي مربوط به اطلاعات ثبت در کليه سيستمها حسابداري مالي ، انبارداري و فروش ..... و در کليه شرکتهاي موجود در سال مالي جاري حذف ميگردند ");
inline const QString clean_question_2 = QStringLiteral("حتما قبل از تاييد عمل حذف فايل پشتيبان تهيه نماييد ");
inline const QString clean_question_3 = QStringLiteral("آيا شما مطمئن هستيد ");
inline const QString clean_done = QStringLiteral(" حذف اطلاعات انجام گرديد ");

}  // namespace tools
