/*
 * Drives the estimate window as a user would, by choosing a month, typing into grid cells and
 * clicking buttons, then reads the result from the widgets, the collected messages and the
 * database. The first tab gathers changes and runs the estimate; the second lists production cards
 * with actual and estimated prices. The chosen month feeds the dates of both tabs, so most tests
 * choose it before they click. Messages pile up in notices, short_notices and errors, and a test
 * that checks several in turn must clear notices between them.
 */
#include "production/window_fixture.h"

#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "production/costing/costing_texts.h"
#include "production/costing/windows/estimate_window.h"
#include "production/formulas/fee_change.h"
#include "support/grid_typing.h"
#include "platform/ui/report/report_form.h"

#include <QLabel>
#include <QLineEdit>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

using namespace production;

namespace {

class estimate_window_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        // The window builds its month dates from this year, so every expected date below begins
        // with 1402.
        startup::login_state_mut().fiscal_year = QStringLiteral("1402");
        // Mehr opens the fiscal year: the estimate still takes the year itself.
        conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, mah) VALUES (?, ?)"),
                    {company, QStringLiteral("مهر")});
        // After these two updates M parts are no products and P parts no raw materials. W1 matches
        // neither pattern and stays both, which is why it turns up in both part lists.
        conn().exec(QStringLiteral("UPDATE stock_part SET active_product = 0 WHERE number LIKE 'M%'"));
        conn().exec(QStringLiteral("UPDATE stock_part SET active_mavad = 0 WHERE number LIKE 'P%'"));
        conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part) VALUES (1, ?, 'P1')"), {company});
        // The single formula: 2 × 100 = 200 of material a unit, with one stage of 3 hours set
        // below.
        conn().exec(QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, quantity, fee, amount) "
                                   "VALUES (1, ?, 'M1', 2, 100, 200)"),
                    {company});
        conn().exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, name, period) VALUES "
                                   "('P1', ?, ?, 3)"),
                    {company, QStringLiteral("برش")});
        // Group 57 supplies the stage names that the stage grid accepts.
        conn().exec(QStringLiteral("INSERT INTO list_group (code, explain, radif, company) VALUES (57, ?, '000', ?)"),
                    {QStringLiteral("برش"), company});
        // One final card of 10 units in the first month. With no ledger postings, costs come only
        // from what a test types into the expense grid.
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final) "
                                   "VALUES (1, 1, ?, '1402/01/10', 'P1', 10, 1)"),
                    {company});
    }
    std::unique_ptr<estimate_window> open() { return shown(std::make_unique<estimate_window>(&conn(), prompts())); }
    // Qt emits activated only when the user picks an item, so after setting the index the helper
    // emits it itself. The ASSERT leaves just this helper, not the calling test.
    static void choose(QComboBox* box, const QString& item) {
        const int i = box->findText(item);
        ASSERT_GE(i, 0);
        box->setCurrentIndex(i);
        box->activated(i);
    }
    // The queries passed in have no WHERE clause and rely on the table holding a single row. Two
    // fixed places make the comparison independent of how the column stores the figure.
    QString virtual_text(const char* sql) {
        return db::decimal::from_variant(conn().scalar(QString::fromLatin1(sql))).to_string(2);
    }
};

TEST_F(estimate_window_test, a_month_of_the_fiscal_year_sets_both_tabs_dates) {
    auto w = open();
    EXPECT_EQ(w->objectName(), QStringLiteral("tolid_calc_virtual"));
    EXPECT_EQ(w->SSTab1->count(), 2);
    EXPECT_EQ(w->SSTab2->count(), 4);
    EXPECT_EQ(w->mah->currentText(), QString());
    // The expense rows are fixed and already named when the window opens, with operations at the
    // top and materials at the bottom.
    ASSERT_EQ(w->SSDBGrid1->data_row_count(), 6);
    EXPECT_EQ(w->SSDBGrid1->cell(0, 0), texts::estimate_row_amal);
    EXPECT_EQ(w->SSDBGrid1->cell(5, 0), texts::estimate_row_mavad);
    struct case_ {
        const char* month;
        const char* first;
        const char* last;
    };
    // Covers a month on each side of the change from 31 to 30 days. Mehr is the month named in the
    // set-up, yet it still falls in 1402 as month 07.
    for (const case_& c : {case_{"فروردين", "1402/01/01", "1402/01/31"}, case_{"شهريور", "1402/06/01", "1402/06/31"},
                           case_{"مهر", "1402/07/01", "1402/07/30"}, case_{"اسفند", "1402/12/01", "1402/12/30"}}) {
        choose(w->mah, QString::fromUtf8(c.month));
        EXPECT_EQ(w->mdate11->date_text(), QString::fromLatin1(c.first));
        EXPECT_EQ(w->mdate12->date_text(), QString::fromLatin1(c.last));
        EXPECT_EQ(w->MDATE1->date_text(), QString::fromLatin1(c.first));
        EXPECT_EQ(w->MDATE2->date_text(), QString::fromLatin1(c.last));
    }
    // The entry dates take no key.
    w->mdate11->setFocus();
    // The last month chosen was Esfand, so an unchanged date reads 1402/12/01.
    QTest::keyClicks(w->mdate11, QStringLiteral("1401"));
    EXPECT_EQ(w->mdate11->date_text(), QStringLiteral("1402/12/01"));
}

// The part cells read the shared part list when one is first opened, not at
// the window's opening; a product cell then lists every product, a material
// cell every raw material, both over the one list built.
TEST_F(estimate_window_test, the_part_cells_read_their_lists_at_first_use_and_list_every_part_of_their_kind) {
    const QString part_list = QStringLiteral("list_part");
    // Both counters belong to the process and may already have been raised by other tests, so only
    // the difference from here on counts.
    const int reads = main_window::times_read(part_list);
    const int made = part_offers_made();
    auto w = open();
    EXPECT_EQ(main_window::times_read(part_list), reads) << "the opening read the part list";
    EXPECT_EQ(part_offers_made(), made);
    // Collects column 0, the part code, of every row in the order shown, so the comparison checks
    // order as well as content.
    const auto codes = [](ui::data_combo* cell) {
        QStringList listed;
        for (int r = 0; r < cell->row_count(); ++r)
            listed << cell->cell(r, 0);
        return listed;
    };
    w->SSTab2->setCurrentIndex(1);
    // Opening this first cell is what triggers the reading of the part list.
    ui::data_combo* products = open_cell_list(w->SSDBGrid6, 0, 0);
    ASSERT_NE(products, nullptr);
    EXPECT_EQ(codes(products), (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
                                            QStringLiteral("P4"), QStringLiteral("P5"), QStringLiteral("P6"),
                                            QStringLiteral("W1")}));
    // Escape closes the list without choosing, so the cell stays empty for the next step.
    QTest::keyClick(products, Qt::Key_Escape);
    ui::data_combo* materials = open_cell_list(w->SSDBGrid2, 0, 0);
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(codes(materials), (QStringList{QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3"),
                                             QStringLiteral("W1")}));
    QTest::keyClick(materials, Qt::Key_Escape);
    // One more for two opened cells: the material cell reuses what the product cell had built and
    // only filters it differently.
    EXPECT_EQ(part_offers_made(), made + 1);
}

TEST_F(estimate_window_test, typed_changes_run_the_estimate_and_the_clear_button_empties_the_grids) {
    auto w = open();
    // Clicked before any month is chosen, so the run must stop with a notice.
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    EXPECT_EQ(notices, QStringList{texts::calc_no_month});
    notices.clear();
    choose(w->mah, QStringLiteral("فروردين"));

    // A fee change typed in the fee grid: the code's drop-down fills the name.
    w->SSTab2->setCurrentIndex(1);
    type_cell(w->SSDBGrid2, 0, 0, QStringLiteral("M1"));
    EXPECT_EQ(w->SSDBGrid2->cell(0, 1), QStringLiteral("نام M1"));
    // The figure is filled in but column 2, the option, is still empty, and that is what the next
    // click must complain about.
    type_cell(w->SSDBGrid2, 0, 3, QStringLiteral("10"));
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    EXPECT_EQ(notices, QStringList{texts::estimate_fee_no_option});
    notices.clear();
    // Completes the row: fee 100 raised by 10 is 110.
    type_cell(w->SSDBGrid2, 0, 2, fee_raise);

    // A product code in the fee tab's list that is no product: refused with " 1 ".
    type_cell(w->SSDBGrid6, 0, 0, QStringLiteral("M1"));
    // Lets the event loop run so that the refusal has been reported before notices is read.
    QTest::qWait(50);
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text + QStringLiteral(" 1 ")});
    // The refused text has to be given up before work goes on in another cell; afterwards the cell
    // is empty again.
    test_support::abandon_refused(w->SSDBGrid6);
    EXPECT_EQ(w->SSDBGrid6->cell(0, 0), QString());
    notices.clear();
    // In the quantity tab's list the notice stands alone.
    w->SSTab2->setCurrentIndex(2);
    type_cell(w->SSDBGRID3, 0, 0, QStringLiteral("P1"));  // a product is no raw material
    QTest::qWait(50);
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    test_support::abandon_refused(w->SSDBGRID3);
    notices.clear();

    // A stage row from list 57 and the expense rows.
    w->SSTab2->setCurrentIndex(3);
    type_cell(w->SSDBGrid4, 0, 0, QStringLiteral("برش"));
    type_cell(w->SSDBGrid4, 0, 1, fee_raise);
    // Cutting takes 3 hours, so 50 percent more makes 4.5.
    type_cell(w->SSDBGrid4, 0, 2, QStringLiteral("50"));
    w->SSTab2->setCurrentIndex(0);
    type_cell(w->SSDBGrid1, 0, 1, fee_set);
    // Typed with its grouping comma, the amount must still count as 9000.
    type_cell(w->SSDBGrid1, 0, 2, QStringLiteral("9,000"));
    type_cell(w->SSDBGrid1, 1, 1, QStringLiteral("xyz"));  // not an option: refused
    QTest::qWait(50);
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    test_support::abandon_refused(w->SSDBGrid1);
    EXPECT_EQ(w->SSDBGrid1->cell(1, 1), QString());
    // Needed because the run below is judged by notices being empty.
    notices.clear();

    // fee 110 × quantity 2 = 220 the whole material total's share; 4.5 hours
    // take the operations' 9,000: P1 costs (0 materials) + 900 a unit.
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    EXPECT_TRUE(notices.isEmpty());
    // Success is told by a short notice, while input the run cannot accept goes to notices.
    EXPECT_EQ(short_notices, QStringList{texts::calc_done});
    EXPECT_EQ(virtual_text("SELECT fee_virtual FROM tolid_product_mavad"), QStringLiteral("110.00"));
    EXPECT_EQ(virtual_text("SELECT amount_virtual FROM tolid_product_mavad"), QStringLiteral("220.00"));
    EXPECT_EQ(virtual_text("SELECT period_virtual FROM tolid_product_period"), QStringLiteral("4.50"));
    // The card's 10 units take 10 × 4.5 = 45 hours, so an hour costs 9,000 / 45 = 200 and a unit
    // 4.5 × 200 = 900.
    EXPECT_EQ(virtual_text("SELECT tamam_virtual FROM tolid_generate"), QStringLiteral("900.00"));
    EXPECT_TRUE(errors.isEmpty());

    QTest::mouseClick(w->m_undo, Qt::LeftButton);
    // The expense grid loses its entries but keeps its six named rows, whereas the other grids
    // lose their rows. The month's dates stay.
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 6);
    EXPECT_EQ(w->SSDBGrid1->cell(0, 1), QString());
    EXPECT_EQ(w->SSDBGrid2->data_row_count(), 0);
    EXPECT_EQ(w->SSDBGrid4->data_row_count(), 0);
    EXPECT_EQ(w->mdate11->date_text(), QStringLiteral("1402/01/01"));
}

TEST_F(estimate_window_test, a_month_without_final_cards_tells_so_and_the_run_needs_the_update_right) {
    auto w = open();
    // The only card is dated 1402/01/10, so this month has nothing to calculate.
    choose(w->mah, QStringLiteral("تير"));
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{texts::calc_no_data});

    EXPECT_TRUE(w->m_calc->isEnabled());
    startup::login_state_mut().right_tolid_updateable = false;
    // The window looks at the rights again when it comes back to the front, so withdrawing the
    // right shows only after this switch.
    main_area().switch_away_and_back(w.get());
    EXPECT_FALSE(w->m_calc->isEnabled());
}

TEST_F(estimate_window_test, the_list_compares_actual_and_estimated_prices_with_unweighted_totals) {
    // Card 1 (from the fixture) is dropped; cards 2 to 4 carry material lines.
    conn().exec(QStringLiteral("DELETE FROM tolid_generate"));
    struct card {
        int serial;
        const char* tamam;
        const char* estimate;
        int final;
        int lines;
    };
    // The percentage is the difference over the estimate: (100 - 90) / 100 = 10, (100 - 110) / 100
    // = -10, (250 - 200) / 250 = 20. Card 5 has an estimate of 0 and must show 0 instead of
    // dividing by it. Card 6 is not final and card 7 has no material line, so neither may appear.
    for (const card& c : {card{2, "90", "100", 1, 3}, card{3, "110", "100", 1, 1}, card{4, "200", "250", 1, 1},
                          card{5, "5", "0", 1, 1}, card{6, "1", "1", 0, 1}, card{7, "1", "1", 1, 0}}) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final, "
                                   "stock, tamam, tamam_virtual) VALUES (?, ?, ?, '1402/01/10', 'P1', 10, ?, '001', ?, ?)"),
                    {c.serial, c.serial, company, c.final, QString::fromLatin1(c.tamam), QString::fromLatin1(c.estimate)});
        // Card 2 gets three lines and must still be listed once; a row for each line would also
        // count its 90 three times in the total.
        for (int i = 0; i < c.lines; ++i)
            conn().exec(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part) VALUES (?, ?, 'M1')"),
                        {c.serial, company});
    }
    auto w = open();
    EXPECT_TRUE(errors.isEmpty());
    choose(w->mah, QStringLiteral("فروردين"));
    QTest::mouseClick(w->list_form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty());
    ui::item_grid* g = w->list_form->grid();
    ASSERT_EQ(g->data_row_count(), 4);  // not final, and without material lines: never listed
    // Columns are looked up by field name, so the test does not depend on their position in the
    // grid.
    const int tolid = g->column_of(QStringLiteral("tolid"));
    const int percent = g->column_of(QStringLiteral("percent1"));
    const char* expected[][2] = {{"2", "10"}, {"3", "-10"}, {"4", "20"}, {"5", "0"}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(g->cell(r, tolid), QString::fromLatin1(expected[r][0]));
        EXPECT_EQ(db::decimal::from_text(g->cell(r, percent)), db::decimal::from_text(QString::fromLatin1(expected[r][1])));
    }
    // 405 against 450: 10 percent.
    EXPECT_EQ(w->list_form->total_label(QStringLiteral("sum_tamam"))->text(), QStringLiteral("405.0"));
    // The sums are 90 + 110 + 200 + 5 = 405 and 100 + 100 + 250 + 0 = 450; the 10 units of each
    // card do not enter into them.
    EXPECT_EQ(w->list_form->total_label(QStringLiteral("sum_tamam_virtual"))->text(), QStringLiteral("450.0"));
    // Taken from the two sums, 45 / 450, and not as a mean of the rows, which would be (10 - 10 +
    // 20 + 0) / 4 = 5.
    EXPECT_EQ(w->sum_percent->text(), QStringLiteral("10.000"));

    // A quantity bound counts as a whole number: 9.6 is 10, 10.6 is 11.
    w->list_form->box(QStringLiteral("mquantity1"))->setText(QStringLiteral("9.6"));
    QTest::mouseClick(w->list_form->m_calc, Qt::LeftButton);
    // All cards have 10 units, so the lower bound includes its own value.
    EXPECT_EQ(g->data_row_count(), 4);
    w->list_form->box(QStringLiteral("mquantity1"))->setText(QStringLiteral("10.6"));
    QTest::mouseClick(w->list_form->m_calc, Qt::LeftButton);
    EXPECT_EQ(g->data_row_count(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

// A listed card with a centre, a project, a machine, a contract, a batch and
// an expiry date, for the optional columns.
void add_detailed_card(db::connection& c, int company) {
    // Removes the fixture's card, so that the listing holds exactly one row.
    c.exec(QStringLiteral("DELETE FROM tolid_generate"));
    c.exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final, stock, tamam, "
                          "tamam_virtual, center, projeh, machine, gharar, lot_number, expire_date) VALUES "
                          "(2, 2, ?, '1402/01/10', 'P1', 10, 1, '001', 90, 100, '11', '7', 3, 'G-9', 'L-4', '1403/05/01')"),
           {company});
    // Without a material line the card would not be listed at all.
    c.exec(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part) VALUES (2, ?, 'M1')"), {company});
    // This row and the next two give the names behind the codes on the card: centre 11, project 7
    // and machine serial 3. The name columns are filled from them.
    c.exec(QStringLiteral("INSERT INTO center (center_code, center_name, company) VALUES ('11', ?, ?)"),
           {QStringLiteral("مونتاژ"), company});
    c.exec(QStringLiteral("INSERT INTO projeh (projeh_code, projeh_name, company) VALUES ('7', ?, ?)"),
           {QStringLiteral("پروژه الف"), company});
    c.exec(QStringLiteral("INSERT INTO tolid_machine (serial, company, name, number) VALUES (3, ?, ?, 'M-5')"),
           {company, QStringLiteral("پرس")});
}

TEST_F(estimate_window_test, each_optional_column_group_shows_with_its_box_one_group_at_a_time) {
    add_detailed_card(conn(), company);
    auto w = open();
    ui::item_grid* g = w->list_form->grid();
    // The index is tested first, so a field without a column counts as not shown instead of being
    // looked up as a hidden column.
    const auto shown = [g](const char* field) {
        const int c = g->column_of(QString::fromLatin1(field));
        return c >= 0 && !g->isColumnHidden(c);
    };
    // The nine fields of the six groups together. Any field added to a group must be added here
    // too, or the count of visible columns below will miss it.
    const char* optional[] = {"center_name", "center", "gharar", "machine_name", "machine_number",
                              "lot_number", "expire_date", "projeh_name", "projeh"};
    for (const char* f : optional)
        EXPECT_FALSE(shown(f)) << f;
    for (const char* f : {"percent1", "tamam_virtual", "tamam", "quantity", "stock_name", "part_name", "part", "date",
                          "tolid"})
        EXPECT_TRUE(shown(f)) << f;

    choose(w->mah, QStringLiteral("فروردين"));
    QTest::mouseClick(w->m_calc1, Qt::LeftButton);
    ASSERT_EQ(g->data_row_count(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    struct case_ {
        const char* box;
        const char* caption;
        std::vector<std::pair<const char*, int>> columns;  // field, width in twips
        // Runs parallel to columns: value k is the text expected in column k of the listed card.
        std::vector<const char*> values;
    };
    // The order has to match column_boxes, since one index is used for both.
    const std::vector<case_> cases{
        {"gharar", "قرارداد", {{"gharar", 2000}}, {"G-9"}},
        {"center", "مركز توليد", {{"center", 600}, {"center_name", 3000}}, {"11", "مونتاژ"}},
        {"machine", "دستگاه", {{"machine_number", 2000}, {"machine_name", 3000}}, {"M-5", "پرس"}},
        {"lot_number", "سري ساخت", {{"lot_number", 2000}}, {"L-4"}},
        {"expire_date", "تاريخ اعتبار", {{"expire_date", 1000}}, {"1403/05/01"}},
        {"projeh", "پروژه كاري ", {{"projeh", 600}, {"projeh_name", 3000}}, {"7", "پروژه الف"}},
    };
    // Stops the test when the counts differ, as the loop would otherwise index past the shorter
    // list.
    ASSERT_EQ(w->column_boxes.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const case_& c = cases[i];
        SCOPED_TRACE(c.box);
        QCheckBox* box = w->column_boxes[i];
        EXPECT_EQ(box->objectName(), QString::fromLatin1(c.box));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.caption));
        // From the second round on, the previous group's box is still checked, so this click must
        // both show the new group and drop the old one.
        box->click();
        ASSERT_TRUE(box->isChecked());
        for (std::size_t k = 0; k < c.columns.size(); ++k) {
            const int col = g->column_of(QString::fromLatin1(c.columns[k].first));
            EXPECT_TRUE(shown(c.columns[k].first)) << c.columns[k].first;
            // Widths are given in twips and converted the same way for the expected value, so the
            // check holds at any screen resolution.
            EXPECT_EQ(g->columnWidth(col), ui::twips_to_pixels(c.columns[k].second));
            EXPECT_EQ(g->cell(0, col).trimmed(), QString::fromUtf8(c.values[k]));
        }
        // Every other box is unchecked and its columns gone.
        int visible = 0;
        for (const char* f : optional)
            visible += shown(f) ? 1 : 0;
        // The group's own columns were found visible above, so an equal count leaves no room for a
        // column of another group.
        EXPECT_EQ(visible, static_cast<int>(c.columns.size()));
        for (std::size_t j = 0; j < cases.size(); ++j)
            EXPECT_EQ(w->column_boxes[j]->isChecked(), j == i);
    }
    // A listing keeps the group shown; unchecking hides it.
    QTest::mouseClick(w->m_calc1, Qt::LeftButton);
    EXPECT_TRUE(shown("projeh_name"));
    // The last box is the project's, the one left checked by the loop; unchecking it must leave no
    // group shown.
    w->column_boxes.back()->click();
    for (const char* f : optional)
        EXPECT_FALSE(shown(f)) << f;
}

TEST_F(estimate_window_test, the_list_boxes_take_their_lengths_and_the_quantity_is_grouped_once_left) {
    auto w = open();
    // The list boxes are on the second tab and can take the focus only while it is the visible
    // one.
    w->SSTab1->setCurrentIndex(1);
    // The second quantity box has not had the focus yet and so has the longer limit of 12.
    const std::pair<const char*, int> lengths[] = {{"mtolid1", 6}, {"mtolid2", 6}, {"mpert1", 6},
                                                   {"mtamam1", 10}, {"mtamam2", 10}, {"mquantity2", 12}};
    for (const auto& [name, n] : lengths)
        EXPECT_EQ(w->list_form->box(QString::fromLatin1(name))->maxLength(), n) << name;
    QLineEdit* quantity = w->list_form->box(QStringLiteral("mquantity1"));
    quantity->setFocus();
    // With the focus, the box holds bare digits, at most 9. Once left it needs room for commas,
    // since nine grouped digits take 11 characters.
    EXPECT_EQ(quantity->maxLength(), 9);
    QTest::keyClicks(quantity, QStringLiteral("1234567"));
    // Moving the focus to another box is what makes the quantity box group its digits.
    w->list_form->box(QStringLiteral("mtolid1"))->setFocus();
    EXPECT_EQ(quantity->text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(quantity->maxLength(), 12);
    // On return the commas go, so that editing works on plain digits again.
    quantity->setFocus();
    EXPECT_EQ(quantity->text(), QStringLiteral("1234567"));
}

TEST_F(estimate_window_test, the_reset_gives_the_chosen_months_days_and_clears_the_other_filters_only) {
    add_detailed_card(conn(), company);
    auto w = open();
    EXPECT_EQ(w->m_calc1->toolTip(), QStringLiteral("محاسبه"));
    EXPECT_EQ(w->m_undo1->toolTip(), QStringLiteral("برگه توليد"));
    // findChildren searches at every depth, so the count of 0 covers the whole list form.
    EXPECT_EQ(w->list_form->findChildren<QPushButton*>(QStringLiteral("m_calc")).size(), 0);

    // Before any month the reset leaves the production dates as they stand.
    w->MDATE1->set_date_text(QStringLiteral("1402/03/05"));
    // Dates that no month would give, so that a reset writing month dates could not pass
    // unnoticed.
    w->MDATE2->set_date_text(QStringLiteral("1402/03/09"));
    QTest::mouseClick(w->m_undo1, Qt::LeftButton);
    EXPECT_EQ(w->MDATE1->date_text(), QStringLiteral("1402/03/05"));
    EXPECT_EQ(w->MDATE2->date_text(), QStringLiteral("1402/03/09"));

    // The listed card is dated 1402/01/10, so this month brings it into the list and fills the
    // totals.
    choose(w->mah, QStringLiteral("فروردين"));
    QTest::mouseClick(w->m_calc1, Qt::LeftButton);
    ASSERT_EQ(w->list_form->grid()->data_row_count(), 1);
    // Kept as text to show later that the reset does not touch the totals.
    const QString actual = w->list_form->total_label(QStringLiteral("sum_tamam"))->text();
    const QString estimate = w->list_form->total_label(QStringLiteral("sum_tamam_virtual"))->text();
    EXPECT_EQ(actual, QStringLiteral("90.0"));
    EXPECT_EQ(w->sum_percent->text(), QStringLiteral("10.000"));

    // Sets the dates to the whole of Shahrivar; the next two lines narrow them to three days,
    // which the reset must widen again.
    choose(w->mah, QStringLiteral("شهريور"));
    w->MDATE1->set_date_text(QStringLiteral("1402/06/10"));
    w->MDATE2->set_date_text(QStringLiteral("1402/06/12"));
    // One filter of each kind is filled, a date, a number and a text, along with a column box, so
    // the reset has something to clear in each.
    w->list_form->date(QStringLiteral("mexpire_date1"))->set_date_text(QStringLiteral("1403/01/01"));
    w->list_form->box(QStringLiteral("mtolid1"))->setText(QStringLiteral("2"));
    w->list_form->box(QStringLiteral("mlot_number"))->setText(QStringLiteral("L-4"));
    w->column_boxes[1]->click();
    QTest::mouseClick(w->m_undo1, Qt::LeftButton);
    EXPECT_EQ(w->MDATE1->date_text(), QStringLiteral("1402/06/01"));
    EXPECT_EQ(w->MDATE2->date_text(), QStringLiteral("1402/06/31"));
    EXPECT_EQ(w->list_form->date(QStringLiteral("mexpire_date1"))->date_text(), calendar::empty_date);
    EXPECT_EQ(w->list_form->box(QStringLiteral("mtolid1"))->text(), QString());
    EXPECT_EQ(w->list_form->box(QStringLiteral("mlot_number"))->text(), QString());
    for (QCheckBox* box : w->column_boxes)
        EXPECT_FALSE(box->isChecked());
    // Box 1 is the centre's. Unchecking it is not enough: its column has to disappear as well.
    EXPECT_TRUE(w->list_form->grid()->isColumnHidden(w->list_form->grid()->column_of(QStringLiteral("center"))));
    // The totals of the last listing stay.
    EXPECT_EQ(w->list_form->total_label(QStringLiteral("sum_tamam"))->text(), actual);
    EXPECT_EQ(w->list_form->total_label(QStringLiteral("sum_tamam_virtual"))->text(), estimate);
    EXPECT_EQ(w->sum_percent->text(), QStringLiteral("10.000"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Each change figure takes the largest value of the column it is held to,
// grouped, with its places, and the run takes it whole: the expense amount
// an element total's numeric(15), the fee the what-if fee's numeric(11,2),
// the two percentages the places of a card's percentage, numeric(5,2). One
// more digit is refused with the notice of a value too large for its column.
TEST_F(estimate_window_test, each_change_figure_takes_its_columns_largest_value_and_refuses_one_more_digit) {
    auto w = open();
    choose(w->mah, QStringLiteral("فروردين"));
    struct case_ {
        // A pointer to member, because the table names a grid without being tied to a particular
        // window; it is applied to the opened one in the loop.
        ui::item_grid* estimate_window::*grid;
        // Column numbers within the grid, after the tab number. A code of -1 marks the expense
        // grid, whose rows are already named.
        int tab, code, option, figure;
        const char* code_text;
        const char* largest;
        const char* longer;
    };
    const case_ cases[] = {
        {&estimate_window::SSDBGrid1, 0, -1, 1, 2, nullptr, "999,999,999,999,999", "9,999,999,999,999,999"},
        {&estimate_window::SSDBGrid2, 1, 0, 2, 3, "M1", "999,999,999.99", "9,999,999,999.99"},
        {&estimate_window::SSDBGRID3, 2, 0, 2, 3, "M1", "999.99", "9,999.99"},
        {&estimate_window::SSDBGrid4, 3, 0, 1, 2, "برش", "999.99", "1000"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.largest);
        ui::item_grid* g = (*w).*c.grid;
        w->SSTab2->setCurrentIndex(c.tab);
        if (c.code >= 0)
            type_cell(g, 0, c.code, QString::fromUtf8(c.code_text));
        test_support::expect_only_largest_taken(g, 0, c.figure, QString::fromLatin1(c.largest),
                                                QString::fromLatin1(c.longer), notices);
        // The fee is set and not raised: added to the actual 100, the largest value would no
        // longer fit its own column.
        type_cell(g, 0, c.option, c.tab == 1 ? fee_set : fee_raise);
    }
    const costing::estimate_input in = w->input();
    // The first grid row feeds the operations element, and the figure arrives whole and without
    // its commas.
    EXPECT_EQ(in.expenses[static_cast<int>(cost_element::amal)].amount.to_string(0), QStringLiteral("999999999999999"));
    ASSERT_EQ(in.fees.size(), 1u);
    EXPECT_EQ(in.fees[0].amount.to_string(2), QStringLiteral("999999999.99"));
    ASSERT_EQ(in.quantities.size(), 1u);
    EXPECT_EQ(in.quantities[0].amount.to_string(2), QStringLiteral("999.99"));
    ASSERT_EQ(in.stages.size(), 1u);
    EXPECT_EQ(in.stages[0].amount.to_string(2), QStringLiteral("999.99"));

    // The run without the expense change, whose total no card could hold:
    // the fee is set whole, the quantity and the time raised by 999.99 %.
    w->SSDBGrid1->set_cell(0, 1, QString());
    // With option and amount both empty the row is no change at all; clearing just one of them
    // would make it a bad row.
    w->SSDBGrid1->set_cell(0, 2, QString());
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(virtual_text("SELECT fee_virtual FROM tolid_product_mavad"), QStringLiteral("999999999.99"));
    // Raised by 999.99 percent, the quantity is 2 × 10.9999 = 21.9998. Six places are asked for
    // because two would hide the fourth decimal.
    EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT quantity_virtual FROM tolid_product_mavad")))
                  .to_string(6),
              QStringLiteral("21.999800"));
    // 3 × 10.9999 = 32.9997, which is 33.00 at two places.
    EXPECT_EQ(virtual_text("SELECT period_virtual FROM tolid_product_period"), QStringLiteral("33.00"));
}

}  // namespace
