/*
 * Fixed wordings for the item views: marks and notes put into their fields, and the tool tips of
 * their buttons. Each text is an inline constant, so all sources including the header share one
 * object. Texts that the cartable and the imaging platform already own are taken from there.
 */
#pragma once

#include "automation/cartable/core/inbox.h"
#include "automation/cartable/core/open_item.h"
#include "platform/imaging/imaging_texts.h"

#include <QString>

// The texts of the item views, as the users know them.
namespace automation::item_views {

inline const QString seen_action = QStringLiteral("رويت");
using cartable::referred_from;
// A reference, not a copy: the mark stays the cartable's own text, and changing it there changes
// it here too.
inline const QString& seen_box = cartable::seen_mark;
inline const QString stated_box = QStringLiteral("بيان شد");
inline const QString has_note = QStringLiteral("دارد");
inline const QString no_other_referrals = QStringLiteral("دسترسي لازم براي ديدن ساير ارجاعات را نداريد");
inline const QString no_other_copies = QStringLiteral("دسترسي لازم براي ديدن ساير رونوشتها را نداريد");
// The salary slip view asks this before printing and also before saving the confirmation, so a
// wording that speaks of printing alone would not fit both.
inline const QString& sure_question = imaging::print_question;

// Tool tips of the buttons.
inline const QString save_tip = QStringLiteral("ذخيره و خروج");
inline const QString record_tip = QStringLiteral("ذخيره صوت");
inline const QString signature_tip = QStringLiteral("ثبت يادداشت");
inline const QString play_tip = QStringLiteral("پخش صدا");
inline const QString signature_view_tip = QStringLiteral("نمايش يادداشت");
inline const QString previous_tip = QStringLiteral("تصوير قبلي");
inline const QString next_tip = QStringLiteral("تصوير بعدي");
inline const QString copy_tip = QStringLiteral("كپي تصوير روي كامپيوتر");
inline const QString zoom_tip = QStringLiteral("بزرگ نمايي");
inline const QString print_tip = QStringLiteral("چاپ");
inline const QString remarks_tip = QStringLiteral("ملاحظات");
inline const QString open_letter_tip = QStringLiteral("Microsoft Word");

}  // namespace automation::item_views
