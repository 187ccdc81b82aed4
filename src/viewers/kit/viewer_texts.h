#pragma once

#include <QString>

// The texts every viewer shows.
namespace viewers::texts {

// " شماره سند " + number + " وجود ندارد ": the document asked for is not there.
inline QString not_found(const QString& number) {
    return QStringLiteral(" شماره سند ") + number + QStringLiteral(" وجود ندارد ");
}
// A link to a document of another area, for a user without the viewing right.
inline const QString no_viewing_right =
    QStringLiteral(" رويت سند امكان پذير نيست ") + QStringLiteral("\r\r") +
    QStringLiteral("براي انجام اين عمل دسترسي لازم را نداريد");
inline const QString no_such_document = QStringLiteral(" اين شماره سند وجود ندارد ");
inline const QString no_such_card = QStringLiteral(" اين شماره کارت توليد وجود ندارد ");
// A link whose viewer is not part of this program (yet).
inline const QString not_available = QStringLiteral(" در اين برنامه امکان استفاده از اين قابليت وجود ندارد ");
// The action word of the viewed-log row.
inline const QString viewed = QStringLiteral("رويت");

// The history pages.
inline const QString save_history_page = QStringLiteral("اطلاعات ثبت");
inline const QString referral_history_page = QStringLiteral("اتوماسيون");
inline const QString reply_page = QStringLiteral("تاييد سند");
inline const QString remarks_page = QStringLiteral("ملاحظات");

}  // namespace viewers::texts
