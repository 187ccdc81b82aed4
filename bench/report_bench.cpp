// Report engine figures: painting laid-out rows into a PDF, and laying out
// and painting them together as a print, at 10,000, 100,000 and 1,000,000
// rows (TOLID_BENCH_ROWS, ten and a hundred times it). The layout is
// a typical production report: header lines and title, a row number and six
// columns of text and numbers with running totals, a page footer with page
// and running totals and the page number, a report footer with the grand totals.
//
// The whole print is set against a bare QPdfWriter loop that draws the same
// strings at the same places with nothing else (no layout, no alignment, no
// borders), as fast as Qt draws them: each text shaped once into its glyph
// runs and kept, then drawn as glyphs, as the engine keeps its shaped texts.
// What the engine costs beyond Qt's own glyph drawing. Beside the times:
// what the print is handed holds (held_mib: the rows, or the pages of the
// write alone), and the most the process's resident memory rose over the
// print (print_peak_mib, the highest of its rounds), so that a path that
// keeps every page shows it. The memory freed before the print is given
// back first, and what the print's allocations touch of it again counts:
// an upper bound of what the print holds, the higher the more the bare
// loop's rounds freed. "peak_mib" is the process's high-water mark, the
// bare loop's kept texts and glyphs of every size among it.
#include "platform/report/layout.h"
#include "platform/report/page_spool.h"
#include "platform/report/pdf_output.h"
#include "platform/report/preview_window.h"
#include "platform/report/render.h"
#include "platform/report/text_shape.h"
#include "paired_rounds.h"
#include "process_memory.h"
#include "widget_bench_main.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <cmath>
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

report::row_table sample_rows(int count) {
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

// What the bare loop draws: every text of every page, at its place (the top
// left corner of its line), in its font and direction.
struct bare_text {
    QPointF at;
    QString text;
    int font;
    bool right_to_left;
};

// The bare loop: QPdfWriter and QPainter::drawGlyphRun of the same strings
// at the same places (the text's left edge and line as the engine placed
// them), prepared once per size from the engine's pages. A text is shaped
// the first time it is drawn and its glyph runs kept for every later
// drawing, in this print and the next, as a program that draws its texts
// fastest keeps them; its glyphs go out in the order every reader reads
// back, a run at each change of font, as any PDF that is to be read must.
struct bare_loop {
    report::page_settings page;
    std::vector<QFont> fonts;
    std::vector<std::vector<bare_text>> pages;
    // By font and direction (font * 2 + right to left), then by text.
    mutable std::vector<QHash<QString, QList<QGlyphRun>>> shaped;

    explicit bare_loop(int rows) {
        const auto doc = report::render_report(bench_layout(), sample_rows(rows), a4_portrait());
        page = doc.page;
        std::map<std::tuple<QString, double, bool>, int> font_index;
        for (const auto& p : doc.pages) {
            auto& texts = pages.emplace_back();
            for (const auto& item : p.items) {
                if (item.kind != report::item_kind::text || item.text.isEmpty()) continue;
                const auto key = std::make_tuple(item.font.family, item.font.size, item.font.bold);
                auto it = font_index.find(key);
                if (it == font_index.end()) {
                    it = font_index.emplace(key, static_cast<int>(fonts.size())).first;
                    fonts.push_back(report::font_of(item.font));
                }
                const QFontMetricsF metrics(fonts[static_cast<std::size_t>(it->second)]);
                const double width = metrics.horizontalAdvance(item.text);
                // The box's own edges (a QRect's right() and center() fall a
                // twip short); the line, of whole twips, in its middle.
                const QRectF box(item.rect);
                double x = box.left();
                if (item.align == report::horizontal_alignment::right) x = box.right() - width;
                else if (item.align == report::horizontal_alignment::center) x = box.center().x() - width / 2;
                const double line = std::ceil(metrics.ascent() + metrics.descent());
                const double y = box.top() + (box.height() - line) / 2;
                texts.push_back({QPointF(x, y), item.text, it->second, item.right_to_left});
            }
        }
        for (const auto& texts : pages)
            for (const auto& t : texts) runs_of(t);
    }

    // The text's glyph runs, placed from the top left corner of its line.
    const QList<QGlyphRun>& runs_of(const bare_text& t) const {
        const std::size_t kind = 2 * static_cast<std::size_t>(t.font) + (t.right_to_left ? 1 : 0);
        if (shaped.size() <= kind) shaped.resize(kind + 1);
        QHash<QString, QList<QGlyphRun>>& kept_runs = shaped[kind];
        auto it = kept_runs.constFind(t.text);
        if (it != kept_runs.cend()) return *it;
        QTextLayout layout(t.text, fonts[static_cast<std::size_t>(t.font)]);
        QTextOption option;
        option.setTextDirection(t.right_to_left ? Qt::RightToLeft : Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        // The runs of each stretch of the text set in one font, in the
        // order the stretches stand: a reader that takes the glyphs in the
        // order drawn (MuPDF) reads a date whose slashes come from a second
        // font as written, not as its digits with the slashes after, which
        // is what all the glyphs of each font drawn together would give.
        QList<QGlyphRun> runs;
        const int length = static_cast<int>(t.text.size());
        for (int from = 0; from < length;) {
            const QRawFont font = first_font(layout, from);
            int to = from + 1;
            while (to < length && first_font(layout, to) == font) ++to;
            runs += layout.glyphRuns(from, to - from);
            from = to;
        }
        return *kept_runs.insert(t.text, runs);
    }

    // The font the character at `at` is set in.
    static QRawFont first_font(const QTextLayout& layout, int at) {
        const QList<QGlyphRun> runs = layout.glyphRuns(at, 1);
        return runs.isEmpty() ? QRawFont() : runs.front().rawFont();
    }

    bool write(const QString& path) const {
        QPdfWriter writer(path);
        writer.setResolution(report::twips_per_inch);
        writer.setPageLayout(page.page_layout());
        QPainter p(&writer);
        for (std::size_t n = 0; n < pages.size(); ++n) {
            if (n > 0) writer.newPage();
            for (const auto& t : pages[n])
                for (const QGlyphRun& run : runs_of(t))
                    p.drawGlyphRun(t.at, run);
        }
        return p.end();
    }
};

// The bare loops of every size, kept for the run (their fonts go before the
// application).
struct bare_loops {
    std::map<int, std::unique_ptr<bare_loop>> of_size;
    const bare_loop& get(int rows) {
        auto& loop = of_size[rows];
        if (!loop) loop = std::make_unique<bare_loop>(rows);
        return *loop;
    }
};

// What a print is handed, made by `make`, and the resident memory it took.
template <class Make>
auto held(Make make, double& mib) {
    at_rest();
    const double before = status_mib("VmRSS:");
    auto made = make();
    mib = status_mib("VmRSS:") - before;
    return made;
}

// A print of `state.range(0)` rows made by `print` (the engine's way, into
// the file it is given; false when it failed) in turn with the bare loop of
// the same pages; the fonts are found and loaded once first, no part of a
// print's cost. The rows are made once, before: a print is handed the rows
// its window already holds (sharing their blocks), as the bare loop is
// handed its texts. `held_mib`: what the print is handed holds.
template <class Print>
void against_bare_loop(benchmark::State& state, double held_mib, Print print) {
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench_rep.pdf"));
    const QString bare_path = dir.filePath(QStringLiteral("bare.pdf"));
    report::write_report_pdf(bench_layout(), sample_rows(200), a4_portrait(), {}, path);
    const bare_loop& bare = kept<bare_loops>().get(rows);
    double print_peak = 0;
    alternate(
        state,
        [&](lap& t) {
            // What the round before left is given back, untimed, so that
            // the peak is the print's own.
            at_rest();
            const double before = status_mib("VmRSS:");
            t.restart();
            const bool written = print(rows, path);
            t.stop();
            print_peak = std::max(print_peak, status_mib("VmHWM:") - before);
            if (written) return true;
            state.SkipWithError("the PDF could not be written");
            return false;
        },
        [&] {
            if (bare.write(bare_path)) return true;
            state.SkipWithError("the bare loop's PDF could not be written");
            return false;
        });
    state.counters["pages"] = static_cast<double>(bare.pages.size());
    state.counters["pdf_kib"] = QFileInfo(path).size() / 1024.0;
    state.counters["bare_pdf_kib"] = QFileInfo(bare_path).size() / 1024.0;
    state.counters["peak_mib"] = status_mib("VmHWM:");
    state.counters["held_mib"] = held_mib;
    state.counters["print_peak_mib"] = print_peak;
}

// The sizes of every path: growth from each to the next shows the engine
// linear, or not.
void three_sizes(benchmark::internal::Benchmark* b) {
    b->Arg(bench_rows(10000))->Arg(10 * bench_rows(10000))->Arg(100 * bench_rows(10000));
    in_rounds<5>(b);
}

// The pages laid out once; their PDF written by the engine. The pages are
// what this print is handed, kept whole as a caller that rendered them
// keeps them.
void write_pdf(benchmark::State& state) {
    double held_mib = 0;
    const auto doc = held(
        [&] { return report::render_report(bench_layout(), sample_rows(static_cast<int>(state.range(0))), a4_portrait()); },
        held_mib);
    against_bare_loop(state, held_mib, [&](int, const QString& path) { return report::write_pdf(doc, path); });
}
BENCHMARK(write_pdf)->Apply(three_sizes);

// The whole print: every page laid out first (the rows once, the page count
// known), into a spool as the preview keeps them, then written as a PDF
// from it; or streamed page by page, straight into the PDF.
void render_and_write_pdf(benchmark::State& state) {
    const auto layout = bench_layout();
    double held_mib = 0;
    const auto rows = held([&] { return sample_rows(static_cast<int>(state.range(0))); }, held_mib);
    against_bare_loop(state, held_mib, [&](int, const QString& path) {
        const auto pages = report::spool_report(layout, rows, a4_portrait(), {});
        return pages && report::write_pdf(*pages, path) == report::pdf_result::written;
    });
}
BENCHMARK(render_and_write_pdf)->Apply(three_sizes);

void stream_pdf(benchmark::State& state) {
    const auto layout = bench_layout();
    double held_mib = 0;
    const auto rows = held([&] { return sample_rows(static_cast<int>(state.range(0))); }, held_mib);
    against_bare_loop(state, held_mib, [&](int, const QString& path) {
        return report::write_report_pdf(layout, rows, a4_portrait(), {}, path) == report::pdf_result::written;
    });
}
BENCHMARK(stream_pdf)->Apply(three_sizes);

// The print as a user makes it: the report laid out into its preview (the
// pages spooled, the first on screen), then its PDF written from the
// preview, with the progress bar the preview shows.
void preview_pdf(benchmark::State& state) {
    const auto layout = bench_layout();
    double held_mib = 0;
    const auto rows = held([&] { return sample_rows(static_cast<int>(state.range(0))); }, held_mib);
    against_bare_loop(state, held_mib, [&](int, const QString& path) {
        auto spool = report::spool_report(layout, rows, a4_portrait(), {});
        report::preview_window preview(std::move(*spool));
        return preview.write_pdf(path);
    });
}
BENCHMARK(preview_pdf)->Apply(three_sizes);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
