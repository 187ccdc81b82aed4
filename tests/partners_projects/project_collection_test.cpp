/*
 * Tests the window that groups projects into numbered collections, from the first save through
 * refusals and deletes to the member grid. A collection is stored as several rows of
 * projeh_collection that share a serial and a name, with one project in each, and accounts in
 * hasab_hasab refer to it by that serial. Numbers run without gaps within a company, so a delete
 * has to renumber both the later collections and the accounts that point to them. The helpers
 * write rows directly, and they must do so before the window is opened if it is to start on them.
 */
#include "partners/projects/project_collection.h"
#include "partners/projects/project_texts.h"
#include "partners/projects/projects_area.h"
#include "project_fixture.h"

#include "main_window/lookup_lists.h"

#include "platform/text/text_input.h"
#include "platform/ui/browse/browse_controller.h"
#include "startup/forms/show_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

using namespace projects;

namespace {

// Works with two companies, company and company + 1, so that a test can show where a rule stops at
// the company's border.
class project_collection_test : public project_db_test {
protected:
    std::unique_ptr<projeh_collection> open() { return std::make_unique<projeh_collection>(&conn(), said.prompts()); }
    // Writes one member row. A collection with several projects takes several calls with the same
    // serial and name and a different radif, which is the member's place in the grid.
    void put_line(int serial, const QString& name, const QString& code, int radif = 0, int in_company = company) {
        conn().exec(QStringLiteral("INSERT INTO projeh_collection (serial, name, projeh, radif, company) VALUES (?, ?, ?, ?, ?)"),
                    {serial, name, code, radif, in_company});
    }
    // Links an account to a collection by its number, which is what blocks a delete and what
    // renumbering has to follow.
    void put_account(const QString& number, int collection, int in_company = company) {
        conn().exec(QStringLiteral("INSERT INTO hasab_hasab (number, name, projeh_collection, company) VALUES (?, 'acc', ?, ?)"),
                    {number, collection, in_company});
    }
    // A missing account or a null link also reads as 0, which is no collection number in these
    // tests.
    int account_collection(const QString& number, int in_company = company) {
        return conn()
            .scalar(QStringLiteral("SELECT projeh_collection FROM hasab_hasab WHERE number = ? AND company = ?"),
                    {number, in_company})
            .toInt();
    }
};

// With nothing stored the window shows number 0 and offers the new button alone. The first save
// then takes number 1.
TEST_F(project_collection_test, an_empty_company_offers_only_new_and_saves_its_first_collection_as_1) {
    put_project(QStringLiteral("001"), QStringLiteral("alpha"));
    put_project(QStringLiteral("002"), QStringLiteral("beta"));
    auto f = open();
    EXPECT_EQ(f->mserial->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->m_append->isEnabled());
    for (QPushButton* off : {f->m_update, f->m_cancel, f->m_delete, f->m_first, f->m_pre, f->m_next, f->m_last})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    f->m_append->click();
    f->mname->setText(QStringLiteral(" first "));
    ASSERT_TRUE(f->set_member(0, QStringLiteral("002")));
    f->add_member_row();  // blank: skipped, its place still counts
    // The code is given with blanks and is stored as 001, so it is trimmed when the member is set.
    ASSERT_TRUE(f->set_member(2, QStringLiteral(" 001 ")));
    f->m_update->click();
    ASSERT_TRUE(said.errors.isEmpty()) << said.errors.join(QStringLiteral("|")).toStdString();
    // The number is assigned by the save and shown afterwards. The user does not enter it.
    EXPECT_EQ(f->mserial->text(), QStringLiteral("1"));
    db::row_set rows = conn().query(
        QStringLiteral("SELECT serial, radif, projeh, name, company FROM projeh_collection ORDER BY radif"));
    ASSERT_EQ(rows.record_count(), 2);
    // The row set is put on its first row before fields are read by position.
    rows.move_first();
    EXPECT_EQ(rows.field(0).toInt(), 1);
    EXPECT_EQ(rows.field(1).toInt(), 0);
    EXPECT_EQ(rows.field(2).toString(), QStringLiteral("002"));
    EXPECT_EQ(rows.field(3).toString(), QStringLiteral("first"));
    EXPECT_EQ(rows.field(4).toInt(), company);
    rows.move_next();
    // The blank row in between was not stored, but it keeps its place, so the members have radif 0
    // and 2 and not 0 and 1.
    EXPECT_EQ(rows.field(1).toInt(), 2);
    EXPECT_EQ(rows.field(2).toString(), QStringLiteral("001"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {browse::amal_insert}).toString(),
              collection_log_text + QStringLiteral("1"));

    // Shown again, the members carry the projects' names.
    auto again = open();
    // Reading back gives two members with no empty row for the unused place 1. The name comes from
    // the project itself, since the collection row stores just the code.
    ASSERT_EQ(again->members().size(), 2u);
    EXPECT_EQ(again->members()[0].name, QStringLiteral("beta"));
}

// The three reasons for refusing a save are a blank name, no member and a name already used in the
// company.
TEST_F(project_collection_test, save_refusals_write_nothing) {
    put_project(QStringLiteral("001"), QStringLiteral("alpha"));
    put_line(1, QStringLiteral("taken"), QStringLiteral("001"));
    put_line(1, QStringLiteral("elsewhere"), QStringLiteral("001"), 0, company + 1);
    struct case_ {
        QString name;
        bool member;
        QString notice;
    };
    // A name of blanks counts as no name, and taken with blanks around it still collides with the
    // stored one, so both checks work on the trimmed text.
    const case_ cases[] = {
        {QStringLiteral("  "), true, collection::no_name_text},
        {QStringLiteral("fresh"), false, collection_no_member},
        {QStringLiteral(" taken "), true,
         browse::two_lines(collection::name_taken_first_text, collection::name_taken_last_text)},
    };
    for (const case_& c : cases) {
        // A fresh window for each case means that no half-filled entry is carried over from the
        // one before.
        auto f = open();
        said.clear();
        f->m_append->click();
        f->mname->setText(c.name);
        f->add_member_row();
        f->add_member_row();
        // The member goes into the second row and the first stays blank, so a leading blank row
        // must not be mistaken for an empty collection. In the middle case both rows are blank.
        if (c.member) {
            ASSERT_TRUE(f->set_member(1, QStringLiteral("001")));
        }
        f->m_update->click();
        EXPECT_EQ(said.notices, QStringList{c.notice}) << c.name.toStdString();
        // Counted over both companies: the two rows stored at the start and nothing more.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM projeh_collection")), 2);
    }
    // Another company's name is free.
    auto f = open();
    said.clear();
    f->m_append->click();
    f->mname->setText(QStringLiteral("elsewhere"));
    ASSERT_TRUE(f->set_member(0, QStringLiteral("001")));
    f->m_update->click();
    EXPECT_EQ(said.notices, QStringList());
    // Numbering continues from the company's own greatest number, 1, and the collection of the
    // other company does not affect it.
    EXPECT_EQ(f->mserial->text(), QStringLiteral("2"));
}

// Removing number 2 from 1 to 4 makes 3 into 2 and 4 into 3. Accounts a3 and a4 must follow to 2
// and 3, or they would point to a different collection or to none.
TEST_F(project_collection_test, deleting_2_of_4_renumbers_the_collections_and_the_linked_accounts) {
    put_project(QStringLiteral("001"), QStringLiteral("alpha"));
    for (int s = 1; s <= 4; ++s)
        put_line(s, QStringLiteral("g%1").arg(s), QStringLiteral("001"));
    // The other company has a collection 3 and an account linked to 4. Both numbers lie in the
    // range that is shifted, so they reveal a renumbering that forgets the company.
    put_line(3, QStringLiteral("other"), QStringLiteral("001"), 0, company + 1);
    put_account(QStringLiteral("a1"), 1);
    put_account(QStringLiteral("a3"), 3);
    put_account(QStringLiteral("a4"), 4);
    put_account(QStringLiteral("x4"), 4, company + 1);
    auto f = open();
    // The window opens on the last collection, so number 2 is reached by going to the first and
    // then one forward. No account names 2, which is why the delete is allowed.
    ASSERT_EQ(f->mserial->text(), QStringLiteral("4"));
    f->m_first->click();
    f->m_next->click();
    ASSERT_EQ(f->mserial->text(), QStringLiteral("2"));
    f->m_delete->click();
    EXPECT_EQ(said.notices, QStringList());
    EXPECT_EQ(f->mserial->text(), QStringLiteral("2"));
    // The number shown is still 2, but it now belongs to g3, which moved down into the gap.
    EXPECT_EQ(f->mname->text(), QStringLiteral("g3"));
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM projeh_collection WHERE company = ?"), {company}), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT serial FROM projeh_collection WHERE company = ?"), {company + 1}), 3);
    EXPECT_EQ(account_collection(QStringLiteral("a1")), 1);
    EXPECT_EQ(account_collection(QStringLiteral("a3")), 2);
    EXPECT_EQ(account_collection(QStringLiteral("a4")), 3);
    EXPECT_EQ(account_collection(QStringLiteral("x4"), company + 1), 4);
    // The log keeps the number the collection had when it was deleted, although another one
    // carries that number now.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {browse::amal_delete}).toString(),
              collection_log_text + QStringLiteral("2"));

    // A collection an account names stays, refused before any question.
    said.clear();
    // After the renumbering, a3 refers to the collection on display, so the same button is now
    // refused with that account's number in the notice.
    f->m_delete->click();
    EXPECT_EQ(said.notices, QStringList{collection_used_first + QStringLiteral("a3") + collection::used_middle_text +
                                        QStringLiteral("\r\r") + collection::used_last_text});
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT serial) FROM projeh_collection WHERE company = ?"), {company}), 3);
}

// A code is accepted as a member if it belongs to a project of this company. 009 exists, but under
// company + 1, so it is as unknown as a code that was never stored.
TEST_F(project_collection_test, an_unknown_code_is_refused_and_all_projects_fills_the_grid_from_the_list) {
    put_project(QStringLiteral("002"), QStringLiteral("b"));
    put_project(QStringLiteral("001"), QStringLiteral("a"));
    // Must be missing from the grid later as well, when it is filled with the whole project list.
    put_project(QStringLiteral("009"), QStringLiteral("foreign"), company + 1);
    auto f = open();
    f->m_append->click();
    EXPECT_FALSE(f->set_member(0, QStringLiteral("009")));
    // Pending events are run before the notice is looked for, so a notice that is posted and not
    // shown at once is still seen.
    QApplication::processEvents();
    EXPECT_EQ(said.notices, QStringList{text_input::invalid_entry_text});
    EXPECT_TRUE(f->members().empty());
    // Ends the test if the button was not created, since the click below would go through a null
    // pointer.
    ASSERT_NE(f->calc_amount, nullptr);
    f->calc_amount->click();
    // Two members, although three projects are stored. They were put in as 002 and then 001, so
    // the result does not follow the order of insertion.
    ASSERT_EQ(f->members().size(), 2u);
    EXPECT_EQ(f->members()[0].code, QStringLiteral("001"));  // the list's name order
    EXPECT_EQ(f->members()[1].name, QStringLiteral("b"));
}

// The button takes the list at the time of the click and not a copy made when the window opened.
TEST_F(project_collection_test, all_projects_reads_the_project_list_of_now) {
    put_project(QStringLiteral("001"), QStringLiteral("a"));
    auto f = open();
    f->m_append->click();
    // A project saved on the card after the window opened; the card reads
    // the main window's list again.
    put_project(QStringLiteral("002"), QStringLiteral("b"));
    // Does by hand what a save on the project card causes, as the project was put straight into
    // the table.
    main_window::forget_cached_lists();
    f->calc_amount->click();
    ASSERT_EQ(f->members().size(), 2u);
    EXPECT_EQ(f->members()[1].code, QStringLiteral("002"));
}

// Without the right, the buttons that write are off from the start, while moving between
// collections still works.
TEST_F(project_collection_test, without_the_update_right_collections_are_only_browsed) {
    put_project(QStringLiteral("001"), QStringLiteral("a"));
    put_line(1, QStringLiteral("g1"), QStringLiteral("001"));
    put_line(2, QStringLiteral("g2"), QStringLiteral("001"));
    startup::login_state_mut().right_amkan_updateable = false;
    auto f = open();
    for (QPushButton* off : {f->m_append, f->m_update, f->m_cancel, f->m_delete})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    f->m_pre->click();
    EXPECT_EQ(f->mserial->text(), QStringLiteral("1"));
    // Checked again after moving, because showing another record sets the buttons anew and must
    // not bring the new button back.
    EXPECT_FALSE(f->m_append->isEnabled());
}

// The form is found by its name as a string, so registration has to run first. The name and the
// kind must stay in step with what the menu item uses, or the window would not open as a child.
TEST_F(project_collection_test, the_menu_item_names_a_registered_child_window) {
    projects::register_projects_forms();
    ASSERT_TRUE(startup::is_registered(QStringLiteral("projeh_collection")));
    EXPECT_EQ(startup::kind_of(QStringLiteral("projeh_collection")), startup::form_kind::child);
}

}  // namespace
