#include "platform/report/pdf_device.h"

#include "platform/report/paint.h"
#include "platform/report/text_shape.h"

#include <QIODevice>
#include <QtGui/private/qfontsubset_p.h>
#include <QtGui/private/qpdf_p.h>
#include <QtGui/private/qtextengine_p.h>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

namespace report {

namespace {

// The content stream of the page being painted is a member Qt keeps
// private; an explicit instantiation may name it, which is how the marks
// reach the stream in their place between the glyphs.
template <class Tag, typename Tag::type member>
struct expose {
    friend typename Tag::type reach(Tag) { return member; }
};
struct page_stream {
    using type = QIODevice* QPdf::ByteStream::*;
    friend type reach(page_stream);
};
template struct expose<page_stream, &QPdf::ByteStream::dev>;

bool right_to_left(QChar c) {
    const auto d = c.direction();
    return d == QChar::DirR || d == QChar::DirAL;
}

// What a reader keeps in the order it stands: Latin letters, figures and
// the separators of numbers.
bool kept_as_placed(QChar c) {
    switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS: return true;
    case QChar::DirAN: return c.isDigit();
    default: return false;
    }
}

void append_reversed(QString& out, QStringView s) {
    for (qsizetype i = s.size(); i-- > 0;) out += s[i];
}

void append_literal_byte(QByteArray& out, char byte) {
    switch (byte) {
    case '(':
    case ')':
    case '\\': out += '\\'; out += byte; break;
    case '\r': out += "\\r"; break;  // a reader would take a bare one for an end of line
    case '\n': out += "\\n"; break;
    default: out += byte;
    }
}

// The marked content that opens a line: its actual text as a literal PDF
// string, in single bytes where it is printable ASCII, else UTF-16.
QByteArray span_opening(const QString& text) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
    QByteArray out;
    out.reserve(32 + text.size() * (ascii ? 1 : 2) + 8);
    out += "/Span <</ActualText (";
    if (ascii) {
        for (QChar c : text) append_literal_byte(out, static_cast<char>(c.unicode()));
    } else {
        out += "\xFE\xFF";
        for (QChar c : text) {
            append_literal_byte(out, static_cast<char>(c.unicode() >> 8));
            append_literal_byte(out, static_cast<char>(c.unicode() & 0xFF));
        }
    }
    out += ")>> BDC\n";
    return out;
}

}  // namespace

// The fonts' maps from glyphs back to text, and the writing of them into
// the file's closing part.
namespace pdf_text {

// Characters a glyph's text keeps: not the marks of direction, controls
// and line ends, which draw nothing and stand for no letter a reader wants.
// The joiners stay: a Persian word is stored with them.
bool kept_in_glyph_text(QChar c) {
    if (c == QChar(0x200C) || c == QChar(0x200D)) return true;
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return false;
    default: return true;
    }
}

// What the glyphs of one font stood for where they were drawn: the letters
// of their text as stored, in reading order, so that a lam-alef is its two
// letters and a joined form its one letter. A glyph drawn for more than one
// text (two letters that look alike where they join) keeps the text it
// stood for the most often.
class glyph_texts {
public:
    explicit glyph_texts(const QFontSubset* font) : font_(font) {}

    const QFontSubset* font() const { return font_; }

    void note(glyph_t glyph, QStringView text) {
        if (text.isEmpty() || glyph > 0xFFFF) return;
        if (glyph >= votes_.size()) votes_.resize(glyph + 1);
        vote& v = votes_[glyph];
        if (v.count > 0 && v.text == text) ++v.count;
        else if (v.count > 0) --v.count;
        else v = {text.toString(), 1};
    }

    // Empty when the glyph was not drawn from text.
    QString text(glyph_t glyph) const { return glyph < votes_.size() ? votes_[glyph].text : QString(); }

    // The glyphs of an item of text with the characters each shows: a
    // cluster of as many glyphs as characters one for one (a letter and its
    // vowel mark), else all of its characters to its first glyph.
    void note(const QTextItemInt& ti) {
        const int chars = ti.num_chars;
        const int glyphs = ti.glyphs.numGlyphs;
        if (!ti.chars || !ti.logClusters || chars <= 0 || glyphs <= 0) return;
        const int first = ti.logClusters[0];
        for (int i = 0; i < chars;) {
            int j = i + 1;
            while (j < chars && ti.logClusters[j] == ti.logClusters[i]) ++j;
            const int from = ti.logClusters[i] - first;
            const int to = j < chars ? ti.logClusters[j] - first : glyphs;
            if (from < 0 || to > glyphs || to <= from) return;  // not the order this expects: Qt's own map stays
            const QStringView cluster(ti.chars + i, j - i);
            auto printed = [&ti](int g) { return !ti.glyphs.attributes[g].dontPrint; };
            if (to - from == j - i) {
                for (int k = 0; k < j - i; ++k)
                    if (printed(from + k) && kept_in_glyph_text(cluster[k]))
                        note(ti.glyphs.glyphs[from + k], cluster.mid(k, 1));
            } else if (printed(from)) {
                if (std::all_of(cluster.begin(), cluster.end(), kept_in_glyph_text)) {
                    note(ti.glyphs.glyphs[from], cluster);
                } else {
                    QString kept;
                    for (QChar c : cluster)
                        if (kept_in_glyph_text(c)) kept += c;
                    note(ti.glyphs.glyphs[from], kept);
                }
            }
            i = j;
        }
    }

private:
    struct vote {
        QString text;
        int count = 0;
    };
    const QFontSubset* font_;
    std::vector<vote> votes_;
};

bool presentation_form(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }

// A character the font itself maps to `glyph` as a reader would want it:
// a presentation form as the letters it shows, without the space a mark's
// isolated form is written with.
QString base_letters(char32_t c) {
    QString s = QString::fromUcs4(&c, 1);
    if (!presentation_form(c)) return s;
    QString base = s.normalized(QString::NormalizationForm_KC);
    while (!base.isEmpty() && base.front() == u' ') base.remove(0, 1);
    return base.isEmpty() ? s : base;
}

void append_utf16_hex(QByteArray& out, QStringView text) {
    static const char digits[] = "0123456789ABCDEF";
    for (QChar c : text) {
        const char16_t u = c.unicode();
        for (int shift = 12; shift >= 0; shift -= 4) out += digits[(u >> shift) & 0xF];
    }
}

// The font's ToUnicode map: each glyph of its subset (by its place there,
// which is its code in the page's text) to the text it stood for; a glyph
// drawn from no text (a figure set from its glyphs) to the character the
// font maps to it, as Qt maps it, but a joined form as its letter.
QByteArray to_unicode_map(const QFontSubset& font, const glyph_texts* texts) {
    std::vector<QString> text(font.glyph_indices.size());
    std::vector<glyph_t> missing;
    for (qsizetype cid = 1; cid < font.glyph_indices.size(); ++cid) {
        if (texts) text[cid] = texts->text(font.glyph_indices[cid]);
        if (text[cid].isEmpty()) missing.push_back(font.glyph_indices[cid]);
    }
    if (!missing.empty()) {
        // The first character, past the controls, that the font maps to each.
        std::sort(missing.begin(), missing.end());
        std::map<glyph_t, char32_t> found;
        for (char32_t c = 0x20; c < 0x10000 && found.size() < missing.size(); ++c) {
            if ((c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000)) continue;
            const glyph_t g = font.fontEngine->glyphIndex(c);
            if (g != 0 && std::binary_search(missing.begin(), missing.end(), g)) found.emplace(g, c);
        }
        for (qsizetype cid = 1; cid < font.glyph_indices.size(); ++cid)
            if (text[cid].isEmpty()) {
                const auto at = found.find(font.glyph_indices[cid]);
                if (at != found.end()) text[cid] = base_letters(at->second);
            }
    }
    QByteArray out =
        "/CIDInit /ProcSet findresource begin\n"
        "12 dict begin\n"
        "begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n"
        "/CMapType 2 def\n"
        "1 begincodespacerange\n"
        "<0000> <FFFF>\n"
        "endcodespacerange\n";
    std::vector<qsizetype> mapped;
    for (qsizetype cid = 1; cid < font.glyph_indices.size(); ++cid)
        if (!text[cid].isEmpty()) mapped.push_back(cid);
    // At most a hundred entries a block, as the format asks.
    for (std::size_t from = 0; from < mapped.size(); from += 100) {
        const std::size_t to = std::min(mapped.size(), from + 100);
        out += QByteArray::number(static_cast<qulonglong>(to - from)) + " beginbfchar\n";
        for (std::size_t k = from; k < to; ++k) {
            out += '<';
            append_utf16_hex(out, QString(QChar(static_cast<char16_t>(mapped[k]))));
            out += "> <";
            append_utf16_hex(out, text[mapped[k]]);
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out +=
        "endcmap\n"
        "CMapName currentdict /CMap defineresource pop\n"
        "end\n"
        "end\n";
    return out;
}

struct font_map {
    uint font_object = 0;  // the font's Type0 dictionary
    QByteArray to_unicode;
};

// Where object `number` starts in `bytes`, or -1.
qsizetype object_start(const QByteArray& bytes, uint number) {
    const QByteArray opening = QByteArray::number(number) + " 0 obj\n";
    for (qsizetype at = bytes.indexOf(opening); at >= 0; at = bytes.indexOf(opening, at + 1))
        if (at == 0 || bytes[at - 1] == '\n') return at;
    return -1;
}

// The number written at `at` (digits), or -1.
qint64 number_at(const QByteArray& bytes, qsizetype at, qsizetype* end = nullptr) {
    qint64 n = 0;
    qsizetype i = at;
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') n = n * 10 + (bytes[i++] - '0');
    if (end) *end = i;
    return i == at ? -1 : n;
}

// Qt's closing part of the file (`tail`, from `base` on in the file) with
// each font's ToUnicode map replaced, and the cross-reference table and its
// start moved to match. As written when it is not laid out as expected.
QByteArray with_unicode_maps(const QByteArray& tail, qint64 base, const std::vector<font_map>& maps) {
    struct replacement {
        qsizetype from, to;  // in `tail`
        QByteArray object;
    };
    std::vector<replacement> swaps;
    for (const font_map& m : maps) {
        const qsizetype font = object_start(tail, m.font_object);
        if (font < 0) continue;
        const qsizetype font_end = tail.indexOf("endobj", font);
        const qsizetype key = tail.indexOf("/ToUnicode ", font);
        if (key < 0 || font_end < 0 || key > font_end) continue;
        const qint64 number = number_at(tail, key + 11);
        if (number <= 0) continue;
        const qsizetype from = object_start(tail, static_cast<uint>(number));
        const qsizetype end = from < 0 ? -1 : tail.indexOf("endobj\n", from);
        if (end < 0) continue;
        QByteArray object = QByteArray::number(number) + " 0 obj\n<< /Length " +
                            QByteArray::number(m.to_unicode.size()) + " >>\nstream\n" + m.to_unicode +
                            "\nendstream\nendobj\n";
        swaps.push_back({from, end + 7, std::move(object)});
    }
    const qsizetype xref_at = tail.lastIndexOf("\nxref\n");
    const qsizetype start_key = tail.lastIndexOf("startxref\n");
    if (swaps.empty() || xref_at < 0 || start_key < xref_at) return tail;
    std::sort(swaps.begin(), swaps.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
    for (std::size_t i = 1; i < swaps.size(); ++i)
        if (swaps[i].from < swaps[i - 1].to || swaps[i].to > xref_at) return tail;
    // An offset in the file moves by what was swapped before it.
    auto moved = [&](qint64 offset) {
        qint64 shift = 0;
        for (const auto& s : swaps)
            if (base + s.to <= offset) shift += s.object.size() - (s.to - s.from);
        return offset + shift;
    };
    QByteArray out;
    out.reserve(tail.size() + 4096);
    qsizetype done = 0;
    for (const auto& s : swaps) {
        out += QByteArrayView(tail).sliced(done, s.from - done);
        out += s.object;
        done = s.to;
    }
    const qsizetype new_xref = out.size() + (xref_at + 1 - done);
    // The table: "xref", "0 <count>", then an entry of 20 bytes an object,
    // its offset in the first ten.
    qsizetype line = xref_at + 6;
    qsizetype after_count = 0;
    if (number_at(tail, line) != 0 || tail[line + 1] != ' ') return tail;
    const qint64 count = number_at(tail, line + 2, &after_count);
    if (count < 0 || tail.mid(after_count, 1) != "\n") return tail;
    QByteArray table = tail.mid(xref_at + 1, after_count + 1 - (xref_at + 1));
    for (qint64 i = 0; i < count; ++i) {
        const qsizetype entry = after_count + 1 + i * 20;
        if (entry + 20 > start_key) return tail;
        QByteArray e = tail.mid(entry, 20);
        if (e[17] == 'n') {
            const qint64 offset = number_at(e, 0);
            if (offset < 0) return tail;
            e.replace(0, 10, QByteArray::number(moved(offset)).rightJustified(10, '0'));
        }
        table += e;
    }
    out += QByteArrayView(tail).sliced(done, xref_at + 1 - done);
    out += table;
    const qsizetype table_end = after_count + 1 + count * 20;
    qsizetype number_end = 0;
    if (number_at(tail, start_key + 10, &number_end) < 0) return tail;
    out += QByteArrayView(tail).sliced(table_end, start_key + 10 - table_end);
    out += QByteArray::number(base + new_xref);
    out += QByteArrayView(tail).sliced(number_end);
    return out;
}

// The file as Qt's engine writes it, passed on to the device it is for,
// but for its closing part (the last page, the fonts, the cross-reference
// table), which is held back to have the fonts' ToUnicode maps replaced.
class pdf_sink final : public QIODevice {
public:
    explicit pdf_sink(QIODevice* out) : out_(out) { open(QIODevice::WriteOnly); }

    void hold() {
        held_ = true;
        tail_.clear();
    }

    void release(const std::vector<font_map>& maps) {
        if (!held_) return;
        held_ = false;
        const QByteArray tail = with_unicode_maps(tail_, passed_, maps);
        tail_.clear();
        if (out_->write(tail) == tail.size()) passed_ += tail.size();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (held_) {
            tail_.append(data, size);
            return size;
        }
        const qint64 written = out_->write(data, size);
        if (written > 0) passed_ += written;
        return written;
    }

private:
    QIODevice* out_;
    qint64 passed_ = 0;  // bytes written to `out_`
    bool held_ = false;
    QByteArray tail_;
};

// Whether a reader reads the glyphs of `line`, each with the text the
// font maps it to, as the line itself, so that it needs no actual text:
// right-to-left letters and their marks, words apart by spaces, and no two
// letters the font draws as one glyph (lam and alef). Poppler lays each
// glyph's text out from left to right and turns a right-to-left run round
// character by character: a glyph of two right-to-left letters comes back
// with them swapped, and an actual text comes back turned round unless it
// is written in the order of the page. A reader that takes the actual text
// as written (as the format defines it) reads such a line the other way;
// so only the lines whose glyphs alone would not read right carry it.
bool glyphs_read_as_stored(QStringView line) {
    bool letters = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u' ') continue;
        const auto d = c.direction();
        if (d == QChar::DirNSM && c.isMark()) continue;
        if ((d != QChar::DirAL && d != QChar::DirR) || !c.isLetter()) return false;
        if (c == QChar(0x0644)) {
            qsizetype j = i + 1;
            while (j < line.size() && line[j].isMark()) ++j;
            if (j < line.size()) {
                const char16_t next = line[j].unicode();
                if (next == 0x0622 || next == 0x0623 || next == 0x0625 || next == 0x0627 || next == 0x0671) return false;
            }
        }
        letters = true;
    }
    return letters;
}

}  // namespace pdf_text

using pdf_text::glyphs_read_as_stored;

QString reader_order(QStringView line) {
    QString t;
    t.reserve(line.size());
    for (QChar c : line)
        if (c != QChar::LineSeparator && c != QChar::ParagraphSeparator) t += c;
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    if (t.isEmpty() || plain_figure(t)) return {};
    // The reading order as runs: a right-to-left run (its letters and the
    // neutral characters with them), then a run kept as placed that ends on
    // a kept character, and so on; each goes before the one it follows.
    QString out;
    out.reserve(t.size() + 8);
    const qsizetype end = t.size();
    qsizetype i = 0;
    bool mark = false;  // the right-to-left run opens with neutral characters
    while (i < end) {
        qsizetype j = i;
        while (j < end && !kept_as_placed(t[j])) ++j;
        QString run;
        append_reversed(run, QStringView(t).mid(i, j - i));
        if (mark) run += QChar(0x200F);  // read first, before the neutral characters
        out.prepend(run);
        if (j >= end) break;
        qsizetype last = j;
        for (qsizetype k = j; k < end && !right_to_left(t[k]); ++k)
            if (kept_as_placed(t[k])) last = k;
        out.prepend(QStringView(t).mid(j, last + 1 - j));
        i = last + 1;
        mark = i < end && !right_to_left(t[i]);
    }
    return out;
}

class pdf_engine final : public QPdfEngine, public text_layer {
public:
    explicit pdf_engine(QIODevice* out) : sink_(out) { data()->outDevice = &sink_; }

    QPdfEnginePrivate* data() { return static_cast<QPdfEnginePrivate*>(d_ptr.data()); }

    void begin_text(QStringView line) override {
        open_ = false;
        if (plain_figure(line)) {  // the most of a list, and each printed once
            pending_.clear();
            return;
        }
        // The lines of a list repeat (names, captions): each is worked out once.
        span& known = spans_[qHash(line) % spans_.size()];
        if (!known.made || known.line != line) {
            const QString text = glyphs_read_as_stored(line) ? QString() : reader_order(line);
            known = {line.toString(), text.isEmpty() ? QByteArray() : span_opening(text), true};
        }
        pending_ = known.opening;
    }

    void end_text() override {
        if (open_) write("EMC\n");
        open_ = false;
        pending_.clear();
    }

    // The painter hands each run of glyphs over with its state already
    // written, so the mark opens after any change of clip or pen and the
    // glyphs' own q ... Q nests inside it.
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        if (!pending_.isEmpty() && !open_) {
            write(pending_);
            open_ = true;
        }
        if (clip_) write(clip_opening_);
        QPdfEngine::drawTextItem(at, item);
        if (clip_) write("Q\n");
        // Qt maps a glyph back to a character the font maps to it: for a
        // joined Arabic letter that is its presentation form, which a
        // reader's search does not take for the letter, and for a ligature
        // one character of two. What the glyphs stood for is noted here, to
        // be written as the fonts' maps when the file ends.
        const auto& ti = static_cast<const QTextItemInt&>(item);
        if (!ti.fontEngine || !ti.chars) return;
        // The runs of a page come nearly all in one font: the engine the last
        // font was made from (held by that font, so never another engine at
        // the same address) names it again without hashing its face.
        if (!last_ || last_->font()->fontEngine != ti.fontEngine) {
            QPdfEnginePrivate* d = data();
            const QFontSubset* font = d->fonts.value(ti.fontEngine->faceId(), nullptr);
            if (!font) return;  // drawn as outlines, without a font
            if (!last_ || last_->font() != font) {
                const auto known =
                    std::find_if(texts_.begin(), texts_.end(), [font](const auto& t) { return t.font() == font; });
                last_ = known != texts_.end() ? &*known : &texts_.emplace_back(font);
            }
        }
        last_->note(ti);
    }

    // The engine writes the state the painter set (pen, clip) before it
    // draws, so the cut's own q ... Q around the glyphs leaves that state
    // as the engine knows it.
    void clip_text(const QRectF& box) override {
        clip_ = true;
        clip_opening_ = "q\n" + QByteArray::number(box.left(), 'f', 4) + ' ' + QByteArray::number(box.top(), 'f', 4) + ' ' +
                        QByteArray::number(box.width(), 'f', 4) + ' ' + QByteArray::number(box.height(), 'f', 4) +
                        " re\nW n\n";
    }

    void end_clip() override { clip_ = false; }

    bool end() override {
        QPdfEnginePrivate* d = data();
        std::vector<pdf_text::font_map> maps;
        for (const QFontSubset* font : std::as_const(d->fonts)) {
            const auto known = std::find_if(texts_.begin(), texts_.end(), [font](const auto& t) { return t.font() == font; });
            maps.push_back({font->object_id, pdf_text::to_unicode_map(*font, known != texts_.end() ? &*known : nullptr)});
        }
        sink_.hold();
        const bool ended = QPdfEngine::end();
        sink_.release(maps);
        texts_.clear();
        last_ = nullptr;
        return ended;
    }

private:
    void write(const QByteArray& bytes) {
        QIODevice* page = data()->currentPage->*reach(page_stream{});
        if (page->pos() != page->size()) page->seek(page->size());
        page->write(bytes);
    }

    struct span {
        QString line;
        QByteArray opening;  // empty: the line needs none
        bool made = false;
    };
    std::vector<span> spans_ = std::vector<span>(1024);
    pdf_text::pdf_sink sink_;
    std::deque<pdf_text::glyph_texts> texts_;  // by font; kept in place, for `last_`
    pdf_text::glyph_texts* last_ = nullptr;
    QByteArray pending_;
    bool open_ = false;
    bool clip_ = false;
    QByteArray clip_opening_;  // the cut of the glyphs being drawn
};

pdf_device::pdf_device(QIODevice* out, int resolution, const QPageLayout& layout, const QString& title,
                       const QString& creator)
    : engine_(std::make_unique<pdf_engine>(out)) {
    QPdfEnginePrivate* d = engine_->data();
    d->ownsDevice = false;
    d->title = title;
    d->creator = creator;
    engine_->setResolution(resolution);
    engine_->setPageLayout(layout);
}

pdf_device::~pdf_device() = default;

bool pdf_device::new_page() { return engine_->newPage(); }

QPaintEngine* pdf_device::paintEngine() const { return engine_.get(); }

int pdf_device::metric(PaintDeviceMetric metric) const { return engine_->metric(metric); }

}  // namespace report
