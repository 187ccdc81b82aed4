/*
 * Drives the sewing and repair windows, both built from tolid_cloth_dokht, by choosing in pickers,
 * typing in grid cells and clicking buttons, then checks the cells, the notices and the stored
 * rows. SetUp seeds one company, open builds a window for the wanted unit, and enter_sheet fills a
 * new sheet up to the point of saving. The test body then saves, so it can change a cell or expect
 * a refusal first. The tests share the list `notices`: an empty list means that nothing was
 * refused, so it has to be emptied between a refusal and an entry that should pass.
 */
#include "garment/garment_fixture.h"
#include "production/window_fixture.h"
#include "production/window_typing.h"

#include "garment/sewing/sewing_print.h"
#include "garment/sewing/tolid_cloth_dokht.h"
#include "main_window/print/print_dispatch.h"
#include "support/preview_texts.h"
#include "main_window/lookup_lists.h"
#include "platform/db/column_fit.h"
#include "support/grid_typing.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/text/text_input.h"
#include "startup/table_status.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace garment;

namespace {

// The expected numbers in the tests come straight from the rows seeded here: the rate 150, the
// factor 2, the 100 pieces cut and the two routing lines of P1. Changing a seeded value means
// reworking the sums further down.
class sewing_window_test : public production_window_test {
protected:
    // The base SetUp has to run first, because the inserts below go through conn() and bind
    // company.
    void SetUp() override {
        production_window_test::SetUp();
        put_garment_masters(conn(), company);
        // Both workers get the same literal family, so the pickers offer W1 as "دوزنده خانواده",
        // name and family joined by a space. The tests choose him by that full text.
        for (const auto& [code, name] : {std::pair{"W1", "دوزنده"}, std::pair{"W2", "اتوكار"}})
            conn().exec(QStringLiteral("INSERT INTO person_person (company, name, family, person, active) "
                                       "VALUES (?, ?, 'خانواده', ?, 1)"),
                        {company, QString::fromUtf8(name), QString::fromLatin1(code)});
        // The text is the one enter_sheet sets in mcargah and the first test reads back from the
        // cargah column, so the three have to stay equal.
        conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (83, ?, '1', ?, '')"),
                    {company, QStringLiteral("کارگاه 1")});
        // Batch 12: 100 pieces of P1; routing of P1: line 10 (rate 150, balanced 2) and a void line 3.
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, company, serial_boresh, part, date) "
                                   "VALUES (1, ?, 12, 'P1', '1402/01/01')"),
                    {company});
        // Serial 1 ties this size row to the cut above. Its 100 pieces are the ceiling for a
        // sewing line of batch 12: 4 pieces pass, 101 are refused.
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh_size (serial, company, quantity) VALUES (1, ?, 100)"),
                    {company});
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_dokht_riz (serial, company, part, radif, dokht, money, line2, "
                                   "second, batel) VALUES (1, ?, 'P1', 10, 'دوخت يقه', 150, 2, 30, 0), "
                                   "(1, ?, 'P1', 3, 'دوخت جيب', 80, 1, 20, 1), (2, ?, 'P2', 5, 'دوخت آستين', 1, 1, 1, 0)"),
                    {company, company, company});
    }
    // The caller owns the window, which lives until the end of the test unless it is reset
    // earlier.
    std::unique_ptr<tolid_cloth_dokht> open(sewing_unit unit) {
        return shown(std::make_unique<tolid_cloth_dokht>(unit, &conn(), prompts()));
    }
    // A new sheet of P1, batch 12 and worker W1 with one line picked from
    // the routing list's row `pick` and `quantity` pieces.
    void enter_sheet(tolid_cloth_dokht& w, int pick, const QString& quantity) {
        // The order follows the window's own rules: the pickers are off until a new sheet is
        // begun, and the routing list stays empty until a product is chosen.
        w.m_append->click();
        w.mdate->set_date_text(QStringLiteral("1402/02/01"));
        test_typing::choose(w.part_list, QStringLiteral("نام P1"));
        test_typing::choose(w.mserial_boresh, QStringLiteral("12"));
        test_typing::choose(w.list_person, QStringLiteral("دوزنده خانواده"));
        w.mcargah->setCurrentText(QStringLiteral("کارگاه 1"));
        ui::data_combo* list = open_cell_list(w.SSDBGrid2, 0, line_cells::radif);
        // A failed ASSERT leaves this helper only and the calling test goes on, so look here first
        // when several later checks fail together.
        ASSERT_NE(list, nullptr);
        list->refill();
        list->setCurrentIndex(pick);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand to make the window act on the pick.
        list->activated(pick);
        // The picked line is committed before the quantity is typed into another cell of the same
        // row.
        ASSERT_TRUE(w.SSDBGrid2->finish_editing());
        type_cell(w.SSDBGrid2, 0, line_cells::quantity, quantity);
    }
};

// The company has no sewing sheet yet: the window opens on serial 0 with delete off, and the first
// save has to give serial 1.
TEST_F(sewing_window_test, a_sheet_is_entered_from_the_pickers_and_saved_priced_on_an_empty_company) {
    auto w = open(sewing_unit::sewing);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("پرونده اطلاعات دوخت & توليد"));
    EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->m_delete->isEnabled());
    EXPECT_FALSE(w->part_list->isEnabled());
    w->m_append->click();
    // No product: the routing picker offers nothing; then P1's lines, the void one too, by number.
    EXPECT_TRUE(w->offered_operations().empty());
    test_typing::choose(w->part_list, QStringLiteral("نام P1"));
    std::vector<QStringList> offered = w->offered_operations();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], (QStringList{QStringLiteral("3"), QStringLiteral("دوخت جيب"), QStringLiteral("80"),
                                       QStringLiteral("20")}));
    EXPECT_EQ(offered[1].value(0), QStringLiteral("10"));

    // This clicks m_append a second time and chooses P1 again, so the sheet begun above is simply
    // started over.
    enter_sheet(*w, 1, QStringLiteral("4"));
    ui::item_grid* g = w->SSDBGrid2;
    // The grid shows the plain routing rate of 150. The factor 2 appears only in the stored fee
    // checked below.
    EXPECT_EQ(g->data_rows().front(), (QStringList{QStringLiteral("10"), QStringLiteral("دوخت يقه"), QStringLiteral("4"),
                                                   QStringLiteral("150"), QStringLiteral("30"), QString(), QString()}));
    w->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    // The order of the columns matters: cells 0 to 5 are compared as numbers, and 6 and 8 are read
    // by index as person and cargah.
    const db::row_set r = conn().query(QStringLiteral(
        "SELECT riz, quantity, fee, money, second, serial_boresh, person, part, cargah FROM tolid_cloth_dokht"));
    ASSERT_EQ(r.record_count(), 1);
    QStringList cells;
    for (int c = 0; c < 6; ++c)
        cells << db::plain_text(db::decimal::from_variant(r.rows().front()[c]));
    // The saved price is 150 × 2 = 300 for a piece and 300 × 4 = 1200 for the line.
    EXPECT_EQ(cells.mid(0, 6), (QStringList{QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("300"),
                                            QStringLiteral("1200"), QStringLiteral("30"), QStringLiteral("12")}));
    EXPECT_EQ(r.rows().front()[6].toString(), QStringLiteral("W1"));
    // Trimmed, so that blanks around the stored text do not count as a difference.
    EXPECT_EQ(r.rows().front()[8].toString().trimmed(), QStringLiteral("کارگاه 1"));

    // The search lists the line and sums it.
    w->SSTab1->setCurrentIndex(sheet_window::search_page);
    w->m_calc->click();
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 1);
    EXPECT_EQ(w->sum_amount->text(), QStringLiteral("1,200"));
    EXPECT_EQ(w->sum_quantity->text(), QStringLiteral("4"));
    // The one line found carries a fee of 300 and yet 0 is expected here, so this label is not a
    // plain sum of the stored fee column.
    EXPECT_EQ(w->sum_fee->text(), QStringLiteral("0"));
}

// The same class opened for the repair unit saves to tolid_cloth_tamir and hides the seconds
// column.
TEST_F(sewing_window_test, the_repair_window_takes_the_typed_rate_and_shows_no_time) {
    auto w = open(sewing_unit::repair);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("پرونده اطلاعات واحد تعميرات & توليد"));
    EXPECT_TRUE(w->SSDBGrid2->isColumnHidden(line_cells::second));
    enter_sheet(*w, 1, QStringLiteral("2.5"));
    // Choosing the routing line fills the number and the text only.
    EXPECT_EQ(w->SSDBGrid2->cell(0, line_cells::dokht), QStringLiteral("دوخت يقه"));
    // In the sewing window the same pick fills in 150. Here the cell stays empty, and the fee has
    // to be typed before saving.
    EXPECT_TRUE(w->SSDBGrid2->cell(0, line_cells::fee).isEmpty());
    type_cell(w->SSDBGrid2, 0, line_cells::fee, QStringLiteral("1000.4"));
    w->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    // 1000.4 × 3 pieces, the rate kept at its places.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT money FROM tolid_cloth_tamir")).toString().toDouble(), 3001);
}

TEST_F(sewing_window_test, the_worker_picker_narrows_its_own_list_and_a_typed_unknown_worker_is_refused) {
    auto w = open(sewing_unit::sewing);
    w->m_append->click();
    w->list_person->setFocus();
    // "اتو" is the beginning of the name of W2 and not part of that of W1, so one row has to
    // remain after F9.
    w->list_person->setEditText(QStringLiteral("اتو"));
    QTest::keyClick(w->list_person, Qt::Key_F9);
    ASSERT_EQ(w->list_person->row_count(), 1);
    EXPECT_EQ(w->list_person->cell(0, 1), QStringLiteral("W2"));
    // The main window's shared list keeps every worker.
    EXPECT_EQ(main_window::current_list(conn(), QStringLiteral("list_person")).record_count(), 14);

    // A name typed that names no worker is refused when the box is left.
    w->list_person->setEditText(QStringLiteral("دوزنده ناشناس"));
    w->mcargah->setFocus();
    // The check runs when the focus leaves the box, not while typing. value(0) gives an empty text
    // if there was no notice, so the comparison fails instead of reading past the end.
    EXPECT_EQ(notices.value(0), text_input::invalid_entry_text);
    // The refused name must leave no worker code behind that a save could pick up.
    EXPECT_TRUE(w->mperson->text().isEmpty());
}

// The search tab's batch box: a 0 typed (no batch) is taken, a listed
// batch typed is taken as picked, one not listed is refused, the batch
// picked is taken.
TEST_F(sewing_window_test, the_search_batch_takes_a_0_or_a_listed_batch_and_refuses_one_not_listed) {
    auto w = open(sewing_unit::sewing);
    w->SSTab1->setCurrentIndex(1);
    // A widget on a page that is not shown cannot take the focus, so the page change is let
    // through before the loop calls setFocus.
    QApplication::processEvents();
    ui::data_combo* box = w->mserial_boresh1;
    struct typed_case {
        QString text;
        bool taken;
    };
    // The refused 99 stands between the two accepted values on purpose: the last round starts with
    // the focus still in the box and the refused text in it, and 12 must nevertheless be taken.
    for (const typed_case& c : {typed_case{QStringLiteral("0"), true}, typed_case{QStringLiteral("99"), false},
                                typed_case{QStringLiteral("12"), true}}) {
        SCOPED_TRACE(c.text.toStdString());
        notices.clear();
        box->setFocus();
        // The old text is removed with keystrokes, because QLineEdit sends textEdited for the
        // user's typing and not for setText.
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(box->lineEdit(), c.text);
        w->mattach1->setFocus();
        // The wait runs the event loop, so that work queued by leaving the box is done before the
        // notices and the focus are read.
        QTest::qWait(20);
        EXPECT_EQ(notices.isEmpty(), c.taken);
        // A refused batch gets the focus back, and an accepted one lets it go to mattach1.
        EXPECT_EQ(box->hasFocus(), !c.taken);
    }
    test_typing::choose(box, QStringLiteral("12"));
    notices.clear();
    w->mattach1->setFocus();
    QTest::qWait(20);
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(sewing_window_test, the_worker_lists_follow_the_person_tables_stamp) {
    auto w = open(sewing_unit::sewing);
    w->m_append->click();
    w->list_person->refill();
    ASSERT_EQ(w->list_person->row_count(), 14);
    // Taken after the first refill, so the reading that filled the list is already counted and
    // later ones show as a difference.
    const int reads = main_window::times_read(QStringLiteral("list_person"));
    // Unchanged stamp: opening the lists again reads nothing.
    w->list_person->refill();
    w->list_person1->refill();
    EXPECT_EQ(main_window::times_read(QStringLiteral("list_person")), reads);

    // A worker added elsewhere, its table stamped: both worker boxes offer
    // him the next time they open, without reopening the window.
    conn().exec(QStringLiteral("INSERT INTO person_person (company, name, family, person, active) "
                               "VALUES (?, 'برشکار نو', 'خانواده', 'W3', 1)"),
                {company});
    // The insert alone would not be noticed: as the refills above show, an unchanged stamp means
    // that the kept list is offered again.
    startup::update_tables_status(conn(), QStringLiteral("person"), company);
    for (ui::data_combo* box : {w->list_person, w->list_person1}) {
        box->refill();
        // The 14 workers from before and the new one.
        ASSERT_EQ(box->row_count(), 15);
        bool found = false;
        for (int r = 0; r < box->row_count(); ++r)
            found = found || box->cell(r, 1) == QStringLiteral("W3");
        EXPECT_TRUE(found) << box->objectName().toStdString();
    }
    // One reading serves both boxes: the first refill meets the new stamp and reads, the second
    // finds the list already current.
    EXPECT_EQ(main_window::times_read(QStringLiteral("list_person")), reads + 1);
    test_typing::choose(w->list_person, QStringLiteral("برشکار نو خانواده"));
    EXPECT_EQ(w->mperson->text(), QStringLiteral("W3"));
}

TEST_F(sewing_window_test, a_line_over_the_pieces_cut_is_refused_through_the_window) {
    auto w = open(sewing_unit::sewing);
    enter_sheet(*w, 1, QStringLiteral("101"));
    w->m_update->click();
    // 101 pieces against 100 cut is an excess of 1, the number at the end of the notice. Comparing
    // the whole list also proves that there was one notice and no more.
    EXPECT_EQ(notices, QStringList{sewing_notice::over_cut_new + sewing_notice::excess + QStringLiteral("1")});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tolid_cloth_dokht")).toLongLong(), 0);
    // The refused sheet keeps serial 0, so no number is used up by it.
    EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
}

TEST_F(sewing_window_test, the_printed_sheet_lists_its_stored_lines_in_text_order_with_the_pieces_total) {
    start_printing();
    register_sewing_print();
    // The company's lines as its row holds them, written after the login.
    const QStringList lines{QStringLiteral("شركت نمونه"), QStringLiteral("واحد دوخت"), QStringLiteral("تهران")};
    conn().exec(QStringLiteral("DELETE FROM company WHERE serial = ?"), {company});
    conn().exec(QStringLiteral("INSERT INTO company (serial, name, description1, description2, description3) "
                               "VALUES (?, 'co', ?, ?, ?)"),
                {company, lines[0], lines[1], lines[2]});
    // With the login's header emptied, the names on the print have to come from the company row
    // just written.
    startup::login_state_mut().report_header1.clear();
    // The line numbers are bound as text and written in neither number order nor text order. The
    // quantities add up to 5 + 7 + 1 = 13, the total expected on the print.
    for (const auto& [riz, quantity] : {std::pair{"2", 5}, std::pair{"10", 7}, std::pair{"3", 1}})
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_dokht (serial, company, part, person, riz, quantity, date) "
                                   "VALUES (1, ?, 'P1', 'W1', ?, ?, '1402/02/01')"),
                    {company, QString::fromLatin1(riz), quantity});
    auto w = open(sewing_unit::sewing);
    // The rows were stored before the window was built, so it opens on that sheet without a click
    // on the navigation buttons.
    EXPECT_EQ(w->SSDBGrid2->data_row_count(), 3);
    // The print button acts on the sheet tab of the sewing window only.
    EXPECT_EQ(main_window::print::choose_layouts(w->objectName(), main_window::print::state_of(*w)),
              QStringList{sewing_print_layout_name});
    auto repair = open(sewing_unit::repair);
    // Both windows are the same class, so the choice of layout has to rest on the object name and
    // the state passed in.
    EXPECT_TRUE(main_window::print::choose_layouts(repair->objectName(), main_window::print::state_of(*repair)).isEmpty());
    repair.reset();

    ASSERT_TRUE(main_window::print::show_layout(sewing_print_layout_name, *w));
    report::preview_window* preview = test_support::open_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_document& doc = preview->document();
    using test_support::printed;
    // Here radif is the running number of the printed row, not the number of the routing line,
    // which is printed as riz.
    EXPECT_EQ(printed(doc, QStringLiteral("radif")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Compared as text, "10" comes before "2" because "1" sorts before "2". By number the order
    // would be 2, 3, 10.
    EXPECT_EQ(printed(doc, QStringLiteral("riz")), (QStringList{QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("3")}));
    // Line 3 is void in the routing, and still named; line 2 has no routing line.
    EXPECT_EQ(printed(doc, QStringLiteral("dokht")),
              (QStringList{QStringLiteral("دوخت يقه"), QString(), QStringLiteral("دوخت جيب")}));
    EXPECT_EQ(printed(doc, QStringLiteral("sum_quantity")), QStringList{QStringLiteral("13")});
    EXPECT_EQ(printed(doc, QStringLiteral("mperson_name")), QStringList{QStringLiteral("دوزنده خانواده")});
    EXPECT_EQ(printed(doc, QStringLiteral("Label1")), QStringList{sewing_print_title});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(printed(doc, QStringLiteral("company_name%1").arg(i + 1)), QStringList{lines[i]});
    stop_printing();
}

}  // namespace

namespace {

// The repair sheet's fee cell takes its numeric(15,2) column's largest
// value whole, never cut, saves it and shows it again; one more whole digit
// is refused with the notice of a value too large for its column. The
// quantity rounds to no piece, so that the money keeps to its twelve digits.
TEST_F(sewing_window_test, the_fee_cell_takes_its_columns_largest_value_and_refuses_one_more_digit) {
    auto w = open(sewing_unit::repair);
    enter_sheet(*w, 1, QStringLiteral("0.01"));
    clear();
    // This has 14 whole digits, while numeric(15,2) leaves room for 15 − 2 = 13.
    type_cell(w->SSDBGrid2, 0, line_cells::fee, QStringLiteral("99999999999999.99"));
    QTest::qWait(50);
    ASSERT_FALSE(notices.isEmpty()) << "a longer entry is refused";
    EXPECT_TRUE(notices.front().startsWith(db::too_large_notice)) << notices.front().toStdString();
    // The refused entry is given up first, so that the next value is typed into a cell that is no
    // longer held by it.
    test_support::abandon_refused(w->SSDBGrid2);
    clear();
    type_cell(w->SSDBGrid2, 0, line_cells::fee, QStringLiteral("9999999999999.99"));
    QTest::qWait(50);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    // The commas only group the digits for display, so they are taken out before the two values
    // are compared as decimals.
    EXPECT_EQ(db::decimal::from_text(w->SSDBGrid2->cell(0, line_cells::fee).remove(u',')),
              db::decimal::from_text(u"9999999999999.99"));
    w->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT fee FROM tolid_cloth_tamir"))).to_string(2),
              QStringLiteral("9999999999999.99"));
    // Going to the first sheet shows the saved row again, so this checks the way back from the
    // table and not just the text left in the cell.
    w->m_first->click();
    EXPECT_EQ(db::decimal::from_text(w->SSDBGrid2->cell(0, line_cells::fee).remove(u',')),
              db::decimal::from_text(u"9999999999999.99"));
}

}  // namespace
