/*
 * Runs the monthly and periodic product costing against a test database and compares the results
 * with figures worked out by hand. The fixture's put_ helpers insert cards, formulas, stages,
 * ledger lines and findings. A test then calls either one step, such as products_of_range,
 * sums_of, element totals or allocate, or a whole run, and reads the cards, balances and log back
 * by SQL. Later tests cover repeated runs, two connections at once, rollback after a failure,
 * expense gaps, costing by project, month names and the valuing of stock receipts from finished
 * costs. Settings are read from tolid_setup on demand, so a test must change that table first.
 */
#include "production/production_fixture.h"

#include "platform/db/decimal.h"
#include "production/costing/costing.h"
#include "production/costing/production_settings.h"
#include "production/costing/receipt_valuing.h"
#include "production/costing/setup_texts.h"
#include "platform/db/lock_wait.h"

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <thread>

using namespace production;
using namespace production::costing;
using db::decimal;

namespace {

// Expected values are written as text, so a fraction such as 0.3705 does not pass through binary
// floating point before it is compared.
decimal dec(const char* text) { return decimal::from_text(QString::fromLatin1(text)); }

// Gives the tolid_generate column that holds an element's cost per unit. The enumerators stand in
// the order that the standards and element totals are indexed by: 0 for mavad up to 5 for mali.
const char* cost_element_column(cost_element e) {
    switch (e) {
    case cost_element::mavad: return "mavad_r";
    case cost_element::amal: return "amal_r";
    case cost_element::sarbar: return "sarbar_r";
    case cost_element::astah: return "astah_r";
    case cost_element::sayar: return "sayar_r";
    case cost_element::mali: return "mali_r";
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return "";
}

// Dates are fixed-width year/month/day text, so text order is date order. Day 31 belongs to the
// range, and the cards and vouchers dated 1402/06/01 in the fixture fall just outside it.
const date_range month{QStringLiteral("1402/05/01"), QStringLiteral("1402/05/31")};

// Three products of Mordad 1402, worked out by hand:
//   P1: cards of 10 units and of 15 units half made (end of period): 17.5
//       equivalent units, stored 17; formula 100/50/20/10/5/8, 2 hours.
//   P2: 100 units 30% made at the beginning of the period (70 count) and 4
//       units: 74; formula 300/150/60/30/15/2, 4 hours.
//   P3: 20 units, no formula, 1.25 hours.
//   Q = 111.5, H = 35 + 296 + 25 = 356, M = 1750 + 22200 = 23950,
//   S(amal) = 200.
// Totals: materials 479,000 from the ledger (a line of a service centre left
// out), operations the fixed 1,000,000 (its ledger line ignored), overhead
// a net credit of 71,200, depreciation 22,300, other costs a rate of 30 per
// hour, financial costs 2,395.
class costing_test : public production_db_test {
protected:
    // The base set-up runs first because the inserts here go through its connection.
    void SetUp() override {
        production_db_test::SetUp();
        // The setup row starts with nothing but the company. Tests change it with UPDATE, which
        // would touch no row and leave the settings unchanged if this insert were missing.
        conn().exec(QStringLiteral("INSERT INTO tolid_setup (company) VALUES (?)"), {company});
        // Centres on list 3 count towards the company's element totals. Centre 900, on list 4, is
        // left out of those totals but still enters the stored account balances and the totals by
        // project.
        for (const char* c : {"001", "002"})
            put_centre(c, 3);
        put_centre("900", 4);
    }

    void put_centre(const char* centre, int list) {
        conn().exec(QStringLiteral("INSERT INTO center_list_tolid (company, center, no) VALUES (?, ?, ?)"),
                    {company, QString::fromLatin1(centre), list});
    }
    // The six standards go in as mavad, amal, sarbar, astah, sayar, mali, the same order as
    // costing_row::standard. A part without a formula in its own company is costed with standards
    // of 0.
    void put_formula(int serial, const char* part, std::array<int, 6> standards, int in_company = company) {
        conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, mavad, amal, sarbar, astah, "
                                   "sayar, mali) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {serial, in_company, QString::fromLatin1(part), standards[0], standards[1], standards[2],
                     standards[3], standards[4], standards[5]});
    }
    // One row is one stage of the part, and the hours of its stages add up: 1.5 and 0.5 for P1
    // make a period of 2 hours per unit.
    void put_stage(const char* part, const char* hours) {
        conn().exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, period) VALUES (?, ?, ?)"),
                    {QString::fromLatin1(part), company, QString::fromLatin1(hours)});
    }
    // The serial is that of the formula the line belongs to. A run by project takes the sum of
    // these lines as the material standard, in place of the formula's mavad: 60 and 40 under
    // serial 1 give 100.
    void put_material_line(int serial, const char* amount) {
        conn().exec(QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, amount) VALUES (?, ?, 'M1', ?)"),
                    {serial, company, QString::fromLatin1(amount)});
    }
    // The defaults make a final card of the tested month with no project and no work in process. A
    // darsad of 0 counts the whole quantity. Otherwise choice 1 counts the part still to be done,
    // and 0 or 2 counts the part done.
    void put_card(int serial, const char* part, int quantity, const char* darsad = "0", int choice = 0,
                  const char* date = "1402/05/10", int final = 1, const char* projeh = "", int in_company = company) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, darsad, "
                                   "choice, final, projeh) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {serial, serial, in_company, QString::fromLatin1(date), QString::fromLatin1(part), quantity,
                     QString::fromLatin1(darsad), choice, final, QString::fromLatin1(projeh)});
    }
    // The purpose ties an account to an element: 6 mavad, 7 amal, 8 sarbar, 9 mali, 10 astah, 11
    // sayar. The last three do not follow the order of the enumeration, so the number can't be
    // computed from the element's index.
    void put_finding(const char* account, int purpose) {
        conn().exec(QStringLiteral("INSERT INTO hasab_finding (moein, no_sanad, company) VALUES (?, ?, ?)"),
                    {QString::fromLatin1(account), purpose, company});
    }
    // A voucher of one line.
    void put_line(const char* account, qint64 debit, qint64 credit, const char* centre, const char* projeh = "",
                  const char* date = "1402/05/15", const char* final = "1", int in_company = company) {
        // The counter is static and runs on from test to test in one process, so no test may count
        // on the serial of a voucher.
        static int serial = 0;
        ++serial;
        // The ledger keeps the account in two columns while a finding keeps it joined: "1101/01"
        // becomes number3 1101 and number4 01. The account must contain the slash, since code[1]
        // is read without a check.
        const QStringList code = QString::fromLatin1(account).split(QLatin1Char('/'));
        conn().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, date, final, company) VALUES (?, ?, ?, ?)"),
                    {serial, QString::fromLatin1(date), QString::fromLatin1(final), in_company});
        conn().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, number3, number4, debit, credit, center, "
                                   "projeh, company) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {serial, code[0], code[1], debit, credit, QString::fromLatin1(centre), QString::fromLatin1(projeh),
                     in_company});
    }
    // Looks the card up by serial alone, so serials must differ across companies within a test, as
    // card 9 of the neighbouring company does. The column name is spliced into the statement
    // because a placeholder can't stand for an identifier.
    decimal card(int serial, const char* column) {
        return decimal::from_variant(conn().scalar(
            QStringLiteral("SELECT %1 FROM tolid_generate WHERE serial = ?").arg(QString::fromLatin1(column)), {serial}));
    }

    // Not part of SetUp, because several tests need an empty month with cards and ledger lines of
    // their own.
    void monthly_fixture() {
        put_formula(1, "P1", {100, 50, 20, 10, 5, 8});
        put_formula(2, "P2", {300, 150, 60, 30, 15, 2});
        put_formula(9, "P1", {999, 999, 999, 999, 999, 999});  // a later formula of P1 counts nowhere
        // Belongs to the neighbouring company, so P3 stays without a formula in the tested one and
        // its standards must come out as 0.
        put_formula(4, "P3", {1, 1, 1, 1, 1, 1}, company + 1);
        put_stage("P1", "1.5");
        put_stage("P1", "0.5");
        put_stage("P2", "4");
        put_stage("P3", "1.25");
        put_card(1, "P1", 10);
        put_card(2, "P1", 15, "50", 2);
        put_card(3, "P2", 100, "30", 1);
        put_card(4, "P2", 4);
        put_card(5, "P3", 20);
        put_card(6, "P1", 3, "0", 0, "1402/05/20", 0);   // not final: costed, not counted
        put_card(7, "P1", 50, "0", 0, "1402/06/01");     // next month
        put_card(8, "P4", 9, "0", 0, "1402/05/20", 0);   // no final card of P4
        put_card(9, "P1", 40, "0", 0, "1402/05/10", 1, "", company + 1);

        put_finding("1101/01", 6);
        put_finding("1102/01", 7);
        put_finding("1103/01", 8);
        put_finding("1104/01", 10);
        put_finding("1105/01", 9);
        put_line("1101/01", 479000, 0, "001");
        put_line("1101/01", 1000, 0, "900");                          // service centre
        put_line("1102/01", 555, 0, "001");                           // fixed total stands
        // 800 − 72,000 = −71,200. The element total takes the size, 71,200, while the stored
        // balance of the account keeps the minus sign.
        put_line("1103/01", 800, 72000, "002");                       // net credit
        put_line("1104/01", 22300, 0, "002");
        put_line("1105/01", 2395, 0, "001");
        put_line("1101/01", 7, 0, "001", "", "1402/05/15", "0");       // not final
        put_line("1101/01", 7, 0, "001", "", "1402/06/01");            // next month
        put_line("1101/01", 7, 0, "001", "", "1402/05/15", "1", company + 1);
        put_line("1199/01", 7, 0, "001");                             // no element's account

        // Bases are picked by position in allocation_bases(), so a change of that list's order
        // changes what this fixture sets up.
        const QStringList& b = allocation_bases();
        // The fixed amal total takes the place of the 555 in the ledger. No base is named for the
        // materials, which are shared by material value all the same: 479,000 × 100 / 23,950 =
        // 2000 for P1.
        conn().exec(QStringLiteral("UPDATE tolid_setup SET amal = 1000000, amal_name = ?, sarbar_name = ?, "
                                   "astah_name = ?, sayer_name = ?, sayer_number = 30, mali_name = ?"),
                    {b[3], b[0], b[1], b[9], b[2]});  // standard operations, hours, quantity, rate per hour, material
    }
    // Reads the table anew on each call. The tests with threads call it once beforehand and share
    // the result, so the fixture's connection is not used from a second thread.
    production_settings settings() { return read_production_settings(conn(), company); }
};

TEST_F(costing_test, the_products_of_a_month_carry_equivalent_quantities_standards_and_hours) {
    monthly_fixture();
    const std::vector<costing_row> rows = products_of_range(conn(), company, month, mode::all_products);
    // ASSERT rather than EXPECT, because the rows are indexed below and a short result would be
    // read past its end.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].part, QStringLiteral("P1"));
    EXPECT_EQ(rows[0].quantity, dec("17.5"));
    // The stored quantity drops the fraction, 17.5 to 17. Standard-cost bases divide by this whole
    // number, while hours and material value are weighted with 17.5.
    EXPECT_EQ(rows[0].stored_quantity(), 17);
    EXPECT_EQ(rows[0].standard[1], dec("50"));
    EXPECT_EQ(rows[0].period, dec("2"));
    // 17.5 equivalent units × 2 hours.
    EXPECT_EQ(rows[0].period_quantity, dec("35"));
    EXPECT_EQ(rows[1].quantity, dec("74"));
    EXPECT_EQ(rows[2].part, QStringLiteral("P3"));
    // P3 has no formula in this company. It still gets a row, because its final card and its hours
    // are enough to share in the costs.
    EXPECT_EQ(rows[2].standard[0], dec("0"));
    EXPECT_EQ(rows[2].period_quantity, dec("25"));
    const running_sums s = sums_of(rows);
    EXPECT_EQ(s.hours, dec("356"));
    EXPECT_EQ(s.quantity, dec("111.5"));
    // The material sum is weighted by quantity: 17.5 × 100 + 74 × 300 = 23,950.
    EXPECT_EQ(s.material, dec("23950"));
    // The other standards are added once per product without their quantities: 50 + 150 = 200
    // here, and 8 + 2 = 10 for mali below.
    EXPECT_EQ(s.standard[1], dec("200"));
    EXPECT_EQ(s.standard[5], dec("10"));
}

TEST_F(costing_test, a_share_of_work_in_process_counts_by_the_period_it_belongs_to) {
    // Each card has its own part, so no two are added together and the rows come back in the order
    // of the parts.
    put_card(1, "P1", 100, "30", 1);
    put_card(2, "P2", 100, "30", 2);
    put_card(3, "P3", 100, "30", 0);
    put_card(4, "P4", 100, "0", 1);
    put_card(5, "P5", 3, "12.35", 2);
    const std::vector<costing_row> rows = products_of_range(conn(), company, month, mode::all_products);
    ASSERT_EQ(rows.size(), 5u);
    // Choice 1 with 30 percent counts the remaining 70 of 100 units. Choices 2 and 0 below count
    // the 30 units themselves.
    EXPECT_EQ(rows[0].quantity, dec("70"));
    EXPECT_EQ(rows[1].quantity, dec("30"));
    EXPECT_EQ(rows[2].quantity, dec("30"));
    // A share of 0 means that no work in process was entered, so all 100 units count, even under
    // choice 1.
    EXPECT_EQ(rows[3].quantity, dec("100"));
    // 3 × 12.35 percent = 0.3705. The equivalent quantity isn't rounded, but its whole part is 0,
    // a case allocate has to handle under a standard-cost base.
    EXPECT_EQ(rows[4].quantity, dec("0.3705"));
    EXPECT_EQ(rows[4].stored_quantity(), 0);
}

TEST_F(costing_test, element_totals_come_from_the_final_lines_of_production_centres_or_the_fixed_total) {
    monthly_fixture();
    const element_values t = company_element_totals(conn(), company, month, settings());
    // The 1000 of centre 900 is missing, as are the three lines of 7 that are not final, of the
    // next month or of the neighbouring company.
    EXPECT_EQ(t[0], dec("479000"));
    EXPECT_EQ(t[1], dec("1000000"));
    EXPECT_EQ(t[2], dec("71200"));
    EXPECT_EQ(t[3], dec("22300"));
    // No finding and no fixed total exist for sayar. Its rate of 30 per hour isn't a total and
    // does not show up here.
    EXPECT_EQ(t[4], dec("0"));
    EXPECT_EQ(t[5], dec("2395"));
    // An account under two purposes counts fully in both.
    put_finding("1101/01", 11);
    EXPECT_EQ(company_element_total(conn(), company, cost_element::sayar, month, settings()), dec("479000"));
}

TEST_F(costing_test, a_project_total_takes_every_centre_of_the_project_and_no_fixed_total) {
    put_finding("1101/01", 6);
    put_line("1101/01", 100, 0, "900", "J1");
    put_line("1101/01", 0, 300, "001", "J1");
    put_line("1101/01", 40, 0, "001", "");
    conn().exec(QStringLiteral("UPDATE tolid_setup SET mavad = 5"));
    // |100 − 300| = 200: centre 900 counts for a project, and a net credit again gives its size.
    // The fixed total of 5 set above has no effect.
    EXPECT_EQ(project_element_total(conn(), company, cost_element::mavad, month, QStringLiteral("J1")), dec("200"));
    // An empty project selects the lines that carry none, not the lines of all projects, so the
    // result is 40.
    EXPECT_EQ(project_element_total(conn(), company, cost_element::mavad, month, QString()), dec("40"));
    EXPECT_EQ(project_element_total(conn(), company, cost_element::mavad, month, QStringLiteral("J9")), dec("0"));
}

TEST_F(costing_test, each_allocation_base_gives_its_unit_cost) {
    costing_row a;
    a.quantity = dec("10");
    // From the second standard on, a and b stand in the ratio 1 to 3. That is why the five
    // standard-cost bases below share one pair of expected figures; a standard changed here needs
    // figures of its own.
    a.standard = {dec("40"), dec("100"), dec("1"), dec("2"), dec("3"), dec("4")};
    a.period = dec("2");
    costing_row b;
    b.quantity = dec("5");
    b.standard = {dec("60"), dec("300"), dec("3"), dec("6"), dec("9"), dec("12")};
    b.period = dec("4");
    // These rows don't come from products_of_range, so their hours are filled in by hand: 10 × 2
    // and 5 × 4 give H = 40.
    a.period_quantity = a.quantity * a.period;
    b.period_quantity = b.quantity * b.period;
    const running_sums s = sums_of({a, b});
    const decimal total = dec("1000000");
    const QStringList& bases = allocation_bases();
    // One base with its rate and the unit costs expected for products a and b.
    struct row_case {
        QString base;
        qint64 rate;
        const char* a;
        const char* b;
    };
    // Worked out with Q = 15 and a total of 1,000,000. By hours, a gets 1,000,000 × 2 / 40 =
    // 50,000 a unit. By a standard cost, a takes a quarter, 250,000 / 10 = 25,000, and b the rest,
    // 750,000 / 5 = 150,000. A fixed rate is the unit cost itself, and a rate per hour is
    // multiplied by the period: 1200 × 2 = 2400.
    const std::vector<row_case> cases = {
        {bases[0], 0, "50000", "100000"},    // hours: H = 40
        {bases[1], 0, "66666.666667", "66666.666667"},
        {bases[2], 0, "57142.857143", "85714.285714"},  // M = 700
        {bases[3], 0, "25000", "150000"},    // shares 250,000 and 750,000
        {bases[4], 0, "25000", "150000"},
        {bases[5], 0, "25000", "150000"},
        {bases[6], 0, "25000", "150000"},
        {bases[7], 0, "25000", "150000"},
        {bases[8], 1200, "1200", "1200"},
        {bases[8], 0, "0", "0"},
        {bases[9], 1200, "2400", "4800"},
        {QStringLiteral("نرخ ثابت "), 1200, "0", "0"},  // not the label
        {QString(), 1200, "0", "0"},
    };
    for (const row_case& c : cases) {
        // Shares such as 1,000,000 / 15 have no finite decimal form, so they are compared at six
        // places, the precision the _r columns of the cards show.
        EXPECT_EQ(allocate(c.base, total, c.rate, a, s).rounded(6), dec(c.a)) << c.base.toStdString();
        EXPECT_EQ(allocate(c.base, total, c.rate, b, s).rounded(6), dec(c.b)) << c.base.toStdString();
    }
    // No total, no share; a fixed rate stands without one.
    EXPECT_TRUE(allocate(bases[0], decimal(), 0, a, s).is_zero());
    // The rate bases do not look at the total, so an element with no expense still costs 1200 a
    // unit.
    EXPECT_EQ(allocate(bases[8], decimal(), 1200, a, s), dec("1200"));
    // A product of no whole unit gets nothing under a standard-cost base.
    costing_row c = a;
    // The whole part of 0.5 is 0, and a standard-cost base divides by it. The result has to be 0
    // instead of a division by zero.
    c.quantity = dec("0.5");
    EXPECT_TRUE(allocate(bases[3], total, 0, c, s).is_zero());
}

TEST_F(costing_test, a_monthly_run_writes_the_hand_computed_costs_into_the_cards_of_the_month) {
    monthly_fixture();
    const run_result r = run_monthly(conn(), company, month, QStringLiteral("مرداد"), mode::all_products, settings());
    EXPECT_EQ(r.status, run_status::done);
    // Three products, but six cards: card 6 isn't final and adds nothing to the quantities, yet it
    // receives the costs of P1.
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(r.cards, 6);

    // P1: 2000 + 1,000,000 × 50 / 200 / 17 + 400 + 200 + 60; financial 10.
    EXPECT_EQ(card(1, "mavad_r"), dec("2000"));
    // P1's share by standard operations is 250,000, divided by the stored 17 units and not by
    // 17.5.
    EXPECT_EQ(card(1, "amal_r"), dec("14705.882353"));
    // 71,200 / 356 hours = 200 an hour, times the 2 hours of P1.
    EXPECT_EQ(card(1, "sarbar_r"), dec("400"));
    // 22,300 / 111.5 units = 200 for one unit of any product.
    EXPECT_EQ(card(1, "astah_r"), dec("200"));
    EXPECT_EQ(card(1, "sayar_r"), dec("60"));
    EXPECT_EQ(card(1, "mali_r"), dec("10"));
    // tamam leaves the financial cost out and is kept to three places. tamam_r adds the 10 of mali
    // and is kept to six.
    EXPECT_EQ(card(1, "tamam"), dec("17365.882"));
    EXPECT_EQ(card(1, "tamam_r"), dec("17375.882353"));
    // The amount is the card's quantity times the unrounded unit cost: 10 × 17,365.882353 gives
    // 173,658.824, where the rounded tamam would give 173,658.82.
    EXPECT_EQ(card(1, "amount"), dec("173658.824"));
    // Multiplied by all 15 units of the card. The half-made share only affects how the totals are
    // divided, not what the card is worth.
    EXPECT_EQ(card(2, "amount"), dec("260488.235"));
    EXPECT_EQ(card(6, "amount"), dec("52097.647"));
    EXPECT_EQ(card(1, "period"), dec("2"));
    // Hours of the card's own 15 units, 15 × 2, again without the work-in-process share.
    EXPECT_EQ(card(2, "period_quantity"), dec("30"));
    EXPECT_EQ(card(6, "period_quantity"), dec("6"));
    EXPECT_EQ(card(6, "mavad_s"), dec("100"));
    EXPECT_EQ(card(6, "mali_s"), dec("8"));

    // P2: 6000 + 750,000 / 74 + 800 + 200 + 120; financial 30.
    EXPECT_EQ(card(3, "amal_r"), dec("10135.135135"));
    EXPECT_EQ(card(3, "tamam"), dec("17255.135"));
    EXPECT_EQ(card(3, "tamam_r"), dec("17285.135135"));
    EXPECT_EQ(card(3, "amount"), dec("1725513.514"));  // 1725513.5135, half away from zero
    EXPECT_EQ(card(4, "amount"), dec("69020.541"));
    EXPECT_EQ(card(3, "period_quantity"), dec("400"));

    // P3 without a formula: hours, quantity and the rate only.
    EXPECT_EQ(card(5, "mavad_r"), dec("0"));
    // 30 an hour × 1.25 hours. With 250 of overhead and 200 of depreciation this makes the 487.5
    // below, and 20 units make 9750.
    EXPECT_EQ(card(5, "sayar_r"), dec("37.5"));
    EXPECT_EQ(card(5, "tamam"), dec("487.5"));
    EXPECT_EQ(card(5, "amount"), dec("9750"));

    // Card 7 is dated in the next month, card 8's part has no final card and so no product row,
    // and card 9 belongs to the neighbouring company.
    for (int untouched : {7, 8, 9}) {
        EXPECT_TRUE(card(untouched, "tamam").is_zero()) << untouched;
        EXPECT_TRUE(card(untouched, "amount").is_zero()) << untouched;
    }

    const db::row_set b =
        conn().query(QStringLiteral("SELECT moein, mandeh, mah FROM tolid_calc_hasab WHERE company = ? ORDER BY moein"),
                     {company});
    std::vector<std::pair<QString, qint64>> balances;
    for (const QVariantList& row : b.rows()) {
        balances.emplace_back(row.value(0).toString(), row.value(1).toLongLong());
        EXPECT_EQ(row.value(2).toString(), QStringLiteral("مرداد"));
    }
    // Balances hold what the accounts show, not what was allocated: 1101/01 includes the 1000 of
    // the service centre, 1102/01 keeps its 555 beside the fixed total, and 1103/01 stays
    // negative. Account 1199/01 has no finding and is absent.
    const std::vector<std::pair<QString, qint64>> expected = {
        {QStringLiteral("1101/01"), 480000}, {QStringLiteral("1102/01"), 555}, {QStringLiteral("1103/01"), -71200},
        {QStringLiteral("1104/01"), 22300}, {QStringLiteral("1105/01"), 2395}};
    EXPECT_EQ(balances, expected);

    const db::row_set log = conn().query(QStringLiteral("SELECT amal, attach, company FROM tolid_carbar_control"));
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.text(QStringLiteral("amal")), QStringLiteral("قيمت تمام شده"));
    EXPECT_EQ(log.text(QStringLiteral("attach")), QStringLiteral("برگه هاي توليد از تاريخ 1402/05/01 تا تاريخ 1402/05/31"));

    const db::row_set work = conn().query(QStringLiteral("SELECT part, quantity, tamam FROM tmp_tolid_calc ORDER BY part"));
    ASSERT_EQ(work.record_count(), 3);
    EXPECT_EQ(work.field(1).toLongLong(), 17);
    // The work table carries the unit cost to six places, where the card's tamam has three.
    EXPECT_EQ(decimal::from_variant(work.field(2)), dec("17365.882353"));
}

// A run over a month already costed writes the cards whose cost columns no
// longer hold their values: whichever column was changed since, every card
// holds the run's values again, and the others keep theirs.
TEST_F(costing_test, a_run_again_puts_back_every_cost_changed_on_a_card_since) {
    monthly_fixture();
    // Takes the 17 cost columns of all cards, including those outside the month, so a run that
    // wrote to a wrong card would show as well. Values are normalised to decimal text before they
    // are compared.
    const auto costs = [this] {
        std::vector<QStringList> rows;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT tamam, tamam_r, amount, period, period_quantity, mavad_s, amal_s, "
                                         "sarbar_s, astah_s, sayar_s, mali_s, mavad_r, amal_r, sarbar_r, astah_r, "
                                         "sayar_r, mali_r FROM tolid_generate ORDER BY serial"))
                 .rows()) {
            QStringList texts;
            for (const QVariant& v : r)
                texts << decimal::from_variant(v).to_string();
            rows.push_back(texts);
        }
        return rows;
    };
    run_monthly(conn(), company, month, QStringLiteral("مرداد"), mode::all_products, settings());
    const std::vector<QStringList> costed = costs();
    ASSERT_FALSE(costed.empty());
    EXPECT_NE(costed.front(), costed.back());  // card 9 lies outside the month

    // One column of a different kind for each of the six cards of the month. The value 1 written
    // below differs from what the run stored in each of them, so every change has to be noticed.
    const std::vector<std::pair<int, const char*>> changes = {
        {1, "amount"}, {2, "tamam_r"}, {3, "tamam"}, {4, "period_quantity"}, {5, "sayar_r"}, {6, "mali_s"}};
    for (const auto& [serial, column] : changes)
        conn().exec(QStringLiteral("UPDATE tolid_generate SET %1 = 1 WHERE serial = ?").arg(QString::fromLatin1(column)),
                    {serial});
    // Makes sure the changes took effect; otherwise the final comparison would hold without the
    // run doing anything.
    EXPECT_NE(costs(), costed);
    const run_result again =
        run_monthly(conn(), company, month, QStringLiteral("مرداد"), mode::all_products, settings());
    EXPECT_EQ(again.cards, 6);
    EXPECT_EQ(costs(), costed);
}

// More products than one write-back statement carries: every card of every
// product takes its own product's figures, the last product's as well.
TEST_F(costing_test, a_month_of_many_products_writes_each_card_with_its_own_products_costs) {
    // Numbers 1 to 1201. The number serves as the card's serial, as part of the product's name and
    // as its material standard, so a card given another product's figures breaks the equality
    // mavad_s = serial.
    const QString numbers =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1201) ");
    conn().exec(numbers + QStringLiteral("INSERT INTO tolid_product (serial, company, part, mavad, amal, sarbar, astah, "
                                         "sayar, mali) SELECT i, ?, 'P' || i, i, 0, 0, 0, 0, 0 FROM n"),
                {company});
    conn().exec(numbers + QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, "
                                         "final) SELECT i, i, ?, '1402/05/10', 'P' || i, 1 + i % 3, 1 FROM n"),
                {company});
    const run_result r = run_monthly(conn(), company, month, QStringLiteral("مرداد"), mode::all_products, settings());
    EXPECT_EQ(r.rows, 1201);
    EXPECT_EQ(r.cards, 1201);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE mavad_s = serial")), 1201);
    EXPECT_EQ(card(1201, "mavad_s"), dec("1201"));
    // These products have no stages, so their period is 0 and the hours of the card are 0 too.
    EXPECT_EQ(card(1201, "period_quantity"), dec("0"));
    // The work table too, which takes its rows a few hundred a statement:
    // one row a product, each with its own standard.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tmp_tolid_calc")), 1201);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tmp_tolid_calc "
                                   "WHERE mavad_s = CAST(substr(part, 2) AS integer)")),
              1201);
}

TEST_F(costing_test, a_second_run_of_a_month_replaces_its_balances_and_leaves_other_months) {
    monthly_fixture();
    // A balance of a different month that both runs must leave in place.
    conn().exec(QStringLiteral("INSERT INTO tolid_calc_hasab (moein, mandeh, company, mah) VALUES ('9/9', 1, ?, 'تير')"),
                {company});
    // The blanks around the name must be dropped before it is stored or compared. Otherwise this
    // run's five balances would not be replaced by the next, and the count of the plain name could
    // not show it alone.
    run_monthly(conn(), company, month, QStringLiteral(" مرداد "), mode::all_products, settings());
    run_monthly(conn(), company, month, QStringLiteral("مرداد"), mode::all_products, settings());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_calc_hasab WHERE mah = 'مرداد'")), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_calc_hasab WHERE mah = 'تير'")), 1);
}

// The month's balances as the run stored them, by account.
std::vector<std::pair<QString, qint64>> month_balances(db::connection& conn, int company) {
    // Sorted by account, because the vectors are compared element by element with
    // one_run_of_the_month.
    std::vector<std::pair<QString, qint64>> out;
    for (const QVariantList& row :
         conn.query(QStringLiteral("SELECT moein, mandeh FROM tolid_calc_hasab WHERE company = ? AND mah = ? "
                                   "ORDER BY moein"),
                    {company, QStringLiteral("مرداد")})
             .rows())
        out.emplace_back(row.value(0).toString(), row.value(1).toLongLong());
    return out;
}

// The balances monthly_fixture yields after one run. A second run that added to them instead of
// replacing them would give ten rows.
const std::vector<std::pair<QString, qint64>> one_run_of_the_month = {
    {QStringLiteral("1101/01"), 480000}, {QStringLiteral("1102/01"), 555}, {QStringLiteral("1103/01"), -71200},
    {QStringLiteral("1104/01"), 22300}, {QStringLiteral("1105/01"), 2395}};

TEST_F(costing_test, two_workstations_running_the_same_month_at_once_leave_the_balances_of_one_run) {
    monthly_fixture();
    const production_settings s = settings();
    std::atomic<int> done{0}, in_use{0}, other{0};
    std::atomic<int> ready{0};
    // Body of one workstation. It opens a connection of its own under its own name and only counts
    // outcomes; the assertions are made by the main thread after both have joined.
    auto station = [&](int which) {
        db::connection c(settings_, QStringLiteral("costing%1").arg(which));
        c.open_database(database_);
        // Both threads wait here until the other is connected, so that the two runs start close
        // together and really compete for the month.
        ++ready;
        while (ready.load() < 2)
            std::this_thread::yield();
        try {
            if (run_monthly(c, company, month, QStringLiteral("مرداد"), mode::all_products, s).status ==
                run_status::done)
                ++done;
        } catch (const db::db_exception& e) {
            // A lock wait is a permitted end for the run that came second. Any other database
            // error goes to a separate count, which must stay 0.
            ++(db::is_lock_wait(e.error()) ? in_use : other);
        }
    };
    // From the second round on, the month already has balances, so the competing runs also have to
    // replace rows and not merely insert them.
    for (int round = 0; round < 3; ++round) {
        // ready must be back at 0 before the threads start, or they would pass the waiting loop
        // without meeting.
        done = in_use = other = ready = 0;
        std::thread a(station, 1), b(station, 2);
        a.join();
        b.join();
        EXPECT_EQ(other.load(), 0) << round;
        EXPECT_GE(done.load(), 1) << round;
        // Timing decides the outcome: the second run may get through after the first or may give
        // up with the notice. Each of the two has to end in one of these ways, and at least one
        // has to finish.
        EXPECT_EQ(done.load() + in_use.load(), 2) << round;
        EXPECT_EQ(month_balances(conn(), company), one_run_of_the_month) << round;
        EXPECT_EQ(card(1, "tamam"), dec("17365.882")) << round;
    }
}

TEST_F(costing_test, a_run_of_a_month_another_workstation_is_costing_gets_the_in_use_notice_and_writes_nothing) {
    monthly_fixture();
    const production_settings s = settings();
    // The first workstation's run stops once it stored the balances.
    std::atomic<bool> held{false}, release{false};
    // The hook is called inside the first run, on that run's thread, and holds it there with its
    // work uncommitted until release is set. The former hook is returned and kept.
    const run_hook before = set_run_hook([&] {
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Puts the former hook back when the test ends, also when it ends early. A hook left behind
    // would refer to held and release after they are gone.
    struct hook_back {
        run_hook h;
        ~hook_back() { set_run_hook(std::move(h)); }
    } restore{before};
    // Written by the thread and read by the test only after join, so it needs no lock.
    run_result first;
    std::thread a([&] {
        db::connection c(settings_, QStringLiteral("costing_a"));
        c.open_database(database_);
        first = run_monthly(c, company, month, QStringLiteral("مرداد"), mode::all_products, s);
    });
    // The second run may start only when the first is inside the hook; earlier, it could get the
    // month for itself.
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Without this the second run could stop in the same hook on this thread, and release, which
    // is set further down, would not be reached.
    set_run_hook({});

    QElapsedTimer waited;
    waited.start();
    try {
        run_monthly(conn(), company, month, QStringLiteral("مرداد"), mode::all_products, s);
        ADD_FAILURE() << "the second run went on beside the first";
    } catch (const db::db_exception& e) {
        EXPECT_TRUE(db::is_lock_wait(e.error())) << e.error().description.toStdString();
        EXPECT_TRUE(e.error().description.startsWith(db::in_use_sentence)) << e.error().description.toStdString();
    }
    EXPECT_LT(waited.elapsed(), 10000);  // the short wait, not the statement time-out
    // The first run has stored its balances but not committed them, so this connection sees none,
    // and the refused run has left none either.
    EXPECT_TRUE(month_balances(conn(), company).empty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 0);

    // Must come before join, since the first run stays in the hook until this is set.
    release = true;
    a.join();
    EXPECT_EQ(first.status, run_status::done);
    EXPECT_EQ(month_balances(conn(), company), one_run_of_the_month);
    // One log entry, that of the run that finished; the refused one adds none.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 1);
}

TEST_F(costing_test, a_month_without_a_final_card_writes_nothing) {
    monthly_fixture();
    const date_range empty{QStringLiteral("1402/07/01"), QStringLiteral("1402/07/30")};
    const run_result r = run_monthly(conn(), company, empty, QStringLiteral("مهر"), mode::all_products, settings());
    EXPECT_EQ(r.status, run_status::no_cards);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_calc_hasab")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE tamam <> 0")), 0);
    // The periodic run ends with the same status for a range without a final card.
    EXPECT_EQ(run_periodic(conn(), company, empty, settings()).status, run_status::no_cards);
}

// A month whose ledger has no line for an element its allocation would
// divide: the run that checks stops before it writes anything, naming the
// element and the accounts it looked for; going on costs the element at 0.
// A month with all its lines runs under the check as it does without it.
TEST_F(costing_test, a_month_with_an_element_without_expense_stops_before_writing_and_goes_on_when_told) {
    monthly_fixture();
    // The rounds share one database and run in order, so each clears the results of the one
    // before. In the first, other costs have no ledger line, yet they go by a rate per hour and
    // are no gap; operations are covered by their fixed total.
    const struct {
        const char* removed;  // the account whose lines go
        std::vector<expense_gap> gaps;
    } cases[] = {
        {nullptr, {}},
        {"1104", {{cost_element::astah, {QStringLiteral("1104/01")}}}},  // depreciation, by quantity
        {"1101", {{cost_element::mavad, {QStringLiteral("1101/01")}}}},  // materials
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed ? c.removed : "every line");
        conn().exec(QStringLiteral("UPDATE tolid_generate SET tamam = 0, amount = 0, astah_r = 0, mavad_r = 0"));
        conn().exec(QStringLiteral("DELETE FROM tolid_calc_hasab"));
        conn().exec(QStringLiteral("DELETE FROM tolid_carbar_control"));
        // The account's vouchers of the month move to a day of the next.
        if (c.removed)
            conn().exec(QStringLiteral("UPDATE hasab_sanad SET date = '1402/06/29' WHERE date = '1402/05/15' AND serial "
                                       "IN (SELECT serial FROM hasab_sanad_radif WHERE number3 = ?)"),
                        {QString::fromLatin1(c.removed)});
        const mode m = mode::all_products;
        const run_result checked =
            run_monthly(conn(), company, month, QStringLiteral("مرداد"), m, settings(), expense_check::stop_on_gaps);
        if (c.gaps.empty()) {
            EXPECT_EQ(checked.status, run_status::done);
            EXPECT_EQ(card(1, "tamam"), dec("17365.882"));  // the figures of the run without the check
        } else {
            EXPECT_EQ(checked.status, run_status::expense_gaps);
            // Each gap names the element and the accounts its finding lists, here one account
            // whose lines now lie outside the month.
            EXPECT_EQ(checked.gaps, c.gaps);
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE tamam <> 0 OR amount <> 0")), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_calc_hasab")), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 0);
            EXPECT_EQ(run_periodic(conn(), company, month, settings(), expense_check::stop_on_gaps).gaps, c.gaps);

            // Called without the last argument, the run does not stop at gaps.
            const run_result went_on = run_monthly(conn(), company, month, QStringLiteral("مرداد"), m, settings());
            EXPECT_EQ(went_on.status, run_status::done);
            // The element without expense costs 0, while the others still add up to a cost.
            EXPECT_TRUE(card(1, cost_element_column(c.gaps.front().element)).is_zero());
            EXPECT_FALSE(card(1, "tamam").is_zero());
        }
        // The moved vouchers are found again by 1402/06/29, a day no voucher of the fixture uses.
        // A line added with that date would be pulled into the month here.
        conn().exec(QStringLiteral("UPDATE hasab_sanad SET date = '1402/05/15' WHERE date = '1402/06/29'"));
    }
}

// By project, an element no project found an expense for where a project
// shares it by its hours stops the checked run; the finding that lists no
// account for it says so.
TEST_F(costing_test, a_month_by_project_without_an_element_s_expense_stops_and_names_an_empty_finding) {
    put_formula(1, "P1", {1, 1, 1, 1, 1, 1});
    put_material_line(1, "60");
    put_stage("P1", "2");
    put_card(1, "P1", 10, "0", 0, "1402/05/10", 1, "J1");
    put_finding("1101/01", 6);
    put_line("1101/01", 62000, 0, "001", "J1");
    const run_result r =
        run_monthly(conn(), company, month, QStringLiteral("مرداد"), mode::by_project, settings(), expense_check::stop_on_gaps);
    EXPECT_EQ(r.status, run_status::expense_gaps);
    // Only purpose 6 has a finding, so amal, sarbar, astah, sayar and mali each report a gap, with
    // an empty list of accounts.
    ASSERT_EQ(r.gaps.size(), 5u);  // every element but the materials
    EXPECT_EQ(r.gaps.front(), (expense_gap{cost_element::amal, {}}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE tamam <> 0")), 0);
}

TEST_F(costing_test, a_failure_while_writing_leaves_every_card_and_balance_as_it_was) {
    monthly_fixture();
    // An older balance of the same month, which a successful run would delete. It has to come back
    // together with everything else.
    conn().exec(QStringLiteral("INSERT INTO tolid_calc_hasab (moein, mandeh, company, mah) VALUES ('9/9', 1, ?, 'مرداد')"),
                {company});
    // The run needs this table for its log entry, so the missing table makes it fail. The counts
    // below then show that cards and balances are undone as one transaction.
    conn().exec_direct(QStringLiteral("DROP TABLE tolid_carbar_control"));
    EXPECT_THROW(run_monthly(conn(), company, month, QStringLiteral("مرداد"), mode::all_products, settings()),
                 db::db_exception);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE tamam <> 0 OR amount <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_calc_hasab WHERE moein = '9/9'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_calc_hasab")), 1);
}

TEST_F(costing_test, a_run_by_project_costs_each_project_on_its_own_ledger_lines) {
    put_formula(1, "P1", {1, 1, 1, 1, 1, 1});
    put_formula(2, "P2", {1, 1, 1, 1, 1, 1});
    put_material_line(1, "60");
    put_material_line(1, "40");
    put_material_line(2, "300");
    put_stage("P1", "2");
    put_stage("P2", "4");
    put_stage("P3", "1.25");
    put_card(1, "P1", 10, "0", 0, "1402/05/10", 1, "J1");
    put_card(2, "P1", 15, "50", 2, "1402/05/10", 1, "J2");  // no work-in-process factor by project
    put_card(3, "P2", 100, "0", 0, "1402/05/10", 1, "J1");
    put_card(4, "P3", 20, "0", 0, "1402/05/10", 1, "");
    // Marks the standards beforehand: a run by project writes mavad_s but must leave amal_s and
    // mali_s at 11.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET amal_s = 11, mali_s = 11"));
    put_finding("1101/01", 6);
    put_finding("1103/01", 8);
    put_line("1101/01", 62000, 0, "001", "J1");
    put_line("1103/01", 8400, 0, "900", "J1");
    put_line("1101/01", 4500, 0, "002", "J2");
    put_line("1103/01", 500, 0, "001", "");
    put_line("1101/01", 700, 0, "001", "");
    // Fixed totals that must have no effect, since a run by project divides only each project's
    // own ledger lines.
    conn().exec(QStringLiteral("UPDATE tolid_setup SET mavad = 999, sarbar = 999"));

    const run_result r = run_monthly(conn(), company, month, QStringLiteral("مرداد"), mode::by_project, settings());
    // One row for each pair of part and project: P1 appears under J1 and under J2.
    EXPECT_EQ(r.rows, 4);
    // J1: H = 420, M = 31,000; J2: H = 30, M = 1500; no project: M = 0.
    EXPECT_EQ(card(1, "mavad_r"), dec("200"));
    // J1's overhead comes from centre 900 and counts in full: 8400 / 420 hours = 20, times 2
    // hours. Its materials give 62,000 / 31,000 = 2 for each unit of the standard 100, hence 200
    // above.
    EXPECT_EQ(card(1, "sarbar_r"), dec("40"));
    EXPECT_EQ(card(1, "tamam"), dec("240"));
    // 4500 × 100 / 1500 = 300, where 1500 is all 15 units of the card × 100. J2 has no overhead
    // line, so nothing is added.
    EXPECT_EQ(card(2, "tamam"), dec("300"));
    EXPECT_EQ(card(2, "amount"), dec("4500"));
    EXPECT_EQ(card(3, "tamam"), dec("680"));
    EXPECT_EQ(card(3, "mavad_s"), dec("300"));
    // P3 has no material standard, so the 700 without a project finds nothing to be divided by,
    // and the material cost is 0. Overhead still gives 500 / 25 × 1.25 = 25.
    EXPECT_EQ(card(4, "mavad_r"), dec("0"));
    EXPECT_EQ(card(4, "tamam"), dec("25"));
    EXPECT_EQ(card(4, "mavad_s"), dec("0"));
    EXPECT_EQ(card(1, "amal_s"), dec("11"));  // the other standards stay
    EXPECT_EQ(card(1, "mali_s"), dec("11"));
    // Balances by project: production and service centres.
    EXPECT_EQ(count(QStringLiteral("SELECT mandeh FROM tolid_calc_hasab WHERE moein = '1103/01'")), 8900);
}

TEST_F(costing_test, a_periodic_run_writes_only_the_periodic_costs_and_adds_its_balances) {
    monthly_fixture();
    const date_range range{QStringLiteral("1402/05/01"), QStringLiteral("1402/05/31")};
    EXPECT_EQ(run_periodic(conn(), company, range, settings()).status, run_status::done);
    EXPECT_EQ(card(1, "tamam_doreh"), dec("17365.882"));
    // The periodic cost with financial costs is kept to three places, unlike tamam_r with its six.
    EXPECT_EQ(card(1, "tamam_doreh_r"), dec("17375.882"));
    EXPECT_EQ(card(3, "tamam_doreh"), dec("17255.135"));
    EXPECT_EQ(card(6, "tamam_doreh"), dec("17365.882"));
    EXPECT_TRUE(card(7, "tamam_doreh").is_zero());
    // The monthly columns stay at 0, so a periodic run does not disturb a month's costs.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE tamam <> 0 OR amount <> 0 OR mavad_r <> 0")), 0);
    run_periodic(conn(), company, range, settings());
    // Periodic balances carry an empty month name and are not replaced: five accounts in each of
    // two runs make ten rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_calc_hasab WHERE mah = ''")), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 2);
}

TEST_F(costing_test, a_month_name_gives_its_dates_in_the_fiscal_year) {
    struct month_case {
        const char* month;
        const char* first_month;
        const char* first;
        const char* last;
    };
    // The year given is the one the fiscal year begins in. With a start in مهر, the month فروردين
    // comes before it in the calendar and falls in 1403, while آذر comes after it and stays in
    // 1402. With no first month set, the year is used as given.
    const std::vector<month_case> cases = {
        {"فروردين", "مهر", "1403/01/01", "1403/01/31"},
        {"آذر", "مهر", "1402/09/01", "1402/09/30"},
        {"اسفند", "فروردين", "1402/12/01", "1402/12/30"},
        {"شهريور", "", "1402/06/01", "1402/06/31"},
        {"مهر", "مهر", "1402/07/01", "1402/07/30"},
    };
    for (const month_case& c : cases) {
        const date_range r = month_range(QString::fromUtf8(c.month), QString::fromUtf8(c.first_month), 1402);
        EXPECT_EQ(r.first, QString::fromLatin1(c.first)) << c.month;
        EXPECT_EQ(r.last, QString::fromLatin1(c.last)) << c.month;
    }
}

// --- valuing product receipts ------------------------------------------------

TEST_F(costing_test, receipts_take_the_plain_mean_of_the_final_cards_cost_rounded_to_cents) {
    // Cards 1 and 2 differ widely in quantity, 10 against 500, to tell a plain mean from a
    // weighted one.
    put_card(1, "P1", 10);
    put_card(2, "P1", 500);
    put_card(3, "P1", 7);
    put_card(4, "P1", 7, "0", 0, "1402/05/10", 0);  // not final
    put_card(5, "P2", 7);
    conn().exec(QStringLiteral("UPDATE tolid_generate SET tamam = 1234.567, tamam_doreh = 10 WHERE serial IN (1, 2, 4)"));
    // Card 3 is final but has batel set, which keeps it out of the means.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET tamam = 1234.567, batel = 1 WHERE serial = 3"));
    conn().exec(QStringLiteral("UPDATE tolid_generate SET tamam_r = 100.5 WHERE serial = 1"));
    const std::vector<product_average> rows =
        product_averages(conn(), company, {month, QStringLiteral("%"), QString(), QString()});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].part, QStringLiteral("P1"));
    EXPECT_EQ(rows[0].name, QStringLiteral("نام P1"));
    EXPECT_EQ(rows[0].means[0], dec("1234.57"));
    // 100.5 and 0 over cards 1 and 2 give 50.25. Weighting by quantity would give about 1.97, and
    // counting card 3 as well would give 33.5.
    EXPECT_EQ(rows[0].means[1], dec("50.25"));
    EXPECT_EQ(rows[0].means[2], dec("10"));
    EXPECT_TRUE(rows[1].means[0].is_zero());
    // The second field is a LIKE pattern: "P_" matches both parts, and "%2" below only P2.
    EXPECT_EQ(product_averages(conn(), company, {month, QStringLiteral("P_"), QString(), QString()}).size(), 2u);
    EXPECT_EQ(product_averages(conn(), company, {month, QStringLiteral("%2"), QString(), QString()}).size(), 1u);
    EXPECT_TRUE(product_averages(conn(), company, {month, QString(), QStringLiteral("009"), QString()}).empty());

    auto head = [&](int serial, int kind, const char* date) {
        conn().exec(QStringLiteral("INSERT INTO stock_book (serial, no_sanad, date, stock, company) VALUES (?, ?, ?, '001', ?)"),
                    {serial, kind, QString::fromLatin1(date), company});
    };
    // Fee and amount start at 1, so a line the valuing did not touch can be recognised afterwards.
    auto line = [&](int serial, int kind, const char* part, const char* quantity) {
        conn().exec(QStringLiteral("INSERT INTO stock_book_radif (serial, no_sanad, part, center, quantity, fee, amount, "
                                   "I_quantity, I_fee, I_amount, company) VALUES (?, ?, ?, '', ?, 1, 1, ?, 1, 1, ?)"),
                    {serial, kind, QString::fromLatin1(part), QString::fromLatin1(quantity),
                     QString::fromLatin1(quantity), company});
    };
    head(1, 1, "1402/05/05");
    // Documents are told apart by serial and no_sanad together; joining on the serial alone would
    // value this issue as well.
    head(1, 2, "1402/05/05");  // an issue under the same number
    head(3, 1, "1402/07/01");
    line(1, 1, "P1", "3");
    line(1, 1, "P1", "0.5");
    line(1, 2, "P1", "3");
    line(3, 1, "P1", "3");
    line(1, 1, "P2", "3");
    const receipt_selection receipts{{QStringLiteral("1402/05/01"), QStringLiteral("1402/05/31")}, QString(), QString()};
    // Two lines are valued, both of P1. P2 has a mean of 0 and its line keeps its price. The
    // repeated call gives 2 again, so lines already valued are valued anew.
    EXPECT_EQ(value_receipts(conn(), company, receipts, rows, valuation_basis::monthly), 2);
    EXPECT_EQ(value_receipts(conn(), company, receipts, rows, valuation_basis::monthly), 2);
    const db::row_set r = conn().query(
        QStringLiteral("SELECT fee, amount, I_fee, I_amount FROM stock_book_radif ORDER BY serial, no_sanad, part, quantity DESC"));
    // In the order of the query, with the line of 3 units before that of 0.5. The amount builds on
    // the rounded mean: 3 × 1234.57 = 3703.71, where 1234.567 would give 3703.70.
    const std::vector<std::array<const char*, 4>> expected = {
        {"1234.57", "3703.71", "1234.57", "3703.71"},
        {"1234.57", "617.29", "1234.57", "617.29"},  // 617.285, half away from zero
        {"1", "1", "1", "1"},                        // P2: its mean is 0
        {"1", "1", "1", "1"},                        // the issue
        {"1", "1", "1", "1"},                        // another period
    };
    ASSERT_EQ(r.record_count(), 5);
    const std::vector<QVariantList>& got = r.rows();
    // The first two are P1's receipt lines, then P2's, the issue and the later receipt.
    for (size_t i = 0; i < expected.size(); ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(decimal::from_variant(got[i].value(c)), dec(expected[i][c])) << i << " " << c;
}

}  // namespace
