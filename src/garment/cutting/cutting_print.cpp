/*
 * Lays out the printed cutting sheet and fills it from an open cutting window. The layout has
 * heading boxes, the fabric lines, and one footer with the totals, the cutters, the sizes and the
 * signatures. Printing copies the cutter and size grids, sets the heading values, and gives the
 * report a hook that writes the copies into the footer when that section comes up. Layout and
 * filling meet only through control names, such as boresh1 or mserial, so a name changed on one
 * side must change on the other.
 */
#include "garment/cutting/cutting_print.h"

#include "garment/cutting/cutting_sheet.h"
#include "garment/cutting/tolid_cloth_boresh.h"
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

using report::control;
using report::control_kind;

// For metres and fees, which may have two decimals; money is printed with a whole-number pattern.
const QString figures = QStringLiteral("###,###.##");

// Labels and sums share one border, centring and font size, so the footer reads as a single table.
control footer_box(control_kind kind, const QString& name, int left, int top, int width, int height,
                   const QString& text = {}) {
    control c = report::make_control(kind, name, left, top, width, height, text);
    c.border = report::border_all;
    c.align = report::horizontal_alignment::center;
    c.font.size = 8.5;
    return c;
}

// Row n's top in the footer: two blocks of five rows.
int footer_row_top(int n) {
    // Rows are 390 apart, but row 6 starts 465 below row 5 (2505 to 2970), because row 5 is made
    // 450 high instead of 370 and ends at 2955. If footer_rows grows without new values here, the
    // added rows get top 0 and land on the totals.
    static const int tops[footer_rows] = {945, 1335, 1725, 2115, 2505, 2970, 3360, 3750, 4140, 4530};
    return tops[n - 1];
}

}  // namespace

report::layout cutting_print_layout() {
    using production_reports::column;
    production_reports::list_print m = production_reports::portrait_list(cutting_print_layout_name, 11000);
    m.with_dates = false;
    // Leaves room for the caption rows at 2200, 2550 and 2900.
    m.header_height = 3600;
    m.radif_x = 10000;
    // The columns run from right to left and touch: part_name covers 6500 to 10000, where the
    // radif column stands, and color covers 4970 to 6500. A changed width moves the columns after
    // it, and the totals in the footer repeat these positions.
    m.columns = {column(QStringLiteral("part_name"), QStringLiteral("نام پارچه"), 6500, 3500),
                 column(QStringLiteral("color"), QStringLiteral("رنگ"), 4970, 1530),
                 column(QStringLiteral("meter"), QStringLiteral("متراژ"), 3890, 1080, figures),
                 column(QStringLiteral("fee"), QStringLiteral("في"), 2390, 1500, figures),
                 column(QStringLiteral("money"), QStringLiteral("مبلغ"), 590, 1800, QStringLiteral("###,###"))};
    // The sheet's boxes, three rows above the headings, each beside its caption.
    using box = production_reports::list_print::caption_box;
    // Each caption stands to the right of its box: mserial covers 8000 to 9500 and its caption
    // starts at 9600. mpart_code has an empty caption of width 0 and sits directly left of the
    // product's name.
    m.captions = {box{QStringLiteral("mserial"), QStringLiteral(": شماره سريال"), 8000, 2200, 1500, 9600, 1300},
                  box{QStringLiteral("mdate"), QStringLiteral(": تاريخ"), 4800, 2200, 1500, 6400, 1000},
                  box{QStringLiteral("mpart"), QStringLiteral(": محصول"), 5400, 2550, 4100, 9600, 1300},
                  box{QStringLiteral("mpart_code"), QString(), 3700, 2550, 1600, 5300, 0},
                  box{QStringLiteral("mcargah"), QStringLiteral(": نام كارگاه"), 8000, 2900, 1500, 9600, 1300},
                  box{QStringLiteral("mquantity"), QStringLiteral(": تعداد"), 4800, 2900, 1500, 6400, 1000},
                  box{QStringLiteral("mserial_boresh"), QStringLiteral(": برنامه توليد"), 1600, 2900, 1500, 3200, 1200}};
    report::layout l = production_reports::list_print_layout(m);
    // A fixed caption in place of the frame's report title.
    if (control* title = l.find_control(QStringLiteral("Label11"))) {
        // With the new name, a later lookup of Label11 no longer finds this control, so the text
        // set here is not replaced that way.
        title->name = QStringLiteral("title_caption");
        title->text = cutting_print_title;
    }

    // One group over the whole sheet: its footer closes the fabric lines.
    report::group_level sheet;
    sheet.name = QStringLiteral("sheet");
    // The rows of one sheet share their serial, so the group does not break between them and its
    // footer comes once, after the last line.
    sheet.field = QStringLiteral("serial");
    sheet.footer.name = cutting_footer_band;
    // Holds the totals at the top, the titles at 675, the rows from 945 to 4900 and the
    // signatures, which end at 5650.
    sheet.footer.height = 6200;
    auto& f = sheet.footer.controls;
    f.push_back(footer_box(control_kind::label, QStringLiteral("sum_caption"), 4970, 0, 1530, 350, QStringLiteral("جمع ")));
    control meters = footer_box(control_kind::summary, QStringLiteral("sum_meter"), 3890, 0, 1080, 350);
    meters.data_field = QStringLiteral("meter");
    // The group spans the whole sheet, so a group sum is the sheet's total.
    meters.scope = report::summary_scope::group;
    meters.format = figures;
    f.push_back(meters);
    control money = footer_box(control_kind::summary, QStringLiteral("sum_money"), 590, 0, 1800, 350);
    money.data_field = QStringLiteral("money");
    money.scope = report::summary_scope::group;
    money.format = QStringLiteral("###,###");
    f.push_back(money);
    const std::pair<const char*, std::pair<int, int>> titles[] = {
        {"نام برشكار", {6510, 2500}}, {"سمت", {4970, 1550}}, {"في", {3890, 1080}}, {"سايز", {2055, 1000}}, {"تعداد", {1055, 1000}}};
    int t = 0;
    for (const auto& [text, place] : titles)
        f.push_back(footer_box(control_kind::label, QStringLiteral("footer_title%1").arg(++t), place.first, 675,
                               place.second, 300, QString::fromUtf8(text)));
    // The same lefts and widths as the titles above, so change both tables together. The gap from
    // 3055 to 3890 parts the size columns from the cutter columns.
    const std::pair<const char*, std::pair<int, int>> boxes[] = {{"boresh", {6510, 2500}}, {"samat", {4970, 1550}},
                                                                 {"fee", {3890, 1080}},    {"size", {2055, 1000}},
                                                                 {"quantity", {1055, 1000}}};
    // The boxes start without text, so rows with no cutter or size print as empty frames. The
    // third cutter's fee box, for example, is fee3.
    for (int n = 1; n <= footer_rows; ++n)
        for (const auto& [name, place] : boxes)
            f.push_back(footer_box(control_kind::label, QString::fromLatin1(name) + QString::number(n), place.first,
                                   footer_row_top(n), place.second, n == 5 ? 450 : 370));
    f.push_back(footer_box(control_kind::label, QStringLiteral("sign1"), 6510, 5300, 3000, 350,
                           QStringLiteral("نام  و امضا مسئول")));
    f.push_back(footer_box(control_kind::label, QStringLiteral("sign2"), 1055, 5300, 3000, 350,
                           QStringLiteral("نام و امضا مدير")));
    // Moved in last, because f refers to the controls inside sheet and must not be used after
    // this.
    l.groups.push_back(std::move(sheet));
    return l;
}

// Cutters and sizes are separate lists printed side by side; sharing a row does not link a cutter
// to a size.
void fill_cutting_footer(report::section& footer, const std::vector<QStringList>& cutters,
                         const std::vector<QStringList>& sizes) {
    const auto put = [&](const QString& name, const QString& text) {
        // A name the layout does not have is passed over.
        if (control* c = footer.find(name))
            c->text = text;
    };
    // Stops at the shorter of the list and the footer: three cutters fill rows 1 to 3, and entries
    // past footer_rows are not printed.
    for (int n = 1; n <= std::min<int>(footer_rows, int(cutters.size())); ++n) {
        const QStringList& r = cutters[std::size_t(n - 1)];
        // QStringList::value gives an empty text for a missing cell, so a short row leaves its box
        // blank.
        put(QStringLiteral("boresh%1").arg(n), r.value(cutter_cells::person_name));
        put(QStringLiteral("samat%1").arg(n), r.value(cutter_cells::samat));
        put(QStringLiteral("fee%1").arg(n), r.value(cutter_cells::fee));
    }
    // Counted apart from the cutters: with two cutters and six sizes, the size columns go on to
    // row 6.
    for (int n = 1; n <= std::min<int>(footer_rows, int(sizes.size())); ++n) {
        const QStringList& r = sizes[std::size_t(n - 1)];
        put(QStringLiteral("size%1").arg(n), r.value(size_cells::size));
        put(QStringLiteral("quantity%1").arg(n), r.value(size_cells::quantity));
    }
}

void print_cutting_sheet(tolid_cloth_boresh& window) {
    // The grids' rows as they are at this moment, typed or stored.
    const std::vector<QStringList> cutters = window.SSDBGrid_boreshcar->data_rows();
    const std::vector<QStringList> sizes = window.SSDBGrid_size->data_rows();
    tools::framed_report r = tools::open_framed_report(db::shared(), cutting_print_layout_name, cutting_print_layout_name);
    // The names from here on are those of the caption boxes in cutting_print_layout.
    r.frame.set_filter(QStringLiteral("mserial"), window.mserial->text().trimmed());
    r.frame.set_filter(QStringLiteral("mdate"), window.mdate->text());
    r.frame.set_filter(QStringLiteral("mserial_boresh"), window.mserial_boresh->text().trimmed());
    r.frame.set_filter(QStringLiteral("mpart"), window.mpart->text().trimmed());
    r.frame.set_filter(QStringLiteral("mpart_code"), window.mpart_code->text().trimmed());
    r.frame.set_filter(QStringLiteral("mcargah"), window.mcargah->currentText().trimmed());
    r.frame.set_filter(QStringLiteral("mquantity"), window.mquantity->text());
    report::run_hooks own;
    // The hook holds its own copies, so it depends neither on this function's locals nor on later
    // edits in the grids. It is handed sections by name and acts on the footer band alone.
    own.before_section = [cutters, sizes](report::section_event& e) {
        if (e.target.name.compare(cutting_footer_band, Qt::CaseInsensitive) == 0)
            fill_cutting_footer(e.target, cutters, sizes);
    };
    tools::show_report(r, report::row_table::from(window.printed_rows()), own, &window);
}

void register_cutting_print() {
    register_sheet_print<tolid_cloth_boresh>(cutting_print_layout_name, cutting_print_layout, print_cutting_sheet);
}

}  // namespace garment
