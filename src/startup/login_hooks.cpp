/*
 * Hands the platform small functions that look up the login state when called, so they can be
 * installed before any login and follow later company or user changes.
 */
#include "startup/login_hooks.h"

#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/program_hooks.h"
#include "startup/error_report.h"
#include "startup/login_state.h"

namespace startup {

void install_login_hooks() {
    ui::set_layout_folder_hook([] { return login_state().layout_report_folder; });
    // Returns a copy of the identity, so a log row keeps the values of its moment.
    browse::set_log_identity_hook([] {
        const auto& s = login_state();
        return browse::log_identity{s.user_serial, s.active_user_name, s.active_company};
    });
    ui::program_hooks h;
    h.report_error = [](const db::db_error& error) { report_error(error); };
    h.login_date = [] { return login_state().login_date; };
    h.zoom_percent = [] { return login_state().zoom_percent; };
    ui::set_program_hooks(std::move(h));
}

}  // namespace startup
