#pragma once

namespace schema {
class catalogue;
}

namespace stock {

// Declares the stock area's tables into `cat` and registers its windows
// (the part editor `stock_part` and the store master `stock_stock`, child
// windows) with show_form.
void register_stock_area(schema::catalogue& cat);

}  // namespace stock
