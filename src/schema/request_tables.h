#pragma once

namespace schema {

class catalogue;

// The goods and purchase requests of the store and purchasing areas, as the
// cartable writes them and their viewers read and approve them: the heads
// stock_request and kharid_request with their lines (the `_radif` tables),
// who may request for which unit (stock_control_request,
// kharid_control_request), the requesting persons (stock_request_person,
// kharid_request_person), the line requirement flags of stock_setup and
// kharid_setup, and the purchase area's action log. Every area that reads or
// writes these tables declares them through this one function, so each
// column has one declaration.
void declare_request_tables(catalogue& cat);

}  // namespace schema
