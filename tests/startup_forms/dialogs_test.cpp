/*
 * Drives the message, question, wait and notice forms through show_form and the helpers over it,
 * with the fixture's `answer` acting as the user while a modal form is up. A test sets `answer`,
 * shows a form, and then reads what was left behind: dialog_answer(), a label or caption copied
 * out inside the callback, the beep count, or the list of loaded forms. Values of a modal form are
 * copied out inside the callback because the form may be unloaded once the show returns. The last
 * tests check a refused date in a real window and, on a database table, the rule for opening the
 * cartable.
 */
#include "forms_fixture.h"

#include "startup/forms/dialogs.h"
#include "support/test_db.h"
#include "platform/ui/date_box.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <utility>

namespace {

using startup_forms_dialogs_test = forms_test;

// One way of leaving the question: `act` runs while the form is up, `answer` is what
// dialog_answer() must hold afterwards, and `how` names the case in a failure message.
struct answer_case {
    const char* how;
    std::function<void(startup::msg_yesno*)> act;
    int answer;
};

// Only the OK button gives 1; cancelling, closing, Esc and no action at all give 0.
TEST_F(startup_forms_dialogs_test, msg_yesno_answers_one_only_for_ok) {
    const answer_case cases[] = {
        {"ok", [](startup::msg_yesno* d) { d->m_ok->click(); }, 1},
        {"cancel", [](startup::msg_yesno* d) { d->m_cancel->click(); }, 0},
        {"close box", [](startup::msg_yesno* d) { d->close(); }, 0},
        {"esc", [](startup::msg_yesno* d) { QTest::keyClick(d, Qt::Key_Escape); }, 0},
        {"left open", [](startup::msg_yesno*) {}, 0},
    };
    for (const answer_case& c : cases) {
        startup::dialog_answer() = 1;  // the answer of an earlier question
        // Captures the loop's `c` by reference, which is sound because show_form runs the callback
        // before the iteration ends.
        answer = [&](QWidget* form) {
            auto* d = dynamic_cast<startup::msg_yesno*>(form);
            // A fatal assertion leaves only this callback, not the test, so it guards the use of
            // `d` in the lines below and the loop goes on.
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(startup::dialog_answer(), 0) << c.how;  // its load set 0
            c.act(d);
        };
        // Loading and showing are separate steps here so that the text can be set on the label in
        // between.
        auto* question = startup::load_form_as<startup::msg_yesno>(QStringLiteral("msg_yesno"));
        question->label->setText(QStringLiteral(" حذف شود ..... ادامه "));
        startup::show_form(question);
        EXPECT_EQ(startup::dialog_answer(), c.answer) << c.how;
    }
}

TEST_F(startup_forms_dialogs_test, the_big_question_answers_the_same_way) {
    // The cast works because the big form is the same class, msg_yesno, loaded under another name.
    answer = [](QWidget* form) { dynamic_cast<startup::msg_yesno*>(form)->m_ok->click(); };
    startup::show_form(QStringLiteral("msg_yesno_big"));
    EXPECT_EQ(startup::dialog_answer(), 1);
    // With no callback the runner returns at once and nobody answers. The 1 left by the first
    // question must not survive, so the result is 0.
    answer = {};
    startup::show_form(QStringLiteral("msg_yesno_big"));
    EXPECT_EQ(startup::dialog_answer(), 0);
}

TEST_F(startup_forms_dialogs_test, msg_box_shows_the_text_with_line_breaks_and_answers_zero) {
    for (const QString& name : {QStringLiteral("msg_box"), QStringLiteral("msg_box_big")}) {
        // Starts from 1, so that the 0 expected below has to come from the message box and not
        // from an untouched variable.
        startup::dialog_answer() = 1;
        QString shown;
        answer = [&](QWidget* form) {
            shown = dynamic_cast<startup::msg_box*>(form)->label->text();
            dynamic_cast<startup::msg_box*>(form)->m_ok->click();
        };
        auto* box = startup::load_form_as<startup::msg_box>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        EXPECT_EQ(box->objectName(), name);
        // Covers both kinds of break: a lone \r and the pair \r\n each become one \n, so
        // "a\rb\r\nc" is read as "a\nb\nc" while the form is up.
        box->label->setText(QStringLiteral("a\rb\r\nc"));
        startup::show_form(box);
        EXPECT_EQ(shown, QStringLiteral("a\nb\nc")) << name.toStdString();
        EXPECT_EQ(startup::dialog_answer(), 0) << name.toStdString();
    }
}

// A notice or a question given while an earlier box of its kind is still
// open is written into that box: its breaks are line breaks there too.
TEST_F(startup_forms_dialogs_test, a_notice_shown_into_an_open_box_gets_its_line_breaks) {
    // Pairs a form's name, used for the failure trace, with the call that gives it a text.
    struct box_case {
        const char* form;
        std::function<void(const QString&)> give;
    };
    const box_case cases[] = {
        {"msg_box", [](const QString& t) { startup::show_msg_box(t); }},
        {"msg_box_big", [](const QString& t) { startup::show_msg_box_big(t); }},
        {"msg_yesno", [](const QString& t) { startup::ask_yesno(t); }},
    };
    for (const box_case& c : cases) {
        SCOPED_TRACE(c.form);
        QString second;
        bool inside = false;
        answer = [&](QWidget* form) {
            // Only the first run of the callback gives the second text. Should the nested call
            // reach the runner again, that run returns here instead of nesting without end.
            if (std::exchange(inside, true))
                return;
            c.give(QStringLiteral("خطا در خط 2\r\r مقدار وارد نشده است "));  // the first box still open
            // Reads the outer form's label after the nested call has returned, so what it finds is
            // the second text written into the first box.
            if (auto* box = dynamic_cast<startup::msg_box*>(form))
                second = box->label->text();
            if (auto* question = dynamic_cast<startup::msg_yesno*>(form))
                second = question->label->text();
        };
        // Opens the first box; the whole exchange above happens inside this call, and `second` is
        // filled when it returns.
        c.give(QStringLiteral(" اول "));
        EXPECT_EQ(second, QStringLiteral("خطا در خط 2\n\n مقدار وارد نشده است "));
    }
}

// The second notice is given from inside the callback, while the first is still open. It must
// leave the label as it was and add no second form, but still beep.
TEST_F(startup_forms_dialogs_test, show_notice_beeps_and_a_second_notice_only_beeps) {
    QString label_first;
    QString label_after_second;
    int wait_forms = 0;
    answer = [&](QWidget* form) {
        auto* box = dynamic_cast<startup::wait*>(form);
        ASSERT_NE(box, nullptr);
        label_first = box->label->text();
        // The beep comes before the form is handed to the runner, so the count is already 1 here.
        EXPECT_EQ(beeps, 1);
        startup::show_notice(QStringLiteral(" حذف شد "));
        label_after_second = box->label->text();
        // Counted while the notice is still up, since after the show returns no form of this name
        // is loaded. A comparison adds 1 for a match and 0 otherwise.
        for (QWidget* w : startup::loaded_forms())
            wait_forms += w->objectName() == QLatin1String("wait");
    };
    startup::show_notice(QStringLiteral(" ذخيره شد "));
    // The notice puts a line break in front of the text it was given.
    EXPECT_EQ(label_first, QStringLiteral("\n ذخيره شد "));
    EXPECT_EQ(label_after_second, label_first);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(wait_forms, 1);
    EXPECT_EQ(startup::loaded_form(QStringLiteral("wait")), nullptr);
}

TEST_F(startup_forms_dialogs_test, wait_closes_on_mouse_over_and_on_esc) {
    // Both ways act on the open form directly and synchronously, so its visibility can be read
    // straight after.
    const std::function<void(QWidget*)> ways[] = {
        [](QWidget* w) {
            // A made-up enter event stands for the mouse moving over the form, so the test doesn't
            // depend on where the real pointer is.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(w, &enter);
        },
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); },
    };
    for (const auto& way : ways) {
        bool closed = false;
        answer = [&](QWidget* form) {
            way(form);
            closed = !form->isVisible();
        };
        startup::show_notice(QStringLiteral(" x "));
        EXPECT_TRUE(closed);
    }
}

TEST_F(startup_forms_dialogs_test, the_column_sum_goes_into_the_caption) {
    // A form that is only loaded still has its default caption; show_column_sum below puts the sum
    // in its place.
    auto* fresh = startup::load_form_as<startup::wait_sum>(QStringLiteral("wait_sum"));
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("جمع ستون"));
    QString caption;
    answer = [&](QWidget* form) { caption = form->windowTitle(); };
    startup::show_column_sum(QStringLiteral("1,234.0"));
    EXPECT_EQ(caption, QStringLiteral("1,234.0"));
}

TEST_F(startup_forms_dialogs_test, the_auto_notice_is_a_child_that_closes_on_mouse_over) {
    // This notice does not go through the modal runner: the call returns while the form stays
    // loaded, so it is examined here and not in `answer`.
    startup::show_auto_notice(QStringLiteral(" نامه جديد "));
    auto* notice = startup::loaded_form_as<startup::wait_auto>(QStringLiteral("wait_auto"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("پيغام - براي رويت کارتابل شخصي روي فرم کليک نماييد"));
    EXPECT_EQ(notice->label->text(), QStringLiteral(" نامه جديد "));
    EXPECT_EQ(beeps, 1);
    // The parent is a QMdiSubWindow only if the notice was placed in the main window's area as a
    // child.
    auto* sub = qobject_cast<QMdiSubWindow*>(notice->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->y(), 0);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(notice, &enter);
    // Carries out the deletions posted by the close. No event loop runs here to do it, and until
    // then the form could still be found as loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(startup::loaded_form(QStringLiteral("wait_auto")), nullptr);
}

// The position is plain arithmetic, so no window is needed. The width grows by the zoom and the
// rest is halved: at 25, 400 becomes 500 and (1000 - 500) / 2 gives 250. The top stays 0.
TEST(startup_forms_wait_auto_position, stands_centred_once_enlarged) {
    struct position_case {
        int container, width, zoom, left;
    };
    const position_case cases[] = {{1000, 400, 0, 300}, {1000, 400, 25, 250}, {1000, 400, 50, 200}};
    for (const position_case& c : cases)
        EXPECT_EQ(startup::wait_auto_position(c.container, c.width, c.zoom), QPoint(c.left, 0)) << c.zoom;
}

TEST_F(startup_forms_dialogs_test, a_refused_date_is_shown_in_msg_box_and_keeps_the_focus) {
    startup::init_forms();
    // A child window of the main window with a date box and another box.
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    auto* box = new ui::date_box(form);
    auto* other = new QLineEdit(form);
    layout->addWidget(box);
    layout->addWidget(other);
    area->addSubWindow(form)->show();
    window->activateWindow();
    // Focus events reach the boxes only in an active window, so without one the rest of the test
    // would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    box->setFocus(Qt::OtherFocusReason);
    // The day has one digit and a blank where two digits are required.
    box->set_date_text(QStringLiteral("1402/01/5 "));
    QString shown;
    answer = [&](QWidget* dialog) {
        if (auto* m = dynamic_cast<startup::msg_box*>(dialog))
            shown = m->label->text();
    };
    // Leaving the date box is what sets off the check; the callback then records the text of the
    // notice.
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(shown, QStringLiteral(" خطا روز بايد دو رقمي وارد گردد "));
    // The main window's focus is back in the date box (the offscreen platform
    // leaves no window active once the notice has closed).
    EXPECT_EQ(window->focusWidget(), box);
}

// Gives the tests a dabir_adari table with just the three columns the rule needs.
class startup_forms_cartable_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        conn().exec_direct(QStringLiteral(
            "create table dabir_adari (name varchar(50), active smallint not null default 0, company smallint)"));
    }
    // A row with `active` 0 is in force, which is also the column's default; 1 takes it out of the
    // count.
    void add(const QString& name, int active, int company) {
        conn().exec(QStringLiteral("insert into dabir_adari (name, active, company) values (?, ?, ?)"),
                    {name, active, company});
    }
};

// The count must be exactly one: none gives false, and so do two.
TEST_F(startup_forms_cartable_test, opens_for_exactly_one_active_row_of_the_user_in_the_company) {
    const QString user = QStringLiteral("علي");
    EXPECT_FALSE(startup::opens_cartable(conn(), user, 2));
    add(user, 0, 2);
    add(user, 0, 3);
    add(QStringLiteral("other"), 0, 2);
    // Three rows exist, but one is of company 3 and one of another user, which leaves a single
    // match.
    EXPECT_TRUE(startup::opens_cartable(conn(), user, 2));
    // A row with `active` 1 doesn't count, so the match stays single; the next row, with 0, makes
    // it two.
    add(user, 1, 2);
    EXPECT_TRUE(startup::opens_cartable(conn(), user, 2));
    add(user, 0, 2);
    EXPECT_FALSE(startup::opens_cartable(conn(), user, 2));
}

}  // namespace
