/*
 * Drives the company card through its own buttons and fields on a test database, then checks the
 * widgets, the stored rows and the messages. Companies a test needs beforehand are inserted before
 * open_card(), because the card shows a record as soon as it is built. Messages and questions are
 * recorded in `said`, which also hands out the replies queued in `said.answers`, so these must be
 * set before the click that asks.
 */
#include "administration/company_card.h"
#include "administration/company_texts.h"
#include "admin_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace administration;

namespace {

class administration_company_card : public admin_test::company_db {
protected:
    // A fixture member, so it outlives the card, which is a local of the test body.
    admin_test::recorded_prompts said;
    std::unique_ptr<company> open_card() { return std::make_unique<company>(&conn(), said.prompts()); }
};

TEST_F(administration_company_card, first_company_of_an_empty_database_gets_number_one_and_its_settings) {
    auto card = open_card();
    EXPECT_EQ(card->controller().mode(), browse::browse_mode::empty);
    EXPECT_TRUE(card->m_append->isEnabled());
    EXPECT_FALSE(card->m_delete->isEnabled());
    EXPECT_FALSE(card->Mname->isEnabled());
    EXPECT_TRUE(card->mdescription1->isEnabled());  // header lines stay enabled

    // The blanks around both texts are typed on purpose: "  first  " must be stored as "first" and
    // " head " as "head".
    card->m_append->click();
    card->Mname->setText(QStringLiteral("  first  "));
    card->mdescription1->setText(QStringLiteral(" head "));
    card->m_update->click();
    ASSERT_TRUE(said.errors.isEmpty()) << said.errors.join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(card->mserial->text(), QStringLiteral("1"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM company WHERE serial = 1")).toString(), QStringLiteral("first"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT description1 FROM company WHERE serial = 1")).toString(), QStringLiteral("head"));
    // Saving a new company must also add exactly one row for it to each of these tables; the table
    // name is streamed so that a failure tells which one lacks it.
    for (const char* t : {"hasab_setup", "bojeh_setup", "nagad_setup", "stock_setup", "anbar_setup", "kharid_setup",
                          "sale_setup", "tolid_setup", "gharar_setup", "amval_setup", "dabir_setup", "person_setup"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE company = 1").arg(QString::fromLatin1(t))), 1) << t;
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM printer_driver WHERE company = 1 AND report_name = 'main' "
                                   "AND printer_no_paper = 9 AND printer_width = 1000")),
              1);
    // The log text ends in the company's number, here 1, so it can be checked only after the save
    // has given that number.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {browse::amal_insert}).toString(),
              company_log_prefix + QStringLiteral("1"));
    EXPECT_EQ(said.short_notices, QStringList{browse::saved_notice});
    // Disabled while the card was empty, the delete button comes back once a saved company is
    // shown.
    EXPECT_TRUE(card->m_delete->isEnabled());
}

// The numbers have gaps (2, 5, 9), so the steps must go to the neighbouring stored number; a plain
// minus one from 9 would look for 8.
TEST_F(administration_company_card, opens_on_the_last_and_browses_by_number) {
    add_company(2, QStringLiteral("b"));
    add_company(5, QStringLiteral("e"));
    add_company(9, QStringLiteral("i"));
    auto card = open_card();
    EXPECT_EQ(card->Mname->text(), QStringLiteral("i"));
    card->m_next->click();  // past the last: the last again
    EXPECT_EQ(card->mserial->text(), QStringLiteral("9"));
    card->m_pre->click();
    EXPECT_EQ(card->mserial->text(), QStringLiteral("5"));
    card->m_first->click();
    // Stepping back from the first company stays on it, as stepping on from the last did.
    card->m_pre->click();
    EXPECT_EQ(card->mserial->text(), QStringLiteral("2"));
}

TEST_F(administration_company_card, a_name_used_by_another_company_is_refused_even_with_blanks) {
    add_company(1, QStringLiteral("alpha"));
    auto card = open_card();
    card->m_append->click();
    // The blanks must not make this a different name: it is compared trimmed and so equals the
    // stored "alpha".
    card->Mname->setText(QStringLiteral(" alpha "));
    card->m_update->click();
    EXPECT_EQ(said.notices, QStringList{browse::two_lines(company_name_taken_first, company_name_taken_last)});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM company")), 1);
    // The refusal leaves the card in new entry, so the next try below goes on without another
    // click on m_append.
    EXPECT_EQ(card->controller().mode(), browse::browse_mode::new_entry);

    // The recorder keeps adding to its list; without the clear the next comparison would also see
    // the refusal above.
    said.notices.clear();
    // Blanks alone count as no name and get a notice of their own.
    card->Mname->setText(QStringLiteral("   "));
    card->m_update->click();
    EXPECT_EQ(said.notices, QStringList{no_company_name_notice});
}

TEST_F(administration_company_card, a_company_in_use_keeps_number_and_name_on_yes_and_nothing_on_no) {
    add_company(1, QStringLiteral("alpha"));
    // This user row, which names company 1, is what puts the company in use.
    conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name) VALUES (1, 1, 'u')"));
    auto card = open_card();
    card->Mname->setText(QStringLiteral("renamed"));
    card->MTEL->setText(QStringLiteral("123"));
    // Answering no must drop the whole save, the telephone included, though only number and name
    // are protected.
    said.answers = {false};
    card->m_update->click();
    EXPECT_EQ(said.notices, QStringList{QStringLiteral(" كاربري با اين كد شركت تعريف شده ميباشد ")});
    EXPECT_EQ(said.questions, QStringList{in_use_question_first + QStringLiteral("\r") + in_use_question_last});
    // A null and an empty QString compare equal, so this holds whether `tel` is NULL or an empty
    // text.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT tel FROM company WHERE serial = 1")).toString(), QString());

    // The same click answered yes saves the telephone, but the typed "renamed" is dropped and the
    // name stays "alpha".
    said.answers = {true};
    card->m_update->click();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM company WHERE serial = 1")).toString(), QStringLiteral("alpha"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT tel FROM company WHERE serial = 1")).toString(), QStringLiteral("123"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hasab_setup")), 0);  // no new settings rows for a change
    // Exactly one entry for two clicks: the save answered no left nothing in the log.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ?"), {browse::amal_update}), 1);
}

TEST_F(administration_company_card, delete_is_refused_naming_the_group_and_otherwise_shows_the_next) {
    add_company(1, QStringLiteral("a"));
    add_company(2, QStringLiteral("b"));
    add_company(3, QStringLiteral("c"));
    // Makes company 3 a member of group 4. The card opens on 3, the largest number, so the first
    // delete meets this group.
    conn().exec(QStringLiteral("INSERT INTO company_collection (serial, name, company) VALUES (4, 'g', 3)"));
    auto card = open_card();
    // Called directly instead of through the button, to see the returned false as well as the
    // notice.
    EXPECT_FALSE(card->remove_company());
    EXPECT_EQ(said.notices, QStringList{QStringLiteral(" كد شركت در مجموع شركتها داراي گردش ميباشد ... كد مجموعه 4")});
    // The group is looked for before the user is asked, so a refusal comes without a question.
    EXPECT_TRUE(said.questions.isEmpty());

    card->m_first->click();
    card->m_delete->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM company WHERE serial = 1")), 0);
    EXPECT_EQ(card->mserial->text(), QStringLiteral("2"));  // the next higher number
    EXPECT_EQ(said.short_notices.back(), deleted_notice);
}

// Follows the numbering: with 2 deleted the largest number left is 1, so the next new company gets
// 1 + 1 = 2 again.
TEST_F(administration_company_card, deleting_the_largest_frees_its_number_and_the_only_one_leaves_empty) {
    add_company(1, QStringLiteral("a"));
    add_company(2, QStringLiteral("b"));
    auto card = open_card();
    card->m_delete->click();
    EXPECT_EQ(card->mserial->text(), QStringLiteral("1"));
    card->m_append->click();
    card->Mname->setText(QStringLiteral("again"));
    card->m_update->click();
    EXPECT_EQ(card->mserial->text(), QStringLiteral("2"));

    // Takes company 1 away behind the card's back, so that the shown company 2 is the only one
    // left to delete.
    conn().exec(QStringLiteral("DELETE FROM company WHERE serial = 1"));
    // Cleared so that the check below sees only what the last delete says; with no company left to
    // show, that is nothing.
    said.short_notices.clear();
    card->m_delete->click();
    EXPECT_EQ(card->controller().mode(), browse::browse_mode::empty);
    EXPECT_TRUE(said.short_notices.isEmpty());
    EXPECT_FALSE(card->m_first->isEnabled());
}

// A company changed on another workstation (or by a sibling program's
// statement) since the card read it is not deleted unseen.
TEST_F(administration_company_card, a_company_changed_elsewhere_since_it_was_read_is_not_deleted) {
    add_company(1, QStringLiteral("a"));
    add_company(2, QStringLiteral("b"));
    auto card = open_card();
    ASSERT_EQ(card->mserial->text(), QStringLiteral("2"));
    // Sent over a second connection after the card has read company 2, so what the card holds no
    // longer matches the row.
    second_connection()->exec(QStringLiteral("UPDATE company SET name = 'B-edit' WHERE serial = 2"));
    said.answers = {true, false};  // yes to the delete's question, no to reading it again
    // The two answers are used in the order of the questions; the last question asked must be the
    // one about reading again.
    card->m_delete->click();
    EXPECT_EQ(said.questions.back(), browse::two_lines(browse::changed_delete_notice, browse::reread_question));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM company WHERE serial = 2")), 1);
    EXPECT_TRUE(said.short_notices.isEmpty());
    // Read again, the delete goes.
    said.answers = {true, true};
    // Yes to the delete and yes to reading again. The click after it works on the row as just
    // read, so one answer is enough there.
    card->m_delete->click();
    said.answers = {true};
    card->m_delete->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM company WHERE serial = 2")), 0);
}

// With company 2 gone the largest number is 1, so a new company gets 1 + 1 = 2, the number the
// card was already showing.
TEST_F(administration_company_card, a_company_deleted_meanwhile_above_the_largest_is_saved_as_new_on_yes) {
    add_company(1, QStringLiteral("a"));
    add_company(2, QStringLiteral("b"));
    auto card = open_card();
    conn().exec(QStringLiteral("DELETE FROM company WHERE serial = 2"));
    // No answer is queued, yet the save goes on as after a yes: the test relies on the recorder's
    // reply when the queue is empty.
    card->m_update->click();
    EXPECT_EQ(said.questions.size(), 1);
    EXPECT_EQ(said.questions.front(), moved_record_question);
    EXPECT_EQ(card->mserial->text(), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hasab_setup WHERE company = 2")), 1);  // saved as a new company
}

// 255 is the largest number one byte can hold; the next would be 256, so the save must fail
// instead of wrapping round.
TEST_F(administration_company_card, a_number_beyond_one_byte_is_refused_and_nothing_saved) {
    add_company(255, QStringLiteral("last"));
    auto card = open_card();
    card->m_append->click();
    card->Mname->setText(QStringLiteral("too many"));
    card->m_update->click();
    EXPECT_EQ(said.errors.size(), 1);
    // Neither the company nor a log entry may stay behind from the failed save, so both tables are
    // counted.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM company")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
    EXPECT_EQ(card->controller().mode(), browse::browse_mode::new_entry);
}

TEST_F(administration_company_card, the_list_page_shows_a_company_and_new_entry_keeps_the_entry_page) {
    add_company(1, QStringLiteral("a"));
    add_company(2, QStringLiteral("b"));
    auto card = open_card();
    card->SSTab1->setCurrentIndex(1);
    // The card opened on company 2; selecting the first list row must bring up company 1 once the
    // entry page is back in front.
    card->SSDBGrid1->selectRow(0);
    card->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(card->Mname->text(), QStringLiteral("a"));
    card->m_append->click();
    // During a new entry the move to the list page is turned back at once, so the tab index is 0
    // again.
    card->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(card->SSTab1->currentIndex(), 0);
}

}  // namespace
