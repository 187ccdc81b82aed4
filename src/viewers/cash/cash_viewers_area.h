#pragma once

namespace schema {
class catalogue;
}

namespace viewers::cash {

// Declares the cash documents' tables and registers the cash viewers with
// the cartable for their items (kinds 14 cash receipt, 15 cash payment, 16
// received cheques and 17 paid cheque), which registers them as child
// windows too.
void register_cash_viewers(schema::catalogue& tables);

}  // namespace viewers::cash
