#pragma once

// The program as its user meets it: every area registered, the main window
// reached through the login dialog (the first OK connects, then the large
// company's password and OK) on a year made before (large_company.h), and
// taken down again with every window it opened and the years it was given.
// The program never ends the process here; its modal forms run through the
// runner the benchmark sets.

#include "app/areas.h"
#include "held_years.h"
#include "large_company.h"
#include "main_window/background.h"
#include "main_window/main_tolid.h"
#include "main_window/print/help_window.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_controller.h"
#include "startup/login/pass_word.h"
#include "startup/login/server_file.h"
#include "widget_bench_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <utility>

struct main_window_program {
    QTemporaryDir home;
    db::connection_settings settings;
    std::unique_ptr<startup::login_controller> controller;
    std::unique_ptr<main_window::main_tolid> window;
    startup::modal_runner old_runner;
    startup::process_ender old_ender;
    QStringList years;  // dropped at the end
    // The help database the help window makes at its first opening: on a
    // server one of this run's own, dropped at the end, so that two runs at
    // once never share it (and no later run meets one left behind).
    QString help_database;
    QString old_help;

    // The installation folder and the back end of the run, every area
    // registered; `runner` stands in for each modal form's own loop.
    explicit main_window_program(startup::modal_runner runner) {
        startup::installation_folder() = home.path();
        settings = bench_settings(QDir(home.path()).filePath(QStringLiteral("data")));
        register_areas();
        startup::init_forms();
        help_database = QStringLiteral("help_account_") + own_year();
        if (!held_years::free_on_server(settings, help_database))
            throw std::runtime_error("the server already holds this run's help database");
        old_help = std::exchange(main_window::help_database_name(), help_database);
        old_ender = startup::set_process_ender([](int) {});
        old_runner = startup::set_modal_runner(std::move(runner));
    }

    // A year number of this run's own, held for the run (held_years.h), so
    // that no other run on one server shares it: the first of two, or the
    // second (`which` 1).
    static QString own_year(int which = 0) {
        static const int first = held_years::hold_free(2, bench_settings(QDir::tempPath()));
        return QString::number(first + which);
    }

    // The large company made in `year`, dropped again at the end.
    void make_year(const QString& year, const large_company_sizes& n) {
        years << year;
        make_large_company(settings, year, n);
    }

    // A copy of the year `from` (made before, and closed) as `to`, dropped
    // again at the end: the same rows and the same statistics, made in a
    // moment on the server (its template copy) or as a copy of the file.
    void copy_year(const QString& from, const QString& to) {
        years << to;
        const QString source = db::year_database_name(from.toInt());
        const QString copy = db::year_database_name(to.toInt());
        db::connection admin(settings, QStringLiteral("year_copy"));
        if (admin.database_exists(copy))
            admin.drop_database(copy);
        if (settings.kind == db::backend::postgres) {
            admin.open_database(QStringLiteral("postgres"), false);
            admin.exec_direct(QStringLiteral("CREATE DATABASE ") + copy + QStringLiteral(" TEMPLATE ") + source);
            admin.close();
            held_years::mark(settings, copy);
        } else {
            QFile::copy(admin.database_file(source), admin.database_file(copy));
        }
    }

    // The login into `year`; false when it did not reach the main window.
    bool log_in(const QString& year) {
        startup::server_file servers;
        servers.servers = {QStringLiteral("local")};
        servers.years = {year};
        controller = std::make_unique<startup::login_controller>(home.path(), settings, servers, QStringLiteral("ندارد"));
        window = std::make_unique<main_window::main_tolid>();
        QTimer::singleShot(0, [] {
            auto* login = dynamic_cast<startup::pass_word*>(QApplication::activeModalWidget());
            if (!login)
                return;
            login->m_ok->click();
            login->password->setText(large_company_password);
            login->m_ok->click();
            if (login->isVisible())
                login->reject();
        });
        if (!window->load(*controller)) {
            window.reset();
            return false;
        }
        window->show();
        QApplication::processEvents();
        return true;
    }

    ~main_window_program() {
        for (QWidget* form : startup::loaded_forms())
            if (form)
                startup::unload_form(form);
        settle();
        window.reset();
        startup::set_modal_runner(old_runner);
        startup::set_process_ender(old_ender);
        if (db::has_shared())
            db::shared().close();
        db::install_shared(nullptr);
        for (const QString& year : years) {
            try {
                db::connection(settings).drop_database(db::year_database_name(year.toInt()));
            } catch (...) {
            }
        }
        if (settings.kind == db::backend::postgres) {
            try {
                db::connection admin(settings);
                if (admin.database_exists(help_database))
                    admin.drop_database(help_database);
            } catch (...) {
            }
        }
        main_window::help_database_name() = old_help;
    }
};
