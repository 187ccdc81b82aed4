/*
 * Lays out and prints the outside piecework sheet. The lines come from the window's stored rows
 * and the header texts from its boxes, so a header edited but not yet saved prints as edited. The
 * registration joins the layout and the print function under one layout name.
 */
#include "garment/outside/outside_print.h"

#include "garment/outside/tolid_cloth_mozd.h"
#include "garment/sheet/sheet_print.h"
#include "platform/db/connection.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "tools/report_frame.h"

#include <QComboBox>
#include <QLineEdit>

namespace garment {

// The box names have to agree with the filter names set in print_outside_sheet, mixed capitals
// included: mgirandeh, Mcargah and Mno_amal.
report::layout outside_print_layout() {
    using box = production_reports::list_print::caption_box;
    return product_lines_layout(
        outside_print_layout_name, outside_print_title,
        {box{QStringLiteral("mgirandeh"), QStringLiteral(": تحويل گيرنده"), 5897, 2511, 2416, 8382, 990},
         box{QStringLiteral("Mcargah"), QStringLiteral(": نام كارگاه"), 5897, 2916, 2416, 8382, 990},
         box{QStringLiteral("Mno_amal"), QStringLiteral(": نوع عمل"), 2520, 2916, 2416, 5007, 990}});
}

void print_outside_sheet(tolid_cloth_mozd& window) {
    if (window.new_sheet())
        return;
    const report::row_table rows = report::row_table::from(window.printed_rows());
    tools::framed_report r = tools::open_framed_report(db::shared(), outside_print_layout_name, outside_print_layout_name);
    // These carry header texts for the page; the rows were already chosen by printed_rows.
    r.frame.set_filter(QStringLiteral("MSERIAL"), window.mserial->text().trimmed());
    r.frame.set_filter(QStringLiteral("MDATE"), window.mdate->date_text());
    r.frame.set_filter(QStringLiteral("mserial_boresh"), window.mserial_boresh->currentText().trimmed());
    r.frame.set_filter(QStringLiteral("Mno_amal"), window.mno_amal->currentText().trimmed());
    r.frame.set_filter(QStringLiteral("mgirandeh"), window.mgirandeh->currentText().trimmed());
    r.frame.set_filter(QStringLiteral("Mcargah"), window.mcargah->currentText().trimmed());
    tools::show_report(r, rows, {}, &window);
}

void register_outside_print() {
    register_sheet_print<tolid_cloth_mozd>(outside_print_layout_name, outside_print_layout, print_outside_sheet);
}

}  // namespace garment
