// Report engine figures: laying out 10,000 rows into pages, painting them
// into a PDF, and both together as a print of that size costs. The layout is
// a typical production report: header lines and title, a row number and six
// columns of text and numbers with running totals, a page footer with page
// and running totals and the page number, a report footer with the grand totals.
#include "platform/report/layout.h"
#include "platform/report/pdf_output.h"
#include "platform/report/render.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

report::control cell(report::control_kind kind, const QString& name, int left, int width, const QString& field = {},
                     const QString& format = {}) {
    report::control c;
    c.kind = kind;
    c.name = name;
    c.left = left;
    c.width = width;
    c.height = 300;
    c.data_field = field;
    c.format = format;
    c.border = report::border_all;
    return c;
}

report::layout bench_layout() {
    using report::control_kind;
    report::layout l;
    l.name = QStringLiteral("bench_rep");
    l.page_header.height = 1500;
    for (int i = 1; i <= 3; ++i) {
        auto line = cell(control_kind::label, QStringLiteral("company_name%1").arg(i), 6500, 4500);
        line.top = (i - 1) * 300;
        line.text = QStringLiteral("هزينه هاي مواد");
        line.border = report::border_none;
        l.page_header.controls.push_back(line);
    }
    auto title = cell(control_kind::label, QStringLiteral("Label11"), 3000, 5000);
    title.top = 1000;
    title.text = QStringLiteral(" گزارش هزينه هاي مواد");
    title.align = report::horizontal_alignment::center;
    l.page_header.controls.push_back(title);
    l.detail.height = 300;
    l.detail.controls = {
        cell(control_kind::field, QStringLiteral("radif"), 10400, 600, QStringLiteral("serial")),
        cell(control_kind::field, QStringLiteral("part"), 8400, 2000, QStringLiteral("part")),
        cell(control_kind::field, QStringLiteral("name"), 5400, 3000, QStringLiteral("name")),
        cell(control_kind::field, QStringLiteral("quantity"), 4200, 1200, QStringLiteral("quantity"), QStringLiteral("###,##0.0#")),
        cell(control_kind::field, QStringLiteral("amount"), 2800, 1400, QStringLiteral("amount"), QStringLiteral("###,###")),
        cell(control_kind::summary, QStringLiteral("running"), 1200, 1600, QStringLiteral("amount"), QStringLiteral("###,###")),
        cell(control_kind::field, QStringLiteral("date"), 0, 1200, QStringLiteral("date")),
    };
    l.page_footer.height = 600;
    auto page_sum = cell(control_kind::summary, QStringLiteral("page_amount"), 2800, 1400, QStringLiteral("amount"),
                         QStringLiteral("###,###"));
    page_sum.scope = report::summary_scope::page;
    l.page_footer.controls = {
        page_sum,
        cell(control_kind::summary, QStringLiteral("total_amount"), 1200, 1600, QStringLiteral("amount"), QStringLiteral("###,###")),
        cell(control_kind::page_number, QStringLiteral("pagenum"), 5000, 800),
    };
    l.report_footer.height = 300;
    l.report_footer.controls = {
        cell(control_kind::summary, QStringLiteral("grand_amount"), 2800, 1400, QStringLiteral("amount"), QStringLiteral("###,###")),
    };
    return l;
}

report::row_table bench_rows(int count) {
    std::vector<QVariantList> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i)
        rows.push_back({i, QStringLiteral("01-%1").arg(i, 6, 10, QLatin1Char('0')),
                        QStringLiteral("هزينه هاي مواد %1").arg(i % 97), i * 1.25, i * 1000 + 0.5,
                        QStringLiteral("1402/05/%1").arg(i % 30 + 1, 2, 10, QLatin1Char('0'))});
    return report::row_table({QStringLiteral("serial"), QStringLiteral("part"), QStringLiteral("name"),
                              QStringLiteral("quantity"), QStringLiteral("amount"), QStringLiteral("date")},
                             std::move(rows));
}

report::page_settings a4_portrait() { return {}; }

void render_rows(benchmark::State& state) {
    const auto layout = bench_layout();
    const auto rows = bench_rows(static_cast<int>(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        auto doc = report::render_report(layout, rows, a4_portrait());
        pages = doc.page_count();
        benchmark::DoNotOptimize(doc);
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(render_rows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void write_pdf(benchmark::State& state) {
    const auto doc = report::render_report(bench_layout(), bench_rows(static_cast<int>(state.range(0))), a4_portrait());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench_rep.pdf"));
    for (auto _ : state) {
        if (!report::write_pdf(doc, path)) state.SkipWithError("the PDF could not be written");
    }
    state.counters["pages"] = doc.page_count();
    state.counters["pdf_kib"] = QFileInfo(path).size() / 1024.0;
}
BENCHMARK(write_pdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole print of 10,000 rows: pages laid out and written as a PDF.
void render_and_write_pdf(benchmark::State& state) {
    const auto layout = bench_layout();
    const auto rows = bench_rows(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench_rep.pdf"));
    for (auto _ : state) {
        auto doc = report::render_report(layout, rows, a4_portrait());
        if (!report::write_pdf(doc, path)) state.SkipWithError("the PDF could not be written");
    }
}
BENCHMARK(render_and_write_pdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // fonts and painting need the GUI
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
