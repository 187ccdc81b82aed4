#pragma once

namespace schema {
class catalogue;
}

namespace automation {

// The senders' tables.
void declare_messaging_tables(schema::catalogue& tables);
// The windows sms_form, email_form and fax_form, opened by the partner cards.
void register_messaging_forms();

}  // namespace automation
