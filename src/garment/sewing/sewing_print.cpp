/*
 * Builds the page layout of the printed sewing sheet and fills it from an open window. Layout and
 * printing meet through names: each caption box carries the name of a filter that
 * print_sewing_sheet sets, so a name changed on one side must change on the other. The header
 * values are taken from the window's boxes at the moment of printing, while the lines come from
 * its printed_rows(). Registration hands both functions over under the one layout name.
 */
#include "garment/sewing/sewing_print.h"

#include "garment/sewing/tolid_cloth_dokht.h"
#include "garment/sheet/sheet_print.h"
#include "platform/db/connection.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "production/reporting/list_layout.h"
#include "tools/report_frame.h"

#include <QComboBox>
#include <QLineEdit>

namespace garment {

report::layout sewing_print_layout() {
    using production_reports::column;
    production_reports::list_print m = production_reports::portrait_list(sewing_print_layout_name, 9885);
    m.with_dates = false;
    m.header_height = 3720;
    m.detail_height = 330;
    m.radif_x = 9230;
    // The print date stands above the fiscal year, clear of the row of the
    // serial, the date and the production plan.
    m.date_time_y = 1500;
    const QString whole = QStringLiteral("###,###");
    // The two numbers of a column are its left edge and width, listed here from right to left.
    // Neighbours must not overlap: quantity ends at 200 + 1036 = 1236, just before size starts at
    // 1252.
    m.columns = {centred(column(QStringLiteral("riz"), QStringLiteral("كد خط دوختي"), 8115, 1097)),
                 column(QStringLiteral("dokht"), QStringLiteral("متن خط دوختي"), 3635, 4471),
                 centred(column(QStringLiteral("color"), QStringLiteral("رنگ"), 2190, 1420)),
                 centred(column(QStringLiteral("size"), QStringLiteral("سايز"), 1252, 930, whole)),
                 centred(column(QStringLiteral("quantity"), QStringLiteral("تعداد"), 200, 1036, whole))};
    using box = production_reports::list_print::caption_box;
    // The product code has no label of its own. It shares the height 2526 with the product name
    // and ends at 4005 + 1570 = 5575, left of the name's 5762.
    m.captions = {box{QStringLiteral("MSERIAL"), QStringLiteral(": شماره سريال"), 7460, 2121, 865, 8382, 990},
                  box{QStringLiteral("MDATE"), QStringLiteral(": تاريخ"), 3735, 2121, 1152, 5007, 708},
                  box{QStringLiteral("mserial_boresh"), QStringLiteral(": برنامه توليد"), 575, 2121, 865, 1497, 990},
                  box{QStringLiteral("mpart_name"), QStringLiteral(": محصول"), 5762, 2526, 2557, 8382, 990},
                  box{QStringLiteral("mpart"), QString(), 4005, 2526, 1570, 4005, 0},
                  box{QStringLiteral("Mcargah"), QStringLiteral(": نام كارگاه"), 2520, 2931, 2416, 5007, 990},
                  box{QStringLiteral("mperson_name"), QStringLiteral(": نام دوزنده"), 5897, 2916, 2416, 8382, 990}};
    report::layout l = sheet_list_layout(m, sewing_print_title);
    // The footer repeats the positions of the size and quantity columns. Moving either column
    // means changing its pair here too, or the total no longer stands under the pieces.
    l.groups.push_back(sheet_footer(825, {1252, 930}, {{"quantity", 200, 1036, whole}}, 540,
                                    {{"sign1", "نام  و امضا مسئول", 7815}, {"sign2", "نام و امضا مدير", 3645}}));
    return l;
}

void print_sewing_sheet(tolid_cloth_dokht& window) {
    tools::framed_report r = tools::open_framed_report(db::shared(), sewing_print_layout_name, sewing_print_layout_name);
    r.frame.set_filter(QStringLiteral("MSERIAL"), window.mserial->text().trimmed());
    r.frame.set_filter(QStringLiteral("MDATE"), window.mdate->date_text());
    r.frame.set_filter(QStringLiteral("mserial_boresh"), window.mserial_boresh->currentText().trimmed());
    r.frame.set_filter(QStringLiteral("mpart_name"), window.mpart->text().trimmed());
    r.frame.set_filter(QStringLiteral("mpart"), window.mpart_code->text().trimmed());
    r.frame.set_filter(QStringLiteral("Mcargah"), window.mcargah->currentText().trimmed());
    r.frame.set_filter(QStringLiteral("mperson_name"), window.list_person->currentText().trimmed());
    tools::show_report(r, report::row_table::from(window.printed_rows()), {}, &window);
}

void register_sewing_print() {
    register_sheet_print<tolid_cloth_dokht>(sewing_print_layout_name, sewing_print_layout, print_sewing_sheet);
}

}  // namespace garment
