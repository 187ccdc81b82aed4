#pragma once

namespace schema {
class catalogue;
}

namespace viewers::sales {

// Declares the sales view's tables and registers `sale_sanad_view` as a
// child window and with the cartable for its items of kind 24 (sales
// invoice).
void register_sales_viewers(schema::catalogue& tables);

}  // namespace viewers::sales
