/*
 * Finds sections and controls of a report layout by name, shrinks a layout to a page's width and
 * names the kinds. The list from sections() is the base: the searches across the layout and the
 * shrinking all walk it. Its pointers lead into the layout itself, so they hold only while that
 * layout lives and its groups are not added to or removed.
 */
#include "platform/report/layout.h"

#include <cmath>

namespace report {

// Case is ignored and the first match wins; nullptr when there is none.
control* section::find(const QString& control_name) {
    for (auto& c : controls)
        if (c.name.compare(control_name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const control* section::find(const QString& control_name) const {
    return const_cast<section*>(this)->find(control_name);
}

// Only shrinks: a layout that already fits, or a printable width of zero or less, comes back as an
// unchanged copy.
layout fitted_to_width(const layout& l, int printable_width) {
    if (l.width <= printable_width || printable_width <= 0) return l;
    const double f = printable_width / static_cast<double>(l.width);
    auto at = [f](int x) { return static_cast<int>(std::lround(x * f)); };
    layout out = l;
    out.width = printable_width;
    out.font_size = l.font_size * f;
    for (section* s : out.sections()) {
        // Rounded up, so that a control ending at the section's bottom edge still fits: 101 at
        // 0.75 gives 76.
        s->height = static_cast<int>(std::ceil(s->height * f));
        for (control& c : s->controls) {
            // Edges are scaled, not lengths: controls that met still meet.
            const int right = at(c.left + c.width);
            // Right and bottom are worked out before left and top are overwritten. At 0.75, a
            // control at 3 with width 3 gets the edges 2 and 5, and a neighbour at 6 moves to 5;
            // scaling the width alone would give 2 and leave a gap.
            const int bottom = at(c.top + c.height);
            c.left = at(c.left);
            c.top = at(c.top);
            c.width = right - c.left;
            c.height = bottom - c.top;
            if (c.font.size > 0) c.font.size *= f;
        }
    }
    return out;
}

// Footers run through the groups backwards, so groups nest. With groups A and B: header A, header
// B, detail, footer B, footer A.
std::vector<section*> layout::sections() {
    std::vector<section*> out{&report_header, &page_header};
    for (auto& g : groups) out.push_back(&g.header);
    out.push_back(&detail);
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) out.push_back(&g->footer);
    out.push_back(&page_footer);
    out.push_back(&report_footer);
    return out;
}

std::vector<const section*> layout::sections() const {
    auto all = const_cast<layout*>(this)->sections();
    return {all.begin(), all.end()};
}

control* layout::find_control(const QString& control_name) {
    for (auto* s : sections())
        if (auto* c = s->find(control_name)) return c;
    return nullptr;
}

const control* layout::find_control(const QString& control_name) const {
    return const_cast<layout*>(this)->find_control(control_name);
}

section* layout::find_section(const QString& section_name) {
    for (auto* s : sections())
        if (s->name.compare(section_name, Qt::CaseInsensitive) == 0) return s;
    return nullptr;
}

QString kind_name(section_kind kind) {
    switch (kind) {
    case section_kind::report_header: return QStringLiteral("report-header");
    case section_kind::page_header: return QStringLiteral("page-header");
    case section_kind::group_header: return QStringLiteral("group-header");
    case section_kind::detail: return QStringLiteral("detail");
    case section_kind::group_footer: return QStringLiteral("group-footer");
    case section_kind::page_footer: return QStringLiteral("page-footer");
    case section_kind::report_footer: return QStringLiteral("report-footer");
    }
    // Reached only by a value outside the enumeration, which gets an empty name.
    return {};
}

QString kind_name(control_kind kind) {
    switch (kind) {
    case control_kind::label: return QStringLiteral("label");
    case control_kind::field: return QStringLiteral("field");
    case control_kind::image: return QStringLiteral("image");
    case control_kind::box: return QStringLiteral("box");
    case control_kind::line: return QStringLiteral("line");
    case control_kind::page_number: return QStringLiteral("page-number");
    case control_kind::page_count: return QStringLiteral("page-count");
    case control_kind::summary: return QStringLiteral("summary");
    }
    return {};
}

}  // namespace report
