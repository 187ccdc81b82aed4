#include "support/main_area.h"
#include "center_fixture.h"

#include "base_data/centers/center_card.h"
#include "base_data/centers/center_logic.h"
#include "base_data/centers/center_texts.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/data_combo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

using namespace centers;

namespace {

class center_card_test : public center_db_test {
protected:
    std::unique_ptr<center_card> open() { return std::make_unique<center_card>(&conn(), said.prompts()); }
    QStringList listed_codes() {
        QStringList out;
        const db::packed_columns& l = main_window::cached_list(QStringLiteral("list_center"));
        for (const auto& r : l.rows())
            out << r.value(1).toString();
        return out;
    }
};

TEST_F(center_card_test, an_empty_company_opens_empty_and_a_new_centre_7_is_stored_as_007) {
    auto f = open();
    EXPECT_TRUE(f->m_append->isEnabled());
    EXPECT_FALSE(f->m_update->isEnabled());
    EXPECT_FALSE(f->m_delete->isEnabled());
    EXPECT_FALSE(f->Mcenter_code->isEnabled());
    EXPECT_EQ(f->code_width(), 3);
    main_window::current_list(conn(), QStringLiteral("list_center"));

    f->m_append->click();
    f->Mcenter_code->setText(QStringLiteral("7"));
    f->Mcenter_name->setText(QStringLiteral(" برش "));
    f->m_update->click();
    EXPECT_EQ(said.notices, QStringList());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT center_code FROM center WHERE company = ?"), {company}).toString(),
              QStringLiteral("007"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT center_name FROM center")).toString(), QStringLiteral("برش"));
    const db::row_set log = conn().query(QStringLiteral("SELECT amal, attach, serial, company FROM carbar_control"));
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.text(QStringLiteral("amal")), browse::amal_insert);
    EXPECT_EQ(log.text(QStringLiteral("attach")), save_log_text + QStringLiteral("007"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tables_status WHERE table_name = 'center' AND company = ?"),
                    {company}),
              1);
    EXPECT_EQ(listed_codes(), QStringList{QStringLiteral("007")});
    EXPECT_EQ(f->Mcenter_code->text(), QStringLiteral("007"));
    EXPECT_EQ(said.short_notices, QStringList{browse::saved_notice});
    EXPECT_TRUE(f->m_delete->isEnabled());
}

TEST_F(center_card_test, each_refusal_shows_its_notice_and_writes_nothing) {
    put_center(QStringLiteral("001"), QStringLiteral("taken"));
    conn().exec(QStringLiteral("INSERT INTO hasab_hasab (number, name, level_hasab, taf_ok, company) VALUES "
                               "('4100', 'sales', 4, 0, ?)"),
                {company});
    struct row {
        const char* what;
        const char* code;
        const char* name;
        const char* moein;
        const char* taf;
        QString notice;
    } rows[] = {
        {"no code", "", "n", "", "", no_code_notice},
        {"zeros only", "000", "n", "", "", no_code_notice},
        {"no name", "5", "", "", "", no_name_notice},
        {"code taken", "1", "other", "", "", code_taken_notice},
        {"name taken", "2", "taken", "", "", name_taken_notice},
        {"detail account under an account that takes none", "2", "n", "4100", "5001", taf_ok_notice},
    };
    for (const row& r : rows) {
        auto f = open();
        said.clear();
        f->m_append->click();
        f->Mcenter_code->setText(QString::fromLatin1(r.code));
        f->Mcenter_name->setText(QString::fromLatin1(r.name));
        f->moein_list1->set_value(QString::fromLatin1(r.moein));
        f->taf_list1->set_value(QString::fromLatin1(r.taf));
        f->m_update->click();
        EXPECT_EQ(said.notices, QStringList{r.notice}) << r.what;
        EXPECT_EQ(centers(), 1) << r.what;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0) << r.what;
        EXPECT_EQ(f->controller().mode(), browse::browse_mode::new_entry) << r.what;
    }
    // Without the detail account the same account is accepted.
    auto f = open();
    f->m_append->click();
    f->Mcenter_code->setText(QStringLiteral("2"));
    f->Mcenter_name->setText(QStringLiteral("n"));
    f->moein_list1->set_value(QStringLiteral("4100"));
    f->m_update->click();
    EXPECT_EQ(centers(), 2);
}

TEST_F(center_card_test, a_used_centre_cannot_be_deleted_and_keeps_code_and_name_on_an_edit) {
    put_center(QStringLiteral("001"), QStringLiteral("a"));
    put_center(QStringLiteral("002"), QStringLiteral("b"));
    conn().exec(QStringLiteral("UPDATE center SET center_debit = 900 WHERE center_code = '002'"));
    conn().exec(QStringLiteral("INSERT INTO center_collection (serial, name, center, company) VALUES (3, 'c', '002', ?)"),
                {company});
    auto f = open();
    ASSERT_EQ(f->Mcenter_code->text(), QStringLiteral("002"));
    f->m_delete->click();
    EXPECT_EQ(said.notices, QStringList{use_collection + QStringLiteral("3")});
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_EQ(centers(), 2);

    said.clear();
    f->Mcenter_code->setText(QStringLiteral("009"));
    f->Mcenter_name->setText(QStringLiteral("renamed"));
    f->mCENTER_attach->setText(QStringLiteral("note"));
    f->m_update->click();
    ASSERT_EQ(said.questions.size(), 1);
    EXPECT_TRUE(said.questions[0].startsWith(used_question_first));
    const db::row_set r =
        conn().query(QStringLiteral("SELECT center_name, center_attach, center_debit FROM center WHERE center_code = '002'"));
    ASSERT_EQ(r.record_count(), 1);
    EXPECT_EQ(r.text(QStringLiteral("center_name")), QStringLiteral("b"));
    EXPECT_EQ(r.text(QStringLiteral("center_attach")), QStringLiteral("note"));
    EXPECT_EQ(r.field(QStringLiteral("center_debit")).toLongLong(), 900);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT amal FROM carbar_control")).toString(), browse::amal_update);
}

TEST_F(center_card_test, changing_the_code_of_an_unused_centre_replaces_it_and_deleting_moves_to_the_next) {
    for (const char* c : {"001", "002", "003"})
        put_center(QString::fromLatin1(c), QStringLiteral("n") + QString::fromLatin1(c));
    auto f = open();
    f->m_pre->click();
    ASSERT_EQ(f->Mcenter_code->text(), QStringLiteral("002"));
    f->Mcenter_code->setText(QStringLiteral("7"));
    f->m_update->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM center WHERE center_code = '002'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM center WHERE center_code = '007' AND center_name = 'n002'")), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control")).toString(),
              save_log_text + QStringLiteral("007"));

    f->m_first->click();
    said.clear();
    f->m_delete->click();
    EXPECT_EQ(said.questions, QStringList{delete_question});
    EXPECT_EQ(f->Mcenter_code->text(), QStringLiteral("003"));
    EXPECT_TRUE(said.short_notices.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ? AND attach = ?"),
                    {browse::amal_delete, delete_log_text + QStringLiteral("001")}),
              1);
    f->m_last->click();
    f->m_next->click();
    EXPECT_EQ(f->Mcenter_code->text(), QStringLiteral("007"));
}

TEST_F(center_card_test, new_then_cancel_returns_to_the_centre_shown_and_the_list_tab_waits) {
    put_center(QStringLiteral("001"), QStringLiteral("a"));
    put_center(QStringLiteral("002"), QStringLiteral("b"));
    auto f = open();
    f->m_append->click();
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    f->m_cancel->click();
    EXPECT_EQ(f->Mcenter_code->text(), QStringLiteral("002"));
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(f->SSDBGrid1->data_row_count(), 2);
    f->SSDBGrid1->selectRow(0);
    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(f->Mcenter_code->text(), QStringLiteral("001"));
}

TEST_F(center_card_test, five_digit_codes_pad_to_five_and_the_right_governs_the_writing_buttons) {
    put_center(QStringLiteral("00010"), QStringLiteral("a"));
    auto f = open();
    EXPECT_EQ(f->code_width(), 5);
    f->Mcenter_code->setText(QStringLiteral("12"));
    f->pad_code();
    EXPECT_EQ(f->Mcenter_code->text(), QStringLiteral("00012"));

    startup::login_state_mut().right_amkan_updateable = false;
    auto g = open();
    test_support::activate_again(g.get());
    for (QPushButton* b : {g->m_append, g->m_update, g->m_cancel, g->m_delete, g->SSCommand3})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(g->m_first->isEnabled());
    g->m_first->click();
    EXPECT_FALSE(g->m_update->isEnabled());
}

// --- widening ------------------------------------------------------------------------

class widening_test : public center_db_test {
protected:
    void SetUp() override {
        center_db_test::SetUp();
        for (int i = 1; i <= 120; ++i) {
            const QString code = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            put_center(code, QStringLiteral("c") + code);
        }
        put_center(QStringLiteral("001"), QStringLiteral("other"), 2);
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, center, company) VALUES (1, '120', ?), (2, '5', ?), "
                                   "(3, '00077', ?), (4, '001', 2)"),
                    {company, company, company});
        conn().exec(QStringLiteral("INSERT INTO center_collection (serial, name, center, company) VALUES (1, 'c', '001', ?)"),
                    {company});
        schema::catalogue extra;
        extra.add(schema::table(QStringLiteral("PERSON_LOGIN"))
                      .col(QStringLiteral("center"), db::types::varchar(5))
                      .col(QStringLiteral("company"), db::types::tinyint()));
        schema::ensure_schema(conn(), extra);
        conn().exec(QStringLiteral("INSERT INTO person_login (center, company) VALUES ('001', ?)"), {company});
    }
    QString code_of(const QString& sql) { return conn().scalar(sql).toString(); }
};

TEST_F(widening_test, every_three_digit_code_of_the_company_gets_two_zeros_except_in_the_excluded_tables) {
    widen_codes(conn(), company);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM center WHERE company = ? AND length(center_code) = 5"), {company}),
              120);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM center WHERE center_code = '00001' AND company = ?"), {company}), 1);
    EXPECT_EQ(code_of(QStringLiteral("SELECT center_code FROM center WHERE company = 2")), QStringLiteral("001"));
    EXPECT_EQ(code_of(QStringLiteral("SELECT center FROM tolid_generate WHERE serial = 1")), QStringLiteral("00120"));
    EXPECT_EQ(code_of(QStringLiteral("SELECT center FROM tolid_generate WHERE serial = 2")), QStringLiteral("5"));
    EXPECT_EQ(code_of(QStringLiteral("SELECT center FROM tolid_generate WHERE serial = 3")), QStringLiteral("00077"));
    EXPECT_EQ(code_of(QStringLiteral("SELECT center FROM tolid_generate WHERE serial = 4")), QStringLiteral("001"));
    EXPECT_EQ(code_of(QStringLiteral("SELECT center FROM center_collection")), QStringLiteral("00001"));
    EXPECT_EQ(code_of(QStringLiteral("SELECT center FROM person_login")), QStringLiteral("001"));
    EXPECT_EQ(code_width(conn(), company), 5);
}

TEST_F(widening_test, a_failure_midway_leaves_every_table_as_it_was) {
    // A table whose centre column cannot hold five characters.
    schema::catalogue narrow;
    narrow.add(schema::table(QStringLiteral("zz_narrow"))
                   .col(QStringLiteral("center"), db::types::varchar(3))
                   .col(QStringLiteral("company"), db::types::tinyint()));
    schema::ensure_schema(conn(), narrow);
    conn().exec(QStringLiteral("INSERT INTO zz_narrow (center, company) VALUES ('001', ?)"), {company});
    EXPECT_THROW(widen_codes(conn(), company), db::db_exception);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM center WHERE length(center_code) = 5")), 0);
    EXPECT_EQ(code_of(QStringLiteral("SELECT center FROM tolid_generate WHERE serial = 1")), QStringLiteral("120"));
    EXPECT_EQ(code_of(QStringLiteral("SELECT center FROM center_collection")), QStringLiteral("001"));
}

TEST_F(widening_test, the_card_asks_twice_widens_notices_and_closes) {
    auto f = std::make_unique<center_card>(&conn(), said.prompts());
    said.answers = {true, false};
    f->SSCommand3->click();
    EXPECT_EQ(said.questions.size(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM center WHERE length(center_code) = 5")), 0);
    said.clear();
    f->show();
    f->SSCommand3->click();
    EXPECT_TRUE(said.questions[0].startsWith(widen_text_1));
    EXPECT_EQ(said.short_notices, QStringList{widen_done});
    EXPECT_FALSE(f->isVisible());
    auto g = std::make_unique<center_card>(&conn(), said.prompts());
    EXPECT_EQ(g->code_width(), 5);
    g->m_append->click();
    g->Mcenter_code->setText(QStringLiteral("7"));
    g->Mcenter_name->setText(QStringLiteral("new"));
    g->m_update->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM center WHERE center_code = '00007'")), 1);
}

}  // namespace

namespace {

TEST_F(center_card_test, a_use_check_that_fails_reports_the_error_and_deletes_nothing) {
    put_center(QStringLiteral("001"), QStringLiteral("a"));
    auto f = open();
    conn().exec_direct(QStringLiteral("DROP TABLE sale_request_radif"));
    f->m_delete->click();
    EXPECT_EQ(said.errors.size(), 1);
    EXPECT_TRUE(said.notices.isEmpty());
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_EQ(centers(), 1);
}

}  // namespace

namespace {

// The coded cards' kit: a centre changed by a sibling program while the
// card shows it is never overwritten, whether the code box was kept or
// changed; the card's own saves, a renamed code among them, pass.
TEST_F(center_card_test, a_centre_changed_elsewhere_since_it_was_read_is_never_overwritten) {
    for (const char* typed_code : {"001", "009"}) {
        SCOPED_TRACE(typed_code);
        conn().exec(QStringLiteral("DELETE FROM center"));
        conn().exec(QStringLiteral("DELETE FROM carbar_control"));
        put_center(QStringLiteral("001"), QStringLiteral("cut"));
        auto f = open();
        ASSERT_EQ(f->Mcenter_code->text(), QStringLiteral("001"));
        second_connection()->exec(QStringLiteral("UPDATE center SET center_attach = 'B' WHERE center_code = '001'"));
        said.clear();
        said.answer = false;
        f->Mcenter_code->setText(QString::fromLatin1(typed_code));
        f->Mcenter_name->setText(QStringLiteral("A-typed"));
        f->m_update->click();
        EXPECT_EQ(said.questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
        EXPECT_EQ(f->Mcenter_name->text(), QStringLiteral("A-typed"));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT center_name FROM center WHERE center_code = '001'")).toString(),
                  QStringLiteral("cut"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM center")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);

        // Read again: the save passes, then the next one over its own.
        said.answer = true;
        f->m_cancel->click();
        said.clear();
        f->Mcenter_code->setText(QString::fromLatin1(typed_code));
        f->Mcenter_name->setText(QStringLiteral("A-name"));
        f->m_update->click();
        f->Mcenter_name->setText(QStringLiteral("A-again"));
        f->m_update->click();
        EXPECT_TRUE(said.questions.isEmpty()) << said.questions.join(u'|').toStdString();
        EXPECT_EQ(said.short_notices, QStringList(2, browse::saved_notice)) << said.notices.join(u'|').toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT center_name FROM center WHERE center_code = ?"), {typed_code})
                      .toString(),
                  QStringLiteral("A-again"));
    }
}

TEST_F(center_card_test, a_delete_with_another_code_typed_acts_on_the_centre_read_and_never_over_a_change) {
    const QString changed = browse::two_lines(browse::changed_delete_notice, browse::reread_question);
    const QString gone = browse::two_lines(browse::gone_delete_notice, browse::reread_question);
    struct row {
        const char* typed;
        const char* elsewhere;  // a sibling program's statement on the centre read, or none
        QString refusal;        // the question after the delete's, or none
        QStringList left;
    };
    const std::vector<row> rows = {
        {"002", nullptr, {}, {"002", "003"}},
        {"009", nullptr, {}, {"002", "003"}},
        {"002", "UPDATE center SET center_attach = 'B' WHERE center_code = '001'", changed, {"001", "002", "003"}},
        {"009", "UPDATE center SET center_attach = 'B' WHERE center_code = '001'", changed, {"001", "002", "003"}},
        {"002", "DELETE FROM center WHERE center_code = '001'", gone, {"002", "003"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.typed) + (r.elsewhere ? r.elsewhere : ""));
        conn().exec(QStringLiteral("DELETE FROM center"));
        for (const char* c : {"001", "002", "003"})
            put_center(QString::fromLatin1(c), QStringLiteral("n") + QString::fromLatin1(c));
        auto f = open();
        f->m_first->click();
        ASSERT_EQ(f->Mcenter_code->text(), QStringLiteral("001"));
        if (r.elsewhere)
            second_connection()->exec(QString::fromLatin1(r.elsewhere));
        f->Mcenter_code->setText(QString::fromLatin1(r.typed));
        said.clear();
        said.answers = {true, false};
        f->m_delete->click();
        QStringList asked{delete_question};
        if (!r.refusal.isEmpty())
            asked << r.refusal;
        EXPECT_EQ(said.questions, asked) << said.notices.join(u'|').toStdString();
        QStringList left;
        for (const QVariantList& c : conn().query(QStringLiteral("SELECT center_code FROM center ORDER BY center_code")).rows())
            left << c.value(0).toString().trimmed();
        EXPECT_EQ(left, r.left);
        // Refused: what was typed stays on the screen.
        if (!r.refusal.isEmpty()) {
            EXPECT_EQ(f->Mcenter_code->text(), QString::fromLatin1(r.typed));
        }
    }
}

}  // namespace
