/*
 * Drives the project card and the project setup window through their widgets and then checks the
 * database, the log and the main window's project list. Prompts are recorded in said, which also
 * supplies the answers to questions, so a test can look at notices without a dialog waiting for
 * input. The recurring subject is the width of project codes: they start at three digits, can be
 * widened to five for one company, and a save has to follow the width in force at that moment. The
 * project list is cached between reads, so tests that need it bound afresh must drop it
 * explicitly.
 */
#include "project_fixture.h"

#include "partners/projects/project_card.h"
#include "partners/projects/project_setup.h"
#include "partners/projects/project_texts.h"
#include "platform/db/connection.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/text/text_input.h"
#include "support/grid_typing.h"
#include "support/main_area.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace projects;

namespace {

// Adds a way to open the card and two readers for what a save or a widening left behind.
class project_card_test : public project_db_test {
protected:
    // A test may hold several cards at once on the same connection, and they share one recorder.
    // Notices from a second card therefore end up beside those of the first until said is cleared.
    std::unique_ptr<project_card> open() { return std::make_unique<project_card>(&conn(), said.prompts()); }
    // Reads the list as the main window currently holds it, not the projeh table, so the result
    // shows whether a save refreshed that list. Column 1 holds the project code.
    QStringList listed_codes() {
        QStringList out;
        for (const auto& r : main_window::current_list(conn(), QStringLiteral("list_projeh")).rows())
            out << r.value(1).toString();
        return out;
    }
    // Gives the lowest code in the table for one company, because the rows are sorted and the
    // scalar takes the first. The table name is joined into the text since SQL cannot bind a name
    // as a parameter.
    QString code_of(const char* table, int in_company = company) {
        return conn()
            .scalar(QStringLiteral("SELECT projeh FROM ") + QString::fromLatin1(table) +
                        QStringLiteral(" WHERE company = ? ORDER BY projeh"),
                    {in_company})
            .toString();
    }
};

// Follows the first project of a company from the empty card to the stored row, its log entry and
// the refreshed list, then checks browsing at both ends.
TEST_F(project_card_test, an_empty_company_opens_empty_and_code_7_is_stored_as_007_by_keyboard) {
    auto f = open();
    EXPECT_TRUE(f->m_append->isEnabled());
    EXPECT_FALSE(f->m_update->isEnabled());
    EXPECT_FALSE(f->m_delete->isEnabled());
    EXPECT_FALSE(f->Mprojeh_code->isEnabled());
    EXPECT_EQ(f->code_width(), 3);
    EXPECT_EQ(f->windowTitle(), card_caption);

    QTest::mouseClick(f->m_append, Qt::LeftButton);
    // Browsing is switched off while a new entry is open.
    EXPECT_FALSE(f->m_first->isEnabled());
    // The letter is dropped by the field as it is typed. Padding does not happen yet: the field
    // shows 7 until the save turns it into 007 at the width of 3.
    QTest::keyClicks(f->Mprojeh_code, QStringLiteral("7x"));
    EXPECT_EQ(f->Mprojeh_code->text(), QStringLiteral("7"));
    f->Mprojeh_name->setText(QStringLiteral(" ساختمان "));
    f->mprojeh_attach->setPlainText(QStringLiteral("note"));
    QTest::mouseClick(f->m_update, Qt::LeftButton);
    EXPECT_EQ(said.notices, QStringList());
    EXPECT_EQ(f->Mprojeh_code->text(), QStringLiteral("007"));
    // The name was entered with blanks on both sides and is stored without them.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT projeh_name FROM projeh WHERE projeh_code = '007' AND company = ?"),
                            {company})
                  .toString(),
              QStringLiteral("ساختمان"));
    const db::row_set log = conn().query(QStringLiteral("SELECT amal, attach FROM carbar_control"));
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.text(QStringLiteral("amal")), browse::amal_insert);
    EXPECT_EQ(log.text(QStringLiteral("attach")), save_log_text + QStringLiteral("007"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tables_status WHERE table_name = 'projeh' AND company = ?"),
                    {company}),
              1);
    // The save also brings the main window's list up to date, without the cached lists being
    // dropped by the test.
    EXPECT_EQ(listed_codes(), QStringList{QStringLiteral("007")});
    EXPECT_EQ(said.short_notices, QStringList{browse::saved_notice});

    // This project is stored behind the open card's back. The first button still reaches it, so
    // moving reads the table again. Next on the greatest code and previous on the lowest one stay
    // where they are.
    put_project(QStringLiteral("003"), QStringLiteral("low"));
    f->m_next->click();
    EXPECT_EQ(f->Mprojeh_code->text(), QStringLiteral("007"));
    f->m_first->click();
    EXPECT_EQ(f->Mprojeh_code->text(), QStringLiteral("003"));
    f->m_pre->click();
    EXPECT_EQ(f->Mprojeh_code->text(), QStringLiteral("003"));
}

// Walks through the refusals of a new entry against one existing project, 001 with the name taken.
// After each one the table still holds one project and the log is empty.
TEST_F(project_card_test, each_refusal_shows_its_notice_and_writes_nothing) {
    put_project(QStringLiteral("001"), QStringLiteral("taken"));
    struct row {
        const char* what;
        const char* code;
        const char* name;
        // Code 0 and an empty code share a notice, as neither names a project. The typed 1
        // collides with the stored 001, so the code is compared after padding. In the last row the
        // code 2 is free and the name alone causes the refusal.
        QString notice;
    } rows[] = {
        {"code 0", "0", "n", no_code_notice},
        {"no code", "", "n", no_code_notice},
        {"no name", "5", "", no_name_notice},
        {"code taken", "1", "other", code_taken_notice},
        {"name taken", "2", "taken", name_taken_notice},
    };
    auto f = open();
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each comparison expects a list of exactly one notice, so those of the row before have to
        // be dropped first.
        said.clear();
        f->m_append->click();
        f->Mprojeh_code->setText(QString::fromLatin1(r.code));
        f->Mprojeh_name->setText(QString::fromUtf8(r.name));
        f->m_update->click();
        EXPECT_EQ(said.notices, QStringList{r.notice});
        EXPECT_EQ(projects_of_company(), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
        // A refused save leaves the card in its new entry. Cancelling returns it to browsing so
        // that the next row can start with the new button again.
        f->m_cancel->click();
    }
}

// Inside the main window, by keys and the mouse: a class typed that names
// no entry (a prefix of one) and a click on save straight from the box give
// the invalid-entry notice and the focus back, and write nothing; typed
// whole, or picked from its list, the class is saved.
TEST_F(project_card_test, a_class_typed_naming_no_entry_is_refused_again_at_a_save_click_and_a_whole_one_is_saved) {
    // The one class on offer. Both texts tried in the loop are beginnings of it, the second
    // lacking just the last letter.
    conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (3, ?, '1', ?, '')"),
                {company, QStringLiteral("ساختماني")});
    // The card is placed in a main window because the test depends on focus moving between widgets
    // when the save button is clicked.
    test_support::main_area main;
    auto f = open();
    main.open(f.get());
    QTest::mouseClick(f->m_append, Qt::LeftButton);
    QTest::keyClicks(f->Mprojeh_code, QStringLiteral("5"));
    f->Mprojeh_name->setFocus();
    test_support::type_keys(f->Mprojeh_name, QStringLiteral("پروژه"));
    for (const QString& typed : {QStringLiteral("ساخت"), QStringLiteral("ساختمان")}) {
        SCOPED_TRACE(typed.toStdString());
        said.clear();
        // The box may hold the text of the previous round, so it is selected and erased before
        // typing. Otherwise the new keys would be added to the old text.
        f->mprojeh_tabag->setFocus();
        f->mprojeh_tabag->lineEdit()->selectAll();
        QTest::keyClick(f->mprojeh_tabag->lineEdit(), Qt::Key_Backspace);
        test_support::type_keys(f->mprojeh_tabag->lineEdit(), typed);
        EXPECT_EQ(f->mprojeh_tabag->currentText(), typed);  // nothing completed
        QTest::mouseClick(f->m_update, Qt::LeftButton);
        // Runs the event loop briefly so that work queued by the click is done before the notice
        // and the focus are checked.
        QTest::qWait(20);
        ASSERT_FALSE(said.notices.isEmpty());
        EXPECT_EQ(said.notices.last(), text_input::invalid_entry_text);
        EXPECT_TRUE(f->mprojeh_tabag->hasFocus());
        // The refusal has to stop the save that the same click asked for, and not merely show a
        // notice.
        EXPECT_EQ(projects_of_company(), 0);
    }
    said.clear();
    f->mprojeh_tabag->setFocus();
    f->mprojeh_tabag->lineEdit()->selectAll();
    QTest::keyClick(f->mprojeh_tabag->lineEdit(), Qt::Key_Backspace);
    test_support::type_keys(f->mprojeh_tabag->lineEdit(), QStringLiteral("ساختماني"));
    QTest::mouseClick(f->m_update, Qt::LeftButton);
    EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(QLatin1Char('|')).toStdString();
    // The code 5 was typed before the two refusals and is stored as 005 here, so the other fields
    // kept their contents throughout.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT projeh_tabag FROM projeh WHERE company = ? AND projeh_code = '005'"),
                            {company})
                  .toString(),
              QStringLiteral("ساختماني"));
}

// A project named by another table may not be deleted, and a save on it changes neither its code
// nor its name. Other fields, such as the active mark, are still stored.
TEST_F(project_card_test, a_used_project_cannot_be_deleted_and_keeps_its_code_and_name_on_save) {
    put_project(QStringLiteral("001"), QStringLiteral("a"));
    put_project(QStringLiteral("002"), QStringLiteral("b"));
    // This collection row is what makes 002 a used project, while 001 stays unused.
    conn().exec(QStringLiteral("INSERT INTO projeh_collection (serial, name, projeh, company) VALUES (2, 'c', '002', ?)"),
                {company});
    auto f = open();
    // The card opens on the project with the greatest code, which here is the used one.
    ASSERT_EQ(f->Mprojeh_code->text(), QStringLiteral("002"));
    f->m_delete->click();
    EXPECT_EQ(said.notices, QStringList{QStringLiteral(" كد پروژه در مجموع پروژه داراي گردش ميباشد ... كد مجموعه 2")});
    // The refusal comes before the question whether to delete, so the user is not asked about
    // something that cannot happen.
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_EQ(projects_of_company(), 2);

    said.clear();
    f->Mprojeh_code->setText(QStringLiteral("009"));
    f->Mprojeh_name->setText(QStringLiteral("renamed"));
    f->mactive->setChecked(false);
    f->m_update->click();
    // No answer was prepared, and the save goes on after the question: the recorder takes an
    // unanswered question as a yes. The delete further down relies on the same default.
    ASSERT_EQ(said.questions.size(), 1);
    EXPECT_EQ(said.questions[0], used_question_first + QStringLiteral("\r") + used_question_last);
    // Read under the old code. Of the three edits only the cleared active mark arrived, and the
    // card returns to showing 002 in place of the typed 009.
    const auto stored = read_project(conn(), QStringLiteral("002"), company);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, QStringLiteral("b"));
    EXPECT_FALSE(stored->active);
    EXPECT_EQ(f->Mprojeh_code->text(), QStringLiteral("002"));

    // A project used nowhere is deleted, and the card shows the next one.
    f->m_first->click();
    said.clear();
    f->m_delete->click();
    EXPECT_EQ(said.questions, QStringList{delete_question});
    EXPECT_FALSE(read_project(conn(), QStringLiteral("001"), company));
    EXPECT_EQ(f->Mprojeh_code->text(), QStringLiteral("002"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {browse::amal_delete})
                  .toString(),
              delete_log_text + QStringLiteral("001"));
}

// Widening turns three-digit codes into five-digit ones wherever the company's tables store them
// as text. The data includes neighbours that must not change: another company, a login table and a
// numeric column.
TEST_F(project_card_test, widening_pads_every_company_table_and_leaves_others_alone) {
    put_project(QStringLiteral("001"), QStringLiteral("a"));
    put_project(QStringLiteral("002"), QStringLiteral("b"));
    put_project(QStringLiteral("001"), QStringLiteral("other"), 4);
    conn().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, projeh, company) VALUES (1, '001', ?), "
                               "(2, '002', ?), (3, '001', 4)"),
                {company, company});
    conn().exec(QStringLiteral("INSERT INTO stock_book_radif (serial, projeh, company) VALUES (1, '002', ?)"), {company});
    // Has a text projeh column and a company column like the tables that are widened, yet its code
    // must remain 001.
    conn().exec_direct(QStringLiteral("CREATE TABLE person_login (projeh varchar(5), company int)"));
    conn().exec(QStringLiteral("INSERT INTO person_login (projeh, company) VALUES ('001', ?)"), {company});
    // An integer column cannot keep leading zeros, so the widening must pass it by. The value 123
    // has to come through unchanged.
    conn().exec_direct(QStringLiteral("CREATE TABLE numbered_projects (projeh int, company int)"));
    conn().exec(QStringLiteral("INSERT INTO numbered_projects (projeh, company) VALUES (123, ?)"), {company});

    auto f = open();
    f->show();
    // A no to the first question ends the widening with nothing touched, and the card stays open
    // for the second attempt.
    said.answers = {false};
    f->SSCommand3->click();
    EXPECT_EQ(code_of("hasab_sanad_radif"), QStringLiteral("001"));
    // Two questions have to be answered with yes before anything is changed.
    said.answers = {true, true};
    f->SSCommand3->click();
    EXPECT_EQ(said.short_notices, QStringList{widen_done});
    // The card closes itself after the widening, and the test opens a new one to go on.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT MIN(projeh_code) FROM projeh WHERE company = ?"), {company}).toString(),
              QStringLiteral("00001"));
    EXPECT_EQ(code_of("hasab_sanad_radif"), QStringLiteral("00001"));
    EXPECT_EQ(code_of("stock_book_radif"), QStringLiteral("00002"));
    // Company 4 holds the same code 001 in the same table, which shows that the padding is limited
    // by company and not just by table.
    EXPECT_EQ(code_of("hasab_sanad_radif", 4), QStringLiteral("001"));
    EXPECT_EQ(code_of("person_login"), QStringLiteral("001"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT projeh FROM numbered_projects")).toInt(), 123);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT projeh_code FROM projeh WHERE company = 4")).toString(),
              QStringLiteral("001"));

    // A second run changes nothing and still reports success.
    auto again = open();
    // The new card takes its width from the widened data.
    EXPECT_EQ(again->code_width(), 5);
    said.clear();
    again->SSCommand3->click();
    EXPECT_EQ(said.short_notices, QStringList{widen_done});
    // Padding goes up to five digits and does not add two zeros at each run, so 00001 stays as it
    // is.
    EXPECT_EQ(code_of("hasab_sanad_radif"), QStringLiteral("00001"));

    again->m_append->click();
    again->Mprojeh_code->setText(QStringLiteral("7"));
    again->Mprojeh_name->setText(QStringLiteral("c"));
    again->m_update->click();
    EXPECT_TRUE(read_project(conn(), QStringLiteral("00007"), company));
}

// The first card was opened at width 3 and is still open when the second one widens the codes. Its
// save must look the width up again: storing 007 beside five-digit codes would split the
// numbering.
TEST_F(project_card_test, a_card_opened_before_a_widening_stores_five_digits) {
    put_project(QStringLiteral("001"), QStringLiteral("a"));
    auto f = open();
    auto other = open();
    said.answers = {true, true};
    other->SSCommand3->click();
    f->m_append->click();
    f->Mprojeh_code->setText(QStringLiteral("7"));
    f->Mprojeh_name->setText(QStringLiteral("b"));
    f->m_update->click();
    EXPECT_TRUE(read_project(conn(), QStringLiteral("00007"), company));
    EXPECT_FALSE(read_project(conn(), QStringLiteral("007"), company));
}

// The widening found inside the saving transaction, beside the window: the
// code taken at its new width is refused with its notice, and the card shows
// the code at that width as the write would have stored it.
TEST_F(project_card_test, a_code_taken_at_the_width_of_a_widening_meanwhile_is_refused_and_shown_widened) {
    put_project(QStringLiteral("001"), QStringLiteral("a"));
    // The widening turns this into 00007. The 7 typed below would be free as 007 by then but is
    // taken as 00007, so the check for a duplicate has to use the new width.
    put_project(QStringLiteral("007"), QStringLiteral("b"));
    auto f = open();
    auto other = open();
    said.answers = {true, true};
    other->SSCommand3->click();
    // Drops what the widening on the other card recorded, leaving the refusal as the sole notice.
    said.clear();
    f->m_append->click();
    f->Mprojeh_code->setText(QStringLiteral("7"));
    f->Mprojeh_name->setText(QStringLiteral("c"));
    f->m_update->click();
    EXPECT_EQ(said.notices, QStringList{code_taken_notice});
    EXPECT_EQ(f->Mprojeh_code->text(), QStringLiteral("00007"));
    EXPECT_EQ(f->Mprojeh_name->text(), QStringLiteral("c"));
    EXPECT_EQ(f->code_width(), 5);
    // The card remains in its new entry with the typed name, so the user can choose another code
    // without typing everything again.
    EXPECT_EQ(f->controller().mode(), browse::browse_mode::new_entry);
    EXPECT_EQ(projects_of_company(), 2);
}

// The right is withdrawn before the card is opened. Moving between projects and the grid on the
// second tab must go on working, while every button that writes stays off.
TEST_F(project_card_test, without_the_update_right_only_browsing_is_left) {
    put_project(QStringLiteral("001"), QStringLiteral("a"));
    startup::login_state_mut().right_amkan_updateable = false;
    auto f = open();
    f->show();
    for (QPushButton* b : {f->m_append, f->m_update, f->m_cancel, f->m_delete, f->SSCommand3})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->m_first->isEnabled());
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(f->SSDBGrid1->data_row_count(), 1);
}

// The setting affects how the main window's list is bound, not the stored projects. A change
// therefore shows up after the lists are bound again, and the card itself keeps showing inactive
// projects.
TEST_F(project_card_test, the_setting_leaves_inactive_projects_out_from_the_next_login_on) {
    put_project(QStringLiteral("001"), QStringLiteral("on"));
    // The last argument stores the project as inactive, whereas 001 is stored as active.
    put_project(QStringLiteral("002"), QStringLiteral("off"), company, 0);
    EXPECT_EQ(listed_codes().size(), 2);
    {
        project_setup s(&conn(), said.prompts());
        EXPECT_FALSE(s.mactive->isChecked());
        // With the window open the company already has its settings row, before anything was
        // saved.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM projeh_setup WHERE company = ?"), {company}), 1);
        QTest::mouseClick(s.mactive, Qt::LeftButton);
        // Saving twice must report success both times and still leave one row with active set, so
        // the second save may not add another.
        s.ok->click();
        s.ok->click();
        EXPECT_EQ(said.short_notices, (QStringList{setup_saved, setup_saved}));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM projeh_setup WHERE company = ? AND active = 1"), {company}), 1);
    // The inactive project is still listed, because the list keeps the binding it had before the
    // setting was changed.
    EXPECT_EQ(listed_codes().size(), 2);
    // A project saved meanwhile re-reads the list as it was bound.
    auto f = open();
    f->m_append->click();
    f->Mprojeh_code->setText(QStringLiteral("3"));
    f->Mprojeh_name->setText(QStringLiteral("third"));
    f->m_update->click();
    // The save re-reads the rows under the old binding, giving 001, 002 and 003. Had it picked up
    // the new setting, the count would be 2.
    EXPECT_EQ(listed_codes().size(), 3);
    // The next login binds the lists again.
    main_window::forget_cached_lists();
    // Dropping the cache stands in for the next login. The list is now bound with the setting in
    // force and leaves 002 out.
    EXPECT_EQ(listed_codes(), (QStringList{QStringLiteral("001"), QStringLiteral("003")}));
    f->m_first->click();
    EXPECT_EQ(f->Mprojeh_code->text(), QStringLiteral("001"));
    f->m_next->click();  // the inactive project is still on the card
    EXPECT_EQ(f->Mprojeh_code->text(), QStringLiteral("002"));
}

}  // namespace
