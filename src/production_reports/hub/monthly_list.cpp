/*
 * Builds a report whose hidden date range is driven by a list of month names. Choosing a month
 * rewrites the month and day of the two hidden date boxes, and the query then reads those boxes as
 * its bounds. The month table feeds the choice list, the lookup of the chosen name and the default
 * dates, so these agree on spelling and order. The column aliases of the query are the field names
 * used by the grid and by the printed columns, so a renamed alias has to be changed in all three
 * places.
 */
#include "production_reports/hub/monthly_list.h"

#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "platform/ui/date_box.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/part_filters.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

#include <QComboBox>

namespace production_reports {

namespace {

// The hub's report table opens the form under this exact spelling, capital P included.
const QString form_name = QStringLiteral("tolid_Part_real");
const QString layout_name = QStringLiteral("tolid_part_real_rep");

// Read anew on each call, so a calculation uses the company that is active at that moment.
int company() { return startup::login_state().active_company; }

// The chosen month's first and last day into the hidden date boxes; a text
// that names no month changes nothing.
void apply_month(ui::report_form& form) {
    // The choice list is filled from the same table, so an exact comparison of the names is
    // enough.
    const QString chosen = form.list(QStringLiteral("mah"))->currentText();
    for (const month_days& m : persian_months())
        if (m.name == chosen) {
            ui::date_box* from = form.date(QStringLiteral("mdate1"));
            ui::date_box* to = form.date(QStringLiteral("mdate2"));
            // Each box keeps its own year. With 1402/01/01 and 1402/01/31 in the boxes, the second
            // month gives 1402/02/01 and 1402/02/31.
            from->set_date_text(with_month_day(from->date_text(), m.first));
            to->set_date_text(with_month_day(to->date_text(), m.last));
            return;
        }
}

// The first month of the year of the earliest card, ending in the year of
// the latest; with no cards the empty year stays in both.
std::pair<QString, QString> first_month_of_cards(db::connection& conn) {
    const card_range range = tolid_max_min_date(conn, company());
    // The two ends are tested separately, as either may be missing.
    const QString from = range.min_date ? *range.min_date : calendar::empty_date;
    const QString to = range.max_date ? *range.max_date : calendar::empty_date;
    const month_days& first = persian_months().front();
    // Both ends take the same month: cards from 1401/05/12 to 1401/11/03 give 1401/01/01 and
    // 1401/01/31.
    return {with_month_day(from, first.first), with_month_day(to, first.last)};
}

// Grouped by the card's unit cost price as well: a product costed at two
// prices in the month gives two rows. A final card counts even when void.
ui::report_results monthly_production(const ui::report_filters& f, db::connection& conn) {
    const int co = company();
    ui::condition c;
    // BETWEEN includes both bounds, so cards of the month's first and last day count.
    c.add(QStringLiteral("s.final = 1 AND s.date BETWEEN ? AND ?"),
          {f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))});
    add_part_conditions(c, f, QStringLiteral("p"), QStringLiteral("s.part"), co);
    // The company's placeholder comes first in the statement, so its value must stand ahead of the
    // condition's values.
    QVariantList values{co};
    values += c.params();
    // Two cards of 10 and 5 at price 200, with amounts 2000 and 1000, give one row of 15, 200 and
    // 3000; a card of the same product at 210 starts a second row. A card whose product has no
    // stock_part row in its company drops out at the join.
    return {conn.query(
        QStringLiteral("SELECT p.name AS part_name, s.part, p.unit, coalesce(sum(s.quantity), 0) AS tolid, s.tamam, "
                       "coalesce(sum(s.amount), 0) AS amount "
                       "FROM tolid_generate s JOIN stock_part p ON p.number = s.part AND p.company = s.company "
                       "WHERE s.company = ? AND ") +
            c.where() + QStringLiteral(" GROUP BY p.name, s.part, p.unit, s.tamam ORDER BY ") +
            conn.sql().code(QStringLiteral("s.part")) + QStringLiteral(", s.tamam"),
        values)};
}

list_print monthly_print() {
    const QString figures = QStringLiteral("###,###.##");
    list_print m = portrait_list(layout_name, 11835);
    m.with_dates = false;
    // The columns run from right to left and touch: part_name starts at 6434, where unit ends
    // (5184 + 1250). Changing one width means moving its neighbours.
    m.columns = {column(QStringLiteral("part"), QStringLiteral("كد كالا"), 9384, 1810),
                 column(QStringLiteral("part_name"), QStringLiteral("نام كالا"), 6434, 2950),
                 column(QStringLiteral("unit"), QStringLiteral("واحد"), 5184, 1250),
                 column(QStringLiteral("tolid"), QStringLiteral("ميزان توليد"), 3484, 1700, figures),
                 column(QStringLiteral("tamam"), QStringLiteral("قيمت تمام شده"), 1784, 1700, figures),
                 column(QStringLiteral("amount"), QStringLiteral("مبلغ كل"), 204, 1580, figures)};
    total_columns(m.columns, {"tolid", "tamam", "amount"});
    m.columns[0].left = true;
    // The right edge of the part column, 9384 + 1810.
    m.radif_x = 11194;
    // The total caption takes the place of the unit column, just right of the first totalled
    // figure.
    m.total_caption_x = 5184;
    m.total_caption_width = 1250;
    m.page_total_caption = QStringLiteral("جمع ");
    m.report_totals = false;
    // The month and the collection on the right, the class and the group in
    // the middle; the fiscal year and the print date stand on the left.
    m.captions = {{QStringLiteral("mah"), QStringLiteral(": ماه"), 8600, 1800, 1800, 10420, 1000},
                  {QStringLiteral("part_mix_list"), QStringLiteral(": مجموع كالا"), 8600, 2100, 1800, 10420, 1000},
                  {QStringLiteral("mtabag"), QStringLiteral(":طبقه كالا "), 4400, 1800, 1800, 6220, 1100},
                  {QStringLiteral("mgroup"), QStringLiteral(":گروه كالا"), 4400, 2100, 1800, 6220, 1100}};
    m.title_text = QStringLiteral("گزارش ليست توليدات ماهيانه");
    return m;
}

}  // namespace

const std::vector<month_days>& persian_months() {
    // Built on the first call and kept for the rest of the run, so references to its entries stay
    // valid.
    static const std::vector<month_days> months = [] {
        // The position in this array gives the month number, so the order must not change.
        const char* names[] = {"فروردين", "ارديبهشت", "خرداد", "تير", "مرداد", "شهريور",
                               "مهر",     "آبان",     "آذر",   "دي",  "بهمن",  "اسفند"};
        std::vector<month_days> out;
        for (int m = 1; m <= 12; ++m) {
            // The zero padding keeps every entry five characters wide; month 3 becomes 03.
            const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            // The first six months have 31 days, the others end at 30. The twelfth reaches day 30
            // only in a leap year, but as an upper bound 30 covers both cases.
            out.push_back({QString::fromUtf8(names[m - 1]), mm + QStringLiteral("/01"),
                           mm + (m <= 6 ? QStringLiteral("/31") : QStringLiteral("/30"))});
        }
        return out;
    }();
    return months;
}

QString with_month_day(const QString& date, const QString& month_day) {
    // A text shorter than five characters is filled with blanks, so the month and day still start
    // at the sixth character.
    return date.left(5).leftJustified(5, QLatin1Char(' ')) + month_day;
}

ui::report_declaration monthly_list_declaration() {
    ui::report_declaration d;
    d.name = form_name;
    d.layout_name = QStringLiteral("tolid_part_real");
    d.caption = QStringLiteral("گزارش ليست توليدات ماهيانه & توليد ");
    QStringList names;
    for (const month_days& m : persian_months())
        names << m.name;
    d.filters = {ui::choice_filter(QStringLiteral("mah"), QStringLiteral("ماه"), names, apply_month)};
    ui::filter_spec range = ui::date_range();
    // Hidden but still declared, because apply_month writes mdate1 and mdate2 and the query reads
    // them.
    range.hidden = true;
    range.validated = false;  // the empty year of a company without cards is no refusal
    d.filters.push_back(range);
    for (ui::filter_spec& f : part_filter_panel())
        d.filters.push_back(std::move(f));
    // Passed as a function, so the cards are read through the connection it is given and not while
    // the declaration is built.
    d.default_dates = first_month_of_cards;
    ui::grid_spec g;
    g.columns = {{QStringLiteral("part"), QStringLiteral("كد محصول"), 1500},
                 {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000},
                 {QStringLiteral("unit"), QStringLiteral("واحد كالا"), 1000},
                 {QStringLiteral("tolid"), QStringLiteral("ميزان توليد"), 1500},
                 {QStringLiteral("tamam"), QStringLiteral("قيمت تمام شده"), 1500},
                 {QStringLiteral("amount"), QStringLiteral("مبلغ كل"), 1800}};
    ui::total_spec quantity{QStringLiteral("tolid"), QStringLiteral("sum_tolid")};
    ui::total_spec amount{QStringLiteral("amount"), QStringLiteral("sum_amount")};
    quantity.format_empty = amount.format_empty = true;
    g.totals = {quantity, amount};
    g.trimmed = {QStringLiteral("part_name")};
    // One grid for the one result that monthly_production returns.
    d.grids = {g};
    d.calculation_reloads_layout = true;
    d.compute = monthly_production;
    return d;
}

report::layout monthly_list_layout() { return list_print_layout(monthly_print()); }

void register_monthly_list() {
    register_report_form(form_name, monthly_list_declaration);
    // The second name is the one set as d.layout_name. It differs from form_name in the case of
    // its p, so the two are not interchangeable.
    register_report_print({layout_name, QStringLiteral("tolid_part_real"), 0, {{QStringLiteral("mah"), QStringLiteral("mah")}},
                           {QStringLiteral("tolid"), QStringLiteral("tamam")},
                           [](tools::report_frame& frame, const ui::report_form& form) {
                               print_part_captions(frame, form);
                               // This list prints the year before its caption.
                               print_year_before_caption(frame);
                           }},
                          monthly_list_layout);
}

}  // namespace production_reports
