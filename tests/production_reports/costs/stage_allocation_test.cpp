#include "production_reports/cost_report_fixture.h"

namespace {

const QString periods = QStringLiteral("tolid_tashim_doreh");
const QString unit_costs = QStringLiteral("tolid_tashim_tamam");
const QString absorbed = QStringLiteral("tolid_tashim_expense");

// The stages S1, S2 and S3 of list 57 (S3 without any formula time), and
// stage times of the formulas: P1 2 and 3 (material standards 40 and 60),
// P2 1 in S2, and a stage S7 that the list does not hold.
class stage_allocation_test : public cost_reports_test {
protected:
    void SetUp() override {
        cost_reports_test::SetUp();
        int radif = 10;
        for (const char* s : {"S1", "S2", "S3"})
            list_entry(57, s, ++radif);
        stage("P1", 1, "S1", "2", "40");
        stage("P1", 2, "S2", "3", "60");
        stage("P1", 3, "S3", "0", "10");  // a material standard without time
        stage("P2", 1, "S2", "1", "0");
        stage("P2", 2, "S7", "5", "0");
    }
    void stage(const char* part, int radif, const char* name, const char* period, const char* mavad) {
        conn().exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, radif, name, period, mavad) "
                                   "VALUES (?, 1, ?, ?, ?, ?)"),
                    {QString::fromLatin1(part), radif, QString::fromLatin1(name), number(period), number(mavad)});
    }
    struct costs {
        const char* period = "0";
        const char* period_quantity = "0";
        const char* mavad_s = "0";
        const char* mavad_r = "0";
        const char* amal_r = "0";
        const char* sarbar_r = "0";
        const char* sayar_r = "0";
        const char* astah_r = "0";
        const char* mali_r = "0";
        const char* tamam = "0";
    };
    void card(int serial, const char* date, const char* part, qint64 quantity, const costs& c, int final = 1,
              int batel = 0) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final, batel, "
                                   "period, period_quantity, mavad_s, mavad_r, amal_r, sarbar_r, sayar_r, astah_r, "
                                   "mali_r, tamam) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {serial, serial, QString::fromLatin1(date), QString::fromLatin1(part), quantity, final, batel,
                     number(c.period), number(c.period_quantity), number(c.mavad_s), number(c.mavad_r),
                     number(c.amal_r), number(c.sarbar_r), number(c.sayar_r), number(c.astah_r), number(c.mali_r),
                     number(c.tamam)});
    }
};

const QStringList stage_fields{"part_name", "tamam", "month1", "month2", "month3"};

TEST_F(stage_allocation_test, each_elements_total_spreads_by_the_formulas_stage_times_over_the_production_time) {
    costs spent;
    spent.period_quantity = "500";
    spent.amal_r = "10";
    spent.astah_r = "0.625";
    card(1, "1403/01/05", "P1", 100, spent);
    costs void_card;
    void_card.period_quantity = "500";
    void_card.mali_r = "1";
    card(2, "1403/01/06", "P1", 100, void_card, 1, 1);  // void final cards count
    costs ignored;
    ignored.period_quantity = "9000";
    ignored.amal_r = "99";
    card(3, "1403/01/07", "P1", 100, ignored, 0);     // not final
    card(4, "1403/02/07", "P1", 100, ignored);        // out of range
    card(5, "1403/01/07", "P2", 100, ignored);        // another class

    ui::report_form* form = open(periods);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش تسهيم هزينه ها & توليد "));
    // The boxes start empty; the stage columns carry the list's texts.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("    /  /  "));
    const int first = form->grid()->column_of(QStringLiteral("month1"));
    EXPECT_EQ(form->grid()->horizontalHeaderItem(first)->text(), QStringLiteral("S1"));
    range(*form, "1403/01/01", "1403/01/31");
    QComboBox* tabag = form->list(QStringLiteral("mtabag"));
    tabag->setCurrentIndex(tabag->findText(QStringLiteral("T1")));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Production time 1000; S1 takes 2 of the formulas' times, S2 3 + 1 (the
    // filtered product's time counts), S3 none. 62.5 × 2 / 1000 = 0.125
    // goes to the even 0.12; zero amounts show empty.
    EXPECT_EQ(grid_rows(*form, stage_fields, 0, true),
              (QStringList{"هزينه هاي عملياتي|1000|2|4|", "هزينه هاي سربار||||", "هزينه هاي استهلاك|62.5|0.12|0.25|",
                           "هزينه هاي ساير||||", "هزينه هاي مالي و اداري|100|0.2|0.4|", "هزينه هاي مواد||||"}));

    const report::rendered_document* doc = print_form(*form, periods + QStringLiteral("_rep"));
    ASSERT_NE(doc, nullptr);
    const report::rendered_page& page = doc->pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("h_month1")), QStringList{QStringLiteral("S1")});
    EXPECT_EQ(printed(page, QStringLiteral("h_month3")), QStringList{QStringLiteral("S3")});
    EXPECT_EQ(printed(page, QStringLiteral("radif")).size(), 6);
    EXPECT_EQ(figures(printed(page, QStringLiteral("month2"))).value(2), QStringLiteral("0.25"));
    EXPECT_EQ(printed(page, QStringLiteral("MTABAG")), QStringList{QStringLiteral("T1")});
}

// The unit costs and the absorbed totals of one product group: the
// conversion cost (without the financial one) by the stage's share of the
// product's time, the material cost by its share of the material standard.
TEST_F(stage_allocation_test, a_product_groups_costs_spread_by_its_own_stage_times_and_material_standards) {
    costs c;
    c.period = "5";
    c.period_quantity = "250";
    c.mavad_s = "100";
    c.mavad_r = "120";
    c.amal_r = "10";
    c.sarbar_r = "5";
    c.sayar_r = "3";
    c.astah_r = "2";
    c.mali_r = "7";
    c.tamam = "140";
    card(1, "1403/01/05", "P1", 50, c);
    costs other = c;
    other.period_quantity = "50";
    card(2, "1403/01/06", "P1", 10, other);  // another production time: a row of its own
    costs none;
    card(3, "1403/01/06", "P3", 4, none);    // no stage times, no divisors

    const struct {
        const QString& form;
        QStringList expected;
        QString caption;
    } cases[] = {
        {unit_costs,
         {"P1|كابل|140|56|84|", "P1|كابل|140|56|84|", "P3|لوله||||"},
         QStringLiteral("گزارش تسهيم قيمت تمام شده  & توليد ")},
        {absorbed,
         {"P1|كابل|1400|560|840|", "P1|كابل|7000|2800|4200|", "P3|لوله||||"},
         QStringLiteral("گزارش ميزان جذب هزينه ها & توليد ")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.form.toStdString());
        ui::report_form* form = calculated(k.form, "1403/01/01", "1403/01/31");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), k.caption);
        EXPECT_EQ(grid_rows(*form, {"part", "part_name", "tamam", "month1", "month2", "month3"}, 0, true), k.expected);
        const report::rendered_document* doc = print_form(*form, k.form + QStringLiteral("_rep"));
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(printed(doc->pages.at(0), QStringLiteral("part")), (QStringList{"P1", "P1", "P3"}));
        EXPECT_EQ(printed(doc->pages.at(0), QStringLiteral("h_month2")), QStringList{QStringLiteral("S2")});
    }
}

TEST_F(stage_allocation_test, unit_costs_keep_nine_places_and_the_product_button_opens_its_definition) {
    costs c;
    c.period = "3";
    c.period_quantity = "3";
    c.amal_r = "1";
    card(1, "1403/01/05", "P1", 1, c);
    stage("P1", 4, "S3", "1", "0");  // S3 now has a time: S1 2, S2 3, S3 1 of 3
    int opened = 0;
    stand_in_form(QStringLiteral("tolid_product"), opened);
    ui::report_form* form = calculated(unit_costs, "1403/01/01", "1403/01/31");
    ASSERT_NE(form, nullptr);
    // 1 × 1 / 3 keeps nine places.
    EXPECT_EQ(grid_rows(*form, {"month3"}, 0, true), QStringList{QStringLiteral("0.333333333")});
    auto* product = form->findChild<QPushButton*>(QStringLiteral("m_product"));
    ASSERT_NE(product, nullptr);
    QTest::mouseClick(product, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(startup::to_show().product_to_show, 0);
    EXPECT_EQ(open(absorbed)->findChild<QPushButton*>(QStringLiteral("m_product")), nullptr);
}

// A conversion cost of 949,090.9091 spread over the stage times 2 and 3 of
// a production time of 4: the grid and the print show the exact decimals of
// the computation, the grid to its nine places, with no binary tail.
TEST_F(stage_allocation_test, absorbed_figures_are_the_exact_decimals_of_the_computation) {
    costs c;
    c.period = "4";
    c.period_quantity = "4";
    c.amal_r = "949090.9091";
    card(1, "1403/01/05", "P1", 1, c);
    ui::report_form* form = calculated(absorbed, "1403/01/01", "1403/01/31");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(grid_rows(*form, {"tamam", "month1", "month2"}),
              QStringList{QStringLiteral("949,090.9091|474,545.45455|711,818.181825")});
    const report::rendered_document* doc = print_form(*form, absorbed + QStringLiteral("_rep"));
    ASSERT_NE(doc, nullptr);
    // The print keeps seven places: 711,818.181825 whole, no figure rounded away.
    EXPECT_EQ(printed(doc->pages.at(0), QStringLiteral("month1")).value(0), QStringLiteral("474,545.45455"));
    EXPECT_EQ(printed(doc->pages.at(0), QStringLiteral("month2")).value(0), QStringLiteral("711,818.181825"));
    EXPECT_EQ(printed(doc->pages.at(0), QStringLiteral("tamam")).value(0), QStringLiteral("949,090.9091"));
}

TEST_F(stage_allocation_test, a_range_without_a_final_card_shows_each_reports_empty_grid) {
    costs c;
    c.period_quantity = "10";
    c.amal_r = "1";
    card(1, "1403/01/05", "P1", 1, c);
    for (const QString& name : {periods, unit_costs, absorbed}) {
        SCOPED_TRACE(name.toStdString());
        ui::report_form* form = calculated(name, "1403/01/01", "1403/01/31");
        ASSERT_NE(form, nullptr);
        EXPECT_GT(form->grid()->data_row_count(), 0);
        range(*form, "1403/05/01", "1403/05/31");
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(form->grid()->data_row_count(), 0);
        EXPECT_TRUE(layouts(*form).isEmpty());
    }
}

TEST_F(stage_allocation_test, the_hub_opens_each_stage_report_only_under_its_right) {
    expect_hub_right(QStringLiteral("تسهيم هزينه ها"), periods);
    expect_hub_right(QStringLiteral("تسهيم قيمت تمام شده"), unit_costs);
    expect_hub_right(QStringLiteral("ميزان جذب هزينه ها"), absorbed);
}

// The print's page header carries the company's lines from its row and the
// whole title the company keeps for the report, its default or its own as
// long as the table keeps it (another program of the family may write 50
// letters), wider than the box was drawn.
TEST_F(stage_allocation_test, the_unit_cost_print_shows_the_company_lines_and_the_whole_title) {
    costs spent;
    spent.period_quantity = "500";
    spent.amal_r = "10";
    card(1, "1403/01/05", "P1", 100, spent);
    const QStringList lines{QStringLiteral("شركت نمونه"), QStringLiteral("واحد توليد"), QStringLiteral("تهران")};
    company_lines(lines);
    const struct {
        QString own, title;
    } cases[] = {
        {QString(), QStringLiteral("تسهيم قيمت تمام شده")},
        {QStringLiteral("تسهيم قيمت تمام شده محصولات توليدي كارخانه در ماه"),
         QStringLiteral("تسهيم قيمت تمام شده محصولات توليدي كارخانه در ماه")},
    };
    ui::report_form* form = calculated(unit_costs, "1403/01/01", "1403/01/31");
    ASSERT_NE(form, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        titles(unit_costs, c.own);
        const report::rendered_document* doc = print_form(*form, unit_costs + QStringLiteral("_rep"));
        ASSERT_NE(doc, nullptr);
        expect_page_header(doc->pages.at(0), lines, c.title);
    }
}

}  // namespace
