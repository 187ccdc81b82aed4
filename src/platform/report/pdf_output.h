#pragma once

#include "platform/report/render.h"

#include <QString>

namespace report {

// Writes the rendered pages as a PDF of the report's paper; texts stay text
// (shaped by Qt, right to left where the control says so), so they can be
// searched and copied. False when the file cannot be written.
bool write_pdf(const rendered_document& doc, const QString& path);

}  // namespace report
