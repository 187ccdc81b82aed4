#include "platform/report/pdf_device.h"

#include "platform/report/paint.h"
#include "platform/report/text_shape.h"

#include <QIODevice>
#include <QtGui/private/qpdf_p.h>

#include <algorithm>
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
            const QString text = reader_order(line);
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
        QPdfEngine::drawTextItem(at, item);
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
    QByteArray pending_;
    bool open_ = false;
};

pdf_device::pdf_device(QIODevice* out, int resolution, const QPageLayout& layout, const QString& title,
                       const QString& creator)
    : engine_(std::make_unique<pdf_engine>()) {
    QPdfEnginePrivate* d = engine_->data();
    d->outDevice = out;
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
