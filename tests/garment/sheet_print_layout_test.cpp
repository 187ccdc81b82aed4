#include "garment/accessories/accessories_print.h"
#include "garment/outside/outside_print.h"
#include "garment/stage/stage_print.h"
#include "garment/stage/stage_tables.h"
#include "garment/unit_reports/unit_report_prints.h"
#include "platform/report/paint.h"
#include "platform/report/render.h"
#include "platform/report/text_shape.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace garment;

namespace {

// The widest value a box may be given: far more than any box holds, so the
// box's whole width prints.
const QString widest_text = QString(80, QChar(0x06A9));
// The largest amount the sheets accept (quantity × fee of 12 digits).
const QString largest_figure = QStringLiteral("999999999999");

// Every text of the page header at its widest: the boxes the print fills
// (the company lines, the fiscal year, the print date, the filters) get a
// text wider than themselves; the captions keep their own.
report::run_hooks widest_header() {
    report::run_hooks h;
    h.before_section = [](report::section_event& e) {
        if (e.target.kind != report::section_kind::page_header)
            return;
        for (report::control& c : e.target.controls)
            if (c.kind == report::control_kind::label && c.text.isEmpty())
                c.text = widest_text;
    };
    return h;
}

// One row whose every field is at its widest: figures the largest amount,
// texts wider than their cells.
report::row_table widest_row(const report::layout& l) {
    QStringList columns;
    QVariantList row;
    for (const report::section* s : l.sections())
        for (const report::control& c : s->controls)
            if (!c.data_field.isEmpty() && !columns.contains(c.data_field, Qt::CaseInsensitive)) {
                columns << c.data_field;
                row << (c.format.isEmpty() ? QVariant(widest_text) : QVariant(largest_figure));
            }
    return report::row_table(columns, {row});
}

report::rendered_document print_widest(const report::layout& l) {
    report::page_settings page;
    page.orientation = l.width > 11000 ? 2 : 1;
    return report::render_report(l, widest_row(l), page, widest_header());
}

// Pairs of texts whose letters fall on one another, named.
QStringList overlapping_texts(const report::rendered_page& page) {
    std::vector<std::pair<QString, QRectF>> boxes;
    for (const report::page_item& item : page.items) {
        const QRectF box = report::drawn_text_box(item);
        if (!box.isEmpty())
            boxes.emplace_back(item.control_name, box);
    }
    QStringList out;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t k = i + 1; k < boxes.size(); ++k) {
            // Letters that only touch are no overlap.
            const QRectF common = boxes[i].second.adjusted(1, 1, -1, -1) & boxes[k].second.adjusted(1, 1, -1, -1);
            if (!common.isEmpty())
                out << boxes[i].first + QStringLiteral(" / ") + boxes[k].first;
        }
    return out;
}

// The figures of a page that do not print whole in their boxes.
QStringList cut_figures(const report::rendered_page& page, const QSet<QString>& figures) {
    QStringList out;
    for (const report::page_item& item : page.items) {
        if (item.kind != report::item_kind::text || !figures.contains(item.control_name) || item.text.isEmpty())
            continue;
        const auto shaped = report::shape_text(item.font, item.text, item.rect.width(), item.wrap, item.right_to_left,
                                               item.align);
        if (shaped->too_wide)
            out << item.control_name + QStringLiteral(" ") + item.text;
    }
    return out;
}

// The controls that print a figure: formatted fields and totals.
QSet<QString> figure_controls(const report::layout& l) {
    QSet<QString> names;
    for (const report::section* s : l.sections())
        for (const report::control& c : s->controls)
            if (!c.format.isEmpty() && (c.kind == report::control_kind::field || c.kind == report::control_kind::summary))
                names << c.name;
    return names;
}

std::vector<report::layout> sheet_layouts() {
    std::vector<report::layout> out{accessories_print_layout(), accessories_list_layout(), outside_print_layout()};
    for (const stage& st : stages())
        if (!st.print_layout.isEmpty())
            out.push_back(stage_print_layout(st));
    for (const QString& name : unit_report_layouts())
        out.push_back(unit_report_layout(name));
    return out;
}

TEST(garment_sheet_prints, no_two_texts_print_over_one_another_at_the_widest_values) {
    for (const report::layout& l : sheet_layouts()) {
        SCOPED_TRACE(l.name.toStdString());
        const report::rendered_document doc = print_widest(l);
        ASSERT_FALSE(doc.pages.empty());
        EXPECT_EQ(overlapping_texts(doc.pages.front()).join(QStringLiteral(", ")).toStdString(), "");
    }
}

TEST(garment_sheet_prints, every_figure_holds_the_largest_amount_whole) {
    for (const report::layout& l : sheet_layouts()) {
        SCOPED_TRACE(l.name.toStdString());
        const report::rendered_document doc = print_widest(l);
        ASSERT_FALSE(doc.pages.empty());
        EXPECT_EQ(cut_figures(doc.pages.front(), figure_controls(l)).join(QStringLiteral(", ")).toStdString(), "");
        // The outside sheet's fee is among them.
        if (l.name == outside_print_layout_name) {
            EXPECT_TRUE(doc.texts(0).contains(QStringLiteral("999,999,999,999")));
        }
    }
}

}  // namespace
