#pragma once

#include "schema/catalogue.h"

#include <functional>

namespace db {
class connection;
}

namespace startup {

// The tables the start-up, the login and the exit read and write. Their
// owners extend them with their own columns later.
void declare_login_tables(schema::catalogue& c);

// Default captions of the two review marks where a settings row has neither.
void fill_review_mark_titles(db::connection& conn, const std::function<void()>& before_changes = {});
// Registers the per-login data steps above with the schema set-up.
void register_login_steps();

}  // namespace startup
