// Start-up to the login window, and login to the main window on an
// up-to-date embedded database of TOLID_BENCH_ROWS stock parts (100,000 by
// default), with the longest stall of the window thread on each side (or the server named by TOLID_TEST_DB=postgres
// with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER), each in turn with its bare
// counterpart.
#include "bench_database.h"
#include "bench_settings.h"
#include "main_window/lookup_lists.h"
#include "main_window/main_tolid.h"
#include "platform/db/connection.h"
#include "schema/catalogue.h"
#include "schema/entry_points.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_controller.h"
#include "startup/login/login_session.h"
#include "startup/login/login_tables.h"
#include "startup/login/pass_word.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"
#include "widget_bench_main.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

void declare_tables() {
    schema::global_catalogue().clear();
    startup::declare_startup_tables(schema::global_catalogue());
    startup::declare_login_tables(schema::global_catalogue());
    main_window::declare_main_window_tables(schema::global_catalogue());
    schema::clear_login_steps();
    startup::register_login_steps();
}

// What the program does from its start until the login window is on
// screen, against a bare main window and dialog with the login window's
// boxes (two lists, the password box, two buttons) shown: Qt's own cost of
// putting such windows on screen.
void startup_to_login_window(benchmark::State& state) {
    QTemporaryDir home;
    startup::installation_folder() = home.path();
    startup::server_file servers;
    servers.servers = {QStringLiteral("local")};
    servers.years = {QStringLiteral("7777")};
    alternate(
        state,
        [&] {
            declare_tables();
            startup::init_forms();
            startup::login_controller controller(home.path(), bench_settings(QDir(home.path()).filePath(QStringLiteral("data"))),
                                                 servers, QStringLiteral("ندارد"));
            main_window::main_tolid window;
            main_window::create_working_folders(home.path());
            startup::pass_word login(controller, &window);
            login.show();
            QApplication::processEvents();
            login.hide();
            return true;
        },
        [&] {
            QMainWindow window;
            QDialog login(&window);
            auto* layout = new QVBoxLayout(&login);
            for (QWidget* w : std::initializer_list<QWidget*>{new QComboBox, new QComboBox, new QLineEdit,
                                                              new QPushButton(QStringLiteral("تاييد")),
                                                              new QPushButton(QStringLiteral("انصراف"))})
                layout->addWidget(w);
            login.show();
            QApplication::processEvents();
            login.hide();
            return true;
        });
}
BENCHMARK(startup_to_login_window)->Apply(in_rounds<20>);

// Both presses of OK on an up-to-date year database of many stock parts, up
// to the filled login state, its lists bound and the main window shown,
// against the bare login: the year database opened, the user's and the
// company's rows read and a bare main window shown. Each connection closed
// again untimed. Each side's longest stall of the window thread, from the
// press to the window shown, is reported (stall_ms, bare_stall_ms: the
// largest of the rounds).
void login_to_main_window(benchmark::State& state) {
    QTemporaryDir home;
    startup::installation_folder() = home.path();
    const db::connection_settings settings = bench_settings(QDir(home.path()).filePath(QStringLiteral("data")));
    // A year of this run's own, from its process number, so that two runs at
    // once on one server do not share it.
    const QString year = QString::number(7000 + QCoreApplication::applicationPid() % 1000);
    const QString database = db::year_database_name(year.toInt());
    declare_tables();
    {
        db::connection left(settings);  // by a run that broke off
        if (left.database_exists(database))
            left.drop_database(database);
    }
    startup::connect_year(settings, QStringLiteral("local"), year);
    db::shared().exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'c')"));
    db::shared().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, zarib_resize) VALUES (1, 1, 'u', '12345', 12)"));
    db::shared().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit) "
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                     "SELECT 1, CAST(i AS VARCHAR(20)), 'part ' || CAST(i AS VARCHAR(20)), 'u' FROM n"),
                      {bench_rows(100000)});
    settle_after_load(db::shared());
    main_window::register_lookup_lists();
    db::shared().close();
    double stall = 0, bare_stall = 0;
    startup::server_file servers;
    servers.servers = {QStringLiteral("local")};
    servers.years = {year};
    alternate(
        state,
        [&](lap& t) {
            stall_meter meter;
            startup::login_controller controller(home.path(), settings, servers, QStringLiteral("ندارد"));
            controller.press(QStringLiteral("local"), year, 1, QString());
            const auto r = controller.press(QStringLiteral("local"), year, 1, QStringLiteral("12345"));
            if (r.what != startup::login_controller::outcome::logged_in) {
                state.SkipWithError("login failed");
                return false;
            }
            main_window::main_tolid window;
            window.set_login_caption();
            window.show();
            QApplication::processEvents();
            t.stop();
            stall = std::max(stall, meter.longest_ms());
            // The list read beside the window is whole before the round ends.
            const bool whole = main_window::cached_list(QStringLiteral("list_part")).record_count() == bench_rows(100000);
            main_window::forget_cached_lists();
            db::shared().close();
            return passed(state, whole, "the login did not read the parts");
        },
        [&](lap& t) {
            stall_meter meter;
            db::connection conn(settings, QStringLiteral("bare_login"));
            conn.open_database(database, false);
            const bool found =
                conn.query(QStringLiteral("SELECT * FROM carbar WHERE company = ? AND serial = ? AND pass_word = ?"),
                           {1, 1, QStringLiteral("12345")})
                    .record_count() == 1 &&
                conn.query(QStringLiteral("SELECT * FROM company WHERE serial = ?"), {1}).record_count() == 1;
            QMainWindow window;
            window.show();
            QApplication::processEvents();
            t.stop();
            bare_stall = std::max(bare_stall, meter.longest_ms());
            conn.close();
            if (!found)
                state.SkipWithError("the bare login did not find the user");
            return found;
        });
    state.counters["stall_ms"] = stall;
    state.counters["bare_stall_ms"] = bare_stall;
    db::install_shared(nullptr);  // the login's connection, before the application goes
    db::connection(settings).drop_database(database);
}
BENCHMARK(login_to_main_window)->Apply(in_rounds<10>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
