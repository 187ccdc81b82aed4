/*
 * Holds the Persian texts as inline constants, so the files that include it share one object for
 * each.
 */
#pragma once

#include <QString>

// The texts of the production settings, the account finding and the two
// bulk tools of the settings window.
namespace production::texts {

inline const QString setup_caption = QStringLiteral("تنظيمات سيستم توليد");
// The spaces at the ends of this and other texts are part of them.
inline const QString setup_log_attach = QStringLiteral(" تنظيمات توليد ");
inline const QString setup_log_amal = QStringLiteral("بروزآوري");
inline const QString saved = QStringLiteral(" ذخيره شد ");
// Differs from saved by the missing leading space.
inline const QString finding_saved = QStringLiteral("ذخيره شد ");

inline const QString base_labour_hours = QStringLiteral("ساعات كار مستقيم");
inline const QString base_fixed_rate = QStringLiteral("نرخ ثابت");
inline const QString base_fixed_rate_hours = QStringLiteral("نرخ ثابت بر اساس ساعت كار مستقيم");

// Warns that the earlier data is deleted completely and asks whether to go on.
inline const QString tools_question = QStringLiteral(" اطلاعات قبلي كامل حذف ميگردد آيا شما مطمئن هستيد ..... ادامه ");
inline const QString products_recomputed = QStringLiteral(" تغييرات ثبت شد ");
inline const QString expenses_rebuilt = QStringLiteral(" انتقال صورت گرفت ");
// recompute_caption names the writing of the products' standard cost price to the store's goods,
// rebuild_caption the transfer of the account finding accounts to the production expenses.
inline const QString recompute_caption = QStringLiteral("ثبت قيمت تمام شده استاندارد محصولات بر اطلاعات كالاهاي انبار");
inline const QString rebuild_caption = QStringLiteral("انتقال حسابهاي تشخيص حساب به اطلاعات هزينه هاي توليد");

inline const QString finding_caption = QStringLiteral("تشخيص حساب & توليد");
inline const QString account_code = QStringLiteral("كد حساب");
inline const QString account_name = QStringLiteral("نام حساب");

}  // namespace production::texts
