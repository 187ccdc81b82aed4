/*
 * Ties the print area to the program's registries at start. Toolbar commands are bound by name to
 * the press functions, the two help windows become forms made by a factory, and the help report
 * becomes a layout builder that the print dispatch can find. No window is built here; the lambdas
 * only hold the work for later.
 */
#include "main_window/print/main_window_print.h"

#include "main_window/commands.h"
#include "main_window/grid_tools.h"
#include "main_window/print/export_box.h"
#include "main_window/print/help_window.h"
#include "main_window/print/layout_tools.h"
#include "main_window/print/new_features.h"
#include "main_window/print/print_dispatch.h"
#include "startup/forms/show_form.h"

namespace main_window::print {

void register_main_window_print() {
    main_window::register_grid_tools();
    main_window::register_toolbar_command(QStringLiteral("printer"), [](const QString&) { press_printer(); });
    main_window::register_toolbar_command(QStringLiteral("save_attrib_grid"),
                                          [](const QString&) { press_save_attrib_grid(); });
    main_window::register_toolbar_command(QStringLiteral("clear_attrib_grid"),
                                          [](const QString&) { press_clear_attrib_grid(); });
    main_window::register_toolbar_command(QStringLiteral("designer"), [](const QString&) { press_designer(); });
    // The one command here that uses the text handed to it; the others drop their argument.
    main_window::register_toolbar_command(QStringLiteral("report_export"),
                                          [](const QString& text) { export_active_window(text); });
    startup::register_form(QStringLiteral("help_system"), startup::form_kind::modal,
                           [] { return new help_system(); });
    startup::register_form(QStringLiteral("help_system_new"), startup::form_kind::child,
                           [] { return new help_system_new(); });
    // The builder accepts any window, so the cast decides: for a window of another class it gives
    // null and nothing is shown, yet show_layout still returns true.
    register_layout_builder(QStringLiteral("help_system_rep"), [](QWidget& window) {
        if (auto* chooser = dynamic_cast<help_system_detail*>(&window))
            show_help_report(chooser->selection());
    });
}

}  // namespace main_window::print
