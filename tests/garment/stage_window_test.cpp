/*
 * Drives the stage window through its widgets: keys, clicks and focus changes go in, and box
 * texts, enabled buttons, stored rows and collected notices are read back. The parameterised
 * fixture takes one entry of stages() per case, so its tests rely on what the five share and check
 * for null the boxes that some stages lack. Further tests cover the packing print, the finalise
 * dialog, dyeing's amount box, the stage lookup and the batches offered. The sheet to show, the
 * rights and the folders are shared state that a window reads, so tests set them before opening
 * one.
 */
#include "garment/garment_fixture.h"
#include "production/window_fixture.h"
#include "production/window_typing.h"

#include "garment/sheet/finalise_dialog.h"
#include "garment/sheet/sheet_widgets.h"
#include "garment/stage/stage_print.h"
#include "garment/stage/stage_window.h"
#include "main_window/print/print_dispatch.h"
#include "startup/table_status.h"
#include "support/grid_typing.h"
#include "support/preview_texts.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/text/text_input.h"
#include "platform/ui/beep.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace garment;

namespace {

// One finishing stage per case: every line below holds for each of the five.
class stage_window_test : public production_window_test, public ::testing::WithParamInterface<int> {
protected:
    // The folder for grid layouts has to exist before a window opens, since the first test looks
    // for the files written there. The sheet to show outlives a window, so a value left by another
    // test would open the wrong sheet.
    void SetUp() override {
        production_window_test::SetUp();
        put_garment_masters(conn(), company);
        startup::to_show() = {};
        auto& s = startup::login_state_mut();
        s.layout_report_folder = folder() + QStringLiteral("/grids");
        QDir().mkpath(s.layout_report_folder);
    }
    void TearDown() override {
        startup::login_state_mut().layout_report_folder.clear();
        startup::to_show() = {};
        // A test's hook counts in a local variable by reference; left in place, the next beep
        // would write to a variable that no longer exists.
        ui::set_beep_hook({});
        production_window_test::TearDown();
    }
    // The parameter is an index into stages(), so the instantiation's range has to stay within
    // that list.
    const stage& st() const { return stages()[std::size_t(GetParam())]; }
    // The window gets the fixture's prompts: what it reports ends up in notices and short_notices,
    // and its questions are answered from answer.
    std::unique_ptr<stage_window> open() { return shown(std::make_unique<stage_window>(st(), &conn(), prompts())); }

    // A stored sheet as the save leaves it: one row per line, the header on
    // every row; worker C1, two lines of P1 and P2.
    void put_sheet(qint64 serial, const QString& date = QStringLiteral("1402/03/01"), const QString& attach = {}) {
        int radif = 0;
        for (const char* part : {"P2", "P1"}) {
            ++radif;
            conn().exec(QStringLiteral("INSERT INTO ") + st().table +
                            QStringLiteral(" (serial, date, company, attach, part, person, cargah, quantity, fee, radif, "
                                           "serial_boresh, size, color) VALUES (?, ?, ?, ?, ?, 'C1', 'کارگاه 1', ?, 100, ?, 0, "
                                           "'L', 'آبي')"),
                        {serial, date, company, attach.isEmpty() ? QStringLiteral("برگه %1").arg(serial) : attach,
                         QString::fromLatin1(part), 10 * radif, radif});
        }
    }
    // Stores sheets 1 to n, two rows each, so row counts in the tests are twice the number of
    // sheets.
    void put_sheets(int n) {
        for (int i = 1; i <= n; ++i)
            put_sheet(i);
    }
    // A cutting sheet naming batch `batch`, for the batch picker.
    void put_batch(int serial, int batch) {
        // P1 is a known product and batel is 0; a void cutting sheet or one of an unknown product
        // would not be offered as a batch.
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, date, part, serial_boresh, cargah, batel, company) "
                                   "VALUES (?, '1402/01/01', 'P1', ?, 'کارگاه 1', 0, ?)"),
                    {serial, batch, company});
    }
    // The names come out in the order the buttons are passed, so an expected list has to follow
    // the order of the call.
    static QStringList enabled_of(std::initializer_list<QPushButton*> buttons) {
        QStringList out;
        for (QPushButton* b : buttons)
            if (b->isEnabled())
                out << b->objectName();
        return out;
    }
    QStringList column(const QString& sql) {
        QStringList out;
        for (const QVariantList& r : conn().query(sql).rows())
            out << r.value(0).toString().trimmed();
        return out;
    }
    // The first processEvents lets the box take the focus before it loses it. The wait afterwards
    // runs the event loop, so anything queued by the focus change is done before the test looks at
    // notices or focus.
    static void leave(QWidget* from, QWidget* to) {
        from->setFocus();
        QApplication::processEvents();
        to->setFocus();
        QTest::qWait(20);
    }
};

// Each window is closed before the next opens, and each reads the table and the sheet to show as
// they are at that moment.
TEST_P(stage_window_test, opens_with_its_caption_on_the_last_sheet_on_the_sheet_to_show_or_cleared) {
    {
        // A company without sheets: the cleared screen, only new usable.
        auto w = open();
        EXPECT_EQ(w->windowTitle(), st().caption);
        EXPECT_EQ(w->objectName(), st().form);
        EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
        // With no sheet there is nothing to browse, save, cancel or delete, so new is the one way
        // on.
        EXPECT_EQ(enabled_of({w->m_first, w->m_pre, w->m_next, w->m_last, w->m_append, w->m_update, w->m_cancel,
                              w->m_delete}),
                  QStringList{QStringLiteral("m_append")});
        EXPECT_FALSE(w->mdate->isEnabled());
        EXPECT_FALSE(w->list_person->isEnabled());
        // The grids' layout files are named after the table, and the
        // window's name finds them whatever its letter case.
        const QString folder = startup::login_state().layout_report_folder;
        // The window has two grids: the first one's file bears the table's name, the second one's
        // the same name with a 1 added.
        for (const QString& file : {st().table + QStringLiteral(".grd"), st().table + QStringLiteral("1.grd")})
            EXPECT_TRUE(QFile::exists(folder + u'/' + file)) << file.toStdString();
        EXPECT_EQ(QFileInfo(ui::grid_layout_path(st().form, 2)).fileName(), st().table + QStringLiteral("1.grd"));
    }
    put_sheets(3);
    {
        auto w = open();
        EXPECT_EQ(w->mserial->text(), QStringLiteral("3"));
        EXPECT_EQ(w->MATTACH->text(), QStringLiteral("برگه 3"));
        EXPECT_EQ(w->list_person->currentText(), QStringLiteral("برشکار1 خانواده"));
        EXPECT_EQ(w->mperson->text(), QStringLiteral("C1"));
        // Lines in radif order, the product's name beside its code.
        ASSERT_EQ(w->ssdbgrid2->data_row_count(), 2);
        // The cells are name, quantity, fee, code, size and colour. The stored row has just the
        // code; the name is looked up.
        EXPECT_EQ(w->ssdbgrid2->data_rows()[0],
                  (QStringList{QStringLiteral("نام P2"), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("P2"),
                               QStringLiteral("L"), QStringLiteral("آبي")}));
        EXPECT_EQ(w->SSTab1->currentIndex(), int(sheet_window::sheet_page));
    }
    // st().to_show is a pointer to member: it selects the field that belongs to this stage, so the
    // same line works for all five.
    startup::to_show().*(st().to_show) = 2;
    EXPECT_EQ(open()->mserial->text(), QStringLiteral("2"));
    // A to-show value naming no sheet falls back to the last one.
    startup::to_show().*(st().to_show) = 9;
    EXPECT_EQ(open()->mserial->text(), QStringLiteral("3"));
}

TEST_P(stage_window_test, without_the_update_right_new_save_cancel_and_delete_stay_disabled_also_after_switching) {
    // Taken away before the window opens, so it holds from the first setting of the buttons.
    startup::login_state_mut().right_tolid_updateable = false;
    // The first round shows the cleared screen, where new would be usable with the right; the
    // second adds two sheets, where delete would be as well.
    for (int sheets : {0, 2}) {
        if (sheets)
            put_sheets(sheets);
        auto w = open();
        const auto four = [&] { return enabled_of({w->m_append, w->m_update, w->m_cancel, w->m_delete}); };
        EXPECT_EQ(four(), QStringList()) << sheets;
        // A second window takes the activation and gives it back, then a browse step follows. Both
        // are moments at which the window may set its buttons again, and neither may bring the
        // four back.
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->m_first->click();
        EXPECT_EQ(four(), QStringList()) << sheets;
    }
}

TEST_P(stage_window_test, browsing_walks_the_listed_sheets_and_without_a_list_the_table) {
    put_sheets(9);
    auto w = open();
    // The list is filled by hand with nothing but serials, which shows that browsing needs no
    // other column of it.
    const int key = w->SSDBGrid1->column_of(QStringLiteral("serial"));
    std::vector<QStringList> listed;
    // Serial 3 is there twice, as a search gives a row per line. One step on from 3 has to reach
    // 7, not the second row of 3.
    for (int serial : {3, 3, 7, 9}) {
        QStringList row;
        for (int c = 0; c < w->SSDBGrid1->columnCount(); ++c)
            row << (c == key ? QString::number(serial) : QString());
        listed.push_back(row);
    }
    w->SSDBGrid1->set_rows(listed);
    w->SSDBGrid1->setCurrentCell(0, 0);
    // Brings the sheet shown in line with the list's current row; the steps below start from
    // there.
    w->controller().show(3);
    struct step {
        QPushButton* button;
        const char* shown;
    };
    // From 3 the walk goes 7, 9, and stays on 9 at the end. Sheets 4 to 6 and 8 exist in the table
    // but are not in the list, so they are passed over.
    for (const step& s : std::initializer_list<step>{{w->m_next, "7"}, {w->m_next, "9"}, {w->m_next, "9"},
                                                     {w->m_pre, "7"}, {w->m_first, "3"}, {w->m_last, "9"}}) {
        s.button->click();
        EXPECT_EQ(w->mserial->text(), QString::fromLatin1(s.shown)) << s.button->objectName().toStdString();
    }
    // The list emptied: browsing walks the table again, 8 included.
    w->SSDBGrid1->clear_rows();
    // The list went from 7 to 9; from the table the next one is 8, which shows that the emptied
    // list no longer counts.
    w->controller().show(7);
    w->m_next->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("8"));
    EXPECT_EQ(w->MATTACH->text(), QStringLiteral("برگه 8"));
}

TEST_P(stage_window_test, new_keeps_the_date_and_empties_the_rest_and_cancel_shows_the_sheet_again) {
    // Sheet 12 alone has the date 05/10, so the date kept by new can come from no other sheet.
    // With more than nine sheets, the last by number is also not the last by text, which would be
    // 9.
    for (int i = 1; i <= 12; ++i)
        put_sheet(i, i == 12 ? QStringLiteral("1390/05/10") : QStringLiteral("1390/05/01"));
    auto w = open();
    ASSERT_EQ(w->mserial->text(), QStringLiteral("12"));
    w->m_append->click();
    EXPECT_EQ(w->mdate->date_text(), QStringLiteral("1390/05/10"));
    EXPECT_TRUE(w->mdate->hasFocus());
    EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
    EXPECT_EQ(w->ssdbgrid2->data_row_count(), 0);
    // The batch is held twice, in the picker and in the box of the chosen batch; both go to 0 and
    // not to empty.
    EXPECT_EQ(w->mserial_boresh->currentText(), QStringLiteral("0"));
    EXPECT_EQ(w->m_serial_boresh->text(), QStringLiteral("0"));
    for (QLineEdit* b : {w->mperson, w->mperson_name, w->MATTACH})
        EXPECT_EQ(b->text(), QString()) << b->objectName().toStdString();
    EXPECT_EQ(w->list_person->currentText(), QString());
    // Boxes that a stage does not have are null pointers, so each is checked before it is read.
    for (QComboBox* b : {w->mcargah, w->mtype, w->mno_machine}) {
        if (b) {
            EXPECT_EQ(b->currentText(), QString()) << b->objectName().toStdString();
        }
    }
    if (w->mkilo) {
        EXPECT_EQ(w->mkilo->text(), QString());
    }
    EXPECT_TRUE(w->list_person->isEnabled());
    // Browsing and another new are shut while a sheet is being entered; the way out is to save or
    // to cancel.
    EXPECT_EQ(enabled_of({w->m_first, w->m_next, w->m_append, w->m_cancel, w->m_update}),
              (QStringList{QStringLiteral("m_cancel"), QStringLiteral("m_update")}));

    // The date stays from the sheet before; a sheet without a worker is
    // refused with the stage's notice and writes nothing.
    w->m_update->click();
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.last(), st().no_worker_notice);
    // Twelve sheets of two lines each make 24 rows, the same as before the refused save.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM ") + st().table).toInt(), 24);

    // Cancel reads sheet 12 again: its two lines and its note return although the screen had been
    // emptied.
    w->m_cancel->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("12"));
    EXPECT_EQ(w->ssdbgrid2->data_row_count(), 2);
    EXPECT_EQ(w->MATTACH->text(), QStringLiteral("برگه 12"));
    EXPECT_TRUE(w->m_next->isEnabled());
    EXPECT_TRUE(w->m_append->isEnabled());
}

// Both pickers are taken through the same steps: a text naming no entry is refused on leaving and
// the focus goes back, then a whole entry is accepted without the list being opened.
TEST_P(stage_window_test, a_batch_or_worker_typed_naming_no_entry_is_refused_and_keeps_the_focus_and_a_whole_one_is_taken) {
    put_batch(1, 5);
    put_sheets(1);
    auto w = open();
    // The pickers can be typed into while a new sheet is entered.
    w->m_append->click();
    struct typed_case {
        ui::data_combo* box;
        QString none;  // names no entry
        QString text;
    };
    // Batch 6 is not offered, since put_batch stored just 5. The worker's text is the beginning of
    // a listed name, so this also shows that a beginning is not completed to the entry.
    for (const typed_case& c : {typed_case{w->mserial_boresh, QStringLiteral("6"), QStringLiteral("5")},
                                typed_case{w->list_person, QStringLiteral("برشکار2"), QStringLiteral("برشکار2 خانواده")}}) {
        notices.clear();
        c.box->setFocus();
        c.box->setEditText(c.none);
        leave(c.box, w->MATTACH);
        ASSERT_FALSE(notices.isEmpty()) << c.box->objectName().toStdString();
        EXPECT_EQ(notices.last(), text_input::invalid_entry_text);
        EXPECT_TRUE(c.box->hasFocus()) << c.box->objectName().toStdString();
        // Typed whole, the entry is taken as picked.
        notices.clear();
        c.box->setEditText(c.text);
        leave(c.box, w->MATTACH);
        EXPECT_TRUE(notices.isEmpty()) << c.box->objectName().toStdString();
    }
    // Taking an entry also fills the boxes tied to it: the chosen batch, and the worker's code and
    // name.
    EXPECT_EQ(w->m_serial_boresh->text(), QStringLiteral("5"));
    EXPECT_EQ(w->mperson->text(), QStringLiteral("C2"));
    EXPECT_EQ(w->mperson_name->text(), QStringLiteral("برشکار2 خانواده"));
    // Clearing the batch empties the chosen batch.
    w->mserial_boresh->setEditText(QString());
    // This follows the edit at once; the picker does not have to be left first.
    EXPECT_EQ(w->m_serial_boresh->text(), QString());
}

// On leaving the name cell, the typed text is matched with the products on offer. A match writes
// the listed spelling and the code; otherwise the code is empty, and a sheet cannot be saved with
// such a line.
TEST_P(stage_window_test, a_product_name_is_rewritten_as_listed_and_refused_when_no_product_is_listed) {
    put_sheets(1);
    {
        auto w = open();
        w->m_append->click();
        // The blanks around the name do not hinder the match, and the cell ends up without them.
        test_support::type_cell(w->ssdbgrid2, 0, stage_cells::part_name, QStringLiteral("  نام P3 "));
        EXPECT_EQ(w->ssdbgrid2->cell(0, stage_cells::part_name), QStringLiteral("نام P3"));
        EXPECT_EQ(w->ssdbgrid2->cell(0, stage_cells::part), QStringLiteral("P3"));
        // A name with a quote is looked up as written: no product, no code.
        test_support::type_cell(w->ssdbgrid2, 0, stage_cells::part_name, QStringLiteral("نام 'P3"));
        EXPECT_EQ(w->ssdbgrid2->cell(0, stage_cells::part), QString());
    }
    // No product is offered any more, so even a name spelled exactly as stored has to be refused.
    conn().exec(QStringLiteral("UPDATE stock_part SET active_product = 0"));
    // As the parts window marks its change: the kept parts list reads again.
    startup::update_tables_status(conn(), QStringLiteral("stock_part"), company);
    // A new window, opened after the change was marked, so its parts list is the one read again.
    auto w = open();
    w->m_append->click();
    notices.clear();
    test_support::type_cell(w->ssdbgrid2, 0, stage_cells::part_name, QStringLiteral("نام P3"));
    // The refusal may come after the cell has closed, so the event loop gets time to run before
    // the notices are read.
    QTest::qWait(20);
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.last(), text_input::invalid_entry_text);
    EXPECT_EQ(w->ssdbgrid2->cell(0, stage_cells::part), QString());
}

// Typed key by key, the first letters of a listed product stay as typed
// and name no product: the cell keeps them, refused, with no code.
TEST_P(stage_window_test, the_first_letters_of_a_product_typed_key_by_key_name_no_product) {
    // Adds a product whose name is long enough to stop in the middle: three letters are typed
    // first, the remaining two later.
    conn().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, active, active_product) "
                               "VALUES (?, 'SH', 'شلوار', 1, 1)"),
                {company});
    put_sheets(1);
    auto w = open();
    w->m_append->click();
    notices.clear();
    ui::item_grid* g = w->ssdbgrid2;
    g->setFocus();
    // F2 opens the editor on the current cell without putting any letter into it.
    g->setCurrentCell(0, stage_cells::part_name);
    QTest::keyClick(g, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(g->cell_editor());
    ASSERT_NE(combo, nullptr);
    // The keys go to the line edit inside the combo, one by one, as a completer would see them.
    test_support::type_keys(combo->lineEdit(), QStringLiteral("شلو"));
    // Nothing completed while typing.
    EXPECT_EQ(combo->currentText(), QStringLiteral("شلو"));
    // Tab tries to leave the cell, and this is when the unfinished name is checked.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
    QTest::qWait(20);
    // Refused without a notice, the cell and its code emptied, the editor
    // kept open on the typed text with the focus: the next keys are added.
    QWidget* editor = g->cell_editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(g->cell(0, stage_cells::part_name), QString());
    EXPECT_EQ(g->cell(0, stage_cells::part), QString());
    auto* again = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentText(), QStringLiteral("شلو"));
    EXPECT_TRUE(again->lineEdit()->hasFocus());
    // Moves the cursor to the end and drops any selection; otherwise the next key could replace
    // the three letters kept.
    again->lineEdit()->end(false);
    // The keys go to whichever widget has the focus, so this step also fails if the refusal left
    // the focus elsewhere.
    test_support::type_keys(QApplication::focusWidget(), QStringLiteral("ار"));
    EXPECT_EQ(again->currentText(), QStringLiteral("شلوار"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(g->cell(0, stage_cells::part_name), QStringLiteral("شلوار"));
    EXPECT_EQ(g->cell(0, stage_cells::part), QStringLiteral("SH"));
}

// Size and colour come with the product and ignore keys silently, while quantity and fee take
// figures and beep once for each letter they refuse.
TEST_P(stage_window_test, size_and_colour_take_no_key_and_quantity_and_fee_beep_at_a_letter) {
    put_sheets(1);
    auto w = open();
    int beeps = 0;
    ui::set_beep_hook([&] { ++beeps; });
    ui::item_grid* g = w->ssdbgrid2;
    struct key_case {
        int column;
        QString typed;
        QString kept;  // the cell's text after the keys
        int beeps;
    };
    // From "1a,2.5" the letter is dropped with one beep and "1,2.5" stays as typed; the grouping
    // is not put in order. From "x7" the 7 stays. Size and colour keep what put_sheet stored.
    for (const key_case& c : {key_case{stage_cells::size, QStringLiteral("XL"), QStringLiteral("L"), 0},
                              key_case{stage_cells::color, QStringLiteral("ab"), QStringLiteral("آبي"), 0},
                              key_case{stage_cells::quantity, QStringLiteral("1a,2.5"), QStringLiteral("1,2.5"), 1},
                              key_case{stage_cells::fee, QStringLiteral("x7"), QStringLiteral("7"), 1}}) {
        beeps = 0;
        g->setFocus();
        g->setCurrentCell(0, c.column);
        QTest::keyClick(g, Qt::Key_F2);
        // A column that takes no keys may open no editor at all; the cell's text is compared in
        // either case.
        if (QWidget* editor = g->cell_editor()) {
            auto* line = qobject_cast<QLineEdit*>(editor);
            // A combo's keys are handled by its line edit, so both sorts of editor are brought
            // down to that.
            if (auto* combo = qobject_cast<QComboBox*>(editor))
                line = combo->lineEdit();
            ASSERT_NE(line, nullptr);
            // The figure cells are emptied first so that the result is just the typed text. For
            // size and colour the old text has to stay, since it is what must survive.
            if (c.beeps)
                line->clear();
            QTest::keyClicks(line, c.typed);
            QTest::keyClick(line, Qt::Key_Tab);
        }
        EXPECT_EQ(g->cell(0, c.column), c.kept) << c.column;
        EXPECT_EQ(beeps, c.beeps) << c.column;
        // Nor does a key typed on the cell itself open it with that key.
        g->setFocus();
        g->setCurrentCell(0, c.column);
        // Done for size and colour alone: a figure cell may rightly open with a key typed on it.
        if (!c.beeps) {
            QTest::keyClicks(g, QStringLiteral("z"));
            if (QWidget* editor = g->cell_editor())
                QTest::keyClick(editor, Qt::Key_Tab);
            EXPECT_EQ(g->cell(0, c.column), c.kept) << c.column;
        }
    }
}

TEST_P(stage_window_test, a_step_that_finds_no_sheet_clears_and_locks_the_header_and_keeps_the_lines) {
    put_sheets(2);
    auto w = open();
    ASSERT_EQ(w->ssdbgrid2->data_row_count(), 2);
    // The rows go without the window knowing, as when another user deletes them. The window still
    // shows sheet 2 until the next step looks in the table.
    conn().exec(QStringLiteral("DELETE FROM ") + st().table);
    w->m_first->click();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
    EXPECT_EQ(w->MATTACH->text(), QString());
    EXPECT_EQ(w->list_person->currentText(), QString());
    // The header is emptied but the grid is left alone, so the two lines on view no longer belong
    // to the sheet number shown, which is 0.
    EXPECT_EQ(w->ssdbgrid2->data_row_count(), 2);
    EXPECT_FALSE(w->MATTACH->isEnabled());
    EXPECT_EQ(enabled_of({w->m_first, w->m_pre, w->m_next, w->m_last, w->m_append, w->m_update, w->m_cancel,
                          w->m_delete}),
              QStringList{QStringLiteral("m_append")});
}

TEST_P(stage_window_test, f9_narrows_the_windows_own_worker_list_until_the_window_is_left) {
    put_sheets(1);
    auto w = open();
    w->m_append->click();
    ui::data_combo* box = w->list_person;
    box->setFocus();
    // Fills the box with the full list of workers first, so that the smaller count after F9 is the
    // effect of the key.
    box->refill();
    ASSERT_EQ(box->row_count(), 12);
    // The text is looked for anywhere in the name, not just at its start: of the twelve workers,
    // four contain it.
    box->setEditText(QStringLiteral("کار1"));
    QTest::keyClick(box, Qt::Key_F9);
    // برشکار1, برشکار10, برشکار11, برشکار12; the shared list keeps them all.
    EXPECT_EQ(box->row_count(), 4);
    EXPECT_EQ(main_window::cached_list(QStringLiteral("list_person")).record_count(), 12);
    // Giving another window the activation is what ends the narrowing; the box has its twelve rows
    // again without being refilled by the test.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(box->row_count(), 12);
}

// Follows one sheet through its whole life on an empty table: typed, refused, completed, saved,
// found by the search and deleted.
TEST_P(stage_window_test, a_sheet_typed_on_an_empty_company_is_saved_searched_and_deleted) {
    auto w = open();
    w->m_append->click();
    w->mdate->set_date_text(QStringLiteral("1402/05/01"));
    test_typing::choose(w->list_person, QStringLiteral("برشکار2 خانواده"));
    ui::item_grid* g = w->ssdbgrid2;
    // The same figures as in the money rule's cases: 2.5 at 100.4 and 1.2 at 50.
    for (int row = 0; row < 2; ++row) {
        type_cell(g, row, stage_cells::part_name, row == 0 ? QStringLiteral("نام P1") : QStringLiteral("نام P2"));
        type_cell(g, row, stage_cells::quantity, row == 0 ? QStringLiteral("2.5") : QStringLiteral("1.2"));
        type_cell(g, row, stage_cells::fee, row == 0 ? QStringLiteral("100.4") : QStringLiteral("50"));
    }
    ASSERT_EQ(g->data_row_count(), 2);
    // The second line without its quantity: refused, the grid on that line.
    g->set_cell(1, stage_cells::quantity, QString());
    g->setCurrentCell(0, stage_cells::fee);
    notices.clear();
    w->m_update->click();
    EXPECT_EQ(notices, QStringList{stage_notice::no_quantity});
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + st().table), 0);
    type_cell(g, 1, stage_cells::quantity, QStringLiteral("1.2"));
    notices.clear();
    w->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    EXPECT_EQ(short_notices.last(), browse::saved_notice);
    EXPECT_EQ(column(QStringLiteral("SELECT person || '|' || part || '|' || radif FROM ") + st().table +
                     QStringLiteral(" ORDER BY radif")),
              (QStringList{QStringLiteral("C2|P1|1"), QStringLiteral("C2|P2|2")}));
    // 2.5 counts as 3 pieces, giving 301, and 1.2 as one, giving 50: together 351.
    EXPECT_EQ(count(QStringLiteral("SELECT sum(money) FROM ") + st().table), 351);

    // The search lists both lines with their totals; while a new sheet is
    // entered no other tab opens.
    w->SSTab1->setCurrentIndex(sheet_window::search_page);
    w->m_calc->click();
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 2);
    EXPECT_EQ(w->sum_amount->text(), QStringLiteral("351"));
    // The stored quantities add up to 2.5 + 1.2 = 3.7, which the box shows rounded to a whole
    // number.
    EXPECT_EQ(w->sum_quantity->text(), QStringLiteral("4"));
    EXPECT_EQ(w->sum_fee->text(), QStringLiteral("0"));
    w->mbatel1->setChecked(true);
    w->mattach1->setText(QStringLiteral("x"));
    // Undo empties the filters but does not search again, so the totals of the last search stay on
    // view.
    w->m_undo->click();
    EXPECT_FALSE(w->mbatel1->isChecked());
    EXPECT_EQ(w->mattach1->text(), QString());
    EXPECT_EQ(w->sum_amount->text(), QStringLiteral("351"));
    w->SSTab1->setCurrentIndex(sheet_window::sheet_page);
    w->m_append->click();
    // The tab bar goes back by itself: while the new sheet is open, the sheet page stays the
    // current one. The cancel below ends that state, and the delete needs a stored sheet shown.
    w->SSTab1->setCurrentIndex(sheet_window::list_page);
    EXPECT_EQ(w->SSTab1->currentIndex(), int(sheet_window::sheet_page));
    w->m_cancel->click();

    // Answers the question the delete asks. It was the only sheet, so the window ends up cleared
    // on 0.
    answer = true;
    w->m_delete->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + st().table), 0);
    EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
}

// The quantity and the fee of a line take their numeric(15,2) columns'
// largest value, grouped, with its places; one more digit is refused with
// the notice of a value too large for its column. The largest quantity, at
// a fee that keeps the money to its twelve digits, is saved and shown again
// whole; the fee is written as a whole rial, so its largest value with its
// places is refused at the save with the stage's notice, nothing written.
TEST_P(stage_window_test, the_line_figures_take_their_columns_largest_value_and_refuse_one_more_digit) {
    auto w = open();
    w->m_append->click();
    w->mdate->set_date_text(QStringLiteral("1402/05/01"));
    test_typing::choose(w->list_person, QStringLiteral("برشکار2 خانواده"));
    ui::item_grid* g = w->ssdbgrid2;
    type_cell(g, 0, stage_cells::part_name, QStringLiteral("نام P1"));
    // numeric(15,2) leaves 13 digits before the point: the first text fills them with nines, the
    // second has one more.
    const QString largest = QStringLiteral("9,999,999,999,999.99"), longer = QStringLiteral("99,999,999,999,999.99");
    for (int column : {int(stage_cells::quantity), int(stage_cells::fee)}) {
        SCOPED_TRACE(column);
        test_support::expect_only_largest_taken(g, 0, column, largest, longer, notices);
    }
    // The fee still holds its largest value from the loop. Rounded to a whole number it becomes
    // 10,000,000,000,000, fourteen digits, one more than the column has before its point.
    type_cell(g, 0, stage_cells::quantity, QStringLiteral("0.01"));
    notices.clear();
    w->m_update->click();
    EXPECT_EQ(notices, QStringList{stage_notice::too_many_digits});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + st().table), 0);

    type_cell(g, 0, stage_cells::quantity, largest);
    // The quantity counts as 10,000,000,000,000 pieces; times 0.09 that is 900,000,000,000, just
    // twelve digits. A fee of 0.1 would already give thirteen.
    type_cell(g, 0, stage_cells::fee, QStringLiteral("0.09"));
    notices.clear();
    w->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT quantity FROM ") + st().table)).to_string(2),
              QStringLiteral("9999999999999.99"));
    // The first window is closed, so what the second one shows has come from the table and not
    // from a grid still holding the typed text.
    w.reset();
    auto again = open();
    ASSERT_EQ(again->ssdbgrid2->data_row_count(), 1);
    // The cell shows the figure with grouping, which is taken out before it is read as a decimal.
    EXPECT_EQ(db::decimal::from_text(again->ssdbgrid2->cell(0, stage_cells::quantity).remove(u',')).to_string(2),
              QStringLiteral("9999999999999.99"));
}

TEST_P(stage_window_test, the_search_filters_of_the_stage_are_offered_and_the_pick_only_ones_take_no_key) {
    auto w = open();
    // A filter box exists exactly when the stage has the column or list behind it; elsewhere its
    // pointer is null.
    EXPECT_EQ(w->mtype1 != nullptr, !st().type_column.isEmpty());
    EXPECT_EQ(w->mno_machine1 != nullptr, st().machine_list != 0);
    if (w->mtype1) {
        EXPECT_EQ(w->mtype1->objectName(), st().type_box() + u'1');
    }
    // With picked_filters set, colour and size can just be picked from the list; the workshop
    // filter is so for all five stages.
    EXPECT_EQ(w->mcolor1->isEditable(), !st().picked_filters);
    EXPECT_EQ(w->msize1->isEditable(), !st().picked_filters);
    EXPECT_FALSE(w->mcargah1->isEditable());
    // The stage's batch filter checks nothing: a batch typed is taken.
    put_batch(1, 5);
    // A box on a hidden tab cannot take the focus, so its tab is brought to the front before the
    // keys are sent.
    w->SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    notices.clear();
    w->mserial_boresh1->setFocus();
    QTest::keyClicks(w->mserial_boresh1->lineEdit(), QStringLiteral("5"));
    w->mattach1->setFocus();
    QTest::qWait(20);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(w->mserial_boresh1->currentText(), QStringLiteral("5"));
}

// Covers indexes 0 to 4. A stage added to stages() is not tested until this range grows with it.
INSTANTIATE_TEST_SUITE_P(stages, stage_window_test, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& p) {
                             // The table's name becomes part of the test's name, which may hold
                             // just letters, digits and underscores and must differ from case to
                             // case.
                             return stages()[std::size_t(p.param)].table.toStdString();
                         });

// The tests here concern single stages, so this fixture has no parameter. The stage prints are
// registered for each test, and printing is stopped before the base fixture takes down what it
// stands on.
class stage_print_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        put_garment_masters(conn(), company);
        startup::to_show() = {};
        start_printing();
        register_stage_prints();
    }
    void TearDown() override {
        stop_printing();
        production_window_test::TearDown();
    }
};

TEST_F(stage_print_test, the_packing_sheet_numbers_its_lines_from_one_and_prints_the_pieces_total) {
    const stage& box = *stage_of(QStringLiteral("tolid_cloth_box"));
    // A braced list is evaluated from left to right, so the fee is chosen before ++radif counts
    // on: the first line gets fee 0 and radif 1, the next two fee 100 and radif 2 and 3.
    int radif = 0;
    for (const auto& [part, quantity] : {std::pair{"P2", 1250}, std::pair{"P1", 5}, std::pair{"X9", 3}})
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_box (serial, company, part, person, quantity, fee, radif, date, "
                                   "no_box) VALUES (1, ?, ?, 'C1', ?, ?, ?, '1402/02/01', 'کارتن')"),
                    {company, QString::fromLatin1(part), quantity, radif == 0 ? 0 : 100, ++radif});
    // The window opens on sheet 1, the one just stored, and the print takes its sheet from the
    // window.
    auto w = shown(std::make_unique<stage_window>(box, &conn(), prompts()));
    EXPECT_EQ(main_window::print::choose_layouts(w->objectName(), main_window::print::state_of(*w)),
              QStringList{box.print_layout});
    // Dyeing prints nothing.
    auto dye = shown(std::make_unique<stage_window>(*stage_of(QStringLiteral("tolid_cloth_color")), &conn(), prompts()));
    EXPECT_TRUE(main_window::print::choose_layouts(dye->objectName(), main_window::print::state_of(*dye)).isEmpty());
    dye.reset();

    using test_support::printed;
    // Printed twice from the same window, so a line counter carried over from the first print
    // would show up as 4, 5, 6.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(main_window::print::show_layout(box.print_layout, *w));
        report::preview_window* preview = test_support::open_preview();
        ASSERT_NE(preview, nullptr);
        const report::rendered_document& doc = preview->document();
        // Each print numbers from 1 again.
        EXPECT_EQ(printed(doc, QStringLiteral("radif")),
                  (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        // X9 is no known product: its line is still printed and counted, with an empty name.
        EXPECT_EQ(printed(doc, QStringLiteral("part_name")),
                  (QStringList{QStringLiteral("نام P2"), QStringLiteral("نام P1"), QString()}));
        EXPECT_EQ(printed(doc, QStringLiteral("quantity")),
                  (QStringList{QStringLiteral("1,250"), QStringLiteral("5"), QStringLiteral("3")}));
        // A fee of 0 prints as nothing and not as "0".
        EXPECT_EQ(printed(doc, QStringLiteral("fee")).value(0), QString());
        EXPECT_EQ(printed(doc, QStringLiteral("sum_caption")), QStringList{QStringLiteral("جمع ")});
        // 1250 + 5 + 3 = 1258; the line without a product name is part of the total.
        EXPECT_EQ(printed(doc, QStringLiteral("sum_quantity")), QStringList{QStringLiteral("1,258")});
        EXPECT_EQ(printed(doc, QStringLiteral("Mno_box")), QStringList{QStringLiteral("کارتن")});
        EXPECT_EQ(printed(doc, QStringLiteral("Label1")), QStringList{box.print_title});
        // Closed in each round, so that open_preview finds the window of the next print and not
        // this one.
        test_support::close_previews();
    }

    // A layout the user edited is the one printed.
    const QString file = startup::login_state().layout_print_folder + u'/' + box.print_layout + QStringLiteral(".rpx");
    // The test does not create this file; it is in the print folder by now under the layout's
    // name.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    // Without this check a title missing from the file would make the replace below do nothing,
    // and the failure would show much later.
    ASSERT_TRUE(text.contains(box.print_title));
    text.replace(box.print_title, QStringLiteral("برگه بسته بندي كارگاه"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    f.close();
    // The layout was printed twice before the edit, so this passes just when the file is read anew
    // for a print.
    ASSERT_TRUE(main_window::print::show_layout(box.print_layout, *w));
    report::preview_window* preview = test_support::open_preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(printed(preview->document(), QStringLiteral("Label1")), QStringList{QStringLiteral("برگه بسته بندي كارگاه")});
    test_support::close_previews();

    // A new sheet has no stored lines: nothing prints.
    w->m_append->click();
    w->SSTab1->setCurrentIndex(sheet_window::sheet_page);
    // What the call returns is left aside; what counts is that no preview opens.
    main_window::print::show_layout(box.print_layout, *w);
    EXPECT_EQ(test_support::open_preview(), nullptr);
}

TEST_F(stage_print_test, the_washing_finalise_dialog_locks_the_proposed_range_and_logs_its_text) {
    // Each sheet's number is the last digit of its date, so these are sheets 1 and 9, and their
    // dates are the two ends of the proposed range.
    for (const char* date : {"1402/02/01", "1402/02/09"})
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_wash (serial, company, part, person, quantity, date) "
                                   "VALUES (?, ?, 'P1', 'C1', 1, ?)"),
                    {QString::fromLatin1(date).right(1).toInt(), company, QString::fromLatin1(date)});
    finalise_dialog dialog(*finalise_kind_of(QStringLiteral("tolid_cloth_wash_final")), &conn(), prompts());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("فرم قطعي نمودن برگه هاي توليد & توليد "));
    EXPECT_EQ(dialog.text3->date_text(), QStringLiteral("1402/02/01"));
    EXPECT_EQ(dialog.text4->date_text(), QStringLiteral("1402/02/09"));
    // Set before run(), which asks for a confirmation and would otherwise wait on or follow an
    // earlier answer.
    answer = true;
    ASSERT_TRUE(dialog.run());
    EXPECT_EQ(short_notices.last(), finalised_notice);
    // Both ends of the range belong to it: the sheets lie exactly on the first and the last day,
    // and both become final.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_wash WHERE final = 1")), 2);
    // The log entry is the kind's text followed by the two dates, the same form as finalise_sheets
    // writes for each stage.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM tolid_carbar_control")).toString(),
              QStringLiteral("برگه هاي توليد اطلاعات برشكاري از تاريخ 1402/02/01 تا تاريخ 1402/02/09"));
}

class dyeing_window_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        put_garment_masters(conn(), company);
    }
};

// The box has two forms of one figure: grouped for reading, plain while it has the focus, so that
// typing does not have to step around the separators.
TEST_F(dyeing_window_test, the_dye_amount_is_grouped_after_leaving_the_box_and_plain_while_typed) {
    const stage* dyeing = stage_of(QStringLiteral("tolid_cloth_color"));
    ASSERT_NE(dyeing, nullptr);
    auto w = shown(std::make_unique<stage_window>(*dyeing, &conn(), prompts()));
    ASSERT_NE(w->mkilo, nullptr);
    w->m_append->click();
    w->mkilo->setFocus();
    test_typing::type(w->mkilo, QStringLiteral("12345"));
    w->MATTACH->setFocus();
    EXPECT_EQ(w->mkilo->text(), QStringLiteral("12,345"));
    // Coming back to the box takes the grouping out again; the figure itself is unchanged.
    w->mkilo->setFocus();
    EXPECT_EQ(w->mkilo->text(), QStringLiteral("12345"));
    // A stored amount shows grouped; 0 shows an empty box.
    w->m_cancel->click();
    for (const auto& [kilo, shown] : {std::pair{1234, "1,234"}, std::pair{0, ""}}) {
        // Both rounds use number 1, so the old row is removed first, and show(1) reads the sheet
        // again even though that number may be on view already.
        conn().exec(QStringLiteral("DELETE FROM tolid_cloth_color"));
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_color (serial, date, company, part, person, kilo, quantity, radif) "
                                   "VALUES (1, '1402/01/01', ?, 'P1', 'C1', ?, 1, 1)"),
                    {company, kilo});
        w->controller().show(1);
        EXPECT_EQ(w->mkilo->text(), QString::fromLatin1(shown)) << kilo;
    }
}

// The lookup ignores letter case, and the stage it returns has the table's own spelling. Names for
// files and tables are taken from there, so they do not vary with how the caller wrote the form's
// name.
TEST(stage_rows, the_quality_control_form_is_found_whatever_the_case_of_its_name) {
    for (const char* name : {"tolid_cloth_Qc", "tolid_cloth_qc", "TOLID_CLOTH_QC"}) {
        const stage* s = stage_of(QString::fromLatin1(name));
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->table, QStringLiteral("tolid_cloth_qc"));
        EXPECT_EQ(s->kind.layout_name(), QStringLiteral("tolid_cloth_qc"));
    }
}

class stage_batches_test : public garment_db_test {
protected:
    // A batch of 0 stands for a cutting sheet without one, and batel 1 for a void sheet; neither
    // may be offered.
    void put_cutting(int serial, int batch, const char* part, const char* cargah, int batel = 0) {
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, date, part, serial_boresh, cargah, batel, company) "
                                   "VALUES (?, '1402/01/01', ?, ?, ?, ?, ?)"),
                    {serial, QString::fromLatin1(part), batch, QString::fromUtf8(cargah), batel, company});
    }
};

// Two cutting sheets count as the same offer when batch, date, product and workshop all agree: 1
// and 2 give one row, while 6 and 7 differ in the workshop and give two.
TEST_F(stage_batches_test, only_batches_of_valid_cutting_sheets_of_known_products_are_offered_once_per_combination) {
    put_cutting(1, 5, "P1", "A");
    put_cutting(2, 5, "P1", "A");      // the same batch again: offered once
    put_cutting(3, 6, "P1", "A", 1);   // void
    put_cutting(4, 0, "P1", "A");      // no batch
    put_cutting(5, 7, "ZZ", "A");      // a product the company does not have
    put_cutting(6, 8, "P2", "B");
    put_cutting(7, 8, "P2", "C");      // another workshop: a row of its own
    QStringList offered;
    // Each row is joined with "|", so the comparison covers the columns and their order as well as
    // the rows, which come sorted by batch.
    for (const QStringList& r : offered_batches(conn(), company))
        offered << r.join(u'|');
    EXPECT_EQ(offered, (QStringList{QStringLiteral("5|1402/01/01|نام P1|A"), QStringLiteral("8|1402/01/01|نام P2|B"),
                                    QStringLiteral("8|1402/01/01|نام P2|C")}));
}

}  // namespace
