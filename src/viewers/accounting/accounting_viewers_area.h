#pragma once

namespace schema {
class catalogue;
}

namespace viewers::accounting {

// Declares the voucher viewer's and the dashboard's tables, registers
// `hasab_sanad_view` with the cartable for its items of kind 13 (the
// accounting voucher; registering the kind registers the child window) and
// `hasab_dashbord` as a child window of the main window.
void register_accounting_viewers(schema::catalogue& tables);

}  // namespace viewers::accounting
