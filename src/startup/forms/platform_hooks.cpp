/*
 * Routes the browsing forms' prompts to the shared message, question, notice and error functions,
 * after installing the login hooks.
 */
#include "startup/forms/platform_hooks.h"

#include "platform/ui/browse/browse_controller.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/login_hooks.h"

namespace startup {

void install_platform_hooks() {
    install_login_hooks();
    browse::prompts p;
    p.notice = [](const QString& text) { show_msg_box(text); };
    p.ask = [](const QString& text) { return ask_yesno(text); };
    p.short_notice = [](const QString& text) { show_notice(text); };
    p.error = [](const db::db_error& error) { report_error(error); };
    browse::set_standard_prompts(std::move(p));
}

namespace {
// Initialising this constant makes the call during static initialisation; the comma expression
// supplies its value.
const bool hooks_installed = (install_platform_hooks(), true);
}  // namespace

}  // namespace startup
