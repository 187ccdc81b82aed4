/*
 * Drives the form `tolid_book_mavad`, which shows one row per material line where a card may have
 * several, by filling filters, clicking buttons and reading the grid, the totals and the print.
 * The cards from `SetUp` carry lines with quantity, price and amount, and rows are compared as
 * "card:material". Most filters look at the card and so keep or drop its lines together, while the
 * material filter picks single lines. Clearing this form leaves the expiry dates and the totals as
 * they were, so a test that needs a fresh start has to blank those dates itself.
 */
#include "production_reports/card_fixture.h"

#include "main_window/grid_tools.h"
#include "main_window/print/print_dispatch.h"
#include "platform/report/preview_window.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Four listed cards, the first with three material lines; one not final,
// one void, one of another company.
class material_journal_test : public card_reports_test {
protected:
    // Each material line is given as code, quantity, price and amount, for example 2.125 at 4
    // makes 8.5. Line M1 of card 1 has price and amount 0 to exercise the blank cells.
    void SetUp() override {
        card_reports_test::SetUp();
        // Card 2's product store is missing from the store table.
        //   serial date        part stock pert-store qty  pert tamam  centre projeh machine gharar expire lot
        card(1, "1403/01/05", "P1", "001", "002", "10", "2", "100", "C1", "J1", 1, "G1", "1403/06/01", "L1",
             {{"M0", "2.125", "4", "8.5"}, {"M1", "3", "0", "0"}, {"M2", "1", "10", "10"}});
        // Store 009 has no name to look up, yet the card must stay in the list; only a filter on a
        // store may leave it out.
        card(2, "1403/01/10", "P2", "009", "001", "13", "0", "1500", "C2", "", 2, "", "    /  /  ", "L2",
             {{"M1", "5", "2", "10"}});
        card(3, "1403/01/20", "P1", "001", "001", "120", "1", "2000", "C1", "J1", 0, "", "1403/07/01", "",
             {{"M0", "1", "1.25", "1.25"}});
        // Cards 4, 5 and 6 are the not final, the void and the other company's card. Each has a
        // valid line and a date inside the widened range, so nothing but that one mark can exclude
        // it.
        card(4, "1403/01/21", "P1", "001", "001", "7", "0", "10", "C1", "", 0, "", "    /  /  ", "", {{"M0", "1", "1", "1"}}, 0);
        card(5, "1403/01/21", "P1", "001", "001", "7", "0", "10", "C1", "", 0, "", "    /  /  ", "", {{"M0", "1", "1", "1"}}, 1, 1);
        card(6, "1403/01/21", "P1", "001", "001", "7", "0", "10", "C1", "", 0, "", "    /  /  ", "", {{"M0", "1", "1", "1"}}, 1, 0, 2);
        // This listed card has the latest date and so sets the default range to 1403/01/22.
        card(7, "1403/01/22", "P2", "001", "001", "8", "0", "10", "C2", "", 0, "", "    /  /  ", "", {{"M2", "4", "1.5", "6"}});
    }
    ui::report_form* open() {
        startup::show_form(QStringLiteral("tolid_book_mavad"));
        return startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_book_mavad"));
    }
    // The rows as "card:material".
    static QStringList rows(const ui::report_form& form) {
        QStringList out;
        // Both columns come from the same grid and so have the same length, which lets one index
        // address both.
        const QStringList cards = column(form, QStringLiteral("serial"));
        const QStringList materials = column(form, QStringLiteral("part_mavad"));
        for (int i = 0; i < cards.size(); ++i)
            out << cards[i] + QLatin1Char(':') + materials[i];
        return out;
    }
    static QString total(const ui::report_form& form, const char* label) {
        return form.total_label(QString::fromLatin1(label))->text();
    }
    // Changes only the start date and then calculates. The end date and every other filter stay as
    // they are, which the clearing test relies on to show that an expiry date was kept.
    void calculate_all(ui::report_form& form) {
        form.date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/01"));
        QTest::mouseClick(form.m_calc, Qt::LeftButton);
    }
};

// Runs the filters one after another in a single form, each from a cleared state, and compares the
// lines that remain.
TEST_F(material_journal_test, the_filters_select_the_material_lines) {
    struct filter_case {
        const char* name;
        std::function<void(ui::report_form&)> fill;
        QStringList rows;
    };
    // The lines expected from the wide date range alone, by card and then by material.
    const QStringList all{"1:M0", "1:M1", "1:M2", "2:M1", "3:M0", "7:M2"};
    // Quantity, waste and cost are compared with the values of the card, not of the line: quantity
    // from 13 keeps 2:M1, whose line quantity is 5. The upper bound 12.6 shows the rounding, since
    // card 2 with 13 stays in only because the bound becomes 13. A blank expiry counts as earlier
    // than any date, so cards 2 and 7 pass the upper expiry bound and fail the lower one.
    const filter_case cases[] = {
        {"none", [](ui::report_form&) {}, all},
        {"card from", set("mtolid1", "2"), {"2:M1", "3:M0", "7:M2"}},
        {"card to", set("mtolid2", "2"), {"1:M0", "1:M1", "1:M2", "2:M1"}},
        {"quantity from 12.6 acts as 13", set("mquantity1", "12.6"), {"2:M1", "3:M0"}},
        {"quantity to 12.6 acts as 13", set("mquantity2", "12.6"), {"1:M0", "1:M1", "1:M2", "2:M1", "7:M2"}},
        {"waste from", set("mpert1", "1"), {"1:M0", "1:M1", "1:M2", "3:M0"}},
        {"waste to", set("mpert2", "0"), {"2:M1", "7:M2"}},
        {"cost from grouped", set("mtamam1", "1,500"), {"2:M1", "3:M0"}},
        {"cost to", set("mtamam2", "100"), {"1:M0", "1:M1", "1:M2", "7:M2"}},
        {"date to", date("mdate2", "1403/01/10"), {"1:M0", "1:M1", "1:M2", "2:M1"}},
        {"expiry from", date("mexpire_date1", "1403/06/15"), {"3:M0"}},
        {"expiry to", date("mexpire_date2", "1403/06/15"), {"1:M0", "1:M1", "1:M2", "2:M1", "7:M2"}},
        {"product", pick("part_list", "سيم"), {"2:M1", "7:M2"}},
        {"material: its lines only", pick("part_mavad_list", "ماده M0"), {"1:M0", "3:M0"}},
        {"store", pick("stock_list", "انبار يك"), {"1:M0", "1:M1", "1:M2", "3:M0", "7:M2"}},
        {"waste store", pick("stock_pert_list", "انبار دو"), {"1:M0", "1:M1", "1:M2"}},
        {"centre", pick("center_list", "مركز C2"), {"2:M1", "7:M2"}},
        {"project", pick("projeh_list", "پروژه يك"), {"1:M0", "1:M1", "1:M2", "3:M0"}},
        {"contract", pick("gharar_list", "G1"), {"1:M0", "1:M1", "1:M2"}},
        {"machine", pick("machine_list", "برش"), {"2:M1"}},
        {"lot trimmed", set("mlot_number", " L2 "), {"2:M1"}},
        {"nothing", set("mtolid1", "99"), {}},
    };
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("دفتر توليد بريز مواد اوليه & توليد"));
    // No setting row: the range opens on the last card date alone.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/22"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/01/22"));
    for (const filter_case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(form->m_undo, Qt::LeftButton);
        // Undo leaves both expiry boxes alone, so they are blanked by hand. Otherwise the lower
        // bound 1403/06/15 would still apply in the next case and remove all the lines it expects.
        form->date(QStringLiteral("mexpire_date1"))->set_date_text(QStringLiteral("    /  /  "));
        form->date(QStringLiteral("mexpire_date2"))->set_date_text(QStringLiteral("    /  /  "));
        form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/01"));
        c.fill(*form);
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_EQ(rows(*form), c.rows);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Checks what a line shows of its card and of its material, how the totals add up, and which card
// the button opens from a line.
TEST_F(material_journal_test, the_rows_their_totals_and_the_card_button) {
    int opened = 0;
    stand_in_card_form(opened);
    ui::report_form* form = open();
    auto* m_sanad = form->findChild<QPushButton*>(QStringLiteral("m_sanad"));
    ASSERT_NE(m_sanad, nullptr);
    EXPECT_EQ(m_sanad->toolTip(), QStringLiteral("برگه توليد"));
    EXPECT_FALSE(m_sanad->icon().isNull());
    // Only the card button of its own: no store-document buttons, no check boxes.
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("m_haval")), nullptr);
    EXPECT_EQ(form->filter(QStringLiteral("center")), nullptr);
    // Nothing has been calculated, so there is no row to open a card from.
    QTest::mouseClick(m_sanad, Qt::LeftButton);
    EXPECT_EQ(opened, 0);
    for (const char* name : {"mtolid1", "mquantity2", "mpert1"})
        EXPECT_EQ(form->box(QString::fromLatin1(name))->maxLength(), 6) << name;

    calculate_all(*form);
    // Card 1's three lines each carry its produced quantity and product.
    EXPECT_EQ(column(*form, QStringLiteral("quantity_tolid")).mid(0, 3), (QStringList{"10", "10", "10"}));
    // The expected name has a space on both sides; the comparison is exact, so they belong to it.
    EXPECT_EQ(column(*form, QStringLiteral("part_name_tolid")).at(0), QStringLiteral(" كابل "));
    EXPECT_EQ(column(*form, QStringLiteral("part_name_mavad")).at(2), QStringLiteral("ماده M2"));
    // Shown in the grid's formats, a zero amount or price blank.
    const int quantity = form->grid()->column_of(QStringLiteral("quantity"));
    const int amount = form->grid()->column_of(QStringLiteral("amount"));
    const int fee = form->grid()->column_of(QStringLiteral("fee"));
    EXPECT_EQ(form->grid()->cell(0, quantity), QStringLiteral("2.125"));
    // A whole quantity keeps one decimal in the grid, while 2.125 above keeps its three.
    EXPECT_EQ(form->grid()->cell(1, quantity), QStringLiteral("3.0"));
    EXPECT_EQ(form->grid()->cell(0, amount), QStringLiteral("8.5"));
    // Row 1 is line M1 of card 1, the one with price and amount 0.
    EXPECT_TRUE(form->grid()->cell(1, amount).isEmpty());
    EXPECT_TRUE(form->grid()->cell(1, fee).isEmpty());
    // 2.125 + 3 + 1 + 5 + 1 + 4 and 8.5 + 0 + 10 + 10 + 1.25 + 6.
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("16.125"));
    EXPECT_EQ(total(*form, "sum_amount"), QStringLiteral("35.75"));

    // Rows 0 to 2 are the three lines of card 1, so row 3 is the line of card 2. The button has to
    // pass on the card's number and not the row's.
    form->grid()->setCurrentCell(3, 0);
    QTest::mouseClick(m_sanad, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(qint64(startup::to_show().tolid_to_show), 2);

    // Nothing found: totals 0, nothing to print or open.
    form->box(QStringLiteral("mtolid1"))->setText(QStringLiteral("99"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    // A calculation without a result does reset the totals, unlike clearing the form.
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("0"));
    EXPECT_EQ(total(*form, "sum_amount"), QStringLiteral("0"));
    EXPECT_TRUE(layouts(*form).isEmpty());
    // The count stays at 1 because the empty grid offers no card, even though a row was selected
    // before.
    QTest::mouseClick(m_sanad, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Clearing empties the grid, the text boxes and the lists and restores the default dates, but
// keeps the expiry dates and the last totals.
TEST_F(material_journal_test, clearing_keeps_the_expiry_dates_and_the_totals) {
    ui::report_form* form = open();
    calculate_all(*form);
    form->date(QStringLiteral("mexpire_date1"))->set_date_text(QStringLiteral("1403/06/15"));
    // These filters are filled in but not calculated, so the totals checked after the undo are
    // still those of the full list.
    form->box(QStringLiteral("mtolid1"))->setText(QStringLiteral("2"));
    form->box(QStringLiteral("mlot_number"))->setText(QStringLiteral("L1"));
    choose(*form, QStringLiteral("part_list"), QStringLiteral("سيم"));
    QTest::mouseClick(form->m_undo, Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("16.125"));
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/22"));
    EXPECT_EQ(form->date(QStringLiteral("mexpire_date1"))->date_text(), QStringLiteral("1403/06/15"));
    EXPECT_TRUE(form->box(QStringLiteral("mtolid1"))->text().isEmpty());
    EXPECT_TRUE(form->box(QStringLiteral("mlot_number"))->text().isEmpty());
    EXPECT_TRUE(form->list(QStringLiteral("part_list"))->currentText().isEmpty());
    // The next calculation still applies the kept expiry date.
    calculate_all(*form);
    // Only card 3 expires on or after 1403/06/15: card 1 expires on 1403/06/01, and cards 2 and 7
    // have no date. Its product also differs from the one chosen above, so the row proves that the
    // product filter was cleared.
    EXPECT_EQ(rows(*form), QStringList{QStringLiteral("3:M0")});

    // A column widened since the layout file was saved is set back by a calculation.
    const int c = form->grid()->column_of(QStringLiteral("part_name_mavad"));
    // The width set by the first calculations is the reference; the column is then widened by 50
    // to see it come back.
    const int width = form->grid()->columnWidth(c);
    form->grid()->setColumnWidth(c, width + 50);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid()->columnWidth(c), width);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Checks the printed lines first, then recomputes the totals of every page from the cells printed
// on it.
TEST_F(material_journal_test, the_print_lists_the_lines_with_page_and_report_totals) {
    // Adds 60 cards with one line of 0.5 at 2 each, enough to need a second page. Together with
    // the six lines of the listed cards they make 66 rows.
    for (int s = 10; s < 70; ++s)
        card(s, "1403/01/15", "P1", "001", "001", "1", "0", "5", "C1", "", 0, "", "    /  /  ", "",
             {{"M0", "0.5", "2", "1"}});
    ui::report_form* form = open();
    calculate_all(*form);
    ASSERT_EQ(layouts(*form), QStringList{QStringLiteral("tolid_book_mavad_rep")});
    ASSERT_TRUE(main_window::print::show_layout(QStringLiteral("tolid_book_mavad_rep"), *form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const report::rendered_document& doc = last_preview()->document();
    ASSERT_GE(doc.pages.size(), 2U);
    const report::rendered_page& first = doc.pages.front();
    EXPECT_EQ(printed(first, QStringLiteral("radif")).mid(0, 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(printed(first, QStringLiteral("serial")).mid(0, 4), (QStringList{"1", "1", "1", "2"}));
    // Whole numbers without decimals; the quantity keeps up to six.
    EXPECT_EQ(printed(first, QStringLiteral("quantity")).mid(0, 3), (QStringList{"2.125", "3", "1"}));
    // The zero price and amount of line M1 print as blank cells that keep their place in the list,
    // so later rows do not move up.
    EXPECT_EQ(printed(first, QStringLiteral("fee")).mid(0, 3), (QStringList{"4", "", "10"}));
    EXPECT_EQ(printed(first, QStringLiteral("amount")).mid(0, 2), (QStringList{"8.5", ""}));
    EXPECT_EQ(printed(first, QStringLiteral("MDATE1")), QStringList{QStringLiteral("1403/01/01")});
    EXPECT_EQ(printed(first, QStringLiteral("MDATE2")), QStringList{QStringLiteral("1403/01/22")});
    EXPECT_TRUE(printed(first, QStringLiteral("Label11")).value(0).startsWith(QStringLiteral(" گزارش ")));
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QStringLiteral("/tolid_book_mavad_rep.rpx")));

    // Each page totals its lines; the report total runs on to the last page.
    const auto sum = [](const QStringList& cells) {
        db::decimal s;
        // Each text is a copy because the commas are removed in place. A blank cell does not parse
        // and counts as zero through `value_or`.
        for (QString t : cells)
            s = s + db::decimal::parse(t.remove(QLatin1Char(','))).value_or(db::decimal());
        return s;
    };
    // A sum as a total prints it: no trailing zeros.
    const auto plain = [](const db::decimal& d) {
        QString t = d.to_string();
        // Zeros are cut only behind a decimal point: "16.50" becomes "16.5" and "20.0" becomes
        // "20". Without this check a whole number such as "10" would shrink to "1". No grouping
        // commas are added, which is enough for the sums here, all below 1,000.
        if (t.contains(QLatin1Char('.'))) {
            while (t.endsWith(QLatin1Char('0')))
                t.chop(1);
            if (t.endsWith(QLatin1Char('.')))
                t.chop(1);
        }
        return t;
    };
    // These run on over the pages, while `q` and `a` below start anew on each one. Decimals keep
    // sums such as 46.125 exact, so they can be compared as text.
    db::decimal quantities, amounts;
    int printed_rows = 0;
    for (const report::rendered_page& page : doc.pages) {
        const db::decimal q = sum(printed(page, QStringLiteral("quantity")));
        const db::decimal a = sum(printed(page, QStringLiteral("amount")));
        quantities = quantities + q;
        amounts = amounts + a;
        printed_rows += static_cast<int>(printed(page, QStringLiteral("serial")).size());
        EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_page")), QStringList{plain(q)});
        EXPECT_EQ(printed(page, QStringLiteral("sum_amount_page")), QStringList{plain(a)});
        // The report total must already include the page it stands on, so the page's sums are
        // added before this check.
        EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_report")), QStringList{plain(quantities)});
        EXPECT_EQ(printed(page, QStringLiteral("sum_amount_report")), QStringList{plain(amounts)});
    }
    EXPECT_EQ(printed_rows, 66);
    EXPECT_EQ(plain(quantities), QStringLiteral("46.125"));  // 16.125 + 60 × 0.5
    EXPECT_EQ(plain(amounts), QStringLiteral("95.75"));      // 35.75 + 60
    EXPECT_EQ(printed(doc.pages.back(), QStringLiteral("radif")).last(), QStringLiteral("66"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
