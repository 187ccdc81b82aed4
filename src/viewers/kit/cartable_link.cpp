#include "viewers/kit/referral_context.h"

// The cartable's current-item service is not merged yet: until it is, the
// cartable counts as closed.
namespace viewers {

cartable_state read_cartable() { return {}; }

void show_reply_in_cartable(qint64, const QString&) {}

}  // namespace viewers
