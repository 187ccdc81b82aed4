/*
 * Drives the machine card window with simulated mouse clicks and key strokes, then checks the
 * outcome in its widgets and in the tables tolid_machine and tolid_machine_radif. Each test opens
 * its own window over the fixture's connection, after the setup has stored the product formulas
 * that first decide which products the grid accepts. What the window says is read back from
 * notices, short_notices and questions. These lists accumulate, so a test clears them before a
 * step whose messages it compares as a whole list.
 */
#include "production/window_fixture.h"

#include "production/formulas/formula_texts.h"
#include "production/formulas/machine_window.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "startup/table_status.h"
#include "support/grid_typing.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace production;

namespace {

class machine_window_test : public production_window_test {
protected:
    void SetUp() override {
        // The base setup has to come first, because the loop below already writes through its
        // connection.
        production_window_test::SetUp();
        // P1 and P2 have product formulas; only they are offered.
        for (const char* p : {"P1", "P2"}) {
            formula_screen f;
            f.part_code = QString::fromLatin1(p);
            f.materials = {line("M1", "1", "1")};
            // The last character of the code becomes the number passed along: for "P2", '2' - '0'
            // gives 2. This works only for codes with a single digit in second place.
            write_formula(conn(), product_formula(), f, p[1] - '0', company);
        }
    }
    std::unique_ptr<machine_window> open() { return shown(std::make_unique<machine_window>(&conn(), prompts())); }
    // New, a name, Save.
    static void enter_machine(machine_window& w, const QString& name) {
        // The keys are sent straight to Mname, wherever New has put the focus. Whether the save
        // succeeded is not checked here, so a caller that depends on it counts the rows itself.
        QTest::mouseClick(w.m_append, Qt::LeftButton);
        QTest::keyClicks(w.Mname, name);
        QTest::mouseClick(w.m_update, Qt::LeftButton);
    }
};

TEST_F(machine_window_test, a_machine_is_entered_with_its_products_by_keyboard) {
    auto w = open();
    // With no machine stored the window starts empty: New is available, while Save and the name
    // field stay disabled until New is pressed.
    EXPECT_EQ(w->controller().mode(), browse::browse_mode::empty);
    EXPECT_TRUE(w->m_append->isEnabled());
    EXPECT_FALSE(w->m_update->isEnabled());
    EXPECT_FALSE(w->Mname->isEnabled());

    QTest::mouseClick(w->m_append, Qt::LeftButton);
    EXPECT_TRUE(w->MNUMBER->hasFocus());
    EXPECT_FALSE(w->mserial->isEnabled());
    // Saving without a name is refused and moves the focus to the missing field. value(0) yields
    // an empty string when there is no notice, so the comparison fails instead of reading past the
    // list.
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(notices.value(0), machine_no_name);
    EXPECT_TRUE(w->Mname->hasFocus());
    QTest::keyClicks(w->Mname, QStringLiteral("press"));
    // The focus changes are part of the check. "12x00" leaves 1200 in the field, leaving it shows
    // 1,200, and entering it again brings back the plain 1200 for typing.
    w->mmoney->setFocus();
    QTest::keyClicks(w->mmoney, QStringLiteral("12x00"));  // the letter is refused
    w->mlatin->setFocus();
    EXPECT_EQ(w->mmoney->text(), QStringLiteral("1,200"));
    // Figures are shown from the right and typed from the left, the Latin
    // name from the left, on the screen of the right-to-left window.
    EXPECT_EQ(on_screen(w->mmoney), Qt::AlignRight);
    EXPECT_EQ(on_screen(w->mlatin), Qt::AlignLeft);
    w->mmoney->setFocus();
    EXPECT_EQ(w->mmoney->text(), QStringLiteral("1200"));
    EXPECT_EQ(on_screen(w->mmoney), Qt::AlignLeft);

    notices.clear();
    // Columns 0 and 1 fill each other: a typed code brings the product's name, and a typed name
    // brings its code.
    type_cell(w->SSDBGrid1, 0, 0, QStringLiteral("P1"));
    EXPECT_EQ(w->SSDBGrid1->cell(0, 1), QStringLiteral("نام P1"));
    type_cell(w->SSDBGrid1, 0, 2, QStringLiteral("2.5"));
    type_cell(w->SSDBGrid1, 1, 1, QStringLiteral("نام P2"));
    EXPECT_EQ(w->SSDBGrid1->cell(1, 0), QStringLiteral("P2"));
    // P3 has no formula: refused with the notice, the row keeps P2 and the
    // cell its editor.
    type_cell(w->SSDBGrid1, 1, 0, QStringLiteral("P3"));
    // The wait runs the event loop, so that work queued by the refusal is done before the notices
    // are compared.
    QTest::qWait(50);
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    EXPECT_EQ(w->SSDBGrid1->cell(1, 0), QStringLiteral("P2"));
    EXPECT_TRUE(w->SSDBGrid1->editing());
    // The refused editor is still open and has to be given up before another cell can be typed
    // into.
    test_support::abandon_refused(w->SSDBGrid1);
    // An emptied code empties its name: the row holds no product.
    type_cell(w->SSDBGrid1, 1, 0, QString());
    EXPECT_EQ(w->SSDBGrid1->cell(1, 1), QString());
    // The grid now holds P1 in row 0, no product in row 1 and P2 in row 2. P2 is therefore
    // expected with radif 2 although only two lines are stored.
    type_cell(w->SSDBGrid1, 2, 0, QStringLiteral("P2"));
    type_cell(w->SSDBGrid1, 2, 2, QStringLiteral("4"));
    notices.clear();
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{browse::saved_notice});
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    EXPECT_EQ(w->mmoney->text(), QStringLiteral("1,200"));
    // The thousands separator belongs to the display only; the table holds the bare figure.
    EXPECT_EQ(text(QStringLiteral("SELECT money FROM tolid_machine")), QStringLiteral("1200"));
    // The P3 row without a product is not stored; the P2 row keeps its place.
    db::row_set lines = conn().query(QStringLiteral("SELECT part, radif FROM tolid_machine_radif ORDER BY radif"));
    // A wrong count must stop the test here, since the next checks index the second row.
    ASSERT_EQ(lines.record_count(), 2);
    EXPECT_EQ(lines.rows()[1][0].toString(), QStringLiteral("P2"));
    EXPECT_EQ(lines.rows()[1][1].toInt(), 2);
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 2);
    EXPECT_FALSE(w->m_cancel->isEnabled());
    EXPECT_TRUE(w->m_delete->isEnabled());
}

TEST_F(machine_window_test, list_tab_browsing_and_a_renumbering_delete) {
    auto w = open();
    for (const char* n : {"m1", "m2", "m3"})
        enter_machine(*w, QString::fromLatin1(n));
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_machine")), 3);
    QTest::mouseClick(w->m_first, Qt::LeftButton);
    // Previous on the first machine stays where it is, so the following Next leads to m2.
    QTest::mouseClick(w->m_pre, Qt::LeftButton);
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    QTest::mouseClick(w->m_next, Qt::LeftButton);
    EXPECT_EQ(w->Mname->text(), QStringLiteral("m2"));

    // During New the list tab cannot be chosen.
    QTest::mouseClick(w->m_append, Qt::LeftButton);
    w->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    // Cancelling New returns to the machine shown before it, here m2, not to the first or last
    // one.
    QTest::mouseClick(w->m_cancel, Qt::LeftButton);
    EXPECT_EQ(w->Mname->text(), QStringLiteral("m2"));

    // The list opens on the card's machine, row 1 for m2. Choosing row 0 and going back to the
    // card loads m1.
    w->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w->SSDBGrid2->data_row_count(), 3);
    EXPECT_EQ(w->SSDBGrid2->currentRow(), 1);
    w->SSDBGrid2->setCurrentCell(0, 0);
    w->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(w->Mname->text(), QStringLiteral("m1"));

    // A machine on a card is neither changed nor deleted.
    conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, machine) VALUES (1, 1, ?, 1)"), {company});
    notices.clear();
    // Save is refused even though nothing was edited, and the two notices must come in this order.
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(notices, (QStringList{machine_on_cards, machine_unchangeable}));
    QTest::mouseClick(w->m_delete, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_machine")), 3);

    // Next moves on to m2, which is on no card. Deleting it closes the gap in the serials: m3 goes
    // from 3 to 2 and is the machine then shown.
    QTest::mouseClick(w->m_next, Qt::LeftButton);
    QTest::mouseClick(w->m_delete, Qt::LeftButton);
    EXPECT_EQ(questions.back(), browse::delete_question);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_machine")), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT name FROM tolid_machine WHERE serial = 2")), QStringLiteral("m3"));
    EXPECT_EQ(w->Mname->text(), QStringLiteral("m3"));
}

TEST_F(machine_window_test, without_the_update_right_nothing_can_be_changed_and_esc_closes) {
    {
        // The inner scope destroys this window before the right is withdrawn. The machine it saves
        // gives the second window a record to browse.
        auto w = open();
        enter_machine(*w, QStringLiteral("m1"));
    }
    startup::login_state_mut().right_tolid_updateable = false;
    auto w = open();
    for (QPushButton* b : {w->m_append, w->m_update, w->m_cancel, w->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->m_first->isEnabled());
    // Moving to a record must not switch Delete back on.
    QTest::mouseClick(w->m_first, Qt::LeftButton);
    EXPECT_FALSE(w->m_delete->isEnabled());
    QTest::keyClick(w->Mname, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// A product is picked from the list with the mouse; once the part master
// has changed, the list offers the active products, formula or not.
TEST_F(machine_window_test, products_are_picked_by_mouse_and_the_list_follows_the_part_master) {
    auto w = open();
    QTest::mouseClick(w->m_append, Qt::LeftButton);
    ui::item_grid* g = w->SSDBGrid1;
    ui::data_combo* list = open_cell_list(g, 0, 1);
    ASSERT_NE(list, nullptr);
    // The two entries are P1 and P2, the products given formulas in the setup.
    EXPECT_EQ(list->row_count(), 2);
    const int second = list->row_of(QStringLiteral("نام P2"));
    ASSERT_GE(second, 0);
    click_list_row(list, second);
    // The picked entry has to be committed from the cell's editor before the row is read.
    ASSERT_TRUE(g->finish_editing());
    EXPECT_EQ(g->data_rows(), (std::vector<QStringList>{{QStringLiteral("P2"), QStringLiteral("نام P2"), QString()}}));

    conn().exec(QStringLiteral("UPDATE stock_part SET active_product = 0 WHERE number = 'P6'"));
    // Reporting stock_part as changed is what makes the open window switch lists. P3, which has no
    // formula, is now accepted, and P6, just made inactive, is refused.
    startup::update_tables_status(conn(), QStringLiteral("stock_part"), company);
    type_cell(g, 1, 0, QStringLiteral("P3"));
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("نام P3"));
    type_cell(g, 2, 0, QStringLiteral("P6"));
    QTest::qWait(50);
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    test_support::abandon_refused(g);
    // Only the rows of P2 and P3 count; the abandoned P6 entry leaves none.
    EXPECT_EQ(g->data_row_count(), 2);
}

}  // namespace

namespace {

// A sibling program changes the machine's head or one of its lines while
// the card shows it: the card's save is refused with nothing written, and
// keeps what was typed.
TEST_F(machine_window_test, a_machine_changed_elsewhere_since_it_was_read_is_never_overwritten) {
    struct race {
        const char* name;
        const char* elsewhere;
    };
    const race races[] = {
        {"the head", "UPDATE tolid_machine SET attach = 'B' WHERE serial = 1"},
        {"a line", "UPDATE tolid_machine_radif SET quantity = 9 WHERE serial = 1"},
    };
    for (const race& r : races) {
        SCOPED_TRACE(r.name);
        // Both tables are emptied for each round, because the previous round's machine and its
        // outside change are still stored.
        conn().exec(QStringLiteral("DELETE FROM tolid_machine"));
        conn().exec(QStringLiteral("DELETE FROM tolid_machine_radif"));
        conn().exec(QStringLiteral("INSERT INTO tolid_machine (serial, company, name) VALUES (1, ?, 'press')"), {company});
        conn().exec(QStringLiteral("INSERT INTO tolid_machine_radif (serial, company, radif, part, quantity) "
                                   "VALUES (1, ?, 0, 'P1', 2)"),
                    {company});
        auto w = open();
        // The card must have read the machine before the other connection changes it, otherwise
        // its copy would not be out of date.
        ASSERT_EQ(w->Mname->text(), QStringLiteral("press"));
        second_connection()->exec(QString::fromLatin1(r.elsewhere));
        questions.clear();
        short_notices.clear();
        // The offer to read the machine again is declined, which is why the typed name is expected
        // to remain on the card.
        answer = false;
        w->Mname->setText(QStringLiteral("A-typed"));
        QTest::mouseClick(w->m_update, Qt::LeftButton);
        EXPECT_EQ(questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
        EXPECT_TRUE(short_notices.isEmpty());
        EXPECT_EQ(w->Mname->text(), QStringLiteral("A-typed"));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM tolid_machine WHERE serial = 1")).toString(),
                  QStringLiteral("press"));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tolid_machine_radif WHERE serial = 1")).toInt(), 1);
    }
}

}  // namespace
