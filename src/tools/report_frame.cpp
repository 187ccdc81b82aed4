#include "tools/report_frame.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"
#include "platform/db/free_memory.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_window.h"
#include "platform/report/print_progress.h"
#include "platform/report/text_shape.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "startup/report_setup.h"
#include "tools/preview_captions.h"
#include "tools/report_setup.h"
#include "tools/texts.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <cmath>

namespace tools {
namespace {

void set_text(report::layout& l, const QString& control, const QString& text) {
    if (report::control* c = l.find_control(control))
        c->text = text;
}

// Twips on the screen: 15 a pixel at 96 dots an inch.
constexpr int twips_per_pixel = 15;

// Room left between a title's letters and its frame, on each side.
constexpr int title_room = 60;

// The title box holds its whole title, whatever the company names the
// report: a title wider than the box widens it about its middle, as far as
// the layout's width goes; one wider still wraps, and the box grows down for
// its lines, pushing what stands below it.
void fit_title_box(const report::layout& l, report::control& c) {
    if (c.text.trimmed().isEmpty() || c.width <= 0)
        return;
    report::font_style font = c.font;
    if (font.family.isEmpty())
        font.family = l.font_family;
    if (font.size <= 0)
        font.size = l.font_size;
    const auto line = report::shape_text(font, c.text, c.width, false, c.right_to_left, c.align);
    const int needed = static_cast<int>(std::ceil(line->natural_width)) + 2 * (c.border_width + title_room);
    if (needed > c.width) {
        const int room = std::max(l.width, c.width);
        const int width = std::min(needed, room);
        const int middle = c.left + c.width / 2;
        c.left = std::clamp(middle - width / 2, 0, std::max(0, room - width));
        c.width = width;
    }
    // A title of one line keeps the box's height, which its letters may
    // overhang; only one of more lines needs the box to grow.
    if (report::shape_text(font, c.text, c.width, true, c.right_to_left, c.align)->lines.size() > 1)
        c.can_grow = true;
}

}  // namespace

frame_values frame_values_for(db::connection& conn, const QString& report_id) {
    const auto& s = startup::login_state();
    frame_values v;
    v.header1 = s.report_header1;
    v.header2 = s.report_header2;
    v.header3 = s.report_header3;
    v.logo_path = QString::fromUtf8(s.company_logo).trimmed();
    // The company's lines as they stand now: written in the company card
    // after the login (or on another workstation), they print at once.
    // Where the company cannot be read the login's copy stands.
    try {
        const db::row_set company = conn.query(
            QStringLiteral("SELECT description1, description2, description3, arm FROM company WHERE serial = ?"),
            {s.active_company});
        if (company.record_count() > 0) {
            v.header1 = company.text(QStringLiteral("description1")).trimmed();
            v.header2 = company.text(QStringLiteral("description2")).trimmed();
            v.header3 = company.text(QStringLiteral("description3")).trimmed();
            v.logo_path = company.text(QStringLiteral("arm")).trimmed();
        }
    } catch (const db::db_exception&) {
    }
    v.fiscal_year = s.fiscal_year;
    v.title = startup::report_title(conn, report_id);
    v.print_date = startup::current_page_setup().print_date_off != 0 ? QString() : startup::print_date_text();
    return v;
}

QString filter_text(const QString& text, const QString& fallback) {
    const QString t = text.trimmed();
    return t.isEmpty() ? fallback : t;
}

report_frame::report_frame(frame_values values) : values_(std::move(values)) {}

void report_frame::set_filter(const QString& control, const QString& text) { filters_[control] = text; }

void report_frame::format_per_record(const QStringList& controls, const QString& fractions) {
    for (const QString& c : controls)
        per_record_.emplace_back(c, fractions);
}

void report_frame::fill_header(report::layout& l) const {
    set_text(l, QStringLiteral("company_name1"), values_.header1);
    set_text(l, QStringLiteral("company_name2"), values_.header2);
    set_text(l, QStringLiteral("company_name3"), values_.header3);
    set_text(l, QStringLiteral("date_time"), values_.print_date);
    if (report::control* logo = l.find_control(QStringLiteral("Image1"))) {
        const bool exists = !values_.logo_path.isEmpty() && QFileInfo(values_.logo_path).isFile();
        logo->picture = exists ? values_.logo_path : QString();
    }
    set_text(l, QStringLiteral("daftar"), fiscal_year_prefix + values_.fiscal_year);
    if (!keep_title_)
        set_text(l, QStringLiteral("Label11"), title_prefix + values_.title);
    if (report::control* title = l.find_control(QStringLiteral("Label11")))
        fit_title_box(l, *title);
    for (const auto& [control, text] : filters_)
        set_text(l, control, text);
}

report::run_hooks report_frame::hooks(report::run_hooks own) const {
    // The row counter belongs to one run: shared by the copies of the hooks,
    // set back at every start.
    auto counter = std::make_shared<qint64>(0);
    report::run_hooks h;
    h.report_start = [self = *this, counter, start = own.report_start](report::layout& running,
                                                                        const report::row_table& rows) {
        *counter = 0;
        self.fill_header(running);
        if (start)
            start(running, rows);
    };
    h.before_section = [per_record = per_record_, counter, before = own.before_section](report::section_event& e) {
        const bool detail = e.target.kind == report::section_kind::detail;
        if (detail) {
            for (const auto& [name, fractions] : per_record)
                if (report::control* c = e.target.find(name)) {
                    // A whole number is told by its exact value, not by a double's.
                    const QVariant v = e.value(c->data_field.isEmpty() ? c->name : c->data_field);
                    const auto d = db::decimal::parse(v.toString().trimmed());
                    const bool whole = !d || d->rounded(0) == *d;
                    c->format = whole ? QStringLiteral("###,###") : fractions;
                }
        }
        if (before)
            before(e);
        if (detail && e.target.visible)
            if (report::control* radif = e.target.find(QStringLiteral("radif"))) {
                radif->data_field.clear();
                radif->text = QString::number(++*counter);
            }
    };
    h.after_section = own.after_section;
    return h;
}

QSize preview_size_twips(int zoom_percent) {
    return QSize(11700 + zoom_percent * 11700 / 100, 7860 + zoom_percent * 7860 / 100);
}

report::rendered_document framed_report::render(const report::row_table& rows, report::run_hooks own) const {
    return report::render_report(layout, rows, page, frame.hooks(std::move(own)));
}

report::layout open_report_layout(const QString& folder, const QString& layout_name, const QString& built_in_folder) {
    auto checked = report::open_layout_checked(folder, layout_name, built_in_folder);
    if (!checked.problem.isEmpty())
        startup::show_notice(faulty_layout_notice + QLatin1Char('\n') + checked.problem);
    return std::move(checked.l);
}

void tell_layout_error(const report::layout_error& e) {
    startup::show_notice(unreadable_layout_notice + QLatin1Char('\n') + QString::fromStdString(e.what()));
}

std::optional<report::page_spool> framed_report::spool_with_progress(const report::row_table& rows,
                                                                    report::run_hooks own, QWidget* parent) const {
    report::print_progress progress(parent);
    return report::spool_report(layout, rows, page, frame.hooks(std::move(own)), progress.function());
}

report::preview_window* show_report(const framed_report& r, const report::row_table& rows, report::run_hooks own,
                                    QWidget* parent) {
    auto pages = r.spool_with_progress(rows, std::move(own), parent);
    // The long run's freed memory goes back to the system beside the
    // window: walking it takes a moment the window would otherwise stand.
    if (rows.row_count() > 10000 && !db::start_beside([] { db::give_back_freed_memory(); }))
        db::give_back_freed_memory();
    if (!pages)
        return nullptr;
    return show_preview(std::move(*pages), r.preview_caption);
}

framed_report open_framed_report(db::connection& conn, const QString& layout_name, const QString& report_id) {
    return open_framed_report(conn, layout_name, report_id, startup::login_state().layout_print_folder,
                              report::built_in_layout_folder());
}

namespace {

// The smallest size a list may be shrunk to and still be read on paper.
constexpr double readable_points = 7.5;
// A3, the largest paper of the list that a wide list takes in place of a smaller one.
constexpr int a3_paper = 8;

// The smallest text of a layout, in points, at its design size.
double smallest_text(const report::layout& l) {
    double smallest = l.font_size;
    for (const report::section* s : l.sections())
        for (const report::control& c : s->controls)
            if (c.visible && c.kind != report::control_kind::image && c.kind != report::control_kind::box &&
                c.kind != report::control_kind::line && c.font.size > 0)
                smallest = std::min(smallest, c.font.size);
    return smallest;
}

// The layout's text on `page` stays readable: it fits the printable width, or
// the shrinking to fit keeps its smallest text at a readable size.
bool readable_on(const report::page_settings& page, const report::layout& l, double smallest) {
    const int room = page.printable_twips().width();
    return l.width <= room || smallest * room / l.width >= readable_points;
}

}  // namespace

report::page_settings page_for_layout(report::page_settings page, const report::layout& l, bool own_setup) {
    // A report's own set-up is kept as it is. The general one gives way to a
    // layout wider than its page: turned to landscape, and where even that
    // would shrink the text below a readable size, on an A3 paper turned,
    // rather than shrunk to a size no one reads.
    if (own_setup || l.width <= page.printable_twips().width())
        return page;
    const double smallest = smallest_text(l);
    report::page_settings turned = page;
    turned.orientation = 2;
    if (turned.printable_twips().width() < page.printable_twips().width())
        turned = page;
    if (readable_on(turned, l, smallest))
        return turned;
    report::page_settings larger = turned;
    larger.paper_code = a3_paper;
    larger.orientation = 2;
    return larger.printable_twips().width() > turned.printable_twips().width() ? larger : turned;
}

namespace {

// The page set-up of a layout, its frame and its titles.
void set_up_framed(db::connection& conn, const QString& layout_name, const QString& report_id, framed_report& r) {
    const int top = setup_report(conn, layout_name, r.layout);
    const bool own = startup::has_own_page_setup(conn, startup::login_state().active_company, layout_name);
    r.page = page_for_layout(current_page_settings(), r.layout, own);
    r.page.top_margin = top;
    r.frame = report_frame(frame_values_for(conn, report_id));
}

}  // namespace

framed_report open_framed_report(db::connection& conn, const QString& layout_name, const QString& report_id,
                                 const QString& folder, const QString& built_in_folder) {
    framed_report r;
    r.layout = open_report_layout(folder, layout_name, built_in_folder);
    set_up_framed(conn, layout_name, report_id, r);
    return r;
}

framed_report open_built_in_report(db::connection& conn, const QString& layout_name, const QString& report_id) {
    std::optional<report::layout> built_in = report::built_in_layout(layout_name);
    if (!built_in)
        throw report::layout_error("no built-in layout " + layout_name.toStdString());
    const QString folder = startup::login_state().layout_print_folder;
    if (!folder.isEmpty())
        report::install_layout_file(folder, layout_name);
    framed_report r;
    r.layout = std::move(*built_in);
    set_up_framed(conn, layout_name, report_id, r);
    return r;
}

report::preview_window* show_preview(report::rendered_document doc, const QString& caption) {
    return show_preview(report::page_spool(doc), caption);
}

report::preview_window* show_preview(report::page_spool pages, const QString& caption) {
    auto* preview = new report::preview_window(std::move(pages));
    // A report's own caption, else its layout's (the window keeps the
    // layout's name as its title where the layout has none).
    const QString title = caption.isEmpty() ? preview_caption_of(preview->objectName()) : caption;
    if (!title.isEmpty())
        preview->setWindowTitle(title);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    const QSize size = preview_size_twips(startup::login_state().zoom_percent) / twips_per_pixel;
    if (QMdiArea* area = startup::mdi_area()) {
        QMdiSubWindow* sub = area->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setGeometry(QRect(QPoint(0, 0), size));
        sub->show();
    } else {
        preview->resize(size);
        preview->show();
    }
    return preview;
}

}  // namespace tools
