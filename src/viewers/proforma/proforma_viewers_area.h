#pragma once

namespace schema {
class catalogue;
}

namespace viewers::proforma {

// Declares the sales views' tables and registers the pro-forma view as the
// cartable's viewer of referred pro-formas.
void register_proforma_viewers(schema::catalogue& tables);

}  // namespace viewers::proforma
