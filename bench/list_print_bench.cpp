// A long list printed through its preview: the production users' log of
// 100,000 rows (TOLID_BENCH_ROWS) opened in its real window inside a main
// window's area, calculated by a click, then printed as a user prints it:
// the print command shows the layout's preview, the preview writes its PDF,
// the preview is closed. Timed from the print command to the closed file.
//
// The baseline is the bare QPdfWriter loop writing the same rows with the
// same page layout: the page header's texts, each row's number and cells at
// the places the engine gives them, in the same fonts (each cell's text
// shaped once, its width placing it), and the page numbers; nothing else
// (no layout work, no preview; the rules only in its second form). Both run
// in turn in one process. "peak_mib" is the process's high-water mark (VmHWM) after the run, and
// "list_mib" the resident memory once the list is shown; run the print alone
// (--benchmark_filter=preview_print) to read the program's own peak;
// list_memory follows the program's memory over the whole path.
#include "administration/company_use.h"
#include "bench_database.h"
#include "main_window/print/print_dispatch.h"
#include "platform/db/free_memory.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/layout.h"
#include "platform/report/text_shape.h"
#include "platform/report/preview_window.h"
#include "platform/ui/application.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "production_reports/area/production_reports_area.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/report_setup.h"
#include "startup/startup_tables.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"
#include "widget_bench_main.h"
#include "bare_table.h"
#include "process_memory.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int company = 1;

// The log over a year: three users, a few kinds of action, a description
// of the card or sheet each action touched.
struct log_database : throwaway_database {
    QMainWindow window;
    QMdiArea* area = nullptr;
    ui::report_form* form = nullptr;
    double list_mib = 0;
    QTemporaryDir out;

    log_database() : throwaway_database(QStringLiteral("list_print_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        administration::declare_company_use_tables(c);
        production_reports::declare_production_reports_tables(c);
        schema::ensure_schema(*conn, c);
        fill(bench_rows(100000));
        settle_after_load(*conn);
        auto shared = std::make_unique<db::connection>(bench_settings(dir.path()), QStringLiteral("shared"));
        shared->open_database(name, false);
        db::install_shared(std::move(shared));
        startup::reset_login_state();
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.user_serial = 1;
        s.zoom_percent = 0;
        s.login_date = QStringLiteral("1403/02/10");
        s.layout_print_folder = dir.path() + QStringLiteral("/print");
        s.layout_report_folder = dir.path() + QStringLiteral("/grids");
        QDir().mkpath(s.layout_report_folder);
        startup::current_page_setup() = startup::page_setup{};
        area = new QMdiArea(&window);
        window.setCentralWidget(area);
        window.resize(1400, 900);
        window.show();
        startup::init_forms();
        production_reports::register_production_reports_forms();
        startup::set_mdi_area(area);
        startup::set_modal_runner([](QWidget*) {});
        startup::set_notice_hook([](const QString& text) { qWarning("notice: %s", qPrintable(text)); });
        open_and_list();
        list_mib = status_mib("VmRSS:");
    }

    // The log's window opened from the forms, the year chosen and listed by
    // a click, the event loop turning until the whole list is in: the
    // number of rows listed.
    int open_and_list() {
        startup::show_form(QStringLiteral("tolid_carbar_control"));
        form = startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_carbar_control"));
        form->date("mdate1")->set_date_text(QStringLiteral("1402/01/01"));
        form->date("mdate2")->set_date_text(QStringLiteral("1402/12/29"));
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        list_whole();
        settle();
        return form->grid()->data_row_count();
    }
    // The event loop turns until the rest of the list has come.
    void list_whole() const {
        while (form->listing())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }

    // The window closed as its close box closes it.
    void close_window() {
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->widget() == form)
                sub->close();
        settle();
        form = nullptr;
    }

    ~log_database() {
        for (QWidget* f : startup::loaded_forms())
            startup::unload_form(f);
        startup::set_mdi_area(nullptr);
        db::install_shared(nullptr);
    }

    void fill(int rows) {
        db::transaction t(*conn);
        db::statement user(*conn, QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, attach, "
                                                 "menu_ability) VALUES (?, ?, ?, '', 1, '', 'menu_tolid')"));
        const QStringList names{QStringLiteral("مدير"), QStringLiteral("حسابدار"), QStringLiteral("انباردار")};
        for (int u = 0; u < 3; ++u)
            user.exec({u + 1, company, names[u]});
        const QStringList actions{QStringLiteral("درج"), QStringLiteral("اصلاح"), QStringLiteral("حذف"),
                                  QStringLiteral("قطعي نمودن")};
        const QStringList things{QStringLiteral(" كارت توليد شماره "), QStringLiteral(" برگ برش شماره "),
                                 QStringLiteral(" برنامه توليد شماره ")};
        db::statement log(*conn, QStringLiteral("INSERT INTO tolid_carbar_control (datetime, serial, name, amal, attach, "
                                                "company) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < rows; ++i) {
            const int day = i * 360 / rows;
            const QString when = QStringLiteral("1402/%1/%2  %3:%4:%5 ")
                                     .arg(1 + day / 30, 2, 10, QLatin1Char('0'))
                                     .arg(1 + day % 29, 2, 10, QLatin1Char('0'))
                                     .arg(8 + i % 10, 2, 10, QLatin1Char('0'))
                                     .arg(i % 60, 2, 10, QLatin1Char('0'))
                                     .arg((i * 7) % 60, 2, 10, QLatin1Char('0'));
            log.exec({when, 1 + i % 3, names[i % 3], actions[i % 4], things[i % 3] + QString::number(1 + i / 3),
                      company});
        }
        t.commit();
    }

    double preview_ms = 0, pdf_ms = 0;  // of the last print
    double preview_peak_mib = 0;        // the peak once its preview was shown

    // The print command on the window, its preview, then its PDF and close.
    bool print(const QString& path) {
        namespace print = main_window::print;
        QElapsedTimer timer;
        timer.start();
        const QStringList layouts = print::choose_layouts(form->objectName(), print::state_of(*form));
        if (layouts.size() != 1 || !print::show_layout(layouts.first(), *form))
            return false;
        report::preview_window* preview = nullptr;
        for (QMdiSubWindow* sub : area->subWindowList())
            if (auto* p = dynamic_cast<report::preview_window*>(sub->widget()))
                preview = p;
        if (!preview)
            return false;
        preview_ms = static_cast<double>(timer.restart());
        preview_peak_mib = status_mib("VmHWM:");
        const bool written = preview->write_pdf(path);
        pdf_ms = static_cast<double>(timer.elapsed());
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->widget() == preview)
                sub->close();
        settle();
        return written;
    }
};

// What the bare loop draws of a page: a text at its left edge and baseline.
struct placed_text {
    QPointF at;
    QString text;
    int font = 0;
};

struct bare_page_plan {
    report::page_settings page;
    std::vector<QFont> fonts;
    std::vector<placed_text> header;  // the page header's and footer's fixed texts
    std::vector<QRectF> header_boxes;  // their ruled boxes
    struct cell {
        QRectF rect;  // on the first row of a page
        int font = 0;
        report::horizontal_alignment align{};
        int field = -1;  // the row's field; -1 the row number
    };
    std::vector<cell> cells;
    int rows_per_page = 0;
    double pitch = 0;
    QPointF page_number;
    int number_font = 0;
};

// The places, fonts and rows per page as the engine laid out the first page
// of the same print, read once before timing.
bare_page_plan plan_of(const report::rendered_document& first) {
    bare_page_plan plan;
    plan.page = first.page;
    std::map<std::tuple<QString, double, bool>, int> font_index;
    auto font_of = [&](const report::page_item& item) {
        const auto key = std::make_tuple(item.font.family, item.font.size, item.font.bold);
        auto it = font_index.find(key);
        if (it == font_index.end()) {
            it = font_index.emplace(key, static_cast<int>(plan.fonts.size())).first;
            plan.fonts.push_back(report::font_of(item.font));
        }
        return it->second;
    };
    const QStringList fields{QStringLiteral("DATETIME"), QStringLiteral("NAME"), QStringLiteral("AMAL"),
                             QStringLiteral("ATTACH")};
    double first_top = -1, second_top = -1;
    for (const auto& item : first.pages.front().items) {
        if (item.kind != report::item_kind::text)
            continue;
        if (item.border == report::border_all && fields.indexOf(item.control_name) < 0 &&
            item.control_name != QStringLiteral("radif"))
            plan.header_boxes.emplace_back(item.rect);
        const int field = fields.indexOf(item.control_name);
        if (field >= 0 || item.control_name == QStringLiteral("radif")) {
            if (item.control_name == QStringLiteral("radif")) {
                ++plan.rows_per_page;
                if (first_top < 0)
                    first_top = item.rect.top();
                else if (second_top < 0)
                    second_top = item.rect.top();
            }
            if (item.rect.top() == first_top)
                plan.cells.push_back({QRectF(item.rect), font_of(item), item.align, field});
            continue;
        }
        if (item.control_name == QStringLiteral("pagenum")) {
            plan.page_number = QPointF(item.rect.left(), item.rect.center().y());
            plan.number_font = font_of(item);
            continue;
        }
        if (item.text.isEmpty())
            continue;
        const QFontMetricsF m(plan.fonts[static_cast<std::size_t>(font_of(item))]);
        plan.header.push_back({QPointF(item.rect.left(), item.rect.center().y() + (m.ascent() - m.descent()) / 2),
                               item.text, font_of(item)});
    }
    plan.pitch = second_top - first_top;
    return plan;
}

// The rows of the bare loop, as the window's query gives them.
db::row_set bare_rows(db::connection& conn) {
    return conn.query(QStringLiteral(
        "SELECT datetime, name, amal, attach FROM tolid_carbar_control WHERE company = ? ORDER BY datetime"),
        {company});
}

// The places of one page as the engine laid them out, read once, untimed.
struct bare_layout {
    std::optional<bare_page_plan> plan;

    bare_layout() {
        log_database& d = kept<log_database>();
        const QString first = d.out.filePath(QStringLiteral("first.pdf"));
        d.print(first);
        namespace print = main_window::print;
        print::show_layout(print::choose_layouts(d.form->objectName(), print::state_of(*d.form)).first(), *d.form);
        for (QMdiSubWindow* sub : d.area->subWindowList())
            if (auto* p = dynamic_cast<report::preview_window*>(sub->widget())) {
                plan = plan_of(p->pages().page_document(0));
                sub->close();
            }
        settle();
    }
};

// The bare loop: the rows read once, untimed, and the layout's places.
struct bare_print {
    db::row_set rows = bare_rows(*kept<log_database>().conn);

    // The texts alone, or with `ruled` the cells' rules as well, drawn as
    // the fewest lines (one a row boundary across the table, one a column
    // boundary down the page), and the header's boxes. The number of pages.
    int write(const QString& path, bool ruled) const { return write_rows(rows, path, ruled); }

    static int write_rows(const db::row_set& rows, const QString& path, bool ruled) {
        const std::optional<bare_page_plan>& plan = kept<bare_layout>().plan;
        const int count = rows.record_count();
        int pages = 0;
        QPdfWriter writer(path);
        writer.setResolution(report::twips_per_inch);
        writer.setPageLayout(plan->page.page_layout());
        QPainter p(&writer);
        for (int first = 0; first < count; first += plan->rows_per_page) {
            if (pages++ > 0)
                writer.newPage();
            int font = -1;
            for (const placed_text& t : plan->header) {
                if (t.font != font)
                    p.setFont(plan->fonts[static_cast<std::size_t>(font = t.font)]);
                p.drawText(t.at, t.text);
            }
            const int last = std::min(count, first + plan->rows_per_page);
            for (int r = first; r < last; ++r) {
                const QVariantList& row = rows.rows()[static_cast<std::size_t>(r)];
                const double down = (r - first) * plan->pitch;
                for (const auto& c : plan->cells) {
                    // Shaped once: its width places it, the same shaping draws it.
                    QTextLayout line(c.field < 0 ? QString::number(r + 1) : row[c.field].toString().trimmed(),
                                     plan->fonts[static_cast<std::size_t>(c.font)], &writer);
                    line.setCacheEnabled(true);
                    line.beginLayout();
                    QTextLine l = line.createLine();
                    l.setLineWidth(1e6);
                    line.endLayout();
                    const double width = l.naturalTextWidth();
                    double x = c.rect.left();
                    if (c.align == report::horizontal_alignment::right)
                        x = c.rect.right() - width;
                    else if (c.align == report::horizontal_alignment::center)
                        x = c.rect.center().x() - width / 2;
                    line.draw(&p, QPointF(x, c.rect.center().y() + down - l.height() / 2));
                }
            }
            p.setFont(plan->fonts[static_cast<std::size_t>(font = plan->number_font)]);
            p.drawText(plan->page_number, QString::number(pages));
            if (ruled) {
                double left = 1e9, right = -1e9;
                std::vector<double> xs;
                for (const auto& c : plan->cells) {
                    left = std::min(left, c.rect.left());
                    right = std::max(right, c.rect.right());
                    xs.push_back(c.rect.left());
                    xs.push_back(c.rect.right());
                }
                std::sort(xs.begin(), xs.end());
                xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
                const double top = plan->cells.front().rect.top();
                const double bottom = top + (last - first) * plan->pitch;
                std::vector<QLineF> lines;
                for (int r = 0; r <= last - first; ++r)
                    lines.emplace_back(left, top + r * plan->pitch, right, top + r * plan->pitch);
                for (double x : xs)
                    lines.emplace_back(x, top, x, bottom);
                QPen pen(Qt::black, 15);
                pen.setCapStyle(Qt::SquareCap);
                p.setPen(pen);
                p.drawLines(lines.data(), static_cast<int>(lines.size()));
                p.drawRects(plan->header_boxes.data(), static_cast<int>(plan->header_boxes.size()));
            }
        }
        return p.end() ? pages : 0;
    }
};

// The print through the preview, in turn with the bare loop: arg 0 its
// texts alone, arg 1 with the rules.
void preview_print(benchmark::State& state) {
    const bool ruled = state.range(0) == 1;
    log_database& d = kept<log_database>();
    const bare_print& bare = kept<bare_print>();
    const QString path = d.out.filePath(QStringLiteral("preview.pdf"));
    const QString bare_path = d.out.filePath(QStringLiteral("bare.pdf"));
    int pages = 0;
    alternate(
        state,
        [&] {
            if (d.print(path))
                return true;
            state.SkipWithError("the preview's PDF was not written");
            return false;
        },
        [&] {
            pages = bare.write(bare_path, ruled);
            return passed(state, pages > 0, "the bare loop's PDF was not written");
        });
    state.counters["rows"] = d.form->grid()->data_row_count();
    state.counters["pages"] = pages;
    state.counters["pdf_kib"] = QFileInfo(path).size() / 1024.0;
    state.counters["bare_pdf_kib"] = QFileInfo(bare_path).size() / 1024.0;
    state.counters["list_mib"] = d.list_mib;
    state.counters["preview_ms"] = d.preview_ms;
    state.counters["pdf_ms"] = d.pdf_ms;
    state.counters["peak_mib"] = status_mib("VmHWM:");
}
BENCHMARK(preview_print)->Arg(0)->Arg(1)->Apply(in_rounds<5>);

// The year listed again in the log's open window by a click on the
// calculation button, in turn with the bare side. first_ms: from the press
// to the first rows drawn by the event loop; view_ms (the lap): to the
// whole list in the grid; stall_ms: the longest the window thread did not
// answer from the press to the whole list (the longest of the rounds). The
// bare side: the window's statement run on the window thread, its shown
// fields' texts into the least table model of a QTableView and its first
// page drawn (query_ms, its first rows and its whole list at once);
// bare_stall_ms its longest stall.
void listing(benchmark::State& state) {
    log_database& d = kept<log_database>();
    const int listed = d.form->grid()->data_row_count();
    std::vector<double> first, stalls, bare_stalls;
    alternate(
        state,
        [&](lap& t) {
            ui::item_grid* grid = d.form->grid();
            paint_count* painted = new paint_count(grid->viewport());
            settle();
            stall_meter meter;
            QElapsedTimer clock;
            t.restart();
            clock.start();
            QTest::mouseClick(d.form->m_calc, Qt::LeftButton);
            const int before = painted->painted;
            const bool drawn = meter.run_until([&] { return grid->data_row_count() > 0 && painted->painted > before; });
            first.push_back(double(clock.nsecsElapsed()) / 1e6);
            delete painted;
            if (!drawn)
                return passed(state, false, "the first rows were never drawn");
            if (!meter.run_until([&] { return !d.form->listing(); }))
                return passed(state, false, "the list never came whole");
            t.take(double(clock.nsecsElapsed()) / 1e6);
            stalls.push_back(meter.longest_ms());
            return passed(state, grid->data_row_count() == listed, "the window did not list the whole log");
        },
        [&] {
            settle();
            stall_meter meter;
            std::vector<QStringList> rows;
            {
                const db::row_set read = d.conn->query(
                    QStringLiteral("SELECT datetime, serial, name, amal, attach, company FROM tolid_carbar_control "
                                   "WHERE company = ? AND substr(datetime, 1, 10) BETWEEN ? AND ? ORDER BY datetime"),
                    {company, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29")});
                rows.reserve(static_cast<std::size_t>(read.record_count()));
                for (const QVariantList& r : read.rows())
                    rows.push_back({r[4].toString().trimmed(), r[3].toString().trimmed(), r[1].toString().trimmed(),
                                    r[2].toString(), r[0].toString()});
            }
            const bool ok = bare_table_view(rows);
            bare_stalls.push_back(meter.longest_ms());
            return passed(state, ok && static_cast<int>(rows.size()) == listed, "the bare view was not filled");
        });
    state.counters["rows"] = listed;
    state.counters["first_ms"] = median_of_rounds(first);
    state.counters["stall_ms"] = stalls.empty() ? 0 : *std::max_element(stalls.begin(), stalls.end());
    state.counters["bare_stall_ms"] = median_of_rounds(bare_stalls);
}
BENCHMARK(listing)->Apply(in_rounds<5>);

// The program's memory over the user's whole path with the log: the window
// opened from the forms, the year listed, the print command's preview, its
// PDF written, the preview and the window closed; in turn with the bare
// loop's: the rows read by the bare query and written by the bare QPdfWriter
// loop (with the rules), then freed. base_mib: the program before the window
// opens (the bare process); peak_mib: the path's peak, rise_mib the same
// above base_mib; list_peak_mib and preview_peak_mib the peak once the rows
// were listed and once the preview was shown; bare_peak_mib the bare loop's peak; stall_ms the longest
// the window thread did not answer on the path (medians, the stall the
// longest). Run alone (--benchmark_filter=list_memory) for the program's
// own figures.
void list_memory(benchmark::State& state) {
    log_database& d = kept<log_database>();
    kept<bare_layout>();
    const QString path = d.out.filePath(QStringLiteral("memory.pdf"));
    const QString bare_path = d.out.filePath(QStringLiteral("memory_bare.pdf"));
    const int listed = d.form->grid()->data_row_count();
    std::vector<double> base, list_peak, preview_peak, peak, rise, bare_peak, stalls;
    alternate(
        state,
        [&](lap& t) {
            if (d.form)
                d.close_window();
            at_rest();
            base.push_back(status_mib("VmRSS:"));
            stall_meter meter;
            t.restart();
            if (d.open_and_list() != listed)
                return passed(state, false, "the window did not list the log");
            list_peak.push_back(status_mib("VmHWM:"));
            if (!d.print(path))
                return passed(state, false, "the preview's PDF was not written");
            preview_peak.push_back(d.preview_peak_mib);
            d.close_window();
            t.stop();
            stalls.push_back(meter.longest_ms());
            peak.push_back(status_mib("VmHWM:"));
            rise.push_back(peak.back() - base.back());
            return true;
        },
        [&] {
            at_rest();
            int pages = 0;
            {
                const db::row_set rows = bare_rows(*d.conn);
                pages = bare_print::write_rows(rows, bare_path, true);
            }
            bare_peak.push_back(status_mib("VmHWM:"));
            return passed(state, pages > 0, "the bare loop's PDF was not written");
        });
    if (!d.form)
        d.open_and_list();
    state.counters["rows"] = listed;
    state.counters["base_mib"] = median_of_rounds(base);
    state.counters["peak_mib"] = median_of_rounds(peak);
    state.counters["rise_mib"] = median_of_rounds(rise);
    state.counters["list_peak_mib"] = median_of_rounds(list_peak);
    state.counters["preview_peak_mib"] = median_of_rounds(preview_peak);
    state.counters["bare_peak_mib"] = median_of_rounds(bare_peak);
    state.counters["stall_ms"] = stalls.empty() ? 0 : *std::max_element(stalls.begin(), stalls.end());
}
BENCHMARK(list_memory)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) {
    // As the program's application object does.
    ui::keep_freed_memory();
    return run_widget_benchmarks(argc, argv);
}
