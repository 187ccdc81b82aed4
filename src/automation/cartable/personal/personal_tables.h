#pragma once

namespace schema {
class catalogue;
}

namespace cartable::personal {

// The personal phone book Dabir_auto_tel; the notebook's Dabir_auto_daily
// and the own documents' data_public rows are declared with the cartable's
// and the attachments' tables.
void declare_personal_tables(schema::catalogue& tables);

}  // namespace cartable::personal
