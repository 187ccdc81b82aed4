#pragma once

#include <QColor>
#include <QString>
#include <vector>

// The banded report layout: what a layout file holds, and what the run hooks
// change while a report prints. Positions and sizes are twips (1440 an inch),
// measured from the top left corner of the printable area of the page (or of
// the section, for a control).
namespace report {

constexpr int twips_per_inch = 1440;
constexpr int twips_per_point = 20;

enum class control_kind {
    label,        // fixed text
    field,        // the value of a data field of the current row
    image,        // a picture file, fitted into the box keeping its proportions
    box,          // a rectangle: border and fill only
    line,         // a line from the top left to the bottom right corner of its box
    page_number,  // the number of the page being printed, counted over the whole report
    page_count,   // the number of pages of the report
    summary,      // a sum or count of a data field over the page, the group or the report so far
};

enum class horizontal_alignment { left, center, right };
enum class vertical_alignment { top, middle, bottom };
enum class summary_function { sum, count };
// Where a summary starts again from zero: at each new page, at each new group
// of its group, or never (a running total over the whole report).
enum class summary_scope { page, group, report };

struct font_style {
    QString family;          // empty: the layout's font
    double size = 0;         // points; 0: the layout's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const font_style&) const = default;
};

// Sides of a border, as flags.
enum border_side : unsigned { border_none = 0, border_left = 1, border_top = 2, border_right = 4, border_bottom = 8,
                              border_all = 15 };

struct control {
    control_kind kind = control_kind::label;
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString text;        // label: its text; field: shown when data_field is empty
    QString data_field;  // field and summary: the field of the row, matched without regard to case
    QString format;      // output format: a number pattern such as "###,###" (number_format.h)
    QString picture;     // image: the picture file
    font_style font;
    horizontal_alignment align = horizontal_alignment::right;
    vertical_alignment valign = vertical_alignment::middle;
    bool right_to_left = true;
    bool wrap = false;
    // Text controls: the control grows downwards to hold its whole text (wrapped
    // at its width), pushes what lies below it in its section down, and the
    // section breaks across pages when it no longer fits on one.
    bool can_grow = false;
    // Text controls: a text wider than the box prints in a smaller font, so
    // that a figure is never cut (a money column holding "999,999,999,999").
    bool shrink_to_fit = false;
    bool visible = true;
    QColor fore_colour = Qt::black;
    QColor back_colour;  // invalid: transparent
    unsigned border = border_none;
    int border_width = 15;  // twips
    QColor border_colour = Qt::black;
    summary_function function = summary_function::sum;
    summary_scope scope = summary_scope::report;
    QString group;  // summary of scope group: the group's name; empty: the innermost group
    bool operator==(const control&) const = default;
};

// A control of a kind at a place (twips within its section), with a text.
inline control make_control(control_kind kind, const QString& name, int left, int top, int width, int height,
                            const QString& text = {}) {
    control c;
    c.kind = kind;
    c.name = name;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.text = text;
    return c;
}

enum class section_kind { report_header, page_header, group_header, detail, group_footer, page_footer, report_footer };

struct section {
    section_kind kind = section_kind::detail;
    QString name;
    int height = 0;
    bool visible = true;
    bool new_page_before = false;  // group header: every group starts on a new page
    QColor back_colour;            // invalid: transparent
    std::vector<control> controls;

    // The control of that name, without regard to letter case; null when absent.
    control* find(const QString& control_name);
    const control* find(const QString& control_name) const;
    bool empty() const { return height <= 0; }
    bool operator==(const section&) const = default;
};

inline section make_section(section_kind kind, const QString& name = {}) {
    section s;
    s.kind = kind;
    s.name = name;
    return s;
}

// A grouping level: a header before and a footer after each run of rows with
// the same value of the field.
struct group_level {
    QString name;
    QString field;
    section header = make_section(section_kind::group_header);
    section footer = make_section(section_kind::group_footer);
    bool operator==(const group_level&) const = default;
};

struct layout {
    QString name;
    QString font_family = QStringLiteral("Noto Sans Arabic");
    double font_size = 10;
    int width = 0;  // the design width; wider than the page's printable width, the print is shrunk to fit
    section report_header = make_section(section_kind::report_header, QStringLiteral("report_header"));
    section page_header = make_section(section_kind::page_header, QStringLiteral("page_header"));
    std::vector<group_level> groups;  // outermost first
    section detail = make_section(section_kind::detail, QStringLiteral("detail"));
    section page_footer = make_section(section_kind::page_footer, QStringLiteral("page_footer"));
    section report_footer = make_section(section_kind::report_footer, QStringLiteral("report_footer"));

    // Every section in print order of nesting: report header, page header, the
    // group headers, detail, the group footers (innermost first), page footer,
    // report footer.
    std::vector<section*> sections();
    std::vector<const section*> sections() const;
    // The control of that name in any section, without regard to letter case.
    control* find_control(const QString& control_name);
    const control* find_control(const QString& control_name) const;
    // The section of that name, without regard to letter case.
    section* find_section(const QString& section_name);
    bool operator==(const layout&) const = default;
};

// The layout shrunk to `printable_width` when its design width is wider:
// every place, size and font by the same factor, so a wide list printed on a
// narrower page keeps all its columns. A layout without a design width, or
// one that fits, comes back as it is.
layout fitted_to_width(const layout& l, int printable_width);

QString kind_name(section_kind kind);
QString kind_name(control_kind kind);

}  // namespace report
