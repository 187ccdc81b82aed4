/*
 * Enters the windows of the tools area in the startup form registry, pairing a text name with a
 * form kind and a factory for each. Nothing is constructed during registration, since the widgets
 * are created inside the lambdas.
 */
#include "tools/tools_area.h"

#include "startup/forms/show_form.h"
#include "tools/backup_window.h"
#include "tools/designer_report.h"
#include "tools/information.h"
#include "tools/page_setup_window.h"
#include "tools/report_titles.h"
#include "tools/saved_reports.h"

namespace tools {

// The factories capture nothing and make a new window on each call, returned as a raw pointer that
// is not kept here. BACKUP_system and save_report are registered as modal, the other six as child.
void register_tools_forms() {
    startup::register_form(QStringLiteral("tittle_report"), startup::form_kind::child,
                           [] { return new tittle_report; });
    startup::register_form(QStringLiteral("printer_driver"), startup::form_kind::child,
                           [] { return new printer_driver; });
    startup::register_form(QStringLiteral("BACKUP_system"), startup::form_kind::modal,
                           [] { return new backup_system; });
    startup::register_form(QStringLiteral("information"), startup::form_kind::child, [] { return new information; });
    startup::register_form(QStringLiteral("save_report"), startup::form_kind::modal, [] { return new save_report; });
    startup::register_form(QStringLiteral("load_report"), startup::form_kind::child, [] { return new load_report; });
    startup::register_form(QStringLiteral("designer_report"), startup::form_kind::child,
                           [] { return new designer_report; });
    startup::register_form(QStringLiteral("viewer"), startup::form_kind::child, [] { return new viewer; });
}

}  // namespace tools
