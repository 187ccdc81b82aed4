#pragma once

// The first start of a new installation, as the README tells it, a year
// change from the main window it reaches, and a new company's first work
// through the program's own windows.

#include "administration/company_card.h"
#include "base_data/base_launcher.h"
#include "base_data/centers/center_card.h"
#include "platform/ui/activation.h"
#include "platform/ui/cell_width.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/report_form.h"
#include "production/cards/card_lock_window.h"
#include "production/cards/card_window.h"
#include "production/cards/store_maker_window.h"
#include "production/costing/windows/calc_window.h"
#include "production/costing/windows/center_list_window.h"
#include "production/settings/tolid_finding.h"
#include "production/settings/tolid_setup.h"
#include "production_reports/hub/report_hub.h"
#include "platform/report/preview_window.h"
#include "platform/db/decimal.h"
#include "production/formulas/formula_window.h"
#include "stock/stock_part.h"
#include "stock/stock_stock.h"
#include "support/grid_typing.h"
#include "tools/report_titles.h"
#include "administration/switch_forms.h"
#include "app/start.h"
#include "main_window/background.h"
#include "main_window/lookup_lists.h"
#include "main_window/main_tolid.h"
#include "main_window/print/help_window.h"
#include "main_window/menu_table.h"
#include "partners/legal/legal_card.h"
#include "platform/db/connection.h"
#include "schema/entry_points.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/pictures.h"
#include "startup/forms/show_form.h"
#include "startup/login/login_controller.h"
#include "startup/login/login_session.h"
#include "startup/login/pass_word.h"
#include "startup/login_state.h"
#include "startup/table_status.h"
#include "support/test_db.h"
#include "users/forms/carbar.h"
#include "users/forms/carbar_logic.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace first_start_testing {

class app_first_start : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        settings_ = test_support::base_settings(QDir(home_.path()).filePath(QStringLiteral("data")));
        year_ = settings_.kind == db::backend::sqlite ? 1403 : test_support::reserved_years(2);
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
        // The help database the help windows make is this test's own: on a
        // server, tests running at once would share the program's one.
        old_help_ = std::exchange(main_window::help_database_name(), test_support::own_database_name(QStringLiteral("help_t")));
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
        for (const QString& name : {db::year_database_name(year_), db::year_database_name(year_ + 1),
                                    main_window::help_database_name()})
            try {
                admin.drop_database(name);
            } catch (...) {
            }
        main_window::help_database_name() = old_help_;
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
            } else if (auto* question = dynamic_cast<startup::msg_yesno*>(w); question && answer_yes_) {
                questions_ << question->label->text();
                question->m_ok->click();
            } else if (dialog_) {
                dialog_(w);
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

    // Opens every registered window, child and modal, through the program's
    // form opener inside the main window: `look` sees each one shown, a
    // modal one while it runs; returns how many opened.
    int look_at_every_registered_window(const std::function<void(const QString& form, QWidget* shown)>& look) {
        dialog_ = [&look](QWidget* w) {
            w->show();
            QApplication::processEvents();
            look(w->objectName(), w);
            w->hide();
        };
        int opened = 0;
        for (const startup::form_kind kind : {startup::form_kind::child, startup::form_kind::modal})
            for (const QString& form : startup::registered_forms(kind)) {
                startup::show_form(form);
                QWidget* shown = startup::loaded_form(form);
                if (!shown)
                    continue;  // refused to open (a notice, a missing right), or a modal form already gone
                ++opened;
                QApplication::processEvents();
                if (kind == startup::form_kind::child)
                    look(form, shown);
                startup::unload_form(shown);
                QApplication::processEvents();
            }
        dialog_ = [](QWidget*) {};  // `look` is the caller's
        return opened;
    }

    // The questions of the work after the login are answered yes; the other
    // modal dialogs are handed to dialog_.
    bool answer_yes_ = false;
    std::function<void(QWidget*)> dialog_;
    QStringList questions_;

    template <class W>
    static W* opened(const char* form) {
        startup::show_form(QString::fromLatin1(form));
        auto* w = startup::loaded_form_as<W>(QString::fromLatin1(form));
        EXPECT_NE(w, nullptr) << form;
        return w;
    }
    qint64 count(const QString& sql) { return db::shared().scalar(sql).toLongLong(); }
    // A day of the fiscal year, "mm/dd".
    QString day(const char* month_day) const { return QString::number(year_) + QLatin1Char('/') + QLatin1String(month_day); }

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
    QString old_help_;
};

}  // namespace first_start_testing

using namespace first_start_testing;
