#pragma once

namespace schema {
class catalogue;
}

namespace cartable::personal {

// The personal phone book Dabir_auto_tel, and the attachments' tables the
// messages and own documents keep their files in; the notebook's
// Dabir_auto_daily is declared with the cartable's tables.
void declare_personal_tables(schema::catalogue& tables);

}  // namespace cartable::personal
