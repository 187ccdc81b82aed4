/*
 * Drives the store document maker window in its two kinds, issue notes and receipts, through real
 * clicks and typing, then reads the resulting rows back from the database. The fixture seeds a few
 * documents and routes refusals into the recorded notices. A test then puts cards in place, sets
 * the journal's result in journal_cards(), opens a window, picks natures and presses ok. Outcomes
 * are judged by the recorded questions, notices and errors, and by the rows of stock_book and its
 * neighbours. journal_cards(), the refusal hook and the login rights live outside the fixture, so
 * a value left in them can reach a later test.
 */
#include "production/card_rig.h"
#include "production/window_fixture.h"

#include "platform/ui/date_box.h"
#include "production/area/production_area.h"
#include "production/cards/store_maker_window.h"
#include "schema/catalogue.h"
#include "startup/forms/show_form.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace production;

namespace {

// Every test starts with three documents: issue serials 1 and 2 (no_sanad 2) and receipt serial 1
// (no_sanad 1). Serials run separately per kind, so new issue notes start at 3 and new receipts at
// 2; the queries and counts below depend on this.
class store_maker_window_test : public production_window_test {
protected:
    // The base SetUp must run first, since the inserts need its connection. The old hook is saved
    // before it is replaced so that TearDown can put it back.
    void SetUp() override {
        production_window_test::SetUp();
        old_refusal_ = ui::refusal_notice();
        ui::refusal_notice() = [this](const QString& t) { notices << t; };
        // Clears any result left by an earlier test, so a test that sets none sees a journal that
        // computed nothing.
        journal_cards().reset();
        put_store(QStringLiteral("002"), QStringLiteral("B"));
        // The natures the warehouse program's documents already carry.
        for (const auto& [serial, kind, nature] :
             {std::tuple{1, 2, "مصرف"}, std::tuple{2, 2, "برگشت"}, std::tuple{1, 1, "توليد"}})
            conn().exec(QStringLiteral("INSERT INTO stock_book (serial, company, no_sanad, date, in_out, barg)"
                                       " VALUES (?, ?, ?, '1402/04/30', ?, ?)"),
                        {serial, company, kind, QString::fromUtf8(nature), serial});
    }
    // The hook captures this fixture, so it has to be restored before the fixture dies; otherwise
    // a later refusal would call into a destroyed object.
    void TearDown() override {
        journal_cards().reset();
        ui::refusal_notice() = old_refusal_;
        production_window_test::TearDown();
    }
    // A date box's own refusal is recorded with the form's notices.
    ui::notice_function old_refusal_;
    // The caller owns the window. Held in a local, it is destroyed when the test body ends, before
    // TearDown touches the state it works on.
    std::unique_ptr<store_maker_window> open(store_maker_window::kind k) {
        return shown(std::make_unique<store_maker_window>(k, &conn(), prompts()));
    }
    // ASSERT_GE leaves only this helper, not the calling test: with a missing item the test goes
    // on with the selection unchanged.
    static void choose(QComboBox* box, const QString& item) {
        const int i = box->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        box->setCurrentIndex(i);
    }
    // Card 1 draws M1 from store 001 and M2 from store 002, card 2 draws M1 from 001. One note per
    // card and store makes three notes. The stock of 100 gives the later quantity check a known
    // start.
    void two_cards_over_two_stores() {
        card_rig::put_card(conn(), company, 1, "1402/05/01", "002", "8");
        card_rig::put_card(conn(), company, 2, "1402/05/02", "002", "8");
        card_rig::put_line(conn(), company, 1, "M1", "001", "2.5", 0);
        card_rig::put_line(conn(), company, 1, "M2", "002", "4", 1);
        card_rig::put_line(conn(), company, 2, "M1", "001", "1.25", 0);
        conn().exec(QStringLiteral("UPDATE stock_part SET quantity = 100 WHERE company = ?"), {company});
    }
    qint64 documents() { return count(QStringLiteral("SELECT count(*) FROM stock_book")); }
};

TEST_F(store_maker_window_test, the_issue_maker_asks_first_then_refuses_without_a_nature_or_a_journal_result) {
    two_cards_over_two_stores();
    auto w = open(store_maker_window::issue_notes);
    EXPECT_EQ(w->objectName(), QStringLiteral("tolid_sodor_haval"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("صدور حواله انبار مواد اوليه & توليد"));
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(w->MIN_OUT_pert, nullptr);
    // The issue natures only, picked from the list.
    EXPECT_FALSE(w->min_out->isEditable());
    // The two seeded issue natures; the receipt nature must not appear. Nothing is preselected,
    // which is why the first click is refused.
    ASSERT_EQ(w->min_out->count(), 2);
    EXPECT_EQ(w->min_out->currentText(), QString());

    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{maker_texts::question});
    EXPECT_EQ(notices, QStringList{maker_texts::no_nature});
    EXPECT_TRUE(w->isVisible());

    clear();
    choose(w->min_out, QStringLiteral("مصرف"));
    QTest::mouseClick(w->ok, Qt::LeftButton);  // the journal computed nothing
    EXPECT_EQ(notices, QStringList{maker_texts::nothing});
    // A "no" to the question ends the run before any further check, so the notice count stays at
    // the one from the previous click.
    answers = {false};
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(documents(), 3);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(store_maker_window_test, issue_notes_of_two_cards_over_two_stores_then_nothing_the_second_time) {
    two_cards_over_two_stores();
    journal_cards() = std::vector<qint64>{1, 2};
    auto w = open(store_maker_window::issue_notes);
    choose(w->min_out, QStringLiteral("مصرف"));
    w->Option3->click();
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{maker_texts::issued});
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(errors.isEmpty());

    // serial > 2 skips the two seeded issue notes.
    const db::row_set heads = conn().query(QStringLiteral(
        "SELECT serial, tolid, stock, date, in_out FROM stock_book WHERE no_sanad = 2 AND serial > 2 ORDER BY serial"));
    ASSERT_EQ(heads.record_count(), 3);
    // Expected order is by card, then by store: (1, 001), (1, 002), (2, 001), with serials 3, 4
    // and 5.
    const char* stores[] = {"001", "002", "001"};
    const qint64 cards[] = {1, 1, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(heads.rows()[i][0].toLongLong(), 3 + i);
        EXPECT_EQ(heads.rows()[i][1].toLongLong(), cards[i]);
        EXPECT_EQ(heads.rows()[i][2].toString().trimmed(), QString::fromLatin1(stores[i]));
        EXPECT_EQ(heads.rows()[i][3].toString(), QStringLiteral("1402/04/30"));  // the last issue note's date
        EXPECT_EQ(heads.rows()[i][4].toString(), QStringLiteral("مصرف"));
    }
    // Card 1 received notes 3 and 4; the card keeps the last one.
    EXPECT_EQ(text(QStringLiteral("SELECT stock_haval FROM tolid_generate WHERE serial = 1")), QStringLiteral("4"));
    // Both cards use M1: 100 - 2.5 - 1.25 = 96.25, compared as decimal text so no floating point
    // rounding enters.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(
                  conn().scalar(QStringLiteral("SELECT quantity FROM stock_part WHERE number = 'M1'")))),
              QStringLiteral("96.25"));

    // A repeated run must not issue the same material twice: the count stays at 3 seeded plus 3
    // made.
    clear();
    auto again = open(store_maker_window::issue_notes);
    choose(again->min_out, QStringLiteral("مصرف"));
    QTest::mouseClick(again->ok, Qt::LeftButton);
    EXPECT_EQ(notices, QStringList{maker_texts::nothing});
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(documents(), 6);
}

TEST_F(store_maker_window_test, receipts_need_both_natures_take_a_typed_waste_nature_and_the_typed_date) {
    card_rig::put_card(conn(), company, 1, "1402/05/01", "002", "3", "1", "1250.5");
    journal_cards() = std::vector<qint64>{1};
    auto w = open(store_maker_window::receipts);
    EXPECT_EQ(w->objectName(), QStringLiteral("tolid_sodor_resead"));
    ASSERT_NE(w->MIN_OUT_pert, nullptr);
    EXPECT_TRUE(w->MIN_OUT_pert->isEditable());
    ASSERT_EQ(w->min_out->count(), 1);  // the receipt natures only
    choose(w->min_out, QStringLiteral("توليد"));
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(notices, QStringList{maker_texts::no_waste_nature});

    clear();
    w->MIN_OUT_pert->setEditText(QStringLiteral("ضايعات"));
    w->Option2->click();
    w->MDATE->setFocus();
    w->MDATE->selectAll();
    // Month 13 and day 40 form no valid date. selectAll beforehand makes the typing replace the
    // old text.
    QTest::keyClicks(w->MDATE, QStringLiteral("14021340"));
    QTest::mouseClick(w->ok, Qt::LeftButton);
    // Lets queued events run, so a refusal that arrives late is still recorded before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(questions.isEmpty());  // a wrong date is refused before the question
    EXPECT_FALSE(notices.isEmpty());
    EXPECT_EQ(documents(), 3);

    clear();
    w->MDATE->set_date_text(QStringLiteral("1402/05/20"));
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{maker_texts::received});
    const db::row_set heads = conn().query(
        QStringLiteral("SELECT in_out, date, stock FROM stock_book WHERE no_sanad = 1 AND serial > 1 ORDER BY serial"));
    // One receipt for the product and one for the waste, each under its own nature.
    ASSERT_EQ(heads.record_count(), 2);
    EXPECT_EQ(heads.rows()[0][0].toString(), QStringLiteral("توليد"));
    EXPECT_EQ(heads.rows()[1][0].toString(), QStringLiteral("ضايعات"));
    EXPECT_EQ(heads.rows()[1][1].toString(), QStringLiteral("1402/05/20"));
    // 3 × 1250.5 = 3751.5, stored as the whole amount 3752.
    EXPECT_EQ(text(QStringLiteral("SELECT amount FROM stock_book_radif WHERE serial = 2 AND no_sanad = 1")).toDouble(),
              3752);
}

TEST_F(store_maker_window_test, the_natures_are_the_store_settings_and_the_documents_natures_of_the_kind) {
    // The padded مصرف must merge with the seeded one, and the last row belongs to another company
    // and must stay out. Issue natures are thus the two seeded ones plus ضايعات, three in all.
    for (const auto& [kind, nature, other_company] :
         {std::tuple{2, " مصرف ", false}, std::tuple{2, "ضايعات", false}, std::tuple{1, "خريد", false},
          std::tuple{2, "امانی", true}})
        conn().exec(QStringLiteral("INSERT INTO stock_in_out (company, no_sanad, name) VALUES (?, ?, ?)"),
                    {other_company ? company + 1 : company, kind, QString::fromUtf8(nature)});
    // Trimmed, each once (مصرف is on a document too), of the kind and the company.
    EXPECT_EQ(stock_list_in_out(conn(), 2, company),
              (QStringList{QStringLiteral("برگشت"), QStringLiteral("ضايعات"), QStringLiteral("مصرف")}));
    EXPECT_EQ(stock_list_in_out(conn(), 1, company), (QStringList{QStringLiteral("توليد"), QStringLiteral("خريد")}));
    auto w = open(store_maker_window::issue_notes);
    EXPECT_EQ(w->min_out->count(), 3);
    EXPECT_FALSE(w->min_out->isEditable());
}

// A new company has no nature yet: its first documents take a typed one,
// which the next run lists.
TEST_F(store_maker_window_test, a_company_without_natures_types_the_first_ones) {
    // Removing the seeded documents empties both nature lists, and an empty list is what makes
    // min_out editable.
    conn().exec(QStringLiteral("DELETE FROM stock_book"));
    card_rig::put_card(conn(), company, 1, "1402/05/01", "002", "3", "1", "10");
    card_rig::put_line(conn(), company, 1, "M1", "001", "2", 0);
    journal_cards() = std::vector<qint64>{1};
    auto issue = open(store_maker_window::issue_notes);
    ASSERT_TRUE(issue->min_out->isEditable());
    EXPECT_EQ(issue->min_out->count(), 0);
    issue->min_out->setEditText(QStringLiteral("مصرف توليد"));
    QTest::mouseClick(issue->ok, Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{maker_texts::issued});

    auto receipt = open(store_maker_window::receipts);
    ASSERT_TRUE(receipt->min_out->isEditable());
    receipt->min_out->setEditText(QStringLiteral("رسيد توليد"));
    receipt->MIN_OUT_pert->setEditText(QStringLiteral("پرت"));
    QTest::mouseClick(receipt->ok, Qt::LeftButton);
    // No clear() since the issue run, so both success notices are listed in order.
    EXPECT_EQ(short_notices, (QStringList{maker_texts::issued, maker_texts::received}));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'|').toStdString();
    EXPECT_EQ(stock_list_in_out(conn(), 2, company), QStringList{QStringLiteral("مصرف توليد")});

    auto next = open(store_maker_window::issue_notes);
    EXPECT_FALSE(next->min_out->isEditable());
    EXPECT_EQ(next->min_out->count(), 1);
}

TEST_F(store_maker_window_test, running_needs_the_update_right_at_load_and_at_each_activation) {
    startup::login_state_mut().right_tolid_updateable = false;
    for (auto k : {store_maker_window::issue_notes, store_maker_window::receipts}) {
        auto w = open(k);
        EXPECT_FALSE(w->ok->isEnabled());
        // run() is called directly as well, because a disabled button alone would not stop another
        // caller.
        EXPECT_FALSE(w->run());
        expect_run_follows_update_right(w.get(), w->ok);
        // Escape must still close the window for a user who lacks the right.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(store_maker_window_test, the_makers_are_registered_as_modal_dialogs) {
    schema::catalogue c;
    // Registration has to come before the lookups; the names are the object names the windows
    // carry in the tests above.
    production::register_production_area(c);
    EXPECT_EQ(startup::kind_of(QStringLiteral("tolid_sodor_haval")), startup::form_kind::modal);
    EXPECT_EQ(startup::kind_of(QStringLiteral("tolid_sodor_resead")), startup::form_kind::modal);
}

}  // namespace
