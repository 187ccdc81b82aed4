/*
 * Drives the collection window and the settings window through their own buttons against a test
 * database, then compares table rows, recorded notices and the log in carbar_control. Collections,
 * accounts and centres are mostly written with plain SQL before the window opens, because the
 * window shows what the tables hold at that moment. Prompts end up in the shared recorder `said`,
 * which keeps its entries from click to click, so a test clears it before it expects a fresh list
 * of notices.
 */
#include "platform/text/text_input.h"
#include "center_fixture.h"

#include "base_data/centers/center_collection.h"
#include "base_data/centers/center_setup.h"
#include "base_data/centers/center_texts_more.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <memory>

using namespace centers;

namespace {

class center_collection_test : public center_db_test {
protected:
    // The caller owns the window. As a local of the test body it is destroyed before TearDown
    // runs, while the connection it points to still exists.
    std::unique_ptr<center_collection> open() { return std::make_unique<center_collection>(&conn(), said.prompts()); }
    // One row is one centre of a collection. A collection is the set of rows that share a serial,
    // so its name is repeated on each of them.
    void put_line(int serial, const QString& name, const QString& code, int radif = 0) {
        conn().exec(QStringLiteral("INSERT INTO center_collection (serial, name, center, radif, company) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {serial, name, code, radif, company});
    }
    void put_account(const QString& number, int collection) {
        conn().exec(QStringLiteral("INSERT INTO hasab_hasab (number, name, level_hasab, center_collection, company) "
                                   "VALUES (?, 'acc', 4, ?, ?)"),
                    {number, collection, company});
    }
    // Searches by number without the company, so a test must use an account number only once.
    int account_collection(const QString& number) {
        return conn().scalar(QStringLiteral("SELECT center_collection FROM hasab_hasab WHERE number = ?"), {number}).toInt();
    }
};

TEST_F(center_collection_test, deleting_collection_2_of_5_renumbers_the_later_ones_and_the_accounts) {
    put_center(QStringLiteral("010"), QStringLiteral("a"));
    for (int s = 1; s <= 5; ++s)
        put_line(s, QStringLiteral("g%1").arg(s), QStringLiteral("010"));
    // The accounts point to collections before and after number 2, but none to 2 itself, which
    // would make the delete refuse.
    put_account(QStringLiteral("1"), 1);
    put_account(QStringLiteral("3"), 3);
    put_account(QStringLiteral("5"), 5);
    auto f = open();
    // The window opens on the last collection, so the test has to go to the first and one step on
    // to reach number 2.
    ASSERT_EQ(f->mserial->text(), QStringLiteral("5"));
    f->m_first->click();
    f->m_next->click();
    ASSERT_EQ(f->mserial->text(), QStringLiteral("2"));
    f->m_delete->click();
    EXPECT_EQ(said.notices, QStringList());
    // The window stays on number 2 after the delete. That number now belongs to the former
    // collection 3, hence the name g3.
    EXPECT_EQ(f->mserial->text(), QStringLiteral("2"));
    EXPECT_EQ(f->mname->text(), QStringLiteral("g3"));
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM center_collection")), 4);
    EXPECT_EQ(account_collection(QStringLiteral("1")), 1);
    // References above the deleted number drop by one, 3 to 2 and 5 to 4, while the reference to 1
    // stays. Without this the accounts would silently point to a neighbouring collection.
    EXPECT_EQ(account_collection(QStringLiteral("3")), 2);
    EXPECT_EQ(account_collection(QStringLiteral("5")), 4);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {browse::amal_delete})
                  .toString(),
              collection_log_text + QStringLiteral("2"));

    // A collection an account refers to stays.
    said.clear();
    // The window still stands on collection 2, and account 3 was moved to exactly that number a
    // moment ago. The 3 in the expected notice is therefore the account's number, not the
    // collection's.
    f->m_delete->click();
    EXPECT_EQ(said.notices, QStringList{collection_used_first + QStringLiteral("3") + collection_used_middle +
                                        QStringLiteral("\r\r") + collection_used_last});
    // DISTINCT counts collections instead of rows, since a collection may have one row for each of
    // its centres.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT serial) FROM center_collection")), 4);
}

TEST_F(center_collection_test, all_centres_fills_the_lines_and_a_save_again_keeps_its_own_name) {
    // The centres go in with 020 first, so finding 010 at position 0 later proves that the lines
    // are ordered by code and not by insertion.
    put_center(QStringLiteral("020"), QStringLiteral("b"));
    put_center(QStringLiteral("010"), QStringLiteral("a"));
    auto f = open();
    // With no collection stored the window shows 0, and the first one saved gets number 1.
    EXPECT_EQ(f->mserial->text(), QStringLiteral("0"));
    f->m_append->click();
    f->mname->setText(QStringLiteral("all"));
    ASSERT_NE(f->calc_amount, nullptr);
    f->calc_amount->click();
    ASSERT_EQ(f->members().size(), 2u);
    EXPECT_EQ(f->members()[0].code, QStringLiteral("010"));
    f->m_update->click();
    EXPECT_EQ(f->mserial->text(), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM center_collection WHERE serial = 1")), 2);
    said.clear();
    // Only the blanks around the name change: its own rows are no duplicate.
    f->mname->setText(QStringLiteral(" all "));
    f->m_update->click();
    EXPECT_EQ(said.notices, QStringList());
    // Two saves leave one row under amal_update: the first save created the collection and must
    // not be logged as an update.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ?"), {browse::amal_update}), 1);
}

TEST_F(center_collection_test, an_inactive_centre_leaves_the_lists_after_the_next_login_once_the_settings_say_so) {
    put_center(QStringLiteral("010"), QStringLiteral("active one"));
    put_center(QStringLiteral("020"), QStringLiteral("sleeping"), company, 0);
    {
        center_setup s(&conn(), said.prompts());
        // The test writes no settings row itself. Opening the window must leave exactly one for
        // the company, with the box unticked.
        EXPECT_FALSE(s.mactive->isChecked());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM center_setup WHERE company = ?"), {company}), 1);
        s.mactive->setChecked(true);
        s.ok->click();
        EXPECT_EQ(said.short_notices, QStringList{setup_saved});
    }
    EXPECT_EQ(count(QStringLiteral("SELECT active FROM center_setup WHERE company = ?"), {company}), 1);
    {
        center_setup again(&conn(), said.prompts());
        EXPECT_TRUE(again.mactive->isChecked());
        again.mactive->setChecked(false);
        // Leaving through anseraf must drop the unticked box, so the stored value is still 1
        // afterwards.
        again.anseraf->click();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT active FROM center_setup WHERE company = ?"), {company}), 1);

    // The next login binds the lists afresh.
    main_window::forget_cached_lists();
    const db::packed_columns& list = main_window::current_list(conn(), QStringLiteral("list_center"));
    // Only 010 is left because 020 was stored with active 0. The assertion also guards the read of
    // row 0 below.
    ASSERT_EQ(list.record_count(), 1);
    EXPECT_EQ(list.value(0, 1).toString(), QStringLiteral("010"));

    auto f = open();
    f->m_append->click();
    f->refresh_choices();
    EXPECT_FALSE(f->set_member(0, QStringLiteral("020")));
    // Runs the pending events first, so that a notice which is posted instead of shown at once is
    // in the list before the comparison. The earlier save does not disturb it, as that message
    // went to short_notices.
    QApplication::processEvents();
    EXPECT_EQ(said.notices, QStringList{text_input::invalid_entry_text});
    EXPECT_TRUE(f->set_member(0, QStringLiteral("010")));
    EXPECT_EQ(f->members().front().name, QStringLiteral("active one"));
}

}  // namespace
