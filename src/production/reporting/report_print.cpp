/*
 * Connects report forms to the print dispatch and turns a form's listing into a print preview.
 * Registration stores a builder under the layout's name; when the dispatch calls it with a window,
 * print_report_form opens the framed layout, fills its header from the form's filters and shows it
 * with the form's rows. Database and layout failures while doing so end in the error report.
 */
#include "production/reporting/report_print.h"

#include "main_window/print/print_dispatch.h"
#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "platform/report/row_table.h"
#include "platform/ui/report/report_form.h"
#include "startup/error_report.h"
#include "startup/forms/show_form.h"
#include "tools/report_frame.h"

#include <QComboBox>
#include <QLineEdit>

namespace production_reports {

void print_report_form(const report_print& print, const ui::report_form& form) {
    // The print takes the whole list and its totals.
    form.wait_for_listing();
    // With nothing listed no preview opens. The grid tested may differ from the one printed, as
    // rows_grid can name another.
    if (form.grid(print.rows_grid >= 0 ? print.rows_grid : print.grid)->data_row_count() == 0)
        return;
    try {
        tools::framed_report r = tools::open_framed_report(db::shared(), print.file.isEmpty() ? print.layout : print.file, print.report_id);
        const ui::report_filters values = form.filters();
        for (const auto& [field, control] : print.header)
            r.frame.set_filter(field, values.text(control));
        if (print.built_in_title)
            r.frame.keep_layout_title();
        if (!print.per_record.isEmpty())
            r.frame.format_per_record(print.per_record);
        // Runs after the header fields, title and formats are set, so it finds the frame already
        // prepared.
        if (print.extra)
            print.extra(r.frame, form);
        r.preview_caption = print.preview_caption;
        tools::show_report(r, print.database_rows ? form.result_rows(print.grid)
                                                  : form.result_table(print.grid));
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    } catch (const report::layout_error& e) {
        // A layout failure is wrapped as a database error, so that both kinds reach the user
        // through the same report.
        startup::report_error(db::db_error{QStringLiteral("layout"), print.layout, QString::fromUtf8(e.what())});
    }
}

void register_report_print(report_print print) {
    // Copied first, because print is moved into the builder in the same call that needs the name.
    const QString layout = print.layout;
    main_window::print::register_layout_builder(layout, [print = std::move(print)](QWidget& window) {
        if (auto* form = dynamic_cast<ui::report_form*>(&window))
            print_report_form(print, *form);
    });
}

void register_report_print(report_print print, report::layout_builder build) {
    // Reads print.layout before the next line moves print away.
    report::register_built_in_layout(print.layout, std::move(build));
    register_report_print(std::move(print));
}

void register_report_form(const QString& name, std::function<ui::report_declaration()> declare) {
    startup::register_form(name, startup::form_kind::child,
                           [declare = std::move(declare)] { return new ui::report_form(declare()); });
}

std::vector<std::pair<QString, QString>> range_header() {
    return {{QStringLiteral("MDATE1"), QStringLiteral("mdate1")}, {QStringLiteral("MDATE2"), QStringLiteral("mdate2")}};
}

void print_year_before_caption(tools::report_frame& frame) {
    frame.set_filter(QStringLiteral("daftar"), frame.values().fiscal_year + QStringLiteral("سال مالي "));
}

}  // namespace production_reports
