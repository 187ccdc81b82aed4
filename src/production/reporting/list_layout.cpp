/*
 * Builds the printed list in three steps: portrait_list or landscape_list gives a frame, the
 * caller fills in columns and the other positions, and list_print_layout turns the result into
 * page header, detail and page footer controls. Columns first become cells of one to three lines,
 * which the headings, detail fields and totals all read, so the three stay aligned. The page
 * number block is placed last because its position depends on the totals already in the footer.
 * Controls are addressed by name afterwards, so names such as company_name1, MDATE1 and
 * sum_..._page are part of the contract with the code that prints.
 */
#include "production/reporting/list_layout.h"

#include <QRect>

#include <algorithm>
#include <tuple>

namespace production_reports {

namespace {

// Stands in only for an empty total format. A detail cell with an empty format keeps it empty and
// prints its value as it is.
const QString number_format = QStringLiteral("###,###.##");

report::control text_control(report::control_kind kind, const QString& name, int x, int y, int w, int h) {
    return report::make_control(kind, name, x, y, w, h);
}
// Most boxes are made with an empty text and take their content by name when the list is printed;
// only captions and headings bring their text along.
report::control label(const QString& name, int x, int y, int w, int h, const QString& text = {}) {
    report::control c = text_control(report::control_kind::label, name, x, y, w, h);
    c.text = text;
    return c;
}

const QColor header_yellow(255, 255, 192);
const QColor heading_cyan(192, 255, 255);
// The cells of a row share their edges: each draws its top, bottom and left.
constexpr unsigned cell_edges = report::border_top | report::border_bottom | report::border_left;

}  // namespace

list_column column(const QString& field, const QString& caption, int x, int width, const QString& format) {
    list_column c;
    c.field = field;
    c.caption = caption;
    c.x = x;
    c.width = width;
    c.format = format;
    return c;
}

// Compares only the first line's field, so a second line is totalled through its column's first
// field. Names that match no column are ignored, and a total that is already set is never cleared.
void total_columns(std::vector<list_column>& columns, std::initializer_list<const char*> fields) {
    for (list_column& c : columns)
        for (const char* f : fields)
            if (c.field == QLatin1String(f))
                c.total = true;
}

// Company lines are 5955 wide and the title 3540, hence the two halves: a width of 11000 puts them
// at 2522 and 3730. The place of radif, the total caption and the columns stay at their defaults,
// so the caller has to set them before building the layout.
list_print portrait_list(const QString& layout, int width) {
    list_print m;
    m.layout = layout;
    m.print_width = width;
    m.detail_height = 350;
    m.company_x = (width - 5955) / 2;
    m.title_x = (width - 3540) / 2;
    m.logo_x = 425;
    m.page_x = width / 2 + 400;
    m.page_y = 90;
    return m;
}

// All places are fixed for the width of 15075; radif at 14570 with its cell of 436 ends at 15006,
// just inside the right edge. Changing print_width afterwards moves none of them.
list_print landscape_list(const QString& layout) {
    list_print m;
    m.layout = layout;
    m.print_width = 15075;
    m.detail_height = 350;
    m.company_x = 4980;
    m.title_x = 6180;
    m.logo_x = 1235;
    m.radif_x = 14570;
    m.total_caption_x = 5820;
    m.total_caption_width = 1428;
    m.page_x = 11792;
    m.page_y = 180;
    return m;
}

// The parts run from right to left, as the text is read: with x = 2000 they stand at 2000, 1575,
// 1291 and 866. The block therefore covers x - 1134 to x + 400, a span that list_print_layout
// repeats as numbers when it looks for a free place. The four names are also what
// without_page_number removes by, so they have to change together.
std::vector<report::control> page_number_block(int x, int y) {
    using report::control_kind;
    const struct {
        control_kind kind;
        const char* name;
        const char* text;
        int offset, width;
    } parts[] = {{control_kind::label, "Page", "صفحه", 0, 400},
                 {control_kind::page_number, "PageNum1", "", 425, 400},
                 {control_kind::label, "from", "از", 709, 280},
                 {control_kind::page_count, "pagenum2", "", 1134, 400}};
    std::vector<report::control> block;
    for (const auto& p : parts) {
        report::control c = text_control(p.kind, QString::fromLatin1(p.name), x - p.offset, y, p.width, 283);
        c.text = QString::fromUtf8(p.text);
        c.font.bold = true;
        c.align = report::horizontal_alignment::center;
        block.push_back(c);
    }
    return block;
}

// Works from top to bottom: header boxes, then the columns as cells, then headings and detail
// fields in one pass, then totals, and the page number last. It reads only the frame it is given
// and touches no data; the fields are bound by column name.
report::layout list_print_layout(const list_print& m) {
    using report::control_kind;
    report::layout l;
    l.name = m.layout;
    l.font_family = QStringLiteral("Noto Sans Arabic");
    l.font_size = 9;
    l.width = m.print_width;

    auto& header = l.page_header.controls;
    l.page_header.height = m.header_height;
    // The three company lines stand at 135, 420 and 705 and end at 990, which leaves the title at
    // 1125 clear of them.
    for (int i = 0; i < 3; ++i) {
        report::control c = label(QStringLiteral("company_name%1").arg(i + 1), m.company_x, 135 + 285 * i, 5955, 285);
        c.align = report::horizontal_alignment::center;
        c.back_colour = header_yellow;
        header.push_back(c);
    }
    {
        report::control c = label(QStringLiteral("Label11"), m.title_x, 1125, 3540, 420, m.title_text);
        c.align = report::horizontal_alignment::center;
        c.border = report::border_all;
        c.font.bold = true;
        header.push_back(c);
    }
    header.push_back(text_control(control_kind::image, QStringLiteral("Image1"), m.logo_x, 142, 992, 849));
    const std::tuple<const char*, const QString&, int> dates[] = {{"MDATE1", m.date1_caption, m.date_y1},
                                                                  {"MDATE2", m.date2_caption, m.date_y2}};
    // A list that does not place its dates has them at the right edge, where
    // they meet neither the fiscal year nor the print date.
    const int date_x = m.date_x > 0 ? m.date_x : m.print_width - 2510;
    // A caption left at 0 follows its box, wherever that stands. At a width of 15075 the box
    // starts at 12565 and the caption at 13976, ending at 14826.
    const int date_caption_x = m.date_caption_x > 0 ? m.date_caption_x : date_x + 1411;
    for (int i = 0; i < (m.with_dates ? 2 : 0); ++i) {
        const auto& [name, text, y] = dates[i];
        report::control box = label(QString::fromLatin1(name), date_x, y, m.date_width, 285);
        box.align = m.dates_right ? report::horizontal_alignment::right : report::horizontal_alignment::center;
        box.back_colour = Qt::white;
        header.push_back(box);
        report::control caption = label(QString::fromLatin1(name) + QStringLiteral("_caption"), date_caption_x, y, 850, 285,
                                        text);
        caption.align = report::horizontal_alignment::left;
        header.push_back(caption);
    }
    // The box keeps the plain name for the print to fill, while its fixed text gets the suffix
    // _caption, so the two never share a name.
    for (const list_print::caption_box& b : m.captions) {
        report::control box = label(b.name, b.x, b.y, b.width, 285);
        box.align = report::horizontal_alignment::center;
        header.push_back(box);
        report::control caption = label(b.name + QStringLiteral("_caption"), b.caption_x, b.y, b.caption_width, 285,
                                        b.caption);
        caption.align = report::horizontal_alignment::left;
        header.push_back(caption);
    }
    header.push_back(label(QStringLiteral("daftar"), m.daftar_x, m.daftar_y, 1280, 285));
    header.push_back(label(QStringLiteral("date_time"), m.date_time_x, m.date_time_y, 2295, 285));

    // The heading row, the detail cells and the total cells share the columns;
    // a column of one line spans every line of the row.
    struct line {
        QString field, caption, format;
        bool left = false, centred = false;
    };
    // One column in all its lines. A total_x or total_width of -1 means the total takes the place
    // or width of the cell itself; 0 is a real position.
    struct cell {
        std::vector<line> lines;
        int x, width;
        bool total;
        int total_x, total_width;
        QString total_format, total_format2;
        bool blank_total = false;
    };
    // The row number comes first as a cell of its own. It is never totalled, but it takes part in
    // the overlap check and in the headings like a column.
    std::vector<cell> cells{{{{QStringLiteral("radif"), QStringLiteral("رديف"), {}, true, false}}, m.radif_x, 436, false, -1, -1, {}, {}}};
    for (const list_column& c : m.columns) {
        cell k{{{c.field, c.caption, c.format, c.left, c.centred}},
               c.x,
               c.width,
               c.total,
               c.total_x,
               c.total_width,
               c.total_format.isEmpty() ? number_format : c.total_format,
               c.total_format2.isEmpty() ? number_format : c.total_format2,
               c.blank_total};
        // A third line without a second still gets an empty second one, so that the third keeps
        // index 2 and prints at the height of the other columns' third lines.
        if (!c.field2.isEmpty() || !c.field3.isEmpty())
            k.lines.push_back({c.field2, c.caption2, c.format2, c.left2, false});
        if (!c.field3.isEmpty())
            k.lines.push_back({c.field3, c.caption3, c.format3, false, c.centred3});
        cells.push_back(std::move(k));
    }
    // A cell that reaches into its neighbour at the left ends where that one
    // begins, so that two values never print over one another.
    {
        std::vector<cell*> by_x;
        for (cell& c : cells)
            by_x.push_back(&c);
        // Sorts pointers, so the cells keep their column order. Cutting goes by neighbours: a cell
        // at 1000 with width 1200 and the next at 2000 is cut to 1000. Two cells at the same x are
        // left alone, since cutting there would leave a width of 0. The headings, and totals
        // without a width of their own, take the cut width too.
        std::sort(by_x.begin(), by_x.end(), [](const cell* a, const cell* b) { return a->x < b->x; });
        for (std::size_t i = 0; i + 1 < by_x.size(); ++i)
            if (by_x[i]->x + by_x[i]->width > by_x[i + 1]->x && by_x[i + 1]->x > by_x[i]->x)
                by_x[i]->width = by_x[i + 1]->x - by_x[i]->x;
    }
    std::size_t lines = 1;
    for (const cell& c : cells)
        lines = std::max(lines, c.lines.size());
    const bool two_lines = lines > 1;
    // Whole-number division: a detail row of 350 gives lines of 175 for two and 116 for three,
    // where 2 twips stay unused at the bottom.
    const int line_height = m.detail_height / static_cast<int>(lines);

    // The headings are stacked up from the bottom of the page header so that they meet the first
    // detail row. With the defaults and two lines they start at 2715 - 570 = 2145, so boxes above
    // have to end before that.
    const int heading_y = m.header_height - m.heading_height * static_cast<int>(lines);
    l.detail.height = m.detail_height;
    for (const cell& c : cells) {
        const bool spans = c.lines.size() == 1;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const line& ln = c.lines[i];
            const int at = static_cast<int>(i);
            // A line without a field still draws its heading, named after the column's first field
            // and the line number: the second line of part becomes h_part2. It gets no detail
            // field, as there is nothing to bind.
            report::control h = label(QStringLiteral("h_") + (ln.field.isEmpty() ? c.lines[0].field + QString::number(at + 1) : ln.field),
                                      c.x, heading_y + m.heading_height * at, c.width,
                                      spans ? m.heading_height * static_cast<int>(lines) : m.heading_height, ln.caption);
            h.align = report::horizontal_alignment::center;
            h.wrap = m.heading_height > 285;
            h.back_colour = heading_cyan;
            h.border = report::border_all;
            header.push_back(h);
            if (ln.field.isEmpty())
                continue;
            report::control d = text_control(control_kind::field, ln.field, c.x, line_height * at, c.width,
                                             spans ? m.detail_height : line_height);
            // radif is no column of the result, so it stays without a data field.
            if (ln.field != QLatin1String("radif"))
                d.data_field = ln.field;
            d.format = ln.format;
            d.align = ln.centred ? report::horizontal_alignment::center
                      : ln.left  ? report::horizontal_alignment::left
                                 : report::horizontal_alignment::right;
            d.back_colour = Qt::white;
            d.font.size = 8.5;
            // A figure prints whole, whatever its width.
            d.shrink_to_fit = !ln.format.isEmpty();
            // The other cells draw no right edge; radif, with all four borders, closes the row on
            // its side.
            d.border = ln.field == QLatin1String("radif") ? report::border_all : cell_edges;
            l.detail.controls.push_back(d);
        }
    }

    l.page_footer.height = m.footer_height;
    auto& footer = l.page_footer.controls;
    const std::pair<QString, report::summary_scope> rows[] = {{m.page_total_caption, report::summary_scope::page},
                                                              {QStringLiteral("جمع گزارش"), report::summary_scope::report}};
    const bool totals = std::any_of(cells.begin(), cells.end(), [](const cell& c) { return c.total; });
    // No totalled column means no rows at all, not even the blank cells; otherwise the page row
    // comes first and the report row only when report_totals is set.
    for (int i = 0; i < (!totals ? 0 : m.report_totals ? 2 : 1); ++i) {
        // The step is a row's height plus a gap: rows of 350 stand at 0 and 365 and end at 715,
        // rows of 700 stand at 0 and 730 and end at 1430.
        const int y = (two_lines ? 730 : 365) * i;
        const QString suffix = i == 0 ? QStringLiteral("_page") : QStringLiteral("_report");
        report::control caption = label(QStringLiteral("total_caption") + suffix, m.total_caption_x, y,
                                        m.total_caption_width, two_lines ? 700 : 350, rows[i].first);
        caption.align = report::horizontal_alignment::center;
        caption.border = report::border_all;
        footer.push_back(caption);
        for (const cell& c : cells) {
            if (c.blank_total) {
                report::control blank = label(QStringLiteral("blank_") + c.lines[0].field + suffix, c.x, y, c.width, 350, {});
                blank.border = cell_edges;
                footer.push_back(blank);
            }
            if (!c.total)
                continue;
            // The suffix keeps the page and report totals of one field apart by name, as in
            // sum_quantity_page and sum_quantity_report; the scope decides which rows each one
            // adds up.
            const auto total = [&](const QString& field, int at, const QString& format) {
                report::control s = text_control(control_kind::summary, QStringLiteral("sum_") + field + suffix,
                                                 c.total_x >= 0 ? c.total_x : c.x, at,
                                                 c.total_width >= 0 ? c.total_width : c.width, 350);
                s.data_field = field;
                s.scope = rows[i].second;
                s.format = format;
                s.shrink_to_fit = true;
                s.border = cell_edges;
                footer.push_back(s);
            };
            total(c.lines[0].field, y, c.total_format);
            // A totalled column totals its second line too, 350 lower, when that line has a field.
            // A third line is never totalled.
            if (c.lines.size() > 1 && !c.lines[1].field.isEmpty())
                total(c.lines[1].field, y + 350, c.total_format2);
        }
    }
    // The page number block keeps clear of the total rows: where it would
    // stand on their caption or on a total (a long total fills its cell) it
    // moves to the caption's right, else beside the totals, else under them.
    int page_x = m.page_x;
    int page_y = m.page_y;
    if (totals) {
        // Tests the whole span of the block, not just x. It has to run before the block itself
        // joins the footer, or the block would collide with its own parts.
        const auto clear = [&footer](int x, int y) {
            const QRect block(x - 1134, y, 1534, 283);
            return std::none_of(footer.begin(), footer.end(), [&block](const report::control& c) {
                return QRect(c.left, c.top, c.width, c.height).intersects(block);
            });
        };
        // Finds the outer edges of everything the total rows have put in the footer, for the
        // places beside them.
        int right = 0, left = m.print_width;
        for (const report::control& c : footer) {
            right = std::max(right, c.left + c.width);
            left = std::min(left, c.left);
        }
        const int rows_height = (two_lines ? 730 : 365) * (m.report_totals ? 1 : 0) + (two_lines ? 700 : 350);
        // Each place leaves 100 twips beside its neighbour. In the landscape frame the caption
        // ends at 7248, so the first place is x = 8482 and the block starts at 7348.
        const std::pair<int, int> places[] = {{m.total_caption_x + m.total_caption_width + 1134 + 100, page_y},
                                              {right + 1134 + 100, page_y},
                                              {left - 400 - 100, page_y},
                                              {page_x, rows_height + 15}};
        // The first place that lies within the print width, fits the footer height and is clear
        // wins; if none does, the block stays where the frame put it. The height limit is never
        // below the frame's own page_y, so only the place under the rows can fail it: two rows of
        // 350 put it at 730, which needs a footer of 1013.
        if (!clear(page_x, page_y))
            for (const auto& [x, y] : places)
                if (x - 1134 >= 0 && x + 400 <= m.print_width && y + 283 <= std::max(m.footer_height, m.page_y + 283) &&
                    clear(x, y)) {
                    page_x = x;
                    page_y = y;
                    break;
                }
    }
    for (report::control& c : page_number_block(page_x, page_y))
        footer.push_back(std::move(c));
    return l;
}

// Works on its own copy and matches exact names, case included; total rows and the footer height
// stay as they were.
report::layout without_page_number(report::layout l) {
    auto& footer = l.page_footer.controls;
    std::erase_if(footer, [](const report::control& c) {
        return c.name == QLatin1String("Page") || c.name == QLatin1String("PageNum1") || c.name == QLatin1String("from") ||
               c.name == QLatin1String("pagenum2");
    });
    return l;
}

}  // namespace production_reports
