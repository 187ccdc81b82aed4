/*
 * Tests the window that keeps named groups of companies. A group is a set of `company_collection`
 * rows with the same `serial`, one row for a member, with the member's place in `radif`. The
 * fixture seeds three companies and grants the update right before a window is opened; a test then
 * inserts groups directly or enters them through the window, and compares the table, the fields
 * and the recorded messages.
 */
#include "administration/company_groups.h"
#include "administration/company_texts.h"
#include "admin_fixture.h"
#include "platform/text/text_input.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace administration;

namespace {

class administration_company_groups : public admin_test::company_db {
protected:
    void SetUp() override {
        company_db::SetUp();
        // The login state outlives a test, so the right is granted afresh here; one test below
        // takes it away.
        startup::login_state_mut().right_amkan_updateable = true;
        add_company(1, QStringLiteral("one"));
        add_company(2, QStringLiteral("two"));
        add_company(3, QStringLiteral("three"));
    }
    admin_test::recorded_prompts said;
    std::unique_ptr<company_collection> open_form() {
        return std::make_unique<company_collection>(&conn(), said.prompts());
    }
    // Writes one row for a member, with `radif` counted from 0: {2, 3} stores company 2 at 0 and
    // company 3 at 1. The codes are not checked, so a group can be given a company that does not
    // exist.
    void add_group(int serial, const QString& name, std::initializer_list<int> members) {
        int radif = 0;
        for (int m : members)
            conn().exec(QStringLiteral("INSERT INTO company_collection (serial, radif, company, name, attach) VALUES (?, ?, ?, ?, '')"),
                        {serial, radif++, m, name});
    }
};

TEST_F(administration_company_groups, first_group_is_saved_with_the_row_positions_of_its_members) {
    auto form = open_form();
    EXPECT_EQ(form->mserial->text(), QStringLiteral("0"));
    EXPECT_FALSE(form->m_update->isEnabled());
    form->m_append->click();
    form->mname->setText(QStringLiteral(" g1 "));
    form->mattach->setPlainText(QStringLiteral(" notes "));
    form->add_member_row(QStringLiteral("2"), QStringLiteral("two"));
    form->add_member_row(QStringLiteral("3"), QString());  // no name: skipped, its place still counts
    // Rows count from 0, so this fills the third one, below the two just added; only the code is
    // given.
    ASSERT_TRUE(form->set_member(2, QStringLiteral("1")));
    form->m_update->click();
    ASSERT_TRUE(said.errors.isEmpty()) << said.errors.join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(form->mserial->text(), QStringLiteral("1"));
    db::row_set rows = conn().query(QStringLiteral("SELECT radif, company, name, attach FROM company_collection ORDER BY radif"));
    ASSERT_EQ(rows.record_count(), 2);
    rows.move_first();
    EXPECT_EQ(rows.field(0).toInt(), 0);
    EXPECT_EQ(rows.field(1).toInt(), 2);
    EXPECT_EQ(rows.field(2).toString(), QStringLiteral("g1"));
    EXPECT_EQ(rows.field(3).toString(), QStringLiteral("notes"));
    rows.move_next();
    // The second stored row has `radif` 2, not 1: the nameless row between them was not saved but
    // kept its place.
    EXPECT_EQ(rows.field(0).toInt(), 2);
    EXPECT_EQ(rows.field(1).toInt(), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {browse::amal_insert}).toString(),
              group_save_log_prefix + QStringLiteral("1"));
    EXPECT_EQ(said.short_notices, QStringList{browse::saved_notice});
}

TEST_F(administration_company_groups, save_refusals_write_nothing) {
    // The one stored row. Every case must leave the count at 1, so a partly written group would
    // show.
    add_group(1, QStringLiteral("taken"), {1});
    struct case_ {
        QString name;
        bool member;
        QString notice;
    };
    // Each case breaks one rule and meets the others, so the notice tells which check refused it.
    // The third is refused although typed with blanks, since " taken " is compared trimmed.
    const case_ cases[] = {
        {QStringLiteral("  "), true, no_group_name_notice},
        {QStringLiteral("fresh"), false, no_member_notice},
        {QStringLiteral(" taken "), true, browse::two_lines(group_name_taken_first, group_name_taken_last)},
    };
    for (const case_& c : cases) {
        auto form = open_form();
        // `said` is shared by all the cases, so the notice of the one before must go first.
        said.notices.clear();
        form->m_append->click();
        form->mname->setText(c.name);
        if (c.member)
            form->add_member_row(QStringLiteral("2"), QStringLiteral("two"));
        form->m_update->click();
        EXPECT_EQ(said.notices, QStringList{c.notice}) << c.name.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM company_collection")), 1);
    }
}

// Groups are numbered without gaps: when 2 is deleted, group 3 ("c") becomes 2, and the window
// shows it because it now holds the deleted number.
TEST_F(administration_company_groups, delete_renumbers_the_later_groups_and_shows_the_new_holder_without_notice) {
    add_group(1, QStringLiteral("a"), {1});
    add_group(2, QStringLiteral("b"), {2, 3});
    add_group(3, QStringLiteral("c"), {3});
    auto form = open_form();
    EXPECT_EQ(form->mname->text(), QStringLiteral("c"));
    form->m_pre->click();
    EXPECT_EQ(form->mname->text(), QStringLiteral("b"));
    // Group "b" has two rows, so the delete has to remove every row with that number before "c"
    // takes it over.
    EXPECT_EQ(form->members().size(), 2u);
    form->m_delete->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM company_collection WHERE serial = 3")), 0);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM company_collection WHERE serial = 2")).toString(), QStringLiteral("c"));
    EXPECT_EQ(form->mserial->text(), QStringLiteral("2"));
    EXPECT_EQ(form->mname->text(), QStringLiteral("c"));
    EXPECT_TRUE(said.short_notices.isEmpty());
    // The log names the number as it was at the delete, 2, though another group holds it
    // afterwards.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {browse::amal_delete}).toString(),
              group_delete_log_prefix + QStringLiteral("2"));
}

TEST_F(administration_company_groups, an_unknown_company_is_refused_and_a_vanished_member_shows_no_name) {
    // Company 7 does not exist; its member row must still be listed by code, with an empty name,
    // and not be dropped.
    add_group(1, QStringLiteral("a"), {2, 7});
    auto form = open_form();
    const auto m = form->members();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].name, QStringLiteral("two"));
    EXPECT_EQ(m[1].code, QStringLiteral("7"));
    EXPECT_EQ(m[1].name, QString());

    EXPECT_FALSE(form->set_member(0, QStringLiteral("9")));
    // Runs the pending events, so that a notice put off to the event loop is recorded before the
    // list is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(said.notices, QStringList{text_input::invalid_entry_text});
    EXPECT_EQ(form->members()[0].code, QStringLiteral("2"));  // the value is kept
    // Surrounding blanks are ignored in a code: " 3 " finds company 3 and brings its name along.
    EXPECT_TRUE(form->set_member(0, QStringLiteral(" 3 ")));
    EXPECT_EQ(form->members()[0].name, QStringLiteral("three"));
}


// The companies offered are read at their first use, not when the window
// opens: one added meanwhile is among them; the fill takes them as first
// read, so one added after that is not.
TEST_F(administration_company_groups, the_companies_offered_are_read_at_their_first_use) {
    add_group(1, QStringLiteral("a"), {2});
    auto form = open_form();
    // Showing the group's stored member does not count as a first use, so the list is still empty
    // here.
    EXPECT_TRUE(form->choices().empty());
    EXPECT_EQ(form->members().size(), 1u);
    add_company(4, QStringLiteral("four"));
    // The first use, which reads companies 1 to 4. Company 2 is already a member and is not added
    // twice, so the group ends with four rows.
    form->add_all_members();
    const auto m = form->members();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[3].code, QStringLiteral("4"));
    EXPECT_EQ(m[3].name, QStringLiteral("four"));
    add_company(5, QStringLiteral("five"));
    // Adds nothing: company 5 is not in the list as read, and the other four are members already.
    form->add_all_members();
    EXPECT_EQ(form->members().size(), 4u);
    EXPECT_TRUE(said.errors.isEmpty()) << said.errors.join(QStringLiteral("|")).toStdString();
}

TEST_F(administration_company_groups, without_the_update_right_groups_are_only_browsed) {
    add_group(1, QStringLiteral("g1"), {1});
    add_group(2, QStringLiteral("g2"), {2});
    // Taken away before the window is built, because the buttons are checked as it opens.
    startup::login_state_mut().right_amkan_updateable = false;
    auto form = open_form();
    auto withheld = [&] {
        for (QPushButton* off : {form->m_append, form->m_update, form->m_cancel, form->m_delete})
            EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    };
    withheld();
    form->m_pre->click();  // a change of state gives nothing back
    withheld();
    // The step back went to group 1, so there is a next one to go to: browsing still works without
    // the right.
    EXPECT_TRUE(form->m_next->isEnabled());
}

}  // namespace
