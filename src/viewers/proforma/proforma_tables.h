#pragma once

namespace schema {
class catalogue;
}

namespace viewers::proforma {

// The tables the sales views read: the sales settings row, the pro-forma's
// supplementary details, the document routine's tables with the pro-forma's
// head and line columns, the partners' kind and the scanned pages.
void declare_proforma_tables(schema::catalogue& cat);

}  // namespace viewers::proforma
