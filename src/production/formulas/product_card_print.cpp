/*
 * Draws the product card and fills it from a formula window. Single values travel by name: the
 * design leaves boxes such as mserial and SUM_AMOUNT without text, and the print sets each from
 * the window. Material lines travel as rows whose column names match the data fields of the detail
 * cells. The columns table places the headings, the detail cells and the two grand totals, so
 * these stay aligned when a column moves. A hook at the start of the run hides the remarks when
 * there are none.
 */
#include "production/formulas/product_card_print.h"

#include "main_window/print/print_dispatch.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/report/layout_file.h"
#include "platform/report/row_table.h"
#include "platform/ui/grid/item_grid.h"
#include "production/formulas/formula_window.h"
#include "startup/error_report.h"
#include "tools/report_frame.h"

#include <QLineEdit>
#include <QComboBox>

namespace production {

namespace {

using report::control_kind;
using report::horizontal_alignment;

const QColor header_yellow(255, 255, 192);
constexpr int print_width = 10900;

report::control label(const QString& name, int x, int y, int w, int h, const QString& text = {}) {
    return report::make_control(control_kind::label, name, x, y, w, h, text);
}

// A column: its heading, its detail field and, for the totalled ones, the
// format of its grand total.
struct column {
    const char* name;
    const char* field;
    const char* caption;
    int x, width;
    const char* format;
    // Affects the detail cell only; headings are centred whatever it says.
    bool left;
};
// Listed from right to left and without gaps: amount covers 0 to 1400, fee 1400 to 2700, and so on
// up to radif, which ends at 10400 + 500 = 10900, the print width. The order matters as well,
// because the grand totals pick their columns by index.
const column columns[] = {
    {"radif", "", "رديف", 10400, 500, "", false},
    {"Field311", "part", "کد مواد اوليه", 8900, 1500, "", true},
    {"FIELD251", "part_name", "نام مواد اوليه", 5900, 3000, "", false},
    {"REQUEST_NUMBER", "stock_name", "انبار مواد اوليه", 4100, 1800, "", false},
    {"quantity", "quantity", "ميزان", 2700, 1400, "###,###.######", false},
    {"fee", "fee", "في", 1400, 1300, "###,###,###.##", false},
    {"AMOUNT", "amount", "مبلغ", 0, 1400, "###,###,###,###.##", false},
};

}  // namespace

report::layout product_card_layout_design() {
    report::layout l;
    l.name = product_card_layout;
    l.font_family = QStringLiteral("Noto Sans Arabic");
    l.font_size = 9;
    l.width = print_width;

    auto& header = l.page_header.controls;
    // The column headings start at 2750 and are 400 high, so they end exactly at 3150 and the
    // first material line joins them without a gap. A taller heading needs a taller header.
    l.page_header.height = 3150;
    header.push_back(report::make_control(control_kind::image, QStringLiteral("Image1"), 425, 142, 992, 849));
    for (int i = 0; i < 3; ++i) {
        report::control c = label(QStringLiteral("company_name%1").arg(i + 1), 2500, 135 + 285 * i, 5955, 285);
        c.align = horizontal_alignment::center;
        c.back_colour = QColor(192, 255, 255);
        header.push_back(c);
    }
    {
        report::control c = label(QStringLiteral("min_out"), 3950, 1000, 3000, 420, QStringLiteral("کارت محصول"));
        c.align = horizontal_alignment::center;
        c.border = report::border_all;
        c.font.bold = true;
        header.push_back(c);
    }
    header.push_back(label(QStringLiteral("daftar"), 540, 1100, 1280, 285));
    header.push_back(label(QStringLiteral("date_time"), 135, 1400, 2295, 285));
    // The head of the formula: caption then box, in rows from the right; a
    // caption ends where the box at its right begins, so that a long amount
    // there never prints over it.
    const struct {
        // x and y place the caption; the box has no position of its own and is worked out from
        // them.
        const char* box;
        const char* caption;
        int x, y, caption_width, box_width;
    } head[] = {
        {"mserial", ":کد سريال", 9700, 1700, 1200, 1200},
        {"part_list", ": نام محصول", 7200, 1700, 1200, 4000},
        {"mamal_s", ": هزينه عملياتي", 9700, 2000, 1200, 1300},
        {"msarbar_s", ": هزينه سربار", 7200, 2000, 1150, 1300},
        {"mastah_s", ": هزينه استهلاک", 4700, 2000, 1150, 1300},
        {"msayar_s", ":هزينه ساير", 9700, 2300, 1200, 1300},
        {"mmali_s", ": هزينه مالي و اداري", 6800, 2300, 1500, 1300},
    };
    for (const auto& h : head) {
        // The suffix keeps the caption's name apart from the box's, so that setting mserial by
        // name fills the box and leaves the caption alone.
        header.push_back(label(QString::fromLatin1(h.box) + QStringLiteral("_caption"), h.x, h.y, h.caption_width, 285,
                               QString::fromUtf8(h.caption)));
        // The box ends 50 units left of its caption. For mserial it runs from 9700 - 1200 - 50 =
        // 8450 to 9650, and the caption of part_list, 7200 + 1200 = 8400, ends before it. A wider
        // box therefore needs a narrower or shifted neighbour.
        report::control box = label(QString::fromLatin1(h.box), h.x - h.box_width - 50, h.y, h.box_width, 285);
        box.align = horizontal_alignment::right;
        header.push_back(box);
    }

    l.detail.height = 300;
    for (const column& c : columns) {
        // The h_ prefix is needed because the detail cell made below from the same entry already
        // takes the plain name.
        report::control h = label(QStringLiteral("h_") + QString::fromLatin1(c.name), c.x, 2750, c.width, 400,
                                  QString::fromUtf8(c.caption));
        h.align = horizontal_alignment::center;
        h.back_colour = header_yellow;
        h.border = report::border_all;
        header.push_back(h);

        report::control d = report::make_control(control_kind::field, QString::fromLatin1(c.name), c.x, 0, c.width, 300);
        d.data_field = QString::fromLatin1(c.field);
        d.format = QString::fromLatin1(c.format);
        d.align = c.left ? horizontal_alignment::left : horizontal_alignment::right;
        d.border = report::border_all;
        d.font.size = 8.5;
        l.detail.controls.push_back(d);
    }

    // After the last line: the grand totals, the window's totals, the remarks.
    auto& footer = l.report_footer.controls;
    l.report_footer.name = QStringLiteral("GroupFooter1");
    l.report_footer.height = 1550;
    {
        report::control c = label(QStringLiteral("Field360"), 4100, 0, 1800, 350, QStringLiteral("جمع"));
        c.align = horizontal_alignment::center;
        c.border = report::border_all;
        footer.push_back(c);
    }
    // Index 4 is quantity and index 6 is amount; fee, at 5, gets no total. A column inserted
    // before either one shifts these indexes. Each sum takes its position, width and format from
    // its column and so stands right under it.
    const std::pair<const char*, const column*> sums[] = {{"Field361", &columns[4]}, {"Field366", &columns[6]}};
    for (const auto& [name, c] : sums) {
        report::control s = report::make_control(control_kind::summary, QString::fromLatin1(name), c->x, 0, c->width, 350);
        s.data_field = QString::fromLatin1(c->field);
        s.scope = report::summary_scope::report;
        s.format = QString::fromLatin1(c->format);
        s.border = report::border_all;
        footer.push_back(s);
    }
    const struct {
        const char* caption_name;
        const char* caption;
        const char* box;
        int x, y;
    } totals[] = {{"ONVAN1", "جمع مواد اوليه", "SUM_AMOUNT", 9400, 450},
                  {"ONVAN2", "جمع هزينه ها", "SUM_EXPENSE", 5500, 450},
                  {"ONVAN3", "قيمت تمام شده", "sum_TAMAM", 9400, 800},
                  {"ONVAN4", "جمع زمان توليد", "sum_period", 5500, 800}};
    for (const auto& t : totals) {
        report::control caption =
            label(QString::fromLatin1(t.caption_name), t.x, t.y, 1500, 300, QString::fromUtf8(t.caption));
        caption.back_colour = header_yellow;
        caption.border = report::border_all;
        footer.push_back(caption);
        // The box touches its caption on the left: SUM_AMOUNT covers 7400 to 9400 and its caption
        // 9400 to 10900, the right edge of the print. In the same row SUM_EXPENSE covers 3500 to
        // 5500 and its caption ends at 7000, clear of the first pair.
        report::control box = label(QString::fromLatin1(t.box), t.x - 2000, t.y, 2000, 300);
        box.border = report::border_all;
        footer.push_back(box);
    }
    {
        // The remarks take the full width and may wrap and grow. They start at 1200, below the
        // last totals, which end at 800 + 300 = 1100, and nothing in this footer stands under them
        // to be covered.
        report::control c = label(QStringLiteral("Mattach"), 0, 1200, print_width, 300);
        c.wrap = true;
        c.can_grow = true;
        footer.push_back(c);
    }

    l.page_footer.height = 450;
    {
        report::control c = label(QStringLiteral("Label16"), 5800, 75, 600, 283, QStringLiteral("صفحه"));
        c.font.bold = true;
        l.page_footer.controls.push_back(c);
        // The number stands left of its caption, 5200 to 5800 against 5800 to 6400, so that the
        // pair reads from right to left.
        report::control n = report::make_control(control_kind::page_number, QStringLiteral("Field358"), 5200, 75, 600, 283);
        n.font.bold = true;
        n.align = horizontal_alignment::center;
        l.page_footer.controls.push_back(n);
    }
    return l;
}

void print_product_card(const formula_window& w) {
    // The grid's row count only decides whether to print; the lines themselves come from
    // shown_materials() further down.
    if (w.SSDBGRID1->data_row_count() == 0)
        return;
    try {
        tools::framed_report r = tools::open_framed_report(db::shared(), product_card_layout, w.objectName());
        r.frame.set_filter(QStringLiteral("mserial"), w.mserial->text().trimmed());
        r.frame.set_filter(QStringLiteral("part_list"), w.part_list->currentText().trimmed());
        // These values go over as the text standing in the boxes, so the card shows the window's
        // own number format. Each name here must be the name of a label in the design.
        const std::pair<const char*, const QLineEdit*> typed[] = {
            {"mamal_s", w.mamal_s}, {"msarbar_s", w.msarbar_s}, {"mastah_s", w.mastah_s},
            {"msayar_s", w.msayar_s}, {"mmali_s", w.mmali_s},   {"SUM_AMOUNT", w.SUM_AMOUNT},
            {"SUM_EXPENSE", w.SUM_EXPENSE}, {"sum_TAMAM", w.sum_TAMAM}, {"sum_period", w.sum_period}};
        for (const auto& [field, box] : typed)
            r.frame.set_filter(QString::fromLatin1(field), box->text());
        // Trimmed once and used twice, for the text and for the visibility test, so remarks made
        // of blanks count as none.
        const QString remarks = w.mattach->text().trimmed();
        r.frame.set_filter(QStringLiteral("Mattach"), remarks);

        report::row_table rows({QStringLiteral("part"), QStringLiteral("part_name"), QStringLiteral("stock_name"),
                                QStringLiteral("quantity"), QStringLiteral("fee"), QStringLiteral("amount")},
                               {});
        // The cells are given in the order of the column names above; a new column must be added
        // at the same place in both.
        for (const material_line& m : w.shown_materials())
            rows.add_row({m.part, m.part_name, m.stock_name, m.quantity, m.fee, m.amount});
        report::run_hooks own;
        // The lambda keeps its own copy of the remarks. It changes the running layout and not the
        // design, and a layout without a Mattach control is left as it is.
        own.report_start = [remarks](report::layout& running, const report::row_table&) {
            if (report::control* c = running.find_control(QStringLiteral("Mattach")))
                c->visible = !remarks.isEmpty();
        };
        tools::show_report(r, rows, own);
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    } catch (const report::layout_error& e) {
        startup::report_error(db::db_error{QStringLiteral("layout"), product_card_layout, QString::fromUtf8(e.what())});
    }
}

void register_product_card_print() {
    report::register_built_in_layout(product_card_layout, [] { return product_card_layout_design(); });
    // Only a formula_window can be printed as a card; for another window the cast is null and the
    // request does nothing.
    main_window::print::register_layout_builder(product_card_layout, [](QWidget& window) {
        if (auto* w = dynamic_cast<formula_window*>(&window))
            print_product_card(*w);
    });
}

}  // namespace production
