#pragma once

namespace schema {
class catalogue;
}

namespace viewers::requests {

// Declares the request viewers' tables and registers `stock_request_view`
// and `kharid_request_view` as child windows, and with the cartable for its
// items of kinds 20 (goods request) and 23 (purchase request).
void register_request_viewers(schema::catalogue& tables);

}  // namespace viewers::requests
