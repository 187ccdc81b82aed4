/*
 * Checks the settings, the account finding and the bulk tools directly against a test database,
 * without a window. The settings tests read, save and log one tolid_setup row per company; the
 * finding tests load and replace the accounts of a purpose; the tool tests recompute products and
 * rebuild expense codes from rows put in beforehand. Rows of a second company run through many of
 * them to show that work stays within one company. Several tests drop a table so that a step
 * fails, then check that the earlier steps were undone.
 */
#include "production/production_fixture.h"

#include "production/costing/account_finding.h"
#include "production/costing/production_settings.h"
#include "production/daily/programme_record.h"
#include "production/costing/setup_texts.h"
#include "production/settings/setup_tools.h"

using namespace production;

namespace {

class setup_test : public production_db_test {
protected:
    // Goes through decimal to plain text, so amounts such as 330.75 are compared digit by digit
    // without floating-point error.
    QString value(const QString& sql, const QVariantList& v = {}) { return db::plain_text(db::decimal::from_variant(conn().scalar(sql, v))); }
    void put_account(const QString& number, const QString& name, int level = 4, int in_company = company) {
        conn().exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, name, level_hasab) VALUES (?, ?, ?, ?)"),
                    {in_company, number, name, level});
    }
    void put_finding(const QString& moein, int purpose, int in_company = company) {
        conn().exec(QStringLiteral("INSERT INTO hasab_finding (moein, no_sanad, company) VALUES (?, ?, ?)"),
                    {moein, purpose, in_company});
    }
    // The parts and amounts come in as text so that a decimal is stored exactly. The 7 in mavad
    // and expense is a marker: where it is still there after a recompute, the product's sums were
    // left alone.
    void put_product(int serial, const char* part, const char* tamam, const char* period, int in_company = company) {
        conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, tamam, period, mavad, expense) "
                                   "VALUES (?, ?, ?, ?, ?, 7, 7)"),
                    {serial, in_company, QString::fromLatin1(part), QString::fromLatin1(tamam), QString::fromLatin1(period)});
    }
};

// --- settings ----------------------------------------------------------------

TEST_F(setup_test, a_company_without_settings_gets_a_row_of_defaults) {
    // Reading is not free of side effects: for a company without a row it inserts one, which the
    // count on the next line relies on.
    const production_settings s = read_production_settings(conn(), company);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_setup WHERE company = ?"), {company}), 1);
    EXPECT_EQ(s, production_settings());
    EXPECT_EQ(s.mah, QStringLiteral("فروردين"));
    EXPECT_EQ(s.title_red, QStringLiteral("کروانت"));
    EXPECT_EQ(s.title_green, QStringLiteral("مدير مالي"));
    EXPECT_EQ(s.date_report, 1);
    EXPECT_FALSE(s.control_date);
    for (cost_element e : all_cost_elements) {
        EXPECT_TRUE(s.of(e).fixed_total.is_zero());
        EXPECT_TRUE(s.of(e).base.isEmpty());
        EXPECT_EQ(s.of(e).rate, 0);
    }
    // A second read must find the row made by the first and not insert another.
    read_production_settings(conn(), company);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_setup")), 1);
}

TEST_F(setup_test, saved_settings_read_back_and_are_logged) {
    // Only expense is given, a column the test then leaves unchanged, to show that a save carries
    // it through.
    conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, expense) VALUES (?, 4500000)"), {company});
    production_settings s = read_production_settings(conn(), company);
    EXPECT_EQ(s.expense, 4500000);
    // Fifteen digits fill the width of a total's column, so a loss of digits on the way would
    // show.
    s.of(cost_element::mavad).fixed_total = db::read_decimal(QStringLiteral("123456789012345"));
    s.of(cost_element::sayar).fixed_total = db::decimal(70);
    s.of(cost_element::sarbar).base = texts::base_fixed_rate;
    s.of(cost_element::sarbar).rate = 25;
    s.of(cost_element::mali).base = allocation_bases()[2];
    s.mah = QStringLiteral("مهر");
    s.title_red = QStringLiteral("قرمز");
    s.date_report = 0;
    s.control_date = true;
    s.bom = true;
    save_production_settings(conn(), company, s);
    // Compares the whole structure, so a field that is saved but not read, or the reverse, fails
    // here.
    EXPECT_EQ(read_production_settings(conn(), company), s);
    // The element is called sayar in the code but its column is sayer, so the column is checked by
    // name.
    EXPECT_EQ(value(QStringLiteral("SELECT sayer FROM tolid_setup")), QStringLiteral("70"));
    EXPECT_EQ(value(QStringLiteral("SELECT expense FROM tolid_setup")), QStringLiteral("4500000"));
    const db::row_set log = conn().query(QStringLiteral("SELECT serial, name, amal, attach, company FROM tolid_carbar_control"));
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.field(0).toInt(), 7);
    EXPECT_EQ(log.text(QStringLiteral("name")), QStringLiteral("u7"));
    EXPECT_EQ(log.text(QStringLiteral("amal")), QStringLiteral("بروزآوري"));
    // The spaces around the text are part of the stored value and are compared as such.
    EXPECT_EQ(log.text(QStringLiteral("attach")), QStringLiteral(" تنظيمات توليد "));
    EXPECT_EQ(log.field(4).toInt(), company);
}

TEST_F(setup_test, a_failing_save_keeps_the_row_and_writes_no_log) {
    production_settings s = read_production_settings(conn(), company);
    // Without its log table the save fails after the settings were accepted for writing; the month
    // must still be the old one, so row and log stand or fall together.
    conn().exec_direct(QStringLiteral("DROP TABLE tolid_carbar_control"));
    s.mah = QStringLiteral("تير");
    EXPECT_THROW(save_production_settings(conn(), company, s), db::db_exception);
    EXPECT_EQ(read_production_settings(conn(), company).mah, QStringLiteral("فروردين"));
}

TEST_F(setup_test, boxes_are_read_as_whole_numbers) {
    // Totals and rates follow different rules for commas. A total drops them as grouping, so
    // "1,250,000" is 1250000, while a rate stops there, so "12,5" is 12. Halves round up ("12.5"
    // gives 13), trailing letters are cut ("99x" gives 99), and text without leading digits gives
    // 0.
    struct row {
        const char* total;
        const char* rate;
        const char* stored_total;
        qint64 stored_rate;
    } rows[] = {{"1,250,000", "25", "1250000", 25}, {"12.5", "3.7", "13", 4}, {"", "", "0", 0},
                {"abc", "x1", "0", 0},             {"99x", "12,5", "99", 12}, {"  7 ", " 8", "7", 8}};
    production_settings stored;
    // Expense is not on the screen, so it has to be taken over from the stored settings; a 0 here
    // would mean that a save wipes it.
    stored.expense = 9;
    for (const row& r : rows) {
        settings_screen screen;
        screen.totals.fill(QString::fromLatin1(r.total));
        screen.rates.fill(QString::fromLatin1(r.rate));
        // Spaces around the base are put in on purpose; the result must equal the plain base text.
        screen.bases.fill(QStringLiteral(" نرخ ثابت "));
        const production_settings s = settings_from_screen(screen, stored);
        for (cost_element e : all_cost_elements) {
            EXPECT_EQ(db::plain_text(s.of(e).fixed_total), QString::fromLatin1(r.stored_total)) << r.total;
            // mavad has neither a rate nor a base, so whatever the screen holds for it is ignored.
            if (e == cost_element::mavad) {
                EXPECT_EQ(s.of(e).rate, 0);
                EXPECT_TRUE(s.of(e).base.isEmpty());
            } else {
                EXPECT_EQ(s.of(e).rate, r.stored_rate) << r.rate;
                EXPECT_EQ(s.of(e).base, texts::base_fixed_rate);
            }
        }
        EXPECT_EQ(s.expense, 9);
    }
    // A zero total is shown as an empty box, and an empty box is read as 0, so the two directions
    // agree.
    EXPECT_EQ(total_box_text(db::decimal(0)), QString());
    EXPECT_EQ(total_box_text(db::decimal(1250000)), QStringLiteral("1,250,000"));
}

TEST_F(setup_test, only_the_two_fixed_rate_bases_take_a_rate) {
    ASSERT_EQ(allocation_bases().size(), 10);
    // The rate bases are the last two of the ten, at positions 8 and 9. The leading space shows
    // that the comparison trims its input.
    for (int i = 0; i < allocation_bases().size(); ++i)
        EXPECT_EQ(is_fixed_rate_base(QStringLiteral(" ") + allocation_bases()[i]), i >= 8) << i;
    EXPECT_FALSE(is_fixed_rate_base(QString()));
    EXPECT_EQ(month_names().size(), 12);
}

// --- account finding ---------------------------------------------------------

TEST_F(setup_test, finding_loads_each_purpose_in_code_order_with_current_names) {
    put_account(QStringLiteral("10/2"), QStringLiteral("حقوق"));
    put_account(QStringLiteral("10/1"), QStringLiteral("اجاره"), 3);
    put_account(QStringLiteral("10/1"), QStringLiteral("اجاره"), 4, company + 1);
    put_finding(QStringLiteral("10/2"), 7);
    // Stored with a trailing space: the loaded row keeps the code as it is but still finds its
    // name, and finding_accounts gives it back trimmed.
    put_finding(QStringLiteral("10/1 "), 7);
    put_finding(QStringLiteral("99/9"), 12);
    // Purpose 5 lies below the range 6 to 12, so this row must not appear among the loaded ones.
    put_finding(QStringLiteral("10/2"), 5);
    put_finding(QStringLiteral("10/2"), 7, company + 1);
    const auto all = load_finding(conn(), company);
    // All seven purposes have an entry even when they have no accounts, so callers can use at()
    // without checking first.
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all.begin()->first, 6);
    EXPECT_TRUE(all.at(6).empty());
    const std::vector<finding_row> seven{{QStringLiteral("10/1 "), QStringLiteral("اجاره")},
                                         {QStringLiteral("10/2"), QStringLiteral("حقوق")}};
    EXPECT_EQ(all.at(7), seven);
    EXPECT_EQ(all.at(12), (std::vector<finding_row>{{QStringLiteral("99/9"), QString()}}));
    // amal is matched to purpose 7 here. mavad has no purpose of its own and gives an empty list.
    EXPECT_EQ(finding_accounts(conn(), company, cost_element::amal), (QStringList{"10/1", "10/2"}));
    EXPECT_TRUE(finding_accounts(conn(), company, cost_element::mavad).isEmpty());
}

TEST_F(setup_test, saving_a_purpose_replaces_only_its_rows) {
    // Four rows around the save: one to be replaced, and three that differ by purpose, by company,
    // or by a purpose outside the window's range, which must all stay.
    put_finding(QStringLiteral("old"), 8);
    put_finding(QStringLiteral("keep"), 9);
    put_finding(QStringLiteral("other"), 8, company + 1);
    put_finding(QStringLiteral("outside"), 13);
    // Of these four rows two are stored. The first is trimmed to 20/1, the second is skipped for
    // its blank name, the third for its missing code, and the fourth is kept although it repeats
    // the first.
    const std::vector<finding_row> grid{{QStringLiteral(" 20/1 "), QStringLiteral("برق")},
                                        {QStringLiteral("20/2"), QStringLiteral(" ")},
                                        {QString(), QStringLiteral("آب")},
                                        {QStringLiteral("20/1"), QStringLiteral("برق")}};
    EXPECT_EQ(save_finding(conn(), company, 8, grid), 2);
    EXPECT_EQ(finding_accounts(conn(), company, 8), (QStringList{"20/1", "20/1"}));
    // Reads the column directly, because finding_accounts trims and would hide a code stored with
    // its spaces. The limit to one row comes from the connection's own SQL dialect.
    EXPECT_EQ(text(QStringLiteral("SELECT moein FROM hasab_finding WHERE company = ? AND no_sanad = 8") + conn().sql().top(1),
                   {company}),
              QStringLiteral("20/1"));
    EXPECT_EQ(finding_accounts(conn(), company, 9), QStringList{"keep"});
    EXPECT_EQ(finding_accounts(conn(), company + 1, 8), QStringList{"other"});
    EXPECT_EQ(finding_accounts(conn(), company, 13), QStringList{"outside"});
    // Saving no rows is a valid way to clear a purpose.
    EXPECT_EQ(save_finding(conn(), company, 8, {}), 0);
    EXPECT_TRUE(finding_accounts(conn(), company, 8).isEmpty());
}

TEST_F(setup_test, two_workstations_saving_one_purpose_leave_one_set) {
    auto other = second_connection();
    save_finding(conn(), company, 6, {{QStringLiteral("1/1"), QStringLiteral("a")}});
    // The second save replaces the first one's 1/1 and does not add to it; a mixture of three
    // accounts would be wrong.
    save_finding(*other, company, 6, {{QStringLiteral("2/1"), QStringLiteral("b")}, {QStringLiteral("2/2"), QStringLiteral("c")}});
    EXPECT_EQ(finding_accounts(conn(), company, 6), (QStringList{"2/1", "2/2"}));
}

TEST_F(setup_test, the_drop_downs_position_and_check_against_the_cached_list) {
    // The names at positions 0 and 2 are equal, so a search by name has to settle on one of them.
    const std::vector<account_entry> list{{QStringLiteral("10/1"), QStringLiteral("هزينه آب")},
                                          {QStringLiteral("10/2"), QStringLiteral("برق")},
                                          {QStringLiteral("20/1"), QStringLiteral("هزينه آب")}};
    struct typed {
        const char* text;
        lookup_field field;
        std::optional<int> at;
    } rows[] = {{"10/2", lookup_field::code, 1}, {"2", lookup_field::code, 2}, {"9", lookup_field::code, 0},
                {"   ", lookup_field::code, std::nullopt}, {"هزينه", lookup_field::name, 0}, {"بر", lookup_field::name, 1}};
    for (const typed& r : rows)
        EXPECT_EQ(typed_position(list, QString::fromUtf8(r.text), r.field), r.at) << r.text;
    EXPECT_EQ(typed_position({}, QStringLiteral("1"), lookup_field::code), std::nullopt);

    // On leaving, the trimmed text must match an entry in full, where typing needed only a prefix.
    leave_result ok = check_on_leave(list, QStringLiteral(" 20/1 "), lookup_field::code);
    EXPECT_TRUE(ok.accepted);
    EXPECT_EQ(ok.name, QStringLiteral("هزينه آب"));
    EXPECT_EQ(ok.position, 2);
    ok = check_on_leave(list, QStringLiteral("هزينه آب"), lookup_field::name);
    EXPECT_EQ(ok.position, 0);  // the lower code of two same names
    // The refusal has three parts for the caller: stay in the cell, clear the name, and go to the
    // top of the list, without a notice.
    const leave_result bad = check_on_leave(list, QStringLiteral("30/1"), lookup_field::code);
    EXPECT_FALSE(bad.accepted);
    EXPECT_FALSE(bad.notice);
    EXPECT_TRUE(bad.clear_name);
    EXPECT_EQ(bad.position, 0);
    // Blank text is accepted as clearing the cell, so the name goes with it.
    const leave_result empty = check_on_leave(list, QStringLiteral("  "), lookup_field::code);
    EXPECT_TRUE(empty.accepted);
    EXPECT_TRUE(empty.clear_name);
    // With no list at all there is nothing to match, and this is the refusal that asks for a
    // notice.
    const leave_result no_list = check_on_leave({}, QStringLiteral("1"), lookup_field::code);
    EXPECT_FALSE(no_list.accepted);
    EXPECT_TRUE(no_list.notice);
}

// --- the bulk tools ----------------------------------------------------------

TEST_F(setup_test, recomputing_fills_missing_totals_and_copies_prices_to_the_parts) {
    // Has a period but no total: the total is built from the lines below, 100.25 + 200.5 = 300.75
    // of mavad plus 30 of expense, which makes 330.75.
    put_product(1, "P1", "0", "4");
    conn().exec(QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, stock, quantity, fee, amount) "
                               "VALUES (1, ?, 'M1', '001', 1, 1, 100.25), (1, ?, 'M2', '001', 1, 1, 200.5)"),
                {company, company});
    conn().exec(QStringLiteral("INSERT INTO tolid_product_expense (serial, company, amount) VALUES (1, ?, 30)"), {company});
    // Has a total but no period: the total and its sums are left as they are, and the period
    // becomes 2.5 + 5 = 7.5 from the period lines.
    put_product(2, "P2", "500.125", "0");
    put_product(3, "P2", "0", "0");  // the same product again: its price stands last
    conn().exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, period) VALUES ('P2', ?, 2.5), ('P2', ?, 5)"),
                {company, company});
    // A missing total with no lines is computed as 0, and the marker 7 in mavad is overwritten
    // with 0, unlike for product 2.
    put_product(4, "P3", "0", "1");  // no lines at all
    put_product(1, "P4", "0", "0", company + 1);
    // A marker price on every part, so that a part the recompute did not touch can be told by its
    // 9.
    conn().exec(QStringLiteral("UPDATE stock_part SET standard = 9"));
    std::vector<int> steps;
    const recompute_result r = recompute_products(conn(), company, [&](int done, int total) {
        steps.push_back(done);
        EXPECT_EQ(total, 4);
    });
    EXPECT_EQ(r.products, 4);
    // Progress starts with a call at 0 and then counts each product, so four products give five
    // calls.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4}));
    auto product = [&](int serial, const char* column) {
        return value(QStringLiteral("SELECT %1 FROM tolid_product WHERE company = ? AND serial = ?").arg(QLatin1String(column)),
                     {company, serial});
    };
    EXPECT_EQ(product(1, "tamam"), QStringLiteral("330.75"));
    EXPECT_EQ(product(1, "mavad"), QStringLiteral("300.75"));
    EXPECT_EQ(product(1, "expense"), QStringLiteral("30"));
    EXPECT_EQ(product(1, "period"), QStringLiteral("4"));
    EXPECT_EQ(product(2, "tamam"), QStringLiteral("500.125"));
    EXPECT_EQ(product(2, "mavad"), QStringLiteral("7"));
    EXPECT_EQ(product(2, "period"), QStringLiteral("7.5"));
    EXPECT_EQ(product(3, "period"), QStringLiteral("7.5"));
    EXPECT_EQ(product(3, "tamam"), QStringLiteral("0"));
    EXPECT_EQ(product(4, "tamam"), QStringLiteral("0"));
    EXPECT_EQ(product(4, "mavad"), QStringLiteral("0"));
    auto standard = [&](const char* part) {
        return value(QStringLiteral("SELECT standard FROM stock_part WHERE company = ? AND number = ?"),
                     {company, QString::fromLatin1(part)});
    };
    EXPECT_EQ(standard("P1"), QStringLiteral("330.75"));
    // Product 2 set P2 to 500.125 first, then product 3 with its total of 0 wrote over it; the
    // order of the serials decides the price.
    EXPECT_EQ(standard("P2"), QStringLiteral("0"));
    EXPECT_EQ(standard("P3"), QStringLiteral("0"));
    // P4 is made by the other company only, so its price here keeps the marker.
    EXPECT_EQ(standard("P4"), QStringLiteral("9"));
    EXPECT_EQ(value(QStringLiteral("SELECT tamam FROM tolid_product WHERE company = ?"), {company + 1}), QStringLiteral("0"));
    EXPECT_EQ(recompute_products(conn(), company + 2).products, 0);
}

TEST_F(setup_test, a_price_is_rounded_to_the_part_masters_two_places) {
    put_product(1, "P1", "10.125", "1");
    // 10.125 lies exactly halfway between two prices and goes up to 10.13; rounding halves to the
    // even digit would give 10.12.
    recompute_products(conn(), company);
    EXPECT_EQ(value(QStringLiteral("SELECT standard FROM stock_part WHERE company = ? AND number = 'P1'"), {company}),
              QStringLiteral("10.13"));
}

TEST_F(setup_test, a_failing_recompute_changes_nothing) {
    put_product(1, "P1", "0", "0");
    conn().exec(QStringLiteral("INSERT INTO tolid_product_expense (serial, company, amount) VALUES (1, ?, 30)"), {company});
    // The total of 30 can be worked out from the expense line, but the price has no table to go
    // to. The stored total must then be 0 again.
    conn().exec_direct(QStringLiteral("DROP TABLE stock_part"));
    EXPECT_THROW(recompute_products(conn(), company), db::db_exception);
    EXPECT_EQ(value(QStringLiteral("SELECT tamam FROM tolid_product")), QStringLiteral("0"));
}

TEST_F(setup_test, expense_codes_are_rebuilt_in_account_order) {
    // Sixty characters, longer than the fifty that are kept of a name in tolid_expense.
    const QString long_name = QString(60, QChar(0x0647));
    put_account(QStringLiteral("30/1"), long_name);
    put_account(QStringLiteral("10/1"), QStringLiteral("اجاره"));
    // An account of level 3: its code is still made, but without a name, just as for 40/1, which
    // has no account.
    put_account(QStringLiteral("20/1"), QStringLiteral("سطح سه"), 3);
    put_finding(QStringLiteral("30/1"), 6);
    // The leading space is trimmed before ordering. The same account stands under purposes 7 and
    // 11, which makes two codes and not one.
    put_finding(QStringLiteral(" 10/1"), 7);
    put_finding(QStringLiteral("10/1"), 11);
    put_finding(QStringLiteral("20/1"), 9);
    put_finding(QStringLiteral("40/1"), 10);
    // Purpose 12 makes no expense code; if it did, 05/1 would come first and shift all the
    // serials.
    put_finding(QStringLiteral("05/1"), 12);
    put_finding(QStringLiteral("01/1"), 6, company + 1);
    // The company's old codes are replaced as a whole, so serial 1 can be used again, while the
    // other company's code with the same serial stays.
    conn().exec(QStringLiteral("INSERT INTO tolid_expense (serial, company, name) VALUES (1, ?, 'old'), (1, ?, 'kept')"),
                {company, company + 1});
    std::vector<int> steps;
    EXPECT_EQ(rebuild_expense_codes(conn(), company, [&](int done, int) { steps.push_back(done); }).codes, 5);
    EXPECT_EQ(steps.back(), 5);
    const db::row_set codes = conn().query(
        QStringLiteral("SELECT serial, name, moein, taf, attach FROM tolid_expense WHERE company = ? ORDER BY serial"), {company});
    const std::vector<std::pair<QString, QString>> expected{{QStringLiteral("10/1"), QStringLiteral("اجاره")},
                                                            {QStringLiteral("10/1"), QStringLiteral("اجاره")},
                                                            {QStringLiteral("20/1"), QString()},
                                                            {QStringLiteral("30/1"), long_name.left(50)},
                                                            {QStringLiteral("40/1"), QString()}};
    ASSERT_EQ(codes.record_count(), 5);
    for (int i = 0; i < 5; ++i) {
        const QVariantList& r = codes.rows()[i];
        // Serials run from 1 without gaps in the order of the account codes.
        EXPECT_EQ(r.value(0).toInt(), i + 1);
        EXPECT_EQ(r.value(1).toString(), expected[i].second) << i;
        EXPECT_EQ(r.value(2).toString(), expected[i].first) << i;
        EXPECT_EQ(r.value(3).toString(), QString());
        EXPECT_EQ(r.value(4).toString(), QString());
    }
    EXPECT_EQ(text(QStringLiteral("SELECT name FROM tolid_expense WHERE company = ?"), {company + 1}), QStringLiteral("kept"));
    // Only purpose 12 is left, so the rebuild has nothing to make and still removes the five
    // earlier codes.
    conn().exec(QStringLiteral("DELETE FROM hasab_finding WHERE no_sanad <> 12"));
    EXPECT_EQ(rebuild_expense_codes(conn(), company).codes, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_expense WHERE company = ?"), {company}), 0);
}

}  // namespace
