#pragma once

#include "production/formulas/formula_record.h"

namespace production {

// The three choices of the bulk fee change.
inline const QString fee_raise = QStringLiteral("افزايش");
inline const QString fee_lower = QStringLiteral("كاهش");
inline const QString fee_set = QStringLiteral("مساوي");
inline const QString fee_change_no_choice =
    QStringLiteral(" در جدول افزايش و كاهش هزينه نوع گزينه افزايش و كاهش مشخص نشده است ");
inline const QString fee_change_no_amount = QStringLiteral(" در جدول افزايش و كاهش هزينه مبلغ مشخص نشده است ");
inline const QString fee_change_question =
    QStringLiteral(" تغييرات در اطلاعات اصلي محصولات ميباشد لطفا دقت نماييد ..... ادامه ");
inline const QString fee_change_done = QStringLiteral(" تغييرات انجام گرديد ");

// A row of the materials grid: the material, the choice and the amount.
struct fee_change_row {
    QString part, part_name, add, quantity;
};

// The rows' check before anything changes: an amount without a choice, or
// a choice without an amount, names the first such row.
std::optional<formula_refusal> check_fee_changes(const std::vector<fee_change_row>& rows);

// In one transaction: each row's material, in row order, takes its new fee
// in the material lines of the company's product formulas (only those of
// `products` when any is given), its lines' amounts follow the fee, and the
// changed formulas' materials total and cost price follow their lines. A
// database error raises with nothing changed.
void apply_fee_changes(db::connection& conn, const std::vector<fee_change_row>& rows, const QStringList& products,
                       int company);

}  // namespace production
