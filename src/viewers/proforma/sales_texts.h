#pragma once

#include <QString>

// The texts of the sales views' referral side and of the pro-forma view.
namespace viewers::proforma::texts {

inline const QString pro_forma_caption = QStringLiteral("پيش فاكتور فروش & فروش ");
inline const QString request_caption = QStringLiteral("درخواست خريد مشتري & فروش ");
inline const QString return_caption = QStringLiteral("مرجوع فاكتور فروش & فروش ");

// The cartable's kind texts.
inline const QString pro_forma_kind = QStringLiteral("پيش فاکتور");
inline const QString request_kind = QStringLiteral("درخواست خريد مشتري");
inline const QString return_kind = QStringLiteral("مرجوع فروش");

// The reply notice's action starts with these (the request's and the
// return's without a leading blank).
inline const QString pro_forma_notice = QStringLiteral(" پيش فاکتور فروش به شماره سريال ");
inline const QString request_notice = QStringLiteral("درخواست خريد مشتري به شماره سريال ");
inline const QString return_notice = QStringLiteral("فاکتور مرجوعي فروش به شماره سريال ");
// The viewed and answered log rows start with these; the return's viewed
// row has its own.
inline const QString pro_forma_log = QStringLiteral(" پيش فاکتور فروش به شماره سريال ");
inline const QString request_log = QStringLiteral(" درخواست خريد مشتري به شماره سريال ");
inline const QString return_log = QStringLiteral(" فاکتور مرجوعي فروش به شماره سريال ");
inline const QString return_viewed_log = QStringLiteral(" مرجوع فروش به شماره سريال ");

// The page tabs.
inline const QString pro_forma_pages = QStringLiteral("تصوير پيش فاکتور");
inline const QString request_pages = QStringLiteral("تصوير درخواست ");
inline const QString customer_request_pages = QStringLiteral(" تصوير ");
inline const QString return_pages = QStringLiteral(" تصوير  ");

// The pro-forma view's pages and boxes.
inline const QString entry_page = QStringLiteral("ورود اطلاعات");
inline const QString remarks_page = QStringLiteral("ملاحظات");
inline const QString additions_page = QStringLiteral("عوارض");
inline const QString more1_page = QStringLiteral("تكميلي 1");
inline const QString more2_page = QStringLiteral("تكميلي 2");
inline const QString saves_page = QStringLiteral("ثبت ");
inline const QString credit_page = QStringLiteral(" اعتبار");

}  // namespace viewers::proforma::texts
