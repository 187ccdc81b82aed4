/*
 * Opens the same partner through two separate database connections and checks that a card whose
 * data has gone stale refuses to write. A test fills the partner, opens a card, lets the second
 * connection save or run a plain statement, then presses save or delete on the first card. The
 * refusal can offer to read the partner again, and a press after that reading goes through.
 * Answers in said.answers are used up in the order the questions come, so they are set before the
 * click.
 */
#include "person_card_fixture.h"

using namespace partners;
using namespace partners_testing;

namespace {

// Two workstations on one partner: what one of them saved, or what a sibling
// program changed with its own statements, is never written over by a card
// that read the partner before.
class partners_person_changed_elsewhere : public partners_person_card {
protected:
    // The base fixture is prepared before the second connection is opened, and TearDown lets that
    // connection go before the base is torn down. Cards on other_ are locals of a test body, so
    // they are gone by then.
    void SetUp() override {
        partners_person_card::SetUp();
        startup::login_state_mut().login_date = QStringLiteral("1405/01/02");
        other_ = second_connection();
    }
    void TearDown() override {
        other_.reset();
        partners_person_card::TearDown();
    }
    // The partner 00007 with a member, an index value and a product.
    void add_partner() {
        add_person(QStringLiteral("00007"));
        conn().exec(QStringLiteral("INSERT INTO file_person_member (serial, radif, company, samat, family) "
                                   "VALUES ('00007', 0, 1, 'كارمند', 'احمدي')"));
        conn().exec(QStringLiteral("INSERT INTO file_shakhes (person, shakhes, description, company) "
                                   "VALUES ('00007', 'الف', 'اول', 1)"));
        conn().exec(QStringLiteral("INSERT INTO file_person_part (serial, part, attach, fee, company) "
                                   "VALUES ('00007', '101', '', 5000, 1)"));
    }
    std::unique_ptr<FILE_unreal> open_other(test_support::recorded_prompts& prompts) {
        return std::make_unique<FILE_unreal>(other_.get(), prompts.prompts());
    }
    // Reads through the first connection, whichever workstation wrote the value. The column name
    // goes into the SQL as it stands, so it has to be a literal of the test. An unset column or a
    // deleted row comes back as empty text.
    QString stored(const char* column) {
        return conn()
            .scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column) +
                    QStringLiteral(" FROM file_person WHERE serial = '00007' AND company = 1"))
            .toString()
            .trimmed();
    }
    qint64 partners() { return count(QStringLiteral("SELECT count(*) FROM file_person WHERE serial = '00007'")); }
    qint64 log_rows() { return count(QStringLiteral("SELECT count(*) FROM carbar_control")); }

    std::unique_ptr<db::connection> other_;
};

const QString changed_save_question = browse::two_lines(browse::changed_save_notice, browse::reread_question);

TEST_F(partners_person_changed_elsewhere, a_save_over_another_workstations_save_is_refused_until_read_again) {
    add_partner();
    // Declared before b, so it is destroyed after the card that reports to it.
    test_support::recorded_prompts said_b;
    auto a = open();
    auto b = open_other(said_b);
    ASSERT_EQ(a->loaded_serial().trimmed(), QStringLiteral("00007"));
    ASSERT_EQ(b->loaded_serial().trimmed(), QStringLiteral("00007"));

    b->maddress->setText(QStringLiteral("نشاني ب"));
    b->m_update->click();
    EXPECT_EQ(said_b.short_notices, QStringList{saved_notice});
    ASSERT_EQ(stored("address"), QStringLiteral("نشاني ب"));
    const qint64 logged = log_rows();

    // A's own change goes nowhere; B's stays, and A keeps what it typed.
    a->MFAX1->setText(QStringLiteral("0219"));
    said.answers = {false};
    a->m_update->click();
    EXPECT_EQ(said.questions, QStringList{changed_save_question});
    EXPECT_TRUE(said.short_notices.isEmpty());
    EXPECT_EQ(stored("address"), QStringLiteral("نشاني ب"));
    EXPECT_EQ(stored("fax1"), QString());
    EXPECT_EQ(log_rows(), logged);
    EXPECT_EQ(a->MFAX1->text(), QStringLiteral("0219"));
    EXPECT_EQ(a->maddress->text(), QString());

    // Read again on the user's word, the card shows B's partner and saves.
    said.clear();
    // The answer yes reads the partner again but does not go on to save: the typed 0219 gives way
    // to the stored empty fax, and the user has to type it and press once more.
    said.answers = {true};
    a->m_update->click();
    EXPECT_EQ(said.questions, QStringList{changed_save_question});
    EXPECT_EQ(a->maddress->text(), QStringLiteral("نشاني ب"));
    EXPECT_EQ(a->MFAX1->text(), QString());
    said.clear();
    a->MFAX1->setText(QStringLiteral("0219"));
    a->m_update->click();
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_EQ(said.short_notices, QStringList{saved_notice});
    EXPECT_EQ(stored("address"), QStringLiteral("نشاني ب"));
    EXPECT_EQ(stored("fax1"), QStringLiteral("0219"));

    // The same card saving again is not taken for another's save.
    said.clear();
    // The card has to take its own save as the new starting point, or this second save would ask
    // the question again.
    a->MFAX2->setText(QStringLiteral("0218"));
    a->m_update->click();
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_EQ(stored("fax2"), QStringLiteral("0218"));

    // Now B read the partner before A's saves.
    said_b.clear();
    said_b.answers = {false};
    b->MFAX1->setText(QStringLiteral("0000"));
    b->m_update->click();
    EXPECT_EQ(said_b.questions, QStringList{changed_save_question});
    EXPECT_EQ(stored("fax1"), QStringLiteral("0219"));
}

TEST_F(partners_person_changed_elsewhere, a_change_by_plain_statements_refuses_the_save_and_the_delete) {
    struct change_case {
        const char* what;
        const char* sql;  // run on the second workstation's connection
        bool gone;
    };
    // Ten cases, each run once for save and once for delete. Those from the added phone to the
    // attached file touch only child tables, so comparing the file_person row alone would miss
    // them. The picture and attached-file rows carry the number 7, not the text code 00007.
    const change_case cases[] = {
        {"a column of the row", "UPDATE file_person SET address = 'جاي ديگر' WHERE serial = '00007'", false},
        {"a column the card never writes", "UPDATE file_person SET char_name = 'ب' WHERE serial = '00007'", false},
        {"a phone added",
         "INSERT INTO file_person_tel (serial, tel, mahal, company, radif) VALUES ('00007', '021', 'دفتر', 1, 0)", false},
        {"a member changed", "UPDATE file_person_member SET samat = 'مدير' WHERE serial = '00007'", false},
        {"an index value changed", "UPDATE file_shakhes SET description = 'دوم' WHERE person = '00007'", false},
        {"a product deleted", "DELETE FROM file_person_part WHERE serial = '00007'", false},
        {"a signature added", "INSERT INTO pictures (sanad, no_sanad, radif, company) VALUES (7, 7, 1, 1)", false},
        {"a scanned page added", "INSERT INTO pictures (sanad, no_sanad, radif, company) VALUES (7, 71, 1, 1)", false},
        {"an attached file added", "INSERT INTO data_public (sanad, no_sanad, radif, company, path) VALUES (7, 12, 0, 1, 'f')",
         false},
        {"the partner deleted", "DELETE FROM file_person WHERE serial = '00007'", true},
    };
    // The twenty passes share one database, so these tables are emptied before each; leftover rows
    // would add a second partner 00007. carbar_control is not emptied, which is why the log is
    // compared with a count taken within the pass.
    const char* children[] = {"file_person", "file_person_tel", "file_person_member", "file_shakhes",
                              "file_person_part", "pictures", "data_public"};
    for (const change_case& c : cases)
        for (const bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (deleting ? " / delete" : " / save"));
            for (const char* t : children)
                conn().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
            add_partner();
            said.clear();
            auto a = open();
            ASSERT_EQ(a->loaded_serial().trimmed(), QStringLiteral("00007"));
            other_->exec(QString::fromUtf8(c.sql));
            // Taken after the other connection's change, so the checks below show that the refused
            // press altered nothing further. In the deleted case that means no partner and an
            // empty address.
            const qint64 partners_before = partners();
            const qint64 logged = log_rows();
            const QString address = stored("address");
            if (!deleting) {
                a->MFAX1->setText(QStringLiteral("0219"));
                said.answers = {false};
                a->m_update->click();
                if (c.gone) {
                    EXPECT_EQ(said.notices, QStringList{browse::gone_save_notice});
                    EXPECT_TRUE(said.questions.isEmpty());
                } else {
                    EXPECT_EQ(said.questions, QStringList{changed_save_question});
                }
                EXPECT_EQ(a->MFAX1->text(), QStringLiteral("0219"));
            } else {
                // Yes to the delete, then no to reading again. Unlike the save, the delete asks
                // this second question for a deleted partner too.
                said.answers = {true, false};
                a->m_delete->click();
                const QString notice = c.gone ? browse::gone_delete_notice : browse::changed_delete_notice;
                EXPECT_EQ(said.questions, (QStringList{delete_question, browse::two_lines(notice, browse::reread_question)}));
            }
            EXPECT_TRUE(said.short_notices.isEmpty());
            EXPECT_EQ(partners(), partners_before);
            EXPECT_EQ(stored("address"), address);
            EXPECT_EQ(stored("fax1"), QString());
            EXPECT_EQ(log_rows(), logged);
            // The member survives in each pass: the last case removes only the file_person row,
            // and a refused delete must not take the children.
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_member WHERE serial = '00007'")), 1);
        }
}

TEST_F(partners_person_changed_elsewhere, a_delete_over_a_change_read_again_then_deletes) {
    add_partner();
    auto a = open();
    other_->exec(QStringLiteral("UPDATE file_person SET address = 'جاي ديگر' WHERE serial = '00007'"));
    // The second yes only refreshes the card. The partner is still there with its new address
    // shown, and deleting it takes a new click with its own question.
    said.answers = {true, true};
    a->m_delete->click();
    EXPECT_EQ(partners(), 1);
    EXPECT_EQ(a->maddress->text(), QStringLiteral("جاي ديگر"));
    said.clear();
    said.answers = {true};
    a->m_delete->click();
    EXPECT_EQ(said.questions, QStringList{delete_question});
    EXPECT_EQ(partners(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_member")), 0);
}

}  // namespace
