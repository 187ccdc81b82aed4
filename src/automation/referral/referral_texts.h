#pragma once

#include <QString>

// The captions and notices of the referral grids and the recipient picker.
namespace automation::referral {

inline const QString recipient_caption = QStringLiteral("ارجاع مجدد - گيرنده");
// The recipient column where nothing is re-referred: the request sheets.
inline const QString plain_recipient_caption = QStringLiteral("گيرنده");
inline const QString priority_caption = QStringLiteral("الويت");
inline const QString action_caption = QStringLiteral("اقدام");
inline const QString recipient_list_caption = QStringLiteral("نام گيرنده");
inline const QString substitute_caption = QStringLiteral("شخص جايگزين");
inline const QString description_list_caption = QStringLiteral("ليست توضيحات");
inline const QString row_error_start = QStringLiteral("خطا در خط ");
inline const QString recipient_required = QStringLiteral(" گيرنده بايد وارد گردد ");

// The picker dabir_auto_list_arja.
inline const QString picker_caption = QStringLiteral(" ليست گيرنده ها & اتوماسيون اداري");
inline const QString units_caption = QStringLiteral("ليست واحدهاي سازماني");
inline const QString unit_list_caption = QStringLiteral("نام واحد سازماني");
inline const QString recipients_caption = QStringLiteral("ليست گيرنده ها");
inline const QString copy_all_tip = QStringLiteral("ليست کليه گيرنده ها");

}  // namespace automation::referral
