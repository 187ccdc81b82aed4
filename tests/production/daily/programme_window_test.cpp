/*
 * Drives the daily and monthly programme windows with keys, clicks and focus changes, then checks
 * the widgets, the recorded messages and the stored rows. Windows are opened through the base
 * fixture, which also collects notices and questions in said. Two pieces of global state steer a
 * window: the number in to_show() picks the programme it opens on, and the login state decides
 * whether anything may be changed. Tests set both before opening the window. Many checks in the
 * windows run when a field loses focus, so the tests move the focus on purpose.
 */
#include "production/production_fixture.h"

#include "main_window/lookup_lists.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "production/daily/programme_record.h"
#include "production/daily/programme_windows.h"
#include "startup/table_status.h"
#include "platform/ui/data_combo.h"
#include "production/window_typing.h"
#include "support/grid_typing.h"
#include "support/partner_cards.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace production;
using test_typing::choose;
using test_typing::type;
using test_typing::type_into;

namespace {

// Provides two orderers, one final contract and formulas for P1 and P2. P3 deliberately has none,
// because one test adds its formula while a window is open.
class programme_window_test : public sheet_window_test {
protected:
    void SetUp() override {
        sheet_window_test::SetUp();
        // The entry value is global and outlives a test. At 0 it names no programme, so a number
        // set by an earlier test cannot decide what the next window shows.
        startup::to_show().program_to_show = 0;
        for (auto [serial, family, kind] : {std::tuple{"10", "رضايي", 1}, std::tuple{"11", "شركت نور", 2}})
            conn().exec(QStringLiteral("INSERT INTO file_person (company, serial, family, name, laghab, no_person) "
                                       "VALUES (?, ?, ?, '', '', ?)"),
                        {company, QString::fromLatin1(serial), QString::fromUtf8(family), kind});
        for (const char* p : {"P1", "P2"})
            conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part) VALUES (1, ?, ?)"),
                        {company, QString::fromLatin1(p)});
        conn().exec(QStringLiteral("INSERT INTO gharar_sanad (serial, number, person, final, company) VALUES (1, 'C1', '11', '1', ?)"),
                    {company});
    }
    void TearDown() override {
        startup::to_show().program_to_show = 0;
        sheet_window_test::TearDown();
    }
    template <class W>
    std::unique_ptr<W> open() {
        return open_window<W>();
    }
    // Programmes 1 .. n stored directly, programme i with quantity i.
    void put_programmes(int n) {
        // These rows bypass the save code and therefore write no log entry, so a test that deletes
        // one finds just the deletion in the log. Quantity i keeps marking programme i after it is
        // renumbered.
        for (int i = 1; i <= n; ++i)
            conn().exec(QStringLiteral("INSERT INTO tolid_program (serial, company, person, part, quantity, radif) "
                                       "VALUES (?, ?, '10', 'P1', ?, 0)"),
                        {i, company, i});
    }
    // Collects the buttons in a fixed order, first to delete, so an expected list has to name them
    // in that same order to be equal.
    static std::vector<QPushButton*> enabled_of(sheet_window& w) {
        std::vector<QPushButton*> on;
        for (QPushButton* b : {w.m_first, w.m_pre, w.m_next, w.m_last, w.m_append, w.m_update, w.m_cancel, w.m_delete})
            if (b->isEnabled())
                on.push_back(b);
        return on;
    }
};

// Takes one programme from the empty window to the stored rows and checks on the way that the
// buttons follow the state: New alone when empty, save and cancel during entry, all but cancel
// once saved.
TEST_F(programme_window_test, a_programme_is_entered_by_keyboard_and_mouse_and_saved) {
    auto w = open<tolid_program>();
    // The empty company: only New, and the header closed.
    EXPECT_EQ(enabled_of(*w), std::vector<QPushButton*>{w->m_append});
    EXPECT_FALSE(w->person_list->isEnabled());
    EXPECT_FALSE(w->mdate->isEnabled());

    w->m_append->click();
    EXPECT_TRUE(w->person_list->hasFocus());
    EXPECT_EQ(enabled_of(*w), (std::vector<QPushButton*>{w->m_update, w->m_cancel}));
    // Choosing the name also has to fill in the code and kind, since the user types neither.
    choose(w->person_list, QStringLiteral("شركت نور"));
    EXPECT_EQ(w->mperson_code->text(), QStringLiteral("11"));
    EXPECT_EQ(w->mno_person->text(), QStringLiteral("2"));
    w->mdate->setFocus();
    // Typing fills the date mask from the cursor on, so the cursor must stand at the start. The
    // eight digits then become 1402/01/15, with the slashes supplied by the mask.
    w->mdate->setCursorPosition(0);
    type(w->mdate, QStringLiteral("14020115"));
    w->mgharar->setFocus();
    type(w->mgharar, QStringLiteral("C1"));
    w->mfactory->setFocus();
    // The field drops the letter while typing, so "12a3" leaves 123, and that is also what gets
    // stored.
    type(w->mfactory, QStringLiteral("12a3"));
    EXPECT_EQ(w->mfactory->text(), QStringLiteral("123"));
    type_into(w->SSDBGRID1, 0, 0, QStringLiteral("P1"));
    type_into(w->SSDBGRID1, 0, 2, QStringLiteral("12.5"));
    type_into(w->SSDBGRID1, 1, 0, QStringLiteral("P2"));
    type_into(w->SSDBGRID1, 1, 2, QStringLiteral("1,500"));
    w->mattach->setText(QStringLiteral(" فوري "));
    w->m_update->click();

    // On failure the notices themselves are printed, since a refused save would make every check
    // below fail as well.
    EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(said.short_notices, QStringList{QStringLiteral(" ذخيره شد ")});
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    db::row_set r = conn().query(QStringLiteral("SELECT person, date, gharar, factory, attach, part, quantity, radif "
                                                "FROM tolid_program ORDER BY radif"));
    ASSERT_EQ(r.record_count(), 2);
    EXPECT_EQ(r.text(QStringLiteral("person")), QStringLiteral("11"));
    EXPECT_EQ(r.text(QStringLiteral("date")), QStringLiteral("1402/01/15"));
    EXPECT_EQ(r.text(QStringLiteral("gharar")), QStringLiteral("C1"));
    EXPECT_EQ(r.text(QStringLiteral("factory")), QStringLiteral("123"));
    EXPECT_EQ(r.text(QStringLiteral("attach")), QStringLiteral("فوري"));
    // Row 1 is P2, typed as "1,500"; the thousands separator must not reach the database.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(r.rows()[1][6])), QStringLiteral("1500"));
    EXPECT_EQ(text(QStringLiteral("SELECT amal FROM tolid_carbar_control")), browse::amal_insert);
    // Saved: everything but cancel; the programme can be changed at once.
    EXPECT_EQ(enabled_of(*w), (std::vector<QPushButton*>{w->m_first, w->m_pre, w->m_next, w->m_last, w->m_append,
                                                         w->m_update, w->m_delete}));

    // A typed orderer that was not chosen is refused when left.
    w->person_list->setFocus();
    w->person_list->setEditText(QStringLiteral("كسي ديگر"));
    w->mfactory->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(said.notices, QStringList{text_input::invalid_entry_text});
}

// Code and name cells depend on each other: filling either one sets the other, and clearing the
// code clears the name. A refused entry must leave both as they were.
TEST_F(programme_window_test, the_code_and_name_cells_take_only_products_with_a_formula) {
    auto w = open<tolid_program>();
    w->m_append->click();
    ui::item_grid* g = w->SSDBGRID1;
    type_into(g, 0, 0, QStringLiteral("P1"));
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("نام P1"));
    // A part without a formula is no product: refused with the notice, the
    // line keeps its product.
    type_cell(g, 0, 0, QStringLiteral("M1"));
    // The refusal does not have to arrive within the typing call, so the event loop runs briefly
    // before the notice and the cells are read.
    QTest::qWait(50);
    EXPECT_EQ(said.notices, QStringList{text_input::invalid_entry_text});
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("P1"));
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("نام P1"));
    // The refused edit has to be given up first, otherwise it would still be open when the next
    // cell is typed into.
    test_support::abandon_refused(g);
    said.notices.clear();
    // The other direction: typing the name finds the code.
    type_cell(g, 1, 1, QStringLiteral("نام P2"));
    EXPECT_EQ(g->cell(1, 0), QStringLiteral("P2"));
    type_cell(g, 1, 0, QString());
    EXPECT_EQ(g->cell(1, 1), QString());
    // After the part table changes the lists are read again as at load:
    // a new formula's product is taken, a raw material still is not.
    conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part) VALUES (2, ?, 'P3')"), {company});
    // The new row went into tolid_product, but the change is announced for stock_part, and that is
    // enough here for the open window to accept P3.
    startup::update_tables_status(conn(), QStringLiteral("stock_part"), company);
    type_into(g, 2, 0, QStringLiteral("P3"));
    EXPECT_EQ(g->cell(2, 1), QStringLiteral("نام P3"));
    EXPECT_TRUE(said.notices.isEmpty());
    type_cell(g, 3, 0, QStringLiteral("M2"));
    QTest::qWait(50);
    EXPECT_EQ(said.notices, QStringList{text_input::invalid_entry_text});
    test_support::abandon_refused(g);
    EXPECT_EQ(g->data_row_count(), 3);
}

// Gives the entry two faults at once to show the order of the checks: the contract is examined
// before the lines, and each save reports the first fault it meets.
TEST_F(programme_window_test, a_refused_save_names_the_line_and_keeps_the_screen) {
    auto w = open<tolid_program>();
    w->m_append->click();
    type_into(w->SSDBGRID1, 0, 0, QStringLiteral("P1"));
    type_into(w->SSDBGRID1, 1, 0, QStringLiteral("P2"));
    // The second line's part left the part master after it was typed.
    conn().exec(QStringLiteral("DELETE FROM stock_part WHERE number = 'P2'"));
    w->mgharar->setEditText(QStringLiteral("C9"));
    w->m_update->click();
    EXPECT_EQ(said.notices, QStringList{contract_unknown});
    EXPECT_TRUE(w->mgharar->hasFocus());
    // Emptying the contract field satisfies its check, so the next save gets as far as the lines.
    w->mgharar->setEditText(QString());
    w->m_update->click();
    EXPECT_EQ(said.notices.last(), QStringLiteral("خطا در خط 2\r كالا بطور صحيح وارد نشده است . "));
    EXPECT_EQ(w->SSDBGRID1->currentRow(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_program")), 0);
    EXPECT_EQ(w->SSDBGRID1->data_row_count(), 2);
}

// The shared helper chooses an orderer and presses the card button through the functions it is
// given. Partner index 0 stands for code 10, any other index for code 11.
TEST_F(programme_window_test, the_partner_card_opens_on_the_orderer_only_while_its_menu_item_is_enabled) {
    test_support::partner_cards cards;
    auto w = open<tolid_program>();
    w->m_append->click();
    const auto press = [&] { QTest::mouseClick(w->SSCommand5, Qt::LeftButton); };
    cards.expect_card_follows_rights(
        [&](int partner) { choose(w->person_list, partner == 0 ? QStringLiteral("رضايي") : QStringLiteral("شركت نور")); },
        press, QStringLiteral("10"), QStringLiteral("11"));
    // An open card is only brought to the front.
    press();
    EXPECT_EQ(cards.opened(QStringLiteral("FILE_unreal")), 1);
    EXPECT_EQ(startup::to_show().person_to_show, QStringLiteral("11"));
    EXPECT_TRUE(said.notices.isEmpty());
}

// P1 is made inactive before the window opens, so the full list and the narrowed one differ by
// exactly that product.
TEST_F(programme_window_test, the_part_lists_drop_down_and_f9_narrows_the_names_to_active_products) {
    conn().exec(QStringLiteral("UPDATE stock_part SET active_product = 0 WHERE number = 'P1'"));
    auto w = open<tolid_program>();
    w->m_append->click();
    ui::item_grid* g = w->SSDBGRID1;
    auto open_names = [g] {
        g->setFocus();
        g->setCurrentCell(0, 1);
        g->edit(g->model()->index(0, 1));
        QApplication::processEvents();
        return dynamic_cast<ui::data_combo*>(g->cell_editor());
    };
    // Reads column 1 of the list, which holds the names, for the rows it currently offers.
    auto names = [](ui::data_combo* list) {
        QStringList out;
        for (int r = 0; r < list->row_count(); ++r)
            out << list->cell(r, 1);
        return out;
    };
    ui::data_combo* list = open_names();
    ASSERT_NE(list, nullptr);
    // The products with a formula, active or not.
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("نام P1"), QStringLiteral("نام P2")}));
    // F9 on an empty name: the active products.
    QTest::keyClick(list, Qt::Key_F9);
    EXPECT_EQ(names(list), QStringList{QStringLiteral("نام P2")});
    // F9 with part of a name that no active product holds leaves the list.
    list->lineEdit()->setText(QStringLiteral("P1"));
    QTest::keyClick(list, Qt::Key_F9);
    EXPECT_EQ(names(list), QStringList{QStringLiteral("نام P2")});
    test_typing::choose(list, QStringLiteral("نام P2"));
    // The choice is still in the editor until editing is finished; only then do the code and name
    // cells hold it.
    ASSERT_TRUE(g->finish_editing());
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("P2"));
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("نام P2"));
    EXPECT_TRUE(said.notices.isEmpty());
}

// Walks one window through its ways of reaching a programme: entry value, browse buttons, find box
// and list tab. The quantity equals the number, which shows that the lines changed along with the
// header.
TEST_F(programme_window_test, browsing_finding_and_the_entry_value) {
    put_programmes(3);
    startup::to_show().program_to_show = 2;
    auto w = open<tolid_program>();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("2"));
    EXPECT_EQ(w->person_list->currentText(), QStringLiteral("رضايي"));
    w->m_next->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("3"));
    // Next on the last programme stays where it is and does not wrap to the first.
    w->m_next->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("3"));
    w->m_first->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    EXPECT_EQ(w->SSDBGRID1->cell(0, 2), QStringLiteral("1"));

    // Find: a double click on the number opens the box; leaving it finds.
    QTest::mouseDClick(w->mserial, Qt::LeftButton);
    ASSERT_TRUE(w->mfind_sanad->isVisible());
    type(w->mfind_sanad, QStringLiteral("3"));
    // Nothing is pressed to start the search: moving the focus to the grid closes the box and
    // shows the programme.
    w->SSDBGRID1->setFocus();
    EXPECT_FALSE(w->mfind_sanad->isVisible());
    EXPECT_EQ(w->mserial->text(), QStringLiteral("3"));
    QTest::mouseDClick(w->mserial, Qt::LeftButton);
    type(w->mfind_sanad, QStringLiteral("9"));
    w->SSDBGRID1->setFocus();
    // Number 9 is not there, so a short notice appears and programme 3 stays on screen.
    EXPECT_EQ(said.short_notices, QStringList{QStringLiteral(" اين شماره وجود ندارد ")});
    EXPECT_EQ(w->mserial->text(), QStringLiteral("3"));
    // No find while a new programme is entered.
    w->m_append->click();
    QTest::mouseDClick(w->mserial, Qt::LeftButton);
    EXPECT_FALSE(w->mfind_sanad->isVisible());
    // Nor the list tab.
    w->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    w->m_cancel->click();

    // The list tab lists every programme; a row chosen there is shown.
    w->SSTab1->setCurrentIndex(1);
    ASSERT_EQ(w->SSDBGrid4->data_row_count(), 3);
    // Setting the current row does not yet change the programme checked here; returning to the
    // first tab shows it. Row 0 holds programme 1.
    w->SSDBGrid4->setCurrentCell(0, 0);
    w->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));

    // An entry value that names nothing opens the last programme.
    startup::to_show().program_to_show = 7;
    auto other = open<tolid_program>();
    EXPECT_EQ(other->mserial->text(), QStringLiteral("3"));
}

// With 1 to 3 stored, deleting the first moves the others down. Number 1 stays on screen but now
// shows quantity 2, the former programme 2, and the largest number is 2.
TEST_F(programme_window_test, delete_asks_renumbers_and_shows_the_programme_now_there) {
    put_programmes(3);
    auto w = open<tolid_program>();
    w->m_first->click();
    w->m_delete->click();
    EXPECT_EQ(said.questions, QStringList{QStringLiteral(" سند بطور كامل حذف ميگردد ..... ادامه ")});
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    EXPECT_EQ(w->SSDBGRID1->cell(0, 2), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM tolid_program")), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_carbar_control")), QStringLiteral(" تعريف برنامه توليد 1"));
}

// The right is withdrawn before the windows open, so it is already in force at load. Browsing
// stays possible; changing does not.
TEST_F(programme_window_test, without_the_update_right_nothing_can_be_changed_at_load_or_activation) {
    startup::login_state_mut().right_tolid_updateable = false;
    // The empty screen offers no New either.
    auto empty = open<tolid_program_month>();
    // No monthly programme is stored, so there is nothing to browse either and every button is
    // off.
    EXPECT_TRUE(enabled_of(*empty).empty());
    empty.reset();

    put_programmes(2);
    auto w = open<tolid_program>();
    EXPECT_EQ(enabled_of(*w), (std::vector<QPushButton*>{w->m_first, w->m_pre, w->m_next, w->m_last}));
    w->m_first->click();
    // Activation is a second point at which the buttons could be switched on again, so they are
    // checked once more after its events have run.
    w->activateWindow();
    QApplication::processEvents();
    for (QPushButton* b : {w->m_append, w->m_update, w->m_cancel, w->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// The month can only be picked, never typed, so the window cannot pass on a misspelt name. What
// remains possible is no month at all, which the save refuses.
TEST_F(programme_window_test, a_monthly_programme_takes_its_month_from_the_list_and_may_keep_its_lines) {
    auto w = open<tolid_program_month>();
    EXPECT_FALSE(w->mmonth->isEditable());
    ASSERT_EQ(w->mmonth->count(), 12);
    w->m_append->click();
    EXPECT_TRUE(w->mmonth->hasFocus());
    // The list counts from 0 and month numbers from 1: index 6 is stored as month 7.
    w->mmonth->setCurrentIndex(6);
    type_into(w->SSDBGRID1, 0, 0, QStringLiteral("P1"));
    type_into(w->SSDBGRID1, 0, 2, QStringLiteral("5"));
    w->m_update->click();
    ASSERT_TRUE(said.notices.isEmpty()) << said.notices.join(QLatin1Char('|')).toStdString();
    // count() serves here to read a single number: the month of the one stored line, then its
    // position, which starts at 1 in monthly programmes.
    EXPECT_EQ(count(QStringLiteral("SELECT num_month FROM tolid_program_month")), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT radif FROM tolid_program_month")), 1);

    // "Do not clear": New keeps the lines, which go under the next number.
    w->mscreen->setChecked(true);
    w->m_append->click();
    // Keeping the lines does not keep the month. It goes back to no choice, so the first save is
    // refused until a month is picked.
    EXPECT_EQ(w->mmonth->currentIndex(), -1);
    EXPECT_EQ(w->SSDBGRID1->data_row_count(), 1);
    w->m_update->click();
    EXPECT_EQ(said.notices, QStringList{no_month});
    w->mmonth->setCurrentIndex(0);
    w->m_update->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_program_month WHERE serial = 2 AND num_month = 1")), 1);
    w->mscreen->setChecked(false);
    // With the box unchecked, New starts with an empty grid again.
    w->m_append->click();
    EXPECT_EQ(w->SSDBGRID1->data_row_count(), 0);
    w->m_cancel->click();
    // Cancelling the new entry brings back programme 2, the one on screen before, together with
    // its month.
    EXPECT_EQ(w->mserial->text(), QStringLiteral("2"));
    EXPECT_EQ(w->mmonth->currentText(), QStringLiteral("فروردين"));
}

}  // namespace
