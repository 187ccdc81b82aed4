/*
 * Drives the window that gathers one partner's operations over a period, with a tab for each kind,
 * against a test database filled by plain SQL. Most tests insert rows, open the window with
 * open_on, press calculate through calc, and then read the tab's grid, its total labels or the
 * combined list shown on tab 0. The later tests follow the same data into printing: the layout
 * chosen, the text previewed and the controls a layout carries. Notices land in `said`, so nothing
 * waits for a user. Login state, cached lists and the shared connection are global, so the fixture
 * resets them around each test.
 */
#include "base_data/centers/center_tables.h"
#include "base_data/list_tables.h"
#include "main_window/lookup_lists.h"
#include "main_window/print/print_dispatch.h"
#include "partners/operations/file_amal.h"
#include "partners/operations/file_amal_print.h"
#include "partners/partners_area.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "schema/listing_tables.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/report_setup.h"
#include "startup/startup_tables.h"
#include "stock/stock_tables.h"
#include "support/partner_cards.h"
#include "support/preview_texts.h"
#include "support/recorded_prompts.h"
#include "support/test_db.h"
#include "support/year_tables.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace partner_ops;

namespace {

// Reads private-looking widgets of the window directly, so the tests depend on its member names
// and on its tab numbers.
class file_amal_test : public test_support::db_test {
protected:
    // The order matters: the catalogue must hold its declarations before ensure_schema builds from
    // it, and the partners can be inserted only once their table exists.
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        test_support::declare_year_tables(c, stock::declare_stock_tables, main_window::declare_main_window_tables,
                                          centers::declare_center_tables);
        partners::register_partners_area(c);
        schema::declare_listing_tables(c);
        schema::ensure_schema(conn(), c);
        startup::reset_login_state();
        main_window::forget_cached_lists();
        // Set after the reset above, which would otherwise undo it. The helper exec binds this
        // same number to the rows, so they belong to the company that is logged in.
        startup::login_state_mut().active_company = company;
        // The two partners differ in no_person, 1 and 2. The card button tests rely on that to
        // reach two different menus.
        exec("INSERT INTO file_person (serial, family, name, laghab, no_person, company) VALUES "
             "('00001', 'Ahmadi', 'Ali', '', 1, ?), ('00002', 'Karimi', 'Sara', '', 2, ?)");
    }
    // Undoes the global state a test may have left. The previews go first, while the shared
    // connection they may use is still installed, and the base class comes last.
    void TearDown() override {
        // A print test's previews and shared connection.
        test_support::close_previews();
        db::install_shared(nullptr);
        startup::reset_login_state();
        main_window::forget_cached_lists();
        db_test::TearDown();
    }
    // Binds the company to each question mark found in the text, so a statement may use a
    // placeholder for nothing else, nor hold a question mark inside quotes. SetUp's insert has
    // two, so its list is 4, 4.
    void exec(const char* sql) {
        const QString s = QString::fromUtf8(sql);
        conn().exec(s, QVariantList(s.count(QLatin1Char('?')), company));
    }
    // A final voucher line of 1402/03/01 and a sale of 1402/04/01 for the
    // first partner.
    void put_voucher_and_sale() {
        // The voucher line does not name the partner. It names account T1 in number5, and that
        // account carries person 00001; serial 8 ties the line to its header, which holds the
        // date.
        exec("INSERT INTO hasab_hasab (number, name, person, number5, company) VALUES ('T1', 'ali', '00001', 'T1', ?)");
        exec("INSERT INTO hasab_sanad (serial, final, date, company) VALUES (8, '1', '1402/03/01', ?)");
        exec("INSERT INTO hasab_sanad_radif (serial, number5, number4, debit, credit, explain, company) VALUES "
             "(8, 'T1', '1101', 250, 0, 'rent', ?)");
        // Header and line share serial 5 and no_sanad 1. The value 1 puts the document on tab 7,
        // whereas the purchase test writes 2 for tab 6.
        exec("INSERT INTO sale_book (serial, no_sanad, factor, final, date, person, company) VALUES "
             "(5, 1, 'F5', 1, '1402/04/01', '00001', ?)");
        exec("INSERT INTO sale_book_radif (serial, no_sanad, part, quantity, fee, amount, company) VALUES "
             "(5, 1, 'A', 1, 10, 10, ?)");
    }
    // The callback notes the menu name and answers false, so pressing the card button leaves a
    // trace but opens no card. The period covers the dates the tests insert, so a row missing from
    // a grid was left out for some other reason. The callback holds the fixture's address, so the
    // window must not outlive the test.
    std::unique_ptr<file_amal> open_on(const QString& code) {
        auto f = std::make_unique<file_amal>(&conn(), said.prompts(), nullptr, [this](const QString& menu) {
            menus_asked << menu;
            return false;
        });
        EXPECT_TRUE(f->choose(code));
        f->mdate1->set_date_text(QStringLiteral("1402/01/01"));
        f->mdate2->set_date_text(QStringLiteral("1402/12/29"));
        return f;
    }
    // The one calculate button serves the current tab, so the tab has to be switched before the
    // click.
    static void calc(file_amal& f, int tab) {
        f.SSTab1->setCurrentIndex(tab);
        f.m_calc->click();
    }
    // Returns the labels as displayed, so the tests also pin the digit grouping and the decimals.
    static QStringList totals_of(file_amal& f, int tab) {
        QStringList out;
        for (QLabel* l : f.totals[tab])
            out << l->text();
        return out;
    }
    test_support::recorded_prompts said;
    QStringList menus_asked;
    static constexpr int company = 4;
};

TEST_F(file_amal_test, calculating_without_a_partner_says_so_with_the_focus_in_the_box) {
    auto f = std::make_unique<file_amal>(&conn(), said.prompts());
    f->show();
    f->activateWindow();
    // Keyboard focus can be checked only in an active window, so the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // A tab other than 0, because calculating on tab 0 does nothing.
    f->SSTab1->setCurrentIndex(2);
    f->m_calc->click();
    EXPECT_EQ(said.notices, QStringList{QStringLiteral(" شخص مشخص نشده است .... ")});
    EXPECT_TRUE(f->person_list->hasFocus());
}

TEST_F(file_amal_test, purchase_totals_give_the_average_price_and_an_empty_tab_shows_zero) {
    // Three documents of the purchase kind, of which one counts: the second is not final and the
    // third belongs to the other partner. Their lines of 9 and 7 pieces would show up in the
    // totals if either condition were lost.
    exec("INSERT INTO sale_book (serial, no_sanad, factor, final, date, person, company) VALUES "
         "(1, 2, 'B1', 1, '1402/02/01', '00001', ?), (2, 2, 'B2', 0, '1402/02/01', '00001', ?), "
         "(3, 2, 'B3', 1, '1402/02/01', '00002', ?)");
    exec("INSERT INTO sale_book_radif (serial, no_sanad, part, quantity, fee, amount, company) VALUES "
         "(1, 2, 'A', 2, 1000, 2000, ?), (1, 2, 'A', 3, 1500, 4500, ?), (2, 2, 'A', 9, 9, 81, ?), "
         "(3, 2, 'A', 7, 1, 7, ?)");
    auto f = open_on(QStringLiteral("00001"));
    calc(*f, 6);
    EXPECT_EQ(f->grids[6]->data_row_count(), 2);
    // Quantity is 2 + 3 = 5 and amount 2000 + 4500 = 6500, so the price is 6500 / 5 = 1300. The
    // plain mean of the two fees would be 1250, which tells the weighted average from the simple
    // one.
    EXPECT_EQ(totals_of(*f, 6), (QStringList{QStringLiteral("5.0"), QStringLiteral("1,300.0"), QStringLiteral("6,500")}));
    calc(*f, 7);
    EXPECT_EQ(f->grids[7]->data_row_count(), 0);
    // Without rows there is no quantity to divide by. The labels then show a bare 0, without the
    // decimal that filled totals have.
    EXPECT_EQ(totals_of(*f, 7), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
}

TEST_F(file_amal_test, the_combined_list_keeps_each_tabs_last_calculation_once_and_empties_for_another_partner) {
    put_voucher_and_sale();
    auto f = open_on(QStringLiteral("00001"));
    calc(*f, 1);
    calc(*f, 7);
    // Calculating tab 1 again replaces its earlier line: three clicks leave two lines. Although it
    // ran last, its line still stands first.
    calc(*f, 1);
    const std::vector<combined_line> all = f->combined();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].no_sanad, QStringLiteral("اسناد مالي"));
    EXPECT_EQ(all[0].date, QStringLiteral("1402/03/01"));
    // Captions without a value stay in the text with nothing after them, here the account name,
    // the project and the centre. The code 1101 comes from number4 of the voucher line.
    EXPECT_EQ(all[0].attach, QStringLiteral(" سند  8 كد حساب 1101 نام حساب  پروژه  مركز  شرح rent بدهكار  250 بستانكار  0"));
    EXPECT_EQ(all[1].no_sanad, QStringLiteral("فاكتورهاي فروش"));
    EXPECT_EQ(f->grids[0]->data_row_count(), 2);

    // Tab 0 is the print source: this connection's own work table.
    f->SSTab1->setCurrentIndex(0);
    // The sort makes the rows predictable: the voucher of 1402/03/01 is row 0 and the sale of
    // 1402/04/01 is row 1.
    const db::row_set t = conn().query(QStringLiteral("SELECT date, no_sanad, attach FROM tmp_file_amal ORDER BY date"));
    ASSERT_EQ(t.record_count(), 2);
    EXPECT_EQ(t.rows()[0].value(0).toString(), QStringLiteral("1402/03/01"));
    EXPECT_EQ(t.rows()[1].value(1).toString(), QStringLiteral("فاكتورهاي فروش"));
    // Calculating on tab 0 changes nothing.
    f->m_calc->click();
    EXPECT_EQ(f->grids[0]->data_row_count(), 2);

    // Choosing a partner empties the list at once, before any calculation, so lines of two
    // partners cannot stand together.
    ASSERT_TRUE(f->choose(QStringLiteral("00002")));
    EXPECT_TRUE(f->combined().empty());
    EXPECT_EQ(f->grids[0]->data_row_count(), 0);
}

TEST_F(file_amal_test, the_call_filter_keeps_the_chosen_direction_and_labels_it) {
    // The no_sanad value tells the directions apart: 2 is a call from the company and 4 a visit.
    // The last row repeats 2 for the other partner, so a filter that forgot the partner would show
    // two rows instead of one.
    exec("INSERT INTO monshi_rozaneh (date, " "time, no_sanad, person, attach, company) VALUES "
         "('1402/05/01', '09:45', 2, '00001', 'offer', ?), ('1402/05/01', '10:00', 1, '00001', 'asked', ?), "
         "('1402/05/02', '11:00', 4, '00001', 'visit', ?), ('1402/05/02', '11:00', 2, '00002', 'other', ?)");
    auto f = open_on(QStringLiteral("00001"));
    // The entry is written with a Persian kaf in its last word, while the grid's label below has
    // an Arabic one. Making the two spellings alike would break one of the matches.
    f->msituation->setCurrentText(QStringLiteral("فقط تماسهاي تلفني از شرکت"));
    calc(*f, 11);
    ui::item_grid* g = f->grids[11];
    ASSERT_EQ(g->data_row_count(), 1);
    EXPECT_EQ(g->cell(0, g->column_of(QStringLiteral("situation"))), QStringLiteral("تلفن از شركت"));
    ASSERT_EQ(f->combined().size(), 1u);
    // Of the time 09:45 the description keeps just the hour, without its leading zero.
    EXPECT_EQ(f->combined()[0].attach, QStringLiteral(" ساعت  9 نوع تلفن از شركت توضيح offer"));
    f->msituation->setCurrentIndex(2);
    calc(*f, 11);
    EXPECT_EQ(g->data_row_count(), 2);
    // Tab 12 reads its own box, msituation1, and not the one used for tab 11. Of the partner's
    // three rows the visit alone remains.
    f->msituation1->setCurrentText(QStringLiteral("مراجعات حضوري"));
    calc(*f, 12);
    ASSERT_EQ(f->grids[12]->data_row_count(), 1);
    EXPECT_EQ(f->grids[12]->cell(0, f->grids[12]->column_of(QStringLiteral("situation"))), QStringLiteral("مراجعه"));
}

TEST_F(file_amal_test, goods_sold_leave_returns_out_unless_asked_for) {
    exec("INSERT INTO stock_part (number, name, unit, company) VALUES ('A', 'bolt', 'pc', ?)");
    // The second document is a return: by_pass is 1 and its line carries a negative quantity and
    // amount, so adding it to the sale lowers the sum.
    exec("INSERT INTO sale_book (serial, no_sanad, final, batel, by_pass, by_pass_amount, person, company) VALUES "
         "(1, 1, 1, 0, 0, 0, '00001', ?), (2, 1, 1, 0, 1, 0, '00001', ?)");
    exec("INSERT INTO sale_book_radif (serial, no_sanad, part, date, quantity, amount, company) VALUES "
         "(1, 1, 'A', '1402/01/05', 4, 400, ?), (2, 1, 'A', '1402/01/06', -1, -100, ?)");
    auto f = open_on(QStringLiteral("00001"));
    struct row {
        bool with, only;
        const char* quantity;
    } rows[] = {{false, false, "4"}, {true, false, "3"}, {false, true, "-1"}, {true, true, "-1"}};
    for (const row& r : rows) {
        f->mby_pass->setChecked(r.with);
        f->mby_pass_only->setChecked(r.only);
        calc(*f, 14);
        ui::item_grid* g = f->grids[14];
        ASSERT_EQ(g->data_row_count(), 1) << r.with << r.only;
        // Compared as numbers, so the decimals the grid displays do not matter.
        EXPECT_EQ(g->cell(0, g->column_of(QStringLiteral("quantity"))).toDouble(), QString::fromLatin1(r.quantity).toDouble())
            << r.with << r.only;
    }
}

TEST_F(file_amal_test, the_card_button_asks_the_card_menu_of_the_partners_kind) {
    auto f = open_on(QStringLiteral("00001"));
    EXPECT_EQ(f->mno_person(), QStringLiteral("1"));
    // Partner 00001 has no_person 1 and asks for the first menu; 00002 has 2 and asks for the
    // second. Both are refused by the callback of open_on.
    f->SSCommand6->click();
    ASSERT_TRUE(f->choose(QStringLiteral("00002")));
    f->SSCommand6->click();
    EXPECT_EQ(menus_asked, (QStringList{QStringLiteral("menu_file_real"), QStringLiteral("menu_file_unreal")}));
    // The right missing: nothing opens and nothing is said.
    EXPECT_TRUE(startup::to_show().person_to_show.isEmpty());
    EXPECT_TRUE(said.notices.isEmpty());
}

TEST_F(file_amal_test, the_card_button_opens_the_card_of_the_chosen_partner_while_its_menu_allows) {
    test_support::partner_cards cards;
    // Built without the callback of open_on, which refuses everything, so the rights granted
    // through `cards` decide.
    auto f = std::make_unique<file_amal>(&conn(), said.prompts());
    cards.expect_card_follows_rights(
        [&](int partner) { ASSERT_TRUE(f->choose(partner == 0 ? QStringLiteral("00001") : QStringLiteral("00002"))); },
        [&] { f->SSCommand6->click(); }, QStringLiteral("00001"), QStringLiteral("00002"));
    // No partner chosen yet: the legal card's right decides, and it opens on no partner.
    auto fresh = std::make_unique<file_amal>(&conn(), said.prompts());
    cards.grant(true, false);
    // The right needed here is withheld, so the press changes nothing and the partner shown last,
    // 00002, is still recorded.
    fresh->SSCommand6->click();
    EXPECT_EQ(startup::to_show().person_to_show, QStringLiteral("00002"));
    cards.grant(false, true);
    fresh->SSCommand6->click();
    EXPECT_TRUE(startup::to_show().person_to_show.isEmpty());
    EXPECT_EQ(cards.opened(QStringLiteral("FILE_real")), 1);
    EXPECT_TRUE(said.notices.isEmpty());
    fresh.reset();
    f.reset();
}

TEST_F(file_amal_test, each_tab_prints_its_own_layout_only_when_its_grid_has_rows) {
    int rows = 0;
    // A made-up state stands in for the window. Its row count follows the variable, so the same
    // call gives no layout at 0 rows and one layout at 1.
    main_window::print::window_state state{[&](const QString&) { return rows; }, [] { return 3; },
                                           [](const QString&) { return false; }};
    EXPECT_TRUE(main_window::print::choose_layouts(QStringLiteral("file_amal"), state).isEmpty());
    rows = 1;
    EXPECT_EQ(main_window::print::choose_layouts(QStringLiteral("file_amal"), state),
              QStringList{QStringLiteral("file_amal_PAR_REP")});
    // The window's grid of every tab answers to the name the print table reads.
    auto f = open_on(QStringLiteral("00001"));
    // The number in a grid's name is one above its tab, so tab 0 answers to 1. Renaming a grid
    // breaks this link with the print table.
    for (int tab = 0; tab < file_tab_count; ++tab)
        EXPECT_EQ(ui::grid_number_of(f->grids[tab]->objectName()), tab + 1) << tab;
}

TEST_F(file_amal_test, the_first_tab_previews_the_combined_list_with_the_partner_and_the_period) {
    put_voucher_and_sale();
    // A second connection, separate from the one the window was given; TearDown removes it again.
    db::install_shared(second_connection());
    auto& s = startup::login_state_mut();
    s.layout_print_folder = folder() + QStringLiteral("/print");
    QDir().mkpath(s.layout_print_folder);
    startup::current_page_setup() = startup::page_setup{};
    // The layouts have to be registered before show_layout can find one by name.
    register_file_amal_prints();
    auto f = open_on(QStringLiteral("00001"));
    // Calculated in reverse, so the order expected in the preview cannot come from the order of
    // the clicks.
    calc(*f, 7);
    calc(*f, 1);
    f->SSTab1->setCurrentIndex(0);
    const QString layout = QStringLiteral("file_amal_col_REP");
    ASSERT_EQ(main_window::print::choose_layouts(f->objectName(), main_window::print::state_of(*f)), QStringList{layout});
    ASSERT_TRUE(main_window::print::show_layout(layout, *f));
    report::preview_window* preview = test_support::open_preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("گزارش چاپي كل عمليات & مجموع عمليات اشخاص"));
    using test_support::printed;
    const report::rendered_document& doc = preview->document();
    // The lines in tab order, each description trimmed.
    EXPECT_EQ(printed(doc, QStringLiteral("radif")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(printed(doc, QStringLiteral("date")), (QStringList{QStringLiteral("1402/03/01"), QStringLiteral("1402/04/01")}));
    EXPECT_EQ(printed(doc, QStringLiteral("no_sanad")),
              (QStringList{QStringLiteral("اسناد مالي"), QStringLiteral("فاكتورهاي فروش")}));
    const std::vector<combined_line> lines = f->combined();
    ASSERT_EQ(lines.size(), 2u);
    // Makes sure the line does start with a blank; otherwise the comparison with the trimmed text
    // would prove nothing about trimming.
    ASSERT_TRUE(lines[1].attach.startsWith(QLatin1Char(' ')));
    EXPECT_EQ(printed(doc, QStringLiteral("attach")),
              (QStringList{QStringLiteral("سند  8 كد حساب 1101 نام حساب  پروژه  مركز  شرح rent بدهكار  250 بستانكار  0"),
                           lines[1].attach.trimmed()}));
    EXPECT_EQ(printed(doc, QStringLiteral("Label11")), QStringList{QStringLiteral("مجموع عمليات")});
    EXPECT_EQ(printed(doc, QStringLiteral("mperson_list")), QStringList{printed_partner(f->person_list->currentText())});
    EXPECT_EQ(printed(doc, QStringLiteral("MDATE1")), QStringList{QStringLiteral("1402/01/01")});
    EXPECT_EQ(printed(doc, QStringLiteral("MDATE2")), QStringList{QStringLiteral("1402/12/29")});

    // Another partner empties the list: the first tab prints nothing.
    ASSERT_TRUE(f->choose(QStringLiteral("00002")));
    // The list must still be empty after the tab is left and entered again.
    f->SSTab1->setCurrentIndex(2);
    f->SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(main_window::print::choose_layouts(f->objectName(), main_window::print::state_of(*f)).isEmpty());
    EXPECT_TRUE(said.errors.isEmpty());
}

TEST_F(file_amal_test, the_layouts_carry_the_partner_box_the_title_and_totals_under_money_and_quantity) {
    struct row {
        int tab;
        const char* title_box;
        // Each row gives a tab, the control that holds its title and the columns it sums. Tab 11
        // keeps its title in Label1, unlike the others listed.
        std::vector<const char*> totals;
    } rows[] = {{0, "Label11", {}}, {1, "Label11", {"debit", "credit"}}, {6, "Label11", {"quantity", "fee", "amount"}},
                {11, "Label1", {}}, {14, "Label11", {"quantity", "fee", "amount"}}};
    for (const row& r : rows) {
        const report::layout l = file_amal_layout(r.tab);
        const report::control* title = l.find_control(QString::fromLatin1(r.title_box));
        ASSERT_NE(title, nullptr) << r.tab;
        // The print table is indexed by tab number, so its order must follow the tabs.
        EXPECT_EQ(title->text, file_amal_prints()[r.tab].title) << r.tab;
        EXPECT_NE(l.find_control(QStringLiteral("mperson_list")), nullptr) << r.tab;
        EXPECT_NE(l.find_control(QStringLiteral("MDATE1")), nullptr) << r.tab;
        int sums = 0;
        for (const report::control& c : l.page_footer.controls)
            sums += c.kind == report::control_kind::summary;
        // A summed column has two summary controls in the page footer, so tab 1 expects 4 and tab
        // 6 expects 6. A sum on a column not listed would raise the count.
        EXPECT_EQ(sums, static_cast<int>(r.totals.size()) * 2) << r.tab;
        for (const char* t : r.totals)
            EXPECT_NE(l.find_control(QStringLiteral("sum_") + QString::fromLatin1(t) + QStringLiteral("_page")), nullptr)
                << r.tab << t;
    }
    // The combined list prints date, kind and description from the right.
    const report::layout l = file_amal_layout(0);
    const report::control* date = l.find_control(QStringLiteral("date"));
    const report::control* kind = l.find_control(QStringLiteral("no_sanad"));
    const report::control* text = l.find_control(QStringLiteral("attach"));
    ASSERT_TRUE(date && kind && text);
    // The page reads from right to left, so the column read first has the largest left edge.
    EXPECT_GT(date->left, kind->left);
    EXPECT_GT(kind->left, text->left);
    // A name of blanks counts as no partner and prints the words for all persons; any other name
    // is trimmed.
    EXPECT_EQ(printed_partner(QStringLiteral("  ")), QStringLiteral("كليه اشخاص"));
    EXPECT_EQ(printed_partner(QStringLiteral(" Ali ")), QStringLiteral("Ali"));
}

}  // namespace
