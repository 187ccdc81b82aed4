#pragma once

#include "platform/report/layout.h"
#include "platform/report/page_settings.h"
#include "platform/report/row_table.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

// Headless rendering of a layout over rows into pages of placed items. The
// pages are plain data: the preview paints them, the printer and the PDF
// writer paint them again, and exports may walk their texts.
namespace report {

enum class item_kind { text, box, line, image };

// One placed thing on a page; rect in twips from the corner of the page.
struct page_item {
    item_kind kind = item_kind::text;
    QRect rect;
    QString text;
    QString control_name;  // the control it came from
    font_style font;        // family and size already resolved against the layout
    horizontal_alignment align = horizontal_alignment::right;
    vertical_alignment valign = vertical_alignment::middle;
    bool right_to_left = true;
    bool wrap = false;
    QColor fore_colour = Qt::black;
    QColor back_colour;
    unsigned border = border_none;
    int border_width = 15;
    QColor border_colour = Qt::black;
    QImage image;
    bool operator==(const page_item&) const = default;
};

struct rendered_page {
    std::vector<page_item> items;
    bool operator==(const rendered_page&) const = default;
};

struct rendered_document {
    QString name;  // the layout's name
    page_settings page;
    QSize page_twips;
    QRect printable_twips;  // nothing prints outside it
    std::vector<rendered_page> pages;

    int page_count() const { return static_cast<int>(pages.size()); }
    // The texts of one page, or of all pages, in the order they were placed.
    QStringList texts(int page) const;
    bool operator==(const rendered_document&) const = default;
};

// What a run hook sees: the section about to print (or just printed), as it
// stands in the run's own copy of the layout. A hook may change its controls
// (text, visibility, format, picture, ...) and its visibility; a change stays
// until a hook changes it again, as with any control of a running report.
struct section_event {
    layout& running;  // the run's copy of the whole layout
    section& target;
    const row_table& rows;
    int row;   // the current row, -1 when there is none
    int page;  // the page being filled, from 1

    // The current row's value of a field (letter case ignored); null when none.
    QVariant value(const QString& field) const { return rows.value(row, field); }
};

struct run_hooks {
    // Once, before anything prints.
    std::function<void(layout& running, const row_table& rows)> report_start;
    // Before each section prints; hiding the section (target.visible = false)
    // leaves it out this time, and a hidden detail row counts in no summary.
    std::function<void(section_event&)> before_section;
    // After each section was placed on its page.
    std::function<void(section_event&)> after_section;
};

// Lays the rows out page by page. The report header opens the first page
// above its page header; each page starts with the page header and ends with
// the page footer at the foot of its printable area; the detail prints once
// per row, inside the group headers and footers; the report footer follows
// the last row. A section that does not fit on the rest of the page starts a
// new one. The layout's coordinates start at the printable area's corner; a
// layout whose design width is wider than the printable width is shrunk to
// fit it (fitted_to_width).
rendered_document render_report(const layout& l, const row_table& rows, const page_settings& page,
                                const run_hooks& hooks = {});

// Told now and then how far a long run has come (`done` of `total` steps,
// rows laid out or pages written); answering false cancels the run.
using progress_function = std::function<bool(int done, int total)>;

// render_report with progress; empty when the progress cancelled it.
std::optional<rendered_document> render_report_with_progress(const layout& l, const row_table& rows,
                                                             const page_settings& page, const run_hooks& hooks,
                                                             const progress_function& progress);

// A page of a streamed run as soon as it is complete: `one_page` is the
// document with that page alone (index 0), `page_number` counts from 1.
// Answering false cancels the run.
using page_sink = std::function<bool(const rendered_document& one_page, int page_number)>;

enum class run_result { done, cancelled };

// Lays the rows out as render_report does but keeps no page: each goes to
// the sink when complete, so memory stays that of one page however long the
// report. When the layout shows the page count, the rows are laid out twice
// (the first time only to count the pages): the hooks then run twice, each
// run beginning with report_start.
run_result stream_report(const layout& l, const row_table& rows, const page_settings& page, const run_hooks& hooks,
                         const page_sink& sink, const progress_function& progress = {});

// An item of a page that prints the page count, left empty until the count
// is known: `item` indexes the page's items.
struct page_count_slot {
    int item = 0;
    QString format;
    bool operator==(const page_count_slot&) const = default;
};
using spool_sink = std::function<bool(const rendered_document& one_page, const std::vector<page_count_slot>& page_counts)>;

// Lays the rows out once, as stream_report does, handing each page to the
// sink with the items that print the page count; whoever keeps the pages
// fills those in when the run is done (the hooks run once).
run_result spool_report_pages(const layout& l, const row_table& rows, const page_settings& page,
                              const run_hooks& hooks, const spool_sink& sink, const progress_function& progress = {});

}  // namespace report
