#pragma once

namespace schema {
class catalogue;
}

namespace production {

// Every table of the production area, one group per function below; the
// area's registration declares them all through declare_production_tables.
// A new part of the area (cards, costing, programmes, daily sheets) adds its
// group here and to the list in production_tables.cpp.
void declare_formula_tables(schema::catalogue& cat);
void declare_card_tables(schema::catalogue& cat);
void declare_machine_tables(schema::catalogue& cat);
void declare_production_log(schema::catalogue& cat);
// Production programmes, monthly programmes and daily sheets, with what
// they read of the contracts and partners.
void declare_programme_tables(schema::catalogue& cat);
// The invoice and store lines the fee suggestion reads (the family's other
// programs write them).
void declare_fee_sources(schema::catalogue& cat);
// The production settings, account finding, expense codes and the ledger
// tables they read (setup_tables.cpp).
void declare_setup_tables(schema::catalogue& cat);
// The store documents made from production cards.
void declare_store_document_tables(schema::catalogue& cat);
// What the cost calculations write beside the cards: the balances record
// (costing_tables.cpp).
void declare_costing_tables(schema::catalogue& cat);

void declare_production_tables(schema::catalogue& cat);

}  // namespace production
