/*
 * Drives the daily sheet's window as a user would, by clicks, typed keys, focus changes and cell
 * editors, and checks the controls, the notices and the stored rows. The fixture stores machines
 * and list entries first, and each test opens the window itself once its own data and rights are
 * in place, because the window may read them as it opens. Entry starts with m_append and ends with
 * m_update, after which the database is queried directly. Cell choices go through open_list, whose
 * editor has to be finished before the grid's value can be read.
 */
#include "production/production_fixture.h"

#include "main_window/lookup_lists.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "production/daily/daily_sheet_record.h"
#include "production/daily/daily_sheet_window.h"
#include "startup/table_status.h"
#include "platform/ui/data_combo.h"
#include "production/window_typing.h"
#include "support/grid_typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace production;

namespace {

class daily_sheet_window_test : public sheet_window_test {
protected:
    // One stage and one stoppage are enough to tell the two lists apart. The stage is stored with
    // blanks around it, and the tests expect it without them.
    void SetUp() override {
        sheet_window_test::SetUp();
        for (int m : {1, 2})
            conn().exec(QStringLiteral("INSERT INTO tolid_machine (serial, company, name, number) VALUES (?, ?, ?, ?)"),
                        {m, company, QStringLiteral("ماشين %1").arg(m), QStringLiteral("N%1").arg(m)});
        for (auto [code, radif, text] : {std::tuple{57, "1", " كشش "}, std::tuple{62, "1", "برق"}})
            conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain) VALUES (?, ?, ?, ?)"),
                        {code, company, QString::fromLatin1(radif), QString::fromUtf8(text)});
    }
    std::unique_ptr<tolid_gelvar_daily> open() { return open_window<tolid_gelvar_daily>(); }
    // Looks columns up by name, so the tests do not depend on the order of the grid's columns.
    int column(const char* field) const { return daily_sheet().column_of(QString::fromLatin1(field)); }
};

TEST_F(daily_sheet_window_test, a_sheet_is_entered_saved_and_shown_again_with_blank_zeros) {
    auto w = open();
    // Until a new sheet is begun only adding is possible: saving and the machine combo are off.
    EXPECT_TRUE(w->m_append->isEnabled());
    EXPECT_FALSE(w->m_update->isEnabled());
    EXPECT_FALSE(w->machine_list->isEnabled());
    EXPECT_EQ(w->stages(), QStringList{QStringLiteral("كشش")});
    EXPECT_EQ(w->stoppages(), QStringList{QStringLiteral("برق")});

    w->m_append->click();
    EXPECT_TRUE(w->mdate->hasFocus());
    // Typing starts at the first position of the date box, and only digits are typed; the box
    // supplies the separators, so 14020705 is stored as 1402/07/05.
    w->mdate->setCursorPosition(0);
    test_typing::type(w->mdate, QStringLiteral("14020705"));
    w->mtolid->setFocus();
    // A number box is aligned left while it has the focus and right once it is left, which is
    // checked again after the move to mshift.
    EXPECT_EQ(on_screen(w->mtolid), Qt::AlignLeft);
    // The letter is not taken by the box, so "3x" leaves 3.
    test_typing::type(w->mtolid, QStringLiteral("3x"));
    EXPECT_EQ(w->mtolid->text(), QStringLiteral("3"));
    // Choosing a machine also fills its name and number boxes.
    test_typing::choose(w->machine_list, QStringLiteral("2"));
    EXPECT_EQ(w->mname->text(), QStringLiteral("ماشين 2"));
    EXPECT_EQ(w->mnumber->text(), QStringLiteral("N2"));
    w->mshift->setFocus();
    EXPECT_EQ(on_screen(w->mtolid), Qt::AlignRight);
    test_typing::type(w->mshift, QStringLiteral("1"));
    ui::item_grid* g = w->SSDBGRID1;
    // The first line is production, the second waste and a stoppage. Cells left untouched on
    // either are what the blank zero checks below rely on.
    test_typing::type_into(g, 0, column("part"), QStringLiteral("P1"));
    test_typing::type_into(g, 0, column("palet1"), QStringLiteral("R1"));
    test_typing::type_into(g, 0, column("quantity1"), QStringLiteral("1,500"));
    test_typing::type_into(g, 0, column("time1"), QStringLiteral("45"));
    test_typing::type_into(g, 1, column("part"), QStringLiteral("P2"));
    test_typing::type_into(g, 1, column("quantity2"), QStringLiteral("12"));
    test_typing::type_into(g, 1, column("tavagof"), QStringLiteral("برق"));
    test_typing::type_into(g, 1, column("time3"), QStringLiteral("30"));
    w->m_update->click();
    // The notices are printed on failure, since they give the reason why the save was refused.
    ASSERT_TRUE(said.notices.isEmpty()) << said.notices.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    db::row_set r = conn().query(QStringLiteral("SELECT date, tolid, machine, shift, quantity1, time1, time3, tavagof "
                                                "FROM tolid_daily_gelvar ORDER BY radif"));
    ASSERT_EQ(r.record_count(), 2);
    // field and text read the first row, the one of P1; the second row is reached through rows(),
    // where index 6 is time3.
    EXPECT_EQ(r.text(QStringLiteral("date")), QStringLiteral("1402/07/05"));
    EXPECT_EQ(r.field(QStringLiteral("machine")).toInt(), 2);
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(r.field(QStringLiteral("quantity1")))), QStringLiteral("1500"));
    EXPECT_EQ(r.rows()[1][6].toInt(), 30);

    // Browsing back to it shows its zeros as empty cells, quantities as 0.
    w->m_first->click();
    // P2 had no time1, program or quantity1 typed. The first two show empty and the quantity shows
    // 0, so the rule depends on the column and not on the value.
    EXPECT_EQ(g->cell(1, column("time1")), QString());
    EXPECT_EQ(g->cell(1, column("program")), QString());
    EXPECT_EQ(g->cell(1, column("quantity1")), QStringLiteral("0"));
    EXPECT_EQ(g->cell(0, column("quantity1")), QStringLiteral("1500"));
    EXPECT_EQ(w->machine_list->currentText(), QStringLiteral("2"));
    EXPECT_EQ(w->mname->text(), QStringLiteral("ماشين 2"));
}

// Opens a line cell's editor as a click or a key would.
ui::data_combo* open_list(ui::item_grid* g, int row, int column) {
    // The cell has to be current before its editor is opened, and the pending events are run so
    // that the editor exists when it is asked for. The result is null when the editor is not a
    // list, so callers check it before use.
    g->setFocus();
    g->setCurrentCell(row, column);
    g->edit(g->model()->index(row, column));
    QApplication::processEvents();
    return dynamic_cast<ui::data_combo*>(g->cell_editor());
}

QStringList shown_rows(ui::data_combo* list) {
    QStringList out;
    // Reads the column that the combo itself displays, so the same helper serves code, name and
    // value lists.
    for (int r = 0; r < list->row_count(); ++r)
        out << list->cell(r, list->modelColumn());
    return out;
}

TEST_F(daily_sheet_window_test, the_line_cells_offer_the_parts_the_stages_the_stoppages_and_the_programmes) {
    // This person has a family name only; the programme list has to show it without blanks left by
    // the empty parts.
    conn().exec(QStringLiteral("INSERT INTO file_person (company, serial, family, name, laghab, no_person) "
                               "VALUES (?, '10', 'رضايي', '', '', 1)"),
                {company});
    // The programme's number 4 and its factory order 77 differ, so the test can tell which of the
    // two the cell keeps.
    conn().exec(QStringLiteral("INSERT INTO tolid_program (serial, company, person, part, quantity, radif, factory) "
                               "VALUES (4, ?, '10', 'P1', 100, 0, '77')"),
                {company});
    // The padded name is there to show that choosing the part trims it.
    conn().exec(QStringLiteral("UPDATE stock_part SET name = '  نام P2  ' WHERE number = 'P2'"));
    auto w = open();
    w->m_append->click();
    ui::item_grid* g = w->SSDBGRID1;

    // The code list in code order; a chosen part fills code and name, trimmed.
    ui::data_combo* list = open_list(g, 0, column("part"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->columnCount(), 5);
    EXPECT_EQ(shown_rows(list).mid(0, 3), (QStringList{QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3")}));
    // Typing positions the code list on the first code that begins so.
    list->lineEdit()->setText(QStringLiteral("P"));
    // "P" is no complete code, yet the list moves to P1, the first that begins with it.
    EXPECT_EQ(list->positioned_row(), shown_rows(list).indexOf(QStringLiteral("P1")));
    // The text is emptied again so that the popup does not start from the P1 found above: the key
    // presses below count from the first row.
    list->lineEdit()->clear();
    list->showPopup();
    // The popup needs a moment to appear before it can take keys.
    QTest::qWait(20);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    const int p2 = shown_rows(list).indexOf(QStringLiteral("P2"));
    ASSERT_GE(p2, 0);
    // As many Down presses as P2's index lead from row 0 to P2; Return then takes it.
    for (int i = 0; i < p2; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    // Finishing the editor passes the choice to the grid, so the cells are read only afterwards.
    ASSERT_TRUE(g->finish_editing());
    EXPECT_EQ(g->cell(0, column("part")), QStringLiteral("P2"));
    EXPECT_EQ(g->cell(0, column("part_name")), QStringLiteral("نام P2"));

    // The name list fills the code.
    list = open_list(g, 1, column("part_name"));
    ASSERT_NE(list, nullptr);
    // The opposite direction: the name chosen in the second line brings its code M3.
    test_typing::choose(list, QStringLiteral("نام M3"));
    ASSERT_TRUE(g->finish_editing());
    EXPECT_EQ(g->cell(1, column("part")), QStringLiteral("M3"));

    // The stage and stoppage cells offer their lookup lists.
    list = open_list(g, 0, column("doreh"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shown_rows(list), QStringList{QStringLiteral("كشش")});
    test_typing::choose(list, QStringLiteral("كشش"));
    ASSERT_TRUE(g->finish_editing());
    EXPECT_EQ(g->cell(0, column("doreh")), QStringLiteral("كشش"));
    list = open_list(g, 0, column("tavagof"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shown_rows(list), QStringList{QStringLiteral("برق")});
    test_typing::choose(list, QStringLiteral("برق"));
    ASSERT_TRUE(g->finish_editing());
    EXPECT_EQ(g->cell(0, column("tavagof")), QStringLiteral("برق"));

    // The programme list keeps the chosen programme's factory order, not its number.
    list = open_list(g, 0, column("program"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->row_count(), 1);
    // Column 0 of the list is the programme's number and column 2 the person, while the text that
    // is chosen and kept is the factory order.
    EXPECT_EQ(list->cell(0, 0), QStringLiteral("4"));
    list->lineEdit()->setText(QStringLiteral("7"));  // only an exact order positions it
    EXPECT_EQ(list->positioned_row(), 0);
    EXPECT_EQ(list->cell(0, 2), QStringLiteral("رضايي"));
    test_typing::choose(list, QStringLiteral("77"));
    ASSERT_TRUE(g->finish_editing());
    EXPECT_EQ(g->cell(0, column("program")), QStringLiteral("77"));
    // A value list also takes a typed text.
    list = open_list(g, 1, column("doreh"));
    ASSERT_NE(list, nullptr);
    // This stage is not in the list, and the cell accepts it all the same.
    list->lineEdit()->setText(QStringLiteral("پيچش"));
    ASSERT_TRUE(g->finish_editing());
    EXPECT_EQ(g->cell(1, column("doreh")), QStringLiteral("پيچش"));

    // A machine and a date are filled in last, because the save is refused without them.
    test_typing::choose(w->machine_list, QStringLiteral("1"));
    w->mdate->set_date_text(QStringLiteral("1402/07/05"));
    w->m_update->click();
    ASSERT_TRUE(said.notices.isEmpty()) << said.notices.join(QLatin1Char('|')).toStdString();
    db::row_set r = conn().query(QStringLiteral("SELECT part, program, doreh, tavagof FROM tolid_daily_gelvar ORDER BY radif"));
    ASSERT_EQ(r.record_count(), 2);
    // The first stored row has 77 and not 4. The texts beside it are trimmed before they are
    // compared, so blanks stored around them do not matter.
    EXPECT_EQ(r.field(QStringLiteral("program")).toInt(), 77);
    EXPECT_EQ(r.text(QStringLiteral("doreh")).trimmed(), QStringLiteral("كشش"));
    EXPECT_EQ(r.text(QStringLiteral("tavagof")).trimmed(), QStringLiteral("برق"));
}

TEST_F(daily_sheet_window_test, a_machine_must_be_chosen_from_the_list) {
    auto w = open();
    w->m_append->click();
    w->mdate->set_date_text(QStringLiteral("1402/07/05"));
    // Date and part are valid, so the missing machine is the only reason left for a refusal.
    test_typing::type_into(w->SSDBGRID1, 0, 0, QStringLiteral("P1"));
    w->m_update->click();
    EXPECT_EQ(said.notices, QStringList{daily_no_machine});
    EXPECT_TRUE(w->machine_list->hasFocus());
    // A code that is no machine's is refused when left; an emptied combo
    // empties the machine.
    w->machine_list->setEditText(QStringLiteral("7"));
    w->mshift->setFocus();
    QApplication::processEvents();
    // The notice of the refused save is still in the list, so the newest one is compared.
    EXPECT_EQ(said.notices.last(), text_input::invalid_entry_text);
    // A real machine is chosen first, so that the boxes have something to lose when the combo is
    // emptied.
    test_typing::choose(w->machine_list, QStringLiteral("1"));
    w->machine_list->setFocus();
    w->machine_list->setEditText(QString());
    w->mshift->setFocus();
    EXPECT_EQ(w->mmachine->text(), QString());
    EXPECT_EQ(w->mname->text(), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_daily_gelvar")), 0);
}

TEST_F(daily_sheet_window_test, part_cells_take_active_parts_then_active_raw_materials_after_a_change) {
    // P1 stays active but is no longer an active raw material, P2 is inactive as a part, and P3 is
    // left as it was. P1 is therefore accepted before the change and refused after it, while P3
    // passes even then.
    conn().exec(QStringLiteral("UPDATE stock_part SET active_mavad = 0 WHERE number = 'P1'"));
    conn().exec(QStringLiteral("UPDATE stock_part SET active = 0 WHERE number = 'P2'"));
    // The count is taken before the window opens and compared with itself, since earlier reads in
    // the same process may already have raised it.
    const int reads = main_window::times_read(QStringLiteral("list_part"));
    auto w = open();
    // The part list is read when a cell first wants it, not at the opening.
    EXPECT_EQ(main_window::times_read(QStringLiteral("list_part")), reads);
    w->m_append->click();
    ui::item_grid* g = w->SSDBGRID1;
    test_typing::type_into(g, 0, 0, QStringLiteral("P1"));
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("نام P1"));
    // An inactive part is refused with the notice and makes no line.
    const auto refused = [&](const QString& code) {
        // Old notices are cleared so that the comparison sees only those of this code. The second
        // line is used each time, because the first holds the accepted P1.
        said.notices.clear();
        type_cell(g, 1, 0, code);
        QTest::qWait(50);
        EXPECT_EQ(said.notices, QStringList{text_input::invalid_entry_text}) << code.toStdString();
        // The refused editor is given up, so the next code can be typed into the same cell; the
        // count of 1 shows that no line was left behind.
        test_support::abandon_refused(g);
        EXPECT_EQ(g->data_row_count(), 1);
    };
    refused(QStringLiteral("P2"));
    // Once the part table has changed, only active raw materials are taken.
    startup::update_tables_status(conn(), QStringLiteral("stock_part"), company);
    refused(QStringLiteral("P1"));
    type_cell(g, 1, 0, QStringLiteral("P3"));
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("نام P3"));
}

TEST_F(daily_sheet_window_test, without_the_update_right_the_sheet_is_only_shown) {
    // The right is taken away before the window opens. The first test shows that m_append is
    // enabled at this point when the right is there, so its state here comes from the missing
    // right.
    startup::login_state_mut().right_tolid_updateable = false;
    auto w = open();
    for (QPushButton* b : {w->m_append, w->m_update, w->m_cancel, w->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

}  // namespace
