#include "platform/report/text_shape.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace report {

QFont font_of(const font_style& spec) {
    QFont f(spec.family);
    // Sizes are given in twips: the painter's unit. A point size would be
    // resolved against the device's resolution a second time.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.size * twips_per_point))));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QList<QGlyphRun> glyph_runs(const shaped_text& shaped) {
    if (!shaped.figure.isEmpty()) return {shaped.figure};
    return shaped.layout.glyphRuns();
}

namespace {

// A text asked for, by reference: a lookup copies nothing.
struct shape_probe {
    const font_style& font;
    const QString& text;
    double width;
    bool wrap;
    bool right_to_left;
    horizontal_alignment align;
    std::size_t hash;  // of the rest
};

// Never 0, which marks an empty slot.
std::size_t hash_of(const shape_probe& k) {
    return qHashMulti(0, k.font.family, k.font.size, k.font.bold, k.font.italic, k.font.underline, k.text, k.width, k.wrap,
                      k.right_to_left, static_cast<int>(k.align)) | 1;
}

// The glyphs a font sets figures with, by character, and their advances
// in 64ths of a twip (the layout's own unit, so sums are exact).
struct figure_glyphs {
    bool usable = false;  // every figure checked was set from them as shaping sets it
    QRawFont font;
    std::array<bool, 128> known{};  // the digits, and the separators the font itself sets
    std::array<quint32, 128> glyph{};
    std::array<qint64, 128> advance{};
    double ascent = 0;
    double height = 0;
};

void set_figure_into(shaped_text& out, QList<quint32>& glyphs, QList<QPointF>& at, const figure_glyphs& g,
                     QStringView text, double width, horizontal_alignment align);

// A font as the layouts use it: made and resolved once, for a report has
// few and every text of it needs one.
struct resolved_font {
    font_style style;
    QFont font;
    double leading = 0;
    std::optional<figure_glyphs> figures;  // found on the first figure
};

struct kept_text {
    font_style font;
    QString text;
    double width = 0;
    bool wrap = false;
    bool right_to_left = false;
    horizontal_alignment align = horizontal_alignment::right;
    std::shared_ptr<const shaped_text> shaped;

    bool is(const shape_probe& k) const {
        return k.text == text && k.width == width && k.font == font && k.wrap == wrap && k.right_to_left == right_to_left &&
               k.align == align;
    }
};

// A bounded cache of shaped texts in pairs of slots, the text used last in
// the first: a text's hash names its pair, so a lookup reads one small
// entry (the pair's hashes and the hashes asked for lately beside them)
// and, on a match, one slot. A text is kept from the second time it is
// asked for (or the first, when the caller will ask again): the figures of a
// long list, each printed once, would only push out the texts every page
// repeats.
struct shape_cache {
    static constexpr std::size_t pairs = 8192;
    struct pair_entry {
        std::size_t hashes[2] = {0, 0};    // of the slots; 0: an empty slot
        std::size_t sightings[2] = {0, 0};  // hashes asked for lately
    };
    std::vector<pair_entry> entries = std::vector<pair_entry>(pairs);
    std::vector<kept_text> kept = std::vector<kept_text>(2 * pairs);
    std::vector<resolved_font> fonts;

    std::shared_ptr<const shaped_text> find(const shape_probe& key) {
        pair_entry& e = entries[key.hash % pairs];
        const std::size_t first = 2 * (key.hash % pairs);
        if (e.hashes[0] == key.hash && kept[first].is(key)) return kept[first].shaped;
        if (e.hashes[1] == key.hash && kept[first + 1].is(key)) {
            std::swap(e.hashes[0], e.hashes[1]);
            std::swap(kept[first], kept[first + 1]);
            return kept[first].shaped;
        }
        return nullptr;
    }

    // Whether a text not in the cache was asked for lately; it is noted now.
    bool seen_before(const shape_probe& key) {
        std::size_t& slot = entries[key.hash % pairs].sightings[(key.hash / pairs) & 1];
        const bool seen = slot == key.hash;
        slot = key.hash;
        return seen;
    }

    // Into the pair's first slot; the text there moves to the second, whose
    // text goes.
    void add(const shape_probe& key, std::shared_ptr<const shaped_text> value) {
        pair_entry& e = entries[key.hash % pairs];
        const std::size_t first = 2 * (key.hash % pairs);
        e.hashes[1] = e.hashes[0];
        kept[first + 1] = std::move(kept[first]);
        e.hashes[0] = key.hash;
        kept[first] = {key.font, key.text, key.width, key.wrap, key.right_to_left, key.align, std::move(value)};
    }

    // The figure set last, set again in place once no caller holds it: a
    // list's figures, each printed once and let go when drawn, come one
    // after another without making anything.
    std::shared_ptr<const shaped_text> figure(const figure_glyphs& g, QStringView text, double width,
                                              horizontal_alignment align) {
        if (!last_figure || last_figure.use_count() > 1) last_figure = std::make_shared<shaped_text>();
        set_figure_into(*last_figure, figure_storage, figure_places, g, text, width, align);
        return last_figure;
    }
    std::shared_ptr<shaped_text> last_figure;
    QList<quint32> figure_storage;
    QList<QPointF> figure_places;

    resolved_font& font(const font_style& style) {
        for (auto& f : fonts)
            if (f.style == style) return f;
        if (fonts.size() >= 64) fonts.clear();
        resolved_font f{style, font_of(style), 0, std::nullopt};
        f.leading = QFontMetricsF(f.font).leading();
        return fonts.emplace_back(std::move(f));
    }
};

std::shared_ptr<shaped_text> lay_out(const shape_probe& key, const resolved_font& resolved) {
    auto out = std::make_shared<shaped_text>();
    QString text = key.text;
    // Only a text with line ends is copied to mend them: the most are shared as they are.
    if (std::any_of(key.text.cbegin(), key.text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; })) {
        for (QChar& c : text) {
            if (c == u'\r') c = u' ';
            else if (c == u'\n') c = QChar::LineSeparator;
        }
    }
    const QFont& font = resolved.font;
    QTextOption option;
    Qt::Alignment a = Qt::AlignAbsolute;
    switch (key.align) {
    case horizontal_alignment::left: a |= Qt::AlignLeft; break;
    case horizontal_alignment::center: a |= Qt::AlignHCenter; break;
    case horizontal_alignment::right: a |= Qt::AlignRight; break;
    }
    option.setAlignment(a);
    option.setTextDirection(key.right_to_left ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(key.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    QTextLayout& layout = out->layout;
    layout.setText(text);
    layout.setFont(font);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const double leading = resolved.leading;
    const double width = std::max(0.0, key.width);
    double height = -leading;
    double widest = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        height = std::ceil(height + leading);  // lines start on whole twips
        line.setPosition(QPointF(0, height));
        out->lines.push_back({line.textStart(), line.textLength(), height, line.height()});
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    out->height = out->lines.empty() ? 0 : height;
    out->natural_width = widest;
    out->too_wide = widest > width + 0.5;
    return out;
}

// A plain figure set from the font's glyphs into `out`, aligned in `width`
// as a layout aligns its line (whole 64ths, a centred line's offset cut
// down). `glyphs` and `at` are the storage of its glyphs and places, handed
// to the run: storage no run shares any longer is written in place, so a
// figure set again into the same text allocates nothing.
void set_figure_into(shaped_text& out, QList<quint32>& glyphs, QList<QPointF>& at, const figure_glyphs& g,
                     QStringView text, double width, horizontal_alignment align) {
    qint64 natural = 0;
    for (QChar c : text) natural += g.advance[c.unicode()];
    const qint64 room = std::llround(std::max(0.0, width) * 64);
    qint64 x = 0;
    if (align == horizontal_alignment::right) x = room - natural;
    else if (align == horizontal_alignment::center) x = (room - natural) / 2;
    // The run lets go of the storage first, so that it is written unshared.
    out.figure.setGlyphIndexes({});
    out.figure.setPositions({});
    glyphs.resize(text.size());
    at.resize(text.size());
    quint32* glyph = glyphs.data();
    QPointF* place = at.data();
    for (QChar c : text) {
        *glyph++ = g.glyph[c.unicode()];
        *place++ = QPointF(static_cast<double>(x) / 64, g.ascent);
        x += g.advance[c.unicode()];
    }
    out.figure.setRawFont(g.font);
    out.figure.setGlyphIndexes(glyphs);
    out.figure.setPositions(at);
    out.lines.assign(1, {0, static_cast<int>(text.size()), 0, g.height});
    out.height = g.height;
    out.natural_width = static_cast<double>(natural) / 64;
    out.too_wide = out.natural_width > std::max(0.0, width) + 0.5;
}

std::shared_ptr<shaped_text> set_figure(const figure_glyphs& g, QStringView text, double width,
                                        horizontal_alignment align) {
    auto out = std::make_shared<shaped_text>();
    QList<quint32> glyphs;
    QList<QPointF> at;
    set_figure_into(*out, glyphs, at, g, text, width, align);
    return out;
}

bool same_glyphs(const shaped_text& shaped, const shaped_text& set) {
    const QList<QGlyphRun> runs = shaped.layout.glyphRuns();
    return runs.size() == 1 && runs[0].rawFont() == set.figure.rawFont() &&
           runs[0].glyphIndexes() == set.figure.glyphIndexes() && runs[0].positions() == set.figure.positions() &&
           shaped.lines.size() == 1 && shaped.height == set.height && shaped.natural_width == set.natural_width &&
           shaped.too_wide == set.too_wide;
}

// The font's glyphs of figures, as shaping sets them in a figure (the
// digits in a row, each separator between two zeros); usable when shaping
// sets every pair of them, in either direction of the text and aligned any
// way in a box wide enough or too narrow, exactly as they are set from
// those glyphs.
figure_glyphs find_figure_glyphs(const resolved_font& resolved) {
    figure_glyphs g;
    auto shaped = [&](const QString& text, double width, bool right_to_left, horizontal_alignment align) {
        const shape_probe key{resolved.style, text, width, false, right_to_left, align, 0};
        return lay_out(key, resolved);
    };
    // Each character of `text` from its glyph in the text's shaping, from the `from`th on.
    auto take = [&](const QString& text, qsizetype from) {
        const auto set = shaped(text, 0, false, horizontal_alignment::left);
        const QList<QGlyphRun> runs = set->layout.glyphRuns();
        if (runs.size() != 1 || runs[0].glyphIndexes().size() != text.size() || runs[0].positions().size() != text.size())
            return false;
        const QList<QPointF> at = runs[0].positions();
        if (g.font.isValid() && (runs[0].rawFont() != g.font || at[0].y() != g.ascent || set->height != g.height))
            return false;
        g.font = runs[0].rawFont();
        g.ascent = at[0].y();
        g.height = set->height;
        for (qsizetype i = from; i < text.size(); ++i) {
            const double next = i + 1 < text.size() ? at[i + 1].x() : set->natural_width;
            g.glyph[text[i].unicode()] = runs[0].glyphIndexes()[i];
            g.advance[text[i].unicode()] = std::llround((next - at[i].x()) * 64);
            g.known[text[i].unicode()] = true;
        }
        return true;
    };
    const QString digits = QStringLiteral("0123456789");
    if (!take(digits, 0)) return g;
    // A separator the font leaves to another (the glyphs of two fonts) keeps to shaping.
    QString separators;
    for (QChar s : {u',', u'.', u'/', u'-', u':'})
        if (take(QString(u'0') + s + u'0', 1)) separators += s;
    QStringList checks;
    for (QChar a : digits) {
        for (QChar b : digits) checks << QString(a) + b;
        for (QChar s : separators) checks << QString(a) + s + a;
    }
    for (const QString& text : checks)
        for (bool right_to_left : {true, false})
            if (!same_glyphs(*shaped(text, 0, right_to_left, horizontal_alignment::left),
                             *set_figure(g, text, 0, horizontal_alignment::left)))
                return g;
    const QString figure = QStringLiteral("12345678");
    for (double width : {0.0, 301.0, 4001.0})
        for (bool right_to_left : {true, false})
            for (auto align : {horizontal_alignment::left, horizontal_alignment::center, horizontal_alignment::right})
                if (!same_glyphs(*shaped(figure, width, right_to_left, align), *set_figure(g, figure, width, align)))
                    return g;
    g.usable = true;
    return g;
}

}  // namespace

std::shared_ptr<const shaped_text> shape_text(const font_style& font, const QString& text, double width, bool wrap,
                                              bool right_to_left, horizontal_alignment align, cache_use use) {
    thread_local shape_cache cache;
    if (!wrap && !font.underline && plain_figure(text)) {
        resolved_font& resolved = cache.font(font);
        if (!resolved.figures) resolved.figures = find_figure_glyphs(resolved);
        const figure_glyphs& g = *resolved.figures;
        const auto known = [&g](QChar c) { return c.unicode() < g.known.size() && g.known[c.unicode()]; };
        if (g.usable && std::all_of(text.cbegin(), text.cend(), known)) return cache.figure(g, text, width, align);
    }
    // A figure with its sign or its percent is one left-to-right run in any
    // cell: in a right-to-left one the minus of "-0.5" would stand at its
    // right end.
    shape_probe key{font, text, width, wrap, right_to_left && !signed_figure(text), align, 0};
    key.hash = hash_of(key);
    if (auto found = cache.find(key)) return found;
    std::shared_ptr<const shaped_text> made = lay_out(key, cache.font(font));
    if (use == cache_use::keep || cache.seen_before(key)) cache.add(key, made);
    return made;
}

}  // namespace report
