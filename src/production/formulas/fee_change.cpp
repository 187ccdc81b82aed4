/*
 * Checks the rows of a material fee change and then applies them to the formula lines, carrying
 * the result through line amounts to formula totals. The check is separate from the update, which
 * does not repeat it and skips rows it cannot use, so callers run check_fee_changes() first to
 * have a half-filled row reported.
 */
#include "production/formulas/fee_change.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace production {

// A row passes when choice and amount are both given or both missing. The first offending row is
// returned with its index from 0. An amount of zero counts as missing, so a fee cannot be set to 0
// through a checked row.
std::optional<formula_refusal> check_fee_changes(const std::vector<fee_change_row>& rows) {
    for (int i = 0; i < int(rows.size()); ++i) {
        const bool chosen = !rows[i].add.trimmed().isEmpty();
        const bool has_amount = !db::read_decimal(rows[i].quantity).is_zero();
        if (has_amount && !chosen)
            return formula_refusal{fee_change_no_choice, QStringLiteral("SSDBGrid1"), i};
        if (chosen && !has_amount)
            return formula_refusal{fee_change_no_amount, QStringLiteral("SSDBGrid1"), i};
    }
    return std::nullopt;
}

void apply_fee_changes(db::connection& conn, const std::vector<fee_change_row>& rows, const QStringList& products,
                       int company) {
    // The formulas in scope: every formula of the company, or those of the
    // listed products.
    QString scope;
    QVariantList scope_values;
    if (!products.isEmpty()) {
        QStringList marks;
        for (const QString& p : products) {
            marks << QStringLiteral("?");
            scope_values << p.trimmed();
        }
        scope = QStringLiteral(" AND serial IN (SELECT serial FROM tolid_product WHERE company = ? AND part IN (") +
                marks.join(u',') + QStringLiteral("))");
        // The company goes in front because its placeholder precedes those of the parts: two
        // products give company, first, second.
        scope_values.prepend(company);
    }
    // One transaction covers lines and totals, so they are committed together.
    db::transaction t(conn);
    QStringList materials;
    for (const fee_change_row& r : rows) {
        const QString choice = r.add.trimmed();
        const QString part = r.part.trimmed();
        if (choice.isEmpty() || part.isEmpty())
            continue;
        const QString a = db::read_decimal(r.quantity).to_string(2);
        QString new_fee;
        // The amount is added as it stands, not as a percentage. Two rows for the same part apply
        // one after the other, so raising by 10 twice adds 20.
        if (choice == fee_raise)
            new_fee = conn.sql().exact_sum_of({QStringLiteral("fee"), QStringLiteral("?")});
        else if (choice == fee_lower)
            new_fee = conn.sql().exact_difference(QStringLiteral("fee"), QStringLiteral("?"));
        else if (choice == fee_set)
            new_fee = QStringLiteral("?");
        else
            continue;
        const QString where = QStringLiteral(" WHERE company = ? AND part = ?") + scope;
        conn.exec(QStringLiteral("UPDATE tolid_product_mavad SET fee = ") + new_fee + where,
                  QVariantList{a, company, part} + scope_values);
        // A second statement, because within one UPDATE standard SQL would still read the old fee.
        // A fee of 100 raised by 10 with quantity 2.5 gives 110 here and an amount of 275.
        conn.exec(QStringLiteral("UPDATE tolid_product_mavad SET amount = round(") +
                      conn.sql().exact_product(QStringLiteral("fee"), QStringLiteral("quantity")) +
                      QStringLiteral(", 2)") + where,
                  QVariantList{company, part} + scope_values);
        materials << part;
    }
    if (!materials.isEmpty()) {
        // The changed formulas' totals follow their lines at once, so a card
        // never copies a stale standard cost.
        QStringList marks;
        QVariantList values{company};
        for (const QString& m : materials) {
            marks << QStringLiteral("?");
            values << m;
        }
        const QString lines_total = QStringLiteral(
            "(SELECT coalesce(sum(L.amount), 0) FROM tolid_product_mavad L "
            "WHERE L.company = tolid_product.company AND L.serial = tolid_product.serial)");
        // Totals are summed afresh for every formula of the company that contains a changed part,
        // including those outside the product scope. The sum is written out twice because tamam
        // would otherwise read the old mavad.
        conn.exec(QStringLiteral("UPDATE tolid_product SET mavad = ") + lines_total +
                      QStringLiteral(", tamam = ") + conn.sql().exact_sum_of({QStringLiteral("expense"), lines_total}) +
                      QStringLiteral(" WHERE company = ? AND serial IN (SELECT serial FROM tolid_product_mavad "
                                     "WHERE company = ? AND part IN (") +
                      marks.join(u',') + QStringLiteral("))"),
                  QVariantList{company} + values);
    }
    t.commit();
}

}  // namespace production
