#pragma once

namespace schema {
class catalogue;
}

namespace viewers::proforma {

// Declares the sales views' tables and registers the pro-forma and the
// customer request views as the cartable's viewers of their referrals.
void register_proforma_viewers(schema::catalogue& tables);

}  // namespace viewers::proforma
