#pragma once

#include <QStringView>

// Figures among texts: what a cell, a box or a print draws as digits.
namespace figure_text {

// A figure whose glyphs stand in the order of its characters: Latin digits
// with single separators (, . / - :) between them, all of one direction.
bool plain_figure(QStringView text);

// A plain figure, or one with a sign before it or a percent after it
// ("-0.5", "15.3%"): drawn left to right whatever the direction of the cell
// it stands in, so that its minus and its point stay where a reader expects
// them (a right-to-left cell would draw "-0.5" as "0.5-").
bool signed_figure(QStringView text);

}  // namespace figure_text
