#pragma once

#include "platform/report/render.h"

#include <QImage>

class QPainter;

// Painting rendered pages on any paint device: the preview, a printer, a PDF.
namespace report {

// Paints one page; the painter's coordinates must be twips from the page's
// corner (scale the painter by the device's dots per inch / 1440 first).
// Nothing is painted outside the page's printable area.
void paint_page(QPainter& painter, const rendered_document& doc, int page);

// One page as a picture of the given resolution, on white.
QImage page_image(const rendered_document& doc, int page, double dots_per_inch);

}  // namespace report
