/*
 * Checks a report that sets each product's sales in a date range against the cost of making it,
 * from the form's opening dates to the grid, the totals, the print and the workbook. SetUp fills
 * cards and invoices for one month, and a test may add more before it opens the form and presses
 * m_calc. Unit cost is the cards' amount over their quantity; cost of sales is that times the
 * quantity sold, and profit is the sales amount less it. The print and workbook tests start from
 * the grid that m_calc filled, so the press has to come first.
 */
#include "production_reports/fixture.h"

#include "main_window/print/grid_export.h"
#include "main_window/print/print_dispatch.h"
#include "platform/report/number_format.h"
#include "platform/report/preview_window.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "production_reports/hub/report_hub.h"
#include "tools/texts.h"
#include "support/workbook_readers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace production_reports;

namespace {

// In the first month: 120 sold 5 for 600 and made 20 (one card void) for
// 1700; 121 sold 2 for 300 and made only a card of no quantity; P3's lines
// add up to nothing sold; P4 made and not sold. Returns, pro-formas, void
// and unfinished invoices, a sale of the next month and an unfinished card
// change nothing.
class sales_detail_test : public production_reports_test {
protected:
    // The part tables are added before the rows that go into them. The dates sit on and just past
    // the edges of the month: 1403/01/31 has to count and 1403/02/01 must not. A void card counts
    // towards production while a void invoice does not count as a sale, so the two kinds of row
    // are filtered differently.
    void SetUp() override {
        production_reports_test::SetUp();
        add_part_tables();
        part(1, "120", " شير ", "T1", "B1");
        part(1, "121", "ماست", "T2", "B1");
        part(1, "P3", "كره", "T1", "B2");
        part(1, "P4", "دوغ", "T1", "B2");
        // The mix names tie a product to a name the form can filter by: 121 belongs to the first
        // and 120 to the second.
        conn().exec(QStringLiteral("INSERT INTO stock_part_mix (serial, company, part, name) VALUES "
                                   "(1, 1, '121', 'لبنيات'), (2, 1, '120', 'ديگر')"));
        //   part   date          qty  amount final batel
        card("120", "1403/01/05", 10, "1000");
        card("120", "1403/01/20", 5, "650");
        card("120", "1403/01/25", 5, "50", 1, 1);
        card("120", "1403/01/26", 50, "50", 0);
        card("121", "1403/01/10", 0, "10");
        card("P4", "1403/01/10", 3, "30");
        card("120", "1403/02/10", 1, "1");
        //   part   kind date          qty   amount final batel
        sale("120", 1, "1403/01/10", "4", "500");
        sale("120", 1, "1403/01/31", "1", "100");
        sale("121", 1, "1403/01/15", "2", "300");
        sale("P3", 1, "1403/01/15", "2", "20");
        sale("P3", 1, "1403/01/16", "-2", "-20");
        sale("120", 1, "1403/02/01", "9", "900");
        sale("120", 1, "1403/01/15", "9", "900", 1, 1);
        sale("120", 1, "1403/01/15", "9", "900", 0);
        sale("120", 5, "1403/01/15", "9", "900");
        sale("120", 3, "1403/01/15", "9", "900");
    }
    // Numbers each card from the counter, so tests can add cards without choosing a serial. The
    // amount is passed as text through db::decimal, which lets a test give one as small as
    // 0.000378 without a floating-point literal.
    void card(const char* part, const char* date, int quantity, const char* amount, int final = 1, int batel = 0) {
        ++cards_;
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, amount, "
                                   "final, batel) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                    {cards_, cards_, QString::fromLatin1(date), QString::fromLatin1(part), quantity,
                     db::decimal::from_text(QString::fromLatin1(amount)).to_variant(), final, batel});
    }
    // Writes an invoice of a single line: the head and the line share the serial and the kind,
    // which is what joins them. Two sales of one product are thus two invoices, and the report has
    // to add them up.
    void sale(const char* part, int kind, const char* date, const char* quantity, const char* amount, int final = 1,
              int batel = 0) {
        ++sales_;
        conn().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company, date, final, batel) "
                                   "VALUES (?, ?, 1, ?, ?, ?)"),
                    {sales_, kind, QString::fromLatin1(date), final, batel});
        conn().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, part, quantity, amount) "
                                   "VALUES (?, ?, 1, ?, ?, ?)"),
                    {sales_, kind, QString::fromLatin1(part), db::decimal::from_text(QString::fromLatin1(quantity)).to_variant(),
                     db::decimal::from_text(QString::fromLatin1(amount)).to_variant()});
    }
    ui::report_form* open() {
        startup::show_form(QStringLiteral("tolid_sood_Part"));
        return startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_sood_Part"));
    }
    // Reads a column by its field name and not its position, top to bottom over the data rows, so
    // a blank cell comes back as an empty string and keeps its place in the list.
    static QStringList cells(const ui::report_form& form, const char* field) {
        QStringList out;
        for (int r = 0; r < form.grid()->data_row_count(); ++r)
            out << form.grid()->cell(r, form.grid()->column_of(QString::fromLatin1(field)));
        return out;
    }
    static QString total(const ui::report_form& form, const char* label) {
        return form.total_label(QString::fromLatin1(label))->text();
    }
    // googletest builds a new fixture object for each test, so both counters start again at 0 and
    // the first serial is 1.
    int cards_ = 0, sales_ = 0;
};

TEST_F(sales_detail_test, each_product_sold_shows_its_production_cost_of_sales_and_profit) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش ريز فروش ماهيانه & توليد "));
    // The first month of the cards' year.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/01"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/01/31"));
    EXPECT_EQ(form->list(QStringLiteral("mah"))->currentText(), QStringLiteral("فروردين"));
    EXPECT_EQ(form->box(QStringLiteral("mnum_part"))->text(), QStringLiteral("%"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // P4 was made but not sold and P3's 2 and -2 cancel out, so neither has a row. P4's 3 made are
    // missing from the production total too, which stays at 20.
    EXPECT_EQ(cells(*form, "part"), (QStringList{"120", "121"}));
    EXPECT_EQ(cells(*form, "sale"), (QStringList{"5.0", "2.0"}));
    EXPECT_EQ(cells(*form, "sale_amount"), (QStringList{"600.0", "300.0"}));
    // 1700 / 20 = 85 a unit; 121's card of no quantity gives no cost.
    EXPECT_EQ(cells(*form, "tolid"), (QStringList{"20.0", ""}));
    EXPECT_EQ(cells(*form, "tamam"), (QStringList{"85", "0"}));
    // For 120 the cost is 5 sold at 85, so 425, and the profit is 600 - 425 = 175. 121 has no
    // quantity made to divide by: its unit cost shows 0, its cost of sales stays blank and the
    // whole 300 is profit.
    EXPECT_EQ(cells(*form, "tamam_sale"), (QStringList{"425.0", ""}));
    EXPECT_EQ(cells(*form, "sood"), (QStringList{"175.0", "300.0"}));
    EXPECT_EQ(total(*form, "sum_sood"), QStringLiteral("475.0"));
    EXPECT_EQ(total(*form, "sum_tamam_sale"), QStringLiteral("425.0"));
    EXPECT_EQ(total(*form, "sum_sale_amount"), QStringLiteral("900.0"));
    EXPECT_EQ(total(*form, "sum_sale"), QStringLiteral("7.0"));
    EXPECT_EQ(total(*form, "sum_tolid"), QStringLiteral("20.0"));
}

// A product whose sales add up below zero is left out however wide the
// sum; one above zero is listed.
TEST_F(sales_detail_test, wide_sums_of_the_sales_are_kept_or_left_out_by_their_sign) {
    // P3 starts from 0, so the two rows bring it to -19999999999999.98, and P4 reaches the same
    // figure above zero. Each sum has one digit more before the point than the values it is made
    // of, and its sign must survive that.
    sale("P3", 1, "1403/01/17", "-9999999999999.99", "-10");
    sale("P3", 1, "1403/01/18", "-9999999999999.99", "-10");
    sale("P4", 1, "1403/01/17", "9999999999999.99", "10");
    sale("P4", 1, "1403/01/18", "9999999999999.99", "10");
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(cells(*form, "part"), (QStringList{"120", "121", "P4"}));
}

TEST_F(sales_detail_test, the_part_filters_narrow_the_products) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    // Each case sets one filter and leaves the others open. P3 and P4 also carry T1, but have no
    // sales above zero, so T1 gives 120 alone. In the pattern % matches any run of characters, a
    // full code matches itself, and an empty pattern narrows nothing.
    struct {
        const char* tabag;
        const char* group;
        const char* pattern;
        const char* mix;
        QStringList parts;
    } cases[] = {{"T1", "", "%", "", {"120"}},     {"", "B1", "%", "", {"120", "121"}},
                 {"", "", "12%", "", {"120", "121"}}, {"", "", "120", "", {"120"}},
                 {"", "", "", "", {"120", "121"}},   {"", "", "%", "لبنيات", {"121"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tabag) + "|" + c.group + "|" + c.pattern + "|" + c.mix);
        // The lists are editable and are filled as if typed. All the filters are set again on each
        // pass, because the form stays open and would otherwise keep the value of the case before.
        form->list(QStringLiteral("mtabag"))->setEditText(QString::fromLatin1(c.tabag));
        form->list(QStringLiteral("mgroup"))->setEditText(QString::fromLatin1(c.group));
        form->box(QStringLiteral("mnum_part"))->setText(QString::fromLatin1(c.pattern));
        form->list(QStringLiteral("part_mix_list"))->setEditText(QString::fromUtf8(c.mix));
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_EQ(cells(*form, "part"), c.parts);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(sales_detail_test, a_month_keeps_each_boxs_year_and_an_empty_month_lists_nothing) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    QComboBox* mah = form->list(QStringLiteral("mah"));
    EXPECT_FALSE(mah->isEditable());
    // The end box gets another year than the start box, so that the checks below can tell a kept
    // year from one copied across.
    form->date(QStringLiteral("mdate2"))->set_date_text(QStringLiteral("1404/01/31"));
    mah->setCurrentIndex(3);
    Q_EMIT mah->activated(3);
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/04/01"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1404/04/31"));
    mah->setCurrentIndex(11);
    Q_EMIT mah->activated(11);
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/12/01"));
    // The last day follows the month: 31 for the fourth, 30 for the twelfth. The range 1403/12/01
    // to 1404/12/30 holds none of the sales from SetUp.
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1404/12/30"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    for (const char* label : {"sum_sood", "sum_tamam_sale", "sum_sale_amount", "sum_sale", "sum_tolid"})
        EXPECT_EQ(total(*form, label), QStringLiteral("0.0")) << label;
    // With no rows there is no layout to choose, so an empty result cannot be printed.
    EXPECT_TRUE(main_window::print::choose_layouts(form->objectName(), main_window::print::state_of(*form)).isEmpty());
}

TEST_F(sales_detail_test, without_cards_the_range_keeps_blank_years) {
    // The cards go before the form opens, because it takes its year from them on opening. The year
    // then stays as four spaces, which keeps the width of the date text, while month and day are
    // filled in as usual.
    conn().exec(QStringLiteral("DELETE FROM tolid_generate"));
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("    /01/01"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("    /01/31"));
}

TEST_F(sales_detail_test, the_print_carries_the_month_the_filters_and_page_totals) {
    namespace print = main_window::print;
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // The layout is asserted before it is shown, since the choice depends on the state of the
    // filled form. This is the counterpart of the empty grid, for which no layout is offered.
    ASSERT_EQ(print::choose_layouts(form->objectName(), print::state_of(*form)),
              QStringList{QStringLiteral("tolid_sood_part_rep")});
    ASSERT_TRUE(print::show_layout(QStringLiteral("tolid_sood_part_rep"), *form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    report::preview_window* preview = last_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_page& page = preview->document().pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2"}));
    EXPECT_EQ(printed(page, QStringLiteral("Mmah")), QStringList{QStringLiteral("فروردين")});
    // No value was chosen for this filter, so the page prints the fixed text for that case and not
    // a blank.
    EXPECT_EQ(printed(page, QStringLiteral("mtabag")), QStringList{tools::no_tabag_text});
    EXPECT_EQ(printed(page, QStringLiteral("sood")), (QStringList{"175", "300"}));
    // The page total is the sum of the two profits above, 175 + 300. The page writes whole figures
    // without the ".0" the grid shows, and unit cost is not printed at all.
    EXPECT_EQ(printed(page, QStringLiteral("sum_sood_page")), QStringList{"475"});
    EXPECT_EQ(printed(page, QStringLiteral("sum_tolid_page")), QStringList{"20"});
    EXPECT_TRUE(printed(page, QStringLiteral("tamam")).isEmpty());
}

TEST_F(sales_detail_test, the_hub_opens_the_report_only_with_its_right) {
    startup::show_form(QStringLiteral("tolid_report"));
    auto* hub = startup::loaded_form_as<tolid_report>(QStringLiteral("tolid_report"));
    ASSERT_NE(hub, nullptr);
    const QString caption = QStringLiteral("گزارش ريز فروش ماهيانه");
    const auto found = hub->TreeView1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    // The node is clicked first without the right, and no form may load. The same hub then opens
    // the report once the right is granted, so the right is looked up at the click and not when
    // the hub is built.
    hub->node_clicked(found.first());
    EXPECT_EQ(startup::loaded_form(QStringLiteral("tolid_sood_Part")), nullptr);
    grant(7, caption);
    hub->node_clicked(found.first());
    EXPECT_NE(startup::loaded_form(QStringLiteral("tolid_sood_Part")), nullptr);
}

}  // namespace

namespace {

// The report's grid in a workbook, read by openpyxl and by LibreOffice: its
// worked-out figures are numbers, one format a column, whose sums are the
// totals under the grid; the codes and names stay text.
TEST_F(sales_detail_test, its_workbook_holds_numbers_whose_sums_are_the_printed_totals) {
    part(1, "P5", "پنير", "T1", "B2");
    // With 0.5 sold the cost of sales is 0.000027, far below the two decimals of the totals. The
    // profit of P5 is 25919.739973, so its workbook column sums to 26394.739973 and matches the
    // total only after both are put in the same format.
    card("P5", "1403/01/27", 7, "0.000378");  // a unit cost of 0.000054
    sale("P5", 1, "1403/01/20", "0.5", "25919.74");
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The directory is removed when this object goes out of scope, so it has to outlive the
    // readers that open the workbook below.
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("sood.xlsx"));
    ASSERT_EQ(main_window::print::write_grid_workbook(*form->grid(), book), main_window::print::workbook_result::written);
    const std::pair<const char*, const char*> totalled[] = {{"sood", "sum_sood"}, {"tamam_sale", "sum_tamam_sale"},
                                                            {"sale_amount", "sum_sale_amount"}, {"sale", "sum_sale"},
                                                            {"tolid", "sum_tolid"}};
    const int readers = test_support::with_each_reader(book, [&](const std::string& reader, const auto& read) {
        // Finds a workbook column by its heading, which is taken from the form's own grid by field
        // name, so the check follows a heading that is reworded.
        const auto column = [&](const char* field) {
            return test_support::headed(read, form->grid()->horizontalHeaderItem(form->grid()->column_of(QString::fromLatin1(field)))->text());
        };
        for (const auto& [field, label] : totalled) {
            const auto& c = column(field);
            // The set must hold numbers and nothing else. The production and cost of sales of 121
            // are blank in the grid, and such a blank may not come out as a text cell.
            EXPECT_EQ(c.kinds, std::set<QString>{QStringLiteral("number")}) << reader << ": " << field;
            EXPECT_EQ(report::format_value(c.sum.to_variant(), QStringLiteral("###,##0.0#")), total(*form, label))
                << reader << ": " << field;
            // The number format is checked for this reader alone. One format is expected for the
            // whole column, even though its values range from 0.000027 to 425 in the cost of
            // sales.
            if (reader == "openpyxl") {
                EXPECT_EQ(c.formats.size(), 1u) << field;
            }
        }
        EXPECT_EQ(column("tamam").kinds, std::set<QString>{QStringLiteral("number")}) << reader;
        EXPECT_EQ(column("part").kinds, std::set<QString>{QStringLiteral("text")}) << reader;
        EXPECT_EQ(column("part_name").kinds, std::set<QString>{QStringLiteral("text")}) << reader;
    });
    // With no reader at hand the checks inside the callback have not run, so the test reports
    // itself as skipped and not as passed.
    if (readers == 0) GTEST_SKIP() << "neither openpyxl nor LibreOffice is at hand (scripts/install-deps installs both)";
}

}  // namespace
