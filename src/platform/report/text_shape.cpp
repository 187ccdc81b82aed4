#include "platform/report/text_shape.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextOption>

#include <algorithm>
#include <cmath>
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

// A font as the layouts use it: made and resolved once, for a report has
// few and every text of it needs one.
struct resolved_font {
    font_style style;
    QFont font;
    double leading = 0;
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

    const resolved_font& font(const font_style& style) {
        for (const auto& f : fonts)
            if (f.style == style) return f;
        if (fonts.size() >= 64) fonts.clear();
        resolved_font f{style, font_of(style), 0};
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

}  // namespace

std::shared_ptr<const shaped_text> shape_text(const font_style& font, const QString& text, double width, bool wrap,
                                              bool right_to_left, horizontal_alignment align, cache_use use) {
    thread_local shape_cache cache;
    shape_probe key{font, text, width, wrap, right_to_left, align, 0};
    key.hash = hash_of(key);
    if (auto found = cache.find(key)) return found;
    std::shared_ptr<const shaped_text> made = lay_out(key, cache.font(font));
    if (use == cache_use::keep || cache.seen_before(key)) cache.add(key, made);
    return made;
}

}  // namespace report
