// Start-up to the login window, and login to the main window on an
// up-to-date embedded database of TOLID_BENCH_ROWS stock parts (100,000 by
// default), with the longest stall of the window thread on each side (or the server named by TOLID_TEST_DB=postgres
// with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER), each in turn with its bare
// counterpart.
#include "bench_database.h"
#include "bench_settings.h"
#include "held_years.h"
#include "main_window/background.h"
#include "main_window/list_statements.h"
#include "main_window/lookup_lists.h"
#include "main_window/main_tolid.h"
#include "main_window/menu_table.h"
#include "platform/db/connection.h"
#include "platform/ui/application.h"
#include "platform/pictures/pictures.h"
#include "schema/catalogue.h"
#include "schema/entry_points.h"
#include "startup/forms/main_form.h"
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
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <thread>


namespace {

void declare_tables() {
    schema::global_catalogue().clear();
    startup::declare_startup_tables(schema::global_catalogue());
    startup::declare_login_tables(schema::global_catalogue());
    main_window::declare_main_window_tables(schema::global_catalogue());
    schema::clear_login_steps();
    startup::register_login_steps();
}

// The pictures of the buttons the toolbar's picture list has no place for.
QIcon own_picture(const char* button) {
    static const std::pair<const char*, const char*> own[] = {
        {"sum", "column sum"},         {"replication", "replication"}, {"Certificate", "certificate"},
        {"sms", "short message"},      {"email", "e-mail"},            {"fax", "fax"},
        {"update", "database update"}, {"dashbord", "dashboard"},
    };
    for (const auto& [name, meaning] : own)
        if (qstrcmp(name, button) == 0)
            return ui::meaning_icon(meaning);
    return {};
}

// The bare sides put on screen what the program's path does, with plain Qt
// widgets built straight from the menu and toolbar tables: the menu bar with
// every menu, item and separator, the toolbar panel's controls with their
// pictures (from the program's picture list), tips and places, the status
// bar's three panels, the three idle timers; nothing of the program's own
// window classes.
struct bare_main_window {
    QMainWindow window;
    QMdiArea* mdi = nullptr;
    QLineEdit* active_year = nullptr;

    bare_main_window() {
        window.setLayoutDirection(Qt::RightToLeft);
        auto* client = new QWidget(&window);
        auto* column = new QVBoxLayout(client);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* panel = new QWidget(client);
        panel->setLayoutDirection(Qt::LeftToRight);
        panel->setFixedHeight(27);
        column->addWidget(panel);
        mdi = new QMdiArea(client);
        mdi->setBackground(QColor(0xC0, 0xC0, 0xC0));
        column->addWidget(mdi, 1);
        window.setCentralWidget(client);

        QMenu* menu = nullptr;
        QMenu* sub = nullptr;
        const auto entries = main_window::menu_entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            const main_window::menu_entry& e = entries[i];
            const QString caption = QString::fromUtf8(e.caption);
            if (e.level == 0) {
                menu = window.menuBar()->addMenu(caption);
                menu->setObjectName(QString::fromUtf8(e.name));
                sub = nullptr;
                continue;
            }
            QMenu* target = e.level == 2 ? sub : menu;
            if (!*e.name) {
                target->addSeparator();
                continue;
            }
            if (e.level == 1 && i + 1 < entries.size() && entries[i + 1].level > 1) {
                sub = menu->addMenu(caption);
                sub->setObjectName(QString::fromUtf8(e.name));
                continue;
            }
            QAction* item = target->addAction(caption);
            item->setObjectName(QString::fromUtf8(e.name));
            if (*e.form)
                QObject::connect(item, &QAction::triggered, [form = QString::fromUtf8(e.form)] { (void)form; });
        }
        window.menuBar()->addAction(QStringLiteral("خـروج "));

        int left = 4;
        for (const main_window::toolbar_entry& e : main_window::toolbar_entries()) {
            QWidget* control = nullptr;
            int height = 20;
            if (e.kind == main_window::control_kind::button) {
                auto* button = new QToolButton(panel);
                button->setIcon(e.picture ? startup::list_icon(QStringLiteral("main_icon"), e.picture)
                                          : own_picture(e.name));
                button->setAutoRaise(true);
                QObject::connect(button, &QToolButton::clicked, [name = e.name] { (void)name; });
                control = button;
            } else if (e.kind == main_window::control_kind::box) {
                // A small read-only box, its text centred in a thin frame.
                auto* box = new QLineEdit(panel);
                QFont small = box->font();
                small.setPixelSize(11);
                box->setFont(small);
                box->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px; border: 1px solid #808080; }"));
                box->setAlignment(Qt::AlignCenter);
                box->setReadOnly(true);
                active_year = active_year ? active_year : box;
                control = box;
                height = 19;
            } else {
                auto* box = new QComboBox(panel);
                box->setLayoutDirection(Qt::RightToLeft);
                control = box;
                height = 19;
            }
            control->setObjectName(QString::fromUtf8(e.name));
            control->setToolTip(QString::fromUtf8(e.tooltip));
            int width = (e.width_twips + 7) / 15;
            if (e.kind == main_window::control_kind::box)
                width = std::max(width, control->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 6);
            control->setGeometry(left, 4, width, height);
            left += width + 7;
        }

        auto* status = new QStatusBar(&window);
        for (const char* panel_text : {"CAPS", "NUM", "INS"})
            status->addPermanentWidget(new QLabel(QString::fromLatin1(panel_text), status));
        window.setStatusBar(status);
        for (int i = 0; i < 3; ++i) {
            auto* timer = new QTimer(&window);
            timer->setInterval(60000);
            timer->start();
        }
        window.resize(1024, 700);
        window.setWindowIcon(ui::program_icon());
    }
};

// The login window: the server, year and company lists, the password box
// and the two buttons, on the same form, the lists filled from the
// installation's server file.
struct bare_login_window {
    QDialog dialog;

    bare_login_window(QWidget* parent, const startup::server_file& servers) : dialog(parent) {
        dialog.setWindowTitle(QStringLiteral("فرم ورود به سيستم"));
        dialog.setLayoutDirection(Qt::RightToLeft);
        dialog.setModal(true);
        auto* server = new QComboBox(&dialog);
        server->setEditable(true);
        server->addItems(servers.servers);
        auto* year = new QComboBox(&dialog);
        year->addItems(servers.years);
        auto* company = new QComboBox(&dialog);
        company->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        company->setEnabled(false);
        auto* password = new QLineEdit(&dialog);
        password->setEchoMode(QLineEdit::Password);
        password->setMaxLength(20);
        password->setEnabled(false);
        auto* all = new QVBoxLayout(&dialog);
        auto* form = new QFormLayout;
        all->addLayout(form);
        for (const auto& [label, field] : {std::pair<const char*, QWidget*>{"سرور", server}, {"سال مالي", year},
                                           {"شرکت", company}, {"رمز عبور", password}})
            form->addRow(QString::fromUtf8(label), field);
        auto* buttons = new QHBoxLayout;
        all->addLayout(buttons);
        for (const char* caption : {"تاييد", "انصراف"})
            buttons->addWidget(new QPushButton(QString::fromUtf8(caption), &dialog));
    }
};

// The folders the program writes its layouts and exports into, made when
// missing, owner-only.
void bare_working_folders(const QString& home) {
    const QDir dir(home);
    for (const char* folder : {"layout_report", "layout_print", "backup_place", "export_place"}) {
        const QString path = dir.filePath(QString::fromLatin1(folder));
        if (!QFileInfo::exists(path) && dir.mkpath(path))
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

// From the program's start to the login window on screen. The program:
// its tables and forms declared, the login's controller (the server file,
// password.txt read), its main window made (menus, toolbar, status bar,
// timers), the working folders made and the login window shown over it.
// The bare side: password.txt read, the same main window built with plain
// Qt from the same tables, the same folders made and the same login window
// (its lists filled from the server file) shown.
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
            QFile fixed_company(QDir(home.path()).filePath(QStringLiteral("password.txt")));
            if (fixed_company.open(QIODevice::ReadOnly))
                fixed_company.readAll();
            bare_main_window main;
            bare_working_folders(home.path());
            bare_login_window login(&main.window, servers);
            login.dialog.show();
            QApplication::processEvents();
            login.dialog.hide();
            return true;
        });
}
BENCHMARK(startup_to_login_window)->Apply(in_rounds<20>);

// Both presses of OK on an up-to-date year database of many stock parts, up
// to the main window shown. The program: the year database opened and its
// schema checked, the user's and the company's rows read into the login
// state, the lookup lists started beside the window, the login row written,
// the main window made and shown with its caption, year and background.
// The bare side, the least a login does for the same: the year database
// opened, and on that one connection one trip of reads (what the login must
// make sure of: the schema's stamp, the review marks' titles, on the server
// the publication; the server's year databases, that a two-digit year's be
// renamed; the user's row, its password compared; the company's row;
// whether the help database is there), then the login row written (it waits
// for the password's comparison, which no statement makes: a bound password
// could reach the server's statement log), the same
// lists read beside the window on one thread and connection of their own,
// the bare main window with the same caption and year shown, the user's
// background (no help database: the built-in picture) centred in the area.
// Each side's lists are read whole, and each connection closed, untimed.
// Each side's longest stall of the window thread, from the press to the
// window shown, is reported (stall_ms, bare_stall_ms: the largest of the
// rounds).
void login_to_main_window(benchmark::State& state) {
    QTemporaryDir home;
    startup::installation_folder() = home.path();
    const db::connection_settings settings = bench_settings(QDir(home.path()).filePath(QStringLiteral("data")));
    // A year of this run's own, held for the run, so that two runs at once
    // on one server do not share it.
    static const int held = held_years::hold_free(1, settings);
    const QString year = QString::number(held);
    const QString database = db::year_database_name(year.toInt());
    declare_tables();
    {
        db::connection left(settings);  // by a run that broke off
        if (left.database_exists(database))
            left.drop_database(database);
    }
    startup::connect_year(settings, QStringLiteral("local"), year);
    held_years::mark(settings, database);  // for a later run, should this one break off
    db::shared().exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'c')"));
    db::shared().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, zarib_resize) VALUES (1, 1, 'u', '12345', 12)"));
    db::shared().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit) "
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                     "SELECT 1, CAST(i AS VARCHAR(20)), 'part ' || CAST(i AS VARCHAR(20)), 'u' FROM n"),
                      {bench_rows(100000)});
    settle_after_load(db::shared());
    main_window::register_lookup_lists();
    // What the login must make sure of besides the user's row, asked by hand
    // in one trip once the year is open: that the year's tables are as this
    // program declares them (the set-up's stamp), whether a review mark has
    // lost both its titles, and on the server whether the year is published.
    std::vector<db::sent_statement> checks;
    if (db::shared().kind() == db::backend::postgres) {
        const QString stamp = db::shared()
                                  .scalar(QStringLiteral("SELECT relname FROM pg_class WHERE relkind = 'S' AND "
                                                         "relname LIKE 'schema\\_stamp\\_%'"))
                                  .toString();
        checks.push_back({QStringLiteral("SELECT to_regclass(quote_ident(current_schema()) || '.' || ?) IS NOT NULL"),
                          {stamp}});
    } else {
        checks.push_back({QStringLiteral("PRAGMA user_version"), {}});
    }
    QStringList untitled;
    for (const char* table : {"tolid_setup", "stock_setup", "kharid_setup", "sale_setup", "nagad_setup", "hasab_setup"})
        untitled << QStringLiteral("SELECT 1 FROM ") + QLatin1String(table) +
                        QStringLiteral(" WHERE coalesce(title_red, '') = '' AND coalesce(title_green, '') = ''");
    checks.push_back({QStringLiteral("SELECT count(*) FROM (") + untitled.join(QStringLiteral(" UNION ALL ")) +
                          QStringLiteral(") AS untitled"),
                      {}});
    if (db::shared().kind() == db::backend::postgres)
        checks.push_back({QStringLiteral("SELECT count(*) FROM pg_publication"), {}});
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
            // One connection, to the year's database, and its reads in one
            // trip: what the login makes sure of, the server's year
            // databases (a two-digit year's would be renamed), the user's
            // row, the company's row and whether the help database is
            // there. The embedded database's list and help database are its
            // files.
            db::connection conn(settings, QStringLiteral("bare_login"));
            conn.open_database(database, false);
            const bool on_server = settings.kind == db::backend::postgres;
            std::vector<db::sent_statement> reads = checks;
            const std::size_t user_at = reads.size();
            reads.push_back({QStringLiteral("SELECT * FROM carbar WHERE company = ? AND serial = ?"), {1, 1}});
            reads.push_back({QStringLiteral("SELECT * FROM company WHERE serial = ?"), {1}});
            if (on_server) {
                reads.push_back({QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE 'account%' AND "
                                                "NOT datistemplate"),
                                 {}});
                reads.push_back({QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = 'help_account'"), {}});
            }
            const std::vector<db::row_set> read = conn.query_together(reads);
            const db::row_set& user = read[user_at];
            const db::row_set& company = read[user_at + 1];
            bool year_listed = false;
            bool help = false;
            if (on_server) {
                for (const QVariantList& r : read[user_at + 2].rows())
                    year_listed = year_listed || r.front().toString() == database;
                help = read[user_at + 3].field(0).toInt() > 0;
            } else {
                year_listed = conn.list_databases(QStringLiteral("account")).contains(database, Qt::CaseInsensitive);
                help = conn.database_exists(QStringLiteral("help_account"));
            }
            if (!year_listed)
                return passed(state, false, "the bare listing did not name the year");
            const bool found = user.record_count() == 1 && user.text(QStringLiteral("pass_word")) == QLatin1String("12345") &&
                               company.record_count() == 1;
            // The login row, once the password is known to match: the second
            // and last trip.
            conn.exec(QStringLiteral("INSERT INTO carbar_control (datetime, serial, name, amal, attach, company) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")), 1,
                       user.text(QStringLiteral("name")), QStringLiteral("ورود"), QStringLiteral("login"), 1});
            int parts = -1;
            std::thread lists([&] {
                db::connection own(settings, QStringLiteral("bare_lists"));
                own.open_database(database, false);
                for (const QString& name : main_window::cached_list_names()) {
                    int active_only = 0;
                    for (const auto& [list, setting] : {std::pair{"list_center", "center_setup"},
                                                        std::pair{"list_projeh", "projeh_setup"},
                                                        std::pair{"list_file_person", "file_setup"}})
                        if (name == QLatin1String(list))
                            active_only = own.scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(setting) +
                                                         QStringLiteral(" WHERE company = ? AND active = 1"),
                                                     {1})
                                                  .toInt() > 0;
                    const main_window::list_statement read = main_window::statement_of(own.sql(), name, 1, active_only);
                    const db::packed_columns rows = db::packed_columns::read(own, read.statement, read.params);
                    if (name == QLatin1String("list_part"))
                        parts = rows.record_count();
                }
            });
            bare_main_window main;
            main.active_year->setText(year);
            main.window.setWindowTitle(QStringLiteral(" ") + company.text(QStringLiteral("name")).trimmed() +
                                       QStringLiteral(" - ") + user.text(QStringLiteral("name")).trimmed());
            main.window.show();
            // No picture of the user's own and no help database: the built-in one.
            QPixmap picture;
            if (user.field(QStringLiteral("background")).toInt() != 1 && !help)
                picture = main_window::built_in_background();
            const QSize area = main.mdi->viewport()->size();
            QImage back(area, QImage::Format_RGB32);
            back.fill(QColor(0xC0, 0xC0, 0xC0));
            QPainter(&back).drawPixmap((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2,
                                       picture);
            main.mdi->setBackground(QBrush(QPixmap::fromImage(back)));
            QApplication::processEvents();
            t.stop();
            bare_stall = std::max(bare_stall, meter.longest_ms());
            lists.join();
            conn.close();
            return passed(state, found && parts == bench_rows(100000), "the bare login did not find the user or read the parts");
        });
    state.counters["stall_ms"] = stall;
    state.counters["bare_stall_ms"] = bare_stall;
    db::install_shared(nullptr);  // the login's connection, before the application goes
    db::connection(settings).drop_database(database);
}
BENCHMARK(login_to_main_window)->Apply(in_rounds<30>);

}  // namespace

int main(int argc, char** argv) {
    // The heap set as the program's application sets it, before any thread.
    ui::keep_freed_memory();
    return run_widget_benchmarks(argc, argv);
}
