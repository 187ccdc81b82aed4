/*
 * Spreads a company's conversion costs over the production of a date range and shows each
 * product's share. The form's computation copies the two dates, the active company and the last
 * result; absorption_rates then takes the four costs from kind_costs, turns each product's
 * quantity into an equivalent quantity and divides the costs by the total of these. Every result
 * row repeats the four rates in columns of their own, from which show_rates fills the labels that
 * make_absorption_rate_form puts under the grid. The kinds table ties this together: its order and
 * names run through the settings query, the result columns and the labels.
 */
#include "production_reports/costs/absorption_rate.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/report/layout_file.h"
#include "platform/report/number_format.h"
#include "production/costing/costing.h"
#include "platform/db/decimal_text.h"
#include "production/reporting/card_filters.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <map>
#include <optional>

namespace production_reports {

namespace {

using db::decimal;
using production::cost_element;
using production::costing::unit;
using production::costing::whole_units_sql;

const QString form_name = QStringLiteral("tolid_zarib");
const QString layout_name = QStringLiteral("tolid_zarib_rep");
// Up to six decimals, the places to which absorption_rates rounds a rate.
const QString rate_format = QStringLiteral("###,##0.######");

// The four kinds in the order the costs are read: the element, its column
// in the settings, the result field, the grid heading, the rate label and
// its caption.
struct cost_kind {
    cost_element element;
    const char* setting;
    // Names the column of the product's share; rate_field derives the rate's column from it.
    const char* field;
    const char* heading;
    // Object name of the label. show_rates finds the label by it, so it must be unique within the
    // form.
    const char* rate_label;
    const char* rate_caption;
};
// The position in this table is an index into parallel lists: the SELECT of kind_costs, the arrays
// of costs and rates, and places in make_absorption_rate_form. A kind that is moved or added must
// change them together. The last kind is sayer in the settings but sayar in the result.
constexpr cost_kind kinds[] = {
    {cost_element::amal, "amal", "amal", "هزينه هاي عملياتي", "zarib_amal", "ضريب جذب هزينه هاي عملياتي"},
    {cost_element::sarbar, "sarbar", "sarbar", "هزينه هاي سربار", "zarib_sarbar", "ضريب جذب هزينه هاي سربار"},
    {cost_element::astah, "astah", "astah", "هزينه هاي استهلاك", "zarib_astah", "ضريب جذب هزينه هاي استهلاك"},
    {cost_element::sayar, "sayer", "sayar", "هزينه هاي ساير", "zarib_sayar", "ضريب جذب هزينه هاي ساير"},
};

// For amal this gives rate_amal, which keeps the rate apart from the share column amal in the same
// row.
QString rate_field(const cost_kind& k) { return QStringLiteral("rate_") + QString::fromLatin1(k.field); }

// The order is the one in which absorption_rates appends its values, since names and rows are
// handed over separately: seven product columns, four shares, two printed quantities, four rates.
// The first eleven are the columns with headings; absorption_rate_declaration skips them with
// mid(11), so a column added before the printed ones must change that number too.
QStringList result_fields() {
    QStringList f{QStringLiteral("part"),         QStringLiteral("part_name"),    QStringLiteral("unit"),
                  QStringLiteral("sum_period"),   QStringLiteral("hamgan_period"), QStringLiteral("tolid"),
                  QStringLiteral("hamgan_tolid")};
    for (const cost_kind& k : kinds)
        f << QString::fromLatin1(k.field);
    // What the printed list shows of the quantities: their whole part.
    f << QStringLiteral("printed_tolid") << QStringLiteral("printed_hamgan_tolid");
    for (const cost_kind& k : kinds)
        f << rate_field(k);
    return f;
}

// The kinds' costs: a non-zero fixed total of the settings as it stands,
// else the absolute balance of the kind's accounts over every final line of
// the range. A company without settings takes every cost from the ledger.
std::array<decimal, 4> kind_costs(db::connection& conn, int company, const production::costing::date_range& range) {
    const db::row_set settings =
        conn.query(QStringLiteral("SELECT amal, sarbar, astah, sayer FROM tolid_setup WHERE company = ?") +
                       conn.sql().top(1),
                   {company});
    std::array<decimal, 4> costs;
    for (std::size_t i = 0; i < 4; ++i) {
        // Column i of the settings row belongs to kinds[i]. A zero in the settings cannot say that
        // a kind has no cost: like a missing row, it sends the kind to the ledger.
        const decimal fixed = settings.record_count() == 0
                                  ? decimal()
                                  : decimal::from_variant(settings.rows().front().value(static_cast<int>(i)));
        // With a fixed 5000 the cost is 5000 and the ledger is not read; with a fixed 0 and a
        // balance of -1200 it is 1200.
        costs[i] = !fixed.is_zero()
                       ? fixed
                       : production::costing::ledger_element_balance(conn, company, kinds[i].element, range).abs();
    }
    return costs;
}

// The rates of the range, from a copy of the filters and of the last result,
// which a range without production leaves standing.
ui::report_results absorption_rates(const production::costing::date_range& range, int co, const db::row_set& last,
                                    db::connection& conn) {
    const std::array<decimal, 4> costs = kind_costs(conn, co, range);
    // Every stage row of a product pairs with every final card of it in the
    // range (void cards count): the time is multiplied by the cards, the
    // quantity by the stages.
    const db::row_set products = conn.query(
        QStringLiteral("SELECT t.part, p.name, p.unit, coalesce(sum(") + whole_units_sql(QStringLiteral("t.period"), 2) +
            QStringLiteral("), 0), coalesce(sum(g.quantity), 0) FROM tolid_product_period t "
                           "JOIN stock_part p ON p.number = t.part JOIN tolid_generate g ON g.part = t.part "
                           "WHERE g.final = 1 AND g.date BETWEEN ? AND ? AND t.company = ? AND p.company = ? "
                           "AND g.company = ? GROUP BY t.part, p.name, p.unit ORDER BY ") +
            conn.sql().code(QStringLiteral("t.part")),
        {range.first, range.last, co, co, co});
    // A range without production leaves the last result standing.
    if (products.record_count() == 0)
        return {last};
    // The keys are trimmed here and at the lookup, so codes that differ only in padding meet, and
    // += adds them up where the query gave separate groups. A product with such cards but no final
    // card in the range gets no row, since the rows come from the products query alone.
    std::map<QString, decimal> equivalent_units;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT part, coalesce(sum(") + whole_units_sql(QStringLiteral("quantity"), 2) +
                        QStringLiteral("), 0) FROM tolid_over WHERE company = ? AND batel = 0 AND date BETWEEN ? AND ? "
                                       "GROUP BY part"),
                    {co, range.first, range.last})
             .rows())
        equivalent_units[r.value(0).toString().trimmed()] += decimal::from_variant(r.value(1)) * unit(2);

    // head holds code, name and unit, the first three result columns. The figures stay decimals
    // until the row is built.
    struct product {
        QVariantList head;
        decimal time, quantity;
    };
    std::vector<product> rows;
    // Empty means that no product was seen yet, which a plain zero could not tell from a real time
    // of zero. At least one product is left at this point, so base is set after the loop and may
    // be dereferenced.
    std::optional<decimal> base;
    for (const QVariantList& r : products.rows()) {
        // The 2 of unit(2) must stay equal to the 2 given to whole_units_sql in the query. With
        // stage times 1.5 and 2.5 and final cards of 10 and 20, the join gives a time of 8 and a
        // quantity of 60.
        product p{{r.value(0), r.value(1), r.value(2)}, decimal::from_variant(r.value(3)) * unit(2),
                  decimal::from_variant(r.value(4))};
        // Added after the join, so these units are not multiplied by the stages. For a product
        // without such cards the map supplies a zero.
        p.quantity += equivalent_units[r.value(0).toString().trimmed()];
        if (!base || p.time < *base)
            base = p.time;
        rows.push_back(std::move(p));
    }
    // Without a smallest time or an equivalent production there is no rate:
    // the rows show their times and quantities only.
    std::vector<QVariantList> out;
    // Starts at zero and stays there when base is zero. The total is then zero too, no rate is set
    // and the share columns remain empty.
    std::vector<decimal> equivalent(rows.size());
    decimal total;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const product& p = rows[i];
        QVariantList row = p.head;
        row << p.time.to_variant();
        if (base->is_zero()) {
            row << QVariant() << p.quantity.to_variant() << QVariant();
        } else {
            // A time of 2.5 over a base of 2 gives the factor 1.25, and a quantity of 30 becomes
            // 37.50; the product with the smallest time has factor 1. The rounded values go into
            // the total, so it is the sum of the figures in the grid and not of finer ones.
            const decimal factor = db::rounded_to_even(p.time / *base, 2);
            equivalent[i] = db::rounded_to_even(factor * p.quantity, 2);
            total += equivalent[i];
            row << factor.to_variant() << p.quantity.to_variant() << equivalent[i].to_variant();
        }
        out.push_back(std::move(row));
    }
    // A cost of 1000000 over a total of 300 gives the rate 3333.333333. A zero total leaves all
    // four rates empty instead of dividing by it; an empty rate is not the same as the zero rate
    // of a kind without cost.
    std::array<std::optional<decimal>, 4> rates;
    if (!total.is_zero())
        for (std::size_t k = 0; k < 4; ++k)
            rates[k] = db::rounded_to_even(costs[k] / total, 6);
    // A second pass, because the rates need the total of all products. At the rate 3333.333333 an
    // equivalent quantity of 37.50 takes 125000. Each share is rounded to a whole amount on its
    // own, so a column's sum may differ slightly from the cost.
    for (std::size_t i = 0; i < out.size(); ++i) {
        QVariantList& row = out[i];
        for (const auto& rate : rates)
            row << (rate ? db::rounded_to_even(equivalent[i] * *rate, 0).to_variant() : QVariant());
        // The exact columns keep their fraction; only these copies lose it, so 37.50 goes to the
        // print as 37.
        row << QVariant(static_cast<qlonglong>(rows[i].quantity.to_int64()))
            << (base->is_zero() ? QVariant() : QVariant(static_cast<qlonglong>(equivalent[i].to_int64())));
        // The same four values in every row, so that show_rates can take them from the first.
        for (const auto& rate : rates)
            row << (rate ? rate->to_variant() : QVariant());
    }
    return {db::row_set::of(result_fields(), std::move(out))};
}

// The rate labels show the last result's rates, empty without any.
void show_rates(ui::report_form& form) {
    // This is also the result the computation keeps as the last one, so a range without production
    // leaves the old rates in the labels.
    const db::row_set& rows = form.result(0);
    for (const cost_kind& k : kinds) {
        // A form built from the declaration alone has no such labels; make_absorption_rate_form
        // adds them.
        auto* label = form.findChild<QLabel*>(QString::fromLatin1(k.rate_label));
        if (!label)
            continue;
        // An empty result, a missing column and a null rate all clear the label, so that no
        // earlier figure stays behind.
        const int c = rows.column_index(rate_field(k));
        const QVariant rate = rows.record_count() == 0 || c < 0 ? QVariant() : rows.rows().front().value(c);
        label->setText(rate.isNull() ? QString()
                                     : report::format_value(decimal::from_variant(rate).to_string(), rate_format));
    }
}

}  // namespace

ui::report_declaration absorption_rate_declaration() {
    ui::report_declaration d = card_range_report(form_name, QStringLiteral("ضريب جذب & توليد"));
    ui::grid_spec g;
    g.columns = {{QStringLiteral("part"), QStringLiteral("كد محصول"), 1300},
                 {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2500},
                 {QStringLiteral("unit"), QStringLiteral("واحد"), 800},
                 {QStringLiteral("sum_period"), QStringLiteral("جمع زمان "), 1200},
                 {QStringLiteral("hamgan_period"), QStringLiteral("زمان همگن شده"), 1200},
                 {QStringLiteral("tolid"), QStringLiteral("ميزان توليد"), 1200},
                 {QStringLiteral("hamgan_tolid"), QStringLiteral("توليد همگن شده"), 1300}};
    for (const cost_kind& k : kinds)
        g.columns.push_back({QString::fromLatin1(k.field), QString::fromUtf8(k.heading), 1400});
    // The two whole quantities for the print and the four rates for the labels get columns without
    // heading or width.
    for (const QString& f : result_fields().mid(11))
        g.columns.push_back({f, QString(), 0, true});
    d.grids = {g};
    // The outer function reads the form; the one it returns works on its own copies and the
    // connection. Keep the form out of the inner captures, or the queries would depend on a
    // widget.
    d.form_compute = [](ui::report_form& form) {
        const ui::report_filters f = form.filters();
        return [range = production::costing::date_range{f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))},
                co = startup::login_state().active_company, last = form.result(0)](db::connection& conn) {
            return absorption_rates(range, co, last, conn);
        };
    };
    d.calculated = show_rates;
    return d;
}

// Registered as the form's factory in place of the bare declaration, since the labels can only be
// added to a form that is already built. The caller receives it without a parent.
ui::report_form* make_absorption_rate_form() {
    auto* form = new ui::report_form(absorption_rate_declaration());
    // Operational and depreciation on the first line, overhead and other on
    // the second, each rate beside its caption.
    auto* rates = new QGridLayout;
    const int places[] = {0, 2, 1, 3};  // line * 2 + side, in kind order
    for (std::size_t i = 0; i < 4; ++i) {
        const cost_kind& k = kinds[i];
        auto* caption = new QLabel(QString::fromUtf8(k.rate_caption), form);
        caption->setObjectName(QString::fromLatin1(k.rate_label) + QStringLiteral("_caption"));
        auto* value = new QLabel(form);
        // The name show_rates looks up; without it the label would stay empty.
        value->setObjectName(QString::fromLatin1(k.rate_label));
        value->setFrameShape(QFrame::Box);
        value->setMinimumWidth(120);
        const int line = places[i] / 2, side = places[i] % 2;
        rates->addWidget(caption, line, side * 2);
        rates->addWidget(value, line, side * 2 + 1);
    }
    // The cast is not checked at run time and needs the form's own layout to be a QVBoxLayout.
    // addLayout takes ownership of the grid, which was created without a parent.
    static_cast<QVBoxLayout*>(form->layout())->addLayout(rates);
    return form;
}

report::layout absorption_rate_layout() {
    list_print m = landscape_list(layout_name);
    m.title_text = QStringLiteral("گزارش ضريب جذب");
    m.date_x = 12000;
    m.date_caption_x = 13050;
    m.page_total_caption = QStringLiteral("جمع ");
    const QString figures = QStringLiteral("###,###.##");
    // Listed from right to left: x starts at radif_x and each width is taken off before the column
    // is placed. The number flag gives a column both its format and its total. The quantities come
    // from the printed fields, so their totals add whole parts and not the grid's decimals.
    const struct {
        const char* field;
        const char* caption;
        int width;
        bool number;
    } cells[] = {{"part", "كد كالا", 1300, false},
                 {"part_name", "نام كالا", 2400, false},
                 {"unit", "واحد", 700, false},
                 {"sum_period", "جمع زمان", 1100, true},
                 {"hamgan_period", "زمان همگن شده", 1100, true},
                 {"printed_tolid", "ميزان توليد", 1100, true},
                 {"printed_hamgan_tolid", "توليد همگن شده", 1200, true},
                 {"amal", "هزينه هاي عملياتي", 1300, true},
                 {"sarbar", "هزينه هاي سربار", 1300, true},
                 {"astah", "هزينه هاي استهلاك", 1300, true},
                 {"sayar", "هزينه هاي ساير", 1300, true}};
    int x = m.radif_x;
    for (const auto& c : cells) {
        x -= c.width;
        list_column col = column(QString::fromLatin1(c.field), QString::fromUtf8(c.caption), x, c.width,
                                 c.number ? figures : QString());
        col.total = c.number;
        col.total_format = figures;
        m.columns.push_back(col);
    }
    // Takes off the widths of part, part_name and unit, which puts the caption on the unit column,
    // just right of the first totalled one. These numbers must change together with the widths
    // above.
    m.total_caption_x = m.radif_x - 1300 - 2400 - 700;
    m.total_caption_width = 700;
    return without_page_number(list_print_layout(m));
}

void register_absorption_rate() {
    // The print below refers to the form by this same name.
    startup::register_form(form_name, startup::form_kind::child, [] { return make_absorption_rate_form(); });
    register_report_print({layout_name, form_name, 0, range_header(), {},
                           [](tools::report_frame& frame, const ui::report_form&) { print_year_before_caption(frame); }},
                          absorption_rate_layout);
}

}  // namespace production_reports
