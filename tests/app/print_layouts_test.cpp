#include "app/areas.h"
#include "platform/db/decimal.h"
#include "platform/report/layout_file.h"
#include "platform/report/number_format.h"
#include "platform/report/pdf_output.h"
#include "platform/report/render.h"
#include "platform/report/text_shape.h"
#include "schema/catalogue.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

// Every layout the program brings with it: the files compiled in and the
// ones its reports build in code.
std::vector<report::layout> built_in_layouts() {
    schema::global_catalogue().clear();
    register_areas();
    schema::global_catalogue().clear();
    std::vector<report::layout> out;
    for (const QString& name : report::built_in_layout_names()) out.push_back(*report::built_in_layout(name));
    const QDir files(report::built_in_layout_folder());
    for (const QString& file : files.entryList({QStringLiteral("*.rpx")}, QDir::Files))
        out.push_back(report::read_layout_file(files.filePath(file)));
    return out;
}

const std::vector<report::layout>& layouts() {
    static const std::vector<report::layout> all = built_in_layouts();
    return all;
}

// The fields a print fills with a figure.
bool figure_field(const report::control& c) {
    return c.kind == report::control_kind::field && !c.data_field.isEmpty() && !c.format.isEmpty();
}

// A text longer than any box of a layout, such as a company's name or a
// filter's choice may be.
const QString longest_text = QStringLiteral("شرکت نمونه توليدي AB-12/7 ").repeated(8);

// The layout with every text the print fills (a box with no text of its
// own, the date, a plain field) at its longest, a figure field at fifteen
// digits; the rows' fields, one row, to match.
std::pair<report::layout, report::row_table> at_longest(report::layout l) {
    QStringList fields;
    QVariantList values;
    for (report::section* s : l.sections())
        for (report::control& c : s->controls) {
            const bool text = c.kind == report::control_kind::label || c.kind == report::control_kind::field;
            if (!text || !c.visible) continue;
            if (c.kind == report::control_kind::field && !c.data_field.isEmpty()) {
                if (fields.contains(c.data_field, Qt::CaseInsensitive)) continue;
                fields << c.data_field;
                values << (c.format.isEmpty() ? QVariant(longest_text)
                                              : db::decimal::from_text(u"123456789012345").to_variant());
            } else if (c.text.trimmed().isEmpty()) {
                c.text = longest_text;
            }
        }
    return {l, report::row_table(fields, std::vector<QVariantList>{values})};
}

// Where a text's glyphs are drawn, placed in its box as the painter places
// them (by its vertical alignment), within the box when it is cut there.
QRectF drawn_extent(const report::page_item& item) {
    const QRectF box(item.rect);
    const auto shaped = report::shape_text(item.font, item.text, box.width(), item.wrap, item.right_to_left, item.align);
    QRectF ink;
    for (const QGlyphRun& run : report::glyph_runs(*shaped)) ink |= run.boundingRect();
    if (ink.isEmpty()) return {};
    double y = box.top();
    if (item.valign == report::vertical_alignment::middle) y += (box.height() - shaped->height) / 2;
    else if (item.valign == report::vertical_alignment::bottom) y += box.height() - shaped->height;
    QRectF r = ink.translated(box.left(), y);
    const bool several_lines = shaped->lines.size() > 1;
    if (shaped->too_wide || (several_lines && shaped->height > box.height() + 0.5) || shaped->height > 2 * box.height())
        r &= box;
    return r;
}

// A print's layout whose texts, each at its longest, would print over one
// another cannot be read: a date over a caption.
TEST(print_layouts, no_two_texts_of_a_built_in_layout_are_drawn_over_one_another) {
    ASSERT_GT(layouts().size(), 20u);
    report::page_settings page;
    for (const report::layout& built : layouts()) {
        if (built.width > 0 && built.width > page.printable_twips().width()) page.orientation = 2;
        else page.orientation = 1;
        const auto [l, rows] = at_longest(built);
        const report::rendered_document doc = report::render_report(l, rows, page);
        ASSERT_GT(doc.page_count(), 0) << l.name.toStdString();
        std::vector<std::pair<const report::page_item*, QRectF>> drawn;
        for (const report::page_item& item : doc.pages[0].items) {
            if (item.kind != report::item_kind::text || item.text.trimmed().isEmpty()) continue;
            if (const QRectF r = drawn_extent(item); !r.isEmpty()) drawn.emplace_back(&item, r);
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const QRectF both = drawn[i].second & drawn[j].second;
                // Two texts on one line that meet by more than a border's
                // width; a letter's tail reaching into the line below is none.
                const double lower = std::min(drawn[i].second.height(), drawn[j].second.height());
                EXPECT_FALSE(both.width() > 15 && both.height() > lower / 2)
                    << l.name.toStdString() << ": " << drawn[i].first->control_name.toStdString() << " and "
                    << drawn[j].first->control_name.toStdString() << " meet over " << both.width() << " x "
                    << both.height() << " twips: " << drawn[i].first->rect.x() << "," << drawn[i].first->rect.y() << " "
                    << drawn[i].first->rect.width() << "x" << drawn[i].first->rect.height() << " / " << drawn[j].first->rect.x()
                    << "," << drawn[j].first->rect.y() << " " << drawn[j].first->rect.width() << "x"
                    << drawn[j].first->rect.height();
            }
    }
}

// A figure is printed in one form wherever it stands: with its leading zero,
// its minus before it and its point where it is, as one left-to-right run in
// a right-to-left cell, and read back from the page as written.
TEST(print_layouts, every_figure_field_prints_a_small_a_negative_and_a_long_figure_as_written) {
    for (const char* tool : {"pdftotext", "mutool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << "no " << tool;
    const db::decimal figures[] = {db::decimal::from_text(u"0.000054"), db::decimal::from_text(u"-0.5"),
                                   db::decimal::from_text(u"0.000001"), db::decimal::from_text(u"12345.678901"),
                                   db::decimal::from_text(u"123456789012345")};
    QTemporaryDir dir;
    int checked = 0;
    for (const report::layout& l : layouts()) {
        std::vector<const report::control*> cells;
        for (const report::section* s : l.sections())
            for (const report::control& c : s->controls)
                if (figure_field(c) && c.visible && s->kind == report::section_kind::detail) cells.push_back(&c);
        if (cells.empty()) continue;
        QStringList fields;
        for (const auto* c : cells)
            if (!fields.contains(c->data_field, Qt::CaseInsensitive)) fields << c->data_field;
        for (const db::decimal& figure : figures) {
            std::vector<QVariantList> rows{QVariantList(fields.size(), figure.to_variant())};
            report::page_settings page;
            page.orientation = l.width > page.printable_twips().width() ? 2 : 1;
            const auto doc = report::render_report(l, report::row_table(fields, std::move(rows)), page);
            // Drawn as the same figure set left to right: the minus before it.
            for (const report::page_item& item : doc.pages[0].items) {
                if (item.kind != report::item_kind::text || item.text.isEmpty() || !item.right_to_left) continue;
                if (std::none_of(cells.begin(), cells.end(), [&](const auto* c) { return c->name == item.control_name; }))
                    continue;
                const auto placed = [&item](bool right_to_left) {
                    std::vector<std::pair<double, quint32>> glyphs;
                    const auto shaped = report::shape_text(item.font, item.text, item.rect.width(), item.wrap,
                                                           right_to_left, item.align);
                    for (const QGlyphRun& run : report::glyph_runs(*shaped))
                        for (qsizetype g = 0; g < run.glyphIndexes().size(); ++g)
                            glyphs.emplace_back(run.positions()[g].x(), run.glyphIndexes()[g]);
                    std::sort(glyphs.begin(), glyphs.end());
                    return glyphs;
                };
                EXPECT_EQ(placed(true), placed(false)) << l.name.toStdString() << "." << item.control_name.toStdString()
                                                       << ": " << item.text.toStdString();
            }
            const QString path = dir.filePath(QStringLiteral("figures.pdf"));
            ASSERT_TRUE(report::write_pdf(doc, path));
            // Two readers of different families: poppler, which lays the
            // glyphs out by their places, and MuPDF, which takes them as drawn.
            const std::pair<const char*, QString> readers[] = {{"pdftotext", test_support::pdf_reader_text(path)},
                                                               {"mutool", test_support::mupdf_text(path)}};
            for (const auto* c : cells) {
                const QString shown = report::format_value(figure.to_variant(), c->format);
                if (shown.isEmpty()) continue;
                EXPECT_FALSE(shown.startsWith(u'.')) << l.name.toStdString() << "." << c->name.toStdString();
                const QRegularExpression whole(QStringLiteral("(?<![0-9.,-])%1(?![0-9.,])").arg(QRegularExpression::escape(shown)));
                // MuPDF runs the cells of one line together without a space,
                // so there the figure is looked for as it stands, not as a
                // whole word; poppler keeps the cells apart.
                for (const auto& [reader, read] : readers)
                    EXPECT_TRUE(std::string_view(reader) == "mutool" ? read.contains(shown) : whole.match(read).hasMatch())
                        << reader << ": " << l.name.toStdString() << "." << c->name.toStdString() << ": "
                        << shown.toStdString() << " in\n" << read.toStdString();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
