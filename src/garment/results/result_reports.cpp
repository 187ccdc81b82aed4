/*
 * Ties each result_report value to its window name and declaration, and holds the set-up and
 * filter helpers the result windows share. Registration gives each window a factory that builds
 * its declaration when called. compute_result_report() takes its compute function from that same
 * declaration, so figures asked for without a window are worked out in the same way.
 */
#include "garment/results/result_reports.h"

#include "garment/results/result_parts.h"
#include "garment/unit_reports/unit_report_kit.h"
#include "platform/text/text_input.h"
#include "startup/forms/show_form.h"

namespace garment {

namespace results {

qint64 leading_number(const QString& text) {
    const QString t = text_input::ungrouped(text).trimmed();
    qsizetype digits = 0;
    // isDigit() also accepts the digits of other scripts; the test against 128 holds the run to 0
    // to 9.
    while (digits < t.size() && t.at(digits).isDigit() && t.at(digits).unicode() < 128)
        ++digits;
    // "45 b" gives 45 and "b 45" gives 0. A run of digits too long for qint64 also gives 0, which
    // is what toLongLong() returns on failure.
    return digits == 0 ? 0 : t.left(digits).toLongLong();
}

// `column` becomes part of the SQL text, so it must be a column name fixed in code; the batch
// numbers are bound.
void add_batch_bounds(ui::condition& c, const QString& column, const ui::report_filters& f) {
    if (f.filled(QStringLiteral("mserial1")))
        c.add(column + QStringLiteral(" >= ?"), {leading_number(f.text(QStringLiteral("mserial1")))});
    if (f.filled(QStringLiteral("mserial2")))
        c.add(column + QStringLiteral(" <= ?"), {leading_number(f.text(QStringLiteral("mserial2")))});
}

ui::filter_spec dates() {
    ui::filter_spec f = ui::date_range();
    f.label = QStringLiteral("تاريخ از");
    return f;
}

ui::report_declaration result_window(const QString& name, const QString& caption, std::vector<ui::filter_spec> filters,
                                     const QString& dates_table, std::vector<ui::grid_spec> grids,
                                     ui::compute_function compute) {
    ui::report_declaration d;
    d.name = name;
    d.caption = caption;
    d.filters = std::move(filters);
    // The lambda holds its own copy of the table name because it runs after this call has
    // returned. Without a table no default is set, and the caller supplies one, as
    // wage_declaration() does.
    if (!dates_table.isEmpty())
        d.default_dates = [dates_table](db::connection& c) { return unit_report_kit::sheet_dates(c, dates_table); };
    d.grids = std::move(grids);
    // Counts d.grids, since `grids` has been moved from by now.
    d.fills_every_page = d.grids.size() > 1;
    d.calculation_reloads_layout = true;
    d.compute = std::move(compute);
    return d;
}

const QString product_names =
    QStringLiteral("(SELECT company, number, max(name) AS name FROM stock_part GROUP BY company, number) P");

}  // namespace results

namespace {

struct report_row {
    result_report report;
    QString form;
    ui::report_declaration (*declaration)();
};

const std::vector<report_row>& report_rows() {
    // The rows must stand in the order of the enum: row_of() uses the value as an index, so
    // `programme`, value 2, takes the third row.
    static const std::vector<report_row> rows{
        {result_report::wage, QStringLiteral("tolid_cloth_person_list"), results::wage_declaration},
        {result_report::cost, QStringLiteral("tolid_cloth_product_list"), results::cost_declaration},
        {result_report::programme, QStringLiteral("tolid_cloth_program_list"), results::programme_declaration},
        {result_report::accessories, QStringLiteral("tolid_cloth_malzom_list"), results::accessories_declaration},
        {result_report::outside, QStringLiteral("tolid_cloth_mozd_list"), results::outside_declaration},
    };
    return rows;
}

const report_row& row_of(result_report report) { return report_rows()[static_cast<std::size_t>(report)]; }

}  // namespace

const QString& result_report_form(result_report report) { return row_of(report).form; }

ui::report_declaration result_report_declaration(result_report report) {
    // Works on a fresh declaration, so the change to the totals reaches the windows and
    // compute_result_report() alike.
    ui::report_declaration d = row_of(report).declaration();
    // An empty result leaves every total blank, as a zero total is.
    for (ui::grid_spec& g : d.grids)
        for (ui::total_spec& t : g.totals)
            t.format_empty = true;
    return d;
}

ui::report_results compute_result_report(result_report report, const ui::report_filters& f, db::connection& conn) {
    return result_report_declaration(report).compute(f, conn);
}

void register_result_reports() {
    for (const report_row& r : report_rows()) {
        // The factory captures this small value and looks up its declaration only when it runs.
        const result_report report = r.report;
        startup::register_form(r.form, startup::form_kind::child,
                               [report] { return static_cast<QWidget*>(unit_report_kit::make_report(result_report_declaration(report))); });
    }
    results::register_result_prints();
}

}  // namespace garment
