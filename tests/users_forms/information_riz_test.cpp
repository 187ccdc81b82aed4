/*
 * Tests the dialog in which the logged-in user changes his own password and background. The
 * fixture logs in user 1 of company 1, SetUp gives him two carbar rows and a report row, and each
 * test fills the three password boxes, calls press_ok() and reads the tables back. As the password
 * is repeated in those rows, the checks count rows to see that a change reaches both carbar rows
 * or neither.
 */
#include "users_forms_fixture.h"

#include "startup/login/login_session.h"
#include "users/forms/information_riz.h"

#include <QCheckBox>
#include <QLineEdit>
#include <memory>

using namespace users_forms;

namespace {

class users_forms_information_riz_test : public users_forms_db_test {
protected:
    void SetUp() override {
        users_forms_db_test::SetUp();
        // Two rights make two rows for user 1, which is why the counts below expect 2. User 2 is
        // in the same company, so that his password can serve as one already taken.
        add_right(1, 1, QStringLiteral("اول"), QStringLiteral("11111"), QStringLiteral("menu_tolid"), 0);
        add_right(1, 1, QStringLiteral("اول"), QStringLiteral("11111"), QStringLiteral("menu_amkan"), 1);
        add_right(2, 1, QStringLiteral("دوم"), QStringLiteral("22222"), QStringLiteral("menu_tolid"));
        conn().exec(QStringLiteral("INSERT INTO carbar_report (serial, company, name_report, pass_word, name_latin) "
                                   "VALUES (1, 1, 'x', '11111', 'tolid')"));
    }
    std::unique_ptr<information_riz> open() { return std::make_unique<information_riz>(&conn()); }
    void type(information_riz& d, const QString& old, const QString& n1, const QString& n2) {
        d.password->setText(old);
        d.password1->setText(n1);
        d.password2->setText(n2);
    }
};

TEST_F(users_forms_information_riz_test, each_wrong_entry_gets_its_notice_and_changes_nothing) {
    struct row {
        QString old, n1, n2, notice;
    };
    // Apart from the first case the old password is right, so the notice must come from the new
    // one. The third case types four characters twice, one short of the five used elsewhere. The
    // last case shows that a user's own current password counts as taken too.
    const row cases[] = {
        {QStringLiteral("99999"), QStringLiteral("33333"), QStringLiteral("33333"), riz_wrong_old},
        {QStringLiteral("11111"), QStringLiteral("33333"), QStringLiteral("33334"),
         browse::two_lines(riz_differ_first, riz_differ_last)},
        {QStringLiteral("11111"), QStringLiteral("3333"), QStringLiteral("3333"),
         browse::two_lines(riz_short_first, riz_short_last)},
        {QStringLiteral("11111"), QStringLiteral("22222"), QStringLiteral("22222"),
         browse::two_lines(riz_taken_first, riz_taken_last)},
        {QStringLiteral("11111"), QStringLiteral("11111"), QStringLiteral("11111"),
         browse::two_lines(riz_taken_first, riz_taken_last)},
    };
    // A fresh dialog for each case, and the notices cleared, so that nothing carries over from the
    // case before.
    for (const auto& c : cases) {
        auto d = open();
        type(*d, c.old, c.n1, c.n2);
        notices.clear();
        EXPECT_FALSE(d->press_ok());
        EXPECT_EQ(notices, QStringList{c.notice}) << c.n1.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar WHERE pass_word = '11111'")), 2);
    }
}

TEST_F(users_forms_information_riz_test, a_valid_change_lets_the_next_login_in_with_the_new_password_only) {
    auto d = open();
    EXPECT_TRUE(d->mbackground2->isChecked());  // the stored background
    // The background boxes exclude one another: ticking the third clears the second, which
    // add_right had stored.
    d->mbackground3->setChecked(true);
    EXPECT_FALSE(d->mbackground2->isChecked());
    type(*d, QStringLiteral("11111"), QStringLiteral("44444"), QStringLiteral("44444"));
    ASSERT_TRUE(d->press_ok()) << notices.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(short_notices, QStringList{QStringLiteral("\r") + browse::saved_notice});

    // Looks the user up as the login does, by company and password: the new password must find
    // serial 1 and the old one must no longer find him.
    startup::user_row found;
    EXPECT_EQ(startup::find_user(conn(), 1, QStringLiteral("44444"), &found), startup::user_lookup::found);
    EXPECT_EQ(found.serial, 1);
    EXPECT_NE(startup::find_user(conn(), 1, QStringLiteral("11111"), &found), startup::user_lookup::found);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar WHERE serial = 1 AND background = 3 AND "
                                   "background_set = 1")),
              2);
    // The login state in memory has to follow the table, so that the running program sees the new
    // setting without another login.
    EXPECT_EQ(startup::login_state().user_background_set, QStringLiteral("1"));
    // The report rows carry a copy of the password, and it must change along with the one in
    // carbar.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT pass_word FROM carbar_report WHERE serial = 1")).toString(),
              QStringLiteral("44444"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar WHERE serial = 2 AND pass_word = '22222'")), 1);
}

TEST_F(users_forms_information_riz_test, without_the_old_password_only_the_settings_are_saved) {
    auto d = open();
    d->mbackground1->setChecked(true);
    // The two new passwords differ, which the first test shows to be refused after a correct old
    // password. With the old one left empty they are ignored, and only the background is stored.
    type(*d, QString(), QStringLiteral("44444"), QStringLiteral("55555"));
    ASSERT_TRUE(d->press_ok()) << notices.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar WHERE serial = 1 AND pass_word = '11111' AND "
                                   "background = 1 AND background_set = 0")),
              2);
}

}  // namespace
