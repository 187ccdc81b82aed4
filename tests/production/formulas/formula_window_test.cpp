#include "production/window_fixture.h"

#include "main_window/lookup_lists.h"
#include "platform/db/column_fit.h"
#include "platform/db/record_stamp.h"
#include "platform/text/text_input.h"
#include "platform/ui/busy.h"
#include "production/formulas/formula_final.h"
#include "production/formulas/formula_texts.h"
#include "production/formulas/formula_window.h"
#include "production/formulas/part_cells.h"
#include "stock/stock_part.h"
#include "stock/store_record.h"
#include "startup/forms/show_form.h"
#include "support/grid_typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <map>
#include <memory>
#include <tuple>

using namespace production;

namespace {

class formula_window_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        startup::to_show().product_to_show = 0;
    }
    std::unique_ptr<formula_window> open(const formula_window_design& d = product_window()) {
        return shown(std::make_unique<formula_window>(d, &conn(), prompts()));
    }
    // Formulas 1 to 3 of P1 to P3, each one line of M1 at quantity 1 to 3.
    void formula_rig_fill() {
        for (int i = 1; i <= 3; ++i) {
            formula_screen f;
            f.part_code = QStringLiteral("P%1").arg(i);
            f.part_name = QStringLiteral("نام ") + f.part_code;
            f.materials = {line("M1", QByteArray::number(i).constData(), "1")};
            write_formula(conn(), product_formula(), f, i, company);
        }
    }
    // Picks a product in the head's drop-down with the arrow keys, its list
    // opened first as the user looks for the product in it.
    static void pick_product(formula_window& w, const QString& name) {
        w.part_list->showPopup();
        w.part_list->hidePopup();
        const int i = w.part_list->findText(name);
        ASSERT_GE(i, 0);
        w.part_list->setFocus();
        while (w.part_list->currentIndex() > i)
            QTest::keyClick(w.part_list, Qt::Key_Up);
        while (w.part_list->currentIndex() < i)
            QTest::keyClick(w.part_list, Qt::Key_Down);
        ASSERT_EQ(w.part_list->currentText(), name);
    }
    static void type_line(ui::item_grid* grid, int row, const char* code, const char* quantity, const char* fee) {
        // Enter moves on as Tab does in this grid.
        type_cell(grid, row, 0, QString::fromLatin1(code), Qt::Key_Return);
        type_cell(grid, row, 2, QStringLiteral("انبار مواد"), Qt::Key_Return);
        type_cell(grid, row, 3, QString::fromLatin1(quantity), Qt::Key_Return);
        type_cell(grid, row, 5, QString::fromLatin1(fee), Qt::Key_Return);
    }
};

TEST_F(formula_window_test, a_formula_is_entered_by_keyboard_and_saved) {
    auto w = open();
    EXPECT_EQ(w->controller().mode(), browse::browse_mode::empty);
    EXPECT_FALSE(w->part_list->isEnabled());
    EXPECT_FALSE(w->mattach->isEnabled());
    QTest::mouseClick(w->m_append, Qt::LeftButton);
    EXPECT_TRUE(w->mattach->isEnabled()) << "New after the cleared window enables the notes with the picker";
    pick_product(*w, QStringLiteral("نام P1"));
    EXPECT_EQ(w->mpart_code->text(), QStringLiteral("P1"));
    type_line(w->SSDBGRID1, 0, "M1", "2", "300");
    type_line(w->SSDBGRID1, 1, "M2", "4", "100");
    // Enter moved on from the fee cell to the amount cell.
    EXPECT_EQ(w->SSDBGRID1->currentColumn(), 6);
    EXPECT_EQ(w->SSDBGRID1->cell(0, 1), QStringLiteral("نام M1"));
    EXPECT_EQ(w->SSDBGRID1->cell(1, 4), QStringLiteral("001"));
    EXPECT_EQ(w->SSDBGRID1->cell(1, 6), QStringLiteral("400"));
    EXPECT_EQ(w->SUM_AMOUNT->text(), QStringLiteral("1,000.0"));
    QTest::keyClicks(w->mamal_s, QStringLiteral("100"));
    QTest::keyClicks(w->msarbar_s, QStringLiteral("5x0"));  // the letter is refused
    QTest::keyClicks(w->mmali_s, QStringLiteral("10"));
    EXPECT_EQ(w->msarbar_s->text(), QStringLiteral("50"));
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    EXPECT_EQ(short_notices, QStringList{QStringLiteral(" ذخيره شد ")});
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    EXPECT_EQ(w->sum_TAMAM->text(), QStringLiteral("1,160.0"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT tamam FROM tolid_product")))), QStringLiteral("1160"));
    EXPECT_FALSE(w->m_cancel->isEnabled());
    EXPECT_TRUE(w->m_delete->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product_mavad WHERE serial = 1")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 1);
}

TEST_F(formula_window_test, a_refused_save_names_the_grid_row_and_writes_nothing) {
    auto w = open();
    QTest::mouseClick(w->m_append, Qt::LeftButton);
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(notices.value(0), texts::no_product);
    pick_product(*w, QStringLiteral("نام P1"));
    type_line(w->SSDBGRID1, 0, "M1", "2", "300");
    type_cell(w->SSDBGRID1, 1, 0, QStringLiteral("M2"));
    type_cell(w->SSDBGRID1, 1, 2, QStringLiteral("انبار مواد"));
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(notices.value(1), texts::line_error + QStringLiteral("2\r") + texts::no_quantity);
    EXPECT_EQ(w->SSDBGRID1->currentRow(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product")), 0);
    EXPECT_EQ(w->controller().mode(), browse::browse_mode::new_entry);
    // Cancel on an empty company shows the empty window again.
    QTest::mouseClick(w->m_cancel, Qt::LeftButton);
    EXPECT_EQ(w->controller().mode(), browse::browse_mode::empty);
    EXPECT_TRUE(w->m_append->isEnabled());
    EXPECT_FALSE(w->m_update->isEnabled());
}

TEST_F(formula_window_test, delete_renumbers_and_shows_the_formula_that_took_the_number) {
    formula_rig_fill();
    startup::to_show().product_to_show = 2;
    auto w = open();
    ASSERT_EQ(w->mserial->text(), QStringLiteral("2"));
    answers = {false};
    QTest::mouseClick(w->m_delete, Qt::LeftButton);
    EXPECT_EQ(questions.value(0), browse::delete_question);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product")), 3);
    QTest::mouseClick(w->m_delete, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product")), 2);
    EXPECT_EQ(w->mserial->text(), QStringLiteral("2"));
    EXPECT_EQ(w->mpart_code->text(), QStringLiteral("P3"));
    EXPECT_EQ(text(QStringLiteral("SELECT part FROM tolid_product WHERE serial = 2")), QStringLiteral("P3"));
}

TEST_F(formula_window_test, a_final_formula_is_neither_saved_nor_deleted) {
    formula_rig_fill();
    conn().exec(QStringLiteral("UPDATE tolid_product SET final = 1"));
    auto w = open();
    EXPECT_TRUE(w->final->isChecked());
    w->mattach->setFocus();
    QTest::keyClicks(w->mattach, QStringLiteral("x"));
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(notices.value(0), texts::formula_final);
    QTest::mouseClick(w->m_delete, Qt::LeftButton);
    EXPECT_EQ(notices.value(1), texts::formula_final_delete);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_product WHERE serial = 3")).trimmed(), QString());
}

TEST_F(formula_window_test, unknown_codes_and_stores_are_refused_and_a_row_is_deleted_without_a_prompt) {
    auto w = open();
    QTest::mouseClick(w->m_append, Qt::LeftButton);
    type_cell(w->SSDBGRID1, 0, 0, QStringLiteral("M1"));
    EXPECT_EQ(w->SSDBGRID1->cell(0, 1), QStringLiteral("نام M1"));
    // Not a raw material: refused with the notice, the row keeps its part and
    // the cell its editor.
    type_cell(w->SSDBGRID1, 0, 0, QStringLiteral("ZZ"));
    QTest::qWait(50);
    EXPECT_EQ(notices.value(0), text_input::invalid_entry_text);
    EXPECT_EQ(w->SSDBGRID1->cell(0, 0), QStringLiteral("M1"));
    EXPECT_EQ(w->SSDBGRID1->cell(0, 1), QStringLiteral("نام M1"));
    EXPECT_TRUE(w->SSDBGRID1->editing());
    test_support::abandon_refused(w->SSDBGRID1);
    // A name typed exactly is that material; an emptied code empties the name.
    type_cell(w->SSDBGRID1, 0, 1, QStringLiteral("نام M2"));
    EXPECT_EQ(w->SSDBGRID1->cell(0, 0), QStringLiteral("M2"));
    type_cell(w->SSDBGRID1, 0, 0, QString());
    EXPECT_EQ(w->SSDBGRID1->cell(0, 1), QString());
    notices.clear();
    type_cell(w->SSDBGRID1, 0, 2, QStringLiteral("انبار ناشناس"));
    QTest::qWait(50);
    EXPECT_EQ(notices.value(0), text_input::invalid_entry_text);
    EXPECT_EQ(w->SSDBGRID1->cell(0, 2), QString());
    test_support::abandon_refused(w->SSDBGRID1);
    type_cell(w->SSDBGRID1, 0, 0, QStringLiteral("M1"));
    type_cell(w->SSDBGRID1, 1, 0, QStringLiteral("M2"));
    ASSERT_EQ(w->SSDBGRID1->data_row_count(), 2);
    click_row_header(w->SSDBGRID1, 0);
    QTest::keyClick(w->SSDBGRID1, Qt::Key_Delete);
    EXPECT_EQ(w->SSDBGRID1->data_row_count(), 1);
    EXPECT_EQ(w->SSDBGRID1->cell(0, 0), QStringLiteral("M2"));
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(formula_window_test, waste_and_direct_expense_cells_take_only_their_lists) {
    schema::catalogue c;
    main_window::declare_main_window_tables(c);
    schema::ensure_schema(conn(), c);
    for (const auto& [number, name, level] : {std::tuple{"101", "هزينه حقوق", 4}, std::tuple{"20001", "واحد توليد", 5}})
        conn().exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, name, level_hasab) VALUES (?, ?, ?, ?)"),
                    {company, QString::fromLatin1(number), QString::fromUtf8(name), level});
    auto w = open();
    QTest::mouseClick(w->m_append, Qt::LeftButton);
    w->SSTab3->setCurrentWidget(w->SSDBGrid8);
    type_cell(w->SSDBGrid8, 0, 1, QStringLiteral("نام M2"));
    EXPECT_EQ(w->SSDBGrid8->cell(0, 0), QStringLiteral("M2"));
    type_cell(w->SSDBGrid8, 0, 0, QStringLiteral("ZZ"));
    QTest::qWait(50);
    EXPECT_EQ(notices.value(0), text_input::invalid_entry_text);
    EXPECT_EQ(w->SSDBGrid8->cell(0, 1), QStringLiteral("نام M2"));
    test_support::abandon_refused(w->SSDBGrid8);

    notices.clear();
    w->SSTab3->setCurrentWidget(w->SSDBGrid5);
    type_cell(w->SSDBGrid5, 0, 0, QStringLiteral("101"));
    type_cell(w->SSDBGrid5, 0, 1, QStringLiteral("20001"));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    EXPECT_EQ(w->SSDBGrid5->data_rows(), (std::vector<QStringList>{{QStringLiteral("101"), QStringLiteral("20001")}}));
    type_cell(w->SSDBGrid5, 0, 1, QStringLiteral("101"));  // a ledger account is no detail account
    QTest::qWait(50);
    EXPECT_EQ(notices.value(0), text_input::invalid_entry_text);
    test_support::abandon_refused(w->SSDBGrid5);
    // An emptied ledger account empties the detail account of its row.
    type_cell(w->SSDBGrid5, 0, 0, QString());
    EXPECT_EQ(w->SSDBGrid5->cell(0, 1), QString());
    // Neither stored nor loaded: a save keeps nothing of them, clearing empties them.
    type_cell(w->SSDBGrid5, 0, 0, QStringLiteral("101"));
    QTest::mouseClick(w->m_cancel, Qt::LeftButton);
    EXPECT_EQ(w->SSDBGrid5->data_row_count(), 0);
}

TEST_F(formula_window_test, a_typed_product_naming_none_is_refused_on_leaving_and_one_naming_a_product_is_taken) {
    auto w = open();
    QTest::mouseClick(w->m_append, Qt::LeftButton);
    w->part_list->setFocus();
    w->part_list->setEditText(QStringLiteral("نام"));
    QTest::keyClick(w->part_list, Qt::Key_Tab);
    EXPECT_EQ(notices.value(0), text_input::invalid_entry_text);
    EXPECT_TRUE(w->part_list->hasFocus());
    // Typed whole, the name is the product picked.
    notices.clear();
    w->part_list->setEditText(QStringLiteral("نام P1"));
    QTest::keyClick(w->part_list, Qt::Key_Tab);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(w->mpart_code->text(), QStringLiteral("P1"));
    // Picked from the list, the same name passes.
    notices.clear();
    pick_product(*w, QStringLiteral("نام P1"));
    QTest::keyClick(w->part_list, Qt::Key_Tab);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(w->mpart_code->text(), QStringLiteral("P1"));
}

TEST_F(formula_window_test, browsing_the_list_tab_find_and_copy) {
    formula_rig_fill();
    startup::to_show().product_to_show = 2;
    auto w = open();
    EXPECT_EQ(w->mpart_code->text(), QStringLiteral("P2"));
    QTest::mouseClick(w->m_next, Qt::LeftButton);
    EXPECT_EQ(w->mserial->text(), QStringLiteral("3"));
    QTest::mouseClick(w->m_next, Qt::LeftButton);
    EXPECT_EQ(w->mserial->text(), QStringLiteral("3"));
    QTest::mouseClick(w->m_first, Qt::LeftButton);
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));

    w->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w->SSDBGrid4->data_row_count(), 3);
    w->SSDBGrid4->setCurrentCell(2, 0);
    w->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(w->mserial->text(), QStringLiteral("3"));

    w->find_code(QStringLiteral("P1"));
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    w->find_number(QStringLiteral("9"));
    EXPECT_EQ(short_notices.back(), texts::no_such_number);

    // A copy keeps the number, product and notes, and takes the lines.
    w->copy_formula(QStringLiteral("3"));
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    EXPECT_EQ(w->mpart_code->text(), QStringLiteral("P1"));
    EXPECT_EQ(w->SSDBGRID1->cell(0, 3), QStringLiteral("3"));
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT quantity FROM tolid_product_mavad WHERE serial = 1")))),
              QStringLiteral("3"));
}

// A formula of 20,001 lines saved again: the write runs beside the window,
// whose timers run meanwhile; a key the user types while it is at work is
// taken once it is done, into the box he typed in, and the save writes the
// notes as they were at the press.
TEST_F(formula_window_test, a_key_typed_while_a_long_formula_is_saved_is_taken_and_every_line_stored) {
    constexpr int lines_count = 20001;
    formula_screen f;
    f.part_code = QStringLiteral("P1");
    f.part_name = QStringLiteral("نام P1");
    f.materials.assign(lines_count, line("M1", "1", "100"));
    write_formula(conn(), product_formula(), f, 1, company);
    startup::to_show().product_to_show = 1;
    auto w = open();
    ASSERT_EQ(w->SSDBGRID1->data_row_count(), lines_count);
    w->activateWindow();
    w->mattach->setFocus();
    QTest::keyClicks(w->mattach, QStringLiteral("note"));
    bool key_sent = false;
    bool ticked_while_saving = false;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!ui::is_busy())
            return;
        ticked_while_saving = true;
        if (key_sent)
            return;
        key_sent = true;
        // As the platform hands over a key the user pressed.
        QWindow* window = w->window()->windowHandle();
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    });
    tick.start();
    w->m_update->click();
    tick.stop();
    EXPECT_TRUE(ticked_while_saving);
    EXPECT_TRUE(key_sent);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(short_notices, QStringList{QStringLiteral(" ذخيره شد ")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product_mavad WHERE serial = 1")), lines_count);
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_product WHERE serial = 1")).trimmed(), QStringLiteral("note"));
    QTRY_COMPARE_WITH_TIMEOUT(w->mattach->text(), QStringLiteral("notex"), 2000);
    EXPECT_FALSE(ui::is_busy());
}

// A save beside the window that fails writes nothing and leaves the formula
// on the screen as typed, still new, with the error's notice; once the fault
// is gone the same screen saves.
TEST_F(formula_window_test, a_save_that_fails_beside_the_window_leaves_the_formula_as_typed) {
    auto w = open();
    QTest::mouseClick(w->m_append, Qt::LeftButton);
    pick_product(*w, QStringLiteral("نام P1"));
    type_line(w->SSDBGRID1, 0, "M1", "2", "300");
    QTest::keyClicks(w->mattach, QStringLiteral("note 7"));
    conn().exec_direct(QStringLiteral("ALTER TABLE tolid_product_mavad RENAME TO tolid_product_mavad_gone"));
    w->m_update->click();
    conn().exec_direct(QStringLiteral("ALTER TABLE tolid_product_mavad_gone RENAME TO tolid_product_mavad"));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(short_notices.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product")), 0);
    EXPECT_EQ(w->controller().mode(), browse::browse_mode::new_entry);
    EXPECT_EQ(w->mpart_code->text(), QStringLiteral("P1"));
    EXPECT_EQ(w->mattach->text(), QStringLiteral("note 7"));
    EXPECT_EQ(w->SSDBGRID1->data_row_count(), 1);
    EXPECT_EQ(w->SSDBGRID1->cell(0, 3), QStringLiteral("2"));
    EXPECT_TRUE(w->m_update->isEnabled());
    EXPECT_TRUE(w->m_cancel->isEnabled());
    clear();
    w->m_update->click();
    EXPECT_EQ(short_notices, QStringList{QStringLiteral(" ذخيره شد ")}) << errors.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product_mavad WHERE serial = 1")), 1);
}

TEST_F(formula_window_test, without_the_update_right_the_editing_buttons_stay_disabled) {
    formula_rig_fill();
    auto& s = startup::login_state_mut();
    s.right_tolid_updateable = false;
    s.right_tolid_control_red = false;
    auto w = open();
    for (QPushButton* b : {w->m_append, w->m_update, w->m_cancel, w->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(w->m_first, Qt::LeftButton);
    EXPECT_FALSE(w->m_delete->isEnabled());
    EXPECT_FALSE(w->mcontrol_red->isEnabled());
    EXPECT_TRUE(w->mcontrol_green->isEnabled());
    EXPECT_TRUE(w->m_next->isEnabled());
}

TEST_F(formula_window_test, a_review_mark_is_stored_at_once_with_the_settings_caption) {
    formula_rig_fill();
    conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, title_red, title_green) VALUES (?, 'A', 'B')"), {company});
    auto w = open();
    EXPECT_EQ(w->mcontrol_red->text(), QStringLiteral("A"));
    EXPECT_EQ(w->mcontrol_green->text(), QStringLiteral("B"));
    w->mcontrol_green->setFocus();
    QTest::keyClick(w->mcontrol_green, Qt::Key_Space);
    EXPECT_EQ(count(QStringLiteral("SELECT control_green FROM tolid_product WHERE serial = 3")), 1);
}

TEST_F(formula_window_test, the_fee_button_fills_fees_and_totals) {
    formula_rig_fill();
    conn().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, part, fee) VALUES (1, 2, ?, 'M1', 50)"), {company});
    auto w = open();
    QTest::mouseClick(w->SSCommand3, Qt::LeftButton);
    EXPECT_EQ(w->SSDBGRID1->cell(0, 5), QStringLiteral("50"));
    EXPECT_EQ(w->SSDBGRID1->cell(0, 6), QStringLiteral("150"));
    EXPECT_EQ(w->SUM_AMOUNT->text(), QStringLiteral("150.0"));
}

TEST_F(formula_window_test, the_finalising_dialog_locks_after_its_question) {
    formula_rig_fill();
    answers = {false};
    formula_lock_window dialog(formula_lock_window::finalise, &conn(), prompts());
    QTest::mouseClick(dialog.ok, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{texts::finalise_question});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product WHERE final = 1")), 0);
    QTest::mouseClick(dialog.ok, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product WHERE final = 1")), 3);
    EXPECT_EQ(short_notices.back(), texts::finalised);

    formula_lock_window undo(formula_lock_window::unfinalise, &conn(), prompts());
    QTest::mouseClick(undo.ok, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product WHERE final = 1")), 0);
    EXPECT_EQ(short_notices.back(), texts::unfinalised);
}

TEST_F(formula_window_test, the_stage_window_takes_its_stages_from_list_57) {
    conn().exec(QStringLiteral("INSERT INTO list_group (code, explain, radif, company) VALUES (57, 'برش', '000', ?)"), {company});
    auto w = open(stage_window());
    ASSERT_NE(w->doreh_list, nullptr);
    EXPECT_EQ(w->doreh_list->count(), 1);
    EXPECT_EQ(w->mcontrol_red, nullptr);
    EXPECT_EQ(w->SSDBGrid8, nullptr);
}

// The quality and semi-finished windows: a formula entered and saved, then
// the same product (at the same stage) refused with the number it has.
TEST_F(formula_window_test, quality_and_stage_formulas_are_entered_and_a_repeat_is_refused) {
    conn().exec(QStringLiteral("INSERT INTO list_group (code, explain, radif, company) VALUES (57, 'برش', '000', ?)"), {company});
    struct row {
        const formula_window_design* design;
        const char* head;
        QString refusal;
    } rows[] = {{&quality_window(), "tolid_product_kayf", texts::product_defined + QStringLiteral("1")},
                {&stage_window(), "tolid_product_doreh", texts::stage_product_defined + QStringLiteral("1")}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.head);
        clear();
        auto w = open(*r.design);
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(w->m_append, Qt::LeftButton);
            pick_product(*w, QStringLiteral("نام P1"));
            if (w->doreh_list) {
                w->doreh_list->setFocus();
                QTest::keyClick(w->doreh_list, Qt::Key_Down);
                ASSERT_EQ(w->doreh_list->currentText(), QStringLiteral("برش"));
            }
            type_line(w->SSDBGRID1, 0, "M1", "2", "300");
            QTest::keyClicks(w->mamal_s, QStringLiteral("100"));
            QTest::mouseClick(w->m_update, Qt::LeftButton);
        }
        EXPECT_EQ(short_notices, QStringList{QStringLiteral(" ذخيره شد ")});
        EXPECT_EQ(notices, QStringList{r.refusal});
        const QString head = QString::fromLatin1(r.head);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + head), 1);
        EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT expense FROM ") + head))), QStringLiteral("100"));
        EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT tamam FROM ") + head))), QStringLiteral("700"));
    }
}

// A value too large for its column is refused with the one notice of both
// back ends: a quantity where it is typed into its cell, a stage at the
// save; nothing is written.
TEST_F(formula_window_test, a_quantity_or_a_stage_too_large_for_its_column_is_refused_and_nothing_is_written) {
    auto w = open();
    QTest::mouseClick(w->m_append, Qt::LeftButton);
    pick_product(*w, QStringLiteral("نام P1"));
    type_cell(w->SSDBGRID1, 0, 0, QStringLiteral("M1"), Qt::Key_Return);
    type_cell(w->SSDBGRID1, 0, 2, QStringLiteral("انبار مواد"), Qt::Key_Return);
    type_cell(w->SSDBGRID1, 0, 3, QStringLiteral("1000000000000000"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(notices, QStringList{db::too_large_notice + QStringLiteral("999,999.999999")});
    EXPECT_EQ(w->SSDBGRID1->cell(0, 3), QString());
    test_support::abandon_refused(w->SSDBGRID1);
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product_mavad")), 0);

    clear();
    auto stage = open(stage_window());
    QTest::mouseClick(stage->m_append, Qt::LeftButton);
    pick_product(*stage, QStringLiteral("نام P1"));
    stage->doreh_list->setEditText(QString(21, u'ش'));
    type_line(stage->SSDBGRID1, 0, "M1", "2", "300");
    QTest::mouseClick(stage->m_update, Qt::LeftButton);
    EXPECT_EQ(notices, QStringList{db::too_large_notice + QStringLiteral("20") + db::characters_word});
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product_doreh")), 0);
    EXPECT_EQ(stage->controller().mode(), browse::browse_mode::new_entry);
}

// A store made while the window is open (as through its "..." button) is
// taken when its name is typed into a materials line's store cell: in a cell
// opened after the store was saved, and in one whose list was read before.
TEST_F(formula_window_test, a_store_made_while_the_window_is_open_is_taken_when_typed) {
    const auto store = [](const char* code, const QString& name) {
        stock::store_values v;
        v.serial = QString::fromLatin1(code);
        v.name = name;
        return v;
    };
    auto w = open();
    QTest::mouseClick(w->m_append, Qt::LeftButton);
    pick_product(*w, QStringLiteral("نام P1"));
    type_line(w->SSDBGRID1, 0, "M1", "2", "300");
    stock::write_store(conn(), store("002", QStringLiteral("انبار تازه")), true, {}, company);
    type_cell(w->SSDBGRID1, 0, 2, QStringLiteral("انبار تازه"));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    EXPECT_EQ(w->SSDBGRID1->cell(0, 2), QStringLiteral("انبار تازه"));
    EXPECT_EQ(w->SSDBGRID1->cell(0, 4), QStringLiteral("002"));

    // The cell's list is read as its editor opens; the store saved after.
    type_cell(w->SSDBGRID1, 1, 0, QStringLiteral("M2"));
    w->SSDBGRID1->setFocus();
    w->SSDBGRID1->setCurrentCell(1, 2);
    QTest::keyClick(w->SSDBGRID1, Qt::Key_F2);
    auto* cell = qobject_cast<QComboBox*>(w->SSDBGRID1->cell_editor());
    ASSERT_NE(cell, nullptr);
    stock::write_store(conn(), store("003", QStringLiteral("انبار سوم")), true, {}, company);
    cell->lineEdit()->setText(QStringLiteral("انبار سوم"));
    QTest::keyClick(cell->lineEdit(), Qt::Key_Tab);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    EXPECT_EQ(w->SSDBGRID1->cell(1, 4), QStringLiteral("003"));
}

// The definition buttons open the part master on the formula's product and
// the store master, only for a user holding the store base-data right; the
// quality and semi-finished windows have the part button alone.
TEST_F(formula_window_test, the_definition_buttons_open_the_masters_only_with_the_store_base_right) {
    startup::init_forms();
    auto made = std::make_shared<std::map<QString, int>>();
    for (const char* name : {"stock_part", "stock_stock"})
        startup::register_form(QString::fromLatin1(name), startup::form_kind::child, [made, name] {
            ++(*made)[QString::fromLatin1(name)];
            auto* master = new QWidget;
            master->setObjectName(QString::fromLatin1(name));
            return master;
        });
    formula_rig_fill();
    const auto close_masters = [] {
        for (const char* name : {"stock_part", "stock_stock"})
            startup::unload_form(startup::loaded_form(QString::fromLatin1(name)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const formula_window_design* d : {&product_window(), &quality_window(), &stage_window()}) {
        SCOPED_TRACE(d->form.toStdString());
        conn().exec(QStringLiteral("DELETE FROM carbar"));
        made->clear();
        startup::to_show().part_to_show = QStringLiteral("X");
        auto w = open(*d);
        ASSERT_NE(w->SSCommand5, nullptr);
        EXPECT_EQ(w->SSCommand5->toolTip(), QStringLiteral("تعريف کالا"));
        EXPECT_EQ(w->SSCommand1 != nullptr, d == &product_window());
        QTest::mouseClick(w->m_append, Qt::LeftButton);
        pick_product(*w, QStringLiteral("نام P2"));
        QTest::mouseClick(w->SSCommand5, Qt::LeftButton);
        if (w->SSCommand1)
            QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
        EXPECT_TRUE(made->empty());
        EXPECT_EQ(startup::to_show().part_to_show, QStringLiteral("X"));

        conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, menu_ability) VALUES (?, ?, 'u', "
                                   "' MENU_STOCK_BASE ')"),
                    {startup::login_state().user_serial, company});
        QTest::mouseClick(w->SSCommand5, Qt::LeftButton);
        EXPECT_EQ((*made)[QStringLiteral("stock_part")], 1);
        EXPECT_EQ(startup::to_show().part_to_show, QStringLiteral("P2"));
        if (w->SSCommand1) {
            w->activateWindow();
            w->SSCommand1->setFocus();
            QTest::keyClick(w->SSCommand1, Qt::Key_Space);
            EXPECT_EQ((*made)[QStringLiteral("stock_stock")], 1);
        }
        EXPECT_TRUE(notices.isEmpty());
        EXPECT_EQ(w->controller().mode(), browse::browse_mode::new_entry);
        close_masters();
    }
}

// The part master opened by the button saves a new product; back in the
// formula window the product list holds it, the product already picked
// stays shown.
TEST_F(formula_window_test, a_product_defined_through_the_part_button_is_in_the_product_list_at_once) {
    startup::init_forms();
    startup::register_form(QStringLiteral("stock_part"), startup::form_kind::child,
                           [this] { return new stock::stock_part(&conn(), prompts()); });
    conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, menu_ability) VALUES (?, ?, 'u', "
                               "' MENU_STOCK_BASE ')"),
                {startup::login_state().user_serial, company});
    auto w = open();
    QTest::mouseClick(w->m_append, Qt::LeftButton);
    pick_product(*w, QStringLiteral("نام P2"));
    QTest::mouseClick(w->SSCommand5, Qt::LeftButton);
    auto* part = startup::loaded_form_as<stock::stock_part>(QStringLiteral("stock_part"));
    ASSERT_NE(part, nullptr);
    part->show();
    part->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(part));
    part->m_append->click();
    part->mnumber->setText(QStringLiteral("P9"));
    part->mname->setText(QStringLiteral("ميز تحرير"));
    part->munit->set_value(QStringLiteral("عدد"));
    for (QCheckBox* box : {part->mactive, part->mactive_PRODUCT})
        box->setChecked(true);
    part->m_update->click();
    ASSERT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_part WHERE number = 'P9' AND active_product = 1")), 1);

    // Back to the formula window, as the user clicks it.
    main_area().switch_away_and_back(w.get());
    EXPECT_EQ(w->part_list->currentText(), QStringLiteral("نام P2"));
    EXPECT_EQ(w->mpart_code->text(), QStringLiteral("P2"));
    pick_product(*w, QStringLiteral("ميز تحرير"));
    EXPECT_EQ(w->mpart_code->text(), QStringLiteral("P9"));
    for (QWidget* form : startup::loaded_forms())
        startup::unload_form(form);
}

// F9 in the product box narrows its list to the products whose name holds
// each of the first three words typed; choosing with the mouse takes the
// product and shows every product again, as closing the list does.
TEST_F(formula_window_test, f9_narrows_the_product_list_until_a_choice_or_the_list_closes) {
    conn().exec(QStringLiteral("UPDATE stock_part SET name = 'لوله سفيد' WHERE number = 'P4'"));
    conn().exec(QStringLiteral("UPDATE stock_part SET name = 'لوله سبز' WHERE number = 'P5'"));
    for (const formula_window_design* d : {&product_window(), &quality_window(), &stage_window()}) {
        SCOPED_TRACE(d->form.toStdString());
        main_window::forget_cached_lists();
        auto w = open(*d);
        auto* view = qobject_cast<QListView*>(w->part_list->view());
        ASSERT_NE(view, nullptr);
        const auto shown = [&] {
            QStringList names;
            for (int i = 0; i < w->part_list->count(); ++i)
                if (!view->isRowHidden(i))
                    names << w->part_list->itemText(i);
            return names;
        };
        // Every product of the fixture: its list comes in at the first key.
        const int all = conn().scalar(QStringLiteral("SELECT count(*) FROM stock_part WHERE active = 1 AND "
                                                     "active_product = 1")).toInt();
        QTest::mouseClick(w->m_append, Qt::LeftButton);
        ASSERT_TRUE(w->part_list->hasFocus());
        const struct {
            QString typed;
            QStringList names;
        } cases[] = {
            {QStringLiteral("p3"), {QStringLiteral("نام P3")}},
            {QStringLiteral("لوله"), {QStringLiteral("لوله سبز"), QStringLiteral("لوله سفيد")}},  // in list order
            {QStringLiteral("سبز  'لوله"), {QStringLiteral("لوله سبز")}},
            {QStringLiteral("سبز لوله لوله قرمز"), {QStringLiteral("لوله سبز")}},  // the fourth word is not read
            {QStringLiteral("قرمز"), {}},
        };
        for (const auto& c : cases) {
            w->part_list->setEditText(c.typed);
            QTest::keyClick(w->part_list, Qt::Key_F9);
            EXPECT_EQ(shown(), c.names) << c.typed.toStdString();
        }
        w->part_list->setEditText(QStringLiteral("  "));
        QTest::keyClick(w->part_list, Qt::Key_F9);
        EXPECT_EQ(shown().size(), all);

        // Narrowed, then closed: every product again.
        w->part_list->setEditText(QStringLiteral("لوله"));
        QTest::keyClick(w->part_list, Qt::Key_F9);
        w->part_list->showPopup();
        EXPECT_EQ(shown().size(), 2);
        w->part_list->hidePopup();
        EXPECT_EQ(shown().size(), all);

        // Narrowed, then chosen with the mouse.
        w->part_list->setEditText(QStringLiteral("سبز"));
        QTest::keyClick(w->part_list, Qt::Key_F9);
        ASSERT_EQ(shown(), QStringList{QStringLiteral("لوله سبز")});
        click_list_row(w->part_list, w->part_list->findText(QStringLiteral("لوله سبز")));
        EXPECT_EQ(w->part_list->currentText(), QStringLiteral("لوله سبز"));
        EXPECT_EQ(w->mpart_code->text(), QStringLiteral("P5"));
        EXPECT_EQ(shown().size(), all);
        EXPECT_TRUE(notices.isEmpty());
    }
}

}  // namespace

namespace {

// Each figure cell of a material line takes its column's largest value with
// its places, the line's other figure 1, saves it and shows it again whole
// (the amount follows the two); one more whole digit is refused with the
// notice of a value too large for its column.
// The part lists of the cells and of the product picker come in when one is
// first opened or typed into, not at the window's opening; what they then
// list and take is as it was, and every window shares one list of a reading
// of the cached part list.
TEST_F(formula_window_test, the_part_lists_come_in_at_their_first_use_and_are_shared_between_windows) {
    conn().exec(QStringLiteral("UPDATE stock_part SET active_mavad = 0 WHERE number LIKE 'P%'"));
    conn().exec(QStringLiteral("UPDATE stock_part SET active = 0 WHERE number = 'M3'"));
    const QString part_list = QStringLiteral("list_part");
    const int reads = main_window::times_read(part_list);
    const int made = part_offers_made();
    auto w = open();
    auto q = open(quality_window());
    EXPECT_EQ(main_window::times_read(part_list), reads) << "an opening read the part list";
    EXPECT_EQ(part_offers_made(), made) << "an opening built a part list";
    EXPECT_EQ(w->part_list->count(), 0);

    // Opened, the code cell lists every active raw material by code.
    QTest::mouseClick(w->m_append, Qt::LeftButton);
    ui::data_combo* cell = open_cell_list(w->SSDBGRID1, 0, 0);
    ASSERT_NE(cell, nullptr);
    cell->showPopup();
    QStringList listed;
    for (int r = 0; r < cell->row_count(); ++r)
        listed << cell->cell(r, 0) + u'=' + cell->cell(r, 1);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("M1=نام M1"), QStringLiteral("M2=نام M2"), QStringLiteral("W1=نام W1")}));
    cell->hidePopup();
    QTest::keyClick(cell, Qt::Key_Escape);
    EXPECT_EQ(part_offers_made(), made + 1);

    // Typed codes and names are taken or refused as the list says.
    type_cell(w->SSDBGRID1, 0, 0, QStringLiteral("W1"));
    EXPECT_EQ(w->SSDBGRID1->cell(0, 1), QStringLiteral("نام W1"));
    for (const char* refused : {"P1", "M3", "ZZ"}) {
        SCOPED_TRACE(refused);
        notices.clear();
        type_cell(w->SSDBGRID1, 0, 0, QString::fromLatin1(refused));
        QTest::qWait(50);
        EXPECT_EQ(notices.value(0), text_input::invalid_entry_text);
        EXPECT_EQ(w->SSDBGRID1->cell(0, 0), QStringLiteral("W1"));
        test_support::abandon_refused(w->SSDBGRID1);
    }

    // The product picker fills at its first use with every active product.
    w->part_list->showPopup();
    w->part_list->hidePopup();
    EXPECT_EQ(w->part_list->count(), 9);  // every part but M3, which is not active
    EXPECT_EQ(w->part_list->findText(QStringLiteral("نام M3")), -1);

    // The other window's cell and picker take the same list, built once.
    main_area().switch_away_and_back(q.get());
    QTest::mouseClick(q->m_append, Qt::LeftButton);
    ui::data_combo* other = open_cell_list(q->SSDBGRID1, 0, 0);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->row_count(), 3);
    QTest::keyClick(other, Qt::Key_Escape);
    q->part_list->showPopup();
    q->part_list->hidePopup();
    EXPECT_EQ(q->part_list->count(), 9);
    EXPECT_EQ(part_offers_made(), made + 1);
    EXPECT_EQ(main_window::times_read(part_list), reads + 1);
}

TEST_F(formula_window_test, each_line_figure_cell_takes_its_columns_largest_value_and_refuses_one_more_digit) {
    const struct {
        int column, other_column;
        const char* field;
        const char* largest;
        const char* longer;
    } cases[] = {{3, 5, "quantity", "999999.999999", "9999999.999999"}, {5, 3, "fee", "999999999.99", "9999999999.99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        conn().exec(QStringLiteral("DELETE FROM tolid_product"));
        conn().exec(QStringLiteral("DELETE FROM tolid_product_mavad"));
        auto w = open();
        QTest::mouseClick(w->m_append, Qt::LeftButton);
        pick_product(*w, QStringLiteral("نام P1"));
        type_line(w->SSDBGRID1, 0, "M1", "1", "1");
        test_support::expect_only_largest_taken(w->SSDBGRID1, 0, c.column, QString::fromLatin1(c.largest),
                                                QString::fromLatin1(c.longer), notices);
        clear();
        QTest::mouseClick(w->m_update, Qt::LeftButton);
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
        const db::decimal largest = db::decimal::from_text(QString::fromLatin1(c.largest));
        EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT ") + QString::fromLatin1(c.field) +
                                                          QStringLiteral(" FROM tolid_product_mavad"))),
                  largest);
        w.reset();
        startup::to_show().product_to_show = 1;
        auto again = open();
        ASSERT_GE(again->SSDBGRID1->data_row_count(), 1);
        EXPECT_EQ(db::decimal::from_text(again->SSDBGRID1->cell(0, c.column).remove(u',')), largest);
    }
}

// Each standard-cost box takes its numeric(20,6) column's largest value
// with its six places and the save keeps what the back end keeps of it (the
// server every digit; the embedded database the double nearest to it, as
// the README says); one more whole digit is refused with the notice of a
// value too large for its column, and nothing is saved.
TEST_F(formula_window_test, each_standard_cost_box_takes_its_columns_largest_value_and_refuses_one_more_digit) {
    const db::decimal largest = db::decimal::from_text(u"99999999999999.999999");
    const db::decimal kept =
        settings().kind == db::backend::postgres ? largest : db::decimal::from_double(largest.to_double());
    const std::pair<QLineEdit* formula_window::*, const char*> boxes[] = {
        {&formula_window::mamal_s, "amal"},   {&formula_window::msarbar_s, "sarbar"},
        {&formula_window::mastah_s, "astah"}, {&formula_window::msayar_s, "sayar"},
        {&formula_window::mmali_s, "mali"}};
    for (const auto& [member, column] : boxes) {
        SCOPED_TRACE(column);
        conn().exec(QStringLiteral("DELETE FROM tolid_product"));
        conn().exec(QStringLiteral("DELETE FROM tolid_product_mavad"));
        auto w = open();
        QTest::mouseClick(w->m_append, Qt::LeftButton);
        pick_product(*w, QStringLiteral("نام P1"));
        type_line(w->SSDBGRID1, 0, "M1", "1", "0");
        QLineEdit* box = (*w).*member;
        QTest::keyClicks(box, QStringLiteral("999999999999999.999999"));
        clear();
        QTest::mouseClick(w->m_update, Qt::LeftButton);
        ASSERT_FALSE(notices.isEmpty()) << "a longer entry is refused";
        EXPECT_TRUE(notices.front().startsWith(db::too_large_notice)) << notices.front().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product")), 0);
        box->clear();
        QTest::keyClicks(box, largest.to_string());
        EXPECT_EQ(box->text(), largest.to_string()) << "nothing is cut";
        clear();
        QTest::mouseClick(w->m_update, Qt::LeftButton);
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
        EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column) +
                                                          QStringLiteral(" FROM tolid_product"))),
                  kept);
        w.reset();
        startup::to_show().product_to_show = 1;
        auto again = open();
        EXPECT_EQ(db::decimal::from_text(((*again).*member)->text().remove(u',')), kept);
    }
}

// Boxes that each fit their column may still sum to a total the head
// cannot hold: the save refuses it on both back ends alike, naming the
// total and its column's largest, and writes nothing (the server would have
// refused the write with an error of its own, the embedded database kept a
// rounded double).
TEST_F(formula_window_test, a_head_total_too_large_for_its_column_is_refused_at_the_save_on_both_back_ends) {
    const QString largest = QStringLiteral("99999999999999.999999");
    const QString limit = QStringLiteral(" از اندازه مجاز بيشتر است ..... حداكثر 99,999,999,999,999.999999 ");
    const struct {
        const char* name;
        std::vector<QLineEdit* formula_window::*> boxes;
        const char* fee;
        QString notice;
    } cases[] = {
        {"two boxes at their largest",
         {&formula_window::mamal_s, &formula_window::mmali_s},
         "0",
         QStringLiteral(" مقدار 199,999,999,999,999.999998 در ستون جمع هزينه ها") + limit},
        {"one box at its largest and a material line",
         {&formula_window::msarbar_s},
         "1",
         QStringLiteral(" مقدار 100,000,000,000,000.999999 در ستون قيمت تمام شده") + limit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn().exec(QStringLiteral("DELETE FROM tolid_product"));
        conn().exec(QStringLiteral("DELETE FROM tolid_product_mavad"));
        auto w = open();
        QTest::mouseClick(w->m_append, Qt::LeftButton);
        pick_product(*w, QStringLiteral("نام P1"));
        type_line(w->SSDBGRID1, 0, "M1", "1", c.fee);
        for (QLineEdit* formula_window::*member : c.boxes)
            QTest::keyClicks((*w).*member, largest);
        clear();
        QTest::mouseClick(w->m_update, Qt::LeftButton);
        EXPECT_EQ(notices, QStringList{c.notice});
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
        EXPECT_TRUE(short_notices.isEmpty());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product_mavad")), 0);
        EXPECT_EQ(w->controller().mode(), browse::browse_mode::new_entry);
    }
}

}  // namespace

namespace {

// Two workstations' product formula windows over formula 1: A's on the
// test's connection, B's on a second one (each window reads and writes
// through its own connection, so the two are two workstations though in one
// process).
class formula_race_test : public formula_window_test {
protected:
    void SetUp() override {
        formula_window_test::SetUp();
        formula_rig_fill();
        startup::to_show().product_to_show = 1;
    }
    std::unique_ptr<formula_window> open_on(db::connection& on) {
        return shown(std::make_unique<formula_window>(product_window(), &on, prompts()));
    }
    db::record_stamp stored() {
        return db::record_stamp::of(conn().query_together(formula_stamp_reads(product_formula(), 1, company)));
    }
    static void retype(QLineEdit* box, const char* text) {
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
};

// B's window (or a sibling program's plain statement on a line) changes
// formula 1 after A opened it; A saves only its notes: nothing of A's is
// written, A is told and keeps what it typed. Read again, it saves; and A's
// own review mark, written outside the save, refuses neither A's next save
// nor its delete.
TEST_F(formula_race_test, a_formula_changed_elsewhere_since_it_was_opened_is_never_overwritten) {
    struct race {
        const char* name;
        const char* elsewhere;  // a sibling's statement on B's connection; null: B's window saves the labour cost 70
    };
    const race races[] = {
        {"B's window saves", nullptr},
        {"a sibling changes a material line", "UPDATE tolid_product_mavad SET fee = 7 WHERE company = ? AND serial = 1"},
    };
    const auto other = second_connection();
    for (const race& r : races) {
        SCOPED_TRACE(r.name);
        auto a = open_on(conn());
        auto b = open_on(*other);
        ASSERT_EQ(a->mpart_code->text(), QStringLiteral("P1"));
        if (r.elsewhere) {
            other->exec(QString::fromLatin1(r.elsewhere), {company});
        } else {
            retype(b->mamal_s, "70");
            clear();
            QTest::mouseClick(b->m_update, Qt::LeftButton);
            ASSERT_EQ(short_notices, QStringList{QStringLiteral(" ذخيره شد ")}) << notices.join(u'|').toStdString();
        }
        const db::record_stamp before = stored();
        const qint64 logged = count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control"));
        retype(a->mattach, "A-edit");
        clear();
        answer = false;  // A keeps what it typed
        QTest::mouseClick(a->m_update, Qt::LeftButton);
        EXPECT_EQ(questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
        EXPECT_TRUE(short_notices.isEmpty());
        EXPECT_TRUE(stored() == before) << "nothing of A's is written";
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), logged);
        EXPECT_EQ(a->mattach->text(), QStringLiteral("A-edit")) << "as typed";

        // Read again at the question, A's notes go over what B wrote.
        clear();
        answer = true;
        QTest::mouseClick(a->m_update, Qt::LeftButton);
        ASSERT_EQ(questions.size(), 1);
        retype(a->mattach, "A-edit");
        clear();
        QTest::mouseClick(a->m_update, Qt::LeftButton);
        EXPECT_EQ(short_notices, QStringList{QStringLiteral(" ذخيره شد ")}) << questions.join(u'|').toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_product WHERE serial = 1")), QStringLiteral("A-edit"));
        if (!r.elsewhere) {
            EXPECT_EQ(count(QStringLiteral("SELECT amal FROM tolid_product WHERE serial = 1")), 70);
        }
        // A's own mark, then A's save: not taken for another's.
        clear();
        a->mcontrol_green->click();
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT control_green FROM tolid_product WHERE serial = 1")), 1);
        retype(a->mattach, "A-marked");
        QTest::mouseClick(a->m_update, Qt::LeftButton);
        EXPECT_EQ(short_notices, QStringList{QStringLiteral(" ذخيره شد ")}) << questions.join(u'|').toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_product WHERE serial = 1")), QStringLiteral("A-marked"));
        // B's window read the formula before A's saves: its mark is refused.
        clear();
        b->mcontrol_red->click();
        EXPECT_EQ(notices, QStringList{browse::changed_save_notice});
        EXPECT_FALSE(b->mcontrol_red->isChecked());
        EXPECT_EQ(count(QStringLiteral("SELECT control_red FROM tolid_product WHERE serial = 1")), 0);
        conn().exec(QStringLiteral("UPDATE tolid_product SET control_green = 0, attach = '' WHERE serial = 1"));
    }
}

}  // namespace
