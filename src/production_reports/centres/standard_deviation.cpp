/*
 * Sets the average production cost of each product against its standard cost, one centre at a
 * time, as a grid and as a print. The declaration hands the statement to the shared centre form,
 * which runs it with the code of the upper grid's current centre. The database does the summing,
 * and the averages and deviations are worked out here in decimals. The field names of the result
 * tie the parts together: grid columns, totals and print columns find their figures by them.
 */
#include "production_reports/centres/standard_deviation.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/report/layout_file.h"
#include "production/costing/costing.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/report_print.h"
#include "production_reports/centres/centre_reports.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

#include <algorithm>

namespace production_reports {

namespace {

using db::decimal;
using production::costing::unit;
using production::costing::whole_units_sql;

// The same name registers the form and attaches the print to it, so the two uses must stay equal.
const QString form_name = QStringLiteral("tolid_standard_center");
const QString layout_name = QStringLiteral("tolid_standard_center_rep");

// Works out one row per product and standard. A product whose cards carry two different standards
// gives two rows, each compared with its own. With a standard of 300.5, a quantity of 3 and an
// amount of 1000, the average is 333 and the deviation 32.5.
db::row_set deviations(const ui::report_filters& f, db::connection& conn, const QString& centre) {
    const int co = startup::login_state().active_company;
    // The inner join leaves out cards whose product has no stock_part entry in the same company.
    // Both ends of the date range count.
    const db::row_set groups = conn.query(
        QStringLiteral("SELECT p.unit, p.name, p.number, ") + whole_units_sql(QStringLiteral("s.standard"), 6) +
            QStringLiteral(", coalesce(sum(s.quantity), 0), coalesce(sum(") +
            whole_units_sql(QStringLiteral("s.amount"), 3) +
            QStringLiteral("), 0) FROM tolid_generate s JOIN stock_part p ON p.number = s.part AND p.company = s.company "
                           "WHERE s.company = ? AND s.batel = 0 AND s.final = 1 AND s.date BETWEEN ? AND ? "
                           "AND s.center = ? GROUP BY p.unit, p.name, p.number, s.standard ORDER BY ") +
            conn.sql().code(QStringLiteral("p.number")) + QStringLiteral(", s.standard"),
        {co, f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2")), centre});
    std::vector<QVariantList> rows;
    for (const QVariantList& g : groups.rows()) {
        // Values are read by their place in the SELECT. The factors unit(6) and unit(3) must match
        // the scales given to whole_units_sql there, or the costs shift by powers of ten.
        const decimal standard = decimal::from_variant(g.value(3)) * unit(6);
        const decimal quantity = decimal::from_variant(g.value(4));
        const decimal amount = decimal::from_variant(g.value(5)) * unit(3);
        // Cards that record only waste make no unit: no average, no deviation.
        QVariant fee, mandeh;
        if (!quantity.is_zero()) {
            // Rounded before the standard is taken off, so the deviation agrees with the average
            // shown on the same row.
            const decimal average = (amount / quantity).rounded(0);
            fee = average.to_variant();
            mandeh = (average - standard).to_variant();
        }
        // These values follow the order of the names given to row_set::of below, not that of the
        // SELECT.
        rows.push_back({mandeh, standard.to_variant(), fee, quantity.to_variant(), g.value(0), g.value(1), g.value(2)});
    }
    return db::row_set::of({QStringLiteral("mandeh"), QStringLiteral("standard"), QStringLiteral("fee"),
                            QStringLiteral("quantity"), QStringLiteral("unit"), QStringLiteral("part_name"),
                            QStringLiteral("part")},
                           std::move(rows));
}

}  // namespace

ui::report_declaration standard_deviation_declaration() {
    centre_form s;
    s.name = form_name;
    s.caption = QStringLiteral("گزارش انحراف از استاندارد توليدات مراكز & توليد ");
    s.master = centre_master::centres;
    // The statement filters by dates and centre alone, so store and product boxes would have no
    // effect here.
    s.boxes = false;
    s.detail.columns = {{QStringLiteral("mandeh"), QStringLiteral("انحراف"), 1300},
                        {QStringLiteral("standard"), QStringLiteral("في استاندارد"), 1400},
                        {QStringLiteral("fee"), QStringLiteral("في متوسط توليد"), 1400},
                        {QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1300},
                        {QStringLiteral("unit"), QStringLiteral("واحد"), 900},
                        {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000},
                        {QStringLiteral("part"), QStringLiteral("كد محصول"), 1500}};
    s.detail.totals = {{QStringLiteral("quantity"), QStringLiteral("sum_quantity")},
                       {QStringLiteral("mandeh"), QStringLiteral("sum_mandeh"), QStringLiteral("###,###")}};
    s.detail.blank_zero = {QStringLiteral("mandeh"), QStringLiteral("standard")};
    s.detail.trimmed = {QStringLiteral("fee"), QStringLiteral("quantity"), QStringLiteral("unit"),
                        QStringLiteral("part_name")};
    s.compute = deviations;
    return centre_declaration(s);
}

report::layout standard_deviation_layout() {
    list_print m;
    m.layout = layout_name;
    m.print_width = 12870;
    m.detail_height = 350;
    m.company_x = 3450;
    m.title_x = 4665;
    m.date_x = 10830;
    m.date_caption_x = 11856;
    m.radif_x = 12320;
    m.title_text = QStringLiteral("گزارش انحراف از استاندارد مراكز");
    // The box has the name that the print's set_filter call uses; that call fills it with the
    // centre's name.
    m.captions = {{QStringLiteral("Mcenter_list"), QStringLiteral(": نام مركز"), 4265, 2070, 3552, 7890, 850}};
    const QString figures = QStringLiteral("###,###.##");
    m.columns = {column(QStringLiteral("part"), QStringLiteral("كد محصول"), 10462, 1840),
                 column(QStringLiteral("part_name"), QStringLiteral("نام محصول"), 7202, 3250),
                 column(QStringLiteral("unit"), QStringLiteral("واحد كالا"), 5190, 1980),
                 column(QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 3960, 1200, figures),
                 column(QStringLiteral("fee"), QStringLiteral(" متوسط قيمت تمام شده"), 2570, 1380, figures),
                 column(QStringLiteral("standard"), QStringLiteral("في استاندارد"), 1350, 1200, figures),
                 column(QStringLiteral("mandeh"), QStringLiteral("ميزان انحراف"), 142, 1200, figures)};
    total_columns(m.columns, {"quantity", "fee", "standard", "mandeh"});
    // The caption starts with the unit column and stays right of the quantity total, which ends at
    // 3960 + 1200 = 5160.
    m.total_caption_x = 5190;
    m.total_caption_width = 1428;
    return without_page_number(list_print_layout(m));
}

void register_standard_deviation() {
    register_report_form(form_name, standard_deviation_declaration);
    // The rows come from grid 1, the centre's detail, while the function below reads grid 0, the
    // list of centres.
    report_print print{layout_name,
                       form_name,
                       1,
                       range_header(),
                       {QStringLiteral("quantity"), QStringLiteral("fee"), QStringLiteral("mandeh"), QStringLiteral("standard")},
                       [](tools::report_frame& frame, const ui::report_form& form) {
                           ui::item_grid* centres = form.grid(0);
                           // With no current row the first one is taken, the same fallback as
                           // centre_code has, so the heading names the centre whose detail is
                           // listed.
                           const int row = std::max(0, centres->acting_row());
                           frame.set_filter(QStringLiteral("Mcenter_list"),
                                            centres->cell(row, centres->column_of(QStringLiteral("center_name"))).trimmed());
                       }};
    // The file's name differs from the layout's name in the case of its letters, which matters
    // where file names are case-sensitive.
    print.file = QStringLiteral("tolid_standard_CENTER_rep");
    register_report_print(std::move(print), standard_deviation_layout);
}

}  // namespace production_reports
