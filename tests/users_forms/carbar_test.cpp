/*
 * Drives the users form through its own buttons and fields against a test database, then checks
 * the result with SQL and with the dialogs the fixture recorded. A user is stored as several
 * carbar rows, one per right, under one serial; his reports are in carbar_report, and saves and
 * deletions are logged in carbar_control. Where a test needs stored users it seeds them before
 * opening the form, because opening already loads the logged-in user. Towards the end the widgets
 * are left out: two threads save users through the same controller and write_user, to check the
 * numbering.
 */
#include "users_forms_fixture.h"

#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "users/forms/carbar.h"
#include "users/forms/carbar_texts.h"
#include "users/forms/report_rights_catalogue.h"
#include "users/forms/users_forms.h"
#include "users/rights_catalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <atomic>
#include <memory>
#include <set>
#include <thread>

using namespace users_forms;

namespace {

// Adds opening the form and filling in a new user to the fixture. The current tab decides which
// rights get ticked, so tabs are looked up by the name of their grid and not by a fixed number.
class users_forms_carbar_test : public users_forms_db_test {
protected:
    // The form works on the fixture's connection, so it must be gone before TearDown; as a local
    // of the test body it is destroyed in time.
    std::unique_ptr<carbar> open() { return std::make_unique<carbar>(&conn()); }

    // A new user typed into the form with the production tab ticked.
    void type_new_user(carbar& f, const QString& name, const QString& password, int company_row) {
        // The click comes first, since it starts the new entry that the fields below belong to.
        // The caller still has to press m_update to save it.
        f.m_append->click();
        f.mname->setEditText(name);
        f.Mpass_word->setText(password);
        // The list is read before a row is chosen from it. Row 0 is company 1 and row 1 is company
        // 2, as the tests below find them stored.
        f.refresh_company_list();
        f.choose_company(company_row);
        // Choosing a row fills mcompany; its text is copied to the list's edit line so that both
        // name the same company.
        f.list_company->setEditText(f.mcompany->text());
        // SSoleDBCommand2 ticks the rows of whichever tab is current, so the switch has to come
        // before the click.
        f.SSTab2->setCurrentIndex(rights_area_of_grid(QStringLiteral("SSDBGrid_tolid")));
        f.SSoleDBCommand2->click();
    }
    const users::rights_area& tolid_area() {
        return users::rights_areas()[rights_area_of_grid(QStringLiteral("SSDBGrid_tolid"))];
    }
};

TEST_F(users_forms_carbar_test, a_database_without_users_opens_empty_with_only_new) {
    // The fixture logs in as user 1, but no such row exists, so the form has no record to show and
    // m_append is the one record button left enabled.
    auto f = open();
    EXPECT_TRUE(f->m_append->isEnabled());
    for (QPushButton* b : {f->m_first, f->m_pre, f->m_next, f->m_last, f->m_update, f->m_cancel, f->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // With no record on the screen the number and password boxes hold the text 0, not an empty
    // text.
    EXPECT_EQ(f->mserial->text(), QStringLiteral("0"));
    EXPECT_EQ(f->Mpass_word->text(), QStringLiteral("0"));
    EXPECT_FALSE(f->mname->isEnabled());
    // Every row of every grid is there, unticked.
    EXPECT_EQ(f->rights_grids.size(), 17u);
    // Fourteen tabs stand against thirteen report grids: the last tab, index 13, has no grid.
    EXPECT_EQ(f->report_grids.size(), 13u);
    EXPECT_EQ(f->SSTab3->count(), 14);
    EXPECT_EQ(f->ticks(), tick_sheet::blank());
}

TEST_F(users_forms_carbar_test, a_new_password_of_four_characters_is_refused) {
    auto f = open();
    // Four characters is one fewer than the five that other tests here save with. The refusal
    // comes before anything is written, so the user table and the log stay empty and the entry
    // stays open for correction.
    type_new_user(*f, QStringLiteral("حسابدار"), QStringLiteral("1234"), 0);
    f->m_update->click();
    EXPECT_EQ(notices, QStringList{browse::two_lines(short_password_first, short_password_last)});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
    EXPECT_EQ(f->controller().mode(), browse::browse_mode::new_entry);
}

TEST_F(users_forms_carbar_test, passwords_and_names_are_unique_within_a_company_only) {
    // One user with serial 4 makes the numbering rule visible: the largest number plus one gives
    // 5, where counting the users would give 2.
    add_right(4, 1, QStringLiteral("انباردار"), QStringLiteral("55555"), QStringLiteral("menu_tolid"));
    auto f = open();
    type_new_user(*f, QStringLiteral("حسابدار"), QStringLiteral("55555"), 0);  // company 1
    f->m_update->click();
    EXPECT_EQ(notices, QStringList{password_taken_notice});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar WHERE serial <> 4")), 0);

    notices.clear();
    // The name and the password of user 4 both occur again here and are accepted, because the
    // company is a different one. The entry refused above is still open, and m_append starts
    // afresh over it.
    type_new_user(*f, QStringLiteral("انباردار"), QStringLiteral("55555"), 1);  // company 2
    f->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();
    // DISTINCT, because one save stores a row for each ticked right, all under the same serial.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT serial) FROM carbar WHERE company = 2 AND pass_word = '55555'")),
              1);
    EXPECT_EQ(f->mserial->text(), QStringLiteral("5"));  // the largest number plus one, whatever the company

    notices.clear();
    // The password is new this time, so the name is the only thing left that can cause the
    // refusal.
    type_new_user(*f, QStringLiteral("انباردار"), QStringLiteral("66666"), 1);  // same name, company 2 again
    f->m_update->click();
    EXPECT_EQ(notices, QStringList{browse::two_lines(name_taken_first, name_taken_last)});
}

TEST_F(users_forms_carbar_test, saving_the_production_tab_writes_one_row_per_right_and_one_log_row) {
    auto f = open();
    // The blanks around the name are part of the test: the stored name and the log text below are
    // expected without them.
    type_new_user(*f, QStringLiteral(" مدير توليد "), QStringLiteral("12345"), 0);
    f->m_update->click();
    ASSERT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();
    // The expected text begins with a carriage return, because the fixture's cr() turns the line
    // breaks of the label back into that form.
    EXPECT_EQ(short_notices, QStringList{QStringLiteral("\r") + browse::saved_notice});

    const auto& rows = tolid_area().rows;
    // ORDER BY radif lines the stored rows up with the rows of the tab, so one counter serves as
    // the expected radif and as the index into the labels.
    db::row_set stored = conn().query(QStringLiteral(
        "SELECT serial, name, pass_word, company, radif, name_ability, menu_ability, dashbord, message FROM carbar "
        "ORDER BY radif"));
    ASSERT_EQ(stored.record_count(), static_cast<int>(rows.size()));
    int radif = 0;
    for (stored.move_first(); !stored.eof(); stored.move_next(), ++radif) {
        // The first user in an empty table gets number 1.
        EXPECT_EQ(stored.field(QStringLiteral("serial")).toInt(), 1);
        EXPECT_EQ(stored.text(QStringLiteral("name")), QStringLiteral("مدير توليد"));
        EXPECT_EQ(stored.text(QStringLiteral("pass_word")), QStringLiteral("12345"));
        EXPECT_EQ(stored.field(QStringLiteral("company")).toInt(), 1);
        EXPECT_EQ(stored.field(QStringLiteral("radif")).toInt(), radif);
        EXPECT_EQ(stored.text(QStringLiteral("name_ability")), rows[radif].label.trimmed());
        EXPECT_EQ(stored.text(QStringLiteral("menu_ability")), rows[radif].identifier);
        // Nothing in the test sets dashbord or message; 1 is what a new user is stored with.
        EXPECT_EQ(stored.field(QStringLiteral("dashbord")).toInt(), 1);
        EXPECT_EQ(stored.field(QStringLiteral("message")).toInt(), 1);
    }
    db::row_set log = conn().query(QStringLiteral("SELECT amal, attach, serial, company FROM carbar_control"));
    // One save gives one log row, however many carbar rows it wrote.
    ASSERT_EQ(log.record_count(), 1);
    log.move_first();
    EXPECT_EQ(log.text(QStringLiteral("amal")), browse::amal_insert);
    EXPECT_EQ(log.text(QStringLiteral("attach")), log_attach_prefix + QStringLiteral("مدير توليد"));
    // Once saved there is no entry left to cancel, and the user can be deleted.
    EXPECT_FALSE(f->m_cancel->isEnabled());
    EXPECT_TRUE(f->m_delete->isEnabled());
}

TEST_F(users_forms_carbar_test, a_user_without_a_right_is_refused_even_with_reports) {
    auto f = open();
    f->m_append->click();
    f->mname->setEditText(QStringLiteral("بي حق"));
    f->Mpass_word->setText(QStringLiteral("98765"));
    f->refresh_company_list();
    f->choose_company(0);
    f->list_company->setEditText(f->mcompany->text());
    // SSDBCommand2 ticks the reports of the current SSTab3 tab, so the sheet holds reports but no
    // right. Name, password and company are filled in properly, which leaves the missing right as
    // the ground for refusal.
    f->SSTab3->setCurrentIndex(8);
    f->SSDBCommand2->click();
    f->m_update->click();
    EXPECT_EQ(notices, QStringList{no_right_notice});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_report")), 0);
}

TEST_F(users_forms_carbar_test, a_new_name_typed_as_a_prefix_of_a_listed_user_stays_as_typed) {
    add_right(1, 1, QStringLiteral("اول"), QStringLiteral("11111"), QStringLiteral("menu_tolid_program"));
    startup::login_state_mut().user_serial = 1;
    // Opened as the menu opens it: by the form opener, modal, on the
    // program's connection.
    register_users_forms();
    // The form opener works on the shared connection, so the fixture hands its own over. From here
    // conn() must not be used until the connection is taken back below.
    db::install_shared(std::move(conn_));
    // Filled in by the runner but checked only after the runner and the connection are back in
    // place, so a failed check cannot leave them swapped.
    QString while_typed, once_left;
    int listed = 0;
    // Stands in for the fixture's runner while the form is up; the one it replaces is returned and
    // kept, to be put back afterwards. Widgets other than the form are left unanswered.
    const startup::modal_runner answers = startup::set_modal_runner([&](QWidget* w) {
        auto* f = dynamic_cast<carbar*>(w);
        if (!f)
            return;
        // A failing ASSERT in a lambda leaves only the lambda. The restoring lines after show_form
        // still run, and listed stays 0.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        // The list of users is read when it opens.
        f->mname->showPopup();
        f->mname->hidePopup();
        listed = f->mname->count();
        QTest::mouseClick(f->m_append, Qt::LeftButton);
        f->mname->setFocus();
        // Sent as key presses, since setEditText would put the text in at once and give a
        // completion no typing to react to. These are the first two letters of the stored
        // three-letter name, so a completion would show up as a third letter.
        for (const QChar letter : QStringLiteral("او"))
            QTest::sendKeyEvent(QTest::Click, f->mname->lineEdit(), Qt::Key(letter.unicode()), QString(letter),
                                Qt::NoModifier);
        while_typed = f->mname->currentText();
        // Leaving the box is a second moment at which the listed name could replace the typed
        // text, so the text is read again after Tab.
        QTest::keyClick(f->mname->lineEdit(), Qt::Key_Tab);
        once_left = f->mname->currentText();
    });
    startup::show_form(QStringLiteral("carbar"), 1);
    startup::set_modal_runner(answers);
    // Takes the connection back and leaves the shared slot empty, because the fixture goes on
    // working with conn_.
    conn_ = db::exchange_shared(nullptr);
    // With an empty list there would be nothing to complete to, and the two checks below would
    // pass without proving anything.
    EXPECT_GE(listed, 1);
    EXPECT_EQ(while_typed, QStringLiteral("او"));
    EXPECT_EQ(once_left, QStringLiteral("او"));
}

TEST_F(users_forms_carbar_test, opening_shows_the_logged_in_user_without_his_password) {
    add_right(1, 1, QStringLiteral("اول"), QStringLiteral("11111"), QStringLiteral("menu_tolid_program"));
    add_right(2, 1, QStringLiteral("دوم"), QStringLiteral("22222"), QStringLiteral("menu_hasab_sorat"));
    // The second of two users is logged in, so finding serial 2 on the screen shows that the form
    // follows the login and does not simply open the first record.
    startup::login_state_mut().user_serial = 2;
    auto f = open();
    EXPECT_EQ(f->mserial->text(), QStringLiteral("2"));
    EXPECT_EQ(f->mname->currentText(), QStringLiteral("دوم"));
    EXPECT_EQ(f->mcompany->text(), QStringLiteral("توليدي البرز"));
    // The password is neither in the box nor in the placeholder, so an empty box on a stored user
    // has to mean "unchanged" when he is saved.
    EXPECT_TRUE(f->Mpass_word->text().isEmpty());
    EXPECT_FALSE(f->Mpass_word->placeholderText().contains(QStringLiteral("22222")));
    EXPECT_TRUE(f->m_cancel->isEnabled());  // the design state
    const tick_sheet t = f->ticks();
    // The one seeded right belongs to the first row of this tab and must come up ticked there.
    EXPECT_TRUE(t.rights[rights_area_of_grid(QStringLiteral("SSDBGrid_sorat"))][0]);

    // Saved again without typing a password: the stored one stays.
    f->m_update->click();
    ASSERT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT pass_word FROM carbar WHERE serial = 2")).toString(),
              QStringLiteral("22222"));
    // Background and mail subject were seeded by add_right and are not touched on the screen;
    // saving must not lose them.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT background FROM carbar WHERE serial = 2")).toInt(), 2);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT mail_subject FROM carbar WHERE serial = 2")).toString(),
              QStringLiteral("subject"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT amal FROM carbar_control")).toString(), browse::amal_update);

    // User 2 is the last record and user 1 the first, so a move beyond either end stays where it
    // is.
    f->m_next->click();
    EXPECT_EQ(f->mserial->text(), QStringLiteral("2"));
    f->m_first->click();
    EXPECT_EQ(f->mserial->text(), QStringLiteral("1"));
    f->m_pre->click();
    EXPECT_EQ(f->mserial->text(), QStringLiteral("1"));
}

TEST_F(users_forms_carbar_test, a_user_deleted_elsewhere_and_saved_again_as_new_keeps_his_password) {
    add_right(1, 1, QStringLiteral("اول"), QStringLiteral("11111"), QStringLiteral("menu_tolid_program"));
    add_right(2, 1, QStringLiteral("دوم"), QStringLiteral("22222"), QStringLiteral("menu_hasab_sorat"));
    startup::login_state_mut().user_serial = 2;
    auto f = open();
    // Typed on the screen only, so finding it in the table later shows that the new row was
    // written from the form.
    f->mcomputer_name->setText(QStringLiteral("PC-7"));
    ASSERT_TRUE(f->Mpass_word->text().isEmpty());
    // Another workstation deletes the user on the screen.
    conn().exec(QStringLiteral("DELETE FROM carbar WHERE serial = 2"));
    // The save finds user 2 gone and asks; the fixture answers yes, and he is saved as a new user.
    // The largest number left is 1, so he gets 1 + 1 = 2 again, which is why the query below can
    // look for serial 2.
    f->m_update->click();
    ASSERT_EQ(questions, QStringList{browse::two_lines(browse::moved_question_first, browse::moved_question_last)});
    ASSERT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->controller().mode(), browse::browse_mode::browsing);
    // The password box was empty and the stored row is gone, so the password can only come from
    // what the form kept when it loaded the user. The same holds for background and mail_subject
    // below.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar WHERE pass_word = '' OR pass_word IS NULL")), 0);
    db::row_set stored = conn().query(QStringLiteral(
        "SELECT name, pass_word, company, computer_name, background, mail_subject, menu_ability FROM carbar "
        "WHERE serial = 2"));
    ASSERT_EQ(stored.record_count(), 1);
    stored.move_first();
    EXPECT_EQ(stored.text(QStringLiteral("name")), QStringLiteral("دوم"));
    EXPECT_EQ(stored.text(QStringLiteral("pass_word")), QStringLiteral("22222"));
    EXPECT_EQ(stored.field(QStringLiteral("company")).toInt(), 1);
    EXPECT_EQ(stored.text(QStringLiteral("computer_name")), QStringLiteral("PC-7"));
    EXPECT_EQ(stored.field(QStringLiteral("background")).toInt(), 2);
    EXPECT_EQ(stored.text(QStringLiteral("mail_subject")), QStringLiteral("subject"));
    EXPECT_EQ(stored.text(QStringLiteral("menu_ability")), QStringLiteral("menu_hasab_sorat"));
    // Logged as an insert although m_update was pressed on a loaded user, because the save ended
    // up creating him.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT amal FROM carbar_control")).toString(), browse::amal_insert);
}

TEST_F(users_forms_carbar_test, a_new_user_never_takes_the_password_of_the_user_shown_before) {
    add_right(1, 1, QStringLiteral("اول"), QStringLiteral("11111"), QStringLiteral("menu_tolid"));
    auto f = open();
    // User 1 is on the screen when the new entry begins, and the password is left empty. On a
    // stored user that means "keep the old one"; on a new entry there is no old one, so the save
    // must be refused and not filled in from user 1.
    type_new_user(*f, QStringLiteral("تازه"), QString(), 1);
    f->m_update->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar WHERE serial <> 1")), 0);
    EXPECT_EQ(f->controller().mode(), browse::browse_mode::new_entry);
}

TEST_F(users_forms_carbar_test, the_write_itself_refuses_an_empty_password) {
    user_save u;
    u.values.name = QStringLiteral("x");
    u.values.company = 1;
    u.rights = {{QStringLiteral("a"), QStringLiteral("menu_tolid")}};
    add_right(5, 1, QStringLiteral("x"), QStringLiteral("55555"), QStringLiteral("menu_tolid"));
    // Calls write_user directly, past the checks of the form, as an update of a user who exists. A
    // password of blanks counts as empty, and the stored row has to survive the exception.
    for (const QString& password : {QString(), QStringLiteral("   ")}) {
        u.values.pass_word = password;
        EXPECT_THROW(write_user(conn(), 5, true, u), db::db_exception);
    }
    // The stored user is untouched.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT pass_word FROM carbar WHERE serial = 5")).toString(),
              QStringLiteral("55555"));
}

TEST_F(users_forms_carbar_test, a_stored_report_label_with_the_other_kaf_shows_ticked) {
    add_right(1, 1, QStringLiteral("اول"), QStringLiteral("11111"), QStringLiteral("menu_tolid"));
    const auto& labels = report_areas()[8].labels;
    // Finds a label with the Arabic kaf, U+0643, to store it with the Persian one, U+06A9. The two
    // strings are unequal in Unicode, so the form needs more than a plain comparison to match
    // them.
    const auto it = std::find_if(labels.begin(), labels.end(), [](const QString& l) { return l.contains(QChar(0x0643)); });
    ASSERT_NE(it, labels.end());
    const int row = static_cast<int>(it - labels.begin());
    const QString label = *it;
    QString other = label;
    other.replace(QChar(0x0643), QChar(0x06A9));
    // Guards the test itself: if the replacement changed nothing, the tick would prove nothing.
    ASSERT_NE(other, label);
    conn().exec(QStringLiteral("INSERT INTO carbar_report (serial, company, name_report, pass_word, name_latin) "
                               "VALUES (1, 1, ?, '11111', 'tolid')"),
                {other});
    auto f = open();
    EXPECT_TRUE(f->report_grids[8]->ticked(row));
    // Counts over all the report grids: one tick in total means the looser match has not caught a
    // second label.
    int ticked = 0;
    for (const auto& grid : f->ticks().reports)
        ticked += static_cast<int>(std::count(grid.begin(), grid.end(), true));
    EXPECT_EQ(ticked, 1);
}

// The thirty tick grids get their cells when their tab is first shown. A
// user saved with no tab ever shown stores the rights and reports he had,
// row for row as a save with every tab shown; a tab first shown after a
// move to another user shows that user's ticks.
TEST_F(users_forms_carbar_test, rights_on_tabs_never_shown_are_saved_as_with_every_tab_shown) {
    // The seeded rows are not the yardstick, since add_right puts the identifier into name_ability
    // where a save puts the label. Instead a save with no rights or report tab shown is compared
    // with a second save after they have all been shown.
    const auto& areas = users::rights_areas();
    // The first and the last right of every area, and the first report of three areas.
    int radif = 0;
    // radif runs on from area to area, two rows to each, so the rows of user 1 are numbered
    // without repeats.
    for (const auto& area : areas) {
        add_right(1, 1, QStringLiteral("اول"), QStringLiteral("11111"), area.rows.front().identifier, radif++);
        add_right(1, 1, QStringLiteral("اول"), QStringLiteral("11111"), area.rows.back().identifier, radif++);
    }
    for (const std::size_t a : {std::size_t(0), std::size_t(5), report_areas().size() - 1})
        conn().exec(QStringLiteral("INSERT INTO carbar_report (serial, company, name_report, pass_word, name_latin) "
                                   "VALUES (1, 1, ?, '11111', ?)"),
                    {report_areas()[a].labels.front(), report_areas()[a].area_word});
    const int last_area = static_cast<int>(areas.size()) - 1;
    // User 2 gets only the last row of the last area, where user 1 has the first and the last.
    // Moving from one to the other must therefore clear one tick and keep the other.
    add_right(2, 1, QStringLiteral("دوم"), QStringLiteral("22222"), areas[std::size_t(last_area)].rows.back().identifier);
    startup::login_state_mut().user_serial = 1;
    // Flattens what is stored for user 1 into strings, rights in radif order and then reports, so
    // that two saves can be compared as whole lists. A right reads radif|label|identifier, a
    // report reads area word|label.
    const auto stored = [&] {
        QStringList rows;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT radif, name_ability, menu_ability FROM carbar WHERE serial = 1 "
                                         "ORDER BY radif")).rows())
            rows << r.value(0).toString() + u'|' + r.value(1).toString().trimmed() + u'|' + r.value(2).toString().trimmed();
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT name_latin, name_report FROM carbar_report WHERE serial = 1 "
                                         "ORDER BY name_latin, name_report")).rows())
            rows << r.value(0).toString().trimmed() + u'|' + r.value(1).toString().trimmed();
        return rows;
    };
    QStringList identifiers;
    for (const auto& area : areas)
        identifiers << area.rows.front().identifier << area.rows.back().identifier;

    auto f = open();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    ASSERT_EQ(f->sstab1->currentIndex(), 0);
    // Confirms the starting point: with a grid already built, the first save would not cover the
    // unshown case.
    for (const tick_grid* g : f->rights_grids)
        EXPECT_FALSE(g->built()) << g->objectName().toStdString();
    f->m_update->click();
    ASSERT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();
    const QStringList unshown = stored();
    // The part after the last bar is the identifier of a right or the label of a report, so one
    // set serves both lookups below.
    QSet<QString> saved;
    for (const QString& row : unshown)
        saved.insert(row.section(u'|', -1));
    for (const QString& identifier : identifiers)
        EXPECT_TRUE(saved.contains(identifier)) << identifier.toStdString();
    for (const std::size_t a : {std::size_t(0), std::size_t(5), report_areas().size() - 1})
        EXPECT_TRUE(saved.contains(report_areas()[a].labels.front().trimmed())) << a;

    // Every tab shown once, and saved again: the same rows.
    f->sstab1->setCurrentIndex(1);
    // In Qt a page is visible only while its outer page is, so sstab1 is switched before the inner
    // tabs are stepped through. Pending events are handled after each switch, before the grids are
    // examined.
    for (int t = 0; t < f->SSTab2->count(); ++t) {
        f->SSTab2->setCurrentIndex(t);
        QApplication::processEvents();
    }
    f->sstab1->setCurrentIndex(2);
    for (int t = 0; t < f->SSTab3->count(); ++t) {
        f->SSTab3->setCurrentIndex(t);
        QApplication::processEvents();
    }
    for (const auto* grids : {&f->rights_grids, &f->report_grids})
        for (const tick_grid* g : *grids)
            EXPECT_TRUE(g->built()) << g->objectName().toStdString();
    f->m_update->click();
    ASSERT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(), unshown);

    // The second user, his one right on the last area, shown on a tab built
    // for the first; a grid built for neither shows nothing ticked.
    f->sstab1->setCurrentIndex(0);
    f->m_next->click();
    ASSERT_EQ(f->mserial->text(), QStringLiteral("2"));
    f->sstab1->setCurrentIndex(1);
    f->SSTab2->setCurrentIndex(last_area);
    QApplication::processEvents();
    tick_grid* shown = f->rights_grids[std::size_t(last_area)];
    const int rows = shown->row_count();
    // This grid was built while user 1 was shown, with row 0 ticked. Now the last row alone may be
    // ticked.
    for (int r = 0; r < rows; ++r)
        EXPECT_EQ(shown->ticked(r), r == rows - 1) << r;
    // The check marks in the cells are examined apart from ticked(), so that what the grid answers
    // and what it displays are both covered.
    EXPECT_EQ(shown->item(rows - 1, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(shown->item(0, 0)->checkState(), Qt::Unchecked);
    f->hide();
}

TEST_F(users_forms_carbar_test, a_user_with_activity_keeps_his_name_and_cannot_be_deleted) {
    add_right(1, 1, QStringLiteral("اول"), QStringLiteral("11111"), QStringLiteral("menu_tolid"));
    // The user belongs to company 1 and this row to company 2, so activity in another company also
    // blocks the rename and the deletion.
    conn().exec(QStringLiteral("INSERT INTO tolid_carbar_control (serial, company) VALUES (1, 2)"));
    auto f = open();
    f->mname->setEditText(QStringLiteral("نام تازه"));
    // Answering no ends the save with nothing written: the log is still empty.
    yes = false;
    f->m_update->click();
    EXPECT_EQ(notices, QStringList{activity_tolid});
    EXPECT_EQ(questions, QStringList{browse::two_lines(rename_question_first, rename_question_last)});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);

    yes = true;
    notices.clear();
    // Even after a yes the new name does not reach the table; the stored one stays.
    f->m_update->click();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM carbar WHERE serial = 1")).toString(),
              QStringLiteral("اول"));

    notices.clear();
    questions.clear();
    // The activity check comes before the delete question, so there is a notice and no question.
    f->m_delete->click();
    EXPECT_EQ(notices, QStringList{activity_tolid});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar WHERE serial = 1")), 1);
}

TEST_F(users_forms_carbar_test, deleting_removes_every_row_and_shows_the_next_user) {
    add_right(1, 1, QStringLiteral("اول"), QStringLiteral("11111"), QStringLiteral("menu_tolid"));
    // The gap between 1 and 3 matters: after the deletion the form must go to the next stored
    // user, not to the next number.
    add_right(3, 1, QStringLiteral("سوم"), QStringLiteral("33333"), QStringLiteral("menu_tolid"));
    conn().exec(QStringLiteral("INSERT INTO carbar_report (serial, company, name_report, name_latin) VALUES (1, 1, 'x', 'tolid')"));
    conn().exec(QStringLiteral("INSERT INTO carbar_control (serial, company) VALUES (1, 1)"));  // only logged in
    auto f = open();
    f->m_delete->click();
    EXPECT_EQ(questions, QStringList{browse::delete_question});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar WHERE serial = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_report")), 0);
    EXPECT_EQ(f->mserial->text(), QStringLiteral("3"));
    // This deletes the only user left, so the form falls back to the empty mode.
    f->m_delete->click();
    EXPECT_EQ(f->controller().mode(), browse::browse_mode::empty);
    EXPECT_EQ(short_notices.size(), 1);
    // The seeded log row was written without an amal and is not counted, which leaves one row for
    // each of the two deletions.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ?"), {browse::amal_delete}), 2);
}

TEST_F(users_forms_carbar_test, the_tab_tools_touch_only_their_tab) {
    auto f = open();
    const int tolid = rights_area_of_grid(QStringLiteral("SSDBGrid_tolid"));
    f->SSTab2->setCurrentIndex(tolid);
    f->SSoleDBCommand2->click();
    tick_sheet t = f->ticks();
    // The current tab must be ticked in full and the others not at all. The cast keeps both sides
    // of the comparison signed, as std::count returns a signed number.
    for (size_t a = 0; a < t.rights.size(); ++a)
        EXPECT_EQ(std::count(t.rights[a].begin(), t.rights[a].end(), true),
                  static_cast<long>(a == static_cast<size_t>(tolid) ? t.rights[a].size() : 0));
    f->SSoleDBCommand1->click();
    EXPECT_EQ(f->ticks(), tick_sheet::blank());
    f->SSTab3->setCurrentIndex(13);  // the dashboard tab holds no grid
    f->SSDBCommand2->click();
    EXPECT_EQ(f->ticks(), tick_sheet::blank());
    // This button does not depend on the current tab: the one selected has no grid, and still the
    // whole sheet ends up as grant_everything fills it.
    f->SSCommand1->click();
    tick_sheet all = tick_sheet::blank();
    grant_everything(all);
    EXPECT_EQ(f->ticks(), all);
}

// The users form's numbering under two workstations at once: every saved
// user gets a number of its own.
class headless_user : public browse::document {
public:
    db::connection* conn = nullptr;
    // The number of the user saved last: saved() puts it here and shown_key() hands it out.
    QVariant shown = 0;
    user_save user;
    bool swap(const QVariant& key) override { return false; }
    void empty_file() override {}
    void begin_new() override {}
    QVariant shown_key() const override { return shown; }
    // Refuses nothing, so the form's own checks are out of the way and the numbering and the write
    // are what is tested.
    std::optional<browse::refusal> chk_sanad(const browse::prompts&, bool) override { return std::nullopt; }
    void write(db::connection& c, const QVariant& key, bool is_new) override {
        // The flag is turned round because write_user expects true for an update of a stored user,
        // not for a new one.
        write_user(c, key.toInt(), !is_new, user);
    }
    void erase(db::connection& c, const QVariant& key) override { delete_user(c, key.toInt()); }
    browse::log_entry log(browse::save_action) const override { return {}; }
    void saved(const QVariant& key, bool) override { shown = key; }
};

TEST_F(users_forms_carbar_test, two_workstations_saving_users_never_share_a_number) {
    constexpr int per_station = 12;
    // Both threads count into it, so it is atomic; the total is read only after both have been
    // joined.
    std::atomic<int> failures{0};
    auto station = [&](int which) {
        // Each thread opens a connection of its own under its own name, as two workstations would.
        // It is declared before the document and the controller that use it, so it outlives them.
        db::connection c(settings(), QStringLiteral("users%1").arg(which));
        c.open_database(database_);
        headless_user d;
        d.conn = &c;
        d.user.values.company = which;
        // Two rights give each user two rows under one serial, so a repeated serial alone is no
        // sign of a clash.
        d.user.rights = {{QStringLiteral("a"), QStringLiteral("menu_tolid")}, {QStringLiteral("b"), QStringLiteral("menu_amkan")}};
        browse::prompts p;
        p.short_notice = [](const QString&) {};
        // A failed save may be counted here and again after save(); the test only asks for zero.
        p.error = [&](const db::db_error&) { ++failures; };
        browse::record_order order;
        order.table = QStringLiteral("carbar");
        order.key = QStringLiteral("serial");
        browse::browse_controller ctl(d, browse::record_navigator(c, order), p);
        for (int i = 0; i < per_station; ++i) {
            // Begins a new entry in each round, so that save() creates another user and does not
            // change the one just saved.
            ctl.append();
            d.user.values.name = QStringLiteral("u%1-%2").arg(which).arg(i);
            d.user.values.pass_word = QStringLiteral("%1%2000").arg(which).arg(i);
            if (!ctl.save())
                ++failures;
        }
    };
    std::thread a(station, 1), b(station, 2);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    // One number per user, and each number belongs to exactly one user.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT serial) FROM carbar")), 2 * per_station);
    // With 12 users from each station, 24 different numbers are expected above. Names differ by
    // station and round, such as u1-0 and u2-0, so two names under one serial would mean that two
    // users share it.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM (SELECT serial FROM carbar GROUP BY serial "
                                   "HAVING count(DISTINCT name) > 1) t")),
              0);
}

TEST(users_forms_registration, the_login_can_open_the_users_form) {
    // Needs no database: registration makes the forms known to the opener by name, and the tables
    // known to the global catalogue.
    register_users_forms();
    EXPECT_EQ(startup::kind_of(QStringLiteral("carbar")), startup::form_kind::modal);
    EXPECT_EQ(startup::kind_of(QStringLiteral("information_riz")), startup::form_kind::modal);
    EXPECT_NE(schema::global_catalogue().find(QStringLiteral("hasab_carbar_control")), nullptr);
}

}  // namespace
