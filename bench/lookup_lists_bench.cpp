// The shared lookup lists over a large company: TOLID_BENCH_ROWS partners
// (400,000 by default), a quarter as many stock parts and a twentieth as
// many cutting sheets, against an empty company, on the back end named by
// TOLID_TEST_DB (postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
//
// - login_memory: the resident set the login adds, from both presses of OK
//   to the main window shown with every list it reads beside the window in,
//   into the large year and into an empty one in turn (large_mb, empty_mb,
//   their medians, and grown_mb, the median of the rounds' differences).
//   The heap is set as the program sets it, and what the login freed counts
//   until the program itself hands it back.
// - window_opening/<name>: a window opened through the program's registry
//   into the main window over the large year, its longest stall of the
//   window thread from the opening to its first screen painted (stall_ms,
//   the rounds' median), against the same window in bare Qt
//   (bare_stall_ms): every control the opened window holds, in its place
//   with its text, entries and shown cells, built as plain Qt widgets, its
//   first screen's rows read by hand-written statements (window_replica.h).
//   controls: how many controls the window holds.
// - partner_drop_down: the first opening of the caller ID window's partner
//   drop-down over every partner (stall_ms), against a bare editable combo
//   box over a string list model of as many names, its entries not
//   measured (bare_stall_ms).
// - product_drop_down: the same for the cutting sheet's product drop-down
//   over every part.
#include "app/areas.h"
#include "bench_settings.h"
#include "held_years.h"
#include "event_loop_stall.h"
#include "main_window/lookup_lists.h"
#include "main_window/main_tolid.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_controller.h"
#include "startup/login/login_session.h"
#include "startup/login_state.h"
#include "paired_rounds.h"
#include "platform/ui/report/report_form.h"
#include "widget_bench_main.h"
#include "window_replica.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QStringListModel>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int company = 1;

int partners() { return bench_rows(400000); }
int parts() { return std::max(1, partners() / 4); }
int cutting_sheets() { return std::max(1, partners() / 20); }

// The process's resident set in megabytes.
double resident_mb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return double(fields.value(1).toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Rows numbered 1 to `count` for an INSERT ... SELECT of both back ends.
QString numbers(int count) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count);
}

// Two years of the run's own (held_years.h): one of a large company, one of
// an empty one, each with the user and the company; dropped again at the
// end.
struct two_years {
    QTemporaryDir home;
    db::connection_settings settings;
    QString large, empty;
    startup::server_file servers;

    two_years() {
        startup::installation_folder() = home.path();
        settings = bench_settings(QDir(home.path()).filePath(QStringLiteral("data")));
        const int base = held_years::hold_free(2, settings);
        large = QString::number(base);
        empty = QString::number(base + 1);
        servers.servers = {QStringLiteral("local")};
        servers.years = {large, empty};
        for (const QString& year : {large, empty}) {
            drop(year);
            startup::connect_year(settings, QStringLiteral("local"), year);
            held_years::mark(settings, db::year_database_name(year.toInt()));  // should this run break off
            db::connection& c = db::shared();
            c.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (?, 'c')"), {company});
            c.exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, zarib_resize) "
                                  "VALUES (1, ?, 'u', '12345', 12)"),
                   {company});
            if (year == large)
                fill(c);
            db::shared().close();
        }
    }
    ~two_years() {
        db::install_shared(nullptr);
        drop(large);
        drop(empty);
    }
    void drop(const QString& year) {
        db::connection left(settings);
        const QString name = db::year_database_name(year.toInt());
        if (left.database_exists(name))
            left.drop_database(name);
    }
    static void fill(db::connection& c) {
        db::transaction t(c);
        c.exec(QStringLiteral("INSERT INTO file_person (company, serial, name, family, laghab, no_person, char_name, "
                              "active) ") +
                   numbers(partners()) +
                   QStringLiteral("SELECT ?, CAST(i AS VARCHAR(10)), 'name ' || CAST(i AS VARCHAR(10)), "
                                  "'family ' || CAST(i AS VARCHAR(10)), '', 1, 'h', 1 FROM n"),
               {company});
        c.exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, name, level_hasab, debit, credit, person) ") +
                   numbers(partners()) +
                   QStringLiteral("SELECT ?, '101/1/' || CAST(i AS VARCHAR(10)), 'account ' || CAST(i AS VARCHAR(10)), "
                                  "5, i, 0, CAST(i AS VARCHAR(10)) FROM n"),
               {company});
        c.exec(QStringLiteral("INSERT INTO person_person (company, person, name, family) ") + numbers(partners() / 10) +
                   QStringLiteral("SELECT ?, CAST(i AS VARCHAR(10)), 'worker', CAST(i AS VARCHAR(10)) FROM n"),
               {company});
        c.exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit, active, active_mavad, "
                              "active_product) ") +
                   numbers(parts()) +
                   QStringLiteral("SELECT ?, CAST(i AS VARCHAR(20)), 'part ' || CAST(i AS VARCHAR(20)), 'u', 1, 1, 1 "
                                  "FROM n"),
               {company});
        c.exec(QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, company, date, serial_boresh, part, quantity, "
                              "cargah, batel) ") +
                   numbers(cutting_sheets()) +
                   QStringLiteral("SELECT i, ?, '1402/01/05', i, CAST(1 + i % 50 AS VARCHAR(20)), 10, 'w', 0 FROM n"),
               {company});
        t.commit();
        c.exec_direct(QStringLiteral("ANALYZE"));
    }

    // Both presses of OK into `year`, the main window shown, and every list
    // read beside the window in.
    std::unique_ptr<main_window::main_tolid> log_in(const QString& year) {
        startup::login_controller controller(home.path(), settings, servers, QStringLiteral("ندارد"));
        controller.press(QStringLiteral("local"), year, company, QString());
        if (controller.press(QStringLiteral("local"), year, company, QStringLiteral("12345")).what !=
            startup::login_controller::outcome::logged_in)
            return nullptr;
        auto window = std::make_unique<main_window::main_tolid>();
        window->set_login_caption();
        window->show();
        QApplication::processEvents();
        for (const QString& name : main_window::cached_list_names())
            while (!main_window::list_in(name))
                QApplication::processEvents(QEventLoop::AllEvents, 5);
        return window;
    }
    static void log_out(std::unique_ptr<main_window::main_tolid> window) {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main_window::forget_cached_lists();
        db::shared().close();
    }
};

two_years& years() {
    static two_years y;
    return y;
}

void login_memory(benchmark::State& state) {
    two_years& y = years();
    std::vector<double> large, empty, grown;
    bool large_first = true;
    for (auto _ : state) {
        double mb[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            const bool is_large = (side == 0) == large_first;
            // From rest: what the rounds before freed given back first.
            malloc_trim(0);
            const double before = resident_mb();
            auto window = y.log_in(is_large ? y.large : y.empty);
            if (!window) {
                state.SkipWithError("login failed");
                return;
            }
            mb[is_large ? 0 : 1] = resident_mb() - before;
            if (is_large && main_window::current_list(db::shared(), QStringLiteral("list_file_person")).record_count() !=
                                partners()) {
                state.SkipWithError("the partners are not listed");
                return;
            }
            two_years::log_out(std::move(window));
        }
        large.push_back(mb[0]);
        empty.push_back(mb[1]);
        grown.push_back(mb[0] - mb[1]);
        state.SetIterationTime(1);
        large_first = !large_first;
    }
    state.counters["large_mb"] = median_of_rounds(large);
    state.counters["empty_mb"] = median_of_rounds(empty);
    state.counters["grown_mb"] = median_of_rounds(grown);
    state.counters["load"] = paired_rounds::load_average();
}
BENCHMARK(login_memory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench_rounds(5));

// What a window reads for its first screen, as hand-written statements on
// the indexes the tables have, each kept prepared from round to round as
// the program keeps its statements: the caller ID window the last day of
// calls, the day book the first and last day of its entries, the
// production programme the company's contracts, its programmes and the
// largest number, the sewing report the first and last day of its lines.
struct first_reads {
    std::vector<std::unique_ptr<QSqlQuery>> reads;

    first_reads(const QString& form, QSqlDatabase h) {
        QStringList sql;
        if (form == QLatin1String("monshi_caller_id"))
            sql << QStringLiteral("SELECT max(date) FROM telephone WHERE company = ?");
        else if (form == QLatin1String("monshi_rozaneh_book"))
            sql << QStringLiteral("SELECT min(date), max(date) FROM monshi_rozaneh WHERE company = ?");
        else if (form == QLatin1String("tolid_program"))
            sql << QStringLiteral("SELECT G.mozoh, coalesce(trim(coalesce(F.family, '') || ' ' || coalesce(F.name, '') "
                                  "|| ' ' || coalesce(F.laghab, '')), ''), G.date, G.number FROM gharar_sanad G "
                                  "LEFT JOIN file_person F ON F.serial = G.person AND F.company = G.company "
                                  "WHERE G.company = ? AND G.final = '1' ORDER BY G.number")
                << QStringLiteral("SELECT DISTINCT T.serial, T.date, T.person, T.attach, T.factory, "
                                  "trim(coalesce(F.family, '') || ' ' || coalesce(F.name, '') || ' ' || "
                                  "coalesce(F.laghab, '')) FROM tolid_program T JOIN file_person F ON "
                                  "F.serial = T.person AND F.company = T.company WHERE T.company = ? ORDER BY T.serial")
                << QStringLiteral("SELECT max(serial) FROM tolid_program WHERE company = ?");
        else if (form == QLatin1String("tolid_cloth_dokht_list"))
            sql << QStringLiteral("SELECT (SELECT min(date) FROM tolid_cloth_dokht WHERE company = ?), "
                                  "(SELECT max(date) FROM tolid_cloth_dokht WHERE company = ?)");
        for (const QString& statement : sql) {
            auto q = std::make_unique<QSqlQuery>(h);
            q->setForwardOnly(true);
            q->prepare(statement);
            reads.push_back(std::move(q));
        }
    }
    // Every row of every read, as the texts a window shows.
    bool read(std::vector<QStringList>& rows) {
        for (auto& q : reads) {
            for (int i = q->lastQuery().count(u'?'); i > 0; --i)
                q->addBindValue(company);
            if (!q->exec())
                return false;
            const int columns = q->record().count();
            while (q->next()) {
                QStringList row;
                for (int c = 0; c < columns; ++c)
                    row << q->value(c).toString().trimmed();
                rows.push_back(std::move(row));
            }
            q->finish();
        }
        return true;
    }
};

void window_opening(benchmark::State& state, const char* form) {
    two_years& y = years();
    auto window = y.log_in(y.large);
    if (!window) {
        state.SkipWithError("login failed");
        return;
    }
    const QString name = QString::fromLatin1(form);
    QMdiArea* area = startup::mdi_area();
    // The window's shape, from one opening through the program before the
    // rounds (which also warms both sides' first use).
    startup::show_form(name);
    QApplication::processEvents();
    QWidget* first = startup::loaded_form(name);
    auto* first_sub = first ? qobject_cast<QMdiSubWindow*>(first->parentWidget()) : nullptr;
    if (!first_sub || !area) {
        state.SkipWithError("the window did not open in the main window's area");
        return;
    }
    widget_shape shape = shape_of(*first);
    shape.icon = first_sub->windowIcon();
    const QRect frame = first_sub->geometry();
    const Qt::WindowStates states = first_sub->windowState();
    startup::unload_form(first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    first_reads reads(name, db::shared().handle());
    // The bare window: its reads, then its controls shown with what they
    // read, painted. Null when a read failed.
    const auto open_bare = [&]() -> QMdiSubWindow* {
        std::vector<QStringList> rows;
        if (!reads.read(rows))
            return nullptr;
        QMdiSubWindow* sub = open_shape(shape, *area, frame, states);
        // A read's rows go where the window shows them: a first line box
        // takes a single value.
        if (!rows.empty())
            if (auto* box = sub->widget()->findChild<QLineEdit*>())
                box->setText(rows.front().value(0));
        QApplication::processEvents();
        return sub;
    };
    const auto close_bare = [](QMdiSubWindow* sub) {
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    if (QMdiSubWindow* sub = open_bare())
        close_bare(sub);
    std::vector<double> stalls, bare_stalls;
    alternate(
        state,
        [&](lap& t) {
            stall_meter meter;
            startup::show_form(name);
            QApplication::processEvents();
            t.stop();
            stalls.push_back(meter.longest_ms());
            QWidget* opened = startup::loaded_form(name);
            startup::unload_form(opened);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return passed(state, opened != nullptr, "the window did not open");
        },
        [&](lap& t) {
            stall_meter meter;
            QMdiSubWindow* sub = open_bare();
            t.stop();
            bare_stalls.push_back(meter.longest_ms());
            if (!sub)
                return passed(state, false, "the bare reads failed");
            close_bare(sub);
            return true;
        });
    state.counters["stall_ms"] = median_of_rounds(stalls);
    state.counters["bare_stall_ms"] = median_of_rounds(bare_stalls);
    state.counters["controls"] = controls_in(shape);
    two_years::log_out(std::move(window));
}
BENCHMARK_CAPTURE(window_opening, monshi_caller_id, "monshi_caller_id")->Apply(in_rounds<15>);
BENCHMARK_CAPTURE(window_opening, monshi_rozaneh_book, "monshi_rozaneh_book")->Apply(in_rounds<15>);
BENCHMARK_CAPTURE(window_opening, tolid_program, "tolid_program")->Apply(in_rounds<15>);
BENCHMARK_CAPTURE(window_opening, tolid_cloth_dokht_list, "tolid_cloth_dokht_list")->Apply(in_rounds<15>);

// The first opening of the drop-down `box_of` finds in the window `name`,
// opened afresh each round (stall_ms), against a bare editable combo box
// over a string list model of the texts `bare_names` (bare_stall_ms). The
// drop-down must list `entries` rows.
void first_drop_down_opening(benchmark::State& state, const QString& name,
                             const std::function<QComboBox*(QWidget*)>& box_of, const QStringList& bare_names,
                             int entries) {
    two_years& y = years();
    auto window = y.log_in(y.large);
    if (!window) {
        state.SkipWithError("login failed");
        return;
    }
    std::vector<double> stalls, bare_stalls;
    alternate(
        state,
        [&](lap& t) {
            t.restart();
            startup::show_form(name);
            QApplication::processEvents();
            QWidget* form = startup::loaded_form(name);
            QComboBox* box = form ? box_of(form) : nullptr;
            if (!box)
                return passed(state, false, "the window did not open");
            t.restart();
            stall_meter meter;
            box->showPopup();
            QApplication::processEvents();
            t.stop();
            stalls.push_back(meter.longest_ms());
            const bool listed = box->count() == entries;
            box->hidePopup();
            startup::unload_form(form);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return passed(state, listed, "the drop-down did not list every entry");
        },
        [&](lap& t) {
            auto* w = new QWidget(window.get());
            auto* box = new QComboBox(w);
            box->setEditable(true);
            // Qt's own quick way with a long list: no measuring of every
            // entry, for the box nor for its list.
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            if (auto* plain = qobject_cast<QListView*>(box->view()))
                plain->setUniformItemSizes(true);
            w->show();
            QApplication::processEvents();
            t.restart();
            stall_meter meter;
            box->setModel(new QStringListModel(bare_names, box));
            box->showPopup();
            QApplication::processEvents();
            t.stop();
            bare_stalls.push_back(meter.longest_ms());
            box->hidePopup();
            delete w;
            return true;
        });
    state.counters["stall_ms"] = median_of_rounds(stalls);
    state.counters["bare_stall_ms"] = median_of_rounds(bare_stalls);
    two_years::log_out(std::move(window));
}

void partner_drop_down(benchmark::State& state) {
    QStringList names;
    for (int i = 1; i <= partners(); ++i)
        names << QStringLiteral("family %1 name %1").arg(i);
    first_drop_down_opening(
        state, QStringLiteral("monshi_caller_id"),
        [](QWidget* form) {
            auto* report = dynamic_cast<ui::report_form*>(form);
            return report ? report->list_box(QStringLiteral("person_list")) : nullptr;
        },
        names, partners());
}
BENCHMARK(partner_drop_down)->Apply(in_rounds<5>);

// The cutting sheet's product drop-down over every part.
void product_drop_down(benchmark::State& state) {
    QStringList names;
    for (int i = 1; i <= parts(); ++i)
        names << QStringLiteral("part %1").arg(i);
    first_drop_down_opening(
        state, QStringLiteral("tolid_cloth_boresh"),
        [](QWidget* form) { return form->findChild<QComboBox*>(QStringLiteral("part_list")); }, names, parts());
}
BENCHMARK(product_drop_down)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The heap set as the program's application sets it.
    ui::keep_freed_memory();
    QApplication app(argc, argv);
    ui::use_program_style();
    startup::init_forms();
    register_areas();
    return run_chosen_benchmarks(argc, argv);
}
