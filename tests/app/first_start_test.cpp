// The first start of a new installation, as the README tells it, and a year
// change from the main window it reaches.
#include "administration/company_card.h"
#include "administration/switch_forms.h"
#include "app/start.h"
#include "main_window/main_tolid.h"
#include "main_window/menu_table.h"
#include "platform/db/connection.h"
#include "schema/entry_points.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login/login_controller.h"
#include "startup/login/pass_word.h"
#include "startup/login_state.h"
#include "support/test_db.h"
#include "users/forms/carbar.h"
#include "users/forms/carbar_logic.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class app_first_start : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        settings_ = test_support::base_settings(QDir(home_.path()).filePath(QStringLiteral("data")));
        year_ = settings_.kind == db::backend::sqlite ? 1403 : 5000 + static_cast<int>(QRandomGenerator::global()->bounded(3999));
        // The installation settings a newcomer writes for his back end.
        {
            QSettings ini(QDir(home_.path()).filePath(QStringLiteral("tolid.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("database/backend"),
                         settings_.kind == db::backend::sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres"));
            ini.setValue(QStringLiteral("database/data_folder"), QStringLiteral("data"));
            ini.setValue(QStringLiteral("database/host"), settings_.host);
            ini.setValue(QStringLiteral("database/port"), settings_.port);
            ini.setValue(QStringLiteral("database/user"), settings_.user);
            ini.setValue(QStringLiteral("database/password"), settings_.password);
            ini.setValue(QStringLiteral("database/timeout"), 20);
        }
        QFile server(QDir(home_.path()).filePath(QStringLiteral("SERVER.txt")));
        ASSERT_TRUE(server.open(QIODevice::WriteOnly));
        server.write(QStringLiteral("local\n%1;%2\n20\n").arg(year_).arg(year_ + 1).toUtf8());
        server.close();
        old_ender_ = startup::set_process_ender([this](int status) { ended_ = status; });
        main_window::set_random_draw([] { return 0.0; });
    }
    void TearDown() override {
        for (QWidget* form : startup::loaded_forms())
            if (form)
                startup::unload_form(form);
        window_.reset();
        startup::set_modal_runner(old_runner_);
        startup::set_process_ender(old_ender_);
        main_window::set_random_draw({});
        if (db::has_shared())
            db::shared().close();
        db::install_shared(nullptr);
        startup::reset_login_state();
        db::connection admin(settings_);
        for (int y : {year_, year_ + 1})
            try {
                admin.drop_database(db::year_database_name(y));
            } catch (...) {
            }
    }

    // The users form as the README tells it: a name, a password of digits
    // longer than four characters, a company and at least one right.
    void fill_first_user(users_forms::carbar& f) {
        f.m_append->click();
        f.mname->setEditText(QStringLiteral("مدير"));
        f.Mpass_word->setText(password_);
        f.refresh_company_list();
        f.choose_company(0);
        f.list_company->setEditText(f.mcompany->text());
        f.SSCommand1->click();  // every right
        f.m_update->click();
    }

    // The README's steps from the first start to the main window: the
    // company card, the users form, then the login with the saved password.
    void reach_main_window() {
        old_runner_ = startup::set_modal_runner([this](QWidget* w) {
            forms_ << w->objectName();
            if (auto* card = dynamic_cast<administration::company*>(w)) {
                card->m_append->click();
                card->Mname->setText(QStringLiteral("توليدي نمونه"));
                card->m_update->click();
            } else if (auto* users = dynamic_cast<users_forms::carbar*>(w)) {
                fill_first_user(*users);
            } else if (auto* box = dynamic_cast<startup::msg_box*>(w)) {
                notices_ << box->label->text();
            } else if (auto* year = dynamic_cast<administration::new_daftar*>(w)) {
                year->mnew_year->setCurrentIndex(year->mnew_year->findText(QString::number(year_ + 1)));
                year->fill_companies_of_year();
                year->list_company->setCurrentIndex(0);
                year->mpassword->setText(password_);
                year->ok->click();
            }
        });

        // The login: the first OK connects, the second opens the company card
        // and then the users form, the third logs in with the saved password.
        bool login_seen = false;
        QTimer::singleShot(0, [&] {
            auto* login = dynamic_cast<startup::pass_word*>(QApplication::activeModalWidget());
            ASSERT_NE(login, nullptr);
            login_seen = true;
            login->m_ok->click();
            EXPECT_TRUE(login->password->isEnabled());
            login->password->setText(QStringLiteral("0"));
            login->m_ok->click();
            ASSERT_FALSE(forms_.isEmpty());
            EXPECT_EQ(forms_.front(), QStringLiteral("company"));
            EXPECT_GT(forms_.indexOf(QStringLiteral("carbar")), 0);
            login->password->setText(password_);
            login->m_ok->click();
            if (login->isVisible())
                login->reject();  // a failed step: end the login, the checks below say why
        });
        ASSERT_EQ(app::start_program(home_.path(), window_), 0) << notices_.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(login_seen);
        EXPECT_EQ(ended_, -1);
        ASSERT_NE(window_, nullptr);
        EXPECT_TRUE(window_->isVisible());
    }

    QTemporaryDir home_;
    db::connection_settings settings_;
    int year_ = 0;
    int ended_ = -1;
    const QString password_ = QStringLiteral("12345");
    QStringList notices_;
    QStringList forms_;
    std::unique_ptr<main_window::main_tolid> window_;
    startup::modal_runner old_runner_;
    startup::process_ender old_ender_;
};

TEST_F(app_first_start, the_readme_steps_reach_the_main_window_and_a_year_change_shows_its_year) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    EXPECT_EQ(window_->active_year->text(), QString::number(year_));
    EXPECT_EQ(startup::login_state().active_user_name, QStringLiteral("مدير"));
    EXPECT_EQ(db::shared().database_name(), db::year_database_name(year_));
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT pass_word FROM carbar WHERE serial = 1")).toString(), password_);

    // A second year with the same company and user; the year change shows
    // it in the main window's year box.
    {
        db::connection next(db::shared().settings(), QStringLiteral("next_year"));
        next.open_year(year_ + 1);
        next.exec_direct(QStringLiteral("CREATE TABLE company (serial int, name varchar(50))"));
        next.exec_direct(QStringLiteral(
            "CREATE TABLE carbar (serial int, company smallint, name varchar(50), pass_word varchar(20), active smallint)"));
        next.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?)"), {QStringLiteral("توليدي نمونه")});
        next.exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, active) VALUES (1, 1, ?, ?, 0)"),
                  {QStringLiteral("مدير"), password_});
    }
    startup::show_form(QStringLiteral("new_daftar"));
    EXPECT_EQ(db::shared().database_name(), db::year_database_name(year_ + 1));
    EXPECT_EQ(startup::login_state().fiscal_year, QString::number(year_ + 1));
    EXPECT_EQ(window_->active_year->text(), QString::number(year_ + 1));
}

// Every child window the menus open lies wholly inside the main window's
// area, whatever size and place its own load gives it.
TEST_F(app_first_start, every_child_window_of_the_menus_lies_inside_the_area) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    QMdiArea* area = startup::mdi_area();
    ASSERT_NE(area, nullptr);
    int opened = 0;
    for (const main_window::menu_entry& e : main_window::menu_entries()) {
        const QString form = QString::fromLatin1(e.form ? e.form : "");
        if (form.isEmpty() || startup::kind_of(form) != startup::form_kind::child)
            continue;
        startup::show_form(form);
        QWidget* shown = startup::loaded_form(form);
        if (!shown)
            continue;  // refused to open (a notice, a missing right)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget())) {
            ++opened;
            const QRect room(QPoint(0, 0), area->viewport()->size());
            EXPECT_TRUE(room.contains(sub->geometry()))
                << form.toStdString() << " at " << sub->x() << "," << sub->y() << " size " << sub->width() << "x"
                << sub->height() << " in " << room.width() << "x" << room.height();
        }
        startup::unload_form(shown);
    }
    EXPECT_GT(opened, 0);
}

}  // namespace
