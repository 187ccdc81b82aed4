/*
 * Lays out the two printouts of the accessories window, the single sheet and the list of the last
 * search, and fills them when printing. Each has a layout function that places its columns and a
 * print function that opens the report under the same name, sets the header texts as filters and
 * then shows it with rows taken from the window. Values find their place by name, so a box or
 * column renamed in a layout must be renamed in the filters or the query too.
 */
#include "garment/accessories/accessories_print.h"

#include "garment/accessories/tolid_cloth_malzom.h"
#include "garment/sheet/sheet_print.h"
#include "platform/db/connection.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "production/reporting/list_layout.h"
#include "tools/report_frame.h"

#include <QComboBox>
#include <QLineEdit>

namespace garment {

namespace {
// Both layouts use this one format for figures and for their totals, so a total reads like the
// cells above it.
const QString whole_figures = QStringLiteral("###,###");
}

report::layout accessories_print_layout() {
    using production_reports::column;
    production_reports::list_print m = production_reports::portrait_list(accessories_print_layout_name, 9885);
    m.with_dates = false;
    m.header_height = 3720;
    m.detail_height = 330;
    m.radif_x = 9230;
    // The fiscal year and the print date stand under the logo, above the
    // sheet's framed rows, which reach the left edge.
    m.daftar_y = 1305;
    m.date_time_y = 1605;
    // The columns leave 50 units between them: part_name starts at 3600 and is 3950 wide, so it
    // ends at 7550, and malzom begins at 7600. malzom ends at 9200, just short of the row number
    // at 9230.
    m.columns = {centred(column(QStringLiteral("malzom"), QStringLiteral("كد كالا"), 7600, 1600)),
                 column(QStringLiteral("part_name"), QStringLiteral("نام كالا"), 3600, 3950),
                 centred(column(QStringLiteral("fee"), QStringLiteral("في"), 1900, 1650, whole_figures)),
                 centred(column(QStringLiteral("quantity"), QStringLiteral("تعداد"), 200, 1650, whole_figures))};
    using box = production_reports::list_print::caption_box;
    // The numbers give the value's left edge, top and width, then its caption's left edge and
    // width. The value of MSERIAL runs from 7460 to 8325 and its caption starts at 8382, on the
    // right, where Persian reading begins. mpart has no caption of its own, as it stands beside
    // mpart_name in the same row.
    m.captions = {box{QStringLiteral("MSERIAL"), QStringLiteral(": شماره سريال"), 7460, 2121, 865, 8382, 990},
                  box{QStringLiteral("MDATE"), QStringLiteral(": تاريخ"), 3735, 2121, 1152, 5007, 708},
                  box{QStringLiteral("mserial_boresh"), QStringLiteral(": برنامه توليد"), 575, 2121, 865, 1497, 990},
                  box{QStringLiteral("mpart_name"), QStringLiteral(": محصول"), 5762, 2526, 2557, 8382, 990},
                  box{QStringLiteral("mpart"), QString(), 4005, 2526, 1570, 4005, 0},
                  box{QStringLiteral("msize"), QStringLiteral(": سايز"), 575, 2526, 2300, 2900, 700},
                  box{QStringLiteral("Mcargah"), QStringLiteral(": نام كارگاه"), 5897, 2931, 2416, 8382, 990},
                  box{QStringLiteral("mcolor"), QStringLiteral(": رنگ"), 2520, 2931, 2416, 5007, 700}};
    report::layout l = sheet_list_layout(m, accessories_print_title);
    // 1900 and 1650 repeat the place of the fee column, 200 and 1650 that of the quantity column,
    // so a column moved above needs the same move here for the total to stay under it.
    l.groups.push_back(sheet_footer(825, {1900, 1650}, {{"quantity", 200, 1650, whole_figures}}, 540,
                                    {{"sign1", "نام  و امضا مسئول", 7815}, {"sign2", "نام و امضا مدير", 3645}}));
    return l;
}

report::layout accessories_list_layout() {
    using production_reports::column;
    production_reports::list_print m = production_reports::landscape_list(accessories_list_layout_name);
    m.columns = {column(QStringLiteral("serial"), QStringLiteral("سريال"), 13570, 950),
                 column(QStringLiteral("date"), QStringLiteral("تاريخ"), 12470, 1050),
                 column(QStringLiteral("part_name"), QStringLiteral("محصول"), 9970, 2450),
                 column(QStringLiteral("cargah"), QStringLiteral("نام کارگاه"), 8470, 1450),
                 column(QStringLiteral("malzom"), QStringLiteral("ملزومات"), 7170, 1250),
                 column(QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 6170, 950),
                 column(QStringLiteral("color"), QStringLiteral("رنگ"), 5070, 1050),
                 column(QStringLiteral("size"), QStringLiteral("سايز"), 4070, 950),
                 column(QStringLiteral("quantity"), QStringLiteral("تعداد"), 2870, 1150, whole_figures),
                 column(QStringLiteral("fee"), QStringLiteral("في"), 1570, 1250, whole_figures),
                 column(QStringLiteral("money"), QStringLiteral("مبلغ"), 70, 1450, whole_figures)};
    // The names must be those of columns listed above. fee is not among them, since a sum of unit
    // fees has no meaning.
    production_reports::total_columns(m.columns, {"quantity", "money"});
    for (production_reports::list_column& c : m.columns)
        c.total_format = whole_figures;
    report::layout l = production_reports::list_print_layout(m);
    // A fixed title in place of the frame's looked-up one.
    if (report::control* t = l.find_control(QStringLiteral("Label11"))) {
        t->name = QStringLiteral("Label1");
        t->text = accessories_list_title;
    }
    return l;
}

void print_accessories_sheet(tolid_cloth_malzom& window) {
    tools::framed_report r =
        tools::open_framed_report(db::shared(), accessories_print_layout_name, accessories_print_layout_name);
    r.frame.set_filter(QStringLiteral("MSERIAL"), window.mserial->text().trimmed());
    r.frame.set_filter(QStringLiteral("MDATE"), window.mdate->date_text());
    r.frame.set_filter(QStringLiteral("mserial_boresh"), window.mserial_boresh->currentText().trimmed());
    // The window and the report use the name mpart differently: the window's mpart holds the
    // product's name and goes to mpart_name, while the report's mpart takes the code from
    // mpart_code.
    r.frame.set_filter(QStringLiteral("mpart_name"), window.mpart->text().trimmed());
    r.frame.set_filter(QStringLiteral("mpart"), window.mpart_code->text().trimmed());
    r.frame.set_filter(QStringLiteral("msize"), window.msize->currentText().trimmed());
    r.frame.set_filter(QStringLiteral("Mcargah"), window.mcargah->currentText().trimmed());
    r.frame.set_filter(QStringLiteral("mcolor"), window.mcolor->currentText().trimmed());
    tools::show_report(r, report::row_table::from(window.printed_rows()), {}, &window);
}

void print_accessories_list(tolid_cloth_malzom& window) {
    tools::framed_report r =
        tools::open_framed_report(db::shared(), accessories_list_layout_name, accessories_list_layout_name);
    // The dates as typed: an empty one prints as the mask.
    r.frame.set_filter(QStringLiteral("MDATE1"), window.mdate1->date_text());
    r.frame.set_filter(QStringLiteral("MDATE2"), window.mdate2->date_text());
    tools::show_report(r, report::row_table::from(window.found_rows()), {}, &window);
}

// The names registered here are the ones the print functions open, so a layout and its print
// function must stay paired under one name.
void register_accessories_print() {
    register_sheet_print<tolid_cloth_malzom>(accessories_print_layout_name, accessories_print_layout,
                                             print_accessories_sheet);
    register_sheet_print<tolid_cloth_malzom>(accessories_list_layout_name, accessories_list_layout,
                                             print_accessories_list);
}

}  // namespace garment
