/*
 * Drives the settings window through keys and clicks, and compares its boxes with the tolid_setup
 * row it reads and saves. Opening a window reads the company's row, making one where there is
 * none; Command1 saves it, SSCommand1 recomputes the products and SSCommand3 rebuilds the expense
 * codes. The prompts are recorded in the fixture, so a test queues its answers before a click and
 * compares notices, questions and errors after it. Later tests cover the largest values of the
 * columns and a row changed by a second connection after the window read it.
 */
#include "production/window_fixture.h"
#include "support/main_area.h"

#include "production/costing/setup_texts.h"
#include "production/settings/tolid_setup.h"
#include "platform/db/column_fit.h"
#include "platform/ui/busy.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace production;

namespace {

class setup_window_test : public production_db_test, public test_support::recorded_prompts {
protected:
    void SetUp() override {
        production_db_test::SetUp();
        // Without this right the three writing buttons are disabled, so it is set before any
        // window opens.
        startup::login_state_mut().right_tolid_updateable = true;
    }
    std::unique_ptr<tolid_setup> open() {
        auto w = std::make_unique<tolid_setup>(&conn(), prompts());
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    static void choose(QComboBox* box, const QString& item) {
        const int i = box->findText(item);
        ASSERT_GE(i, 0);
        // Setting the index does not emit activated, which Qt keeps for a user's choice, so the
        // signal is sent by hand to make the window react as it would to a pick.
        box->setCurrentIndex(i);
        box->activated(i);
    }
    static void type_into(QLineEdit* box, const QString& text) {
        // Focus comes first because a total changes its look with it, and selecting all makes the
        // keys replace the old text. Keys pass through the box's input checks, which setText would
        // go around.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QString value(const QString& sql, const QVariantList& v = {}) { return db::plain_text(db::decimal::from_variant(conn().scalar(sql, v))); }
};

TEST_F(setup_window_test, a_first_opening_shows_the_defaults_of_a_new_row) {
    auto w = open();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_setup WHERE company = ?"), {company}), 1);
    // The new row holds 0 in the totals, and a zero is shown as an empty box.
    for (QLineEdit* t : w->totals)
        EXPECT_EQ(t->text(), QString());
    EXPECT_TRUE(w->date_report1->isChecked());
    EXPECT_FALSE(w->date_report2->isChecked());
    EXPECT_FALSE(w->control_date->isChecked());
    EXPECT_EQ(w->mah->currentText(), QStringLiteral("فروردين"));
    EXPECT_EQ(w->mtitle_red->text(), QStringLiteral("کروانت"));
    EXPECT_EQ(w->mtitle_green->text(), QStringLiteral("مدير مالي"));
    for (QComboBox* b : {w->amal_list, w->sarbar_list, w->astah_list, w->sayer_list, w->mali_list}) {
        EXPECT_EQ(b->currentText(), QString());
        EXPECT_EQ(b->count(), 10);
    }
    for (QLineEdit* r : {w->amal_number, w->sarbar_number, w->astah_number, w->sayer_number, w->mali_number})
        EXPECT_FALSE(r->isVisibleTo(w.get()));
    EXPECT_EQ(w->mah->count(), 12);
    // A box on a page that is not in front counts as not visible to the window, so the check above
    // would pass anyway. It is repeated with the page in front, where only the missing base can
    // hide the boxes.
    w->SSTab1->setCurrentIndex(2);
    for (QLineEdit* r : {w->amal_number, w->sarbar_number, w->astah_number, w->sayer_number, w->mali_number})
        EXPECT_FALSE(r->isVisibleTo(w.get()));
    EXPECT_FALSE(w->mexpense->isVisibleTo(w.get()));
}

TEST_F(setup_window_test, typed_settings_are_saved_logged_and_shown_again) {
    // The window does not show expense, so this value has to come through the save unchanged.
    conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, expense) VALUES (?, 4500000)"), {company});
    {
        auto w = open();
        type_into(w->mavad, QStringLiteral("1250000"));
        w->amal->setFocus();  // leaving groups the total
        EXPECT_EQ(w->mavad->text(), QStringLiteral("1,250,000"));
        // Alignment follows the focus: a total stands right when left and left while being typed
        // into.
        EXPECT_EQ(on_screen(w->mavad), Qt::AlignRight);
        type_into(w->amal, QStringLiteral("12x.6"));  // the letter is refused
        // The fraction stays in the box as typed; rounding to 13 happens on saving, as the stored
        // row shows below.
        EXPECT_EQ(w->amal->text(), QStringLiteral("12.6"));
        type_into(w->sayer, QStringLiteral("abc"));   // every key, read as 0
        EXPECT_EQ(w->sayer->text(), QStringLiteral("abc"));
        w->SSTab1->setCurrentIndex(2);
        choose(w->sarbar_list, texts::base_fixed_rate);
        EXPECT_TRUE(w->sarbar_number->isVisibleTo(w.get()));
        type_into(w->sarbar_number, QStringLiteral("25"));
        // A second base that takes a rate, which brings up the box for the 40 typed next.
        choose(w->astah_list, texts::base_fixed_rate_hours);
        type_into(w->astah_number, QStringLiteral("40"));
        // The new base takes no rate, so its box is hidden, yet 40 is still expected in the row
        // after the save.
        choose(w->astah_list, allocation_bases()[1]);  // the rate stays, hidden
        EXPECT_FALSE(w->astah_number->isVisibleTo(w.get()));
        QTest::keyClicks(w->mali_list->lineEdit(), QStringLiteral("abc"));  // a fixed list takes no keys
        EXPECT_EQ(w->mali_list->currentText(), QString());
        choose(w->mah, QStringLiteral("مهر"));
        w->mtitle_red->setText(QStringLiteral("قرمز"));
        w->SSTab1->setCurrentIndex(0);
        // Space picks the second radio button, which unchecks the first; the stored date_report
        // then becomes 0.
        QTest::keyClick(w->date_report2, Qt::Key_Space);
        EXPECT_FALSE(w->date_report1->isChecked());
        QTest::keyClick(w->control_date, Qt::Key_Space);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        EXPECT_EQ(short_notices, QStringList{texts::saved});
        EXPECT_TRUE(errors.isEmpty());
    }
    // The first window is gone by now, so the row is read as any later user would find it.
    const db::row_set r = conn().query(QStringLiteral("SELECT * FROM tolid_setup WHERE company = ?"), {company});
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(r.field(QStringLiteral("mavad")))), QStringLiteral("1250000"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(r.field(QStringLiteral("amal")))), QStringLiteral("13"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(r.field(QStringLiteral("sayer")))), QStringLiteral("0"));
    EXPECT_EQ(r.text(QStringLiteral("sarbar_name")), texts::base_fixed_rate);
    EXPECT_EQ(r.field(QStringLiteral("sarbar_number")).toLongLong(), 25);
    // Saved from a hidden box: hiding a rate does not reset it.
    EXPECT_EQ(r.field(QStringLiteral("astah_number")).toLongLong(), 40);
    EXPECT_EQ(r.field(QStringLiteral("expense")).toLongLong(), 4500000);
    EXPECT_EQ(r.text(QStringLiteral("mah")), QStringLiteral("مهر"));
    EXPECT_EQ(r.field(QStringLiteral("date_report")).toInt(), 0);
    EXPECT_EQ(r.field(QStringLiteral("control_date")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control WHERE attach = ?"), {texts::setup_log_attach}), 1);

    // A fresh window shows what was stored and not what the first one remembered. The rate box of
    // astah stays hidden, since its stored base takes no rate although a 40 is stored with it.
    auto again = open();
    EXPECT_EQ(again->mavad->text(), QStringLiteral("1,250,000"));
    again->SSTab1->setCurrentIndex(2);
    EXPECT_TRUE(again->sarbar_number->isVisibleTo(again.get()));
    EXPECT_FALSE(again->astah_number->isVisibleTo(again.get()));
    EXPECT_TRUE(again->date_report2->isChecked());
    EXPECT_EQ(again->mtitle_red->text(), QStringLiteral("قرمز"));
    again->SSTab1->setCurrentIndex(0);
    type_into(again->mavad, QStringLiteral("5"));  // a focused total shows without grouping
    EXPECT_EQ(on_screen(again->mavad), Qt::AlignLeft);
}

TEST_F(setup_window_test, closing_keeps_the_stored_sarbar) {
    auto w = open();
    type_into(w->mavad, QStringLiteral("77"));
    // Escape leaves the typed 77 unsaved: the row keeps its 0 and no notice of a save appears.
    QTest::keyClick(w->mavad, Qt::Key_Escape);
    EXPECT_EQ(value(QStringLiteral("SELECT mavad FROM tolid_setup WHERE company = ?"), {company}), QStringLiteral("0"));
    EXPECT_TRUE(short_notices.isEmpty());
}

TEST_F(setup_window_test, without_the_update_right_nothing_can_be_written_until_it_is_granted) {
    startup::login_state_mut().right_tolid_updateable = false;
    auto w = open();
    for (QPushButton* b : {w->Command1, w->SSCommand1, w->SSCommand3})
        EXPECT_FALSE(b->isEnabled());
    startup::login_state_mut().right_tolid_updateable = true;
    // The right is given while the window is open, and the buttons are checked after it has been
    // activated again.
    test_support::activate_again(w.get());
    for (QPushButton* b : {w->Command1, w->SSCommand1, w->SSCommand3})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(setup_window_test, a_failing_save_is_reported_and_keeps_what_was_typed) {
    auto w = open();
    // Dropped after the window opened, so reading works and the failure comes from the log entry
    // during the save.
    conn().exec_direct(QStringLiteral("DROP TABLE tolid_carbar_control"));
    type_into(w->mavad, QStringLiteral("9"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(short_notices.isEmpty());
    // The user's entry survives the failure and can be saved again, while the row below still
    // holds the old 0.
    EXPECT_EQ(w->mavad->text(), QStringLiteral("9"));
    EXPECT_EQ(value(QStringLiteral("SELECT mavad FROM tolid_setup WHERE company = ?"), {company}), QStringLiteral("0"));
}

TEST_F(setup_window_test, the_recompute_asks_first_and_then_prices_the_parts) {
    conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, tamam, period) VALUES (1, ?, 'P1', 0, 1)"), {company});
    conn().exec(QStringLiteral("INSERT INTO tolid_product_expense (serial, company, amount) VALUES (1, ?, 120)"), {company});
    auto w = open();
    // Answers are used in order, one for each question: the first click is declined and the second
    // accepted.
    answers = {false, true};
    QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{texts::tools_question});
    EXPECT_TRUE(short_notices.isEmpty());
    // Declined, so the total of 0 must still be there; otherwise the work would have begun before
    // the question.
    EXPECT_EQ(value(QStringLiteral("SELECT tamam FROM tolid_product")), QStringLiteral("0"));
    QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{texts::products_recomputed});
    // The total was missing, so it is summed from the lines: no mavad and an expense of 120. The
    // same figure is written to the part's price.
    EXPECT_EQ(value(QStringLiteral("SELECT tamam FROM tolid_product")), QStringLiteral("120"));
    EXPECT_EQ(value(QStringLiteral("SELECT standard FROM stock_part WHERE company = ? AND number = 'P1'"), {company}),
              QStringLiteral("120"));
    // The busy state and the progress bar have to be taken back once the work ends, or the window
    // would look as if it were still at it.
    EXPECT_FALSE(ui::is_busy());
    EXPECT_FALSE(w->progress_bar->isVisibleTo(w.get()));
}

TEST_F(setup_window_test, the_rebuild_makes_the_expense_codes_or_reports_its_failure) {
    conn().exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, name, level_hasab) VALUES (?, '10/1', 'اجاره', 4)"), {company});
    conn().exec(QStringLiteral("INSERT INTO hasab_finding (moein, no_sanad, company) VALUES ('10/1', 8, ?)"), {company});
    auto w = open();
    // No answer is queued here, and the rebuild is expected to go ahead after its question.
    QTest::mouseClick(w->SSCommand3, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{texts::tools_question});
    EXPECT_EQ(short_notices, QStringList{texts::expenses_rebuilt});
    EXPECT_EQ(text(QStringLiteral("SELECT name FROM tolid_expense WHERE company = ? AND serial = 1"), {company}),
              QStringLiteral("اجاره"));
    // Drops what the first rebuild recorded, so that the lists below hold the second click's
    // messages alone.
    clear();
    // The rebuild looks up account names in this table, so it now fails. The code made by the
    // first run must still be there, which shows that removing the old codes was undone with the
    // rest.
    conn().exec_direct(QStringLiteral("DROP TABLE hasab_hasab"));
    QTest::mouseClick(w->SSCommand3, Qt::LeftButton);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(short_notices.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_expense WHERE company = ?"), {company}), 1);
}

}  // namespace

namespace {

// Each cost total (a numeric(15) column) and each allocation rate (a bigint
// column) takes its column's largest value, shows it whole (a total grouped),
// saves it and shows it again; one more digit is refused with the notice of
// a value too large for its column and nothing is saved.
TEST_F(setup_window_test, each_total_and_rate_takes_its_columns_largest_value_and_refuses_one_more_digit) {
    // Fifteen nines fill numeric(15), and the rate is the largest signed 64-bit number, 2^63 - 1.
    const QString total = QStringLiteral("999999999999999"), rate = QStringLiteral("9223372036854775807");
    const QString grouped_total = QStringLiteral("999,999,999,999,999");
    struct case_ {
        // Pointers to members let one table describe boxes of any window, as each case opens its
        // own windows after the table was built.
        QLineEdit* tolid_setup::*box;
        QComboBox* tolid_setup::*base;  // the rate's base, set to a fixed rate so that its box shows
        const char* column;
        // Refers to the strings above, which live until the test ends; a temporary passed here
        // would not.
        const QString& largest;
        const QString& shown;
    };
    const case_ cases[] = {
        {&tolid_setup::mavad, nullptr, "mavad", total, grouped_total},
        {&tolid_setup::amal, nullptr, "amal", total, grouped_total},
        {&tolid_setup::sarbar, nullptr, "sarbar", total, grouped_total},
        {&tolid_setup::astah, nullptr, "astah", total, grouped_total},
        {&tolid_setup::sayer, nullptr, "sayer", total, grouped_total},
        {&tolid_setup::mali, nullptr, "mali", total, grouped_total},
        {&tolid_setup::amal_number, &tolid_setup::amal_list, "amal_number", rate, rate},
        {&tolid_setup::sarbar_number, &tolid_setup::sarbar_list, "sarbar_number", rate, rate},
        {&tolid_setup::astah_number, &tolid_setup::astah_list, "astah_number", rate, rate},
        {&tolid_setup::sayer_number, &tolid_setup::sayer_list, "sayer_number", rate, rate},
        {&tolid_setup::mali_number, &tolid_setup::mali_list, "mali_number", rate, rate},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.column);
        const QString sql = QStringLiteral("SELECT ") + QString::fromLatin1(c.column) +
                            QStringLiteral(" FROM tolid_setup WHERE company = ?");
        {
            auto w = open();
            // The totals have no base, so they pass null and skip this step.
            if (c.base)
                choose((*w).*c.base, texts::base_fixed_rate);
            QLineEdit* box = (*w).*c.box;
            // One digit more gives 16 digits for a total and 20 for a rate. The box takes them,
            // and it is the save that refuses.
            type_into(box, c.largest + QStringLiteral("9"));
            clear();
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            ASSERT_FALSE(notices.isEmpty()) << "a longer entry is refused";
            EXPECT_TRUE(notices.front().startsWith(db::too_large_notice)) << notices.front().toStdString();
            // The refused save must leave the default 0, not a value cut to fit.
            EXPECT_EQ(value(sql, {company}), QStringLiteral("0"));
            type_into(box, c.largest);
            // Moves the focus away, which is when a total gets its grouping; a rate stays as
            // typed.
            w->Command1->setFocus();
            EXPECT_EQ(box->text(), c.shown) << "nothing cut";
            clear();
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            EXPECT_EQ(short_notices, QStringList{texts::saved}) << notices.join(u'|').toStdString();
        }
        EXPECT_EQ(value(sql, {company}), c.largest);
        // Opened again to check that the largest value also survives reading and display, not just
        // the save.
        auto again = open();
        EXPECT_EQ(((*again).*c.box)->text(), c.shown);
        // The next case starts from a new row of defaults, so its check for 0 after the refusal
        // holds.
        conn().exec(QStringLiteral("DELETE FROM tolid_setup"));
    }
}

// Two workstations on the company's settings: a save over a row changed
// since the window read it is refused with nothing written, what was typed
// stays, and once read again the window saves.
TEST_F(setup_window_test, a_save_over_settings_changed_elsewhere_is_refused_until_read_again) {
    // The question joins the notice of the change with the offer to read again, in two lines of
    // one prompt.
    const QString changed_question = browse::two_lines(browse::changed_save_notice, browse::reread_question);
    std::unique_ptr<db::connection> other = second_connection();
    struct change_case {
        const char* what;
        std::function<void()> change;  // on the second workstation
        bool gone;
    };
    const change_case cases[] = {
        {"its window saved",
         [&] {
             // The second window gets a recorder of its own, so its notice of a save does not mix
             // with those of the window under test.
             test_support::recorded_prompts said_b;
             tolid_setup b(other.get(), said_b.prompts());
             // This window is not shown, so text is set and the button clicked through calls and
             // not through keys.
             b.sarbar->setText(QStringLiteral("70"));
             b.Command1->click();
             ASSERT_EQ(said_b.short_notices, QStringList{texts::saved});
         },
         false},
        {"a column the window keeps unshown",
         [&] { other->exec(QStringLiteral("UPDATE tolid_setup SET expense = 999 WHERE company = ?"), {company}); },
         false},
        {"the row deleted",
         [&] { other->exec(QStringLiteral("DELETE FROM tolid_setup WHERE company = ?"), {company}); }, true},
    };
    for (const change_case& c : cases) {
        SCOPED_TRACE(c.what);
        conn().exec(QStringLiteral("DELETE FROM tolid_setup"));
        conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, expense) VALUES (?, 4500000)"), {company});
        clear();
        auto w = open();
        // Must come after the window has read the row and before its save, or there would be no
        // conflict to find.
        c.change();
        // Read after the change, so it holds the other workstation's value: 70 in the first case.
        // With the row deleted there is nothing to read, and it stays empty.
        const QString stored_sarbar = conn()
                                       .query(QStringLiteral("SELECT * FROM tolid_setup WHERE company = ?"), {company})
                                       .rows()
                                       .empty()
                                       ? QString()
                                       : value(QStringLiteral("SELECT sarbar FROM tolid_setup WHERE company = ?"), {company});
        // Counted after the change because the other window's own save adds a log entry; the
        // refused save must not add one more.
        const qint64 logged = count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control"));
        type_into(w->mavad, QStringLiteral("9"));
        // Declines to read again, so that the typed 9 can be checked as still standing in the box.
        answers = {false};
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        if (c.gone) {
            // A deleted row cannot be read again, so there is a plain notice and no question, and
            // the save does not bring the row back.
            EXPECT_EQ(notices, QStringList{browse::gone_save_notice});
            EXPECT_TRUE(questions.isEmpty());
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_setup")), 0);
        } else {
            EXPECT_EQ(questions, QStringList{changed_question});
            EXPECT_EQ(value(QStringLiteral("SELECT mavad FROM tolid_setup WHERE company = ?"), {company}),
                      QStringLiteral("0"));
            EXPECT_EQ(value(QStringLiteral("SELECT sarbar FROM tolid_setup WHERE company = ?"), {company}), stored_sarbar);
        }
        EXPECT_TRUE(short_notices.isEmpty());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), logged);
        EXPECT_EQ(w->mavad->text(), QStringLiteral("9"));
        // The rest needs a row to read again, which this case no longer has.
        if (c.gone)
            continue;

        // Read again on the user's word: the other's values show, and the
        // window's next saves (twice) go through over them.
        clear();
        answers = {true};
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        EXPECT_EQ(questions, QStringList{changed_question});
        // Accepting replaces the typed 9 with the stored 0, which shows as an empty box.
        EXPECT_EQ(w->mavad->text(), QString());
        clear();
        // The second save shows that the window takes its own first save as the new state to
        // compare with; if it kept the earlier one, saving 10 would be refused as a conflict.
        for (const char* typed : {"9", "10"}) {
            type_into(w->mavad, QString::fromLatin1(typed));
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            EXPECT_TRUE(questions.isEmpty());
            EXPECT_EQ(value(QStringLiteral("SELECT mavad FROM tolid_setup WHERE company = ?"), {company}),
                      QString::fromLatin1(typed));
        }
        // After both saves the other's sarbar is still in place, because reading again brought it
        // into the window before it wrote.
        EXPECT_EQ(value(QStringLiteral("SELECT sarbar FROM tolid_setup WHERE company = ?"), {company}), stored_sarbar);
    }
}

}  // namespace
