// Start-up to the login window, and login to the main window on an
// up-to-date embedded database (or the server named by TOLID_TEST_DB=postgres
// with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "bench_settings.h"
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
#include "widget_bench_main.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void declare_tables() {
    schema::global_catalogue().clear();
    startup::declare_startup_tables(schema::global_catalogue());
    startup::declare_login_tables(schema::global_catalogue());
    schema::clear_login_steps();
    startup::register_login_steps();
}

// What the program does from its start until the login window is on screen.
void startup_to_login_window(benchmark::State& state) {
    QTemporaryDir home;
    startup::installation_folder() = home.path();
    startup::server_file servers;
    servers.servers = {QStringLiteral("local")};
    servers.years = {QStringLiteral("7777")};
    for (auto _ : state) {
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
    }
}
BENCHMARK(startup_to_login_window)->Unit(benchmark::kMillisecond)->Iterations(20);

// Both presses of OK on an up-to-date year database, up to the filled login state.
void login_to_main_window(benchmark::State& state) {
    QTemporaryDir home;
    startup::installation_folder() = home.path();
    const db::connection_settings settings = bench_settings(QDir(home.path()).filePath(QStringLiteral("data")));
    declare_tables();
    startup::connect_year(settings, QStringLiteral("local"), QStringLiteral("7777"));
    db::shared().exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'c')"));
    db::shared().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, zarib_resize) VALUES (1, 1, 'u', '12345', 12)"));
    db::shared().close();
    startup::server_file servers;
    servers.servers = {QStringLiteral("local")};
    servers.years = {QStringLiteral("7777")};
    for (auto _ : state) {
        startup::login_controller controller(home.path(), settings, servers, QStringLiteral("ندارد"));
        controller.press(QStringLiteral("local"), QStringLiteral("7777"), 1, QString());
        const auto r = controller.press(QStringLiteral("local"), QStringLiteral("7777"), 1, QStringLiteral("12345"));
        if (r.what != startup::login_controller::outcome::logged_in)
            state.SkipWithError("login failed");
        main_window::main_tolid window;
        window.set_login_caption();
        window.show();
        QApplication::processEvents();
        state.PauseTiming();
        db::shared().close();
        state.ResumeTiming();
    }
    db::connection(settings).drop_database(QStringLiteral("account7777"));
}
BENCHMARK(login_to_main_window)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
