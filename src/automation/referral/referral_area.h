#pragma once

namespace schema {
class catalogue;
}

namespace automation::referral {

// The organisation chart the picker reads.
void declare_referral_tables(schema::catalogue& tables);
// The recipient picker, shown modally by the windows that refer items.
void register_referral_forms();

}  // namespace automation::referral
