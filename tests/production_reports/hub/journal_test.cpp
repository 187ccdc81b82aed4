/*
 * Drives the form `tolid_book` as a user would: cards are put in the database, the form is opened
 * through `startup`, its filters are filled, its buttons clicked, and the grid, totals and printed
 * pages read back. The tests share the cards that `SetUp` inserts. A click on `m_calc` fills the
 * grid and the list behind `journal_cards()`, which the store-document windows then work from. The
 * date range has to be widened before a calculation that should find cards, because the default
 * range holds none of the listed ones.
 */
#include "production_reports/card_fixture.h"

#include "main_window/grid_tools.h"
#include "main_window/print/print_dispatch.h"
#include "platform/db/decimal.h"
#include "platform/report/preview_window.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "production/cards/card_store_documents.h"
#include "production/cards/store_maker_window.h"
#include "production_reports/hub/journal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace production_reports;

namespace {

// Three listed cards of two products, stores, centres, projects, machines
// and contracts; one without material lines, one not final, one void, one
// of another company.
class journal_test : public card_reports_test {
protected:
    // The result list lives outside the fixture object, so it is reset here; otherwise cards
    // calculated by one test would still be there when the next one opens a maker window without
    // calculating.
    void SetUp() override {
        card_reports_test::SetUp();
        production_reports::journal_cards().reset();
        //   tolid date        part stock pert-store qty   pert  tamam     centre projeh machine gharar expire lot lines
        card(1, "1403/01/05", "P1", "001", "002", "10", "2", "100", "C1", "J1", 1, "G1", "1403/06/01", "L1", {"M0", "M1"});
        // Card 2 carries the blank side of the optional fields: no project, machine 0, no contract
        // and an empty expiry date. A filter on one of these must leave it out, except the upper
        // expiry bound.
        card(2, "1403/01/10", "P2", "002", "001", "120", "0", "1500", "C2", "", 0, "", "    /  /  ", "L2", {"M0"});
        card(3, "1403/01/20", "P1", "001", "001", "13", "1", "2000.5", "C1", "J1", 2, "", "1403/07/01", "L1", {"M1"});
        // Complete in every other respect and inside the widened date range, so only its missing
        // material lines can keep it out of the grid.
        card(4, "1403/01/21", "P1", "001", "001", "7", "0", "10", "C1", "", 0, "", "    /  /  ", "", {});
        // The trailing arguments, left out above, are the final flag, the void flag and the
        // company, so cards 5, 6 and 7 each differ from a listable card in one of them. They are
        // also the only cards dated 1403/01/22. The default range opens on that date, which shows
        // that it is taken from cards the journal itself does not list.
        card(5, "1403/01/22", "P1", "001", "001", "7", "0", "10", "C1", "", 0, "", "    /  /  ", "", {"M0"}, 0);
        card(6, "1403/01/22", "P1", "001", "001", "7", "0", "10", "C1", "", 0, "", "    /  /  ", "", {"M0"}, 1, 1);
        card(7, "1403/01/22", "P1", "001", "001", "7", "0", "10", "C1", "", 0, "", "    /  /  ", "", {"M0"}, 1, 0, 2);
    }
    // Opens the form through the same registry the program uses and then fetches the loaded
    // instance. The result can be null, so the first test asserts on it before going on.
    ui::report_form* open() {
        startup::show_form(QStringLiteral("tolid_book"));
        return startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_book"));
    }
    // Collects one column from top to bottom as the text the cells show, so expectations must use
    // the grid's formats and its current sort order. Hidden rows are included, as row visibility
    // is not looked at.
    static QStringList column(const ui::report_form& form, const QString& field) {
        QStringList out;
        const int c = form.grid()->column_of(field);
        for (int r = 0; r < form.grid()->data_row_count(); ++r)
            out << form.grid()->cell(r, c);
        return out;
    }
    // The cast is unchecked: `name` has to be the name of a check box filter, since another kind
    // of filter widget would be treated as a check box without any error.
    static QCheckBox* box(const ui::report_form& form, const char* name) {
        return static_cast<QCheckBox*>(form.filter(QString::fromLatin1(name)));
    }
    // Reports which of the optional grouping columns are visible. The result follows the order of
    // this list and not the order in the grid, so expected lists must be written the same way, for
    // example `machine_name` before `machine_number`.
    static QStringList shown_columns(const ui::report_form& form) {
        QStringList out;
        for (const char* f : {"center", "center_name", "gharar", "machine_name", "machine_number", "lot_number",
                              "expire_date", "projeh_name", "projeh"})
            if (!form.grid()->isColumnHidden(form.grid()->column_of(QString::fromLatin1(f))))
                out << QString::fromLatin1(f);
        return out;
    }
};

// Runs every filter alone against the same open form and compares the card numbers left in the
// grid. Running them in one form also checks that nothing of one case leaks into the next.
TEST_F(journal_test, the_filters_select_the_cards) {
    struct filter_case {
        const char* name;
        std::function<void(ui::report_form&)> fill;
        QStringList cards;
    };
    // The bounds are inclusive: cost from 1,500 keeps card 2, which costs exactly 1500, and cost
    // to 1500 keeps it too. A typed 0 is a real bound and not an empty box, so quantity to 0
    // leaves none of 10, 120 and 13. The product store and the waste store are separate filters:
    // store 002 finds card 2 as the first and card 1 as the second.
    const filter_case cases[] = {
        {"none", [](ui::report_form&) {}, {"1", "2", "3"}},
        {"card from", set("mtolid1", "2"), {"2", "3"}},
        {"card to", set("mtolid2", "2"), {"1", "2"}},
        {"quantity from rounded", set("mquantity1", "12.4"), {"2", "3"}},
        {"quantity to 0 applies", set("mquantity2", "0"), {}},
        {"waste from", set("mpert1", "1"), {"1", "3"}},
        {"waste to", set("mpert2", "0"), {"2"}},
        {"cost grouped", set("mtamam1", "1,500"), {"2", "3"}},
        {"cost to", set("mtamam2", "1500"), {"1", "2"}},
        {"date to", date("mdate2", "1403/01/10"), {"1", "2"}},
        {"expiry from", date("mexpire_date1", "1403/05/01"), {"1", "3"}},
        // An empty expiry date reads as earlier than any date.
        {"expiry to", date("mexpire_date2", "1403/06/15"), {"1", "2"}},
        {"product", pick("part_list", "سيم"), {"2"}},
        {"material", pick("part_mavad_list", "ماده M1"), {"1", "3"}},
        {"store", pick("stock_list", "انبار دو"), {"2"}},
        {"waste store", pick("stock_pert_list", "انبار دو"), {"1"}},
        {"centre", pick("center_list", "مركز C1"), {"1", "3"}},
        {"project", pick("projeh_list", "پروژه يك"), {"1", "3"}},
        {"contract", pick("gharar_list", "G1"), {"1"}},
        {"machine", pick("machine_list", "برش"), {"3"}},
        {"lot trimmed", set("mlot_number", " L1 "), {"1", "3"}},
    };
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    // Default range: the last card date (no setting row), to the last one.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/22"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/01/22"));
    for (const filter_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undo must come first, as it puts the default dates back and would wipe whatever the case
        // fills in. It also has to empty the expiry boxes: with the lower bound 1403/05/01 left
        // over, the upper expiry case would lose card 2, whose expiry is blank. The case is filled
        // last so that it can override the wide range.
        QTest::mouseClick(form->m_undo, Qt::LeftButton);
        form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/01"));
        c.fill(*form);
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_EQ(column(*form, QStringLiteral("tolid")), c.cards);
        // The list must hold a value before it is dereferenced on the next line. Its size has to
        // match the grid even when no card is found, where it is present but empty.
        ASSERT_TRUE(journal_cards().has_value());
        EXPECT_EQ(journal_cards()->size(), static_cast<std::size_t>(c.cards.size()));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Follows one form through its states: not calculated, calculated, narrowed by a material, and
// calculated with no result. The card button and the totals are checked along the way.
TEST_F(journal_test, the_totals_the_zero_cells_and_the_card_button) {
    int opened = 0;
    stand_in_card_form(opened);
    ui::report_form* form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("دفتر توليد & توليد"));
    auto* m_sanad = form->findChild<QPushButton*>(QStringLiteral("m_sanad"));
    ASSERT_NE(m_sanad, nullptr);
    // No row exists yet, so the click must open nothing.
    QTest::mouseClick(m_sanad, Qt::LeftButton);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("0"));
    // The card, quantity and waste boxes take six characters; "تا" copies the from box.
    for (const char* name : {"mtolid1", "mquantity2", "mpert1"})
        EXPECT_EQ(form->box(QString::fromLatin1(name))->maxLength(), 6) << name;
    // A zero is used on purpose: the copy button has to carry it over as text and not take it for
    // an empty box.
    form->box(QStringLiteral("mpert1"))->setText(QStringLiteral("0"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("SSCommand2")), Qt::LeftButton);
    EXPECT_EQ(form->box(QStringLiteral("mpert2"))->text(), QStringLiteral("0"));
    // Both boxes are emptied again because an upper waste bound of 0 would drop cards 1 and 3 from
    // the totals below.
    form->box(QStringLiteral("mpert1"))->clear();
    form->box(QStringLiteral("mpert2"))->clear();

    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // 10 + 120 + 13 and 2 + 0 + 1; the material filter adds card 1 once.
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("143.0"));
    EXPECT_EQ(form->total_label(QStringLiteral("sum_pert"))->text(), QStringLiteral("3.0"));
    // Row 1 is card 2, whose waste is 0; the grid leaves a zero cell blank although the value
    // still takes part in the total.
    EXPECT_TRUE(column(*form, QStringLiteral("pert")).at(1).isEmpty());
    EXPECT_EQ(column(*form, QStringLiteral("part_name")), (QStringList{"كابل", "سيم", "كابل"}));
    EXPECT_EQ(column(*form, QStringLiteral("machine_name")), (QStringList{"پرس", "", "برش"}));
    EXPECT_EQ(column(*form, QStringLiteral("center_name")).at(0), QStringLiteral("مركز C1"));
    // M0 is used by cards 1 and 2, giving 10 + 120 = 130. Card 1 has a second line with M1, but
    // its quantity must not be counted per line.
    choose(*form, QStringLiteral("part_mavad_list"), QStringLiteral("ماده M0"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("130.0"));

    // Rows count from 0, so row 1 of the narrowed grid, which holds cards 1 and 2, is card 2.
    form->grid()->setCurrentCell(1, 0);
    QTest::mouseClick(m_sanad, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(qint64(startup::to_show().tolid_to_show), 2);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // Nothing found: empty grid, totals 0, nothing to print.
    form->box(QStringLiteral("mtolid1"))->setText(QStringLiteral("99"));
    // An empty result sets the total back to a plain "0", the text it had before the first
    // calculation, and not to "0.0".
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_EQ(form->total_label(QStringLiteral("sum_pert"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(layouts(*form).isEmpty());
}

// The check boxes act as a group in which at most one is ticked. The ticked one decides both the
// extra columns and the single layout on offer; with none ticked the plain layout remains.
TEST_F(journal_test, each_check_box_shows_its_columns_and_picks_its_layout) {
    ui::report_form* form = open();
    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(shown_columns(*form).isEmpty());
    EXPECT_EQ(layouts(*form), QStringList{QStringLiteral("tolid_book_rep")});
    struct grouping_case {
        const char* box;
        QStringList columns;
        const char* layout;
    };
    const grouping_case cases[] = {
        {"center", {"center", "center_name"}, "tolid_book1_rep"},
        {"gharar", {"gharar"}, "tolid_book2_rep"},
        {"machine", {"machine_name", "machine_number"}, "tolid_book3_rep"},
        {"lot_number", {"lot_number"}, "tolid_book4_rep"},
        {"expire_date", {"expire_date"}, "tolid_book5_rep"},
        {"projeh", {"projeh_name", "projeh"}, "tolid_book6_rep"},
    };
    for (const grouping_case& c : cases) {
        SCOPED_TRACE(c.box);
        // The previous box is left ticked on purpose, so from the second case on this click must
        // also untick it and hide its columns.
        box(*form, c.box)->click();
        ASSERT_TRUE(box(*form, c.box)->isChecked());
        EXPECT_EQ(shown_columns(*form), c.columns);
        EXPECT_EQ(layouts(*form), QStringList{QString::fromLatin1(c.layout)});
        // Counts over all boxes, since a box that stayed ticked would not show up in the check of
        // the clicked one.
        int ticked = 0;
        for (const grouping_case& other : cases)
            ticked += box(*form, other.box)->isChecked() ? 1 : 0;
        EXPECT_EQ(ticked, 1);
    }
    // The shown columns survive a calculation; unticking hides them.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(shown_columns(*form), (QStringList{"projeh_name", "projeh"}));
    EXPECT_EQ(form->grid()->columnWidth(form->grid()->column_of(QStringLiteral("projeh_name"))), 200);
    // The last case left `projeh` ticked, so this click unticks it and no grouping is left.
    box(*form, "projeh")->click();
    EXPECT_TRUE(shown_columns(*form).isEmpty());

    // Clearing: no grouping column, no box, the default dates again.
    box(*form, "machine")->click();
    QTest::mouseClick(form->m_undo, Qt::LeftButton);
    EXPECT_TRUE(shown_columns(*form).isEmpty());
    EXPECT_FALSE(box(*form, "machine")->isChecked());
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/22"));
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    // Clearing leaves an existing but empty list. That differs from the state after `reset()`,
    // where dereferencing would not be allowed.
    EXPECT_EQ(journal_cards()->size(), 0U);
}

// Checks the hand-over to the two store-document windows. Real maker windows are registered, and
// the `answer` hook looks at each one when it is shown, which is the moment the journal's cards
// must already be available.
TEST_F(journal_test, the_store_buttons_refuse_during_stocktaking_and_hand_the_cards_to_the_makers) {
    QStringList makers;
    std::vector<qint64> issued_cards;
    std::size_t issue_lines = 0;
    // Each name is registered with its own kind, which the factory lambda captures by value
    // because the loop variables are gone when the form is opened.
    for (const auto& [name, kind] : {std::pair{"tolid_sodor_haval", production::store_maker_window::issue_notes},
                                     std::pair{"tolid_sodor_resead", production::store_maker_window::receipts}})
        startup::register_form(QString::fromLatin1(name), startup::form_kind::modal,
                               [kind] { return new production::store_maker_window(kind); });
    // Other forms are ignored, so `makers` records only maker windows, in the order they open. The
    // lambda writes to locals of this test by reference, so such windows may open only while the
    // test body runs.
    answer = [&](QWidget* form) {
        if (!dynamic_cast<production::store_maker_window*>(form))
            return;
        makers << form->objectName();
        issued_cards = production::journal_cards().value_or(std::vector<qint64>{});
        issue_lines = production::issue_rows_of(conn(), issued_cards, 1).size();
    };
    ui::report_form* form = open();
    auto* haval = form->findChild<QPushButton*>(QStringLiteral("m_haval"));
    auto* resead = form->findChild<QPushButton*>(QStringLiteral("m_resead"));
    ASSERT_NE(haval, nullptr);
    ASSERT_NE(resead, nullptr);
    EXPECT_EQ(haval->toolTip(), QStringLiteral("صدور حواله انبار"));
    EXPECT_EQ(resead->toolTip(), QStringLiteral("صدور رسيد انبار"));
    // Never calculated: the maker opens on no cards.
    QTest::mouseClick(haval, Qt::LeftButton);
    EXPECT_EQ(makers, QStringList{"tolid_sodor_haval"});
    EXPECT_TRUE(issued_cards.empty());

    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // The second opening must see the new result: two lines of card 1 and one each of cards 2 and
    // 3 make the four rows.
    QTest::mouseClick(haval, Qt::LeftButton);
    EXPECT_EQ(issued_cards, (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(issue_lines, 4U);  // one row per material line
    // Cards 1 and 3 belong to store 001 and card 2 to store 002, so this click turns the grid
    // order 1, 2, 3 into 1, 3, 2.
    QTest::mouseClick(resead, Qt::LeftButton);
    EXPECT_EQ(makers.last(), QStringLiteral("tolid_sodor_resead"));
    // The receipts take the cards by product store; the grid follows.
    EXPECT_EQ(column(*form, QStringLiteral("tolid")), (QStringList{"1", "3", "2"}));

    // The row is added while the form is already open and after both buttons have worked, so the
    // stocktaking flag has to be read at the click and not when the form opens.
    exec("INSERT INTO stock_setup (company, anbar_gardan) VALUES (1, 1)");
    makers.clear();
    // Both records are emptied so that the checks below see exactly one notice per button and no
    // maker window.
    shown.clear();
    QTest::mouseClick(haval, Qt::LeftButton);
    QTest::mouseClick(resead, Qt::LeftButton);
    EXPECT_TRUE(makers.isEmpty());
    const QString notice = QStringLiteral("msg_box|") +
                           QStringLiteral("اعلام انبار گرداني شده است ..... انتقال اسناد به انبارداري امكان پذير نيست");
    EXPECT_EQ(shown, (QStringList{notice, notice}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Checks that printing takes its rows from the grid as it stands, with its sort order and hidden
// rows, and not from a new query.
TEST_F(journal_test, the_layout_of_the_ticked_box_prints_the_rows_shown_with_their_formats) {
    ui::report_form* form = open();
    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // By product name: سيم before كابل; the rows are numbered in that order.
    main_window::sort_grid(*form->grid(), form->grid()->column_of(QStringLiteral("part_name")), false);
    ASSERT_EQ(layouts(*form), QStringList{QStringLiteral("tolid_book_rep")});
    // Asserted, because everything after it reads the preview that this call opens.
    ASSERT_TRUE(main_window::print::show_layout(QStringLiteral("tolid_book_rep"), *form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    report::preview_window* preview = last_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_page& page = preview->document().pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(printed(page, QStringLiteral("tolid")), (QStringList{"2", "1", "3"}));
    // Whole numbers without decimals, the rest with theirs, row by row.
    EXPECT_EQ(printed(page, QStringLiteral("quantity")), (QStringList{"120", "10", "13"}));
    // Cost is grouped by thousands and keeps a fraction only where there is one. The grid's own
    // total reads "143.0", while the printed total below is "143".
    EXPECT_EQ(printed(page, QStringLiteral("tamam")), (QStringList{"1,500", "100", "2,000.5"}));
    EXPECT_EQ(printed(page, QStringLiteral("MDATE1")), QStringList{QStringLiteral("1403/01/01")});
    EXPECT_EQ(printed(page, QStringLiteral("MDATE2")), QStringList{QStringLiteral("1403/01/22")});
    EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_page")), QStringList{QStringLiteral("143")});
    EXPECT_EQ(printed(page, QStringLiteral("sum_pert_report")), QStringList{QStringLiteral("3")});
    // Cards 1 and 3 do have machines, but the plain layout has no field for them.
    EXPECT_TRUE(printed(page, QStringLiteral("machine_name")).isEmpty());
    // `value(0)` yields an empty string when the label was not printed, so the check fails instead
    // of reading past the end of the list.
    EXPECT_TRUE(printed(page, QStringLiteral("Label11")).value(0).startsWith(QStringLiteral(" گزارش ")));
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QStringLiteral("/tolid_book_rep.rpx")));

    // A hidden row neither prints nor counts; the machine box adds its column.
    form->grid()->setRowHidden(0, true);
    // After the sort the hidden row 0 is card 2, which leaves 143 - 120 = 23. Ticking the box
    // changes the columns and must not bring the row back.
    box(*form, "machine")->click();
    ASSERT_EQ(layouts(*form), QStringList{QStringLiteral("tolid_book3_rep")});
    ASSERT_TRUE(main_window::print::show_layout(QStringLiteral("tolid_book3_rep"), *form));
    const report::rendered_page& machines = last_preview()->document().pages.at(0);
    EXPECT_EQ(printed(machines, QStringLiteral("h_machine_name")), QStringList{QStringLiteral("ماشين توليد")});
    EXPECT_EQ(printed(machines, QStringLiteral("machine_name")), (QStringList{"پرس", "برش"}));
    EXPECT_EQ(printed(machines, QStringLiteral("sum_quantity_report")), QStringList{QStringLiteral("23")});
    EXPECT_EQ(last_preview()->document().page_twips.width() > 0, true);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Checks page totals and running totals in the plain and all grouped layouts, with enough cards to
// fill more than one page.
TEST_F(journal_test, each_page_totals_its_rows_and_the_report_total_runs_on) {
    // Adds 60 cards of quantity 1, which with the three listed ones make 63 rows and a sum of 143
    // + 60 = 203.
    for (int t = 10; t < 70; ++t)
        card(t, "1403/01/15", "P1", "001", "001", "1", "1", "5", "C1", "", 0, "", "    /  /  ", "", {"M0"});
    ui::report_form* form = open();
    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    for (const char* name : {"tolid_book_rep", "tolid_book1_rep", "tolid_book2_rep", "tolid_book3_rep",
                             "tolid_book4_rep", "tolid_book5_rep", "tolid_book6_rep"}) {
        const QString layout = QString::fromLatin1(name);
        SCOPED_TRACE(layout.toStdString());
        ASSERT_TRUE(main_window::print::show_layout(layout, *form));
        const report::rendered_document& doc = last_preview()->document();
        // With a single page the page total and the running total would be equal and the test
        // would prove nothing.
        ASSERT_GE(doc.pages.size(), 2U);
        int rows = 0;
        long running = 0;
        for (const report::rendered_page& page : doc.pages) {
            const QStringList quantities = printed(page, QStringLiteral("quantity"));
            long page_sum = 0;
            // Each text is taken as a copy because `remove` changes it in place. The grouping
            // commas have to go, as `toLong` returns 0 for a text that contains them.
            for (QString q : quantities)
                page_sum += q.remove(QLatin1Char(',')).toLong();
            running += page_sum;
            rows += quantities.size();
            EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_page")),
                      QStringList{QLocale(QLocale::English).toString(qlonglong(page_sum))});
            // The report total on a page covers the rows up to and including that page, so it
            // reaches the full sum only on the last one.
            EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_report")),
                      QStringList{QLocale(QLocale::English).toString(qlonglong(running))});
        }
        EXPECT_EQ(rows, 63);
        EXPECT_EQ(running, 143 + 60);
        // The rows are numbered on across the pages.
        EXPECT_EQ(printed(doc.pages.back(), QStringLiteral("radif")).last(), QStringLiteral("63"));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
