#pragma once

#include "platform/report/page_spool.h"
#include "platform/report/render.h"

#include <QPageLayout>
#include <QString>
#include <functional>

class QPainter;

namespace report {

// Writes the rendered pages as a PDF of the report's paper; texts stay text
// (shaped by Qt, right to left where the control says so), so they can be
// searched and copied. False when the file cannot be written; a failed write
// leaves no file behind (a file of that name from before stays as it was).
bool write_pdf(const rendered_document& doc, const QString& path);

enum class pdf_result { written, cancelled, failed };

// write_pdf with progress over the pages; a cancelled write leaves no file.
pdf_result write_pdf(const rendered_document& doc, const QString& path, const progress_function& progress);
// The same from a spool: one page in memory at a time.
pdf_result write_pdf(const page_spool& pages, const QString& path, const progress_function& progress = {});

// Lays the report out and writes it page by page as it goes (stream_report):
// no page is kept, so a long report needs the memory of one page. A
// cancelled or failed write leaves no file.
pdf_result write_report_pdf(const layout& l, const row_table& rows, const page_settings& page,
                            const run_hooks& hooks, const QString& path, const progress_function& progress = {});

// Any `count` pages as a PDF of the given paper, `paint` drawing page i
// (from 0) in twips: a print into a PDF file gets the same text layer. A
// cancelled or failed write leaves no file.
pdf_result write_pdf_pages(const QString& path, const QString& title, const QPageLayout& page, int count,
                           const std::function<void(QPainter&, int)>& paint, const progress_function& progress = {});

}  // namespace report
