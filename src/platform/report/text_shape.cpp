#include "platform/report/text_shape.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextOption>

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

struct shape_key {
    font_style font;
    QString text;
    double width;
    bool wrap;
    bool right_to_left;
    horizontal_alignment align;
    std::size_t hash = 0;  // of the rest, worked out once

    bool operator==(const shape_key& o) const {
        return hash == o.hash && text == o.text && width == o.width && font == o.font && wrap == o.wrap &&
               right_to_left == o.right_to_left && align == o.align;
    }
};

// Never 0, which marks an empty slot.
std::size_t hash_of(const shape_key& k) {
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
    shape_key key;
    std::shared_ptr<const shaped_text> shaped;
};

// A bounded cache of shaped texts in pairs of slots, the text used last in
// the first: a text's hash names its pair, so a lookup reads one small
// array and, on a match, one slot. A text is kept from the second time it is
// asked for (or the first, when the caller will ask again): the figures of a
// long list, each printed once, would only push out the texts every page
// repeats.
struct shape_cache {
    static constexpr std::size_t pairs = 4096;
    static constexpr std::size_t sightings_size = 16384;
    std::vector<std::size_t> hashes = std::vector<std::size_t>(2 * pairs);  // 0: an empty slot
    std::vector<kept_text> kept = std::vector<kept_text>(2 * pairs);
    std::vector<std::size_t> sightings = std::vector<std::size_t>(sightings_size);  // the hashes asked for lately
    std::vector<resolved_font> fonts;

    std::shared_ptr<const shaped_text> find(const shape_key& key) {
        const std::size_t first = 2 * (key.hash % pairs);
        if (hashes[first] == key.hash && kept[first].key == key) return kept[first].shaped;
        if (hashes[first + 1] == key.hash && kept[first + 1].key == key) {
            std::swap(hashes[first], hashes[first + 1]);
            std::swap(kept[first], kept[first + 1]);
            return kept[first].shaped;
        }
        return nullptr;
    }

    // Whether a text not in the cache was asked for lately; it is noted now.
    bool seen_before(const shape_key& key) {
        std::size_t& slot = sightings[key.hash % sightings_size];
        const bool seen = slot == key.hash;
        slot = key.hash;
        return seen;
    }

    // Into the pair's first slot; the text there moves to the second, whose
    // text goes.
    void add(const shape_key& key, std::shared_ptr<const shaped_text> value) {
        const std::size_t first = 2 * (key.hash % pairs);
        hashes[first + 1] = hashes[first];
        kept[first + 1] = std::move(kept[first]);
        hashes[first] = key.hash;
        kept[first] = {key, std::move(value)};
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

std::shared_ptr<shaped_text> lay_out(const shape_key& key, const resolved_font& resolved) {
    auto out = std::make_shared<shaped_text>();
    QString text = key.text;
    for (QChar& c : text) {
        if (c == u'\r') c = u' ';
        else if (c == u'\n') c = QChar::LineSeparator;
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
    shape_key key{font, text, width, wrap, right_to_left, align};
    key.hash = hash_of(key);
    if (auto found = cache.find(key)) return found;
    std::shared_ptr<const shaped_text> made = lay_out(key, cache.font(font));
    if (use == cache_use::keep || cache.seen_before(key)) cache.add(key, made);
    return made;
}

}  // namespace report
