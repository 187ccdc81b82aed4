// Every statement of the garment units' reports (the five finishing units,
// cutting, sewing and repair), and every production report form's
// calculation, over a year's lines at three sizes: 10,000, 100,000 and
// 1,000,000 lines in each unit's sheets and in the final cards' material
// lines (TOLID_BENCH_ROWS, then ten and a hundred times it), a tenth as many
// cutting sheets and cards, 1,000 workers and 100,101 parts (at most ten
// parts a line of the smallest size), on the embedded database or the server
// named by TOLID_TEST_DB. Each statement's (each calculation's) median time
// of five rounds (TOLID_BENCH_ROUNDS) at each size, the growth from each size
// to the next, and the load average: a statement that reads one table once
// per row of another grows a hundred times or more where the lines grow ten
// times. The production reports are walked as the program registers them:
// each report form whose calculation reads only its filters, its date ranges
// over the whole year.
#include "garment_bench_database.h"
#include "unit_report_company.h"
#include "garment/unit_reports/stage_unit_reports.h"
#include "garment/unit_reports/unit_reports.h"
#include "platform/db/db_error.h"
#include "platform/ui/report/report_form.h"
#include "production_reports/area/production_reports_area.h"
#include "schema/ensure_schema.h"
#include "startup/forms/show_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using namespace garment;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double load_average() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readLine().split(' ').value(0).toDouble() : 0;
}

struct report_statements {
    QString report;
    std::vector<db::sent_statement> statements;
};

std::vector<report_statements> every_report(const db::dialect& d) {
    ui::report_filters f;
    f.set_text(QStringLiteral("mdate1"), QStringLiteral("1402/01/01"));
    f.set_text(QStringLiteral("mdate2"), QStringLiteral("1402/12/29"));
    std::vector<report_statements> out;
    for (const stage& s : stages())
        out.push_back({stage_report_form(s), stage_report_statements(s, f, d)});
    for (report_unit unit : {report_unit::cutting, report_unit::sewing, report_unit::repair})
        out.push_back({unit_report_form(unit), unit_report_statements(unit, f, d)});
    return out;
}

// A production report form's calculation with the filters it would read:
// the form's own, every date range over the year.
struct form_report {
    QString report;
    ui::compute_function compute;
    ui::report_filters filters;
};

std::vector<form_report> production_report_forms() {
    production_reports::register_production_reports_forms();
    // A form's load reads nothing it needs here (its lists are read when
    // they drop down): a notice of its load, without a database, closes
    // unseen.
    const startup::modal_runner kept = startup::set_modal_runner([](QWidget*) {});
    std::vector<form_report> out;
    for (const QString& name : startup::registered_forms(startup::form_kind::child)) {
        QWidget* w = startup::load_form(name);
        if (auto* form = dynamic_cast<ui::report_form*>(w); form && form->declaration().compute) {
            ui::report_filters f = form->filters();
            for (const ui::filter_spec& spec : form->declaration().filters)
                if (spec.kind == ui::filter_kind::date_pair) {
                    f.set_text(spec.name, QStringLiteral("1402/01/01"));
                    f.set_text(spec.name2, QStringLiteral("1402/12/29"));
                }
            out.push_back({name, form->declaration().compute, f});
        }
        if (w)
            startup::unload_form(w);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    startup::set_modal_runner(kept);
    return out;
}

// The median of `rounds` runs of `run`, in milliseconds; a negative time
// when it failed (said on the error stream).
template <class Run>
double timed(int rounds, const QString& what, Run run) {
    std::vector<double> ms;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        try {
            run();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(what), e.what());
            return -1;
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<form_report> forms = production_report_forms();
    const int smallest = bench_rows(10000);
    const int rounds = std::max(1, bench_rounds(5));
    const std::vector<int> sizes{smallest, smallest * 10, smallest * 100};
    // Each statement's median at each size, by report and place.
    std::map<std::pair<QString, std::size_t>, std::vector<double>> times;
    std::vector<std::pair<QString, std::size_t>> order;
    for (int lines : sizes) {
        garment_bench_database data(QStringLiteral("report_growth_bench_%1").arg(lines), 1);
        db::connection& conn = *data.conn;
        unit_report_company company;
        company.parts = std::min(100101, smallest * 10);
        company.lines = lines;
        company.sheets = std::max(1, lines / 10);
        company.card_lines = lines;
        {
            schema::catalogue c;
            production_reports::declare_production_reports_tables(c);
            schema::ensure_schema(conn, c);
        }
        company.fill(conn);
        for (const report_statements& r : every_report(conn.sql())) {
            for (std::size_t i = 0; i < r.statements.size(); ++i) {
                std::vector<double> ms;
                for (int round = 0; round < rounds; ++round) {
                    QElapsedTimer t;
                    t.start();
                    try {
                        const db::row_set rows = conn.query(r.statements[i].sql, r.statements[i].params);
                        if (rows.record_count() == 0) {
                            std::fprintf(stderr, "%s statement %zu found no row\n", qPrintable(r.report), i);
                            return 1;
                        }
                    } catch (const std::exception& e) {
                        std::fprintf(stderr, "%s statement %zu failed: %s\n", qPrintable(r.report), i, e.what());
                        return 1;
                    }
                    ms.push_back(double(t.nsecsElapsed()) / 1e6);
                }
                const auto key = std::make_pair(r.report, i);
                if (times[key].empty())
                    order.push_back(key);
                times[key].push_back(median(ms));
            }
        }
        for (const form_report& r : forms) {
            const auto key = std::make_pair(r.report, std::size_t(0));
            if (times[key].empty())
                order.push_back(key);
            times[key].push_back(timed(rounds, r.report, [&] { r.compute(r.filters, conn); }));
        }
        std::printf("filled and read %d lines a unit (%s)\n", lines, conn.kind() == db::backend::postgres ? "server" : "embedded");
        std::fflush(stdout);
    }
    std::printf("\n%-28s %3s %12s %12s %12s %8s %8s\n", "report", "#", "ms", "ms x10", "ms x100", "growth", "growth");
    for (const auto& key : order) {
        const std::vector<double>& t = times[key];
        if (*std::min_element(t.begin(), t.end()) < 0) {
            std::printf("%-28s %3zu %12s\n", qPrintable(key.first), key.second, "failed");
            continue;
        }
        std::printf("%-28s %3zu %12.1f %12.1f %12.1f %8.1f %8.1f\n", qPrintable(key.first), key.second, t[0], t[1], t[2],
                    t[1] / std::max(t[0], 1e-3), t[2] / std::max(t[1], 1e-3));
    }
    std::printf("lines %d / %d / %d, %d rounds, medians; load %.2f\n", sizes[0], sizes[1], sizes[2], rounds, load_average());
    return 0;
}
