#include "garment/area/garment_area.h"

#include "garment/cutting/cutting_tables.h"

namespace garment {

void declare_garment_tables(schema::catalogue& cat) { declare_cutting_tables(cat); }

void register_garment_forms() {}

}  // namespace garment
