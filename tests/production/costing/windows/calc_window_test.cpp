/*
 * Puts cards, a rate and ledger rows in the database, drives the calculation window with clicks
 * and keys, and reads the costs back from the card rows. The fixture's helpers seed the data and
 * open the window in its monthly or periodic kind. Answers to questions have to be queued before
 * the click on ok, because the click returns only when the run is over. Tests that must act during
 * a run hold it with a hook and use a timer set up before the click. Many checks look at what was
 * not written: a refused, cancelled or locked-out run must leave cards and balances as they were.
 */
#include "production/window_fixture.h"

#include "platform/ui/date_box.h"
#include "production/costing/windows/calc_window.h"
#include "production/costing/costing_texts.h"
#include "support/progress_cancel.h"
#include "platform/db/lock_wait.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"

#include <QDeadlineTimer>
#include <QThread>
#include <atomic>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace production;

namespace {

class calc_window_test : public production_window_test {
protected:
    // The fiscal year decides which calendar year a chosen month falls in. With 1402, Farvardin
    // becomes 1403/01/01 to 1403/01/31, which is why the cards to be costed by the monthly runs
    // are dated 1403.
    void SetUp() override {
        production_window_test::SetUp();
        startup::login_state_mut().fiscal_year = QStringLiteral("1402");
    }
    std::unique_ptr<calc_window> open(calc_window::kind k) {
        return shown(std::make_unique<calc_window>(k, &conn(), prompts()));
    }
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the helper emits it itself. A missing item ends only this helper, with a fatal failure
    // recorded; the calling test goes on.
    static void choose(QComboBox* box, const QString& item) {
        const int i = box->findText(item);
        ASSERT_GE(i, 0);
        box->setCurrentIndex(i);
        box->activated(i);
    }
    // The serial doubles as the card's tolid number, so it must differ from card to card. The
    // quantity is always 10, hence a rate of 25 gives an amount of 250.
    void put_card(int serial, const char* date, int final = 1, const char* part = "P1") {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final) "
                                   "VALUES (?, ?, ?, ?, ?, 10, ?)"),
                    {serial, serial, company, QString::fromLatin1(date), QString::fromLatin1(part), final});
    }
    // A product whose cost is a fixed rate of 25 per unit.
    void rate_of_25() {
        conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, amal_name, amal_number, mah) VALUES (?, ?, 25, ?)"),
                    {company, QStringLiteral("نرخ ثابت"), QStringLiteral("مهر")});
    }
    // A ledger line of a cost element's account in Farvardin 1403: the month's
    // run stores its balance.
    void put_ledger_line() {
        // The account is stored joined here, as 1101/01, and split into number3 and number4 in the
        // voucher line. The line takes its date from the voucher head with the same serial, and
        // 500 debit against 0 credit leaves a balance for the run to store.
        conn().exec(QStringLiteral("INSERT INTO hasab_finding (moein, no_sanad, company) VALUES ('1101/01', 6, ?)"),
                    {company});
        conn().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, date, final, company) VALUES (1, '1403/01/15', '1', ?)"),
                    {company});
        conn().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, number3, number4, debit, credit, center, "
                                   "projeh, company) VALUES (1, '1101', '01', 500, 0, '001', '', ?)"),
                    {company});
    }
    // The monthly window over a final card of Farvardin 1403 costed at 25
    // with a ledger line of the month, the month chosen.
    std::unique_ptr<calc_window> farvardin_ready() {
        rate_of_25();
        put_ledger_line();
        put_card(1, "1403/01/05");
        auto w = open(calc_window::monthly);
        choose(w->mah, QStringLiteral("فروردين"));
        return w;
    }
    // The column name is spliced into the statement because SQL cannot bind an identifier; the
    // serial is bound. The value is formatted with three decimals, so expectations read 25.000 and
    // not 25.
    QString card_text(int serial, const char* column) {
        return db::decimal::from_variant(
                   conn().scalar(QStringLiteral("SELECT %1 FROM tolid_generate WHERE serial = ?").arg(QLatin1String(column)),
                                 {serial}))
            .to_string(3);
    }
};

TEST_F(calc_window_test, a_month_sets_the_dates_and_a_confirmed_run_costs_its_cards) {
    rate_of_25();
    put_card(1, "1403/01/05");
    put_card(2, "1402/12/05");
    // 3 is neither the untouched 0 nor the computed 25, so the check after the run shows whether
    // this card outside the month was rewritten in any way.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET tamam = 3 WHERE serial = 2"));
    auto w = open(calc_window::monthly);
    EXPECT_EQ(w->objectName(), QStringLiteral("tolid_calc"));
    EXPECT_TRUE(w->tafkik1->isChecked());
    EXPECT_FALSE(w->tafkik3->isChecked());
    EXPECT_EQ(w->mah->count(), 12);
    // The last card's fields are waited for before they are read. Card 2 is the one shown although
    // card 1 has the later date, so the serial decides which card is last.
    w->wait_for_last_card();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("1402/12/05"));
    EXPECT_EQ(w->mdate1->date_text(), calendar::empty_date);

    // The date boxes take no key: only the month sets them.
    w->mdate1->setFocus();
    QTest::keyClicks(w->mdate1, QStringLiteral("1401"));
    EXPECT_EQ(w->mdate1->date_text(), calendar::empty_date);
    choose(w->mah, QStringLiteral("فروردين"));  // before Mehr: the next calendar year
    EXPECT_EQ(w->mdate1->date_text(), QStringLiteral("1403/01/01"));
    EXPECT_EQ(w->mdate2->date_text(), QStringLiteral("1403/01/31"));

    answers = {false};
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{texts::calc_question});
    EXPECT_EQ(card_text(1, "tamam"), QStringLiteral("0.000"));

    // No answer is queued this time and the run goes through, so an unanswered question counts as
    // a yes here. 25 per unit times the 10 of the card gives 250.
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(card_text(1, "tamam"), QStringLiteral("25.000"));
    EXPECT_EQ(card_text(1, "amount"), QStringLiteral("250.000"));
    EXPECT_EQ(card_text(2, "tamam"), QStringLiteral("3.000"));
    EXPECT_EQ(short_notices, QStringList{texts::calc_done});
    EXPECT_TRUE(errors.isEmpty());
}

// A month whose ledger has no line for the materials the product's formula
// calls for: the run asks, naming the element and its account, before
// anything is written; no leaves the month as it was, yes costs it with
// nothing for the materials.
TEST_F(calc_window_test, a_month_without_an_element_s_expense_asks_before_writing_and_goes_on_when_told) {
    rate_of_25();
    // The product's formula asks for materials, and the next insert ties account 81/01 without any
    // voucher line on it. The two together make the gap the run asks about.
    conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, mavad) VALUES (1, ?, 'P1', 10)"),
                {company});
    conn().exec(QStringLiteral("INSERT INTO hasab_finding (moein, no_sanad, company) VALUES ('81/01', 6, ?)"), {company});
    put_card(1, "1403/01/05");
    auto w = open(calc_window::monthly);
    choose(w->mah, QStringLiteral("فروردين"));
    // The expected text comes from the function under test, so comparing questions with it would
    // not notice a wrong wording. The two checks below pin the element and the account in it.
    const QString gap_question = expense_gaps_question({{cost_element::mavad, {QStringLiteral("81/01")}}});
    EXPECT_TRUE(gap_question.contains(QStringLiteral("هزينه هاي مواد")));
    EXPECT_TRUE(gap_question.contains(QStringLiteral("81/01")));

    // Answers are used in the order of the questions: yes to the calculation, then no to the gap.
    answers = {true, false};
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(questions, (QStringList{texts::calc_question, gap_question}));
    EXPECT_EQ(card_text(1, "tamam"), QStringLiteral("0.000"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 0);
    EXPECT_TRUE(short_notices.isEmpty());

    answers = {true, true};
    QTest::mouseClick(w->ok, Qt::LeftButton);
    // Only the fixed rate of 25 is left in the cost, as the materials are counted as 0.
    EXPECT_EQ(card_text(1, "tamam"), QStringLiteral("25.000"));
    EXPECT_EQ(card_text(1, "mavad_r"), QStringLiteral("0.000"));
    EXPECT_EQ(short_notices, QStringList{texts::calc_done});
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(calc_window_test, a_run_without_a_month_or_without_final_cards_writes_nothing) {
    put_card(1, "1402/05/05", 0);
    auto w = open(calc_window::monthly);
    // A missing month is caught before the confirmation, so no question is recorded and the focus
    // moves to the month box.
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(notices, QStringList{texts::calc_no_month});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->mah);

    choose(w->mah, QStringLiteral("مرداد"));
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{texts::calc_no_data});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 0);
}

TEST_F(calc_window_test, exactly_one_mode_is_ticked_and_the_run_needs_the_update_right) {
    auto w = open(calc_window::monthly);
    // A space key on the focused box takes the same path as a user's toggle, so the window's own
    // handling decides which box ends up ticked.
    auto press = [](QCheckBox* box) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    };
    press(w->tafkik1);  // clearing the ticked one ticks it again
    EXPECT_TRUE(w->tafkik1->isChecked());
    press(w->tafkik3);
    EXPECT_TRUE(w->tafkik3->isChecked());
    EXPECT_FALSE(w->tafkik1->isChecked());
    press(w->tafkik1);
    EXPECT_TRUE(w->tafkik1->isChecked());
    EXPECT_FALSE(w->tafkik3->isChecked());

    EXPECT_TRUE(w->ok->isEnabled());
    // The right is withdrawn while the window is already open, and the button is looked at again
    // after the window was left and returned to.
    startup::login_state_mut().right_tolid_updateable = false;
    main_area().switch_away_and_back(w.get());
    EXPECT_FALSE(w->ok->isEnabled());
}

TEST_F(calc_window_test, the_periodic_window_opens_on_the_card_dates_and_writes_the_periodic_cost) {
    rate_of_25();
    put_card(1, "1402/02/05");
    put_card(2, "1402/04/09");
    put_card(3, "1402/09/01", 0);
    auto w = open(calc_window::periodic);
    EXPECT_EQ(w->objectName(), QStringLiteral("tolid_calc_doreh"));
    // The range runs from the first to the last final card. Card 3 is later, 1402/09/01, but not
    // final, so the end is 1402/04/09.
    EXPECT_EQ(w->mdate1->date_text(), QStringLiteral("1402/02/05"));
    EXPECT_EQ(w->mdate2->date_text(), QStringLiteral("1402/04/09"));
    EXPECT_FALSE(w->tafkik3->isEnabled());
    EXPECT_EQ(w->mah, nullptr);

    // This moves the end before card 2's date, so only card 1 gets a periodic cost. Its monthly
    // cost stays 0, since the two kinds write different columns.
    w->mdate2->set_date_text(QStringLiteral("1402/03/31"));
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(card_text(1, "tamam_doreh"), QStringLiteral("25.000"));
    EXPECT_EQ(card_text(2, "tamam_doreh"), QStringLiteral("0.000"));
    EXPECT_EQ(card_text(1, "tamam"), QStringLiteral("0.000"));
    EXPECT_EQ(short_notices, QStringList{texts::calc_done});

    w->mdate1->set_date_text(calendar::empty_date);
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(notices, QStringList{texts::calc_no_date});
    // Still the one question of the first run: an empty date is refused before anything is asked.
    EXPECT_EQ(questions.size(), 1);
}

TEST_F(calc_window_test, a_company_without_cards_opens_the_periodic_window_on_empty_dates) {
    auto w = open(calc_window::periodic);
    EXPECT_EQ(w->mdate1->date_text(), calendar::empty_date);
    EXPECT_EQ(w->mdate2->date_text(), calendar::empty_date);
    // The test puts in no setup row of its own, yet the company has exactly one once the window is
    // open.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_setup WHERE company = ?"), {company}), 1);
}

// Holds every run of the calculation once it stored its balances, until
// released; the hook goes with the test.
struct held_runs {
    // Atomic because the run sets and reads them beside the window while the test does the same
    // from the window's thread. Released is never reset, so later runs pass the hook without
    // waiting.
    std::atomic<bool> held{false}, released{false};
    costing::run_hook before;
    held_runs() {
        // The hook keeps a pointer to this object, so no run may outlast it; the destructor puts
        // the earlier hook back.
        before = costing::set_run_hook([this] {
            held = true;
            QDeadlineTimer guard(30000);  // a test that went wrong ends
            while (!released && !guard.hasExpired())
                QThread::msleep(1);
        });
    }
    ~held_runs() { costing::set_run_hook(std::move(before)); }
};

TEST_F(calc_window_test, the_monthly_run_goes_on_beside_the_window_which_handles_a_key_meanwhile) {
    auto w = farvardin_ready();
    held_runs runs;
    QLineEdit typed;
    bool typed_while_held = false;
    QObject test_scope;  // the timers go with the test
    // The timer is set before the click because the click does not return until the run ends. It
    // fires in the events handled meanwhile, waits for the hold, types, notes the result and only
    // then releases. If the hold never comes, it returns without typing and the check below fails.
    QTimer::singleShot(0, &test_scope, [&] {
        if (!QTest::qWaitFor([&] { return runs.held.load(); }, 5000))
            return;
        QTest::keyClick(&typed, Qt::Key_A);
        typed_while_held = typed.text() == QStringLiteral("a") && runs.held && !runs.released;
        runs.released = true;
    });
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_TRUE(typed_while_held);
    EXPECT_EQ(short_notices, QStringList{texts::calc_done});
    EXPECT_EQ(card_text(1, "tamam"), QStringLiteral("25.000"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_calc_hasab")), 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(calc_window_test, a_monthly_run_cancelled_half_way_leaves_no_card_costed_and_no_balance_row) {
    // Card 2 is not final, yet the completed run at the end costs it too: the last checks expect
    // 25.000 on it.
    put_card(2, "1403/01/09", 0);
    auto w = farvardin_ready();
    held_runs runs;
    bool pressed = false, held_at_cancel = false;
    QObject test_scope;
    test_support::press_cancel_when_shown(w.get(), &test_scope, texts::calc_running, pressed, [&] {
        // Noting that the run was held proves it had stored its balances when cancel was pressed.
        // The zero counts below then mean the work was undone, not that it had never begun.
        held_at_cancel = runs.held;
        runs.released = true;
    });
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(held_at_cancel);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE tamam <> 0 OR amount <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_calc_hasab")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 0);
    EXPECT_TRUE(short_notices.isEmpty());
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(errors.isEmpty());

    // The month is whole for the next run.
    runs.released = true;
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{texts::calc_done});
    EXPECT_EQ(card_text(2, "tamam"), QStringLiteral("25.000"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_calc_hasab")), 1);
}

TEST_F(calc_window_test, a_run_while_another_workstation_saves_a_card_says_the_document_is_in_use_and_writes_nothing) {
    auto w = farvardin_ready();
    {
        std::unique_ptr<db::connection> other = second_connection();
        // The second connection takes the numbering lock of the cards, as saving a card does, and
        // keeps it throughout the click. The transaction is declared after its connection, so it
        // is destroyed first.
        db::transaction saving(*other, db::transaction::write_lock,
                               browse::numbering_lock_key(QStringLiteral("tolid_generate")));
        QTest::mouseClick(w->ok, Qt::LeftButton);
        saving.rollback();
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(db::in_use_sentence)) << errors.front().toStdString();
    EXPECT_TRUE(short_notices.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE tamam <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_calc_hasab")), 0);
}

}  // namespace
