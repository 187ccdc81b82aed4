#pragma once

#include "platform/db/connection.h"
#include "schema/entry_points.h"
#include "startup/login/login_session.h"
#include "startup/login_state.h"

#include <QString>

namespace test_support {

// The login of the base-data transfers' tests: the next year's database made
// first, with its schema, as it would stand on a server; then the shared
// connection on `year` as the login opens it, and user 1 ("u1") of company 1
// logged in on the local server with the right to change base data.
inline void log_in_beside_next_year(const db::connection_settings& settings, int year) {
    {
        db::connection next(settings, QStringLiteral("other_year"));
        next.open_year(year + 1);
        schema::run_schema_setup(next);
    }
    startup::connect_year(settings, QStringLiteral("local"), QString::number(year));
    startup::login_state_values& s = startup::login_state_mut();
    s.active_company = 1;
    s.user_serial = 1;
    s.active_user_name = QStringLiteral("u1");
    s.fiscal_year = QString::number(year);
    s.login_server = QStringLiteral("local");
    s.right_amkan_updateable = true;
}

}  // namespace test_support
