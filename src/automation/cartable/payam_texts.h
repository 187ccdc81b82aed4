#pragma once

#include <array>

#include <QString>
#include <QStringList>

namespace cartable {

// The caption: " كارتابل شخصي " + " - " + the user + " &  اتوماسيون اداري ".
inline QString payam_caption(const QString& user) {
    return QStringLiteral(" كارتابل شخصي ") + QStringLiteral(" - ") + user + QStringLiteral(" &  اتوماسيون اداري ");
}

// The tooltips of the nine tabs, which show no caption of their own.
inline const QStringList& tab_tooltips() {
    static const QStringList tips = {QStringLiteral("پيامهاي رسيده"),
                                     QStringLiteral("پيامهاي قديمي پاسخ داده شده"),
                                     QStringLiteral("پيامهاي ارسالي"),
                                     QStringLiteral(" شخص جايگزين"),
                                     QStringLiteral("برگه درخواست"),
                                     QStringLiteral("دفتر تلفن"),
                                     QStringLiteral("دفتر يادداشت"),
                                     QStringLiteral("اسناد شخصي"),
                                     QStringLiteral("تنظيمات اعمال شده")};
    return tips;
}

// The meanings of the nine tabs' pictures, in the order of their tooltips.
inline const std::array<const char*, 9>& tab_pictures() {
    static const std::array<const char*, 9> meanings = {"receive",      "answered messages", "sent messages",
                                                        "substitute person", "request sheet", "phone book",
                                                        "notebook",     "own documents",     "settings"};
    return meanings;
}

inline const QString run_caption = QStringLiteral("رويت فايل");
inline const QString search_tooltip = QStringLiteral("محاسبه");
inline const QString document_tooltip = QStringLiteral("سند");
inline const QString recall_tooltip = QStringLiteral("حذف پيامهاي بدون پاسخ ");

}  // namespace cartable
