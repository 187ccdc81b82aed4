/*
 * Lays out the routing sheet for paper and previews it for the window. routing_print_layout fixes
 * the columns, header boxes and closing totals by name, and print_routing_sheet supplies the
 * header texts from the window's boxes and the lines from its printed_rows. The names on the two
 * sides have to agree, and register_routing_print ties the layout and the print function to one
 * layout name.
 */
#include "garment/routing/routing_print.h"

#include "garment/routing/tolid_cloth_dokht_riz.h"
#include "garment/sheet/sheet_print.h"
#include "platform/db/connection.h"
#include "production/reporting/list_layout.h"
#include "tools/report_frame.h"

#include <QLineEdit>

namespace garment {

namespace {

using report::control;
using report::control_kind;

const QString totals_format = QStringLiteral("###,###.###");

}  // namespace

report::layout routing_print_layout() {
    using production_reports::column;
    production_reports::list_print m = production_reports::portrait_list(routing_print_layout_name, 9885);
    m.with_dates = false;
    m.header_height = 3180;
    m.detail_height = 345;
    m.radif_x = 9230;
    // Columns run from right to left, each a left edge and a width that stops short of its
    // neighbour: the operation text ends at 4310 + 4471 = 8781, before the code column at 8790.
    // Widening one means moving those to its left. The first argument is a column name of
    // printed_routing's query.
    m.columns = {centred(column(QStringLiteral("riz"), QStringLiteral("كد"), 8790, 420)),
                 column(QStringLiteral("dokht"), QStringLiteral("متن خط دوختي"), 4310, 4471),
                 centred(column(QStringLiteral("machine"), QStringLiteral("نوع ماشين"), 2865, 1420)),
                 centred(column(QStringLiteral("line2"), QStringLiteral("خط بالانس"), 1927, 930, QStringLiteral("###.###"))),
                 centred(column(QStringLiteral("second"), QStringLiteral("زمان"), 1010, 895, totals_format)),
                 centred(column(QStringLiteral("money"), QStringLiteral("في"), 195, 790, QStringLiteral("###,###")))};
    using box = production_reports::list_print::caption_box;
    // These names are the keys print_routing_sheet passes to set_filter; renaming a box here means
    // renaming it there.
    m.captions = {box{QStringLiteral("MSERIAL"), QStringLiteral(": شماره سريال"), 7460, 2256, 865, 8382, 990},
                  box{QStringLiteral("mpart_name"), QStringLiteral(": محصول"), 2522, 2256, 2557, 5142, 990},
                  box{QStringLiteral("mpart"), QString(), 765, 2256, 1570, 765, 0}};
    report::layout l = sheet_list_layout(m, routing_print_title);

    // One group over the whole sheet: its footer closes the lines.
    report::group_level sheet = sheet_footer(
        990, {2872, 1420}, {{"second", 1005, 895, totals_format}, {"line2", 1927, 930, totals_format}}, 675,
        {{"sign1", "نام  و امضا مسئول", 7815}, {"sign2", "نام و امضا مدير", 4320}});
    // Added before the group is moved into the layout, because sheet is not to be used after the
    // move.
    sheet.footer.controls.push_back(footer_box(control_kind::label, QStringLiteral("sum_money"), 200, 0, 790));
    l.groups.push_back(std::move(sheet));
    return l;
}

void print_routing_sheet(tolid_cloth_dokht_riz& window) {
    tools::framed_report r = tools::open_framed_report(db::shared(), routing_print_layout_name, routing_print_layout_name);
    r.frame.set_filter(QStringLiteral("MSERIAL"), window.mserial->text().trimmed());
    r.frame.set_filter(QStringLiteral("mpart_name"), window.mpart->text().trimmed());
    r.frame.set_filter(QStringLiteral("mpart"), window.mpart_code->text().trimmed());
    tools::show_report(r, report::row_table::from(window.printed_rows()), {}, &window);
}

void register_routing_print() {
    register_sheet_print<tolid_cloth_dokht_riz>(routing_print_layout_name, routing_print_layout, print_routing_sheet);
}

}  // namespace garment
