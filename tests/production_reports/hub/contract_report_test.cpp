/*
 * Tests the report form tolid_gharar_tahlil, which lists contracts in an upper grid and the
 * products made for the current contract in a lower one. SetUp writes contracts and production
 * cards through contract() and card(), some of them meant to drop out. The tests open the form,
 * set its dates and filters and read the grids back as text through contracts() and products().
 * The calculate button reads the contracts again; a change of row or a click on a row refreshes
 * the products. The expected values are worked out by hand from SetUp's rows, so a change there
 * moves them in the tests.
 */
#include "production_reports/fixture.h"

#include "base_data/list_tables.h"
#include "main_window/print/print_dispatch.h"
#include "platform/report/preview_window.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// Contracts of two parties: G1 twice (serials 3 and 5), G2, G3 with only a
// card not final and a void one, G4 of a party not among the partners, and
// a contract of another company.
class contract_report_test : public production_reports_test {
protected:
    // The order matters: the base SetUp prepares the database, add_part_tables creates the tables
    // with the class and group entries, and only then can parts and cards be inserted.
    void SetUp() override {
        production_reports_test::SetUp();
        add_part_tables();
        part(1, "120", " شير ", "T1", "B1");
        part(1, "121", "ماست", "T2", "B1");
        part(1, "P3", "كره", "T1", "B2");
        conn().exec(QStringLiteral("INSERT INTO file_person (company, serial, family, name, laghab, no_person) VALUES "
                                   "(1, 'P1', 'رضايي', 'علي', 'آقاي', 1), (1, 'P2', 'شركت', 'البرز', '', 2)"));
        //       serial company number person  kind
        contract(1, 1, "G2", "P2", "فروش");
        // Serials 3 and 5 share the number G1 under different parties, so the upper grid shows G1
        // twice. G2 is of another kind and is listed too.
        contract(3, 1, "G1", "P1", "توليد");
        contract(5, 1, "G1", "P2", "توليد");
        contract(2, 1, "G3", "P1", "توليد");
        contract(4, 1, "G4", "PX", "توليد");
        contract(6, 2, "G1", "P1", "توليد");
        //   serial contract date        part  qty pert amount final batel company
        card(1, "G1", "1403/01/05", "120", 10, 1, "1000");
        // Cards 1 and 2 make the same part: 10 + 30 = 40 pieces for 1000 + 3600 = 4600, which
        // gives the fee 115. An amount is for the whole card, not for one piece.
        card(2, "G1", "1403/01/10", "120", 30, 0, "3600");
        // A zero amount leaves the fee cell empty, hence the expected "P3|3|".
        card(3, "G1", "1403/01/20", "P3", 3, 0, "0");
        card(4, "G2", "1403/01/15", "121", 5, 2, "50");
        // The two trailing arguments are final and batel: card 5 is not final, card 6 is final but
        // void.
        card(5, "G3", "1403/01/15", "120", 1, 0, "10", 0, 0);
        card(6, "G3", "1403/01/15", "120", 1, 0, "10", 1, 1);
        // This card is final and not void, so G4 is missing from the list on account of its party
        // PX alone, which has no row in file_person.
        card(7, "G4", "1403/01/15", "120", 1, 0, "10");
        // A card of company 2 under the same contract number and part. Counted by mistake, it
        // would turn the 40 pieces into 140.
        card(8, "G1", "1403/01/15", "120", 100, 0, "10", 1, 0, 2);
    }
    // `kind` goes into the column `no`. It holds Persian text and so is read as UTF-8, while the
    // codes are plain ASCII. The contract date is fixed and lies before the cards' dates.
    void contract(int serial, int company, const char* number, const char* person, const char* kind) {
        conn().exec(QStringLiteral("INSERT INTO gharar_sanad (serial, company, number, person, no, date) "
                                   "VALUES (?, ?, ?, ?, ?, '1403/01/01')"),
                    {serial, company, QString::fromLatin1(number), QString::fromLatin1(person), QString::fromUtf8(kind)});
    }
    // The defaults make a card that counts: final, not void, of company 1. The serial also fills
    // `tolid`.
    void card(int serial, const char* contract, const char* date, const char* part, int quantity, int pert,
              const char* amount, int final = 1, int batel = 0, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, gharar, date, part, quantity, "
                                   "pert, amount, final, batel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {serial, serial, company, QString::fromLatin1(contract), QString::fromLatin1(date),
                     QString::fromLatin1(part), quantity, pert,
                     db::decimal::from_text(QString::fromLatin1(amount)).to_variant(), final, batel});
    }
    ui::report_form* open() {
        startup::show_form(QStringLiteral("tolid_gharar_tahlil"));
        return startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_gharar_tahlil"));
    }
    // Only writes the two boxes. The caller then presses m_calc, changes the current row or clicks
    // a row to have the products read.
    static void set_dates(ui::report_form& form, const char* from, const char* to) {
        form.date(QStringLiteral("mdate1"))->set_date_text(QString::fromLatin1(from));
        form.date(QStringLiteral("mdate2"))->set_date_text(QString::fromLatin1(to));
    }
    // The lower grid's rows as "part|quantity|fee".
    static QStringList products(const ui::report_form& form) {
        QStringList out;
        // Columns are found by field name, so the expected text does not depend on their order in
        // the grid.
        ui::item_grid* g = form.grid(1);
        for (int r = 0; r < g->data_row_count(); ++r)
            out << QStringList{g->cell(r, g->column_of(QStringLiteral("part"))),
                               g->cell(r, g->column_of(QStringLiteral("quantity"))),
                               g->cell(r, g->column_of(QStringLiteral("fee")))}
                       .join(QLatin1Char('|'));
        return out;
    }
    static QStringList contracts(const ui::report_form& form) {
        QStringList out;
        for (int r = 0; r < form.grid(0)->data_row_count(); ++r)
            out << form.grid(0)->cell(r, form.grid(0)->column_of(QStringLiteral("number")));
        return out;
    }
    static bool prints_nothing(ui::report_form& form) {
        namespace print = main_window::print;
        return print::choose_layouts(form.objectName(), print::state_of(form)).isEmpty();
    }
    // Checks that the form's state selects exactly one layout, shows it and returns the first
    // page. The page belongs to the preview's document and must not be used once that preview is
    // gone.
    const report::rendered_page& print_form(ui::report_form& form) {
        namespace print = main_window::print;
        const QString layout = QStringLiteral("tolid_gharar_tahlil_rep");
        EXPECT_EQ(print::choose_layouts(form.objectName(), print::state_of(form)), QStringList{layout});
        EXPECT_TRUE(print::show_layout(layout, form));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        return last_preview()->document().pages.at(0);
    }
};

TEST_F(contract_report_test, the_contracts_with_production_list_once_and_their_products_follow_the_row) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    const QString grids = startup::login_state().layout_report_folder + QLatin1Char('/');
    EXPECT_TRUE(QFile::exists(grids + QStringLiteral("tolid_gharar_tahlil.grd")));
    EXPECT_TRUE(QFile::exists(grids + QStringLiteral("tolid_gharar_tahlil1.grd")));
    // Read at load, in the order of the internal number; the first one's
    // products in the default range (its card lies before it).
    EXPECT_EQ(contracts(*form), (QStringList{"G2", "G1", "G1"}));
    // The lower date starts at that of the latest card of company 1, card 3.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/20"));
    // The name is built from family, name and laghab in that order, with blanks between.
    EXPECT_EQ(form->grid(0)->cell(1, form->grid(0)->column_of(QStringLiteral("person_name"))),
              QStringLiteral("رضايي علي آقاي"));
    EXPECT_TRUE(products(*form).isEmpty());
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("0"));

    set_dates(*form, "    /  /  ", "1403/12/29");
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(contracts(*form), (QStringList{"G2", "G1", "G1"}));
    // Card 4 alone: 5 pieces for 50 give the fee 10, and its pert of 2 is the total below.
    EXPECT_EQ(products(*form), QStringList{QStringLiteral("121|5|10")});
    EXPECT_EQ(form->total_label(QStringLiteral("sum_pert"))->text(), QStringLiteral("2.0"));

    // The second case starts after card 1, so part 120 keeps 30 pieces at 3600 / 30 = 120. A blank
    // lower date sets no limit; a blank upper date lets nothing through. Class and group must both
    // match: T1 keeps both parts, T1 with B2 only P3, and T2 none, as G1 has no part of that
    // class.
    struct {
        const char* from;
        const char* to;
        const char* tabag;
        const char* group;
        QStringList rows;
        QString total;
    } cases[] = {
        {"    /  /  ", "1403/12/29", "", "", {"120|40|115", "P3|3|"}, "43.0"},
        {"1403/01/06", "1403/01/20", "", "", {"120|30|120", "P3|3|"}, "33.0"},
        {"1403/01/01", "    /  /  ", "", "", {}, "0"},
        {"    /  /  ", "1403/12/29", "T1", "", {"120|40|115", "P3|3|"}, "43.0"},
        {"    /  /  ", "1403/12/29", "T1", "B2", {"P3|3|"}, "3.0"},
        {"    /  /  ", "1403/12/29", "T2", "", {}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "|" + c.to + "|" + c.tabag + "|" + c.group);
        set_dates(*form, c.from, c.to);
        form->list(QStringLiteral("mtabag"))->setEditText(QString::fromLatin1(c.tabag));
        form->list(QStringLiteral("mgroup"))->setEditText(QString::fromLatin1(c.group));
        // The next change of the current contract follows the new filters;
        // both G1 rows show the same products.
        for (int row : {1, 2}) {
            // m_calc is not pressed in this loop, so the refresh hangs on a real change of row.
            // Going 1, 2, 1, 2 gives one at each step, also from one case to the next.
            form->grid(0)->setCurrentCell(row, 0);
            EXPECT_EQ(products(*form), c.rows);
            EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), c.total);
        }
        // The filters narrow the products only; the contracts stay listed even when no product is
        // left.
        EXPECT_EQ(contracts(*form), (QStringList{"G2", "G1", "G1"}));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(contract_report_test, a_single_contract_is_recomputed_by_a_click) {
    // Leaves G1 of serial 3 as the only contract that can be listed, so the current row has no
    // other row to change to.
    conn().exec(QStringLiteral("DELETE FROM gharar_sanad WHERE serial IN (1, 5)"));
    ui::report_form* form = open();
    set_dates(*form, "    /  /  ", "1403/12/29");
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    ASSERT_EQ(contracts(*form), QStringList{QStringLiteral("G1")});
    EXPECT_EQ(products(*form), (QStringList{"120|40|115", "P3|3|"}));
    // From 1403/01/15 on, cards 1 and 2 drop out and only card 3 with P3 remains.
    set_dates(*form, "1403/01/15", "1403/12/29");
    ui::item_grid* upper = form->grid(0);
    // The row is current already, so this click changes no cell position; the products must be
    // read again because of the click itself.
    QTest::mouseClick(upper->viewport(), Qt::LeftButton, {}, upper->visualItemRect(upper->item(0, 0)).center());
    EXPECT_EQ(products(*form), QStringList{QStringLiteral("P3|3|")});
}

TEST_F(contract_report_test, the_print_carries_the_contract_and_prints_its_header_without_products) {
    ui::report_form* form = open();
    set_dates(*form, "    /  /  ", "1403/12/29");
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    form->grid(0)->setCurrentCell(1, 0);
    const report::rendered_page& page = print_form(*form);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2"}));
    EXPECT_EQ(printed(page, QStringLiteral("mgharar")), QStringList{QStringLiteral("G1")});
    EXPECT_EQ(printed(page, QStringLiteral("mperson")), QStringList{QStringLiteral("رضايي علي آقاي")});
    // With no class or group chosen the header prints a wording for "none" instead of an empty
    // field.
    EXPECT_EQ(printed(page, QStringLiteral("mtabag")), QStringList{QStringLiteral("بدون طبقه بندي")});
    EXPECT_EQ(printed(page, QStringLiteral("mgroup")), QStringList{QStringLiteral("بدون گروه بندي")});
    EXPECT_EQ(printed(page, QStringLiteral("quantity")), (QStringList{"40", "3"}));
    EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_page")), QStringList{QStringLiteral("43")});
    EXPECT_EQ(printed(page, QStringLiteral("MDATE2")), QStringList{QStringLiteral("1403/12/29")});

    // No products in the range: the header with the contract, no rows.
    set_dates(*form, "1403/02/01", "1403/12/29");
    form->list(QStringLiteral("mtabag"))->setEditText(QStringLiteral("T1"));
    // Moves from row 1 back to row 0, which makes the form read G2's products with the new dates
    // and class.
    form->grid(0)->setCurrentCell(0, 0);
    ASSERT_EQ(form->grid(1)->data_row_count(), 0);
    const report::rendered_page& empty = print_form(*form);
    EXPECT_TRUE(printed(empty, QStringLiteral("radif")).isEmpty());
    EXPECT_EQ(printed(empty, QStringLiteral("mgharar")), QStringList{QStringLiteral("G2")});
    // P2 has an empty laghab, so the joined name may end in a blank; the check trims it.
    EXPECT_EQ(printed(empty, QStringLiteral("mperson")).value(0).trimmed(), QStringLiteral("شركت البرز"));
    EXPECT_EQ(printed(empty, QStringLiteral("mtabag")), QStringList{QStringLiteral("T1")});

    // No contract with production: nothing to print.
    conn().exec(QStringLiteral("DELETE FROM tolid_generate"));
    // Without cards no contract qualifies, and the calculate button empties the upper grid too.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid(0)->data_row_count(), 0);
    EXPECT_TRUE(prints_nothing(*form));
}

}  // namespace
