#pragma once

#include <QString>

// The texts of the production card form: its refusals (each a first and a
// second part, shown one under the other), its log and its notices.
namespace production::card_texts {

inline const QString caption = QStringLiteral("كارت توليد & توليد");
inline const QString not_saved = QStringLiteral(" ثبت امكان پذير نيست ");

inline const QString card_final = QStringLiteral(" برگه قطعي شده ميباشد ");
inline const QString percent_without_period =
    QStringLiteral(" درصد وارد شده ولي اول دوره و يا آخر دوره مشخص نشده است ");
inline const QString no_quantity = QStringLiteral(" ميزان توليد و يا پرت توليد مشخص نشده است ");
inline const QString no_quantity_last = QStringLiteral(" ثبت امكان پذير نيست  ");
inline const QString no_date = QStringLiteral(" تاريخ توليد مشخص نشده است ");
inline const QString date_after_expiry = QStringLiteral(" تاريخ توليد از تاريخ اعتبار بزرگتر است ");
inline const QString no_product = QStringLiteral(" محصول مشخص نشده است ");
inline const QString no_store = QStringLiteral(" انبار محصول مشخص نشده است ");
inline const QString no_waste_store = QStringLiteral(" انبار پرت توليد مشخص نشده است ");
inline const QString no_center = QStringLiteral(" مركز توليد مشخص نشده است ");
inline const QString previous_later = QStringLiteral(" تاريخ سند قبلي بزرگتر ميباشد ");
inline const QString next_earlier = QStringLiteral(" تاريخ سند بعدي كوچكتر ميباشد ");
inline const QString date_order = QStringLiteral(" ترتيب تاريخ بايد رعايت گردد.. ");
inline const QString last_later = QStringLiteral(" تاريخ آخرين سند ثبت شده بزرگتر ميباشد ");
inline const QString date_order_new = QStringLiteral(" ترتيب تاريخ بايد رعايت گردد ");

inline const QString saved = QStringLiteral(" سند ذخيره شد ");
inline const QString log_text = QStringLiteral(" ثبت توليد شماره توليد ");
inline const QString final_delete = QStringLiteral(" برگه قطعي شده ميباشد .... حذف امكان پذير نيست ");
// A card whose store documents were made keeps its number: they name it.
inline const QString has_store_documents =
    QStringLiteral(" از برگه سند انبار صادر شده است .... حذف امكان پذير نيست ");
// The card on the screen was deleted on another workstation meanwhile.
inline const QString gone = QStringLiteral(" سند فوق توسط كاربران ديگر حذف شده است ");
inline const QString no_such_card = QStringLiteral(" اين شماره توليد وجود ندارد ");

// The review marks' caption without a settings row.
inline const QString review_mark_default = QStringLiteral("کنترل شد");

}  // namespace production::card_texts
