/*
 * Holds the Persian wording of the two request viewers as inline constants, so that the sources
 * including it share one QString for each text.
 */
#pragma once

#include <QString>

// The texts of the goods and purchase request viewers.
namespace viewers::requests::texts {

// Kaf is written in two forms in these texts: the Arabic one here and in the part columns, the
// Persian one in goods_kind. QString compares them as different letters, so retyping a text on
// another keyboard layout can break an exact match.
inline const QString goods_caption = QStringLiteral("تاييد درخواست كالا & انبارداري ");
inline const QString purchase_caption = QStringLiteral("تاييد درخواست خريد & خريد ");
// The cartable's kind texts of the two referrals.
inline const QString goods_kind = QStringLiteral("درخواست کالا");
inline const QString purchase_kind = QStringLiteral("درخواست خريد");
// The reply notice's action and the answered log row start with these.
inline const QString goods_notice = QStringLiteral("درخواست کالا به شماره سريال ");
inline const QString purchase_notice = QStringLiteral("درخواست خريد به شماره سريال ");
// Unlike the notice heads, the log heads open with a blank; both sets end with one, so the serial
// number can follow directly.
inline const QString goods_log = QStringLiteral(" درخواست کالا به شماره سريال ");
inline const QString purchase_log = QStringLiteral(" درخواست خريد به شماره سريال ");
// The action word of a goods request's save-history row.
inline const QString saved_word = QStringLiteral("ثبت");

inline const QString entry_page = QStringLiteral("ورود اطلاعات");
// The blanks on both sides belong to the title: a look-up by its text must include them.
inline const QString page_page = QStringLiteral(" تصوير ");
inline const QString requester_page = QStringLiteral("درخواست كننده");

inline const QString number_label = QStringLiteral("شماره");
inline const QString date_label = QStringLiteral("تاريخ");
inline const QString person_label = QStringLiteral("شخص درخواست كننده");
inline const QString unit_label = QStringLiteral("واحد درخواست كننده");
inline const QString void_box = QStringLiteral("باطل شده");
inline const QString approved_box = QStringLiteral("تاييد شد");
inline const QString approval_date_label = QStringLiteral("تاريخ تاييد");
inline const QString approver_label = QStringLiteral("تاييد کننده");

inline const QString part_column = QStringLiteral("كد كالا");
inline const QString part_name_column = QStringLiteral("نام كالا");
inline const QString quantity_column = QStringLiteral("تعداد درخواست");
inline const QString approved_column = QStringLiteral("تعداد تاييد شده");
inline const QString center_column = QStringLiteral("مرکز");
inline const QString projeh_column = QStringLiteral("پروژه");
inline const QString gharar_column = QStringLiteral("قرارداد");
inline const QString description_column = QStringLiteral("توضيحات");

}  // namespace viewers::requests::texts
