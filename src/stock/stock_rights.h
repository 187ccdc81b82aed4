#pragma once

#include "platform/ui/browse/record_buttons.h"
#include "startup/login_state.h"

namespace stock {

// The rights of the part and store masters: changing (new, save, back) and
// deleting, each its own right.
inline browse::record_rights stock_rights() {
    const auto& s = startup::login_state();
    return {s.right_stock_updateable, s.right_stock_deleteable};
}

}  // namespace stock
