/*
 * Supplies two prints of the product book and connects each to the print dispatch. The list print
 * is only described here, as columns and titles, and shared list-print code turns that description
 * into a layout. The stage-time print is drawn control by control; running it opens that layout,
 * writes the stage names into the heading labels and shows the rows of the form's second table.
 * Drawing and running meet only by control name, label1 to label20, so the loop that names the
 * labels and the loop that fills them must count alike.
 */
#include "production/formulas/product_book_print.h"

#include "main_window/print/print_dispatch.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/report/layout_file.h"
#include "platform/ui/report/report_form.h"
#include "production/formulas/product_book.h"
#include "production/formulas/stage_times.h"
#include "production/reporting/report_print.h"
#include "startup/error_report.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

#include <tuple>

namespace production {

namespace {

using report::control_kind;
using report::horizontal_alignment;

const QColor company_yellow(255, 255, 192);
const QColor heading_cyan(192, 255, 255);
// Shared by the twenty stage fields, the product's total and the footer total, so a time looks the
// same wherever it stands.
const QString time_format = QStringLiteral("###,###.##");

// The stage columns, right to left: ten in the upper line, ten in the lower.
constexpr int stage_lefts[10] = {12330, 11120, 9900, 8690, 7470, 6262, 5040, 3830, 2610, 1402};

// The base of the headings, the detail fields, the title and the footer total. The border is on
// all sides so that neighbouring boxes read as a ruled table.
report::control cell(control_kind kind, const QString& name, int x, int y, int w, int h, const QString& text = {}) {
    report::control c = report::make_control(kind, name, x, y, w, h, text);
    c.border = report::border_all;
    return c;
}
report::control heading(const QString& name, int x, int y, int w, int h, const QString& text = {}) {
    report::control c = cell(control_kind::label, name, x, y, w, h, text);
    c.align = horizontal_alignment::center;
    c.back_colour = heading_cyan;
    return c;
}
report::control detail(const QString& name, const QString& field, int x, int y, int w, int h) {
    report::control c = cell(control_kind::field, name, x, y, w, h);
    c.data_field = field;
    c.align = horizontal_alignment::right;
    c.back_colour = Qt::white;
    return c;
}

// The material grid decides whether anything prints: with no row in grid 0 the call returns
// silently, whatever the stage-time table holds.
void print_period(const ui::report_form& form) {
    if (form.grid(0)->data_row_count() == 0)
        return;
    try {
        db::connection& conn = db::shared();
        // Its layout file is written for the layout designer only.
        tools::framed_report r = tools::open_built_in_report(conn, product_book_period_layout, form.objectName());
        // Each column's caption is the stage of its position in the list,
        // the same stage whose times the matrix holds in it.
        const QStringList stages = production_stages(conn, startup::login_state().active_company);
        // Labels count from 1 and the list from 0, so label1 takes stage 0 and label20 takes stage
        // 19. QStringList::value gives an empty string past the end: with seven stages, label8 to
        // label20 are set to empty text instead of reading out of range. Stages after the
        // twentieth get no column.
        for (int k = 0; k < product_book_stages; ++k)
            r.frame.set_filter(QStringLiteral("label%1").arg(k + 1), stages.value(k));
        tools::show_report(r, form.result_table(1));
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    } catch (const report::layout_error& e) {
        // A layout failure is wrapped as a db_error, with the layout's name and the exception's
        // text, so that it reaches the user through the same error report as a database failure.
        startup::report_error(
            db::db_error{QStringLiteral("layout"), product_book_period_layout, QString::fromUtf8(e.what())});
    }
}

}  // namespace

production_reports::list_print product_book_list_print() {
    using production_reports::column;
    production_reports::list_print m = production_reports::landscape_list(product_book_list_layout);
    // The columns run from right to left without gaps: each left edge plus its width is the left
    // edge of the column before it, as in 12560 + 1340 = 13900 and 135 + 2085 = 2220. Changing one
    // width means moving the columns on its left too.
    m.columns = {column("serial", "سريال", 13900, 670),
                 column("part", "كد محصول", 12560, 1340),
                 column("part_name", "نام محصول", 9860, 2700),
                 column("mavad", "كد مواد", 8520, 1340),
                 column("mavad_name", "نام مواد", 5820, 2700),
                 column("quantity", "ميزان مواد", 4020, 1800, "###,###.######"),
                 column("fee", "في مواد", 2220, 1800, "###,###.##"),
                 column("amount", "مبلغ", 135, 2085, "###,###.##")};
    production_reports::total_columns(m.columns, {"quantity", "amount"});
    // A total takes the format of its own column. Columns without a format are set left unless
    // they hold one of the two names, which leaves serial, part and mavad; the names and the three
    // formatted numbers are not.
    for (production_reports::list_column& c : m.columns) {
        c.total_format = c.format;
        c.left = c.format.isEmpty() && c.field != QLatin1String("part_name") && c.field != QLatin1String("mavad_name");
    }
    m.with_dates = false;
    m.title_text = QStringLiteral(" گزارش ");
    return m;
}

report::layout product_book_period_layout_design() {
    report::layout l;
    l.name = product_book_period_layout;
    l.font_family = QStringLiteral("Noto Sans Arabic");
    l.font_size = 8.5;
    l.width = 20130;

    auto& header = l.page_header.controls;
    l.page_header.height = 2985;
    header.push_back(report::make_control(control_kind::image, QStringLiteral("Image1"), 425, 142, 992, 849));
    // Three labels stacked at 135, 420 and 705, each 285 high, so they touch without overlapping.
    // The design gives them names but no text.
    for (int i = 0; i < 3; ++i) {
        report::control c =
            report::make_control(control_kind::label, QStringLiteral("company_name%1").arg(i + 1), 7080, 135 + 285 * i,
                                 5955, 285);
        c.align = horizontal_alignment::center;
        c.back_colour = company_yellow;
        header.push_back(c);
    }
    {
        report::control c = cell(control_kind::label, QStringLiteral("Label111"), 8295, 1125, 3540, 420,
                                 product_period_title);
        c.align = horizontal_alignment::center;
        c.font.bold = true;
        header.push_back(c);
    }
    for (const auto& [name, x, y, w] : {std::tuple{"daftar", 540, 1800, 1280}, std::tuple{"date_time", 135, 2100, 2295}}) {
        report::control c = report::make_control(control_kind::label, QString::fromLatin1(name), x, y, w, 285);
        c.align = horizontal_alignment::right;
        header.push_back(c);
    }

    // The product's cells span both lines of its row; the stage cells stand
    // in two lines of ten.
    const struct {
        // One entry describes two controls: heading and caption make the label in the page header,
        // name and field make the detail cell under it. Both use the same x and width, which keeps
        // them aligned. The empty field of radif binds it to no data column.
        const char* heading;
        const char* caption;
        const char* name;
        const char* field;
        int x, width;
    } columns[] = {{"Field336", "رديف", "radif", "", 19610, 436},
                   {"Field323", "كد محصول", "Field251", "part", 17752, 1840},
                   {"Field322", "نام محصول", "Field324", "part_name", 15032, 2710},
                   {"Field41", "واحد كالا", "unit", "unit", 13540, 1470},
                   {"Field363", "جمع زمان", "Field364", "sum_period", 142, 1240}};
    l.detail.height = 710;
    for (const auto& c : columns) {
        header.push_back(heading(QString::fromLatin1(c.heading), c.x, 2430, c.width, 590, QString::fromUtf8(c.caption)));
        report::control d = detail(QString::fromLatin1(c.name), QString::fromLatin1(c.field), c.x, 0, c.width, 710);
        const QString name = QString::fromLatin1(c.name);
        if (name == QLatin1String("radif"))
            d.align = horizontal_alignment::left;
        if (name == QLatin1String("Field364")) {
            d.align = horizontal_alignment::center;
            d.format = time_format;
        }
        l.detail.controls.push_back(d);
    }
    for (int k = 0; k < product_book_stages; ++k) {
        const int x = stage_lefts[k % 10];
        const int line = k / 10;
        header.push_back(heading(QStringLiteral("label%1").arg(k + 1), x, 2430 + 300 * line, 1200, 285));
        // The control and its data field share one name, which must match the matrix columns
        // period1 to period20.
        report::control d = detail(QStringLiteral("period%1").arg(k + 1), QStringLiteral("period%1").arg(k + 1), x,
                                   360 * line, 1200, 350);
        d.format = time_format;
        l.detail.controls.push_back(d);
    }

    auto& footer = l.page_footer.controls;
    l.page_footer.height = 495;
    for (report::control& c : production_reports::page_number_block(10774, 75))
        footer.push_back(std::move(c));
    // The products' times from the first page to this one.
    report::control total = cell(control_kind::summary, QStringLiteral("Field365"), 142, 0, 1780, 440);
    total.data_field = QStringLiteral("sum_period");
    // The report scope carries the sum across page ends: if the products on two pages add up to 40
    // and 25, the footers show 40 and then 65.
    total.scope = report::summary_scope::report;
    total.format = time_format;
    total.align = horizontal_alignment::center;
    footer.push_back(total);
    return l;
}

void register_product_book_print() {
    report::register_built_in_layout(product_book_list_layout,
                                     [] { return production_reports::list_print_layout(product_book_list_print()); });
    production_reports::register_report_print({product_book_list_layout, QStringLiteral("tolid_product_book"), 0, {}, {}, {}});
    report::register_built_in_layout(product_book_period_layout, [] { return product_book_period_layout_design(); });
    // The dispatch hands over a plain QWidget. A window that is not a report_form makes the cast
    // null, and nothing is printed.
    main_window::print::register_layout_builder(product_book_period_layout, [](QWidget& window) {
        if (auto* form = dynamic_cast<ui::report_form*>(&window))
            print_period(*form);
    });
}

}  // namespace production
