#pragma once

namespace schema {
class catalogue;
}

namespace viewers::cash {

// The cash documents' tables as the family's cash program keeps them: the
// columns of nagad_sanad that no other area declares, the settled invoices,
// the cash settings the viewers read, the pages and bank accounts they
// name, and the cash log. Every column has its default, so a settings row made with the
// company alone is whole.
void declare_cash_tables(schema::catalogue& tables);

}  // namespace viewers::cash
