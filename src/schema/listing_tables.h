#pragma once

#include <QString>
#include <QVariant>

namespace schema {

class catalogue;

// The columns of the other programs' document tables that the listing
// routines read (voucher, cash, store, invoice and letter heads and lines);
// their owners declare the rest.
void declare_listing_tables(catalogue& cat);
// The invoices a cash document settles (`nagad_sanad_factor`).
void declare_cash_factor_table(catalogue& cat);

// The value that a flag column of those tables such as `final` holds for
// `flag`, typed as the column is (some programs keep their flags as one
// character).
QVariant listing_flag(const QString& table, const QString& column, int flag);

}  // namespace schema
