#pragma once

#include "platform/report/layout.h"
#include "platform/text/figure_text.h"

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <QStringView>
#include <QTextLayout>
#include <memory>
#include <vector>

// Text laid out into lines once and kept: the renderer measures growing
// texts with it, the painter draws every text with it, so what was measured
// is what prints. Texts that repeat (headers, captions, column titles) are
// shaped once and drawn from the cache on every page.
namespace report {

// The font of a text; sizes are given in twips, the painter's unit.
QFont font_of(const font_style& spec);

struct text_line {
    int start = 0;   // in the text
    int length = 0;
    double top = 0;  // from the top of the text
    double height = 0;
};

struct shaped_text {
    QTextLayout layout;
    // A figure set from its glyphs without shaping (see plain_figure): then
    // `layout` is empty and the glyphs stand here, placed from the text's
    // top left corner as the layout would place them.
    QGlyphRun figure;
    std::vector<text_line> lines;
    double height = 0;      // of all lines
    double natural_width = 0;  // of the widest line
    bool too_wide = false;  // a line is wider than the box: the painter clips it
};

// The figures a text shaping leaves alone (plain_figure) or draws left to
// right in any cell (signed_figure).
using figure_text::plain_figure;
using figure_text::signed_figure;

// The glyphs of a shaped text, placed from its top left corner.
QList<QGlyphRun> glyph_runs(const shaped_text& shaped);

// The text in the box width (wrapped at word boundaries, or anywhere in a
// word longer than the width, when `wrap`), aligned in that width, each line
// placed as the painter would place it. Line breaks in the text start new
// lines. A plain figure that does not wrap is set from its font's glyphs of
// digits and separators, found once, where the font sets them alone as it
// does in figures (no kerning or ligature among them): the same glyphs at
// the same places, without the shaping a list's figures, each printed once,
// would cost. The result is shared: it may come from the cache of this thread,
// which keeps a text once it repeats, or at once when the caller says it
// will ask for it again (a text measured now and painted later).
enum class cache_use { when_repeated, keep };
std::shared_ptr<const shaped_text> shape_text(const font_style& font, const QString& text, double width, bool wrap,
                                              bool right_to_left, horizontal_alignment align,
                                              cache_use use = cache_use::when_repeated);

}  // namespace report
