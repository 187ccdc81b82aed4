/*
 * Drives the part card through its own buttons and boxes against a test database, then checks
 * three things: the screen, the stored rows and the prompts raised. Each test stores its parts
 * first, opens the card on one of them, acts, and compares. The prompts are answered by a recorder
 * that shares the fixture object, so an answer has to be set before the click that asks for it.
 * Recorded notices and questions pile up within a test until they are cleared.
 */
#include "stock_fixture.h"
#include "support/recorded_prompts.h"

#include "stock/part_texts.h"
#include "platform/ui/grid/item_grid.h"
#include "stock/stock_part.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

using namespace stock;

namespace {

// The recorder is a base class rather than a member, so test bodies read notices, questions and
// errors and set answer by their bare names.
class stock_part_form_test : public stock_db_test, public test_support::recorded_prompts {
protected:
    // The part to show is handed over through shared startup state, so it is set before the card
    // is constructed. Writing it on every call, even when empty, keeps a code from an earlier open
    // from steering this one.
    std::unique_ptr<stock_part> open(const QString& part_to_show = {}) {
        startup::to_show().part_to_show = part_to_show;
        return std::make_unique<stock_part>(&conn(), prompts());
    }
    // Counts only the fixture's company, the one put_part stores under by default.
    qint64 parts() { return count(QStringLiteral("SELECT count(*) FROM stock_part WHERE company = ?"), {company}); }

};

TEST_F(stock_part_form_test, opens_the_part_to_show_or_else_the_largest_code) {
    for (const char* c : {"001", "002", "010"})
        put_part(QString::fromLatin1(c), QStringLiteral("n") + QString::fromLatin1(c));
    // The blanks around the code are ignored when the part is looked up.
    EXPECT_EQ(open(QStringLiteral(" 002 "))->mnumber->text(), QStringLiteral("002"));
    // An unknown code falls back to the largest one, just as no code does.
    EXPECT_EQ(open(QStringLiteral("nothing"))->mnumber->text(), QStringLiteral("010"));
    EXPECT_EQ(open()->mnumber->text(), QStringLiteral("010"));
}

TEST_F(stock_part_form_test, previous_walks_down_in_code_order_and_stays_on_the_first) {
    // Stored out of order on purpose: walking 010, 002, 001 shows that the order comes from the
    // code and not from insertion.
    for (const char* c : {"010", "001", "002"})
        put_part(QString::fromLatin1(c), QStringLiteral("n") + QString::fromLatin1(c));
    auto f = open();
    f->m_pre->click();
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("002"));
    f->m_pre->click();
    // This second step has nowhere to go from 001 and must leave it on the screen.
    f->m_pre->click();
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("001"));
    f->m_next->click();
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("002"));
}

TEST_F(stock_part_form_test, an_empty_company_shows_the_empty_screen_and_a_new_part_is_saved_with_its_log) {
    auto f = open();
    EXPECT_FALSE(f->m_delete->isEnabled());
    EXPECT_TRUE(f->m_append->isEnabled());
    f->m_append->click();
    f->mnumber->setText(QStringLiteral("P1"));
    f->mname->setText(QStringLiteral("plate"));
    f->m_update->click();
    // The missing unit stops the save before any row is written. The code and name stay in their
    // boxes, so the test adds only the unit and price before saving again.
    EXPECT_EQ(notices, QStringList{no_unit_notice});
    EXPECT_EQ(parts(), 0);
    f->munit->set_value(QStringLiteral("عدد"));
    f->mprice->setText(QStringLiteral("1,500,000"));
    f->m_update->click();
    EXPECT_EQ(parts(), 1);
    EXPECT_EQ(short_notices, QStringList{browse::saved_notice});
    EXPECT_EQ(count(QStringLiteral("SELECT price FROM stock_part")), 1500000);
    const db::row_set log = conn().query(QStringLiteral("SELECT amal, attach, serial, company FROM stock_carbar_control"));
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.text(QStringLiteral("amal")), browse::amal_insert);
    EXPECT_EQ(log.text(QStringLiteral("attach")), save_log_text + QStringLiteral("P1"));
    // 7 is the user serial the fixture logs in with.
    EXPECT_EQ(log.field(QStringLiteral("serial")).toInt(), 7);
    EXPECT_EQ(f->controller().mode(), browse::browse_mode::browsing);
}

// The save writes beside the window: one that fails there (its log table
// gone) writes nothing and leaves the part on the screen as typed, still new,
// with the error's notice; once the fault is gone the same screen saves.
TEST_F(stock_part_form_test, a_save_that_fails_beside_the_window_leaves_the_part_as_typed) {
    auto f = open();
    f->m_append->click();
    f->mnumber->setText(QStringLiteral("P1"));
    f->mname->setText(QStringLiteral("plate"));
    f->munit->set_value(QStringLiteral("عدد"));
    f->mprice->setText(QStringLiteral("1,500,000"));
    conn().exec_direct(QStringLiteral("ALTER TABLE stock_carbar_control RENAME TO stock_carbar_control_gone"));
    f->m_update->click();
    // Renamed back before the checks, because the second save and the log count below need the
    // table.
    conn().exec_direct(QStringLiteral("ALTER TABLE stock_carbar_control_gone RENAME TO stock_carbar_control"));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(short_notices.isEmpty());
    EXPECT_EQ(parts(), 0);
    EXPECT_EQ(f->controller().mode(), browse::browse_mode::new_entry);
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("P1"));
    EXPECT_EQ(f->mname->text(), QStringLiteral("plate"));
    EXPECT_EQ(f->mprice->text(), QStringLiteral("1,500,000"));
    clear();
    f->m_update->click();
    EXPECT_EQ(short_notices, QStringList{browse::saved_notice}) << errors.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT price FROM stock_part WHERE number = 'P1'")), 1500000);
    // One row in all: the failed attempt left no log entry behind.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_carbar_control")), 1);
}

TEST_F(stock_part_form_test, a_new_part_with_a_taken_code_is_refused_before_anything_is_written) {
    put_part(QStringLiteral("A"), QStringLiteral("a"));
    auto f = open();
    f->m_append->click();
    // No code is typed after m_append, so the refusal rests on the code box still holding A, the
    // only code stored.
    f->mname->setText(QStringLiteral("other"));
    f->m_update->click();
    EXPECT_EQ(notices, QStringList{code_taken_notice});
    EXPECT_EQ(parts(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_carbar_control")), 0);
}

TEST_F(stock_part_form_test, a_used_part_keeps_code_and_name_and_cannot_be_deleted) {
    put_part(QStringLiteral("A"), QStringLiteral("a"));
    // The line and its book below share serial 5 and no_sanad 1. That pair leads from the part to
    // factor 99, which ends the expected usage text.
    conn().exec(QStringLiteral("INSERT INTO sale_book_radif (part, serial, no_sanad, company) VALUES ('A', 5, 1, ?)"),
                {company});
    conn().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, factor, company) VALUES (5, 1, '99', ?)"),
                {company});
    const QString use = use_sale_book_radif_0 + QStringLiteral("\r\r") + use_sale_book_radif_1 + QStringLiteral("99");
    auto f = open();

    f->m_delete->click();
    EXPECT_EQ(notices, (QStringList{use, cannot_delete_notice}));
    EXPECT_EQ(parts(), 1);

    // Only the notices are emptied. The single question counted below therefore also shows that
    // the refused delete asked nothing.
    notices.clear();
    answer = false;
    f->mname->setText(QStringLiteral("renamed"));
    f->m_update->click();
    EXPECT_EQ(notices, QStringList{use});
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(used_question_first));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_carbar_control")), 0);

    // With a yes, the save goes through but takes only the price: B and the typed name are
    // dropped, and the row keeps A and a.
    answer = true;
    f->mnumber->setText(QStringLiteral("B"));
    f->mprice->setText(QStringLiteral("250"));
    f->m_update->click();
    const db::row_set p = conn().query(QStringLiteral("SELECT number, name, price FROM stock_part"));
    ASSERT_EQ(p.record_count(), 1);
    EXPECT_EQ(p.text(QStringLiteral("number")), QStringLiteral("A"));
    EXPECT_EQ(p.text(QStringLiteral("name")), QStringLiteral("a"));
    EXPECT_EQ(p.field(QStringLiteral("price")).toLongLong(), 250);
}

TEST_F(stock_part_form_test, deleting_an_unused_part_shows_the_next_code) {
    for (const char* c : {"1", "2", "3"})
        put_part(QString::fromLatin1(c), QString::fromLatin1(c));
    auto f = open(QStringLiteral("2"));
    f->m_delete->click();
    EXPECT_EQ(questions, QStringList{delete_question_text});
    // The card moves forward to 3 after the delete, not back to 1.
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("3"));
    EXPECT_EQ(parts(), 2);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM stock_carbar_control")).toString(),
              delete_log_text + QStringLiteral("2"));
}

TEST_F(stock_part_form_test, a_similar_part_typed_by_its_exact_name_is_stored_with_its_code) {
    put_part(QStringLiteral("A"), QStringLiteral("a"));
    put_part(QStringLiteral("S"), QStringLiteral("screw"));
    auto f = open(QStringLiteral("A"));
    EXPECT_FALSE(f->choose_similar(0, QStringLiteral("nothing")));
    EXPECT_TRUE(f->choose_similar(0, QStringLiteral(" screw ")));
    // Exactly one entry, holding the code and not the name: the unknown name tried first added
    // nothing.
    EXPECT_EQ(f->screen_children().similar, std::vector<QString>{QStringLiteral("S")});
}

TEST_F(stock_part_form_test, the_name_builder_keeps_the_blanks_of_empty_boxes) {
    auto f = open();
    f->mtabag->setEditText(QStringLiteral(" C "));
    f->mcountry->setEditText(QStringLiteral("IR"));
    f->build_name();
    // The outer blank before C is gone, but the four between C and IR stay; collapsing them to one
    // would break this.
    EXPECT_EQ(f->mname->text(), QStringLiteral("C    IR"));
}

}  // namespace
