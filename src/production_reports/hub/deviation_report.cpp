/*
 * Declares the window and the printed list that compare each card's standard cost with its actual
 * one. card_listing supplies the common card rows and filters, and the declaration adds three
 * fields to its select list: standard, mandeh and darcad. Those names must agree in the SQL, the
 * grid columns and the print columns. Registration ties the window and the layout together by
 * form_name and layout_name.
 */
#include "production_reports/hub/deviation_report.h"

#include "platform/report/layout_file.h"
#include "production/reporting/card_filters.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

namespace production_reports {

namespace {

const QString form_name = QStringLiteral("tolid_standard");
const QString layout_name = QStringLiteral("tolid_standard_rep");

// The printed list.
list_print print_member() {
    // `number` decides both format and total: a number column is formatted and summed, a text
    // column is neither. Among the text columns the exclusion list leaves only tolid and date with
    // `left` set. darcad is passed as text, so the percentages are not added up.
    const auto col = [](const char* field, const char* caption, int x, int width, bool number) {
        list_column c = column(field, caption, x, width, number ? "###,###.##" : "");
        c.total = number;
        c.left = !number && c.field != QLatin1String("part") && c.field != QLatin1String("part_name") &&
                 c.field != QLatin1String("stock_name") && c.field != QLatin1String("darcad");
        return c;
    };
    list_print m = landscape_list(layout_name);
    m.columns = {col("tolid", "برگه", 13940, 616, false),
                 col("date", "تاريخ", 12950, 976, false),
                 col("part", "كد محصول", 11092, 1840, false),
                 col("part_name", "نام محصول", 7832, 3250, false),
                 col("stock_name", "انبار محصول", 5820, 1980, false),
                 col("quantity", "ميزان توليد", 4590, 1200, true),
                 col("tamam", "قيمت تمام شده", 3380, 1200, true),
                 col("standard", "في استاندارد", 2160, 1200, true),
                 col("mandeh", "ميزان انحراف", 952, 1200, true),
                 col("darcad", "درصد", 135, 777, false)};
    // These assignments come after landscape_list because they replace values in the list it
    // returns.
    m.date_x = 13080;
    m.date_caption_x = 14106;
    m.daftar_x = 1350;
    m.date_time_x = 945;
    m.title_text = QStringLiteral("گزارش انحراف از استاندارد توليدات");
    return m;
}

}  // namespace

ui::report_declaration deviation_declaration() {
    ui::report_declaration d;
    d.name = form_name;
    d.caption = QStringLiteral("انحراف از استاندارد توليدات & توليد");
    d.filters = card_filter_panel(card_lists::deviation,
                                  {QStringLiteral("SSCommand5"), QStringLiteral("SSCommand4"), QStringLiteral("SSCommand2"),
                                   QStringLiteral("SSCommand6"), QStringLiteral("SSCommand3"), QStringLiteral("SSCommand1")});
    d.default_dates = card_dates;
    d.clear_button = true;
    d.buttons = {{QStringLiteral("m_sanad"), QStringLiteral("برگه توليد"), open_current_card}};
    ui::grid_spec g;
    // The common card columns come first and the three extra fields after them. The names pushed
    // here must match what the extra select list in compute returns, or the column has no data.
    g.columns = card_columns();
    g.columns.push_back({QStringLiteral("standard"), QStringLiteral("في استاندارد"), 1500});
    g.columns.push_back({QStringLiteral("mandeh"), QStringLiteral("انحراف"), 1500});
    g.columns.push_back({QStringLiteral("darcad"), QStringLiteral("درصد"), 800});
    g.totals = {{QStringLiteral("quantity"), QStringLiteral("sum_quantity"), QStringLiteral("###,##0.0#")},
                {QStringLiteral("mandeh"), QStringLiteral("sum_mandeh"), QStringLiteral("###,###")}};
    // A card without an actual cost gets a percentage of 0 from the query, which this list shows
    // as an empty cell.
    g.blank_zero = {QStringLiteral("darcad"), QStringLiteral("mandeh"), QStringLiteral("standard")};
    g.trimmed = {QStringLiteral("part_name"), QStringLiteral("stock_name")};
    for (const char* field : {"mandeh", "standard", "tamam"})
        g.formats[QString::fromLatin1(field)] = QStringLiteral("###,###.###");
    g.formats[QStringLiteral("quantity")] = QStringLiteral("###,##0.0");
    d.grids = {g};
    // The deviation keeps the columns' own scale on both back ends; the
    // percent is a whole number, 0 without an actual cost.
    d.compute = [](const ui::report_filters& f, db::connection& conn) {
        // A standard of 95 against an actual cost of 120 gives a mandeh of -25 and a darcad of 79
        // (79.17 rounded); a positive mandeh means the card cost less than the standard. The
        // factor 100.0 makes the division a decimal one before rounding, and the CASE keeps a zero
        // cost out of the divisor.
        return card_listing(f, conn,
                            QStringLiteral("c.standard, round(c.standard - c.tamam, 6) AS mandeh, CASE WHEN c.tamam = 0 "
                                           "THEN 0 ELSE CAST(round(c.standard * 100.0 / c.tamam) AS BIGINT) END AS darcad"));
    };
    return d;
}

report::layout deviation_layout() { return list_print_layout(print_member()); }

void register_deviation_report() {
    register_report_form(form_name, deviation_declaration);
    // The pairs hand the two date filters of the window to the print under the same names.
    register_report_print({layout_name,
                           form_name,
                           0,
                           {{QStringLiteral("MDATE1"), QStringLiteral("MDATE1")},
                            {QStringLiteral("MDATE2"), QStringLiteral("MDATE2")}},
                           {},
                           {}},
                          deviation_layout);
}

}  // namespace production_reports
