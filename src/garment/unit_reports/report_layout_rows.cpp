/*
 * Turns one table row into the printed list that the production reporting code lays out, and
 * registers that list as a window's built-in layout and print. Control runs from
 * register_layout_row through print_of to register_list_print, while row_layout stops at the
 * layout and registers nothing. Places the row does not give are worked out from its print width
 * or left to the list's defaults.
 */
#include "garment/unit_reports/report_layout_rows.h"

#include "platform/report/layout_file.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/report_print.h"

#include <algorithm>

namespace garment {

namespace {

const QString whole = QStringLiteral("###,###");
const QString units = QStringLiteral("###,###.###");

production_reports::list_print print_of(const layout_row& r, const std::vector<printed_column>& columns) {
    production_reports::list_print m;
    m.layout = QString::fromLatin1(r.name);
    m.print_width = r.width;
    m.header_height = r.header;
    m.detail_height = r.detail;
    m.footer_height = r.footer;
    // Integer halves centre boxes 5955 and 3540 wide: a row 9900 wide puts them at 1972 and 3180.
    m.company_x = (r.width - 5955) / 2;
    m.title_x = (r.width - 3540) / 2;
    m.date_x = r.date_x;
    m.date_caption_x = r.date_x + 1411;
    m.daftar_x = 660;
    m.date_time_x = 220;
    m.radif_x = r.radif_x;
    m.total_caption_x = r.total_caption_x;
    m.page_x = r.width / 2 + 400;
    m.page_y = r.page_y;
    m.title_text = QString::fromUtf8(r.title);
    // A row without a date height of its own leaves these four members at the list's defaults.
    if (r.date_y1 > 0) {
        m.date_y1 = r.date_y1;
        m.date_y2 = r.date_y2;
        m.date_width = 1411;
        m.dates_right = true;
    }
    // A count of 0 or less still gives one blank.
    const QString blanks(std::max(1, r.date_blanks), u' ');
    m.date1_caption = QStringLiteral(":") + blanks + QStringLiteral("از تاريخ");
    m.date2_caption = QStringLiteral(":") + blanks + QStringLiteral("تا تاريخ");
    for (const printed_column& p : columns.empty() ? r.columns : columns) {
        production_reports::list_column c = production_reports::column(
            QString::fromLatin1(p.field), QString::fromUtf8(p.caption), p.x, p.width, QString::fromLatin1(p.format));
        // Alignment 'r' sets neither flag.
        c.centred = p.align == 'c';
        c.left = p.align == 'l';
        c.total = p.summed;
        // Totals carry the column's format; the lines' pieces print plain
        // in their rows and grouped in their totals.
        c.total_format = c.format == units ? units : whole;
        m.columns.push_back(c);
    }
    return m;
}

}  // namespace

report::layout row_layout(const layout_row& r, const std::vector<printed_column>& columns) {
    return production_reports::list_print_layout(print_of(r, columns));
}

void register_layout_row(const layout_row& r, const std::vector<printed_column>& columns) {
    // Null file and preview pointers become empty strings here, since register_list_print tests
    // for an empty file name.
    register_list_print(QString::fromLatin1(r.form), r.grid, print_of(r, columns),
                        r.file ? QString::fromLatin1(r.file) : QString(), r.preview ? QString::fromUtf8(r.preview) : QString());
}

void register_list_print(const QString& form, int grid, const production_reports::list_print& list, const QString& file,
                         const QString& preview) {
    const QString name = list.layout;
    // The builder holds its own copy of the list, because it may run after the caller's list is
    // gone.
    report::register_built_in_layout(name, [list] { return production_reports::list_print_layout(list); });
    const std::vector<std::pair<QString, QString>> dates{{QStringLiteral("MDATE1"), QStringLiteral("mdate1")},
                                                         {QStringLiteral("MDATE2"), QStringLiteral("mdate2")}};
    production_reports::report_print p{name, form, grid, dates, {}, {}};
    // The layouts print their own title, none of the report titles.
    p.built_in_title = true;
    // An empty name leaves p.file as report_print sets it up.
    if (!file.isEmpty())
        p.file = file;
    p.preview_caption = preview;
    production_reports::register_report_print(p);
}

}  // namespace garment
