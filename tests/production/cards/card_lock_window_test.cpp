/*
 * Drives the card lock window in its three kinds through simulated clicks and keys, against a real
 * test database. Cards are put straight into tolid_generate, a window is opened on the fixture's
 * connection, dates are typed and ok is clicked. The outcome is then read back from the card rows
 * through finals(), from the log table tolid_carbar_control, and from the questions, notices and
 * errors recorded through the prompts. A window reads its boxes from the database when it opens,
 * so cards have to be stored before open() is called.
 */
#include "production/window_fixture.h"

#include "platform/db/lock_wait.h"
#include "platform/db/transaction.h"
#include "platform/ui/date_box.h"
#include "production/cards/card_lock_window.h"
#include "production/cards/card_window.h"
#include "production/area/production_area.h"
#include "schema/catalogue.h"
#include "startup/forms/show_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace production;

namespace {

class card_lock_window_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        // refusal_notice() hands out a reference to one shared function. The old value has to be
        // saved before the next line replaces it, or TearDown would have nothing to put back.
        old_refusal_ = ui::refusal_notice();
        ui::refusal_notice() = [this](const QString& t) { notices << t; };
    }
    void TearDown() override {
        // The replacement captures this test object, so it must not stay installed after the
        // object is gone.
        ui::refusal_notice() = old_refusal_;
        production_window_test::TearDown();
    }
    // A date box's own refusal is recorded with the form's notices.
    ui::notice_function old_refusal_;
    std::unique_ptr<card_lock_window> open(lock_kind kind) {
        return shown(std::make_unique<card_lock_window>(kind, &conn(), prompts()));
    }
    // Sets the lock flags directly, without going through a window. person_ok starts as 'old', so
    // a run that writes its user over it can be told from one that leaves it alone.
    void put_card(int serial, const char* date, int final = 0, int final_final = 0) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final,"
                                   " final_final, person_ok) VALUES (?, ?, ?, ?, 'P1', 10, ?, ?, 'old')"),
                    {serial, serial, company, QString::fromLatin1(date), final, final_final});
    }
    // Gives one pair of digits per card in serial order, final then final_final. "11 10 00" means
    // card 1 is definitively final, card 2 is final and card 3 is open.
    QString finals() {
        QString s;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT final, final_final FROM tolid_generate ORDER BY serial")).rows())
            s += QString::number(r[0].toInt()) + QString::number(r[1].toInt()) + QLatin1Char(' ');
        return s.trimmed();
    }
    int log_rows() { return count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")); }
    // Takes digits without slashes: "14020503" becomes 1402/05/03 in the box. Selecting the old
    // text first makes the typed digits replace it.
    static void type_date(ui::date_box* box, const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
};

TEST_F(card_lock_window_test, finalising_opens_on_the_card_span_asks_then_locks_the_range_logs_and_closes) {
    {
        // With no card stored the number box reads 0 and the dates read calendar::empty_date.
        auto w = open(lock_kind::finalise);
        EXPECT_EQ(w->objectName(), QStringLiteral("TOLID_final"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("فرم قطعي نمودن برگه هاي توليد & توليد "));
        EXPECT_EQ(w->Text1->text(), QStringLiteral("0"));
        EXPECT_EQ(w->Text2->text(), calendar::empty_date);
        EXPECT_EQ(w->text3->date_text(), calendar::empty_date);
        EXPECT_EQ(w->text4->date_text(), calendar::empty_date);
        // help and image_lock differ by kind: the definitive form has a null image_lock and the
        // unfinalising form a null help, so code shared by the kinds must allow for both.
        ASSERT_NE(w->help, nullptr);
        ASSERT_NE(w->image_lock, nullptr);
    }
    for (int i = 1; i <= 4; ++i)
        put_card(i, QStringLiteral("1402/05/0%1").arg(i).toLatin1().constData());
    auto w = open(lock_kind::finalise);
    // Cards exist but none is final, so the number stays 0 and the range spans the oldest to the
    // newest card.
    EXPECT_EQ(w->Text1->text(), QStringLiteral("0"));
    EXPECT_EQ(w->text3->date_text(), QStringLiteral("1402/05/01"));
    EXPECT_EQ(w->text4->date_text(), QStringLiteral("1402/05/04"));

    // The from date is the database's: the keyboard passes over it.
    w->text3->setFocus();
    QTest::keyClicks(w->text3, QStringLiteral("9"));
    QApplication::processEvents();
    EXPECT_EQ(w->text3->date_text(), QStringLiteral("1402/05/01"));
    EXPECT_NE(QApplication::focusWidget(), w->text3);

    // Ending the range a day early leaves card 4 outside it, which shows that the typed date is
    // used and not the one the window opened with.
    type_date(w->text4, "14020503");
    // Answers the first click with no. Nothing may be locked or logged, and the window stays open
    // for another try.
    answers = {false};
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{QStringLiteral(" آيا مطمئن هستيد ..... ادامه ")});
    EXPECT_EQ(finals(), QStringLiteral("00 00 00 00"));
    EXPECT_EQ(log_rows(), 0);
    EXPECT_TRUE(w->isVisible());

    // No refusal is queued this time, so the run goes through: cards 1 to 3 become final and card
    // 4 stays open.
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(finals(), QStringLiteral("10 10 10 00"));
    EXPECT_EQ(text(QStringLiteral("SELECT person_ok FROM tolid_generate WHERE serial = 2")), QStringLiteral("u7"));
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_carbar_control")),
              QStringLiteral("برگه هاي توليد از تاريخ 1402/05/01 تا تاريخ 1402/05/03"));
    EXPECT_EQ(text(QStringLiteral("SELECT amal FROM tolid_carbar_control")), QStringLiteral("قطعي نمودن"));
    EXPECT_EQ(notices, QStringList{QStringLiteral(" قطعي نمودن انجام گرديد ")});
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(errors.isEmpty());

    // Opened again: the range starts at the last finalised card's date.
    auto again = open(lock_kind::finalise);
    // The boxes now show card 3, the last one finalised. Its date also starts the new range, so
    // cards added later on that same day are still covered.
    EXPECT_EQ(again->Text1->text(), QStringLiteral("3"));
    EXPECT_EQ(again->Text2->text(), QStringLiteral("1402/05/03"));
    EXPECT_EQ(again->text3->date_text(), QStringLiteral("1402/05/03"));
}

TEST_F(card_lock_window_test, a_wrong_to_date_is_refused_before_the_question_on_the_two_finalising_forms) {
    // The card is already final, so the definitive form has a card to show as well.
    put_card(1, "1402/05/01", 1);
    for (lock_kind kind : {lock_kind::finalise, lock_kind::finalise_definitively}) {
        // A notice left from the first kind would satisfy the notice check of the second.
        clear();
        auto w = open(kind);
        // Month 13, day 40: eight digits that form no date.
        type_date(w->text4, "14021340");
        QTest::mouseClick(w->ok, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(questions.isEmpty()) << w->objectName().toStdString();
        EXPECT_FALSE(notices.isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), w->text4);
        EXPECT_EQ(finals(), QStringLiteral("10"));
        EXPECT_EQ(log_rows(), 0);
    }
}

TEST_F(card_lock_window_test, definitive_finalising_takes_the_final_cards_of_the_range_only) {
    put_card(1, "1402/05/01", 1);
    put_card(2, "1402/05/02", 1);
    put_card(3, "1402/05/03", 0);
    auto w = open(lock_kind::finalise_definitively);
    EXPECT_EQ(w->objectName(), QStringLiteral("tolid_final_final"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("0"));
    EXPECT_EQ(w->text3->date_text(), QStringLiteral("1402/05/01"));
    EXPECT_EQ(w->text4->date_text(), QStringLiteral("1402/05/02"));
    EXPECT_EQ(w->image_lock, nullptr);
    // The form opens with 1402/05/02, the newest final card, as its to date. Moving it on to
    // 1402/05/03 brings open card 3 into the range, so that its staying "00" is due to the final
    // flag and not to its date.
    type_date(w->text4, "14020503");
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ")});
    EXPECT_EQ(finals(), QStringLiteral("11 11 00"));
    EXPECT_EQ(notices, QStringList{QStringLiteral(" قطعي نهايي نمودن انجام گرديد ")});
    EXPECT_FALSE(w->isVisible());

    auto again = open(lock_kind::finalise_definitively);
    EXPECT_EQ(again->Text1->text(), QStringLiteral("2"));
    EXPECT_EQ(again->Text2->text(), QStringLiteral("1402/05/02"));
}

TEST_F(card_lock_window_test, unfinalising_spares_definitive_cards_and_stays_open_for_the_next_range) {
    {
        // Nothing final: the range of every card.
        put_card(9, "1402/04/20");
        auto w = open(lock_kind::unfinalise);
        // In this kind Text1 holds a date and not a card number, and it is empty while no card is
        // final.
        EXPECT_EQ(w->Text1->text(), calendar::empty_date);
        EXPECT_EQ(w->text3->date_text(), QStringLiteral("1402/04/20"));
        EXPECT_EQ(w->Text2, nullptr);
        EXPECT_EQ(w->help, nullptr);
        conn().exec(QStringLiteral("DELETE FROM tolid_generate"));
    }
    put_card(1, "1402/05/01", 1, 1);
    put_card(2, "1402/05/02", 1);
    put_card(3, "1402/05/03", 1);
    // The range opens on the newest final card alone, with 1402/05/03 at both ends, so a click
    // without typing would release that one day.
    auto w = open(lock_kind::unfinalise);
    EXPECT_EQ(w->objectName(), QStringLiteral("tolid_unfinal"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("1402/05/03"));
    EXPECT_EQ(w->text3->date_text(), QStringLiteral("1402/05/03"));
    EXPECT_EQ(w->text4->date_text(), QStringLiteral("1402/05/03"));

    // The to date is the database's; the from date is moved back.
    w->text4->setFocus();
    QTest::keyClicks(w->text4, QStringLiteral("1"));
    EXPECT_EQ(w->text4->date_text(), QStringLiteral("1402/05/03"));
    type_date(w->text3, "14020503");
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(finals(), QStringLiteral("11 10 00"));
    EXPECT_TRUE(w->isVisible());
    // The window stays open after a run, so a busy cursor left behind would remain in front of the
    // user.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The range now reaches back over card 1, which is definitively final and keeps "11", while
    // card 2 is released.
    type_date(w->text3, "14020501");
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(finals(), QStringLiteral("11 00 00"));
    EXPECT_EQ(log_rows(), 2);
    // Picks out the second run's log row, as the first run logged 1402/05/03 at both ends. The to
    // date is still 1402/05/03 here, although no card of that day is final any more.
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_carbar_control WHERE attach LIKE '%1402/05/01%'")),
              QStringLiteral(" برگه توليد  از تاريخ 1402/05/01 تا تاريخ 1402/05/03"));
    EXPECT_EQ(notices, (QStringList{QStringLiteral(" غير قطعي نمودن انجام گرديد "),
                                    QStringLiteral(" غير قطعي نمودن انجام گرديد ")}));

    // A wrong from date: its notice, nothing asked.
    clear();
    // Day 99 does not exist. The log count staying at 2 shows that the run stopped before any
    // change.
    type_date(w->text3, "14020199");
    QTest::mouseClick(w->ok, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(log_rows(), 2);
}

TEST_F(card_lock_window_test, a_card_another_workstation_holds_gives_the_in_use_notice_and_locks_nothing) {
    for (int i = 1; i <= 3; ++i)
        put_card(i, QStringLiteral("1402/05/0%1").arg(i).toLatin1().constData());
    auto w = open(lock_kind::finalise);
    {
        // Another workstation is in the middle of a write of a card of the range.
        auto other = second_connection();
        db::transaction holding(*other);
        // Setting the column to itself changes no data but keeps the row locked until the
        // transaction ends.
        other->exec(QStringLiteral("UPDATE tolid_generate SET quantity = quantity WHERE serial = 2"));
        // While the change waits the window goes on answering: a timer runs
        // and a key typed into the to date is taken, no notice yet shown.
        std::vector<qsizetype> notices_meanwhile;
        QString typed_meanwhile;
        // The timer is set before the click because mouseClick returns only when the run is over.
        // It can fire in between only if the window handles events while it waits for the lock.
        QTimer::singleShot(300, w.get(), [&] {
            notices_meanwhile.push_back(errors.size() + notices.size());
            type_date(w->text4, "14020502");
            typed_meanwhile = w->text4->date_text();
            notices_meanwhile.push_back(errors.size() + notices.size());
        });
        QTest::mouseClick(w->ok, Qt::LeftButton);
        // Released only after the click has returned, so the lock outlasts the whole attempt.
        holding.rollback();
        EXPECT_EQ(notices_meanwhile, (std::vector<qsizetype>{0, 0}));
        EXPECT_EQ(typed_meanwhile, QStringLiteral("1402/05/02"));
    }
    ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(db::in_use_sentence)) << errors[0].toStdString();
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(finals(), QStringLiteral("00 00 00"));
    EXPECT_EQ(log_rows(), 0);
    EXPECT_TRUE(w->isVisible());

    // Once the other write ended the same click locks the range as typed.
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(finals(), QStringLiteral("10 10 00"));
    EXPECT_EQ(log_rows(), 1);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(card_lock_window_test, running_needs_the_update_right_at_load_and_at_each_activation) {
    put_card(1, "1402/05/01");
    startup::login_state_mut().right_tolid_updateable = false;
    for (lock_kind kind : {lock_kind::finalise, lock_kind::finalise_definitively, lock_kind::unfinalise}) {
        auto w = open(kind);
        EXPECT_FALSE(w->ok->isEnabled()) << w->objectName().toStdString();
        // Calling run() directly goes past the disabled button: the method checks the right itself
        // and returns false before asking anything.
        EXPECT_FALSE(w->run());
        expect_run_follows_update_right(w.get(), w->ok);
    }
    EXPECT_EQ(log_rows(), 0);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(card_lock_window_test, esc_and_the_cancel_button_close_without_a_change) {
    put_card(1, "1402/05/01");
    auto w = open(lock_kind::finalise);
    QTest::mouseClick(w->anseraf, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    auto e = open(lock_kind::finalise_definitively);
    QTest::keyClick(e.get(), Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(log_rows(), 0);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(card_lock_window_test, the_forms_open_under_their_names_and_from_the_card_form) {
    schema::catalogue c;
    production::register_production_area(c);
    // The two finalising forms are modal and close after a run. The unfinalising form is a child
    // window and stays open.
    EXPECT_EQ(startup::kind_of(QStringLiteral("TOLID_final")), startup::form_kind::modal);
    EXPECT_EQ(startup::kind_of(QStringLiteral("tolid_final_final")), startup::form_kind::modal);
    EXPECT_EQ(startup::kind_of(QStringLiteral("tolid_unfinal")), startup::form_kind::child);

    // The card form's final button shows the finalising form (here one on
    // the test's connection).
    startup::register_form(QStringLiteral("TOLID_final"), startup::form_kind::modal, [this] {
        return static_cast<QWidget*>(new card_lock_window(lock_kind::finalise, &conn(), prompts()));
    });
    QString opened;
    // Replaces the modal loop, which would block the test, with a function that notes the form's
    // name. It refers to the local variable opened, so the earlier runner is put back before the
    // test ends.
    const auto before = startup::set_modal_runner([&opened](QWidget* f) { opened = f->objectName(); });
    // tolid_generate is the card form's class here, not the table of the same name.
    tolid_generate card(&conn(), prompts());
    card.final->click();
    startup::set_modal_runner(before);
    EXPECT_EQ(opened, QStringLiteral("TOLID_final"));
}

}  // namespace
