#pragma once

#include "platform/report/page_spool.h"

#include <QString>
#include <QStringList>

// The export filters of a report preview: its rendered pages as text, as one
// HTML page and as TIFF page images, each page read back from the preview's
// spool in its turn, so a long report is exported in the memory of a page.
// Each writes whole files or none.
namespace main_window::print {

// The texts of each page line by line: texts standing at one height make a
// line, read from right to left and separated by a tab; a form feed ends
// every page but the last. UTF-8.
bool write_text_file(const report::page_spool& pages, const QString& path);

// One HTML document (UTF-8, right to left) with one block per page that
// places every text, box, line and picture where the page has it; pictures
// go inside the file, so it is the one file to move.
bool write_html_file(const report::page_spool& pages, const QString& path);

// One TIFF image per page at 150 dots an inch into `folder`: `base` + ".Tiff"
// for a report of one page, else `base` + "_" + the page number from 1 +
// ".Tiff". The files written, in page order; empty when any failed: the
// pages are written beside the folder's earlier ones and take their names
// only once all are written, so a failure leaves the earlier pages whole.
QStringList write_tiff_pages(const report::page_spool& pages, const QString& folder, const QString& base);

}  // namespace main_window::print
