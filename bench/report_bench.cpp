// Report engine figures: laying out 10,000 rows into pages, painting them
// into a PDF, and both together as a print of that size costs. The layout is
// a typical production report: header lines and title, a row number and six
// columns of text and numbers with running totals, a page footer with page
// and running totals and the page number, a report footer with the grand totals.
//
// The whole print is set against a bare QPdfWriter loop that draws the same
// strings at the same places with nothing else (no layout, no alignment, no
// borders): what the engine costs beyond Qt's own text drawing. Run one
// benchmark alone (--benchmark_filter) to read its peak memory: the
// "peak_mib" counter is the process's high-water mark.
#include "platform/report/layout.h"
#include "platform/report/page_spool.h"
#include "platform/report/pdf_output.h"
#include "platform/report/preview_window.h"
#include "platform/report/render.h"
#include "platform/report/text_shape.h"
#include "widget_bench_main.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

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

// The process's peak resident memory, in MiB.
double peak_mib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The whole print: pages laid out and written as a PDF, either with every
// page kept first (as the preview did before it spooled its pages) or
// streamed page by page.
void whole_print(benchmark::State& state, bool streamed) {
    const auto layout = bench_layout();
    const auto rows = bench_rows(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench_rep.pdf"));
    // Fonts are found and loaded once per process: not part of a print's cost.
    report::write_report_pdf(layout, bench_rows(200), a4_portrait(), {}, path);
    for (auto _ : state) {
        const bool written =
            streamed ? report::write_report_pdf(layout, rows, a4_portrait(), {}, path) == report::pdf_result::written
                     : report::write_pdf(report::render_report(layout, rows, a4_portrait()), path);
        if (!written) state.SkipWithError("the PDF could not be written");
    }
    state.counters["pdf_kib"] = QFileInfo(path).size() / 1024.0;
    state.counters["peak_mib"] = peak_mib();
}

void render_and_write_pdf(benchmark::State& state) { whole_print(state, false); }
BENCHMARK(render_and_write_pdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void stream_pdf(benchmark::State& state) { whole_print(state, true); }
BENCHMARK(stream_pdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The print as a user makes it: the report laid out into its preview (the
// pages spooled, the first on screen), then its PDF written from the
// preview, with the progress bar the preview shows.
void preview_pdf(benchmark::State& state) {
    const auto layout = bench_layout();
    const auto rows = bench_rows(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench_rep.pdf"));
    report::write_report_pdf(layout, bench_rows(200), a4_portrait(), {}, path);  // the same warming up
    int pages = 0;
    for (auto _ : state) {
        auto spool = report::spool_report(layout, rows, a4_portrait(), {});
        report::preview_window preview(std::move(*spool));
        pages = preview.pages().page_count();
        if (!preview.write_pdf(path)) state.SkipWithError("the PDF could not be written");
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kib"] = QFileInfo(path).size() / 1024.0;
    state.counters["peak_mib"] = peak_mib();
}
BENCHMARK(preview_pdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the bare loop draws: every text of every page, at its place, in its font.
struct bare_text {
    QPointF at;
    QString text;
    int font;
};

// The bare loop: QPdfWriter and QPainter::drawText of the same strings at the
// same places (the text's left edge and baseline as the engine placed them).
void bare_pdf_loop(benchmark::State& state) {
    const auto doc = report::render_report(bench_layout(), bench_rows(static_cast<int>(state.range(0))), a4_portrait());
    std::vector<QFont> fonts;
    std::map<std::tuple<QString, double, bool>, int> font_index;
    std::vector<std::vector<bare_text>> pages;
    for (const auto& page : doc.pages) {
        auto& texts = pages.emplace_back();
        for (const auto& item : page.items) {
            if (item.kind != report::item_kind::text || item.text.isEmpty()) continue;
            const auto key = std::make_tuple(item.font.family, item.font.size, item.font.bold);
            auto it = font_index.find(key);
            if (it == font_index.end()) {
                it = font_index.emplace(key, static_cast<int>(fonts.size())).first;
                fonts.push_back(report::font_of(item.font));
            }
            const QFontMetricsF metrics(fonts[static_cast<std::size_t>(it->second)]);
            const double width = metrics.horizontalAdvance(item.text);
            double x = item.rect.left();
            if (item.align == report::horizontal_alignment::right) x = item.rect.right() - width;
            else if (item.align == report::horizontal_alignment::center) x = item.rect.center().x() - width / 2;
            const double y = item.rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
            texts.push_back({QPointF(x, y), item.text, it->second});
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bare.pdf"));
    report::write_report_pdf(bench_layout(), bench_rows(200), a4_portrait(), {}, path);  // the same warming up
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(report::twips_per_inch);
        writer.setPageLayout(doc.page.page_layout());
        QPainter p(&writer);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            if (page > 0) writer.newPage();
            int font = -1;
            for (const auto& t : pages[page]) {
                if (t.font != font) p.setFont(fonts[static_cast<std::size_t>(font = t.font)]);
                p.drawText(t.at, t.text);
            }
        }
        p.end();
    }
    state.counters["pages"] = doc.page_count();
    state.counters["pdf_kib"] = QFileInfo(path).size() / 1024.0;
}
BENCHMARK(bare_pdf_loop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
