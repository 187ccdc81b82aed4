// The sewing unit's report (its progress, lines and wages tabs) over 20,000
// cutting sheets (TOLID_BENCH_ROWS) and 300,000 sewing lines, on the
// embedded database (or the server named by TOLID_TEST_DB=postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER). sewing_report_window: the
// user's path, "محاسبه" pressed in the report's window inside a main
// window's area until every row of every tab is in its grid and the lines
// drawn, in turn with the three hand-written statements on the window
// thread, their fields' texts into bare table views over the least model
// (bare_table.h), the first page drawn; with the peak memory of each side.
// sewing_report: the report's statements as the window computes them, in
// turn with the hand-written ones.
#include "bare_table.h"
#include "event_loop_stall.h"
#include "garment_bench_database.h"
#include "paired_rounds.h"
#include "process_memory.h"
#include "widget_bench_main.h"
#include "base_data/list_tables.h"
#include "garment/unit_reports/unit_reports.h"
#include "platform/db/free_memory.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/application.h"
#include "platform/ui/report/report_form.h"
#include "startup/error_report.h"
#include "startup/forms/show_form.h"

#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

using namespace garment;

constexpr int company = 1;
int cutting_sheets() { return bench_rows(20000); }
constexpr int operations = 15;  // sewing lines per cut batch: 300,000 in all
constexpr int products = 10;
constexpr int workers = 50;

struct bench_database : garment_bench_database {
    bench_database() : garment_bench_database(QStringLiteral("sewing_report_bench_db"), company) {
        // The window's lists (the workshops, the workers' groups).
        schema::catalogue lists;
        base_data::declare_base_data_tables(lists);
        schema::ensure_schema(*conn, lists);
        fill();
    }

    // Ten products with a routing of fifteen operations each; every cutting
    // sheet cuts its own batch of one product, and one sewing sheet per batch
    // sews each operation once, by one of fifty workers.
    void fill() {
        db::transaction t(*conn);
        db::statement part(*conn, QStringLiteral("INSERT INTO stock_part (company, number, name, active, active_product) "
                                                 "VALUES (?, ?, ?, 1, 1)"));
        db::statement routing(*conn, QStringLiteral("INSERT INTO tolid_cloth_dokht_riz (serial, company, part, radif, dokht, "
                                                    "money, line2, second, batel) VALUES (?, ?, ?, ?, ?, 150, 1.25, 30, 0)"));
        for (int p = 1; p <= products; ++p) {
            const QString code = QStringLiteral("P%1").arg(p);
            part.exec({company, code, QStringLiteral("محصول %1").arg(p)});
            for (int r = 1; r <= operations; ++r)
                routing.exec({p, company, code, r, QStringLiteral("عمليات %1").arg(r)});
        }
        db::statement person(*conn, QStringLiteral("INSERT INTO person_person (company, name, family, person) "
                                                   "VALUES (?, ?, 'خانواده', ?)"));
        for (int w = 1; w <= workers; ++w)
            person.exec({company, QStringLiteral("دوزنده %1").arg(w), QStringLiteral("W%1").arg(w)});
        db::statement cut(*conn, QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, date, company, serial_boresh, part, "
                                                "quantity, batel) VALUES (?, '1402/02/01', ?, ?, ?, 100, 0)"));
        db::statement line(*conn, QStringLiteral("INSERT INTO tolid_cloth_dokht (serial, date, company, part, person, riz, "
                                                 "quantity, fee, money, serial_boresh, batel) "
                                                 "VALUES (?, '1402/02/02', ?, ?, ?, ?, 10, 187.5, 1875, ?, 0)"));
        for (int s = 1; s <= cutting_sheets(); ++s) {
            const QString code = QStringLiteral("P%1").arg(1 + s % products);
            cut.exec({s, company, s, code});
            for (int r = 1; r <= operations; ++r)
                line.exec({s, company, code, QStringLiteral("W%1").arg(1 + (s + r) % workers), QString::number(r), s});
        }
        t.commit();
        settle_after_load(*conn);
    }
};

ui::report_filters year() {
    ui::report_filters f;
    f.set_text(QStringLiteral("mdate1"), QStringLiteral("1402/01/01"));
    f.set_text(QStringLiteral("mdate2"), QStringLiteral("1402/12/29"));
    return f;
}

// The three tabs' rows by one hand-written statement each.
std::vector<db::row_set> bare_statements(db::connection& conn) {
    const QVariantList range{company, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29")};
    std::vector<db::row_set> rows;
    // Progress: the weighted pieces sewn per batch and product, joined to
    // the valid cutting sheets.
    rows.push_back(conn.query(
        QStringLiteral("SELECT B.serial, B.date, B.serial_boresh, B.quantity, T.done FROM tolid_cloth_boresh B JOIN "
                       "(SELECT L.serial_boresh, L.part, sum(R.line2 * L.quantity) AS done FROM tolid_cloth_dokht L "
                       "JOIN tolid_cloth_dokht_riz R ON R.company = L.company AND R.part = L.part AND "
                       "CAST(R.radif AS VARCHAR(20)) = L.riz WHERE L.company = ? AND L.batel = 0 AND L.date >= ? "
                       "AND L.date <= ? GROUP BY L.serial_boresh, L.part) T ON T.serial_boresh = B.serial_boresh "
                       "AND T.part = B.part WHERE B.company = ? AND B.batel = 0 ORDER BY B.serial"),
        range + QVariantList{company}));
    // Lines: every line with its worker, its operation's name and its
    // product's name, in the tab's order. Of the forms tried, the one
    // both back ends read fastest: the names of the products and of
    // the routing's operations grouped once and joined (the embedded
    // database then reads the lines product by product, each worker
    // and operation found by its key, and sorts them once).
    rows.push_back(conn.query(
        QStringLiteral("SELECT L.money, L.fee, L.quantity, L.riz, N.family, N.name, O.dokht, P.name, "
                       "L.serial_boresh, L.date, L.serial, L.person, L.part FROM tolid_cloth_dokht L "
                       "JOIN person_person N ON N.company = L.company AND N.person = L.person "
                       "JOIN (SELECT company, number, max(name) AS name FROM stock_part GROUP BY company, number) P "
                       "ON P.company = L.company AND P.number = L.part "
                       "LEFT JOIN (SELECT company, part, CAST(radif AS VARCHAR(20)) AS riz, min(dokht) AS dokht "
                       "FROM tolid_cloth_dokht_riz GROUP BY company, part, CAST(radif AS VARCHAR(20))) O "
                       "ON O.company = L.company AND O.part = L.part AND O.riz = L.riz "
                       "WHERE L.company = ? AND L.batel = 0 AND L.date >= ? AND L.date <= ? "
                       "ORDER BY L.person, L.serial, L.riz"),
        range));
    // Wages: the sums per worker.
    rows.push_back(conn.query(
        QStringLiteral("SELECT sum(L.money), sum(L.quantity), N.name, N.family, L.person FROM tolid_cloth_dokht L CROSS JOIN "
                       "person_person N WHERE N.company = L.company AND N.person = L.person AND L.company = ? AND "
                       "L.batel = 0 AND L.date >= ? AND L.date <= ? GROUP BY L.person, N.name, N.family "
                       "ORDER BY L.person"),
        range));
    return rows;
}

// The report as the window computes it, in turn with one hand-written
// GROUP BY per tab.
void sewing_report(benchmark::State& state) {
    db::connection& conn = *kept<bench_database>().conn;
    const ui::report_filters f = year();
    alternate(
        state,
        [&] {
            const ui::report_results r = compute_unit_report(report_unit::sewing, f, conn);
            return passed(state, r.size() == 3 && r[0].record_count() == cutting_sheets(),
                          "the report did not find every batch");
        },
        [&] {
            const std::vector<db::row_set> rows = bare_statements(conn);
            benchmark::DoNotOptimize(rows);
            return true;
        });
}
BENCHMARK(sewing_report)->Apply(in_rounds<5>);

// The report's window opened from the forms inside a main window's area,
// as the user opens it, over the bench's database on a shared connection.
struct report_window {
    bench_database& d = kept<bench_database>();
    QMainWindow window;
    QMdiArea* area = nullptr;
    ui::report_form* form = nullptr;

    report_window() {
        auto& s = startup::login_state_mut();
        s.user_serial = 1;
        s.login_date = QStringLiteral("1403/02/10");
        s.layout_report_folder = d.dir.path() + QStringLiteral("/grids");
        QDir().mkpath(s.layout_report_folder);
        auto shared = std::make_unique<db::connection>(bench_settings(d.dir.path()), QStringLiteral("shared"));
        shared->open_database(d.name, false);
        db::install_shared(std::move(shared));
        area = new QMdiArea(&window);
        window.setCentralWidget(area);
        window.resize(1400, 900);
        window.show();
        startup::init_forms();
        register_unit_reports();
        startup::set_mdi_area(area);
        startup::set_modal_runner([](QWidget*) {});
        startup::set_notice_hook([](const QString& text) { qWarning("notice: %s", qPrintable(text)); });
        startup::show_form(unit_report_form(report_unit::sewing));
        form = startup::loaded_form_as<ui::report_form>(unit_report_form(report_unit::sewing));
        settle();
    }
    ~report_window() {
        for (QWidget* f : startup::loaded_forms())
            startup::unload_form(f);
        startup::set_mdi_area(nullptr);
        db::install_shared(nullptr);
    }
    // Every tab's rows in its grid.
    bool listed_whole() const {
        return form->grid(0)->data_row_count() == cutting_sheets() &&
               form->grid(1)->data_row_count() == cutting_sheets() * operations &&
               form->grid(2)->data_row_count() == workers;
    }
};

// "محاسبه" pressed in the open window, the lines' tab in front, until every
// tab's rows are in its grid and the lines drawn after; in turn with the
// three hand-written statements on the window thread, their fields' texts
// into bare views over the least model, each view's first page drawn.
// peak_mib, bare_peak_mib: each side's peak of resident memory above what
// the program held before it (base_mib, the window open and empty; the
// median of the rounds);
// stall_ms the longest the window did not answer on the path.
void sewing_report_window(benchmark::State& state) {
    report_window& w = kept<report_window>();
    db::connection& conn = *w.d.conn;
    if (auto* tabs = w.form->findChild<QTabWidget*>())
        tabs->setCurrentIndex(1);
    std::vector<double> base, peak, bare_peak, stalls;
    alternate(
        state,
        [&](lap& t) {
            ui::item_grid* lines = w.form->grid(1);
            // The last round's rows gone first, so that the path starts
            // from the window as it opened, as the bare side does.
            w.form->clear();
            at_rest();
            base.push_back(status_mib("VmRSS:"));
            paint_count* painted = new paint_count(lines->viewport());
            stall_meter meter;
            t.restart();
            QTest::mouseClick(w.form->m_calc, Qt::LeftButton);
            int before = painted->painted;
            const bool whole = meter.run_until([&] {
                if (w.form->listing() || !w.listed_whole())
                    return false;
                // Drawn once the last rows are in.
                if (before < 0)
                    return painted->painted > 0;
                painted->painted = 0;
                before = -1;
                lines->viewport()->update();
                return false;
            }, 120000);
            t.stop();
            delete painted;
            stalls.push_back(meter.longest_ms());
            peak.push_back(status_mib("VmHWM:") - base.back());
            if (!whole)
                qWarning("the window listed %d, %d and %d rows", w.form->grid(0)->data_row_count(),
                         w.form->grid(1)->data_row_count(), w.form->grid(2)->data_row_count());
            return passed(state, whole && w.listed_whole(), "the window did not list every row");
        },
        [&] {
            w.form->clear();
            at_rest();
            const double bare_base = status_mib("VmRSS:");
            bool shown = true;
            {
                const std::vector<db::row_set> read = bare_statements(conn);
                for (const db::row_set& rows : read)
                    shown = bare_rows_shown(rows) && shown;
                shown = shown && read.size() == 3 && read[1].record_count() == cutting_sheets() * operations;
            }
            bare_peak.push_back(status_mib("VmHWM:") - bare_base);
            return passed(state, shown, "the bare views were not filled");
        });
    state.counters["lines"] = cutting_sheets() * operations;
    state.counters["base_mib"] = median_of_rounds(base);
    state.counters["peak_mib"] = median_of_rounds(peak);
    state.counters["bare_peak_mib"] = median_of_rounds(bare_peak);
    report_stalls(state, stalls);
}
BENCHMARK(sewing_report_window)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) {
    // As the program's application object does.
    ui::keep_freed_memory();
    return run_widget_benchmarks(argc, argv);
}
