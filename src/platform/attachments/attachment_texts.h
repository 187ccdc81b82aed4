#pragma once

#include <QString>

// The notices every window that keeps stored files shows about them.
namespace attachments {

inline const QString nothing_stored_notice = QStringLiteral(" اطلاعاتي در بانك اطلاعاتي ذخيره نگرديده است ");
inline const QString copied_notice = QStringLiteral(" ذخيره بر روي كامپيوتر انجام گرديد به نام ");
inline const QString copy_failed_notice = QStringLiteral(" اشکالي در انتخاب محل کپي وجود دارد ");
// The progress bar of a large file's store, copy or opening.
inline const QString storing_caption = QStringLiteral("در حال ذخيره فايل ...");
inline const QString copy_folder_title = QStringLiteral("لطفا محل را مشخص نماييد");
inline const QString no_export_folder_notice = QStringLiteral(
    " محلي براي انتقال فايلها در نظر گرفته نشده است لطفا به فرم تعريف كاربر مراجعه نماييد ");

}  // namespace attachments
