#pragma once

namespace schema {
class catalogue;
}

namespace production {

// Declares the production area's tables into `cat` and registers its
// windows with show_form.
void register_production_area(schema::catalogue& cat);

}  // namespace production
