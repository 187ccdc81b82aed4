/*
 * Drives the cutting-sheet window against a real database connection: a test writes sheets, opens
 * the window, types and clicks in its boxes and grids, then compares what is shown, which prompts
 * were raised and what the tables hold. The fixture adds list entries to the base fixture's setup,
 * and writes numbered sheets through the same write function without going through a window. Tests
 * about two workstations give the second window its own connection and prompt record, and change
 * rows between the moment the first window reads a sheet and the moment it stores it. Two plain
 * tests need no window: one counts the reads of a shared list, the other fills a print footer.
 * Sheet numbers and batch numbers follow from put_sheets, so many expected values below are worked
 * out from it.
 */
#include "garment/garment_fixture.h"
#include "production/window_fixture.h"
#include "production/window_typing.h"
#include "support/fake_scanner.h"

#include "garment/cutting/cutting_print.h"
#include "garment/cutting/tolid_cloth_boresh.h"
#include "garment/sheet/finalise.h"
#include "garment/sheet/narrowing.h"
#include "garment/sheet/finalise_dialog.h"
#include "garment/sheet/sheet_page.h"
#include "platform/imaging/image_view.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/text/text_input.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace garment;

namespace {

// Adds to the production fixture the masters and list entries that the cutting window is tested
// with. Prompts raised by windows from open() land in the inherited questions, notices and
// short_notices, and the tests set answer or answers beforehand to decide the reply.
class cutting_window_test : public production_window_test {
protected:
    // The base setup runs first because the masters and list rows are written through conn(). Code
    // 90 gets two entries, L and XL, so a test can type a size other than the L that a complete
    // sheet carries.
    void SetUp() override {
        production_window_test::SetUp();
        put_garment_masters(conn(), company);
        for (auto [code, text] : {std::pair{83, "کارگاه 1"}, std::pair{85, "آبي"}, std::pair{90, "L"}, std::pair{90, "XL"}})
            conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain) VALUES (?, ?, '1', ?)"),
                        {code, company, QString::fromUtf8(text)});
        // boresh_to_show is shared state outside the fixture, and a window reads it when it opens.
        // Zero makes it open on the last sheet, which most tests rely on when they skip choosing
        // one.
        startup::to_show().boresh_to_show = 0;
    }
    // Resets the shared start number here as well, so that a test which set it, even one that
    // failed half way, leaves nothing behind for tests of other fixtures.
    void TearDown() override {
        startup::to_show().boresh_to_show = 0;
        production_window_test::TearDown();
    }
    // Windows from this method share the fixture's connection and prompt record. Two of them open
    // at once therefore do not stand for two workstations; open_on does that.
    std::unique_ptr<tolid_cloth_boresh> open() {
        return shown(std::make_unique<tolid_cloth_boresh>(&conn(), prompts()));
    }
    // Writes sheets 1 to n, each a day apart and with a batch number of ten times its own number.
    // Sheet 2 gets the date 1402/01/06 (2 + 4, padded to two digits) and batch 20. Numbering
    // starts at 1 on each call, so it expects a company that has no sheets yet.
    void put_sheets(int n) {
        cutting_screen_store store(conn(), company);
        for (int i = 1; i <= n; ++i) {
            cutting_screen s = complete_sheet(QStringLiteral("1402/01/%1").arg(i + 4, 2, 10, QChar(u'0')));
            // The batch number stays with a sheet when a deletion moves its number down, so tests
            // use it to tell which sheet now stands under a number.
            s.serial_boresh = QString::number(i * 10);
            store.put(s);
        }
    }
    // A window of another workstation: its own connection and its own answers.
    std::unique_ptr<tolid_cloth_boresh> open_on(db::connection& other, test_support::recorded_prompts& said) {
        return shown(std::make_unique<tolid_cloth_boresh>(&other, said.prompts()));
    }
    // Replaces the piece count the way a user would. selectAll makes the typed text take the place
    // of the old one, and moving the focus to the date box makes the count box finish its entry
    // before the caller clicks a button.
    static void type_quantity(tolid_cloth_boresh& w, const QString& text) {
        w.mquantity->setFocus();
        w.mquantity->selectAll();
        test_typing::type(w.mquantity, text);
        w.mdate->setFocus();
    }
    // Writes sheets as a save does, without a window.
    struct cutting_screen_store {
        db::connection& conn;
        int company;
        // The number the next put writes under. It counts only this store's own puts and does not
        // look at the table, so a second store on the same company would start from 1 again.
        qint64 next = 1;
        cutting_screen_store(db::connection& c, int co) : conn(c), company(co) {}
        void put(const cutting_screen& s) { write_cutting_sheet(conn, s, next++, company); }
    };
};

// Follows one new sheet from the append button to the stored rows, with a refused save on the way.
// Sheets 1 and 2 exist beforehand, so the new one must become 3.
TEST_F(cutting_window_test, a_new_sheet_is_typed_its_money_follows_and_it_is_saved_as_the_next_number) {
    put_sheets(2);
    auto w = open();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("2"));
    EXPECT_EQ(w->mquantity->text(), QStringLiteral("100"));
    EXPECT_EQ(w->SSDBGrid_boreshcar->data_row_count(), 1);

    w->m_append->click();
    // A new sheet shows 0 until it is saved; its real number is only given by the save further
    // down.
    EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->mserial_boresh->hasFocus());
    // The date and the cutters stay; sizes and fabric are emptied.
    EXPECT_EQ(w->mdate->date_text(), QStringLiteral("1402/01/06"));
    EXPECT_EQ(w->SSDBGrid_boreshcar->data_row_count(), 1);
    EXPECT_EQ(w->ssdbgrid_cloth->data_row_count(), 0);
    // The tabs stay on the sheet while it is new.
    w->SSTab1->setCurrentIndex(sheet_window::list_page);
    EXPECT_EQ(w->SSTab1->currentIndex(), int(sheet_window::sheet_page));

    // The box takes digits only: the x is dropped while typing and 77 remains.
    test_typing::type(w->mserial_boresh, QStringLiteral("77x"));
    EXPECT_EQ(w->mserial_boresh->text(), QStringLiteral("77"));
    // Only the name is typed. The grid looks the part up and fills in the code cell beside it,
    // which is what the next check reads.
    test_support::type_cell(w->ssdbgrid_cloth, 0, cloth_cells::part_name, QStringLiteral("نام M1"));
    EXPECT_EQ(w->ssdbgrid_cloth->cell(0, cloth_cells::part), QStringLiteral("M1"));
    test_support::type_cell(w->ssdbgrid_cloth, 0, cloth_cells::meter, QStringLiteral("12.5"));
    test_support::type_cell(w->ssdbgrid_cloth, 0, cloth_cells::fee, QStringLiteral("80000"));
    // The row changes: its money is metres times rate.
    w->ssdbgrid_cloth->setCurrentCell(1, 0);
    // 12.5 metres at 80000 make 1000000. The amount is worked out when the current row changes, so
    // the move to row 1 has to come before this check.
    EXPECT_EQ(w->ssdbgrid_cloth->cell(0, cloth_cells::money), QStringLiteral("1000000"));
    // A name that is no part empties the code.
    test_support::type_cell(w->ssdbgrid_cloth, 0, cloth_cells::part_name, QStringLiteral("xx"));
    EXPECT_EQ(w->ssdbgrid_cloth->cell(0, cloth_cells::part), QString());
    // The editor may still be open on the refused text. Escape closes it first, so that text
    // cannot come back over the values set directly below.
    if (QWidget* editor = w->ssdbgrid_cloth->cell_editor())
        QTest::keyClick(editor, Qt::Key_Escape);
    // The name and its code are both put back, since the fabric line has to name a real part again
    // before the save.
    w->ssdbgrid_cloth->set_cell(0, cloth_cells::part_name, QStringLiteral("نام M1"));
    w->ssdbgrid_cloth->set_cell(0, cloth_cells::part, QStringLiteral("M1"));
    test_support::type_cell(w->SSDBGrid_size, 0, size_cells::size, QStringLiteral("XL"));
    test_support::type_cell(w->SSDBGrid_size, 0, size_cells::quantity, QStringLiteral("30"));

    // Saved without a product: refused.
    w->mquantity->setFocus();
    test_typing::type(w->mquantity, QStringLiteral("1200"));
    w->mdate->setFocus();
    EXPECT_EQ(w->mquantity->text(), QStringLiteral("1,200"));
    w->m_update->click();
    // The refused save leaves the new sheet on screen with all that was typed, so choosing a
    // product and clicking again is enough to store it.
    EXPECT_EQ(notices.last(), cutting_notice::no_product);
    test_typing::choose(w->part_list, QStringLiteral("نام P2"));
    EXPECT_EQ(w->mpart_code->text(), QStringLiteral("P2"));
    w->m_update->click();
    EXPECT_EQ(short_notices.last(), browse::saved_notice);
    EXPECT_EQ(w->mserial->text(), QStringLiteral("3"));
    EXPECT_FALSE(w->m_cancel->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT quantity FROM tolid_cloth_boresh WHERE serial = 3")), 1200);
    // Trimmed because a code column of fixed width hands the text back padded with blanks.
    EXPECT_EQ(text(QStringLiteral("SELECT part FROM tolid_cloth_boresh WHERE serial = 3")).trimmed(), QStringLiteral("P2"));
    // The batch number typed once in the header is written on the fabric lines too, so 77 is
    // looked for in the line table.
    EXPECT_EQ(count(QStringLiteral("SELECT serial_boresh FROM tolid_cloth_boresh_cloth WHERE serial = 3")), 77);
    EXPECT_EQ(count(QStringLiteral("SELECT money FROM tolid_cloth_boresh_cloth WHERE serial = 3")), 1000000);
}

// The product box takes a product typed and left with Tab as it takes one
// picked: by its name, its name in the other yeh and kaf, or its code; a
// text naming no product gets the invalid-entry notice and names nothing.
TEST_F(cutting_window_test, a_product_typed_by_name_or_code_is_taken_as_picked_and_one_naming_none_is_refused) {
    // The stored name uses the Arabic yeh and kaf, while the case below types the Persian letters.
    // The two strings look alike but differ in their code points, so a plain comparison would not
    // find the part.
    conn().exec(QStringLiteral("UPDATE stock_part SET name = ? WHERE number = 'P3'"), {QStringLiteral("كيف چرمي")});
    put_sheets(1);
    auto w = open();
    w->m_append->click();
    const struct {
        const char* what;
        QString typed;
        QString shown;
        QString code;  // empty: refused
    } cases[] = {
        {"name", QStringLiteral("نام P2"), QStringLiteral("نام P2"), QStringLiteral("P2")},
        {"code", QStringLiteral("P4"), QStringLiteral("نام P4"), QStringLiteral("P4")},
        {"other letter forms", QStringLiteral("کیف چرمی"), QStringLiteral("كيف چرمي"), QStringLiteral("P3")},
        {"prefix", QStringLiteral("نام"), QStringLiteral("نام"), QString()},
        {"no product", QStringLiteral("محصول 5"), QStringLiteral("محصول 5"), QString()},
    };
    // The cases run one after another on the same new sheet. That order matters for the refused
    // ones: the prefix case follows P3, so an empty code shows that the earlier product was
    // cleared and not merely left unset.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        notices.clear();
        w->part_list->setFocus();
        w->part_list->setEditText(QString());
        // setEditText only puts the text in the box. The check is made when Tab takes the focus
        // away, and processEvents lets work queued by that focus change run before the results are
        // compared.
        w->part_list->setEditText(k.typed);
        QTest::keyClick(w->part_list, Qt::Key_Tab);
        QApplication::processEvents();
        // The whole list is compared, so an accepted text must raise no notice and a refused one
        // exactly one.
        EXPECT_EQ(notices, k.code.isEmpty() ? QStringList{text_input::invalid_entry_text} : QStringList());
        // An accepted code or variant spelling is replaced by the stored name, as P4 becomes its
        // full name. A refused text stays as typed for the user to correct.
        EXPECT_EQ(w->part_list->currentText(), k.shown);
        EXPECT_EQ(w->mpart_code->text(), k.code);
    }
    // Typed, then saved: the product typed is the sheet's.
    w->part_list->setFocus();
    w->part_list->setEditText(QStringLiteral("P4"));
    QTest::keyClick(w->part_list, Qt::Key_Tab);
    QApplication::processEvents();
    test_typing::type(w->mserial_boresh, QStringLiteral("77"));
    test_support::type_cell(w->ssdbgrid_cloth, 0, cloth_cells::part_name, QStringLiteral("نام M1"));
    test_support::type_cell(w->ssdbgrid_cloth, 0, cloth_cells::meter, QStringLiteral("12.5"));
    test_support::type_cell(w->SSDBGrid_size, 0, size_cells::size, QStringLiteral("XL"));
    test_support::type_cell(w->SSDBGrid_size, 0, size_cells::quantity, QStringLiteral("30"));
    // No rate was typed on the fabric line: metres without a rate do not stop a save.
    w->m_update->click();
    EXPECT_EQ(short_notices.last(), browse::saved_notice);
    EXPECT_EQ(text(QStringLiteral("SELECT part FROM tolid_cloth_boresh WHERE serial = 2")).trimmed(), QStringLiteral("P4"));
}

// Covers the state with no sheet at all, then cancelling a new sheet both from that state and from
// a shown sheet.
TEST_F(cutting_window_test, an_empty_company_opens_empty_and_cancel_returns_to_what_was_shown) {
    auto w = open();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->m_append->isEnabled());
    for (QPushButton* b : {w->m_first, w->m_pre, w->m_next, w->m_last, w->m_update, w->m_cancel, w->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(w->ssdbgrid_cloth->isEnabled());
    w->m_append->click();
    EXPECT_TRUE(w->ssdbgrid_cloth->isEnabled());
    w->m_cancel->click();
    // Cancelling goes back to the mode the window was in before append. With no sheet behind it
    // that is the empty mode, so the boxes are disabled again.
    EXPECT_EQ(w->controller().mode(), browse::browse_mode::empty);
    EXPECT_FALSE(w->mdate->isEnabled());

    // Sheets saved elsewhere: the buttons stay off until this window shows one.
    put_sheets(5);
    // click() on a disabled QPushButton does nothing, so the number stays 0 although five sheets
    // now exist in the table.
    w->m_last->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
    w = open();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("5"));
    w->m_append->click();
    // Set by program on the new sheet only to have something to lose: after the cancel the count
    // must be sheet 5's own 100 again, and the batch 5 * 10 = 50.
    w->mquantity->setText(QStringLiteral("9"));
    w->m_cancel->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("5"));
    EXPECT_EQ(w->mquantity->text(), QStringLiteral("100"));
    EXPECT_EQ(w->mserial_boresh->text(), QStringLiteral("50"));
    EXPECT_TRUE(w->m_delete->isEnabled());
    EXPECT_FALSE(w->m_cancel->isEnabled());
    // Table mode at the ends stays where it is.
    w->m_next->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("5"));
    w->m_first->click();
    // Already on sheet 1, so going back must neither wrap round to sheet 5 nor empty the window.
    w->m_pre->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
}

// The navigation buttons have two sources: the rows of the search list while it has some,
// otherwise the sheet table. The test passes from the first to the second by clearing the search.
TEST_F(cutting_window_test, the_buttons_walk_the_search_result_while_the_list_has_rows) {
    put_sheets(12);
    auto w = open();
    // Sheets 3, 7 and 12 only: their batches.
    conn().exec(QStringLiteral("UPDATE tolid_cloth_boresh SET cargah = 'x' WHERE serial IN (3, 7, 12)"));
    // The entry is added first because setCurrentText on a combo box that is not editable selects
    // only an item already in its list.
    w->mcargah1->addItem(QStringLiteral("x"));
    w->mcargah1->setCurrentText(QStringLiteral("x"));
    w->m_calc->click();
    ASSERT_EQ(w->SSDBGrid1->data_row_count(), 3);
    // Three matching sheets of 100 pieces each.
    EXPECT_EQ(w->sum_quantity->text(), QStringLiteral("300"));
    // Row 1 is the second match, sheet 7. Coming back from the list page to the sheet page is what
    // loads the list's current row, hence the two tab changes.
    w->SSDBGrid1->setCurrentCell(1, 0);
    w->SSTab1->setCurrentIndex(sheet_window::list_page);
    w->SSTab1->setCurrentIndex(sheet_window::sheet_page);
    EXPECT_EQ(w->mserial->text(), QStringLiteral("7"));
    w->m_next->click();
    // The step goes from 7 to 12, the next match, where the table would have given 8. A further
    // click stays on 12 because the list ends there.
    EXPECT_EQ(w->mserial->text(), QStringLiteral("12"));
    w->m_next->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("12"));
    w->m_pre->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("7"));
    w->m_pre->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("3"));
    w->m_last->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("12"));

    // Cleared: the table again.
    w->m_undo->click();
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 0);
    EXPECT_EQ(w->mcargah1->currentText(), QString());
    w->m_pre->click();
    // With the list emptied, the step back from 12 gives 11, the neighbour in the table, and not
    // the earlier match 7.
    EXPECT_EQ(w->mserial->text(), QStringLiteral("11"));

    // Find by number.
    QTest::mouseDClick(w->mserial, Qt::LeftButton);
    ASSERT_TRUE(w->mserial_find->isVisible());
    test_typing::type(w->mserial_find, QStringLiteral("5"));
    w->mdate->setFocus();
    EXPECT_FALSE(w->mserial_find->isVisible());
    EXPECT_EQ(w->mserial->text(), QStringLiteral("5"));
    QTest::mouseDClick(w->mserial, Qt::LeftButton);
    test_typing::type(w->mserial_find, QStringLiteral("99"));
    w->mdate->setFocus();
    EXPECT_EQ(short_notices.last(), no_such_serial);
    // A number with no sheet gives a notice and leaves the shown sheet as it was.
    EXPECT_EQ(w->mserial->text(), QStringLiteral("5"));
}

TEST_F(cutting_window_test, the_window_opens_on_the_sheet_to_show_and_without_the_right_cannot_change_it) {
    put_sheets(4);
    // Has to be set before open(), because the window picks its first sheet while opening.
    startup::to_show().boresh_to_show = 2;
    auto w = open();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("2"));
    // There is no sheet 40 among the four, so the window falls back to the last one instead of
    // opening empty.
    startup::to_show().boresh_to_show = 40;
    startup::login_state_mut().right_tolid_updateable = false;
    auto other = open();
    EXPECT_EQ(other->mserial->text(), QStringLiteral("4"));
    for (QPushButton* b : {other->m_append, other->m_update, other->m_cancel, other->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The missing right takes away the buttons that change data but not those that move between
    // sheets.
    EXPECT_TRUE(other->m_next->isEnabled());
}

TEST_F(cutting_window_test, f9_narrows_the_open_cutter_list_to_the_names_holding_the_typed_text) {
    put_sheets(1);
    auto w = open();
    ui::item_grid* g = w->SSDBGrid_boreshcar;
    // The sheet's only cutter is in row 0, so this opens the list on the blank row below it.
    ui::data_combo* list = open_cell_list(g, 1, cutter_cells::person_name);
    ASSERT_NE(list, nullptr);
    list->refill();
    EXPECT_EQ(list->row_count(), 12);
    // The typed text stands in the middle of the names, not at their start, so four rows show that
    // F9 matches anywhere in a name.
    list->setEditText(QStringLiteral("کار1"));
    QTest::keyClick(list, Qt::Key_F9);
    // برشکار1, برشکار10, برشکار11, برشکار12
    EXPECT_EQ(list->row_count(), 4);
    // Opened again: every person.
    list->refill();
    EXPECT_EQ(list->row_count(), 12);
}

// The fabric cell's parts are read when the cell's list first opens, not
// at the opening: a fabric made after the opening is listed with every
// other part, F9 narrows that whole list, and opening it again shows all.
TEST_F(cutting_window_test, the_fabric_list_read_at_its_first_opening_lists_every_part_and_f9_narrows_it) {
    auto w = open();
    // Still no rows after opening. This is what lets the part added below appear without the
    // window being opened again.
    EXPECT_EQ(w->part_list->row_count(), 0);
    put_part(QStringLiteral("M7"), QStringLiteral("نام M7"));
    conn().exec(QStringLiteral("UPDATE stock_part SET active = 1 WHERE number = 'M7'"));
    w->m_append->click();
    ui::data_combo* list = open_cell_list(w->ssdbgrid_cloth, 0, cloth_cells::part_name);
    ASSERT_NE(list, nullptr);
    list->refill();
    // Ten parts from the fixture and M7.
    EXPECT_EQ(list->row_count(), 11);
    EXPECT_GE(list->row_of(QStringLiteral("نام M7")), 0);
    list->setEditText(QStringLiteral("M"));
    QTest::keyClick(list, Qt::Key_F9);
    // نام M1, نام M2, نام M3, نام M7
    EXPECT_EQ(list->row_count(), 4);
    list->refill();
    EXPECT_EQ(list->row_count(), 11);
    // The header's product box shares the one list read.
    w->part_list->refill();
    EXPECT_EQ(w->part_list->row_count(), 11);
}

// The kit's long list: nothing is read until a box offering it first
// needs its rows; then once for every box; a new reader drops the rows.
TEST(long_list_test, reads_at_the_first_use_once_for_every_box_and_again_after_a_new_reader) {
    // Counts the calls of the reader, which is the only way to tell a list that was read again
    // from one that was kept.
    int reads = 0;
    long_list list;
    const auto reader = [&reads] {
        ++reads;
        return std::vector<QStringList>{{QStringLiteral("نام 1"), QStringLiteral("1")},
                                        {QStringLiteral("نام 2"), QStringLiteral("2")}};
    };
    // Only hands over the function to call later; reads stays 0 until a box needs rows.
    list.read_with(reader);
    ui::data_combo a(QStringLiteral("a"), {QStringLiteral("نام"), QStringLiteral("كد")}, 0);
    ui::data_combo b(QStringLiteral("b"), {QStringLiteral("نام"), QStringLiteral("كد")}, 0);
    // A null box in the list is passed over.
    list.offer_in({&a, nullptr, &b});
    EXPECT_EQ(reads, 0);
    EXPECT_FALSE(list.is_read());
    // A typed text checked reads the list whole.
    EXPECT_EQ(a.row_of(QStringLiteral("نام 2")), 1);
    EXPECT_EQ(reads, 1);
    // Both boxes fill themselves from the rows already held, so the count stays at 1 here.
    b.refill();
    a.refill();
    EXPECT_EQ(b.row_count(), 2);
    EXPECT_EQ(reads, 1);
    // Setting a reader again, even the same one, forgets the rows without reading. The next call
    // of rows() then brings the count to 2.
    list.read_with(reader);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(list.rows().size(), 2U);
    EXPECT_EQ(reads, 2);
}

// Numbers stay without gaps: deleting 3 moves 4 and 5 down to 3 and 4, and the window stays on
// number 3 with different content.
TEST_F(cutting_window_test, deleting_shows_the_sheet_now_under_the_number) {
    put_sheets(5);
    auto w = open();
    w->controller().show(3);
    w->m_delete->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("3"));
    // Batch 40 belongs to the former sheet 4, so the window has read the sheet again and does not
    // show leftovers of the deleted one.
    EXPECT_EQ(w->mserial_boresh->text(), QStringLiteral("40"));
    EXPECT_EQ(short_notices.last(), browse::deleted_notice);
    // The line tables are renumbered along with the header, so the highest number among the cutter
    // lines falls from 5 to 4.
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM tolid_cloth_boresh_person")), 4);
}

TEST_F(cutting_window_test, the_scanned_page_is_stored_under_the_cutting_kind_and_goes_with_its_sheet) {
    put_sheets(3);
    auto w = open();
    sheet_picture_tab* tab = w->picture_tab;
    // Replaces the scanner before the scan button is clicked, so that the page comes from the fake
    // one.
    tab->services.scan_source = [] { return std::make_unique<test_support::fake_scanner>(true); };
    w->controller().show(2);
    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    tab->mscanner->click();
    tab->picture_save->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 42 AND sanad = 2 AND radif = 0")), 1);
    // Deleting sheet 2 deletes its page; sheet 3, now 2, has none.
    w->SSTab1->setCurrentIndex(sheet_window::sheet_page);
    w->m_delete->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures")), 0);
    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    // The window again shows number 2, but now the former sheet 3. Its picture page must be empty,
    // not still holding the image of the deleted sheet.
    EXPECT_FALSE(tab->ImgEdit1->has_image());
}

// In each row window A brings a page in, something else then changes sheet 2, and A's store must
// be refused with the page kept. The rows share one database and are not independent: each starts
// from what the one before left.
TEST_F(cutting_window_test, a_page_stored_over_a_sheet_changed_elsewhere_since_it_was_shown_is_refused_and_kept_on_screen) {
    put_sheets(3);
    auto other = second_connection();
    test_support::recorded_prompts b_said;
    // other is captured by reference, since it outlives the rows. sql is copied as a pointer,
    // which is enough because the callers pass string literals.
    const auto plain = [&](const char* sql) { return [&other, sql] { other->exec(QString::fromLatin1(sql)); }; };
    struct row {
        const char* name;
        std::function<void()> change;
        QString notice;
    };
    // The deletions last: each leaves fewer sheets; the last one leaves no
    // sheet 2 at all.
    const auto b_stores = [&](QRgb colour) {
        // colour is copied into the returned function because the parameter is gone by the time
        // the row runs it. The rest lives in the test body and can be held by reference.
        return [&, colour] {
            b_said.clear();
            // B is opened inside the change, after A has read the sheet, so B itself holds the
            // current state and its store goes through.
            auto b = open_on(*other, b_said);
            b->controller().show(2);
            b->picture_tab->services.scan_source = [colour] {
                return std::make_unique<test_support::fake_scanner>(true, test_support::filled_image(4, 6, colour));
            };
            b->SSTab1->setCurrentIndex(sheet_window::picture_page);
            b->picture_tab->mscanner->click();
            b->picture_tab->picture_save->click();
            // A failed ASSERT leaves only this function, not the test; the loop goes on with the
            // row.
            ASSERT_EQ(b_said.short_notices, QStringList{browse::saved_notice});
        };
    };
    // The order carries meaning: the first row leaves a green 4 by 6 page that the second replaces
    // with a red one of equal length, the third removes it, and the fourth needs it gone to insert
    // its own row. Deleting sheet 1 turns three sheets into two, and the former sheet 3 becomes 2;
    // deleting that leaves one.
    const std::vector<row> rows = {
        {"a page stored by another window", b_stores(qRgb(0, 255, 0)), browse::changed_save_notice},
        // Every page is an 8-bit bitmap: one of the same pixel size has the
        // same length, and only its bytes tell it from the page A read.
        {"a page of the same size stored over the shown one by another window", b_stores(qRgb(255, 0, 0)),
         browse::changed_save_notice},
        {"the page removed by a plain statement", plain("DELETE FROM pictures WHERE sanad = 2"), browse::changed_save_notice},
        {"a page put by a plain statement",
         [&] {
             other->exec(QStringLiteral("INSERT INTO pictures (picture, no_sanad, sanad, radif, company) VALUES (NULL, 42, 2, 0, ?)"),
                         {company});
         },
         browse::changed_save_notice},
        {"the header changed by a plain statement", plain("UPDATE tolid_cloth_boresh SET cargah = 'x' WHERE serial = 2"),
         browse::changed_save_notice},
        {"sheet 1 deleted, its number moved down", [&] { erase_sheet(*other, cutting_kind(), 1, company); },
         browse::changed_save_notice},
        {"the sheet deleted", [&] { erase_sheet(*other, cutting_kind(), 2, company); }, browse::gone_save_notice},
    };
    // Length and md5 stand in for the picture itself, so a replaced page shows even when its size
    // is equal.
    const auto page_rows = [&] {
        return other->query(QStringLiteral("SELECT sanad, length(picture), md5(picture) FROM pictures ORDER BY sanad")).rows();
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new window for each row reads sheet 2 as it stands now, so a refusal can only be due
        // to this row's own change.
        auto w = open();
        sheet_picture_tab* tab = w->picture_tab;
        tab->services.scan_source = [] {
            return std::make_unique<test_support::fake_scanner>(true, test_support::filled_image(8, 8, qRgb(0, 0, 255)));
        };
        w->controller().show(2);
        w->SSTab1->setCurrentIndex(sheet_window::picture_page);
        tab->mscanner->click();
        r.change();
        // Taken after the change and before the store, so the later comparison covers only what
        // A's refused store might have written.
        const auto before = page_rows();
        clear();
        // Yes to storing the page, then no to reading the sheet again. Saying yes to the second
        // would drop the page, which the last check of the row wants kept.
        answers = {true, false};
        tab->picture_save->click();
        EXPECT_EQ(questions, (QStringList{page_store_question, browse::two_lines(r.notice, browse::reread_question)}))
            << notices.join(u'|').toStdString();
        EXPECT_TRUE(short_notices.isEmpty());
        EXPECT_EQ(page_rows(), before);
        // What was brought in stays, to be stored once the sheet is read again.
        EXPECT_TRUE(tab->holds_new_page());
    }
    // Three sheets at the start, less the two deleted by the last two rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh")), 1);
}

// Takes the other branch of the question: yes to reading again. After that the window's own writes
// must not count as changes by somebody else.
TEST_F(cutting_window_test, a_refused_page_is_stored_once_the_sheet_is_read_again_and_the_windows_own_saves_follow) {
    put_sheets(2);
    auto other = second_connection();
    auto w = open();
    sheet_picture_tab* tab = w->picture_tab;
    tab->services.scan_source = [] { return std::make_unique<test_support::fake_scanner>(true); };
    // The window opened on the last sheet, which is 2, so none has to be chosen first.
    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    tab->mscanner->click();
    other->exec(QStringLiteral("UPDATE tolid_cloth_boresh SET cargah = 'x' WHERE serial = 2"));
    // Yes to reading again: the sheet as it is now, the page brought in dropped.
    clear();
    answers = {true, true};
    tab->picture_save->click();
    EXPECT_EQ(questions, (QStringList{page_store_question,
                                      browse::two_lines(browse::changed_save_notice, browse::reread_question)}));
    EXPECT_FALSE(tab->holds_new_page());
    // The other workstation's statement touched only the header, yet the page store was refused:
    // the check covers the whole sheet and not just its picture.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures")), 0);
    // Brought in again and stored; then stored again and the sheet saved
    // by the same window: its own writes are no other's.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        tab->mscanner->click();
        clear();
        tab->picture_save->click();
        EXPECT_EQ(questions, QStringList{page_store_question});
        EXPECT_EQ(short_notices, QStringList{browse::saved_notice}) << notices.join(u'|').toStdString();
    }
    // The second store in the loop replaced the first page; it did not add a row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 42 AND sanad = 2 AND radif = 0")), 1);
    w->SSTab1->setCurrentIndex(sheet_window::sheet_page);
    type_quantity(*w, QStringLiteral("300"));
    clear();
    w->m_update->click();
    // The page stores changed the sheet since it was first shown. The save passes without a
    // question because the window renews what it compares against after each write of its own.
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
    EXPECT_EQ(short_notices, QStringList{browse::saved_notice}) << notices.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT quantity FROM tolid_cloth_boresh WHERE serial = 2")), 300);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE sanad = 2")), 1);
}

TEST_F(cutting_window_test, the_finalise_dialog_proposes_the_open_range_and_locks_it) {
    cutting_screen_store store(conn(), company);
    for (const char* d : {"1402/01/05", "1402/01/11", "1402/01/20"})
        store.put(complete_sheet(QString::fromLatin1(d)));
    // Built after the sheets are written, because the dialog takes its range from the open sheets
    // when it is made: earliest date 1402/01/05, latest 1402/01/20.
    finalise_dialog dialog(*finalise_kind_of(QStringLiteral("tolid_cloth_boresh_final")), &conn(), prompts());
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.text3->date_text(), QStringLiteral("1402/01/05"));
    EXPECT_EQ(dialog.text4->date_text(), QStringLiteral("1402/01/20"));
    EXPECT_TRUE(dialog.ok->isEnabled());
    // A no at the question makes run() return false and marks nothing. The same dialog can then be
    // run again with a yes.
    answer = false;
    EXPECT_FALSE(dialog.run());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh WHERE final = 1")), 0);
    answer = true;
    ASSERT_TRUE(dialog.run());
    EXPECT_EQ(questions.last(), finalise_question);
    EXPECT_EQ(short_notices.last(), finalised_notice);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh WHERE final = 1")), 3);

    // The window shows a final sheet with its lock and refuses to save it.
    auto w = open();
    // The window opens on the last sheet, one of the three just made final. The lock is exposed as
    // a property on the widget.
    EXPECT_TRUE(w->final->property("final_sheet").toBool());
    w->m_update->click();
    EXPECT_EQ(notices.last(), final_save_notice);
}

TEST_F(cutting_window_test, the_printed_sheet_numbers_its_fabric_lines_and_prints_ten_cutters_and_sizes) {
    start_printing();
    register_cutting_print();
    cutting_screen s = complete_sheet();
    // A second fabric line gives the totals something to add: 1,000,000 + 2,000 = 1,002,000 in
    // money and 12.5 + 2 = 14.5 in metres.
    s.cloth.push_back({QStringLiteral("نام M2"), QStringLiteral("آبي"), QStringLiteral("2"), QStringLiteral("1000"),
                       QStringLiteral("2000"), QStringLiteral("M2")});
    s.cutters.clear();
    // Two more cutters than the printed form has rows for, so both the last printed one and the
    // first left out can be checked.
    for (int i = 1; i <= 12; ++i)
        s.cutters.push_back({QStringLiteral("برشکار%1 خانواده").arg(i), QStringLiteral("سمت%1").arg(i),
                             QString::number(i * 10), QStringLiteral("C%1").arg(i)});
    cutting_screen_store store(conn(), company);
    store.put(s);
    auto w = open();
    // A rate typed but not saved prints as typed.
    w->SSDBGrid_boreshcar->set_cell(0, cutter_cells::fee, QStringLiteral("555"));
    print_cutting_sheet(*w);
    report::preview_window* preview = test_support::open_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_document& doc = preview->document();
    using test_support::printed;
    // radif is numbered by the print from 1, one value for each fabric line.
    EXPECT_EQ(printed(doc, QStringLiteral("radif")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(printed(doc, QStringLiteral("part_name")), (QStringList{QStringLiteral("نام M1"), QStringLiteral("نام M2")}));
    EXPECT_EQ(printed(doc, QStringLiteral("sum_money")), QStringList{QStringLiteral("1,002,000")});
    EXPECT_EQ(printed(doc, QStringLiteral("sum_meter")), QStringList{QStringLiteral("14.5")});
    EXPECT_EQ(printed(doc, QStringLiteral("title_caption")), QStringList{cutting_print_title});
    EXPECT_EQ(printed(doc, QStringLiteral("mserial")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(printed(doc, QStringLiteral("boresh10")), QStringList{QStringLiteral("برشکار10 خانواده")});
    EXPECT_EQ(printed(doc, QStringLiteral("fee1")), QStringList{QStringLiteral("555")});
    // The form ends at the tenth cutter; the two others are left out without an error.
    EXPECT_TRUE(printed(doc, QStringLiteral("boresh11")).isEmpty());
    EXPECT_EQ(printed(doc, QStringLiteral("size1")), QStringList{QStringLiteral("L")});
    stop_printing();
}

// Calls the filling function directly on a fresh layout, without window, database or preview, to
// pin its limit.
TEST(cutting_footer, fills_ten_rows_at_most_and_leaves_the_rest_as_laid_out) {
    report::layout l = cutting_print_layout();
    report::section* footer = l.find_section(cutting_footer_band);
    ASSERT_NE(footer, nullptr);
    std::vector<QStringList> cutters;
    for (int i = 1; i <= 12; ++i)
        cutters.push_back({QStringLiteral("n%1").arg(i), QStringLiteral("r%1").arg(i), QString::number(i), {}});
    fill_cutting_footer(*footer, cutters, {{QStringLiteral("S"), QStringLiteral("3")}});
    EXPECT_EQ(footer->find(QStringLiteral("boresh10"))->text, QStringLiteral("n10"));
    EXPECT_EQ(footer->find(QStringLiteral("samat1"))->text, QStringLiteral("r1"));
    EXPECT_EQ(footer->find(QStringLiteral("quantity1"))->text, QStringLiteral("3"));
    EXPECT_EQ(footer->find(QStringLiteral("size2"))->text, QString());
    // The layout has no eleventh field, so find() returns null for it. Filling must stop at ten,
    // or it would write through that null pointer.
    EXPECT_EQ(footer->find(QStringLiteral("boresh11")), nullptr);
}

}  // namespace

namespace {

// Each figure of the sheet takes its column's largest value, grouped, with
// its places, and one more digit is refused with the notice of a value too
// large for its column: the pieces of the header and of a size, the metres
// and rate of a fabric line (its amount follows them), the cutter's rate.
// The sheet is saved
// and shown again whole, each largest value on a line whose amount keeps to
// twelve digits; the pieces and the metres as written, whole and at two
// places.
TEST_F(cutting_window_test, each_figure_takes_its_columns_largest_value_and_refuses_one_more_digit) {
    put_sheets(1);
    auto w = open();
    w->m_append->click();
    test_typing::choose(w->part_list, QStringLiteral("نام P2"));
    // The largest amount has thirteen digits before the point and two after; longer has one digit
    // more in front.
    const QString amount = QStringLiteral("9,999,999,999,999.99"), longer = QStringLiteral("99,999,999,999,999.99");
    test_support::type_cell(w->ssdbgrid_cloth, 0, cloth_cells::part_name, QStringLiteral("نام M1"));
    test_support::type_cell(w->SSDBGrid_size, 0, size_cells::size, QStringLiteral("XL"));
    // The grid is held as a pointer to a member of the window, so the table can name its grids
    // without a window in hand. The loop joins it to the open window with (*w).*c.grid.
    const struct {
        ui::item_grid* tolid_cloth_boresh::*grid;
        int column;
        QString largest, longer;
    } cells[] = {
        {&tolid_cloth_boresh::SSDBGrid_size, size_cells::quantity, amount, longer},
        {&tolid_cloth_boresh::ssdbgrid_cloth, cloth_cells::meter, QStringLiteral("9,999,999.99999"),
         QStringLiteral("99,999,999.99999")},
        {&tolid_cloth_boresh::ssdbgrid_cloth, cloth_cells::fee, amount, longer},
        {&tolid_cloth_boresh::SSDBGrid_boreshcar, cutter_cells::fee, amount, longer},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.column);
        test_support::expect_only_largest_taken((*w).*c.grid, 0, c.column, c.largest, c.longer, notices);
    }
    w->mquantity->setFocus();
    // Fourteen digits, one more than the count allows.
    test_typing::type(w->mquantity, QStringLiteral("99999999999999"));
    w->mdate->setFocus();
    QTest::qWait(50);  // refused on leaving: the box takes the focus back
    EXPECT_EQ(w->mquantity->text(), QStringLiteral("99999999999999")) << "nothing cut";
    clear();
    w->m_update->click();
    ASSERT_FALSE(notices.isEmpty()) << "a longer count is refused";
    EXPECT_TRUE(notices.front().startsWith(db::too_large_notice)) << notices.front().toStdString();
    // Only the sheet written at the start is there: the refused save stored no part of the new
    // one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh")), 1);
    w->mquantity->setFocus();
    w->mquantity->selectAll();
    test_typing::type(w->mquantity, QStringLiteral("9999999999999"));
    w->mdate->setFocus();
    EXPECT_EQ(w->mquantity->text(), QStringLiteral("9,999,999,999,999"));
    // The largest metres are past the column once written at two places.
    test_support::type_cell(w->ssdbgrid_cloth, 0, cloth_cells::fee, QStringLiteral("1"));
    clear();
    w->m_update->click();
    // At a rate of 1 the amount is no obstacle; the metres are. 9,999,999.99999 rounds to
    // 10,000,000.00 at two places, which has eight digits before the point where seven fit.
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    // The largest rate on a hundredth of a metre; the largest metres at two
    // places on a second line.
    test_support::type_cell(w->ssdbgrid_cloth, 0, cloth_cells::meter, QStringLiteral("0.01"));
    // 0.01 metre at this rate comes to just under 100,000,000,000, so the line's amount stays in
    // range while the rate itself is at its limit.
    test_support::type_cell(w->ssdbgrid_cloth, 0, cloth_cells::fee, amount);
    test_support::type_cell(w->ssdbgrid_cloth, 1, cloth_cells::part_name, QStringLiteral("نام M1"));
    test_support::type_cell(w->ssdbgrid_cloth, 1, cloth_cells::meter, QStringLiteral("9,999,999.99"));
    test_support::type_cell(w->ssdbgrid_cloth, 1, cloth_cells::fee, QStringLiteral("1"));
    clear();
    w->m_update->click();
    ASSERT_EQ(short_notices, QStringList{browse::saved_notice}) << notices.join(u'|').toStdString();

    // Compares as decimal text at two places, which keeps all the digits; the whole count
    // therefore reads 9999999999999.00.
    const auto stored = [this](const char* sql) {
        return db::decimal::from_variant(conn().scalar(QString::fromLatin1(sql))).to_string(2);
    };
    EXPECT_EQ(stored("SELECT quantity FROM tolid_cloth_boresh WHERE serial = 2"), QStringLiteral("9999999999999.00"));
    EXPECT_EQ(stored("SELECT quantity FROM tolid_cloth_boresh_size WHERE serial = 2"), QStringLiteral("9999999999999.99"));
    // Stored lines are numbered from 1 and grid rows from 0, so radif 1 is row 0 and radif 2 is
    // row 1.
    EXPECT_EQ(stored("SELECT fee FROM tolid_cloth_boresh_cloth WHERE serial = 2 AND radif = 1"),
              QStringLiteral("9999999999999.99"));
    EXPECT_EQ(stored("SELECT meter FROM tolid_cloth_boresh_cloth WHERE serial = 2 AND radif = 2"),
              QStringLiteral("9999999.99"));
    EXPECT_EQ(stored("SELECT fee FROM tolid_cloth_boresh_person WHERE serial = 2"), QStringLiteral("9999999999999.99"));

    // A second window reads the sheet from the database, so these checks do not see values merely
    // left in the first window's boxes.
    auto again = open();
    ASSERT_EQ(again->mserial->text(), QStringLiteral("2"));
    // Cells show grouped digits. The commas are taken out before parsing so that the value is
    // compared and not its layout.
    const auto shown_value = [](const ui::item_grid* g, int row, int column) {
        return db::decimal::from_text(g->cell(row, column).remove(u',')).to_string(2);
    };
    EXPECT_EQ(again->mquantity->text(), QStringLiteral("9,999,999,999,999"));
    EXPECT_EQ(shown_value(again->SSDBGrid_size, 0, size_cells::quantity), QStringLiteral("9999999999999.99"));
    EXPECT_EQ(shown_value(again->ssdbgrid_cloth, 0, cloth_cells::fee), QStringLiteral("9999999999999.99"));
    EXPECT_EQ(shown_value(again->ssdbgrid_cloth, 1, cloth_cells::meter), QStringLiteral("9999999.99"));
    EXPECT_EQ(shown_value(again->SSDBGrid_boreshcar, 0, cutter_cells::fee), QStringLiteral("9999999999999.99"));
}

// Plays the conflict through to its end: refusal, refusal with a new reading, then a normal save.
// A and B change different parts of the sheet on purpose, to show that a line changed by B also
// stops A's save of the header.
TEST_F(cutting_window_test, a_sheet_another_workstation_saved_after_it_was_shown_is_not_overwritten_until_read_again) {
    put_sheets(2);
    auto other = second_connection();
    auto a = open();
    ASSERT_EQ(a->mserial->text(), QStringLiteral("2"));
    test_support::recorded_prompts b_said;
    auto b = open_on(*other, b_said);
    ASSERT_EQ(b->mserial->text(), QStringLiteral("2"));

    // B changes the size line and saves.
    test_support::type_cell(b->SSDBGrid_size, 0, size_cells::quantity, QStringLiteral("45"));
    b->m_update->click();
    ASSERT_EQ(b_said.short_notices, QStringList{browse::saved_notice}) << b_said.notices.join(u'|').toStdString();

    // A changes the pieces and saves: refused, B's line kept, A's pieces
    // neither written nor lost from the screen.
    type_quantity(*a, QStringLiteral("300"));
    const QString asked = browse::two_lines(browse::changed_save_notice, browse::reread_question);
    clear();
    answer = false;
    a->m_update->click();
    // Exactly one question is asked and the no ends the save. A's 300 stays on screen while the
    // table keeps 100.
    EXPECT_EQ(questions, QStringList{asked});
    EXPECT_TRUE(short_notices.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT quantity FROM tolid_cloth_boresh WHERE serial = 2")), 100);
    EXPECT_EQ(count(QStringLiteral("SELECT quantity FROM tolid_cloth_boresh_size WHERE serial = 2")), 45);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh")), 2);
    EXPECT_EQ(a->mquantity->text(), QStringLiteral("300"));
    EXPECT_EQ(a->mserial->text(), QStringLiteral("2"));

    // Yes: the sheet is read again, B's line with it; A's save then passes.
    clear();
    answer = true;
    a->m_update->click();
    EXPECT_EQ(questions, QStringList{asked});
    // Reading again replaces what A had typed, so the count is back at 100 and has to be typed
    // once more before the next save.
    EXPECT_EQ(a->mquantity->text(), QStringLiteral("100"));
    EXPECT_EQ(a->SSDBGrid_size->cell(0, size_cells::quantity).remove(u','), QStringLiteral("45"));
    type_quantity(*a, QStringLiteral("300"));
    clear();
    a->m_update->click();
    EXPECT_EQ(short_notices, QStringList{browse::saved_notice}) << notices.join(u'|').toStdString();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT quantity FROM tolid_cloth_boresh WHERE serial = 2")), 300);
    // A's save writes the size line back as it was read again, so B's 45 survives.
    EXPECT_EQ(count(QStringLiteral("SELECT quantity FROM tolid_cloth_boresh_size WHERE serial = 2")), 45);
    // Saved twice by the same window: its own save is no other's.
    type_quantity(*a, QStringLiteral("310"));
    clear();
    a->m_update->click();
    EXPECT_EQ(short_notices, QStringList{browse::saved_notice});
    EXPECT_EQ(count(QStringLiteral("SELECT quantity FROM tolid_cloth_boresh WHERE serial = 2")), 310);
}

// Goes through the header and the three line tables, with a changed, an added and a removed line.
// The changes are plain SQL made on the other connection, so the check must find them in the data
// itself without help from a saving window.
TEST_F(cutting_window_test, a_plain_change_to_any_table_of_the_shown_sheet_refuses_its_save_and_its_delete) {
    put_sheets(3);
    auto other = second_connection();
    struct row {
        const char* name;
        std::function<void()> change;
    };
    const auto plain = [&](const char* sql) { return [&other, sql] { other->exec(QString::fromLatin1(sql)); }; };
    // The renumbering last: it leaves sheet 2 holding the former sheet 3.
    const std::vector<row> rows = {
        {"the header", plain("UPDATE tolid_cloth_boresh SET cargah = 'x' WHERE serial = 2")},
        {"a size line", plain("UPDATE tolid_cloth_boresh_size SET quantity = 61 WHERE serial = 2")},
        {"a fabric line", plain("UPDATE tolid_cloth_boresh_cloth SET color = 'y' WHERE serial = 2")},
        {"a cutter line", plain("UPDATE tolid_cloth_boresh_person SET fee = 501 WHERE serial = 2")},
        {"a size line added",
         plain("INSERT INTO tolid_cloth_boresh_size (serial, company, radif, serial_boresh, size, quantity) "
               "SELECT serial, company, 2, serial_boresh, 'XL', 1 FROM tolid_cloth_boresh_size WHERE serial = 2")},
        {"that size line removed", plain("DELETE FROM tolid_cloth_boresh_size WHERE serial = 2 AND radif = 2")},
        {"sheet 1 deleted, its number moved down", [&] { erase_sheet(*other, cutting_kind(), 1, company); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto w = open();
        // The window opens on the last sheet, so sheet 2 is chosen here and must be read before
        // the change is made.
        w->controller().show(2);
        r.change();
        type_quantity(*w, QStringLiteral("300"));
        // The count of control rows before the attempts. It must be the same at the end of the
        // row, so a refused save or delete leaves no entry there either.
        const int logged = count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control"));
        clear();
        answer = false;
        w->m_update->click();
        EXPECT_EQ(questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)})
            << notices.join(u'|').toStdString() << short_notices.join(u'|').toStdString();
        EXPECT_EQ(w->mquantity->text(), QStringLiteral("300"));
        // Deleted over the change: refused too, after the delete question.
        clear();
        // Two questions come in turn: yes to deleting, then no to reading again. The conflict is
        // found only after the user has confirmed the deletion.
        answers = {true, false};
        w->m_delete->click();
        EXPECT_EQ(questions, (QStringList{browse::delete_question,
                                          browse::two_lines(browse::changed_delete_notice, browse::reread_question)}));
        EXPECT_TRUE(short_notices.isEmpty());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh WHERE quantity = 300")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh WHERE serial = 2")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), logged);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh")), 2);
    // Batch 30 is the former sheet 3, which shows that the refused delete did not remove it from
    // under its new number.
    EXPECT_EQ(count(QStringLiteral("SELECT serial_boresh FROM tolid_cloth_boresh WHERE serial = 2")), 30);
}

// A sheet made final has also changed since it was shown, so both refusals would apply. The final
// one has to win, since reading again would not make the sheet open to changes.
TEST_F(cutting_window_test, a_sheet_finalised_meanwhile_gets_the_final_notices_not_the_changed_question) {
    put_sheets(2);
    auto w = open();
    auto other = second_connection();
    // The range covers 1402/01/05 and 1402/01/06, the dates of both sheets, and is applied after
    // the window has read its sheet.
    finalise_sheets(*other, *finalise_kind_of(QStringLiteral("tolid_cloth_boresh_final")), QStringLiteral("1402/01/01"),
                    QStringLiteral("1402/01/31"), company);
    type_quantity(*w, QStringLiteral("300"));
    clear();
    w->m_update->click();
    EXPECT_EQ(notices, QStringList{final_save_notice});
    EXPECT_TRUE(questions.isEmpty());
    clear();
    w->m_delete->click();
    EXPECT_EQ(notices, QStringList{final_delete_notice});
    EXPECT_TRUE(questions.isEmpty());
    // Both sheets are still there, final and with their 100 pieces: neither the save nor the
    // delete got through.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh WHERE quantity = 100 AND final = 1")), 2);
}

}  // namespace
