/*
 * Checks the cost estimate against a test database with two products, P1 and P2, by comparing what
 * it stores with figures worked out by hand. The change functions write the virtual columns of
 * material lines and stages, which reset_virtual_columns first sets back to the actual values. The
 * full run then spreads cost totals over the month's products and writes unit prices into the
 * cards. The base fixture supplies formulas and date ranges, and the run fixture adds cards,
 * ledger postings and changes on top of them. The last test only asks estimate_problem which
 * message an input deserves.
 */
#include "production/production_fixture.h"

#include "platform/db/decimal.h"
#include "production/costing/costing_texts.h"
#include "production/formulas/fee_change.h"
#include "production/costing/windows/estimate.h"
#include "production/costing/production_settings.h"

#include <functional>

using namespace production;
using namespace production::costing;
using db::decimal;

namespace {

// Figures are given as text so that 100.01 or 0.005 is exact; a double would already carry a
// binary error before the rounding under test.
decimal dec(const char* text) { return decimal::from_text(QString::fromLatin1(text)); }

// A stage change finds its rows by name, so set-up and changes share these two constants.
const QString cut = QStringLiteral("برش");
const QString pack = QStringLiteral("بسته بندي");

// The code passes through Latin-1, so it must be plain ASCII; stage below takes a QString because
// stage names are Persian. An empty option gives a row that counts as having none chosen.
line_change change(const char* code, const QString& option, const char* amount) {
    return {QString::fromLatin1(code), option_of(option), dec(amount)};
}
line_change stage(const QString& name, const QString& option, const char* percent) {
    return {name, option_of(option), dec(percent)};
}

// Two products of Mordad 1402 with their formulas, worked out by hand
// (see the run's test for the figures).
class estimate_test : public production_db_test {
protected:
    void SetUp() override {
        production_db_test::SetUp();
        // The run fixture later sets amal with an UPDATE, which would match nothing without this
        // row.
        conn().exec(QStringLiteral("INSERT INTO tolid_setup (company) VALUES (?)"), {company});
        // Only centre 001 is listed here. The overhead posting of the run fixture goes to centre
        // 900, which has no row in this table.
        conn().exec(QStringLiteral("INSERT INTO center_list_tolid (company, center, no) VALUES (?, '001', 3)"),
                    {company});
        put_head(1, "P1");
        put_head(2, "P2");
        // Actual material cost of a unit: P1 2.5 × 100 + 1 × 40 = 290, P2 1 × 100 = 100. M1 stands
        // in both formulas, so a change of it can be seen to reach both or just one.
        put_line(1, "M1", "2.5", "100");
        put_line(1, "M2", "1", "40");
        put_line(2, "M1", "1", "100");
        // Hours of a unit: P1 3 + 1 = 4, P2 2. Both products have the cutting stage, but only P1
        // has packing.
        put_stage("P1", cut, "3");
        put_stage("P1", pack, "1");
        put_stage("P2", cut, "2");
        in.month = {QStringLiteral("1402/05/01"), QStringLiteral("1402/05/31")};
        // The list range is wider than the month, so a card can lie in the first and outside the
        // second. Such a card receives a price without adding to the month's quantities.
        in.list = {QStringLiteral("1402/05/01"), QStringLiteral("1402/06/31")};
    }

    void put_head(int serial, const char* part, int in_company = company) {
        conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part) VALUES (?, ?, ?)"),
                    {serial, in_company, QString::fromLatin1(part)});
    }
    // The amount is worked out here rather than passed, so that a line's actual amount agrees with
    // its quantity and fee: 2.5 × 100 gives 250.
    void put_line(int serial, const char* part, const char* quantity, const char* fee, int in_company = company) {
        const decimal amount = (dec(quantity) * dec(fee)).rounded(2);
        conn().exec(QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, quantity, fee, amount) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {serial, in_company, QString::fromLatin1(part), QString::fromLatin1(quantity),
                     QString::fromLatin1(fee), amount.to_variant()});
    }
    void put_stage(const char* part, const QString& name, const char* hours) {
        conn().exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, name, period) VALUES (?, ?, ?, ?)"),
                    {QString::fromLatin1(part), company, name, QString::fromLatin1(hours)});
    }
    void put_card(int serial, const char* part, int quantity, const char* date, int final = 1) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {serial, serial, company, QString::fromLatin1(date), QString::fromLatin1(part), quantity, final});
    }
    // One posting takes three rows: the account's purpose, a document head marked final, and the
    // document line with the debit. Each call adds a purpose row too, so the callers give every
    // posting an account of its own.
    void put_ledger(const char* account, int purpose, qint64 debit, const char* centre, const char* date) {
        // The counter lives as long as the process and goes on from test to test; the serial only
        // has to tie the head to its line, so its value does not matter.
        static int serial = 0;
        ++serial;
        // The account must contain a slash: "1101/01" gives number3 1101 and number4 01, and
        // without one code[1] would be out of range.
        const QStringList code = QString::fromLatin1(account).split(QLatin1Char('/'));
        conn().exec(QStringLiteral("INSERT INTO hasab_finding (moein, no_sanad, company) VALUES (?, ?, ?)"),
                    {QString::fromLatin1(account), purpose, company});
        conn().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, date, final, company) VALUES (?, ?, '1', ?)"),
                    {serial, QString::fromLatin1(date), company});
        conn().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, number3, number4, debit, credit, center, "
                                   "company) VALUES (?, ?, ?, ?, 0, ?, ?)"),
                    {serial, code[0], code[1], debit, QString::fromLatin1(centre), company});
    }
    // The virtual columns of a material line: quantity, fee, amount.
    std::array<decimal, 3> line_of(int serial, const char* part) {
        // The array order matters, because the tests index the result with 0 for quantity, 1 for
        // fee and 2 for amount.
        const db::row_set r = conn().query(
            QStringLiteral("SELECT quantity_virtual, fee_virtual, amount_virtual FROM tolid_product_mavad "
                           "WHERE serial = ? AND part = ?"),
            {serial, QString::fromLatin1(part)});
        return {decimal::from_variant(r.field(0)), decimal::from_variant(r.field(1)),
                decimal::from_variant(r.field(2))};
    }
    decimal period_of(const char* part, const QString& name) {
        return decimal::from_variant(
            conn().scalar(QStringLiteral("SELECT period_virtual FROM tolid_product_period WHERE part = ? AND name = ?"),
                          {QString::fromLatin1(part), name}));
    }
    // The column name is pasted into the statement because a placeholder can stand only for a
    // value, so pass nothing but a literal column name.
    decimal card(int serial, const char* column) {
        return decimal::from_variant(conn().scalar(
            QStringLiteral("SELECT %1 FROM tolid_generate WHERE serial = ?").arg(QString::fromLatin1(column)), {serial}));
    }
    // Read afresh at each call, so that the amal figure a derived set-up writes afterwards is
    // included.
    production_settings settings() { return read_production_settings(conn(), company); }

    // SetUp fills only the two date ranges; changes are added by the run fixture or by a test
    // before it runs the estimate.
    estimate_input in;
};

TEST_F(estimate_test, each_kind_of_change_gives_its_virtual_value) {
    struct case_ {
        const char* what;
        QString option;
        const char* amount;
        // Serves twice: it selects the function to call and the element of line_of to compare.
        int column;  // quantity 0, fee 1
        const char* expected;
        const char* expected_amount;
    };
    // All cases start from quantity 2.5 and fee 100. Half a cent gives 100.005, kept as 100.01,
    // and 2.5 × 100.01 = 250.025 becomes 250.03. A quantity raised by 12.5 percent is 2.5 × 1.125
    // = 2.8125, kept with four places. Lowering it by 150 percent gives 2.5 × -0.5 = -1.25: the
    // result is not held at zero.
    const case_ cases[] = {
        {"fee decrease", fee_lower, "10", 1, "90", "225"},
        {"fee increase", fee_raise, "10", 1, "110", "275"},
        {"fee equal", fee_set, "10", 1, "10", "25"},
        {"fee half a cent rounds up", fee_raise, "0.005", 1, "100.01", "250.03"},
        {"quantity decrease", fee_lower, "10", 0, "2.25", "225"},
        {"quantity increase", fee_raise, "12.5", 0, "2.8125", "281.25"},
        {"quantity more than all", fee_lower, "150", 0, "-1.25", "-125"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes build on whatever the virtual columns hold, so without this the second case
        // would start from a fee of 90 instead of 100.
        reset_virtual_columns(conn(), company);
        const std::vector<line_change> rows{change("M1", c.option, c.amount)};
        if (c.column == 1)
            change_virtual_fees(conn(), company, rows, {});
        else
            change_virtual_quantities(conn(), company, rows, {});
        const auto v = line_of(1, "M1");
        EXPECT_EQ(v[c.column], dec(c.expected));
        // Both functions must also bring the amount into line with the new quantity or fee.
        EXPECT_EQ(v[2], dec(c.expected_amount));
        EXPECT_EQ(line_of(1, "M2")[2], dec("40"));  // another material keeps its values
    }
    // The actual columns never change.
    EXPECT_EQ(decimal::from_variant(conn().scalar(QStringLiteral("SELECT fee FROM tolid_product_mavad WHERE serial = 1 "
                                                                 "AND part = 'M1'"))),
              dec("100"));
    reset_virtual_columns(conn(), company);
    // An empty product list means every product: 3 × 1.5 = 4.5 for P1 and 2 × 1.5 = 3 for P2.
    change_virtual_stage_times(conn(), company, {stage(cut, fee_raise, "50")}, {});
    EXPECT_EQ(period_of("P1", cut), dec("4.5"));
    EXPECT_EQ(period_of("P2", cut), dec("3"));
    EXPECT_EQ(period_of("P1", pack), dec("1"));
    // There is no reset in between, so P2 starts from the 3 just written, and P1, not being
    // listed, keeps its 4.5.
    change_virtual_stage_times(conn(), company, {stage(cut, fee_lower, "33.33")}, {QStringLiteral("P2")});
    EXPECT_EQ(period_of("P1", cut), dec("4.5"));
    EXPECT_EQ(period_of("P2", cut), dec("2"));  // 3 × 0.6667 = 2.0001
}

TEST_F(estimate_test, rows_act_in_grid_order_on_what_the_earlier_rows_left_and_a_product_list_limits_them) {
    reset_virtual_columns(conn(), company);
    // The blanks around the code are deliberate input: a listed product must be found after
    // trimming.
    change_virtual_fees(conn(), company, {change("M1", fee_raise, "10")}, {QStringLiteral(" P1 ")});
    EXPECT_EQ(line_of(1, "M1")[1], dec("110"));
    EXPECT_EQ(line_of(2, "M1")[1], dec("100"));  // P2's formula is not listed
    // The rows compound: 2.5 × 1.1 = 2.75, then 2.75 × 1.1 = 3.025. Adding the percentages first
    // would give 2.5 × 1.2 = 3.
    change_virtual_quantities(conn(), company,
                           {change("M1", fee_raise, "10"), change("M1", fee_raise, "10")},
                           {});
    EXPECT_EQ(line_of(1, "M1")[0], dec("3.025"));  // 2.5 × 1.21
    EXPECT_EQ(line_of(2, "M1")[0], dec("1.21"));
    // The amount uses the virtual fee left by the earlier call, 3.025 × 110, not the actual fee of
    // 100.
    EXPECT_EQ(line_of(1, "M1")[2], dec("332.75"));
    // A rounded value is what the next row starts from: 1.21 × 0.95 = 1.1495 → 1.1495,
    // then the amount 100 × 1.1495 = 114.95.
    change_virtual_quantities(conn(), company, {change("M1", fee_lower, "5")}, {QStringLiteral("P2")});
    EXPECT_EQ(line_of(2, "M1")[0], dec("1.1495"));
    EXPECT_EQ(line_of(2, "M1")[2], dec("114.95"));
    EXPECT_EQ(line_of(1, "M1")[0], dec("3.025"));
    // A row without a code changes nothing.
    change_virtual_fees(conn(), company, {change("  ", fee_set, "1")}, {});
    // Had the blank code matched every material, this fee would now be 1.
    EXPECT_EQ(line_of(1, "M2")[1], dec("40"));
}

// The run. Changes, in grid order:
//   fee M1 −5 everywhere: 95 in both formulas;
//   quantity M1 −10 %, then +10 %: P1 2.5 → 2.25 → 2.475, P2 1 → 0.9 → 0.99;
//   amounts: P1 95 × 2.475 = 235.125 → 235.13, P2 95 × 0.99 = 94.05;
//   stage "برش" +50 % in P1 only: 3 → 4.5 (with 1 of packing 5.5 hours);
//   P2 keeps its 2.
// Products of the month: P1 20 units (two final cards; a draft of 5 does not
// count), mavad_s 275.13, 110 hours; P2 30 units, 94.05, 60 hours.
//   H = 170, M = 20 × 275.13 + 30 × 94.05 = 8324.1.
// Totals: materials 83,241 from the ledger (P1 2751.3, P2 940.5); operations
// the fixed 15,000 + 2,000 (P1 550, P2 200); overhead 1,000 of a service
// centre set equal to 3,400 (110, 40); depreciation 150 − 200 = −50
// (−1.617647…, −0.588235…); other 0; financial 500 in the month and 300 in
// the next, which the list range takes in: 800 (25.882352…, 9.411764…).
//   P1: tamam 3409.682353 → 3409.682, with mali 3435.564706 → 3435.565;
//   P2: 1179.911765 → 1179.912 and 1189.323529 → 1189.324.
class estimate_run_test : public estimate_test {
protected:
    void SetUp() override {
        // Must come first: the statements below rely on its tolid_setup row, and the input changes
        // are added to the ranges it sets.
        estimate_test::SetUp();
        put_card(1, "P1", 10, "1402/05/03");
        put_card(2, "P1", 10, "1402/05/20");
        put_card(3, "P1", 5, "1402/05/21", 0);  // draft: written, not counted
        put_card(4, "P2", 30, "1402/05/10");
        put_card(5, "P2", 7, "1402/06/10", 0);  // the list range reaches it
        put_card(6, "P1", 9, "1402/07/01");     // after the list range
        put_card(7, "P3", 4, "1402/06/02");     // not a product of the month
        // The 7 is a marker. A card the run passes over keeps it, whereas a default of 0 could not
        // be told from a written 0.
        conn().exec(QStringLiteral("UPDATE tolid_generate SET tamam_virtual = 7 WHERE serial IN (6, 7)"));
        // The second argument selects the total a posting feeds: 6 materials, 8 overhead, 10
        // depreciation, 9 financial. Against M = 8324.1 this debit gives a rate of exactly 10, so
        // P1's 275.13 of material costs 2751.3.
        put_ledger("1101/01", 6, 83241, "001", "1402/05/05");
        put_ledger("1103/01", 8, 1000, "900", "1402/05/05");
        put_ledger("1104/01", 10, 150, "001", "1402/05/05");
        put_ledger("1105/01", 9, 500, "001", "1402/05/05");
        put_ledger("1105/02", 9, 300, "001", "1402/06/05");
        put_ledger("1105/03", 9, 9000, "001", "1402/07/05");  // outside the list range
        conn().exec(QStringLiteral("UPDATE tolid_setup SET amal = 15000"));

        // The expenses array is indexed by cost_element. An increase adds to the total found, an
        // equal replaces it, and a decrease may take it below zero, as depreciation shows.
        in.expenses[static_cast<int>(cost_element::amal)] = {change_option::increase, dec("2000")};
        in.expenses[static_cast<int>(cost_element::sarbar)] = {change_option::equal, dec("3400")};
        in.expenses[static_cast<int>(cost_element::astah)] = {change_option::decrease, dec("200")};
        in.fees = {change("M1", fee_lower, "5")};
        in.quantities = {change("M1", fee_lower, "10"), change("M1", fee_raise, "10")};
        in.stages = {stage(cut, fee_raise, "50")};
        // Limits the stage change alone; the product lists of fees and quantities stay empty, so
        // those changes reach both formulas.
        in.stage_products = {QStringLiteral("P1")};
    }
};

TEST_F(estimate_run_test, a_run_writes_the_hand_computed_estimates_into_the_cards_of_the_list_range) {
    const run_result r = run_estimate(conn(), company, in, settings());
    ASSERT_EQ(r.status, run_status::done);
    EXPECT_EQ(r.rows, 2);
    // Cards 1 to 5. Card 6 is dated after the list range, and P3 of card 7 has no final card in
    // the month.
    EXPECT_EQ(r.cards, 5);
    EXPECT_EQ(line_of(1, "M1")[2], dec("235.13"));
    EXPECT_EQ(line_of(2, "M1")[2], dec("94.05"));
    EXPECT_EQ(period_of("P2", cut), dec("2"));
    // Every card of a product gets the same unit price, the draft included, although its 5 units
    // were left out of the quantities.
    for (int serial : {1, 2, 3}) {
        EXPECT_EQ(card(serial, "tamam_virtual"), dec("3409.682"));
        EXPECT_EQ(card(serial, "tamam_r_virtual"), dec("3435.565"));
    }
    for (int serial : {4, 5}) {
        EXPECT_EQ(card(serial, "tamam_virtual"), dec("1179.912"));
        EXPECT_EQ(card(serial, "tamam_r_virtual"), dec("1189.324"));
    }
    EXPECT_EQ(card(6, "tamam_virtual"), dec("7"));
    EXPECT_EQ(card(7, "tamam_virtual"), dec("7"));
    EXPECT_EQ(card(1, "tamam"), dec("0"));  // the actual cost price is not the run's
    // The work table outlives the run and still holds six places, where the cards hold three.
    const db::row_set w = conn().query(
        QStringLiteral("SELECT part, quantity, mavad_s, period, period_quantity, amal_r, tamam, tamam_mali FROM ") +
        estimate_work_table + QStringLiteral(" ORDER BY part"));
    ASSERT_EQ(w.record_count(), 2);
    const QVariantList p1 = w.rows().front();
    // The indexes follow the SELECT list. 110 hours further down is 5.5 hours × these 20 units.
    EXPECT_EQ(p1.value(1).toLongLong(), 20);
    EXPECT_EQ(decimal::from_variant(p1.value(2)), dec("275.13"));
    EXPECT_EQ(decimal::from_variant(p1.value(3)), dec("5.5"));
    EXPECT_EQ(decimal::from_variant(p1.value(4)), dec("110"));
    EXPECT_EQ(decimal::from_variant(p1.value(5)), dec("0"));
    EXPECT_EQ(decimal::from_variant(p1.value(6)), dec("3409.682353"));
    EXPECT_EQ(decimal::from_variant(p1.value(7)), dec("3435.564706"));
}

TEST_F(estimate_run_test, a_second_run_without_changes_starts_again_from_the_actual_values) {
    // Leaves fee 95, quantity 2.475 and time 4.5 in the virtual columns, which the second run must
    // not build on.
    run_estimate(conn(), company, in, settings());
    estimate_input plain;
    // A new input has no dates, so the ranges are copied and everything else stays unchanged.
    plain.month = in.month;
    plain.list = in.list;
    run_estimate(conn(), company, plain, settings());
    EXPECT_EQ(line_of(1, "M1")[1], dec("100"));
    EXPECT_EQ(line_of(1, "M1")[2], dec("250"));
    EXPECT_EQ(period_of("P1", cut), dec("3"));
    // Unchanged totals: materials 83,241 over M = 20 × 290 + 30 × 100 = 8800,
    // operations 15,000, overhead 1,000 and depreciation 150 over H = 80 +
    // 60 = 140 hours; P1 = 83241 × 290 / 8800 + 16150 × 4 / 140 =
    // 2743.169318… + 461.428571… = 3204.597890.
    EXPECT_EQ(card(1, "tamam_virtual"), dec("3204.598"));
}

TEST_F(estimate_run_test, a_month_without_final_cards_writes_only_the_virtual_columns) {
    // Only the month moves. The list range still covers cards 1 to 5, so their untouched prices
    // show that the run stopped before writing any card.
    in.month = {QStringLiteral("1402/08/01"), QStringLiteral("1402/08/30")};
    const run_result r = run_estimate(conn(), company, in, settings());
    EXPECT_EQ(r.status, run_status::no_cards);
    EXPECT_EQ(r.cards, 0);
    // The changes are applied before the lack of cards is noticed, so they stay in the virtual
    // columns.
    EXPECT_EQ(line_of(1, "M1")[1], dec("95"));
    EXPECT_EQ(period_of("P1", cut), dec("4.5"));
    EXPECT_EQ(card(1, "tamam_virtual"), dec("0"));
    EXPECT_EQ(card(6, "tamam_virtual"), dec("7"));
}

TEST_F(estimate_test, the_first_bad_change_row_names_its_grid_and_what_is_missing) {
    struct case_ {
        const char* what;
        std::function<void(estimate_input&)> set;
        QString expected;
    };
    // The returned function outlives this call, so it captures by value; references to the
    // parameters would dangle.
    const auto expense = [](cost_element e, change_option o, const char* amount) {
        return [=](estimate_input& i) { i.expenses[static_cast<int>(e)] = {o, dec(amount)}; };
    };
    // A row lacking both option and figure, as in "quantity without option", is reported for its
    // option.
    const case_ cases[] = {
        {"expense without option", expense(cost_element::mali, change_option::none, "5"),
         fee_change_no_choice},
        {"expense without amount", expense(cost_element::amal, change_option::increase, "0"),
         fee_change_no_amount},
        {"fee without option", [](estimate_input& i) { i.fees = {change("M1", QString(), "5")}; },
         texts::estimate_fee_no_option},
        {"fee without amount", [](estimate_input& i) { i.fees = {change("M1", fee_set, "0")}; },
         texts::estimate_fee_no_amount},
        {"quantity without option", [](estimate_input& i) { i.quantities = {change("M1", QString(), "0")}; },
         texts::estimate_quantity_no_option},
        {"quantity without percent",
         [](estimate_input& i) { i.quantities = {change("M1", fee_lower, "0")}; },
         texts::estimate_quantity_no_percent},
        {"stage without option", [](estimate_input& i) { i.stages = {stage(cut, QString(), "3")}; },
         texts::estimate_stage_no_option},
        {"stage without percent", [](estimate_input& i) { i.stages = {stage(cut, fee_raise, "0")}; },
         texts::estimate_stage_no_percent},
        {"fee before quantity",
         [](estimate_input& i) {
             // Both grids hold a bad row, and the fee grid is looked at first.
             i.fees = {change("M1", QString(), "5")};
             i.quantities = {change("M1", QString(), "5")};
         },
         texts::estimate_fee_no_option},
        // The mavad row is the grid's last: the operations row is reported first.
        {"rows in grid order",
         [](estimate_input& i) {
             // Element 0 is the mavad row and has no option, element 1 has no amount. The answer
             // concerns element 1, so the check follows the order on screen and not the array
             // index.
             i.expenses[0] = {change_option::none, dec("5")};
             i.expenses[1] = {change_option::increase, dec("0")};
         },
         fee_change_no_amount},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        estimate_input i;
        c.set(i);
        EXPECT_EQ(estimate_problem(i), std::optional<QString>(c.expected));
    }
    estimate_input fine;
    // A row whose code or name is blank is skipped whole, so its missing option or zero figure is
    // no problem.
    fine.fees = {change("  ", QString(), "0"), change("M1", fee_set, "3")};
    fine.stages = {stage(QString(), fee_raise, "0")};
    EXPECT_EQ(estimate_problem(fine), std::nullopt);
}

}  // namespace
