/*
 * Holds the captions, labels, questions and notices of the system information window as shared
 * constants. Being inline, each is one object for the whole program, however many sources include
 * the header. Questions are kept in pieces that the window joins with line breaks, so a piece must
 * read well on its own and beside its neighbours. Two entries are more than wording: the order of
 * the weekdays carries meaning, and one notice repeats a file name used in the code.
 */
#pragma once

#include <QString>
#include <QStringList>

// The texts of the system information window, as the system writes them.
namespace tools {

inline const QString information_caption = QStringLiteral("اطلاعات سيستمي");
inline const QString information_banner =
    QStringLiteral(" مکن به چشم حقارت نگاه در من مست      که نيست معصيت و زهد بي مشيت او");
// Serves twice: as the title of the first tab and as the caption of the button SSDBCommand1 on it.
inline const QString tab_user = QStringLiteral("اطلاعات كاربري");
inline const QString tab_folders = QStringLiteral("مسيرهاي پيش فرض");
inline const QString tab_company = QStringLiteral("اطلاعات شركتي");
inline const QString tab_contact = QStringLiteral("ارتباط با ما");
inline const QString label_server = QStringLiteral("نام سرور");
inline const QString label_timeout = QStringLiteral("زمان انتظار اتصال");
inline const QString label_user = QStringLiteral("كاربر فعال");
inline const QString label_company = QStringLiteral("شركت فعال");
inline const QString label_company_code = QStringLiteral(" كد شركت فعال");
inline const QString label_database = QStringLiteral("نام بانك اطلاعاتي");
inline const QString label_version = QStringLiteral("شماره نسخه");
inline const QString label_week = QStringLiteral("اولين روز سال");
inline const QString label_zoom = QStringLiteral("بزرگنمايي");
inline const QString zoom_tip = QStringLiteral("ضريب بزرگنمايي");
inline const QString label_today = QStringLiteral("تاريخ سرور/روز");
inline const QString delete_layouts_tip =
    QStringLiteral("حذف تمامي الگوهاي گزارشات و فرمهاي ورود اطلاعات روي صفحه  ");
// Shown as plain text in the version box; the window does no arithmetic or comparison with it.
inline const QString version_number = QStringLiteral("2312");
// The order is part of the stored data: the position plus one is saved as the first day of the
// year, so Saturday is 1, Sunday 2 and Friday 7. Reordering or inserting an entry would change
// what already saved numbers mean.
inline const QStringList weekdays = {QStringLiteral("شنبه"),     QStringLiteral("يکشنبه"),   QStringLiteral("دو شنبه"),
                                     QStringLiteral("سه شنبه"),  QStringLiteral("چهار شنبه"), QStringLiteral("پنج شنبه"),
                                     QStringLiteral("جمعه")};

inline const QString caption_service = QStringLiteral("رمز عبور شركت");
// Also the title of the folder choice and of the progress bar during the installation.
inline const QString caption_help_db = QStringLiteral("نصب راهنماي سيستم");
inline const QString caption_remote = QStringLiteral("Download 'Any Desk' Softtware");
inline const QString caption_upgrade = QStringLiteral("بروز رساني بانک اطلاعاتي");
inline const QString caption_views = QStringLiteral("Create View");
// This caption and the next name opposite directions: removing the effect of the Windows Persian
// keyboard support, and applying it. They belong to letters(6) and letters(7).
inline const QString caption_to_persian = QStringLiteral("حذف تاثير فارسي ساز ويندوز ");
inline const QString caption_to_arabic = QStringLiteral("اعمال تاثير فارسي ساز ويندوز");
inline const QString caption_tabs = QStringLiteral("Delete TAB");
inline const QString caption_probe = QStringLiteral("نصب فارسي ساز");
inline const QString caption_build_guid = QStringLiteral("Build Row Guid");
inline const QString caption_delete_guid = QStringLiteral("Delete Row Guid");
inline const QString caption_sale_move = QStringLiteral("انتقال اطلاعات فروش");
inline const QString caption_send = QStringLiteral("ارسال");

// The usual last line of a question. The next constant differs from it only in its first letter,
// alef without the madda, and is the one used for the database upgrade and the row guids.
inline const QString sure = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");
inline const QString sure_other = QStringLiteral(" ايا شما مطمئن هستيد ..... ادامه ");
// Asked first, joined with layouts_question_2 and the confirmation; layouts_question_3 is a second
// question of its own.
inline const QString layouts_question_1 = QStringLiteral(
    " توجه داشته باشيد با تاييد اين فرم تمامي الگوهاي گزارشات و الگوهاي فرمهاي ورود اطلاعات روي صفحه حذف ميگردند");
inline const QString layouts_question_2 =
    QStringLiteral(" حتما قبل از تاييد با شركت کروانت هماهنگي هاي لازم را انجام دهيد ");
inline const QString layouts_question_3 = QStringLiteral(
    " ممكن است اين مسير ، مسير عمومي بوده و چندين كاربر از آن استفاده نمايند اين مسئله را بررسي نماييد ");
inline const QString layouts_deleted = QStringLiteral(" عمل حذف انجام گرديد ");
inline const QString layouts_none = QStringLiteral(" در مسير مشخص شده فايلي وجود ندارد ");
inline const QString help_installed = QStringLiteral(" راهنماي سيستم نصب شده ميباشد ");
// Names the data file in its wording, so it has to change together with help_data_file in the
// window's code.
inline const QString help_file_missing = QStringLiteral("  فايل help_account_data.mdf در مسير مشخص شده وجود ندارد ....  ");
inline const QString upgrade_done = QStringLiteral(" انجام گرديد ");
// One question for three buttons: both letter changes and the removal of tabs.
inline const QString letters_question = QStringLiteral(" لطفا از اين كليد بدون هماهنگي با شركت کروانت استفاده نكنيد ");
inline const QString letters_done = QStringLiteral(" بروز آوري انجام گرديد ");
// Tells the user that only tables with neither a row guid column nor a primary key receive them.
inline const QString guid_question =
    QStringLiteral(" فقط براي آنهايي که ستون روگايد را ندارند و پريمري کي هم ندارند رو گايد با پريمري کي ايجاد ميگردد ");
// The two verdicts of keyboard_probe_notice(): this one for the Arabic kaf, the next for the
// keheh.
inline const QString probe_installed = QStringLiteral(" فارسيساز نصب شده است ");
inline const QString probe_not_installed = QStringLiteral(" فارسيساز نصب نشده است ");
inline const QString sale_move_question = QStringLiteral(" انتقال بدون بازگشت ميباشد ");
inline const QString sale_move_done = QStringLiteral(" انجام شد ");
inline const QString guid_built = QStringLiteral(" ايجاد گرديد ");
inline const QString guid_deleted = QStringLiteral(" حذف گرديد ");

// What this installation cannot do, said where the tool would be.
inline const QString no_guids_here =
    QStringLiteral(" بانک اطلاعاتي داخلي امکان افزودن کليد به جداول موجود را ندارد ");
// Follows a yes on the Create View button, which does nothing beyond showing it.
inline const QString no_views_here = QStringLiteral(" در اين نسخه گزارشي به صورت View وجود ندارد ");

}  // namespace tools
