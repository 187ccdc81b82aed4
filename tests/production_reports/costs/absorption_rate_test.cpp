/*
 * Checks how the absorption rates are worked out: the cost of each of four kinds, taken from the
 * ledger or a fixed total, is divided by the equivalent production and shared back to the
 * products. The tests write stages, cards, equivalent units and vouchers, calculate over a date
 * range, then read the grid and the rate labels. They also cover what remains on the form when a
 * calculation finds nothing or is cancelled, so several of them calculate repeatedly on one open
 * form and depend on the order of those steps.
 */
#include "production_reports/cost_report_fixture.h"

#include "production_reports/hub/report_hub_logic.h"
#include "support/cancelled_calculation.h"

#include <QLabel>

namespace {

const QString rate_form = QStringLiteral("tolid_zarib");

// The accounts of the four kinds: 81/1 operations, 82/1 overhead, 83/1
// depreciation, 84/1 other.
class absorption_rate_test : public cost_reports_test {
protected:
    // The finding rows tie each kind to its account by the numbers 7, 8, 10 and 11. Without them a
    // voucher would belong to no kind, so they have to be there before a calculation.
    void SetUp() override {
        cost_reports_test::SetUp();
        finding(7, "81/1");
        finding(8, "82/1");
        finding(10, "83/1");
        finding(11, "84/1");
    }
    // One production stage of a product with its time for a unit. A product may have several, told
    // apart by `radif`, and their times add up.
    void stage(const char* part, int radif, const char* period) {
        conn().exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, radif, name, period) "
                                   "VALUES (?, 1, ?, 'S', ?)"),
                    {QString::fromLatin1(part), radif, number(period)});
    }
    void card(int serial, const char* date, const char* part, qint64 quantity, int final = 1, int batel = 0) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final, batel) "
                                   "VALUES (?, ?, 1, ?, ?, ?, ?, ?)"),
                    {serial, serial, QString::fromLatin1(date), QString::fromLatin1(part), quantity, final, batel});
    }
    void equivalent_units(const char* date, const char* part, const char* quantity, int batel = 0) {
        conn().exec(QStringLiteral("INSERT INTO tolid_over (company, date, part, quantity, batel) VALUES (1, ?, ?, ?, ?)"),
                    {QString::fromLatin1(date), QString::fromLatin1(part), number(quantity), batel});
    }
    // `label` must name a label on the form, as the found widget is used directly. An empty text
    // means that no rate was worked out, which differs from a rate of 0.
    static QString rate(const ui::report_form& form, const char* label) {
        return form.findChild<QLabel*>(QString::fromLatin1(label))->text();
    }
};

const QStringList fields{"part", "sum_period", "hamgan_period", "tolid", "hamgan_tolid", "amal", "sarbar", "astah", "sayar"};

TEST_F(absorption_rate_test, each_kinds_cost_over_the_equivalent_production_gives_its_rate_and_the_products_shares) {
    stage("P1", 1, "10");
    stage("P2", 1, "25");
    card(1, "1403/01/05", "P1", 100);
    card(2, "1403/01/06", "P2", 40, 1, 1);  // void final cards count
    card(3, "1403/01/06", "P2", 500, 0);    // not final
    voucher(1, "1403/01/10", "81/1", 1000, 0);
    voucher(2, "1403/01/10", "82/1", 7777, 0);    // overhead has a fixed total
    voucher(3, "1403/01/11", "83/1", 0, 500);     // a credit balance counts as its amount
    voucher(4, "1403/01/11", "84/1", 900, 0, false);  // not final
    // The 3000 replaces the 7777 of the ledger, while a total of 0 leaves the kind to its
    // vouchers: operations still come to 1000.
    conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, amal, sarbar, astah, sayer) VALUES (1, 0, 3000, 0, 0)"));

    ui::report_form* form = calculated(rate_form, "1403/01/01", "1403/01/31");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ضريب جذب & توليد"));
    // Base time 10: factors 1 and 2.5, equivalent production 100 and 100.
    EXPECT_EQ(grid_rows(*form, fields, 0, true),
              (QStringList{"P1|10|1|100|100|500|1500|250|0", "P2|25|2.5|40|100|500|1500|250|0"}));
    // Each rate is the kind's cost over the 200 equivalent units of both products: 1000 / 200 = 5,
    // 3000 / 200 = 15 and 500 / 200 = 2.5. A product's share is its own 100 units times the rate.
    EXPECT_EQ(rate(*form, "zarib_amal"), QStringLiteral("5"));
    EXPECT_EQ(rate(*form, "zarib_sarbar"), QStringLiteral("15"));
    EXPECT_EQ(rate(*form, "zarib_astah"), QStringLiteral("2.5"));
    EXPECT_EQ(rate(*form, "zarib_sayar"), QStringLiteral("0"));

    const report::rendered_document* doc = print_form(*form, QStringLiteral("tolid_zarib_rep"));
    ASSERT_NE(doc, nullptr);
    const report::rendered_page& page = doc->pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("part")), (QStringList{"P1", "P2"}));
    EXPECT_EQ(figures(printed(page, QStringLiteral("sum_amal_page"))), QStringList{QStringLiteral("1000")});
    EXPECT_EQ(figures(printed(page, QStringLiteral("sum_sarbar_report"))), QStringList{QStringLiteral("3000")});
    EXPECT_EQ(printed(page, QStringLiteral("daftar")), QStringList{QStringLiteral("1403سال مالي ")});
    EXPECT_TRUE(printed(page, QStringLiteral("PageNum1")).isEmpty());
}

TEST_F(absorption_rate_test, stage_rows_pair_with_cards_and_equivalent_units_count_once_for_products_made) {
    stage("P1", 1, "3");
    stage("P1", 2, "5");
    // Cards of 10, 20 and 30. Each meets both stages, so the time is 3 × (3 + 5) = 24 and the 60
    // made count twice.
    for (int i = 1; i <= 3; ++i)
        card(i, "1403/01/05", "P1", 10 * i);
    // Added once, not once a stage or card: 120 + 5.5 = 125.5. The void row and the one outside
    // the range add nothing.
    equivalent_units("1403/01/07", "P1", "5.5");
    equivalent_units("1403/01/07", "P1", "100", 1);  // void
    equivalent_units("1403/02/07", "P1", "100");     // out of range
    stage("P2", 1, "4");
    equivalent_units("1403/01/07", "P2", "100");     // no final card: not counted
    voucher(1, "1403/01/10", "81/1", 1000, 0);

    ui::report_form* form = calculated(rate_form, "1403/01/01", "1403/01/31");
    ASSERT_NE(form, nullptr);
    // Two stages × three cards: time 24; quantities 60 × 2 + 5.5.
    EXPECT_EQ(grid_rows(*form, {"part", "sum_period", "hamgan_period", "tolid", "hamgan_tolid"}, 0, true),
              QStringList{QStringLiteral("P1|24|1|125.5|125.5")});
    // 1000 / 125.5 = 7.968127 (six places), 125.5 × that = 999.999939 -> 1000.
    EXPECT_EQ(rate(*form, "zarib_amal"), QStringLiteral("7.968127"));
    // The share is shown as 1000 although the rate was cut to six places, so the rounding does not
    // lose a part of the cost.
    EXPECT_EQ(grid_rows(*form, {"amal"}, 0, true), QStringList{QStringLiteral("1000")});
    // The printed list keeps the quantities' whole part.
    const report::rendered_document* doc = print_form(*form, QStringLiteral("tolid_zarib_rep"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(figures(printed(doc->pages.at(0), QStringLiteral("printed_tolid"))), QStringList{QStringLiteral("125")});
}

TEST_F(absorption_rate_test, a_range_without_production_keeps_the_last_result_and_no_time_gives_no_rate) {
    // No production at all: an empty grid, no rates, nothing to print.
    ui::report_form* form = calculated(rate_form, "1403/01/01", "1403/01/31");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_EQ(rate(*form, "zarib_amal"), QString());
    EXPECT_TRUE(layouts(*form).isEmpty());

    stage("P1", 1, "2");
    card(1, "1403/01/05", "P1", 7);
    voucher(1, "1403/01/10", "81/1", 70, 0);
    // The same form calculates again, now with 7 units and a cost of 70, which leaves a rate of 10
    // for the next step to keep.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(rate(*form, "zarib_amal"), QStringLiteral("10"));
    // A first date after the second selects nothing: the result stays.
    range(*form, "1403/02/01", "1403/01/01");
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(grid_rows(*form, {"part", "amal"}, 0, true), QStringList{QStringLiteral("P1|70")});
    EXPECT_EQ(rate(*form, "zarib_amal"), QStringLiteral("10"));

    // A smallest total time of 0: the times and quantities without any rate.
    stage("P2", 1, "0");
    // The factors divide by the smallest time, so P2's 0 takes the factor and the share from P1
    // too, although P1 has a time of 2. The cells stay empty instead of showing 0.
    card(2, "1403/01/05", "P2", 3);
    range(*form, "1403/01/01", "1403/01/31");
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(grid_rows(*form, {"part", "sum_period", "hamgan_period", "tolid", "amal"}, 0, true),
              (QStringList{"P1|2||7|", "P2|0||3|"}));
    EXPECT_EQ(rate(*form, "zarib_amal"), QString());
}

// The rates are worked out on a connection of their own: a cancel leaves the
// grid and the rate labels of the last calculation.
TEST_F(absorption_rate_test, a_cancelled_calculation_keeps_the_last_rates_and_rows) {
    stage("P1", 1, "2");
    card(1, "1403/01/05", "P1", 7);
    voucher(1, "1403/01/10", "81/1", 70, 0);
    ui::report_form* form = calculated(rate_form, "1403/01/01", "1403/01/31");
    ASSERT_NE(form, nullptr);
    // Raises the cost from 70 to 770. Had the cancelled run reached the form, the share would read
    // 770; the later full run shows that the new voucher does count, with 770 / 7 = 110.
    voucher(2, "1403/01/11", "81/1", 700, 0);
    const test_support::cancelled_calculation run = test_support::calculate_and_cancel(*form);
    EXPECT_TRUE(run.cancelled);
    EXPECT_FALSE(run.calculated);
    EXPECT_EQ(grid_rows(*form, {"part", "amal"}, 0, true), QStringList{QStringLiteral("P1|70")});
    EXPECT_EQ(rate(*form, "zarib_amal"), QStringLiteral("10"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(grid_rows(*form, {"part", "amal"}, 0, true), QStringList{QStringLiteral("P1|770")});
    EXPECT_EQ(rate(*form, "zarib_amal"), QStringLiteral("110"));
}

TEST_F(absorption_rate_test, the_hub_opens_the_rate_for_a_favourite_of_its_caption_under_its_right) {
    const QString caption = QStringLiteral("گزارش ضريب جذب");
    // Saved before the hub is shown, because expect_hub_right opens it and looks for the caption
    // among the favourites at once.
    production_reports::save_favourites(conn(), 1, 7, {caption});
    expect_hub_right(caption, rate_form, true);
    // No node of its own in the tree.
    auto* hub = startup::loaded_form_as<production_reports::tolid_report>(QStringLiteral("tolid_report"));
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->TreeView1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
}

}  // namespace
