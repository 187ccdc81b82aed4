/*
 * Holds the fixed notices of the main window as shared inline constants, with no logic of its own.
 * Several come in pairs for the two outcomes of one check, and most begin and end with a space
 * that belongs to the text.
 */
#pragma once

#include <QString>

namespace main_window {

// The system's own texts of the main window, byte for byte.
inline const QString no_access_notice = QStringLiteral(" امکان دسترسي نداريد ");
inline const QString no_replication_notice = QStringLiteral(" replication وجود ندارد ");
// This text and the next differ only in the negating letter at the start of the verb, so they are
// easily swapped.
inline const QString certificate_present = QStringLiteral(" اين سرور داراي گواهينامه امنيتي ميباشد ");
inline const QString certificate_missing = QStringLiteral(" اين سرور داراي گواهينامه امنيتي نميباشد ");
// Says that some fiscal years are unprotected; the next text says that all are protected.
inline const QString some_years_unprotected = QStringLiteral(" تعدادي از اطلاعات سالهاي مالي موجود مورد حفاظت قرار نگرفته است ");
inline const QString all_years_protected = QStringLiteral(" تمامي اطلاعات سالهاي مالي موجود مورد حفاظت قرار گرفته است ");
inline const QString call_the_vendor = QStringLiteral(" حتما با شرکت کروانت تماس بگيريد ");
inline const QString good_luck = QStringLiteral(" موفق باشيد ");
// The zoom values 12 and 25 are written into the sentence, so it has to be edited by hand if the
// choices offered to the user change.
inline const QString zoom_zero_notice = QStringLiteral(" شما از ضريب بزرگنمايي استفاده نکرده ايد بخشي از امکانات سيستم با ضريب بزرگنمايي به نرم افزار اضافه ميگردد حتما به فرم تعريف کاربر رفته ضريب 12 و يا 25 را متناسب با رزولوشن مونيتور خود انتخاب نماييد و در صورت نياز به راهنمايي با شرکت کروانت تماس بگيريد ");
inline const QString keyboard_warning_1 = QStringLiteral(" اخطار  اخطار  اخطار ");
inline const QString keyboard_warning_2 = QStringLiteral(" براي يكپارچه سازي و يكپارچه بودن اطلاعات بايد تمامي ويندوزهايي كه در شبكه نصب شده اند يا داراي فارسي ساز باشند و يا همگي بدون فارسي ساز باشند در صورتي كه اين مسئله رعايت نگردد رفتار نرم افزار بر روي حروف ي و ك غير قابل پيش بيني ميگردد و كليه محاسباتي كه در آن كلمات به هر دليلي با هم مقايسه ميگردند ممكن است صحيح نباشد كه در سيستم حقوق دستمزد اين محاسبه اشتباه بوضوح قابل مشاهده است ");
// Tells the user that the Windows machines on the network must either all have the Persian add-on
// or all lack it, because the letters ي and ك otherwise make equal words compare as different.
inline const QString keyboard_warning_3 = QStringLiteral(" اين فرم زماني روي صفحه ظاهر ميگردد كه ناهماهنگي از نظر فارسي ساز روي ويندوزهاي شبكه مشاهد شود ");
inline const QString keyboard_warning_4 = QStringLiteral(" لطفا قبل از هر كاري براي رفع اين مشكل با شركت کروانت تماس بگيريد ");
inline const QString keyboard_warning_amal = QStringLiteral("اخطار");
inline const QString keyboard_warning_attach = QStringLiteral(" توليد - نا همگن بودن فارسي ساز كلاينتها ");
// "Has", with "has not" on the next line; unlike the notices, neither has spaces around it.
inline const QString keyboard_present = QStringLiteral("دارد");
inline const QString keyboard_absent = QStringLiteral("ندارد");
inline const QString cartable_notice = QStringLiteral(" پيغامي از نرم افزار اتوماسيون اداري براي شما ارسال شده است ");
inline const QString urgent_priority = QStringLiteral("فوري");
inline const QString general_help_caption = QStringLiteral("راهنماي عمومي سيستم");
// Says that the feature cannot be used in this program, which is a different message from the
// refusal of access in no_access_notice.
inline const QString feature_absent_notice = QStringLiteral(" در اين برنامه امکان استفاده از اين قابليت وجود ندارد ");

}  // namespace main_window
