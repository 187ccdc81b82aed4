/*
 * Checks the monthly comparison of production against sales on its form, in its print, in its
 * workbook and behind the hub's right, after testing month lookup and rounding on their own. The
 * shared set-up fills one product's cards and sales, and the form tests read the products from
 * grid 0 and the months from grid 1. The months follow the selected product, so P1's row has to be
 * selected before its months are read, printed or exported. The expected figures hang on the
 * shared rows: changing one card or sale can move month cells, totals, print and workbook
 * together.
 */
#include "production_reports/fixture.h"

#include "main_window/print/grid_export.h"
#include "main_window/print/print_dispatch.h"
#include "platform/report/number_format.h"
#include "platform/report/preview_window.h"
#include "platform/ui/report/report_form.h"
#include "production_reports/hub/report_hub.h"
#include "production_reports/comparisons/sales_profit_report.h"

#include "support/workbook_readers.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace production_reports;

namespace {

// One product with cards and sales across the year, one with neither, one
// inactive. Month 1: two cards (15 made at 110 a unit), 4 sold for 500.
// Month 2: sales only. Month 3: a void final card (1 at 10.25) and 0.5
// sold for 10.01, whose cost 5.125 and profit 4.885 round to the even cent.
// Month 4: a card of no quantity. Month 7: 3 made at 33.33..., 3 sold for
// 90, a loss. 07/31 and 08/31 fall in no month. Month 12 on its 30th day.
class sales_profit_test : public production_reports_test {
protected:
    void SetUp() override {
        production_reports_test::SetUp();
        add_production_tables();
        conn().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit, active, active_product) VALUES "
                                   "(1, 'P1', 'كابل', 'متر', 1, 1), (1, 'P2', 'سيم', 'متر', 1, 1), "
                                   "(1, 'P3', 'لوله', 'عدد', 0, 1), (2, 'P4', 'پيچ', 'عدد', 1, 1)"));
        //   date          qty  amount  final batel
        card("1403/01/05", 10, "1000");
        card("1403/01/20", 5, "650");
        // Not final, so month 2 has sales but no unit cost. Were it counted, the month would show
        // a cost of 1 a unit instead of an empty cell.
        card("1403/02/10", 100, "100", 0);
        card("1403/03/01", 1, "10.25", 1, 1);
        card("1403/04/01", 0, "5");
        card("1403/07/30", 3, "100");
        card("1403/07/31", 4, "40");
        card("1403/12/30", 2, "50");
        //   serial kind date         qty    amount  final batel
        sale(1, 1, "1403/01/10", "4", "500");
        sale(2, 1, "1403/02/10", "2", "300");
        sale(3, 1, "1403/03/10", "0.5", "10.01");
        sale(4, 1, "1403/07/10", "3", "90");
        sale(5, 1, "1403/08/31", "1", "20");
        // The last four sales fall in month 5, which must stay empty: one is void, one not final,
        // two are of kinds 5 and 3. A void sale is left out although a void final card, as in
        // month 3, counts.
        sale(6, 1, "1403/05/10", "9", "900", 1, 1);
        sale(7, 1, "1403/05/10", "9", "900", 0);
        sale(8, 5, "1403/05/10", "9", "900");
        sale(9, 3, "1403/05/10", "9", "900");
    }
    // The amount is that of the whole card: 10 for 1000 makes a unit cost of 100. The counter is
    // static, so serials keep rising over the tests of one run, and no expectation should lean on
    // a particular serial.
    void card(const char* date, int quantity, const char* amount, int final = 1, int batel = 0) {
        static int serial = 0;
        ++serial;
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, amount, "
                                   "final, batel) VALUES (?, ?, 1, ?, 'P1', ?, ?, ?, ?)"),
                    {serial, serial, QString::fromLatin1(date), quantity,
                     db::decimal::from_text(QString::fromLatin1(amount)).to_variant(), final, batel});
    }
    // Writes a sale as a head row and one line row, tied by the same serial, kind and company; the
    // kind is stored in no_sanad. Quantity and amount come as text so that 0.5 and 10.01 are bound
    // as exact decimals.
    void sale(int serial, int kind, const char* date, const char* quantity, const char* amount, int final = 1,
              int batel = 0) {
        conn().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company, date, final, batel) "
                                   "VALUES (?, ?, 1, ?, ?, ?)"),
                    {serial, kind, QString::fromLatin1(date), final, batel});
        conn().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, part, quantity, amount) "
                                   "VALUES (?, ?, 1, 'P1', ?, ?)"),
                    {serial, kind, db::decimal::from_text(QString::fromLatin1(quantity)).to_variant(),
                     db::decimal::from_text(QString::fromLatin1(amount)).to_variant()});
    }
    ui::report_form* open() {
        startup::show_form(QStringLiteral("tolid_sood_scale"));
        return startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_sood_scale"));
    }
    // Reads one field down the months' grid, so index 0 is month 1. An empty cell stays an empty
    // string, which the tests tell apart from 0.0.
    static QStringList months(const ui::report_form& form, const char* field) {
        QStringList out;
        ui::item_grid* g = form.grid(1);
        for (int r = 0; r < g->data_row_count(); ++r)
            out << g->cell(r, g->column_of(QString::fromLatin1(field)));
        return out;
    }
    static QString total(const ui::report_form& form, const char* label) {
        return form.total_label(QString::fromLatin1(label))->text();
    }
};

// A day the month does not have gives 0: 06/31 is in month 6, but 07/31 and 12/31 are in none.
// Month 13, a blank date mask and an empty text give 0 as well.
TEST(month_of_date, the_month_is_read_from_the_month_and_day_alone) {
    const std::pair<const char*, int> cases[] = {{"1403/01/01", 1},  {"1403/06/31", 6},  {"1403/07/30", 7},
                                                 {"1403/07/31", 0},  {"1403/12/30", 12}, {"1403/12/31", 0},
                                                 {"1403/13/01", 0},  {"    /  /  ", 0},  {"", 0}};
    for (const auto& [date, month] : cases)
        EXPECT_EQ(month_of_date(QString::fromLatin1(date)), month) << date;
}

// Exact decimal text keeps a half a true half: 4.885 goes down to the even 8, while 4.875 goes up
// from the odd 7. 1.2351 is past the half and rounds up, and 99.999999 carries into the whole
// part.
TEST(rounded_to_even, a_half_goes_to_the_even_neighbour_either_side_of_zero) {
    const std::pair<const char*, const char*> cases[] = {{"5.125", "5.12"},   {"4.885", "4.88"}, {"4.875", "4.88"},
                                                         {"-5.125", "-5.12"}, {"2.5", "2.50"},   {"1.2351", "1.24"},
                                                         {"99.999999", "100.00"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(db::rounded_to_even(db::decimal::from_text(QString::fromLatin1(in)), 2).to_string(2),
                  QString::fromLatin1(out))
            << in;
    EXPECT_EQ(db::rounded_to_even(db::decimal::from_text(u"2.5"), 0).to_string(0), QStringLiteral("2"));
    EXPECT_EQ(db::rounded_to_even(db::decimal::from_text(u"3.5"), 0).to_string(0), QStringLiteral("4"));
}

TEST_F(sales_profit_test, the_months_set_production_against_sales_with_cost_and_profit) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش مقايسه فروش ماهيانه & توليد "));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The active products of the company; the first one's months at once.
    EXPECT_EQ(column(*form, QStringLiteral("number")), (QStringList{"P2", "P1"}));
    form->grid(0)->setCurrentCell(1, 0);
    ASSERT_EQ(form->grid(1)->data_row_count(), 12);
    EXPECT_EQ(months(*form, "name").first(), QStringLiteral("فروردين"));
    EXPECT_EQ(months(*form, "name").last(), QStringLiteral("اسفند"));
    const QStringList e;
    //                                         1        2        3       4   5   6   7       8   9   10  11  12
    EXPECT_EQ(months(*form, "tamam"), (QStringList{"110.0", "", "10.25", "", "", "", "33.333", "", "", "", "", "25.0"}));
    EXPECT_EQ(months(*form, "sum_sale"), (QStringList{"4.0", "2.0", "0.5", "", "", "", "3.0", "", "", "", "", ""}));
    EXPECT_EQ(months(*form, "sale_tamam"), (QStringList{"440.0", "", "5.12", "", "", "", "100.0", "", "", "", "", ""}));
    // Month 2 has no unit cost, so its whole 300 is profit. Month 3 shows that the unrounded cost
    // is subtracted: 10.01 - 5.125 = 4.885 gives 4.88, whereas 10.01 - 5.12 would give 4.89.
    EXPECT_EQ(months(*form, "sood"), (QStringList{"60.0", "300.0", "4.88", "", "", "", "-10.0", "", "", "", "", ""}));
    EXPECT_EQ(months(*form, "quantity").first(), QStringLiteral("15"));
    // The year's totals count what falls in no month; the cost and profit
    // totals add the rounded months; the unit costs add up card by card.
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("25.0"));
    // One unit cost per card: 100 + 130 + 10.25 + 33.33 + 10 + 25. Month 1 adds 230 here though
    // its row shows 110, and the card of no quantity adds nothing.
    EXPECT_EQ(total(*form, "sum_tamam"), QStringLiteral("308.58"));
    EXPECT_EQ(total(*form, "sum_sale"), QStringLiteral("10.5"));
    EXPECT_EQ(total(*form, "sum_sale_amount"), QStringLiteral("920.01"));
    EXPECT_EQ(total(*form, "sum_sale_tamam"), QStringLiteral("545.12"));
    // 60 + 300 + 4.88 - 10. The sale of 08/31 counts in the quantity and amount totals but not
    // here, as no month gives it a cost.
    EXPECT_EQ(total(*form, "sum_sood"), QStringLiteral("354.88"));
    // The loss of month 7 is drawn in red, a profit is not.
    EXPECT_EQ(form->grid(1)->item(6, 0)->foreground().color(), QColor(255, 0, 0));
    EXPECT_NE(form->grid(1)->item(0, 0)->foreground().color(), QColor(255, 0, 0));

    // A product with neither cards nor sales: empty cells and totals of 0.0.
    form->grid(0)->setCurrentCell(0, 1);
    EXPECT_EQ(months(*form, "sood"), QStringList(12, QString()));
    EXPECT_EQ(months(*form, "tamam"), QStringList(12, QString()));
    for (const char* label : {"sum_sood", "sum_sale_tamam", "sum_sale_amount", "sum_sale", "sum_tamam", "sum_quantity"})
        EXPECT_EQ(total(*form, label), QStringLiteral("0.0")) << label;
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(sales_profit_test, the_print_carries_the_twelve_months_of_the_product_with_page_totals) {
    namespace print = main_window::print;
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    form->grid(0)->setCurrentCell(1, 0);
    ASSERT_EQ(print::choose_layouts(form->objectName(), print::state_of(*form)),
              QStringList{QStringLiteral("tolid_sood_scale_rep")});
    ASSERT_TRUE(print::show_layout(QStringLiteral("tolid_sood_scale_rep"), *form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    report::preview_window* preview = last_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_page& page = preview->document().pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")).size(), 12);
    EXPECT_EQ(printed(page, QStringLiteral("Mpart_list")), QStringList{QStringLiteral("كابل")});
    EXPECT_EQ(printed(page, QStringLiteral("mpart_code")), QStringList{QStringLiteral("P1")});
    EXPECT_EQ(printed(page, QStringLiteral("sood")).first(), QStringLiteral("60"));
    EXPECT_EQ(printed(page, QStringLiteral("sood")).at(2), QStringLiteral("4.88"));
    EXPECT_EQ(printed(page, QStringLiteral("sum_sood_page")), QStringList{"354.88"});
    EXPECT_EQ(printed(page, QStringLiteral("sum_sale_tamam_page")), QStringList{"545.12"});
    // This print totals by page only, so a report total must not appear.
    EXPECT_TRUE(printed(page, QStringLiteral("sum_sood_report")).isEmpty());
}

TEST_F(sales_profit_test, the_hub_opens_the_report_only_with_its_right) {
    startup::show_form(QStringLiteral("tolid_report"));
    auto* hub = startup::loaded_form_as<tolid_report>(QStringLiteral("tolid_report"));
    ASSERT_NE(hub, nullptr);
    const QString caption = QStringLiteral("مقايسه فروش ماهيانه");
    const auto found = hub->TreeView1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    hub->node_clicked(found.first());
    // Nothing has been granted yet, so the click must leave the report unloaded; the same node
    // opens it once the user holds the right named by the caption.
    EXPECT_EQ(startup::loaded_form(QStringLiteral("tolid_sood_scale")), nullptr);
    grant(7, caption);
    hub->node_clicked(found.first());
    EXPECT_NE(startup::loaded_form(QStringLiteral("tolid_sood_scale")), nullptr);
}

}  // namespace

namespace {

// The months' grid in a workbook, read by openpyxl and by LibreOffice: every
// figure column is numbers of one format; the profit and the cost of sales,
// whose totals add the months, sum to the totals under the grid.
TEST_F(sales_profit_test, the_months_workbook_holds_numbers_whose_sums_are_the_totals) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    form->grid(0)->setCurrentCell(1, 0);
    ASSERT_EQ(form->grid(1)->data_row_count(), 12);
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("months.xlsx"));
    ASSERT_EQ(main_window::print::write_grid_workbook(*form->grid(1), book), main_window::print::workbook_result::written);
    const int readers = test_support::with_each_reader(book, [&](const std::string& reader, const auto& read) {
        // Finds a column by the heading the form's own grid shows, so the check follows a changed
        // caption.
        const auto column = [&](const char* field) {
            return test_support::headed(read, form->grid(1)->horizontalHeaderItem(form->grid(1)->column_of(QString::fromLatin1(field)))->text());
        };
        for (const char* field : {"sood", "sale_tamam", "sale_amount", "sum_sale", "tamam", "quantity"}) {
            EXPECT_EQ(column(field).kinds, std::set<QString>{QStringLiteral("number")}) << reader << ": " << field;
            if (reader == "openpyxl") {
                EXPECT_EQ(column(field).formats.size(), 1u) << field;
            }
        }
        // These two totals equal the sum of their month rows. The quantity rows add up to 21
        // against a total of 25, because the 4 made on 07/31 are in no row.
        for (const auto& [field, label] : {std::pair{"sood", "sum_sood"}, {"sale_tamam", "sum_sale_tamam"}})
            EXPECT_EQ(report::format_value(column(field).sum.to_variant(), QStringLiteral("###,##0.0#")), total(*form, label))
                << reader << ": " << field;
        EXPECT_EQ(column("name").kinds, std::set<QString>{QStringLiteral("text")}) << reader;
    });
    // With no reader at hand the checks in the callback did not run, so the test reports a skip
    // rather than a pass.
    if (readers == 0) GTEST_SKIP() << "neither openpyxl nor LibreOffice is at hand (scripts/install-deps installs both)";
}

}  // namespace
