#include "production/window_fixture.h"
#include "production/window_typing.h"
#include "startup/forms/show_form.h"
#include "production/area/production_area.h"

#include "main_window/lookup_lists.h"
#include "platform/db/column_fit.h"
#include "platform/db/record_stamp.h"
#include "platform/db/transaction.h"
#include "platform/ui/busy.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/text/text_input.h"
#include "production/cards/card_texts.h"
#include "production/cards/card_print.h"
#include "production/cards/card_view.h"
#include "production/cards/card_window.h"
#include "support/typed_meanwhile.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <memory>

using namespace production;
namespace ct = production::card_texts;

namespace {

class card_window_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        schema::catalogue c;
        main_window::declare_main_window_tables(c);
        production::declare_production_tables(c);
        schema::ensure_schema(conn(), c);
        startup::to_show().tolid_to_show = 0;
        put_store(QStringLiteral("002"), QStringLiteral("انبار محصول"));
        conn().exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (?, '101', ?)"),
                    {company, QStringLiteral("توليد يك")});
        conn().exec(QStringLiteral("INSERT INTO center_list_tolid (company, center, no) VALUES (?, '101', 3)"), {company});
        conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, attach, stock, tamam) "
                                   "VALUES (1, ?, 'P1', '', '002', 1234.56)"),
                    {company});
        conn().exec(QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, stock, quantity, fee, amount,"
                                   " radif) VALUES (1, ?, 'M1', '001', 0.125, 100, 12.5, 0)"),
                    {company});
    }
    std::unique_ptr<tolid_generate> open() { return std::make_unique<tolid_generate>(&conn(), prompts()); }

    static void pick(card_picker* p, const QString& text) { test_support::pick(p, text); }
    // A new card of `quantity` units of P1 typed in; enter_card saves it.
    static void fill_card(tolid_generate& f, const char* date, const char* quantity) {
        f.m_append->click();
        f.MDATE->set_date_text(QString::fromLatin1(date));
        QTest::keyClicks(f.mquantity, QString::fromLatin1(quantity));
        pick(f.part_list, QStringLiteral("نام P1"));
        pick(f.stock_list, QStringLiteral("انبار محصول"));
        pick(f.center_list, QStringLiteral("توليد يك"));
    }
    static void enter_card(tolid_generate& f, const char* date, const char* quantity) {
        fill_card(f, date, quantity);
        f.m_update->click();
    }
    static std::vector<QStringList> lines(const tolid_generate& f) { return f.SSDBGrid1->data_rows(); }
    // P1's formula made of `count` lines M1, M2 ... of one unit at 100.
    void put_formula_lines(int count) {
        conn().exec(QStringLiteral("DELETE FROM tolid_product_mavad"));
        conn().exec(QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, stock, quantity, fee, amount, radif) "
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                   "SELECT 1, ?, 'M' || CAST(i AS VARCHAR(20)), '001', 1, 100, 100, i FROM n"),
                    {count, company});
    }
};

TEST_F(card_window_test, a_company_without_cards_opens_empty_with_only_new_enabled) {
    auto f = open();
    EXPECT_TRUE(f->m_append->isEnabled());
    for (QPushButton* b : {f->m_first, f->m_pre, f->m_next, f->m_last, f->m_update, f->m_cancel, f->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{f->mquantity, f->part_list, f->MDATE, f->mbatel, f->mcontrol_red})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(f->mcontrol_red->text(), ct::review_mark_default);
    EXPECT_EQ(f->windowTitle(), ct::caption);

    f->m_append->click();
    EXPECT_TRUE(f->mquantity->isEnabled());
    EXPECT_TRUE(f->part_list->isEnabled());
    EXPECT_FALSE(f->mbatel->isEnabled()) << "the void mark stays off until the form is opened again";
    EXPECT_FALSE(f->m_delete->isEnabled());
    EXPECT_TRUE(f->m_cancel->isEnabled());
}

TEST_F(card_window_test, a_card_typed_in_shows_its_formula_lines_and_is_saved_with_them) {
    auto f = open();
    f->show();
    f->m_append->click();
    f->MDATE->set_date_text(QStringLiteral("1402/05/10"));
    QTest::keyClicks(f->mquantity, QStringLiteral("8x"));
    EXPECT_EQ(f->mquantity->text(), QStringLiteral("8")) << "a letter is refused";
    pick(f->part_list, QStringLiteral("نام P1"));
    // The grid shows what the save will copy.
    ASSERT_EQ(lines(*f).size(), 1u);
    EXPECT_EQ(lines(*f)[0][0], QStringLiteral("M1"));
    EXPECT_EQ(lines(*f)[0][4], QStringLiteral("1"));

    f->m_update->click();
    EXPECT_EQ(notices, QStringList{browse::two_lines(ct::no_store, ct::not_saved)});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 0);

    clear();
    pick(f->stock_list, QStringLiteral("انبار محصول"));
    pick(f->center_list, QStringLiteral("توليد يك"));
    f->Check2->setChecked(true);
    f->Check1->setChecked(true);
    EXPECT_FALSE(f->Check2->isChecked());
    QTest::keyClicks(f->mdarsad, QStringLiteral("30"));
    f->mattach->setPlainText(QStringLiteral(" یادداشت "));
    f->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    EXPECT_EQ(short_notices, QStringList{ct::saved});

    db::row_set head = conn().query(QStringLiteral("SELECT part, stock, center, quantity, choice, attach FROM tolid_generate"));
    ASSERT_EQ(head.record_count(), 1);
    EXPECT_EQ(head.field(0).toString(), QStringLiteral("P1"));
    EXPECT_EQ(head.field(1).toString().trimmed(), QStringLiteral("002"));
    EXPECT_EQ(head.field(2).toString().trimmed(), QStringLiteral("101"));
    EXPECT_EQ(head.field(3).toLongLong(), 8);
    EXPECT_EQ(head.field(4).toInt(), 1);
    EXPECT_EQ(head.field(5).toString(), QStringLiteral("یادداشت"));
    EXPECT_EQ(f->mtolid->text(), QStringLiteral("1"));
    EXPECT_EQ(f->mstandard->text(), QStringLiteral("1,235"));
    ASSERT_EQ(lines(*f).size(), 1u);
    EXPECT_EQ(lines(*f)[0][5], QStringLiteral("100"));
    EXPECT_EQ(lines(*f)[0][6], QStringLiteral("100"));
    EXPECT_TRUE(f->m_delete->isEnabled());
    EXPECT_FALSE(f->m_cancel->isEnabled());
}

// A card of 20,001 formula lines is written beside the window: its timers
// and posted events run while the save is at work (what the user types
// waits for its end), and every line is stored.
TEST_F(card_window_test, a_long_card_is_saved_beside_the_window) {
    constexpr int lines_count = 20001;
    put_formula_lines(lines_count);
    auto f = open();
    f->show();
    fill_card(*f, "1402/05/10", "2");
    ASSERT_EQ(lines(*f).size(), std::size_t(lines_count));
    bool ran_while_saving = false;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] { ran_while_saving = ran_while_saving || ui::is_busy(); });
    tick.start();
    f->m_update->click();
    tick.stop();
    EXPECT_TRUE(ran_while_saving);
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(short_notices, QStringList{ct::saved});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate_mavad")), lines_count);
    EXPECT_EQ(f->mtolid->text(), QStringLiteral("1"));
    EXPECT_FALSE(ui::is_busy());
}

// After a save the grid shows the lines as stored: the rows it showed when
// the save wrote exactly those, the stored ones when the formula changed
// between the showing and the save. Either way the card saves again as
// its own, and a change made elsewhere after the save is still told.
TEST_F(card_window_test, after_a_save_the_grid_shows_the_lines_as_stored) {
    struct saving {
        const char* name;
        const char* meanwhile;  // a change of the formula after its lines were shown; null for none
        std::vector<QStringList> shown;  // part, quantity, fee, amount of each line after the save
    };
    const saving cases[] = {
        {"the formula as shown", nullptr, {{"M1", "1", "100", "100"}}},
        {"a fee changed", "UPDATE tolid_product_mavad SET fee = 200, amount = 25", {{"M1", "1", "200", "200"}}},
        {"a line added",
         "INSERT INTO tolid_product_mavad (serial, company, part, stock, quantity, fee, amount, radif) "
         "VALUES (1, ?, 'M2', '001', 0.5, 3, 1.5, 1)",
         {{"M1", "1", "100", "100"}, {"M2", "4", "3", "12"}}},
    };
    for (const saving& c : cases) {
        SCOPED_TRACE(c.name);
        conn().exec(QStringLiteral("DELETE FROM tolid_generate"));
        conn().exec(QStringLiteral("DELETE FROM tolid_generate_mavad"));
        conn().exec(QStringLiteral("DELETE FROM tolid_product_mavad"));
        conn().exec(QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, stock, quantity, fee, amount,"
                                   " radif) VALUES (1, ?, 'M1', '001', 0.125, 100, 12.5, 0)"),
                    {company});
        auto f = open();
        f->show();
        fill_card(*f, "1402/05/10", "8");
        ASSERT_EQ(lines(*f).size(), 1u);
        if (c.meanwhile) {
            const QString change = QString::fromLatin1(c.meanwhile);
            conn().exec(change, change.contains(u'?') ? QVariantList{company} : QVariantList{});
        }
        clear();
        f->m_update->click();
        ASSERT_EQ(short_notices, QStringList{ct::saved}) << notices.join(u'|').toStdString();
        std::vector<QStringList> shown;
        for (const QStringList& r : lines(*f))
            shown.push_back({r[0], r[4], r[5], r[6]});
        std::vector<QStringList> expected;
        for (const QStringList& r : c.shown)
            expected.push_back(r);
        EXPECT_EQ(shown, expected);

        f->mdescription->setText(QStringLiteral("again"));
        clear();
        f->m_update->click();
        EXPECT_EQ(short_notices, QStringList{ct::saved}) << notices.join(u'|').toStdString();
        EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();

        conn().exec(QStringLiteral("UPDATE tolid_generate_mavad SET fee = 7"));
        f->mdescription->setText(QStringLiteral("over"));
        clear();
        answer = false;
        f->m_update->click();
        EXPECT_EQ(questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE description = 'over'")), 0);
    }
}

// A product whose formula is long: its lines are read beside the window,
// whose timers run meanwhile, and then all of them are shown.
TEST_F(card_window_test, a_long_formula_is_read_beside_the_window_when_its_product_is_picked) {
    constexpr int lines_count = 5000;
    put_formula_lines(lines_count);
    auto f = shown(open());
    f->m_append->click();
    QTest::keyClicks(f->mquantity, QStringLiteral("2"));
    int lines_when_the_timer_ran = -1;
    QTimer::singleShot(0, f.get(), [&] { lines_when_the_timer_ran = f->SSDBGrid1->data_row_count(); });
    pick(f->part_list, QStringLiteral("نام P1"));
    EXPECT_EQ(lines_when_the_timer_ran, 0) << "the window answered only once the lines were in";
    ASSERT_EQ(lines(*f).size(), std::size_t(lines_count));
    EXPECT_EQ(lines(*f).front()[0], QStringLiteral("M1"));
    EXPECT_EQ(lines(*f).back()[0], QStringLiteral("M5000"));
    EXPECT_EQ(lines(*f).back()[4], QStringLiteral("2"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// The card window over many cards, opened inside the main window: a key the
// user pressed as it opened (in another window) is handled before the list
// of every card has come in; the first screen is the last card, and the list arrives whole.
TEST_F(card_window_test, a_key_is_handled_while_the_window_opens_over_many_cards) {
    constexpr int cards = 5000;
    conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, stock, quantity, pert,"
                               " center, projeh, description, final) "
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "SELECT i, i, ?, '1402/05/10', 'P1', '002', i, 0, '101', '0', 'card ' || CAST(i AS VARCHAR(10)),"
                               " 0 FROM n"),
                {cards, company});
    std::unique_ptr<tolid_generate> f;
    tolid_generate* opening = nullptr;
    test_support::typed_meanwhile key([&] { return opening ? opening->SSDBGrid4->data_row_count() : -2; },
                                      main_area().area);

    f = open();
    opening = f.get();
    key.press();
    f = shown(std::move(f));
    EXPECT_TRUE(key.handled());
    EXPECT_EQ(key.listed_when_handled(), 0) << "the key waited for the list of every card";
    EXPECT_EQ(f->mtolid->text(), QString::number(cards));
    EXPECT_EQ(f->mquantity->text(), QString::number(cards));
    EXPECT_EQ(f->mdescription->text(), QStringLiteral("card %1").arg(cards));

    f->SSDBGrid4->wait_for_rows();
    QTRY_COMPARE_WITH_TIMEOUT(f->SSDBGrid4->data_row_count(), cards, 20000);
    EXPECT_EQ(f->SSDBGrid4->cell(0, 9), QStringLiteral("1"));
    EXPECT_EQ(f->SSDBGrid4->cell(cards - 1, 9), QString::number(cards));
    EXPECT_EQ(f->SSDBGrid4->cell(cards - 1, 7), QString::number(cards));
    EXPECT_EQ(f->SSDBGrid4->cell(cards - 1, 3), QStringLiteral("نام P1"));
    // The list page stands on the card shown.
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(f->SSDBGrid4->currentRow(), cards - 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// A save beside the window that fails writes nothing and leaves the card on
// the screen as typed, still new, with the error's notice.
TEST_F(card_window_test, a_save_that_fails_beside_the_window_leaves_the_card_as_typed) {
    auto f = open();
    f->show();
    fill_card(*f, "1402/05/10", "8");
    QTest::keyClicks(f->mdescription, QStringLiteral("note 7"));
    conn().exec_direct(QStringLiteral("ALTER TABLE tolid_generate_pert RENAME TO tolid_generate_pert_gone"));
    f->m_update->click();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(short_notices.isEmpty());
    conn().exec_direct(QStringLiteral("ALTER TABLE tolid_generate_pert_gone RENAME TO tolid_generate_pert"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 0);
    EXPECT_EQ(f->mquantity->text(), QStringLiteral("8"));
    EXPECT_EQ(f->mdescription->text(), QStringLiteral("note 7"));
    EXPECT_EQ(f->MDATE->date_text(), QStringLiteral("1402/05/10"));
    EXPECT_TRUE(f->m_update->isEnabled());
    EXPECT_TRUE(f->m_cancel->isEnabled());
    // Once the fault is gone the same screen saves.
    clear();
    f->m_update->click();
    EXPECT_EQ(short_notices, QStringList{ct::saved}) << errors.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 1);
}

// The stage box takes any text; one too long for its column refuses the
// save with the one notice of both back ends, and nothing is written.
TEST_F(card_window_test, a_stage_too_long_for_its_column_refuses_the_save) {
    auto f = open();
    f->show();
    fill_card(*f, "1402/05/10", "8");
    clear();
    f->doreh_list->setEditText(QString(21, u'ش'));
    f->m_update->click();
    EXPECT_EQ(notices, QStringList{db::too_large_notice + QStringLiteral("20") + db::characters_word});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 0);
    f->doreh_list->setEditText(QString());
    clear();
    f->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 1);
}

TEST_F(card_window_test, a_typed_product_name_is_taken_as_picked_and_one_naming_no_product_is_refused) {
    auto f = open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->m_append->click();
    f->part_list->setFocus();
    f->part_list->setEditText(QStringLiteral("نام P1"));
    f->mquantity->setFocus();
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(f->part_list->remembered(), QStringLiteral("نام P1"));
    f->part_list->setFocus();
    f->part_list->setEditText(QStringLiteral("نام"));
    f->mquantity->setFocus();
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    // Cleared and left: the card has no product.
    f->part_list->setEditText(QString());
    f->part_list->setFocus();
    f->mquantity->setFocus();
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(card_window_test, cards_are_browsed_found_listed_and_deleted_through_the_buttons) {
    auto f = open();
    f->show();
    enter_card(*f, "1402/05/01", "8");
    enter_card(*f, "1402/05/02", "16");
    enter_card(*f, "1402/05/03", "24");
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 3);

    f->m_first->click();
    EXPECT_EQ(f->mtolid->text(), QStringLiteral("1"));
    f->m_pre->click();
    EXPECT_EQ(f->mtolid->text(), QStringLiteral("1"));
    f->m_next->click();
    EXPECT_EQ(f->mquantity->text(), QStringLiteral("16"));
    f->m_last->click();
    f->m_next->click();
    EXPECT_EQ(f->mtolid->text(), QStringLiteral("3"));

    // The find box opens on a double click of the card number.
    QTest::mouseDClick(f->mtolid, Qt::LeftButton);
    ASSERT_TRUE(f->mfind_sanad->isVisible());
    QTest::keyClicks(f->mfind_sanad, QStringLiteral("2"));
    QTest::keyClick(f->mfind_sanad, Qt::Key_Return);
    EXPECT_FALSE(f->mfind_sanad->isVisible());
    EXPECT_EQ(f->mtolid->text(), QStringLiteral("2"));

    // The list tab stands on the shown card; another row chosen there is shown.
    f->SSTab1->setCurrentIndex(1);
    ASSERT_EQ(f->SSDBGrid4->data_row_count(), 3);
    EXPECT_EQ(f->SSDBGrid4->currentRow(), 1);
    f->SSDBGrid4->setCurrentCell(2, 0);
    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(f->mtolid->text(), QStringLiteral("3"));

    f->m_first->click();
    answer = true;
    f->m_delete->click();
    EXPECT_EQ(questions, QStringList{browse::delete_question});
    EXPECT_EQ(f->mtolid->text(), QStringLiteral("1"));
    EXPECT_EQ(f->mquantity->text(), QStringLiteral("16"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 2);
}

TEST_F(card_window_test, a_review_mark_click_is_stored_at_once_and_showing_cards_writes_none) {
    auto f = open();
    f->show();
    enter_card(*f, "1402/05/01", "8");
    enter_card(*f, "1402/05/02", "8");
    f->m_first->click();
    f->mcontrol_green->click();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT control_green FROM tolid_generate WHERE serial = 1")).toInt(), 1);
    f->m_next->click();
    f->m_first->click();
    EXPECT_TRUE(f->mcontrol_green->isChecked());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT sum(control_green) FROM tolid_generate")).toInt(), 1);
}

// Another workstation deletes card 1: card 2 moves onto its number, and a
// mark clicked on the card still shown writes nothing, the box back as it was.
TEST_F(card_window_test, a_review_mark_on_a_card_deleted_meanwhile_is_not_written) {
    auto f = open();
    f->show();
    enter_card(*f, "1402/05/01", "8");
    enter_card(*f, "1402/05/02", "9");
    f->m_first->click();
    auto other = second_connection();
    erase_card(*other, 1, company);
    clear();
    f->mcontrol_red->click();
    EXPECT_EQ(notices, QStringList{browse::moved_question_first});
    EXPECT_FALSE(f->mcontrol_red->isChecked());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT sum(control_red) FROM tolid_generate")).toInt(), 0);
    // The card shown again is marked as before.
    f->m_first->click();
    clear();
    f->mcontrol_red->click();
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT control_red FROM tolid_generate WHERE serial = 1")).toInt(), 1);
}

// Another workstation saves a later card while this one waits for the
// numbering lock: the new card is held against that card's date, read under
// the lock, and refused with its text and the focus kept.
TEST_F(card_window_test, a_new_card_is_held_against_a_later_card_saved_while_it_waited_for_the_lock) {
    auto f = open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    enter_card(*f, "1402/05/10", "8");
    ASSERT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    auto other = second_connection();
    auto held = std::make_unique<db::transaction>(*other, db::transaction::write_lock,
                                                  browse::numbering_lock_key(QStringLiteral("tolid_generate")));
    other->exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, stock, center)"
                               " VALUES (2, 2, ?, '1402/05/20', 'P1', 8, '002', '101')"),
                {company});
    fill_card(*f, "1402/05/15", "3");
    clear();
    QObject test_scope;  // the timer goes with the test
    QTimer::singleShot(300, &test_scope, [&] { held->commit(); });
    f->m_update->click();
    EXPECT_FALSE(held->active()) << "the save waited for the other workstation";
    EXPECT_EQ(notices, QStringList{browse::two_lines(ct::last_later, ct::date_order_new)});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 2);
    EXPECT_EQ(f->MDATE->date_text(), QStringLiteral("1402/05/15"));
    EXPECT_EQ(f->mquantity->text(), QStringLiteral("3"));
    EXPECT_TRUE(f->m_update->isEnabled());
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused == f->MDATE || f->MDATE->isAncestorOf(focused));
}

TEST_F(card_window_test, without_the_update_right_the_record_buttons_stay_off_in_every_state) {
    auto f = open();
    f->show();
    enter_card(*f, "1402/05/01", "8");
    enter_card(*f, "1402/05/02", "8");
    auto& s = startup::login_state_mut();
    s.right_tolid_updateable = s.right_tolid_control_red = false;
    f.reset();
    startup::to_show().tolid_to_show = 1;
    f = open();
    EXPECT_EQ(f->mtolid->text(), QStringLiteral("1")) << "the card to show";
    EXPECT_FALSE(f->m_append->isEnabled()) << "at load";
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    for (QPushButton* b : {f->m_append, f->m_update, f->m_cancel, f->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    f->m_next->click();
    EXPECT_EQ(f->mtolid->text(), QStringLiteral("2"));
    for (QPushButton* b : {f->m_append, f->m_update, f->m_cancel, f->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString() << " after browsing";
    EXPECT_TRUE(f->m_first->isEnabled());
}

TEST_F(card_window_test, a_line_added_on_the_card_is_typed_in_the_grid_and_kept_by_the_save) {
    auto f = shown(open());
    enter_card(*f, "1402/05/01", "8");
    ASSERT_EQ(f->SSDBGrid1->data_row_count(), 1);
    // The formula's line is shown, never typed into, and not deleted.
    EXPECT_FALSE(f->SSDBGrid1->item(0, 4)->flags() & Qt::ItemIsEditable);
    f->SSDBGrid1->selectRow(0);
    QTest::keyClick(f->SSDBGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->SSDBGrid1->data_row_count(), 1);

    // The new-row line takes a part and a store from their lists (typed
    // into each cell's editor: the save ran the window's events, so the
    // keys go where the window's focus is).
    type_cell(f->SSDBGrid1, 1, 0, QStringLiteral("M2"));
    ASSERT_EQ(f->SSDBGrid1->data_row_count(), 2);
    EXPECT_EQ(f->SSDBGrid1->cell(1, 1), QStringLiteral("نام M2"));
    type_cell(f->SSDBGrid1, 1, 2, QStringLiteral("001"));
    EXPECT_EQ(f->SSDBGrid1->cell(1, 3), QStringLiteral("انبار مواد"));
    type_cell(f->SSDBGrid1, 1, 4, QStringLiteral("3"));
    type_cell(f->SSDBGrid1, 1, 5, QStringLiteral("25"));
    EXPECT_EQ(f->SSDBGrid1->cell(1, 6), QStringLiteral("75"));
    // A part that is no entry of the list is refused.
    type_cell(f->SSDBGrid1, 2, 0, QStringLiteral("ZZ"));
    EXPECT_EQ(f->SSDBGrid1->data_row_count(), 2);
    clear();
    f->m_update->click();
    EXPECT_EQ(short_notices, QStringList{ct::saved}) << notices.join(u'|').toStdString();
    db::row_set r = conn().query(QStringLiteral("SELECT part, stock, quantity, fee, amount, adding FROM tolid_generate_mavad"
                                                " WHERE serial = 1 ORDER BY radif"));
    ASSERT_EQ(r.record_count(), 2);
    EXPECT_EQ(r.rows()[1][0].toString().trimmed(), QStringLiteral("M2"));
    EXPECT_EQ(r.rows()[1][1].toString().trimmed(), QStringLiteral("001"));
    EXPECT_EQ(r.rows()[1][2].toString().toDouble(), 3);
    EXPECT_EQ(r.rows()[1][4].toString().toDouble(), 75);
    EXPECT_EQ(r.rows()[1][5].toInt(), 1);

    // Shown again, the added line can be deleted by its record selector.
    f->m_first->click();
    ASSERT_EQ(f->SSDBGrid1->data_row_count(), 2);
    f->SSDBGrid1->setFocus();
    click_row_header(f->SSDBGrid1, 1);
    QTest::keyClick(f->SSDBGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->SSDBGrid1->data_row_count(), 1);
}

TEST_F(card_window_test, the_card_form_opens_from_the_production_menu) {
    schema::catalogue c;
    production::register_production_area(c);
    EXPECT_TRUE(startup::is_registered(QStringLiteral("tolid_generate")));
}

}  // namespace

namespace {

TEST_F(card_window_test, f9_narrows_the_products_by_the_first_three_words_until_one_is_chosen) {
    const std::vector<std::pair<QString, QString>> products = {{QStringLiteral("P2"), QStringLiteral("پيچ گوشتي بزرگ")},
                                                               {QStringLiteral("P3"), QStringLiteral("پيچ گوشتي كوچك")},
                                                               {QStringLiteral("P4"), QStringLiteral("مهره بزرگ")}};
    int serial = 2;
    for (const auto& [code, name] : products) {
        conn().exec(QStringLiteral("UPDATE stock_part SET name = ? WHERE number = ? AND company = ?"), {name, code, company});
        conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, attach, stock, tamam)"
                                   " VALUES (?, ?, ?, '', '002', 0)"),
                    {serial++, company, code});
    }
    auto f = open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->m_append->click();
    card_picker* p = f->part_list;
    auto shown = [p] {
        QStringList names;
        for (int r = 0; r < p->row_count(); ++r)
            if (p->row_shown(r))
                names << p->cell(r, 1);
        names.sort();
        return names;
    };
    const QStringList every = [&] {
        QStringList all{QStringLiteral("نام P1")};
        for (const auto& product : products)
            all << product.second;
        all.sort();
        return all;
    }();
    ASSERT_EQ(shown(), every);
    p->setFocus();

    const struct {
        const char* typed;
        QStringList expected;
    } cases[] = {
        // Every word must occur; an apostrophe and doubled blanks change nothing.
        {"بزرگ  پيچ'", {QStringLiteral("پيچ گوشتي بزرگ")}},
        // A fourth word is not looked at.
        {"گوشتي پيچ بزرگ ناموجود", {QStringLiteral("پيچ گوشتي بزرگ")}},
        {"بزرگ", {QStringLiteral("مهره بزرگ"), QStringLiteral("پيچ گوشتي بزرگ")}},
        {"ناموجود", {}},
    };
    for (const auto& c : cases) {
        p->setEditText(QString::fromUtf8(c.typed));
        QTest::keyClick(p, Qt::Key_F9);
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(shown(), expected) << c.typed;
    }
    // F9 on a blank text shows every product again.
    p->setEditText(QString());
    QTest::keyClick(p, Qt::Key_F9);
    EXPECT_EQ(shown(), every);

    // After a choice from the narrowed list the next opening shows every product.
    p->setEditText(QStringLiteral("مهره"));
    QTest::keyClick(p, Qt::Key_F9);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("مهره بزرگ")});
    pick(p, QStringLiteral("مهره بزرگ"));
    EXPECT_EQ(p->code(), QStringLiteral("P4"));
    EXPECT_EQ(shown(), every);
}

TEST_F(card_window_test, figures_are_typed_from_the_left_and_shown_from_the_right) {
    auto f = open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->m_append->click();
    // Where the text stands on the screen, in either window direction.
    const std::vector<QLineEdit*> boxes{f->mquantity, f->mpert, f->mprogram, f->mlot_number};
    for (Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        f->setLayoutDirection(direction);
        for (QLineEdit* box : boxes) {
            box->setFocus();
            for (QLineEdit* other : boxes)
                EXPECT_EQ(on_screen(other), other == box ? Qt::AlignLeft : Qt::AlignRight)
                    << box->objectName().toStdString() << " " << other->objectName().toStdString();
        }
        f->mdescription->setFocus();
        EXPECT_EQ(on_screen(f->mlot_number), Qt::AlignRight);
    }
}

TEST_F(card_window_test, the_card_print_shows_the_boxes_as_they_stand_under_its_title) {
    auto& s = startup::login_state_mut();
    s.layout_print_folder = folder() + QStringLiteral("/print");
    s.report_header1 = QStringLiteral("شركت نمونه");
    s.company_logo = (folder() + QStringLiteral("/no_logo.bmp")).toUtf8();
    auto f = open();
    const QString file = s.layout_print_folder + QStringLiteral("/TOLID_BARG_REP.rpx");
    {
        // No card on the form: the heading, title and signatures print.
        const report::rendered_document empty = render_card_print(conn(), *f);
        ASSERT_EQ(empty.page_count(), 1);
        const QStringList texts = empty.texts(0);
        EXPECT_TRUE(texts.contains(QStringLiteral("کارت توليد")));
        EXPECT_TRUE(texts.contains(QStringLiteral("شركت نمونه")));
        EXPECT_EQ(texts.count(QStringLiteral("امضا")), 2);
        EXPECT_TRUE(QFile::exists(file));
    }
    enter_card(*f, "1402/05/01", "1200");
    ASSERT_TRUE(errors.isEmpty());
    // Edited and not saved: printed as it stands.
    f->mdescription->setText(QStringLiteral("پيش از ذخيره"));
    f->mattach->setPlainText(QStringLiteral("يادداشت"));
    // The layout file is for the designer: an edit of it changes nothing.
    QFile edited(file);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edited.write("not a layout");
    edited.close();

    const report::rendered_document doc = render_card_print(conn(), *f);
    ASSERT_EQ(doc.page_count(), 1);
    auto printed = [&doc](const char* control) {
        for (const report::page_item& item : doc.pages[0].items)
            if (item.control_name == QLatin1String(control))
                return item.text;
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(printed("Label11"), QStringLiteral("کارت توليد"));
    EXPECT_EQ(printed("mserial"), f->mserial->text());
    EXPECT_EQ(printed("MDATE"), QStringLiteral("1402/05/01"));
    EXPECT_EQ(printed("mquantity"), QStringLiteral("1,200"));
    EXPECT_EQ(printed("part_list"), QStringLiteral("نام P1"));
    EXPECT_EQ(printed("stock_list"), QStringLiteral("انبار محصول"));
    EXPECT_EQ(printed("center_list"), QStringLiteral("توليد يك"));
    EXPECT_EQ(printed("mdescription"), QStringLiteral("پيش از ذخيره"));
    EXPECT_EQ(printed("mattach"), QStringLiteral("يادداشت"));
    EXPECT_EQ(printed("company_name1"), QStringLiteral("شركت نمونه"));
    for (const report::page_item& item : doc.pages[0].items)
        if (item.kind == report::item_kind::image) {
            EXPECT_TRUE(item.image.isNull()) << "a missing logo file shows no picture";
        }
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("not a layout"));
}

TEST_F(card_window_test, the_card_view_shows_the_numbered_cards_header_locked_with_names_only) {
    {
        auto f = open();
        enter_card(*f, "1402/05/01", "12");
        ASSERT_TRUE(errors.isEmpty());
    }
    conn().exec(QStringLiteral("UPDATE tolid_generate SET choice = 2, darsad = 40, program = 5, batel = 1,"
                               " description = ' شرح ', projeh = '0'"));
    startup::to_show().tolid_to_show = 1;
    auto v = std::make_unique<tolid_generate_view>(&conn(), prompts());
    EXPECT_EQ(v->objectName(), QStringLiteral("tolid_generate_view"));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("كارت توليد & توليد"));
    EXPECT_EQ(v->mtolid->text(), QStringLiteral("1"));
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("1402/05/01"));
    EXPECT_EQ(v->part_list->text(), QStringLiteral("نام P1"));
    EXPECT_EQ(v->stock_list->text(), QStringLiteral("انبار محصول"));
    EXPECT_EQ(v->center_list->text(), QStringLiteral("توليد يك"));
    EXPECT_EQ(v->projeh_list->text(), QString());
    EXPECT_EQ(v->mdescription->text(), QStringLiteral("شرح"));
    EXPECT_EQ(v->mdarsad->text(), QString());
    EXPECT_TRUE(v->mbatel->isChecked());
    EXPECT_TRUE(v->Check2->isChecked());
    EXPECT_FALSE(v->Check1->isChecked());
    EXPECT_FALSE(v->card_final);
    for (QLineEdit* box : {v->mtolid, v->mquantity, v->part_list, v->mdescription, v->mtamam})
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    // A click on a mark changes nothing; the finalise button does nothing.
    QTest::mouseClick(v->mbatel, Qt::LeftButton);
    EXPECT_TRUE(v->mbatel->isChecked());
    v->final->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE final = 1")), 0);

    conn().exec(QStringLiteral("UPDATE tolid_generate SET final = 1, choice = 3"));
    auto again = std::make_unique<tolid_generate_view>(&conn(), prompts());
    EXPECT_TRUE(again->card_final);
    EXPECT_FALSE(again->Check1->isChecked());
    EXPECT_FALSE(again->Check2->isChecked());

    // A number naming no card: the empty screen, its boxes disabled.
    startup::to_show().tolid_to_show = 9;
    auto none = std::make_unique<tolid_generate_view>(&conn(), prompts());
    EXPECT_EQ(none->mtolid->text(), QString());
    EXPECT_EQ(none->MDATE->date_text(), calendar::empty_date);
    for (QWidget* w : std::initializer_list<QWidget*>{none->mtolid, none->part_list, none->mbatel, none->Mattach})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(none->mexpire_date->isEnabled());
    EXPECT_TRUE(none->Check1->isEnabled());
    startup::to_show().tolid_to_show = 0;

    schema::catalogue c;
    production::register_production_area(c);
    EXPECT_EQ(startup::kind_of(QStringLiteral("tolid_generate_view")), startup::form_kind::child);
}

// The line cells of the card that take figures: each takes its column's
// largest value with all its places, which the save keeps and the card
// shows again whole; one more whole digit is refused with the notice of a
// value too large for its column, and nothing is saved.
TEST_F(card_window_test, each_figure_cell_takes_its_columns_largest_value_and_refuses_one_more_digit) {
    const struct {
        int column;
        const char* largest;
        const char* other;  // the line's other figure
        int other_column;
    } cases[] = {{5, "9999999999999.99", "1", 4}, {4, "999999999.999999", "1", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        conn().exec(QStringLiteral("DELETE FROM tolid_generate"));
        conn().exec(QStringLiteral("DELETE FROM tolid_generate_mavad"));
        auto f = shown(open());
        enter_card(*f, "1402/05/01", "8");
        test_typing::type_into(f->SSDBGrid1, 1, 0, QStringLiteral("M2"));
        test_typing::type_into(f->SSDBGrid1, 1, 2, QStringLiteral("001"));
        test_typing::type_into(f->SSDBGrid1, 1, c.other_column, QString::fromLatin1(c.other));
        clear();
        test_typing::type_into(f->SSDBGrid1, 1, c.column, QString::fromLatin1(c.largest) + QStringLiteral("9"));
        ASSERT_FALSE(notices.isEmpty()) << "a longer entry is refused";
        EXPECT_TRUE(notices.front().startsWith(db::too_large_notice)) << notices.front().toStdString();
        test_support::abandon_refused(f->SSDBGrid1);
        clear();
        test_typing::type_into(f->SSDBGrid1, 1, c.column, QString::fromLatin1(c.largest));
        EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
        f->m_update->click();
        EXPECT_EQ(short_notices, QStringList{ct::saved}) << notices.join(u'|').toStdString();
        const QString column = c.column == 5 ? QStringLiteral("fee") : QStringLiteral("quantity");
        EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT ") + column +
                                                          QStringLiteral(" FROM tolid_generate_mavad WHERE adding = 1"))),
                  db::decimal::from_text(QString::fromLatin1(c.largest)));
        f->m_first->click();
        ASSERT_EQ(f->SSDBGrid1->data_row_count(), 2);
        EXPECT_EQ(db::decimal::from_text(f->SSDBGrid1->cell(1, c.column).remove(u',')),
                  db::decimal::from_text(QString::fromLatin1(c.largest)));
    }
}

// The work-in-process percentage (numeric(5,2)) takes its two places; a
// value past its whole digits is refused with the notice.
TEST_F(card_window_test, the_percentage_box_takes_its_places_and_refuses_one_more_digit) {
    auto f = shown(open());
    fill_card(*f, "1402/05/01", "8");
    f->Check1->setChecked(true);
    QTest::keyClicks(f->mdarsad, QStringLiteral("1000"));
    clear();
    f->m_update->click();
    ASSERT_FALSE(notices.isEmpty()) << "a longer entry is refused";
    EXPECT_TRUE(notices.front().startsWith(db::too_large_notice)) << notices.front().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 0);
    f->mdarsad->clear();
    QTest::keyClicks(f->mdarsad, QStringLiteral("999.99"));
    EXPECT_EQ(f->mdarsad->text(), QStringLiteral("999.99")) << "nothing is cut";
    clear();
    f->m_update->click();
    EXPECT_EQ(short_notices, QStringList{ct::saved}) << notices.join(u'|').toStdString();
    EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT darsad FROM tolid_generate"))),
              db::decimal::from_text(u"999.99"));
    f->m_first->click();
    EXPECT_EQ(db::decimal::from_text(f->mdarsad->text()), db::decimal::from_text(u"999.99"));
}

}  // namespace

namespace {

// Two workstations' card windows over one card: A's on the test's
// connection, B's on a second one (each window reads and writes through its
// own connection, so the two are two workstations though in one process).
class card_race_test : public card_window_test {
protected:
    static constexpr qint64 serial = 40100;

    // Card 40100: ten units of P1, "m3", one formula line.
    void put_card_40100() {
        for (const char* t : {"tolid_generate", "tolid_generate_mavad", "tolid_generate_expense", "tolid_generate_pert",
                              "tolid_carbar_control"})
            conn().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, stock, quantity, pert,"
                                   " center, projeh, description, final)"
                                   " VALUES (?, ?, ?, '1402/05/10', 'P1', '002', 10, 0, '101', '0', 'm3', 0)"),
                    {serial, serial, company});
        conn().exec(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part, stock, quantity, fee, amount,"
                                   " adding, radif) VALUES (?, ?, 'M1', '001', 1.25, 100, 125, 0, 0)"),
                    {serial, company});
        startup::to_show().tolid_to_show = serial;
    }
    std::unique_ptr<tolid_generate> open_on(db::connection& on) {
        return shown(std::make_unique<tolid_generate>(&on, prompts()));
    }
    // Every stored row of the card, as a stamp: what must stay as it was.
    db::record_stamp stored() { return db::record_stamp::of(conn().query_together(card_stamp_reads(serial, company))); }
    static void retype(QLineEdit* box, const char* text) {
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
    // B's window sets the quantity to 30 and saves.
    void b_saves_quantity_30(tolid_generate& b) {
        retype(b.mquantity, "30");
        clear();
        b.m_update->click();
        ASSERT_EQ(short_notices, QStringList{ct::saved}) << notices.join(u'|').toStdString();
        ASSERT_EQ(count(QStringLiteral("SELECT quantity FROM tolid_generate WHERE serial = ?"), {serial}), 30);
    }
};

// B (its window, or a sibling program's plain statement that touches no
// stamp) changes card 40100 after A opened it; A saves its own edit only,
// or deletes: nothing of A's is written, A is told and keeps what it typed.
TEST_F(card_race_test, a_card_changed_elsewhere_since_it_was_opened_is_never_overwritten) {
    struct race {
        const char* name;
        const char* elsewhere;  // a sibling's statement on B's connection; null: B's window saves quantity 30
        bool remove;            // A deletes instead of saving
        QString told;           // the first line of A's question
    };
    const race races[] = {
        {"B's window saves, A saves", nullptr, false, browse::changed_save_notice},
        {"B's window saves, A deletes", nullptr, true, browse::changed_delete_notice},
        {"a sibling changes a column no window shows",
         "UPDATE tolid_generate SET person_save = 'sib' WHERE company = ? AND serial = 40100", false,
         browse::changed_save_notice},
        {"a sibling changes a material line", "UPDATE tolid_generate_mavad SET fee = 7 WHERE company = ? AND serial = 40100",
         false, browse::changed_save_notice},
        {"a sibling adds an expense line, A deletes",
         "INSERT INTO tolid_generate_expense (serial, company, moein, amount) VALUES (40100, ?, 'E', 5)", true,
         browse::changed_delete_notice},
    };
    const auto other = second_connection();
    for (const race& r : races) {
        SCOPED_TRACE(r.name);
        put_card_40100();
        auto a = open_on(conn());
        auto b = open_on(*other);
        ASSERT_EQ(a->mquantity->text(), QStringLiteral("10"));
        ASSERT_EQ(b->mdescription->text(), QStringLiteral("m3"));
        if (r.elsewhere)
            other->exec(QString::fromLatin1(r.elsewhere), {company});
        else
            b_saves_quantity_30(*b);
        const db::record_stamp before = stored();
        const qint64 logged = count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control"));

        retype(a->mdescription, "A-edit");
        clear();
        answers = r.remove ? std::deque<bool>{true, false} : std::deque<bool>{false};  // A keeps what it typed
        (r.remove ? a->m_delete : a->m_update)->click();
        const QString asked = browse::two_lines(r.told, browse::reread_question);
        const QStringList expected = r.remove ? QStringList{browse::delete_question, asked} : QStringList{asked};
        EXPECT_EQ(questions, expected);
        EXPECT_TRUE(short_notices.isEmpty());
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
        EXPECT_TRUE(stored() == before) << "nothing of A's is written";
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE description = 'A-edit'")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), logged);
        if (!r.elsewhere) {
            EXPECT_EQ(count(QStringLiteral("SELECT quantity FROM tolid_generate WHERE serial = ?"), {serial}), 30);
        }
        EXPECT_EQ(a->mdescription->text(), QStringLiteral("A-edit")) << "as typed";
        EXPECT_EQ(a->mquantity->text(), QStringLiteral("10"));
        EXPECT_TRUE(a->m_update->isEnabled());
    }
}

// A reads the card again at the question and saves over it; its own saves
// and its own review mark then pass, and B's window, which read the card
// before A's save, can no longer mark it.
TEST_F(card_race_test, a_card_read_again_after_the_refusal_saves_and_its_own_mark_and_saves_pass) {
    put_card_40100();
    const auto other = second_connection();
    auto a = open_on(conn());
    auto b = open_on(*other);
    b_saves_quantity_30(*b);
    retype(a->mdescription, "A-edit");
    clear();
    answer = true;  // read the card again
    a->m_update->click();
    EXPECT_EQ(questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
    EXPECT_EQ(a->mquantity->text(), QStringLiteral("30"));
    EXPECT_EQ(a->mdescription->text(), QStringLiteral("m3"));

    const auto stored_text = [&] {
        return text(QStringLiteral("SELECT description FROM tolid_generate WHERE serial = ?"), {serial}) + u'|' +
               QString::number(count(QStringLiteral("SELECT quantity FROM tolid_generate WHERE serial = ?"), {serial}));
    };
    for (const char* typed : {"A-edit", "A-again"}) {
        retype(a->mdescription, typed);
        clear();
        a->m_update->click();
        EXPECT_EQ(short_notices, QStringList{ct::saved}) << typed << questions.join(u'|').toStdString();
        EXPECT_EQ(stored_text(), QString::fromLatin1(typed) + QStringLiteral("|30"));
    }
    // A's own mark, written outside the save, does not refuse A's next save.
    clear();
    a->mcontrol_red->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    EXPECT_TRUE(a->mcontrol_red->isChecked());
    retype(a->mdescription, "A-marked");
    a->m_update->click();
    EXPECT_EQ(short_notices, QStringList{ct::saved}) << questions.join(u'|').toStdString();
    EXPECT_EQ(stored_text(), QStringLiteral("A-marked|30"));
    EXPECT_EQ(count(QStringLiteral("SELECT control_red FROM tolid_generate WHERE serial = ?"), {serial}), 1);

    // B's window still shows the card as B saved it: its mark is refused.
    clear();
    b->mcontrol_green->click();
    EXPECT_EQ(notices.size(), 1);
    EXPECT_FALSE(b->mcontrol_green->isChecked());
    EXPECT_EQ(count(QStringLiteral("SELECT control_green FROM tolid_generate WHERE serial = ?"), {serial}), 0);
    // A material line changed by a sibling program, which no box of the card
    // shows: A's mark is refused as well, until A reads the card again.
    other->exec(QStringLiteral("UPDATE tolid_generate_mavad SET fee = 7 WHERE company = ? AND serial = ?"),
                {company, serial});
    clear();
    a->mcontrol_green->click();
    EXPECT_EQ(notices, QStringList{browse::changed_save_notice});
    EXPECT_FALSE(a->mcontrol_green->isChecked());
    EXPECT_EQ(count(QStringLiteral("SELECT control_green FROM tolid_generate WHERE serial = ?"), {serial}), 0);
    a->m_first->click();
    clear();
    a->mcontrol_green->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT control_green FROM tolid_generate WHERE serial = ?"), {serial}), 1);
    // A delete over A's own mark passes.
    clear();
    answer = true;
    a->m_delete->click();
    EXPECT_EQ(questions, QStringList{browse::delete_question});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 0);
}

}  // namespace
