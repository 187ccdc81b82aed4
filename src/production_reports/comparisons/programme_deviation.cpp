/*
 * Sets the quantities of final cards against planned quantities and shows planned minus produced,
 * in one form for a month and one for a range of programme numbers. Each factory fills a
 * declaration with a grid and a calculation. The month form has no declared filters: its month and
 * dates live in one month_range shared by the opening range, the combo box and the calculation, so
 * a choice takes effect at the next calculation. Registration ties the factories to their form
 * names.
 */
#include "production_reports/comparisons/programme_deviation.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/text/persian_date.h"
#include "production/reporting/report_frame_data.h"
#include "startup/error_report.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <memory>

namespace production_reports {

namespace {

int company() { return startup::login_state().active_company; }

const QString month_form = QStringLiteral("tolid_anheraf_month");
const QString programme_form = QStringLiteral("tolid_anheraf_program");

// The grid and totals both forms share; the programme form adds its number.
ui::grid_spec deviation_grid(bool with_programme) {
    ui::grid_spec g;
    // Both queries select their columns in this order, with serial last where there is a programme
    // number; open_programme finds that column by its name.
    g.columns = {{QStringLiteral("mandeh"), QStringLiteral("انحراف"), 1500},
                 {QStringLiteral("tolid"), QStringLiteral("ميزان توليد شده"), 1800},
                 {QStringLiteral("tolid_month"), QStringLiteral("ميزان توليد طبق برنامه"), 2000},
                 {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000},
                 {QStringLiteral("part"), QStringLiteral("كد محصول"), 1500}};
    if (with_programme)
        g.columns.push_back({QStringLiteral("serial"), QStringLiteral("سريال برنامه"), 1200});
    for (const char* field : {"mandeh", "tolid", "tolid_month"})
        g.formats[QString::fromLatin1(field)] = QStringLiteral("###,##0.0#");
    for (const auto& [field, label] : {std::pair{"mandeh", "sum_mandeh"}, {"tolid", "sum_tolid"},
                                       {"tolid_month", "sum_tolid_month"}}) {
        ui::total_spec t{QString::fromLatin1(field), QString::fromLatin1(label)};
        t.format_empty = true;
        g.totals.push_back(t);
    }
    // The deviation is negative when more was made than planned: 100 planned and 120 made give
    // -20.
    g.red_below_zero = QStringLiteral("mandeh");
    return g;
}

// --- the monthly programme -----------------------------------------------------

// The hidden range of the chosen month and the month's text. A month choice
// keeps each end's year; a calculation without a month covers the fiscal
// year and leaves its year for the next choices.
struct month_range {
    // The dates are year/month/day texts compared as text in BETWEEN, so month and day need two
    // digits. The month is held by name, because that is what tolid_program_month is matched on.
    QString mdate1, mdate2, month;
};

// The range is taken by reference because a calculation without a month rewrites its dates. The
// month text is bound to the query even then; only the dates widen to the year.
ui::report_results month_deviation(month_range& range, db::connection& conn) {
    const int co = company();
    if (range.month.trimmed().isEmpty()) {
        const QString year = startup::login_state().fiscal_year;
        range.mdate1 = year + QStringLiteral("/01/01");
        range.mdate2 = year + QStringLiteral("/12/29");
    }
    const QString month = range.month.trimmed();
    // The month's programme lines per product, each against the final cards
    // of the range; then, when there are lines at all, what the range made
    // of products the month does not programme. Whether the month has lines
    // is asked once, of the company bound, not again for every card.
    const QString programmed =
        QStringLiteral("SELECT s.part AS part, p.name AS part_name, coalesce(sum(s.quantity), 0) AS tolid_month, "
                       "coalesce((SELECT sum(g.quantity) FROM tolid_generate g WHERE g.company = ? AND g.final = 1 "
                       "AND g.part = s.part AND g.date BETWEEN ? AND ?), 0) AS tolid, 0 AS unplanned "
                       "FROM tolid_program_month s JOIN stock_part p ON p.number = s.part AND p.company = s.company "
                       "WHERE s.company = ? AND s.month = ? GROUP BY s.part, p.name");
    // The last EXISTS joins stock_part just as the first half does, so both agree on whether the
    // month has lines. A product made without a line has 0 planned: 40 made shows as -40.
    const QString unplanned =
        QStringLiteral("SELECT g.part AS part, p.name AS part_name, 0 AS tolid_month, "
                       "coalesce(sum(g.quantity), 0) AS tolid, 1 AS unplanned "
                       "FROM tolid_generate g JOIN stock_part p ON p.number = g.part AND p.company = g.company "
                       "WHERE g.company = ? AND g.final = 1 AND g.date BETWEEN ? AND ? "
                       "AND NOT EXISTS (SELECT 1 FROM tolid_program_month x WHERE x.company = g.company "
                       "AND x.month = ? AND x.part = g.part) "
                       "AND EXISTS (SELECT 1 FROM tolid_program_month y JOIN stock_part q ON q.number = y.part "
                       "AND q.company = y.company WHERE y.company = ? AND y.month = ?) "
                       "GROUP BY g.part, p.name");
    // The values follow the question marks in the text: five for the programmed half, six for the
    // unplanned one. A condition moved or added in either half must move its value here too.
    return {conn.query(QStringLiteral("SELECT tolid_month - tolid AS mandeh, tolid, tolid_month, part_name, part "
                                      "FROM (") +
                           programmed + QStringLiteral(" UNION ALL ") + unplanned +
                           QStringLiteral(") t ORDER BY unplanned, ") + conn.sql().code(QStringLiteral("part")),
                       {co, range.mdate1, range.mdate2, co, month, co, range.mdate1, range.mdate2, month, co, month})};
}

// At opening: from the first month of the earliest card's year to the first
// month of the latest card's year; the year part blank without cards.
void opening_range(month_range& range, db::connection& conn) {
    // Only the year and its slash are kept: cards from 1401/08/12 to 1403/02/20 give 1401/01/01 to
    // 1403/01/31. Calculating before a month is chosen replaces these dates with the fiscal year.
    const card_range cards = tolid_max_min_date(conn, company());
    const QString from = cards.min_date ? *cards.min_date : calendar::empty_date;
    const QString to = cards.min_date && cards.max_date ? *cards.max_date : calendar::empty_date;
    range.mdate1 = from.left(5) + QStringLiteral("01/01");
    range.mdate2 = to.left(5) + QStringLiteral("01/31");
}

void choose_month(month_range& range, int month) {
    // Padding keeps the text comparison right: month 3 turns 1402/01/01 into 1402/03/01, where a
    // bare 3 would sort after 12.
    const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    range.month = calendar::month_name(month);
    range.mdate1 = range.mdate1.left(5) + mm + QStringLiteral("/01");
    range.mdate2 = range.mdate2.left(5) + mm + QLatin1Char('/') +
                   QString::number(calendar::month_filter_last_day(month));
}

// --- the production programmes -----------------------------------------------------

// A number box read as its leading figures: "1,250" is 1, an empty box 0.
double leading_number(const QString& text) {
    // Every part of the pattern is optional, so it matches any text, and a capture without digits
    // converts to 0. A leading minus is not taken: "-5" gives 0.
    static const QRegularExpression figures(QStringLiteral("^\\s*([0-9]*(\\.[0-9]*)?)"));
    return figures.match(text).captured(1).toDouble();
}

ui::report_results programme_deviation(const ui::report_filters& f, db::connection& conn) {
    const int co = company();
    ui::condition c;
    // Zero means no bound, so an empty box leaves its side of the range open.
    if (const double from = leading_number(f.text(QStringLiteral("mquantity1"))); from != 0)
        c.add(QStringLiteral("s.serial >= ?"), {from});
    if (const double to = leading_number(f.text(QStringLiteral("mquantity2"))); to != 0)
        c.add(QStringLiteral("s.serial <= ?"), {to});
    // The company is bound twice, first for the card subquery and then for the outer WHERE; the
    // serial bounds come last. With both boxes empty the text still ends in AND, so it relies on
    // where() giving a usable condition.
    QVariantList values{co, co};
    values += c.params();
    // Each line against the final cards booked on its programme for its
    // own product, whatever their date.
    return {conn.query(
        QStringLiteral("SELECT tolid_month - tolid AS mandeh, tolid, tolid_month, part_name, part, serial FROM ("
                       "SELECT s.serial, s.radif, s.part, p.name AS part_name, s.quantity AS tolid_month, "
                       "coalesce((SELECT sum(g.quantity) FROM tolid_generate g WHERE g.company = ? AND g.final = 1 "
                       "AND g.program = s.serial AND g.part = s.part), 0) AS tolid FROM tolid_program s "
                       "JOIN stock_part p ON p.number = s.part AND p.company = s.company "
                       "WHERE s.company = ? AND ") +
            c.where() + QStringLiteral(") t ORDER BY serial, radif"),
        values)};
}

void open_programme(ui::report_form& form) {
    ui::item_grid* g = form.grid();
    if (g->data_row_count() == 0)
        return;
    const int row = g->acting_row();
    // The serial is handed over before the form is shown. It is read by its leading figures, so a
    // thousands separator in the cell text would cut 1,250 to 1.
    startup::to_show().program_to_show = leading_number(g->cell(row, g->column_of(QStringLiteral("serial"))));
    startup::show_form(QStringLiteral("tolid_program"));
}

}  // namespace

ui::report_form* make_month_deviation_form() {
    // Held by shared pointer because the lambdas below use it after this function has returned.
    auto range = std::make_shared<month_range>();
    ui::report_declaration d;
    d.name = month_form;
    d.caption = QStringLiteral("گزارش انحراف از برنامه ماهيانه & توليد ");
    d.grids = {deviation_grid(false)};
    d.calculation_reloads_layout = true;
    d.compute = [range](const ui::report_filters&, db::connection& conn) { return month_deviation(*range, conn); };
    auto* form = new ui::report_form(d);

    // The month is only picked from its list; typing changes nothing.
    auto* mah = new QComboBox(form);
    mah->setObjectName(QStringLiteral("mah"));
    mah->setEditable(false);
    // Months are added in calendar order, so a list index plus one is the month number.
    for (int n = 1; n <= 12; ++n)
        mah->addItem(calendar::month_name(n));
    mah->setCurrentIndex(-1);
    // The cast is unchecked: it needs the first item of the form's layout to be a grid layout.
    auto* panel = static_cast<QGridLayout*>(form->layout()->itemAt(0)->layout());
    panel->addWidget(new QLabel(QStringLiteral("ماه"), form), 0, 0);
    panel->addWidget(mah, 0, 1);
    // The activated signal comes from the user's choice, not from setCurrentIndex.
    QObject::connect(mah, &QComboBox::activated, form, [range](int index) { choose_month(*range, index + 1); });
    // A database error here is reported and the form is still returned.
    try {
        opening_range(*range, db::shared());
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
    return form;
}

ui::report_form* make_programme_deviation_form() {
    ui::report_declaration d;
    d.name = programme_form;
    d.caption = QStringLiteral("گزارش انحراف از برنامه توليد & توليد ");
    // The calculation reads this pair as mquantity1 and mquantity2, so the name must change in
    // both places.
    ui::filter_spec numbers = ui::number_pair(QStringLiteral("quantity"), QStringLiteral("برنامه توليد"));
    numbers.copy_button = QStringLiteral("SSCommand4");
    numbers.max_length = 6;
    d.filters = {numbers};
    d.grids = {deviation_grid(true)};
    d.calculation_reloads_layout = true;
    d.compute = programme_deviation;
    d.buttons = {{QStringLiteral("M_PROGRAM"), QStringLiteral("برنامه توليد"), open_programme}};
    return new ui::report_form(d);
}

void register_programme_deviation() {
    startup::register_form(month_form, startup::form_kind::child, [] { return make_month_deviation_form(); });
    startup::register_form(programme_form, startup::form_kind::child, [] { return make_programme_deviation_form(); });
}

}  // namespace production_reports
