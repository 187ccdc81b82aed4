#pragma once

namespace schema {
class catalogue;
}

namespace viewers::sale_rules {

// The columns of the price rules (sale_price), the discount rules
// (sale_takhfif) and the parts' list price that the look-ups read.
void declare_sale_rule_tables(schema::catalogue& cat);

}  // namespace viewers::sale_rules
