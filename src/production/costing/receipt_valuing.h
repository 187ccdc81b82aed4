#pragma once

// Valuing the store receipts of finished products at their calculated cost
// price, without any window: the plain mean of the cards' four per-unit cost
// prices per product, and the writing of the chosen mean as the fee of every
// receipt line of the product in a receipt period.
//
//     const auto rows = product_averages(conn, company, {range, "%", "", ""});
//     value_receipts(conn, company, {receipt_range, "", ""}, rows, valuation_basis::monthly);

#include "platform/db/decimal.h"
#include "production/costing/costing.h"

#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace production {

// In the order the basis drop-down offers them.
enum class valuation_basis { monthly, monthly_mali, periodic, periodic_mali };
const QStringList& valuation_basis_texts();

struct card_selection {
    costing::date_range range;
    QString part_pattern;  // LIKE pattern; empty or "%" selects every part
    QString stock;         // product store code; empty: all
    QString center;        // cost centre code; empty: all
};

struct product_average {
    QString part;
    QString name;
    // Means of tamam, tamam_r, tamam_doreh and tamam_doreh_r, in basis
    // order, each rounded to two decimals.
    std::array<db::decimal, 4> means;
};

// The company's final, not void cards of the selection, per product in code
// order; every card counts once, a card never costed counts with 0.
std::vector<product_average> product_averages(db::connection& conn, int company, const card_selection& s);

struct receipt_selection {
    costing::date_range range;
    QString stock;   // receipt store; empty: all
    QString center;  // cost centre of the lines; empty: all
};

// Writes the basis's mean of each row as the fee of every receipt line of
// its product in the selection (amount = fee × quantity, the same for the
// I_ columns, rounded to cents), in one transaction; rows whose mean is 0
// keep their fees. Returns the lines changed.
int value_receipts(db::connection& conn, int company, const receipt_selection& s,
                   const std::vector<product_average>& rows, valuation_basis basis);

// The first and last date of the company's store documents, when it has any.
std::optional<costing::date_range> store_document_dates(db::connection& conn, int company);

}  // namespace production
