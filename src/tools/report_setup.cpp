/*
 * Prepares a loaded layout for printing by giving its text boxes a readable font, making low rows
 * taller, centring certain fields and hiding two footer boxes, all in memory. It also translates a
 * stored page set-up into the page settings the renderer takes. A caller runs setup_report first
 * and current_page_settings after it, because the second reads whatever page set-up is current at
 * that moment. The number setup_report returns becomes the page's top margin in set_up_framed.
 */
#include "tools/report_setup.h"

#include <algorithm>

namespace tools {
namespace {

bool is_text_box(const report::control& c) {
    using report::control_kind;
    return c.kind == control_kind::field || c.kind == control_kind::summary || c.kind == control_kind::page_number ||
           c.kind == control_kind::page_count;
}

// Layouts drawn for the old platform name its Latin-only fonts, which carry
// no Persian letters here.
bool in_old_font(const report::control& c, const report::layout& l) {
    // A box without a font family of its own prints in the layout's, so it counts as old when the
    // layout's font is.
    const QString family = c.font.family.isEmpty() ? l.font_family : c.font.family;
    for (const char* old : {"Arial", "MS Sans Serif", "MS Dialog"})
        if (family.compare(QLatin1String(old), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

double size_of(const report::control& c, const report::layout& l) {
    return c.font.size > 0 ? c.font.size : l.font_size;
}

bool named(const report::control& c, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (c.name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool bound_to(const report::control& c, std::initializer_list<const char*> fields) {
    for (const char* f : fields)
        if (c.data_field.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void restyle_fonts(report::section& s, const report::layout& l) {
    for (auto& c : s.controls) {
        if (!is_text_box(c) || !in_old_font(c, l))
            continue;
        const double size = size_of(c, l);
        c.font.family = report_font_family;
        c.font.bold = true;
        switch (s.kind) {
        case report::section_kind::detail:
            // The old size is ignored here: a box with a format gets 9 points, one without gets 8.
            c.font.size = c.format.isEmpty() ? 8 : 9;
            break;
        case report::section_kind::page_header:
            // Header text is only ever raised: 7 points become 8, while a 12 point title stays 12.
            c.font.size = std::max(size, 8.0);
            break;
        default:
            c.font.size = 8;
            break;
        }
    }
}

}  // namespace

void restyle_report_layout(report::layout& l) {
    restyle_fonts(l.detail, l);
    restyle_fonts(l.page_header, l);
    restyle_fonts(l.page_footer, l);

    const report::control* radif = l.detail.find(QStringLiteral("radif"));
    // The row number's height decides for the whole row; without a radif box no height is raised.
    // A text box of 300 becomes 400, one of 450 stays.
    if (radif && radif->height < 600) {
        for (auto& c : l.detail.controls)
            if (is_text_box(c) && c.height < 400)
                c.height = 400;
    }
    // A taller row must not run into the next one.
    for (const auto& c : l.detail.controls)
        if (c.visible)
            l.detail.height = std::max(l.detail.height, c.top + c.height);

    // A box named radif or unit is centred whatever its kind, but the data field counts only for
    // plain fields, so a summary bound to "serial" keeps its alignment.
    for (auto& c : l.detail.controls)
        if (named(c, {"radif", "unit"}) ||
            (c.kind == report::control_kind::field &&
             bound_to(c, {"unit", "date", "serial", "factor", "center", "projeh", "center_code", "projeh_code"})))
            c.align = report::horizontal_alignment::center;
    for (auto& c : l.page_header.controls)
        if (named(c, {"daftar", "date_time"}))
            c.align = report::horizontal_alignment::center;
    for (auto& c : l.page_footer.controls)
        if (named(c, {"from", "pagenum2"}))
            c.visible = false;
}

report::page_settings page_settings_of(const startup::page_setup& setup) {
    report::page_settings page;
    // The number passes through unchanged; page_for_layout relies on 2 meaning landscape.
    page.orientation = setup.printer_no_form;
    page.paper_code = setup.printer_no_paper;
    page.top_margin = setup.printer_topmargin;
    page.bottom_margin = setup.printer_bottommargin;
    page.left_margin = setup.printer_leftmargin;
    page.right_margin = setup.printer_rightmargin;
    page.custom_height = setup.printer_height;
    page.custom_width = setup.printer_width;
    return page;
}

int setup_report(db::connection& conn, const QString& layout_name, report::layout& l) {
    // The layout is changed in place before the database is used, so an exception from the next
    // call leaves it already restyled.
    restyle_report_layout(l);
    return startup::setup_report_page(conn, layout_name);
}

report::page_settings current_page_settings() { return page_settings_of(startup::current_page_setup()); }

}  // namespace tools
