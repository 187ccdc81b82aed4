#pragma once

namespace schema {
class catalogue;
}

namespace automation::item_views {

// The columns the views read that no other area declares.
void declare_item_view_tables(schema::catalogue& tables);
// The cartable's rows of the referred items' kinds, each with its view, so
// that open_cartable_item shows them (the salary slip's view stands apart).
void register_item_views(schema::catalogue& tables);

}  // namespace automation::item_views
