/*
 * Checks fee suggestion, bulk fee changes and the machine record against the test database: rows
 * go in by plain SQL, the production code runs, and the stored values are read back. The fee tests
 * call free functions that take conn() and the company. The machine tests go through a browse
 * controller that drives a machine_document, which reads and fills a view that is just a struct in
 * memory. Notices and questions end up in recorded prompts, so a test can tell a refusal from a
 * question.
 */
#include "production/production_fixture.h"

#include "production/formulas/fee_change.h"
#include "production/formulas/fee_suggestion.h"
#include "production/formulas/formula_texts.h"
#include "production/formulas/machine_record.h"

using namespace production;

namespace {

class master_data_test : public production_db_test {
protected:
    // A product formula stored directly: one line of `material` per entry.
    void put_formula(int serial, const char* product, const char* material, const char* quantity, const char* fee) {
        // The header starts with mavad 0 and tamam 5, whatever its line would cost. That tells a
        // recalculated formula from an untouched one: with materials of 2200, tamam moves from 5
        // to 2205.
        conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, amal, expense, mavad, tamam) "
                                   "VALUES (?, ?, ?, 5, 5, 0, 5)"),
                    {serial, company, QString::fromLatin1(product)});
        // The amount is stored as 0 even for quantity 2 and fee 1000, so an amount of 2200 in a
        // test can only come from the code under test.
        conn().exec(QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, stock, quantity, fee, amount, radif) "
                                   "VALUES (?, ?, ?, '001', ?, ?, 0, 0)"),
                    {serial, company, QString::fromLatin1(material), QString::fromLatin1(quantity), QString::fromLatin1(fee)});
    }
    // Reads one number as a decimal's plain text, so the expected values don't depend on how the
    // driver formats the column.
    QString value(const QString& sql, const QVariantList& v = {}) { return db::plain_text(db::decimal::from_variant(conn().scalar(sql, v))); }
};

TEST_F(master_data_test, fee_suggestions_follow_their_method) {
    // Two purchases of M1 at 100 and 120: the later serial gives the last fee, 120, and the two
    // together average 110.
    for (auto [doc, fee] : {std::pair{5, "100"}, std::pair{9, "120"}})
        conn().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, part, fee) VALUES (?, 2, ?, 'M1', ?)"),
                    {doc, company, QString::fromLatin1(fee)});
    // This row has the highest serial but no_sanad 1, so it must not count as a purchase. If it
    // did, the last fee would be 999 and the average about 406.
    conn().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, part, fee) VALUES (20, 1, ?, 'M1', 999)"), {company});
    // Receipts (no_sanad 1) and issues (no_sanad 2) share this table. The receipts average (10 +
    // 20) / 2 = 15; with the issue at 33 mixed in, the average would be 21.
    conn().exec(QStringLiteral("INSERT INTO stock_book_radif (serial, no_sanad, company, part, fee) VALUES (3, 1, ?, 'M1', 10)"), {company});
    conn().exec(QStringLiteral("INSERT INTO stock_book_radif (serial, no_sanad, company, part, fee) VALUES (4, 1, ?, 'M1', 20)"), {company});
    conn().exec(QStringLiteral("INSERT INTO stock_book_radif (serial, no_sanad, company, part, fee) VALUES (7, 2, ?, 'M1', 33)"), {company});
    struct row {
        QString method;
        const char* fee;  // nullptr: no suggestion
    } rows[] = {{texts::fee_last_purchase, "120"}, {texts::fee_average_purchase, "110"},
                {texts::fee_average_receipt, "15"}, {texts::fee_last_issue, "33"}};
    for (const row& r : rows) {
        // The blanks around the code must not keep M1 from being found.
        const auto fee = suggested_fee(conn(), r.method, QStringLiteral(" M1 "), company);
        ASSERT_TRUE(fee) << r.method.toStdString();
        EXPECT_EQ(db::plain_text(*fee), QString::fromLatin1(r.fee)) << r.method.toStdString();
    }
    // A material without purchases is answered differently by the two methods: the last purchase
    // gives no suggestion, the average gives a fee of 0.
    EXPECT_FALSE(suggested_fee(conn(), texts::fee_last_purchase, QStringLiteral("M2"), company));
    EXPECT_EQ(db::plain_text(*suggested_fee(conn(), texts::fee_average_purchase, QStringLiteral("M2"), company)), QStringLiteral("0"));
}

TEST_F(master_data_test, suggesting_fees_fills_every_line_by_the_grids_rounding) {
    conn().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, part, fee) VALUES (1, 2, ?, 'M1', 120)"), {company});
    // The lines carry fees of their own (7, 50 and 1), so the checks show that these are replaced.
    // M1 occurs twice, and both of its lines must be filled.
    std::vector<material_line> lines{line("M1", "2.5", "7"), line("M2", "3", "50"), line("M1", "0.001", "1")};
    ASSERT_TRUE(suggest_fees(conn(), product_formula(), texts::fee_last_purchase, lines, company));
    EXPECT_EQ(lines[0].fee, QStringLiteral("120"));
    // 2.5 x 120 = 300, while the small quantity below gives 0.001 x 120 = 0.12, so the amount
    // keeps its decimals.
    EXPECT_EQ(lines[0].amount, QStringLiteral("300"));
    // M2 has no purchase; its old fee of 50 becomes 0 and does not stay.
    EXPECT_EQ(lines[1].fee, QStringLiteral("0"));
    EXPECT_EQ(lines[1].amount, QStringLiteral("0"));
    EXPECT_EQ(lines[2].amount, QStringLiteral("0.12"));
    // suggest_fees writes into the vector it is given, so comparing after the refused call needs a
    // copy.
    const auto before = lines;
    EXPECT_FALSE(suggest_fees(conn(), product_formula(), texts::fee_last_issue_raw_store, lines, company));
    EXPECT_EQ(lines[1].fee, before[1].fee);
}

TEST_F(master_data_test, a_raise_changes_every_formula_and_their_totals) {
    put_formula(1, "P1", "M1", "2", "1000");
    put_formula(2, "P2", "M1", "2", "1000");
    put_formula(3, "P3", "M2", "1", "7");
    // The empty product list means every formula. For M1 the fee becomes 1000 + 100 = 1100, the
    // amount 2 x 1100 = 2200, and tamam 2200 + 5 = 2205.
    apply_fee_changes(conn(), {{QStringLiteral("M1"), {}, fee_raise, QStringLiteral("100")}}, {}, company);
    for (int s : {1, 2}) {
        EXPECT_EQ(value(QStringLiteral("SELECT fee FROM tolid_product_mavad WHERE serial = ?"), {s}), QStringLiteral("1100"));
        EXPECT_EQ(value(QStringLiteral("SELECT amount FROM tolid_product_mavad WHERE serial = ?"), {s}), QStringLiteral("2200"));
        EXPECT_EQ(value(QStringLiteral("SELECT mavad FROM tolid_product WHERE serial = ?"), {s}), QStringLiteral("2200"));
        EXPECT_EQ(value(QStringLiteral("SELECT tamam FROM tolid_product WHERE serial = ?"), {s}), QStringLiteral("2205"));
    }
    EXPECT_EQ(value(QStringLiteral("SELECT fee FROM tolid_product_mavad WHERE serial = 3")), QStringLiteral("7"));
    // Formula 3 has no M1 line, so even its totals are left alone: recalculated, tamam would be 7
    // + 5 = 12.
    EXPECT_EQ(value(QStringLiteral("SELECT tamam FROM tolid_product WHERE serial = 3")), QStringLiteral("5"));
}

TEST_F(master_data_test, a_set_fee_on_listed_products_changes_only_theirs) {
    put_formula(1, "P1", "M1", "2", "1000");
    put_formula(2, "P2", "M1", "2", "1000");
    // The new fee is typed with a grouping comma and still read as 1500. Only P2 is listed, so
    // formula 1 keeps its fee although it uses the same material.
    apply_fee_changes(conn(), {{QStringLiteral("M1"), {}, fee_set, QStringLiteral("1,500")}}, {QStringLiteral("P2")}, company);
    EXPECT_EQ(value(QStringLiteral("SELECT fee FROM tolid_product_mavad WHERE serial = 1")), QStringLiteral("1000"));
    EXPECT_EQ(value(QStringLiteral("SELECT amount FROM tolid_product_mavad WHERE serial = 2")), QStringLiteral("3000"));
    EXPECT_EQ(value(QStringLiteral("SELECT tamam FROM tolid_product WHERE serial = 2")), QStringLiteral("3005"));
    EXPECT_EQ(value(QStringLiteral("SELECT tamam FROM tolid_product WHERE serial = 1")), QStringLiteral("5"));
    // Lowering starts from the 1500 set above, and the result is not held at zero: 1500 - 2000 =
    // -500.
    apply_fee_changes(conn(), {{QStringLiteral("M1"), {}, fee_lower, QStringLiteral("2000")}}, {QStringLiteral("P2")}, company);
    EXPECT_EQ(value(QStringLiteral("SELECT fee FROM tolid_product_mavad WHERE serial = 2")), QStringLiteral("-500"));
}

// check_fee_changes gets the rows and no connection, so it can refuse them before
// apply_fee_changes touches the database.
TEST_F(master_data_test, fee_change_rows_are_checked_before_anything_changes) {
    const std::vector<fee_change_row> no_choice{{QStringLiteral("M1"), {}, {}, {}}, {QStringLiteral("M1"), {}, {}, QStringLiteral("5")}};
    auto r = check_fee_changes(no_choice);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->notice, fee_change_no_choice);
    EXPECT_EQ(r->line, 1);
    // An amount of "0" counts as no amount, even though a choice was made.
    r = check_fee_changes({{QStringLiteral("M1"), {}, fee_raise, QStringLiteral("0")}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->notice, fee_change_no_amount);
}

TEST_F(master_data_test, a_failing_fee_change_changes_nothing) {
    put_formula(1, "P1", "M1", "2", "1000");
    // Without the header table the totals cannot be written, while the material lines can still be
    // read afterwards. Their fee must be 1000 and not 1100, so no half of the change may remain.
    conn().exec_direct(QStringLiteral("DROP TABLE tolid_product"));
    EXPECT_THROW(apply_fee_changes(conn(), {{QStringLiteral("M1"), {}, fee_raise, QStringLiteral("100")}}, {}, company),
                 db::db_exception);
    EXPECT_EQ(value(QStringLiteral("SELECT fee FROM tolid_product_mavad")), QStringLiteral("1000"));
}

// Stands in for the machine window by keeping the screen in a field, which tests fill and read
// directly. clear() and begin_new() differ only in the serial: the first sets it to "0", the
// second leaves what a fresh machine_screen holds.
struct machine_screen_view : machine_view {
    machine_screen screen;
    machine_screen gather() const override { return screen; }
    void display(const machine_screen& m) override { screen = m; }
    void clear() override { screen = {}; screen.serial = QStringLiteral("0"); }
    void begin_new() override { screen = {}; }
    void focus(const QString&) override {}
};

// The order of the members matters: doc is built on view, and ctl on doc and the prompts of said,
// so those must be constructed first and destroyed last.
struct machine_rig {
    machine_screen_view view;
    test_support::recorded_prompts said;
    machine_document doc;
    browse::browse_controller ctl;
    machine_rig(db::connection& conn, int company)
        : doc(conn, view), ctl(doc, browse::record_navigator(conn, machine_order(company)), said.prompts()) {
        ctl.open(std::nullopt);
    }
    // append() has to come before the fields are set, because it empties the screen; a name set
    // earlier would be lost and the save refused.
    bool save_new(const char* name, std::vector<machine_line> lines = {}) {
        ctl.append();
        view.screen.name = QString::fromLatin1(name);
        view.screen.money = QStringLiteral("1,200");
        view.screen.lines = std::move(lines);
        return ctl.save();
    }
};

TEST_F(master_data_test, machines_store_their_product_rows_without_empty_or_zero_ones) {
    machine_rig rig(conn(), company);
    // Of the four rows, the second has no product and the third a quantity of zero, so two are
    // stored.
    ASSERT_TRUE(rig.save_new("m1", {{QStringLiteral("P1"), {}, QStringLiteral("2.5")},
                                    {QString(), {}, QStringLiteral("3")},
                                    {QStringLiteral("P2"), {}, QStringLiteral("0")},
                                    {QStringLiteral("P3"), {}, QStringLiteral("4")}}));
    db::row_set lines = conn().query(QStringLiteral("SELECT part, radif FROM tolid_machine_radif ORDER BY radif"));
    ASSERT_EQ(lines.record_count(), 2);
    EXPECT_EQ(lines.rows()[1][0].toString(), QStringLiteral("P3"));
    // radif is the row's place on the screen counted from 0, so P3 keeps 3 and the dropped rows
    // leave a gap.
    EXPECT_EQ(lines.rows()[1][1].toInt(), 3);
    // Money is stored without the grouping comma and shown with it again after the save.
    EXPECT_EQ(value(QStringLiteral("SELECT money FROM tolid_machine")), QStringLiteral("1200"));
    EXPECT_EQ(rig.view.screen.money, QStringLiteral("1,200"));
    EXPECT_EQ(rig.view.screen.tolid, QString());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 0);
    // The class and group of a stored machine survive a save.
    conn().exec(QStringLiteral("UPDATE tolid_machine SET tabag = 'T'"));
    rig.ctl.show(1);
    ASSERT_TRUE(rig.ctl.save());
    EXPECT_EQ(text(QStringLiteral("SELECT tabag FROM tolid_machine")), QStringLiteral("T"));
    // A new record starts without a name, and saving it as it stands is refused.
    rig.ctl.append();
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.said.notices.back(), machine_no_name);
}

TEST_F(master_data_test, a_machine_named_on_a_card_or_sheet_is_neither_changed_nor_deleted) {
    machine_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new("m1"));
    ASSERT_TRUE(rig.save_new("m2"));
    // Machine 1 is named on a card and machine 2 on a daily sheet, so each is held by a different
    // table with its own notice.
    conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, machine) VALUES (1, 1, ?, 1)"), {company});
    conn().exec(QStringLiteral("INSERT INTO tolid_daily_gelvar (serial, company, machine) VALUES (1, ?, 2)"), {company});
    rig.ctl.show(1);
    EXPECT_FALSE(rig.ctl.save());
    // The two saves above may have left notices, so only the last two are compared: first the
    // reason, then the refusal.
    EXPECT_EQ(rig.said.notices.mid(rig.said.notices.size() - 2), (QStringList{machine_on_cards, machine_unchangeable}));
    rig.said.clear();
    EXPECT_FALSE(rig.ctl.remove());
    EXPECT_EQ(rig.said.notices, QStringList{machine_on_cards});
    // The refusal comes before the user is asked to confirm the deletion.
    EXPECT_TRUE(rig.said.questions.isEmpty());
    rig.ctl.show(2);
    EXPECT_FALSE(rig.ctl.remove());
    EXPECT_EQ(rig.said.notices.back(), machine_on_daily);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_machine")), 2);
}

TEST_F(master_data_test, deleting_machine_2_of_5_renumbers_machines_cards_and_sheets) {
    machine_rig rig(conn(), company);
    for (const char* n : {"m1", "m2", "m3", "m4", "m5"})
        ASSERT_TRUE(rig.save_new(n, {{QStringLiteral("P1"), {}, QStringLiteral("1")}}));
    // The card names machine 4 and the sheets machines 5 and 1. None names machine 2, as that
    // would block its deletion.
    conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, machine) VALUES (1, 1, ?, 4)"), {company});
    conn().exec(QStringLiteral("INSERT INTO tolid_daily_gelvar (serial, company, machine) VALUES (1, ?, 5)"), {company});
    conn().exec(QStringLiteral("INSERT INTO tolid_daily_gelvar (serial, company, machine) VALUES (2, ?, 1)"), {company});
    // The same machine number in another company must stay 4 when this company's machines move up.
    conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, machine) VALUES (1, 1, ?, 4)"), {company + 1});
    rig.ctl.show(2);
    rig.said.clear();
    ASSERT_TRUE(rig.ctl.remove());
    // Each serial above 2 drops by one: 3 becomes 2, 4 becomes 3 and 5 becomes 4, in the product
    // rows, cards and sheets alike. Machine 1 lies below the gap and keeps its number.
    EXPECT_EQ(text(QStringLiteral("SELECT name FROM tolid_machine WHERE serial = 2")), QStringLiteral("m3"));
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM tolid_machine_radif")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT machine FROM tolid_generate WHERE company = ?"), {company}), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT machine FROM tolid_generate WHERE company = ?"), {company + 1}), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT machine FROM tolid_daily_gelvar WHERE serial = 1")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT machine FROM tolid_daily_gelvar WHERE serial = 2")), 1);
    // The card shows number 3 now, the former machine 4.
    EXPECT_EQ(rig.view.screen.name, QStringLiteral("m4"));
    EXPECT_EQ(rig.said.short_notices, QStringList{browse::deleted_notice});
}

}  // namespace
