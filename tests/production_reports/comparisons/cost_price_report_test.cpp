/*
 * Checks the report that lists production cards with their monthly and periodic cost prices, and
 * its summary per product and periodic price. The fixture stores seven cards, of which four can be
 * listed, and opens the window from the start of 1403. The tests set filters or the summary box,
 * press the calculate button and then read the grid, the total label, the offered print layouts
 * and the printed page. A change to a filter or to the box shows in the rows only after that
 * button is pressed. The last test opens the window through the hub.
 */
#include "production_reports/fixture.h"

#include "main_window/print/print_dispatch.h"
#include "platform/report/preview_window.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "production_reports/hub/report_hub.h"
#include "users/label_rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace production_reports;

namespace {

// Two products in one store, a machine and a production contract; cards
// with two material lines, none, a missing store, two periodic prices of
// one product, and one of another company.
class cost_price_test : public production_reports_test {
protected:
    void SetUp() override {
        production_reports_test::SetUp();
        add_part_tables();
        // Both companies get the same products and the same store 001. Card 7 of company 2
        // therefore has everything a listed card needs, and its absence from the results can only
        // come from its company.
        for (int co : {1, 2}) {
            // The blanks around the name are there on purpose: the grid is expected to show it
            // trimmed.
            part(co, "P1", " كابل ", "T1", "B1");
            part(co, "P2", "سيم", "T1", "B1");
            conn().exec(QStringLiteral("INSERT INTO stock_stock (company, serial, name) VALUES (?, '001', 'انبار محصول')"),
                        {co});
        }
        conn().exec(QStringLiteral("INSERT INTO tolid_machine (serial, company, name, number) VALUES "
                                   "(5, 1, 'پرس', 'M-5'), (6, 1, 'برش', 'M-6')"));
        conn().exec(QStringLiteral("INSERT INTO file_person (company, serial, family, name, laghab, no_person) VALUES "
                                   "(1, 'A1', 'رضايي', 'علي', '', 1)"));
        conn().exec(QStringLiteral("INSERT INTO gharar_sanad (serial, company, number, person, no, date) VALUES "
                                   "(1, 1, 'G1', 'A1', 'توليد', '1403/01/01')"));
        //   serial date         part qty   monthly periodic lines store machine contract company
        card(1, "1403/01/05", "P1", 10, "100.5", "90", 2, "001", 5, "G1");
        card(2, "1403/01/10", "P2", 1200, "50", "40", 1);
        card(3, "1403/01/20", "P1", 5, "120", "95", 1);
        card(4, "1403/01/21", "P1", 7, "10", "10", 0);
        card(5, "1403/01/22", "P1", 3, "10", "10", 1, "009");
        card(6, "1403/01/23", "P1", 4, "80", "90", 1, "001", 6);
        card(7, "1403/01/23", "P1", 4, "80", "90", 1, "001", 0, "", 2);
    }
    // Writes one card that is final and not void, then as many material lines as asked for. The
    // serial is also the card number. A machine of 0 and an empty contract stand for a card
    // without them, and both prices pass through the decimal type so that 100.5 is bound as a
    // decimal and not as a floating-point number.
    void card(int serial, const char* date, const char* part, int quantity, const char* tamam, const char* doreh,
              int lines, const char* store = "001", int machine = 0, const char* contract = "", int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final, "
                                   "batel, stock, machine, gharar, tamam, tamam_doreh) "
                                   "VALUES (?, ?, ?, ?, ?, ?, 1, 0, ?, ?, ?, ?, ?)"),
                    {serial, serial, company, QString::fromLatin1(date), QString::fromLatin1(part), quantity,
                     QString::fromLatin1(store), machine, QString::fromLatin1(contract),
                     db::decimal::from_text(QString::fromLatin1(tamam)).to_variant(),
                     db::decimal::from_text(QString::fromLatin1(doreh)).to_variant()});
        // The number of lines decides how a card is listed: card 1 has two and must still appear
        // once, while card 4 has none and must not appear. The line parts are named M0, M1 and so
        // on.
        for (int i = 0; i < lines; ++i)
            conn().exec(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part) VALUES (?, ?, ?)"),
                        {serial, company, QStringLiteral("M%1").arg(i)});
    }
    // Only the first date is set. The second keeps its default, the date of the last card, so the
    // range runs from 1403/01/01 to 1403/01/23 and covers the cards of company 1. The result is
    // null when the window did not load.
    ui::report_form* open() {
        startup::show_form(QStringLiteral("tolid_scale_tamam"));
        auto* form = startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_scale_tamam"));
        if (form)
            form->date(QStringLiteral("MDATE1"))->set_date_text(QStringLiteral("1403/01/01"));
        return form;
    }
    static QCheckBox* periodic(ui::report_form& form) {
        return form.findChild<QCheckBox*>(QStringLiteral("only_doreh"));
    }
    static QString total(ui::report_form& form) { return form.total_label(QStringLiteral("sum_quantity"))->text(); }
};

TEST_F(cost_price_test, each_listed_card_shows_both_cost_prices_once_with_its_machine) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("مقايسه قيمت تمام شده ماهيانه و دوره اي & توليد"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // 1 once for its two lines; 4 has no line, 5 a store not in the list, 7 is elsewhere.
    EXPECT_EQ(column(*form, QStringLiteral("tolid")), (QStringList{"1", "2", "3", "6"}));
    // The two prices are shown differently: the monthly one without padding, as in 50, the
    // periodic one with one decimal, as in 40.0.
    EXPECT_EQ(column(*form, QStringLiteral("tamam")), (QStringList{"100.5", "50", "120", "80"}));
    EXPECT_EQ(column(*form, QStringLiteral("tamam_doreh")), (QStringList{"90.0", "40.0", "95.0", "90.0"}));
    EXPECT_EQ(column(*form, QStringLiteral("part_name")), (QStringList{"كابل", "سيم", "كابل", "كابل"}));
    // Cards 2 and 3 have machine 0. They stay in the list with empty machine cells, so a missing
    // machine must not drop a card as a missing store does.
    EXPECT_EQ(column(*form, QStringLiteral("machine_name")), (QStringList{"پرس", "", "", "برش"}));
    EXPECT_EQ(column(*form, QStringLiteral("machine_number")), (QStringList{"M-5", "", "", "M-6"}));
    EXPECT_EQ(form->grid()->cell(1, form->grid()->column_of(QStringLiteral("quantity"))), QStringLiteral("1,200.0"));
    // 10 + 1,200 + 5 + 4 from the four listed cards. Counting card 1 once per material line would
    // give 1,229.
    EXPECT_EQ(total(*form), QStringLiteral("1,219.0"));
    // These columns are filled, as the machine checks above show, but start hidden. The name is
    // printed on failure because the loop would not tell which column it was.
    for (const char* hidden : {"center", "center_name", "gharar", "machine_name", "machine_number", "lot_number",
                               "expire_date", "projeh_name", "projeh"})
        EXPECT_TRUE(form->grid()->isColumnHidden(form->grid()->column_of(QString::fromLatin1(hidden)))) << hidden;
}

// The filters that pick by code: a contract by its number, a machine by its
// serial, and a quantity typed with grouping.
TEST_F(cost_price_test, the_filters_pick_cards_by_contract_number_machine_serial_and_grouped_quantity) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    // The first three cases set one filter and leave the others empty, so a wrong result points at
    // that filter. The last case empties all three and must bring back the four cards, which shows
    // that nothing lingers from the cases before. The machine is typed by name, while card 6 holds
    // its serial 6.
    struct {
        const char* contract;
        const char* machine;
        const char* quantity;
        QStringList cards;
    } cases[] = {{"G1", "", "", {"1"}},
                 {"", "برش", "", {"6"}},
                 {"", "", "1,200", {"2"}},
                 {"", "", "", {"1", "2", "3", "6"}}};
    for (const auto& c : cases) {
        // The std::string in the middle makes this a string concatenation; two plain character
        // pointers cannot be added.
        SCOPED_TRACE(c.contract + std::string("|") + c.machine + "|" + c.quantity);
        form->list(QStringLiteral("gharar_list"))->setEditText(QString::fromLatin1(c.contract));
        form->list(QStringLiteral("machine_list"))->setEditText(QString::fromUtf8(c.machine));
        form->box(QStringLiteral("mquantity1"))->setText(QString::fromLatin1(c.quantity));
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_EQ(column(*form, QStringLiteral("tolid")), c.cards);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // No card matches: an empty grid, "0", and nothing to print.
    form->box(QStringLiteral("mtolid1"))->setText(QStringLiteral("99"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_EQ(total(*form), QStringLiteral("0"));
    EXPECT_TRUE(main_window::print::choose_layouts(form->objectName(), main_window::print::state_of(*form)).isEmpty());
}

TEST_F(cost_price_test, the_periodic_summary_sums_per_product_and_price_and_clearing_keeps_the_choice) {
    int opened = 0;
    stand_in_card_form(opened);
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(periodic(*form), nullptr);
    EXPECT_FALSE(periodic(*form)->isChecked());
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(total(*form), QStringLiteral("1,219.0"));

    periodic(*form)->setChecked(true);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(column(*form, QStringLiteral("part")), (QStringList{"P1", "P1", "P2"}));
    EXPECT_EQ(column(*form, QStringLiteral("tamam_doreh")), (QStringList{"90.0", "95.0", "40.0"}));
    // P1 at 90 joins cards 1 and 6, 10 + 4 = 14. Card 3 is the same product at 95 and keeps a row
    // of its own with 5. The monthly prices, 100.5 and 80 for the joined cards, play no part in
    // the grouping.
    EXPECT_EQ(column(*form, QStringLiteral("quantity")), (QStringList{"14.0", "5.0", "1,200.0"}));
    // The summary leaves the total label empty, although its quantities still add up to 1,219.
    EXPECT_TRUE(total(*form).isEmpty());
    // The offered layout follows the box: the summary has its own, and the card list layout is not
    // offered beside it.
    EXPECT_EQ(main_window::print::choose_layouts(form->objectName(), main_window::print::state_of(*form)),
              QStringList{QStringLiteral("tolid_scale_tamam1_rep")});
    // A summary row names no card: the card button opens nothing.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("m_sanad")), Qt::LeftButton);
    EXPECT_EQ(opened, 0);

    // Clearing empties the grid and the filters but keeps the choice and the
    // label; the expiry dates go back to the empty date.
    periodic(*form)->setChecked(false);
    // This run puts the card total back into the label, which the summary had emptied, so there is
    // a value to find after clearing. The filters below are changed after it and are never run.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    form->box(QStringLiteral("mtolid1"))->setText(QStringLiteral("2"));
    form->date(QStringLiteral("mexpire_date1"))->set_date_text(QStringLiteral("1403/05/01"));
    // Ticked without a new run: clearing has to keep the box itself, not the state of the last
    // result.
    periodic(*form)->setChecked(true);
    QTest::mouseClick(form->m_undo, Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_TRUE(form->box(QStringLiteral("mtolid1"))->text().isEmpty());
    EXPECT_EQ(form->date(QStringLiteral("mexpire_date1"))->date_text(), QStringLiteral("    /  /  "));
    EXPECT_TRUE(periodic(*form)->isChecked());
    // The label still holds the total of the last card list, though the grid under it is now
    // empty.
    EXPECT_EQ(total(*form), QStringLiteral("1,219.0"));
    // The default range again: the last card's date at both ends.
    EXPECT_EQ(form->date(QStringLiteral("MDATE2"))->date_text(), QStringLiteral("1403/01/23"));
}

TEST_F(cost_price_test, a_row_opens_its_card) {
    int opened = 0;
    stand_in_card_form(opened);
    ui::report_form* form = open();
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // Rows count from 0, so row 2 is the third card listed, number 3.
    form->grid()->setCurrentCell(2, 0);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("m_sanad")), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(qint64(startup::to_show().tolid_to_show), 3);
}

TEST_F(cost_price_test, both_prints_carry_their_rows_and_the_quantity_totals) {
    namespace print = main_window::print;
    ui::report_form* form = open();
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    ASSERT_EQ(print::choose_layouts(form->objectName(), print::state_of(*form)),
              QStringList{QStringLiteral("tolid_scale_tamam_rep")});
    ASSERT_TRUE(print::show_layout(QStringLiteral("tolid_scale_tamam_rep"), *form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    report::preview_window* preview = last_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_page& cards = preview->document().pages.at(0);
    EXPECT_EQ(printed(cards, QStringLiteral("radif")), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(printed(cards, QStringLiteral("tamam")), (QStringList{"100.5", "50", "120", "80"}));
    EXPECT_EQ(printed(cards, QStringLiteral("MDATE1")), QStringList{QStringLiteral("1403/01/01")});
    // The rows fit on one page, so the page total and the report total agree. Print drops the ".0"
    // that the window shows.
    EXPECT_EQ(printed(cards, QStringLiteral("sum_quantity_page")), QStringList{"1,219"});
    EXPECT_EQ(printed(cards, QStringLiteral("sum_quantity_report")), QStringList{"1,219"});

    periodic(*form)->setChecked(true);
    // The box alone does not change the rows; the summary has to be computed before its layout is
    // printed.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    ASSERT_TRUE(print::show_layout(QStringLiteral("tolid_scale_tamam1_rep"), *form));
    // The preview is asked for again, since the pointer above was taken after the first print.
    const report::rendered_page& products = last_preview()->document().pages.at(0);
    EXPECT_EQ(printed(products, QStringLiteral("part")), (QStringList{"P1", "P1", "P2"}));
    EXPECT_EQ(printed(products, QStringLiteral("quantity")), (QStringList{"14", "5", "1,200"}));
    EXPECT_EQ(printed(products, QStringLiteral("sum_quantity_page")), QStringList{"1,219"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(cost_price_test, the_hub_opens_the_report_only_with_its_right) {
    startup::show_form(QStringLiteral("tolid_report"));
    auto* hub = startup::loaded_form_as<tolid_report>(QStringLiteral("tolid_report"));
    ASSERT_NE(hub, nullptr);
    const QString caption = QStringLiteral("مقايسه قيمت تمام شده ماهيانه و دوره اي");
    const auto found = hub->TreeView1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    // The refusal has to be checked before the right is granted, and with the window not yet
    // loaded, or the null check would prove nothing.
    hub->node_clicked(found.first());
    EXPECT_EQ(startup::loaded_form(QStringLiteral("tolid_scale_tamam")), nullptr);
    // The right goes by the caption of the tree node, so the same text serves to find the node and
    // to grant it.
    grant(7, caption);
    hub->node_clicked(found.first());
    EXPECT_NE(startup::loaded_form(QStringLiteral("tolid_scale_tamam")), nullptr);
}

}  // namespace
