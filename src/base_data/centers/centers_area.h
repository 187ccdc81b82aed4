#pragma once

namespace schema {
class catalogue;
}

namespace centers {

// The cost centre tables and windows, made known at start.
void register_centers_area(schema::catalogue& cat);

}  // namespace centers
