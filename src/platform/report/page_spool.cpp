/*
 * Packs each page into one run of bytes, keeps it in a temporary file or in memory, and rebuilds
 * it when asked. Packing and unpacking must go through the same fields in the same order. Names
 * and pictures are replaced by indexes into tables that only grow, so the numbers in earlier pages
 * stay good. Page-count texts are filled in on reading, so a page read before the last one is
 * added shows the count so far.
 */
#include "platform/report/page_spool.h"

#include "platform/report/number_format.h"

#include <QDir>
#include <QTemporaryFile>

#include <cstring>

namespace report {

namespace {

rendered_document header_of(const QString& name, const page_settings& page) {
    rendered_document doc;
    doc.name = name;
    doc.page = page;
    doc.page_twips = page.page_twips();
    doc.printable_twips = page.printable_twips();
    return doc;
}

}  // namespace

page_spool::page_spool() : page_spool(QString(), page_settings{}) {}

page_spool::page_spool(const QString& name, const page_settings& page) : header_(header_of(name, page)) {
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("tolid-pages-XXXXXX")));
    // A null file_ is what marks the spool as working in memory; adding and reading both test it.
    if (file->open()) file_ = std::move(file);
}

page_spool::page_spool(const rendered_document& doc) : page_spool(doc.name, doc.page) {
    // The document's own sizes replace those just worked out from its page set-up. Its pages are
    // added without page-count slots, so their texts stay as they are.
    header_.page_twips = doc.page_twips;
    header_.printable_twips = doc.printable_twips;
    for (const rendered_page& page : doc.pages) add(page);
}

// These are defaulted here because destroying the unique_ptr needs the whole QTemporaryFile type,
// which the header only declares.
page_spool::~page_spool() = default;
page_spool::page_spool(page_spool&&) noexcept = default;
page_spool& page_spool::operator=(page_spool&&) noexcept = default;

namespace {

// A placed item as the spool keeps it: fixed fields copied as they are, its
// text after it; names, font families and pictures repeat on every page and
// are kept once in memory, named by number.
struct packed_item {
    // The struct is copied byte for byte, padding included, so it may hold only plain values,
    // never a QString or a pointer.
    qint32 left, top, width, height;
    qint32 border, border_width;
    // Indexes into the spool's tables; image is -1 for an item without a picture.
    qint32 name, family, image;
    qint32 text_length;
    double font_size;
    quint64 fore, back, border_colour;
    quint8 kind, align, valign, flags;
};

// All eight bits of packed_item::flags are taken; another flag needs a wider field.
enum : quint8 {
    rtl_flag = 1,
    wrap_flag = 2,
    bold_flag = 4,
    italic_flag = 8,
    underline_flag = 16,
    fore_flag = 32,  // the colour is set (valid)
    back_flag = 64,
    border_colour_flag = 128,
};

// Validity travels as a flag because the bits cannot tell it: a valid, fully transparent black is
// 0 too.
quint64 colour_bits(const QColor& c) { return c.isValid() ? quint64(c.rgba64()) : 0; }
QColor colour_of(quint64 bits, bool valid) { return valid ? QColor::fromRgba64(QRgba64::fromRgba64(bits)) : QColor(); }

template <typename T>
void put(QByteArray& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool take(const QByteArray& in, qsizetype& at, T& value) {
    // With too few bytes left, neither `at` nor `value` changes. The copy goes through memcpy
    // because a record after a text may not be aligned for its type.
    if (at + static_cast<qsizetype>(sizeof value) > in.size()) return false;
    std::memcpy(&value, in.constData() + at, sizeof value);
    at += sizeof value;
    return true;
}

}  // namespace

int page_spool::name_number(const QString& name) {
    // The number is the table's size before the name is added: the first name gets 0, the next new
    // one 1, and a repeat gets its old number.
    auto [it, added] = name_index_.try_emplace(name, static_cast<int>(names_.size()));
    if (added) names_.push_back(name);
    return it->second;
}

// A page's bytes are the item count, then each item's packed_item and text, then the slot count
// and each slot's item index and format number.
void page_spool::add(const rendered_page& page, const std::vector<page_count_slot>& page_counts) {
    QByteArray bytes;
    put(bytes, quint32(page.items.size()));
    for (const page_item& item : page.items) {
        packed_item p{};
        p.left = item.rect.left();
        p.top = item.rect.top();
        p.width = item.rect.width();
        p.height = item.rect.height();
        p.border = static_cast<qint32>(item.border);
        p.border_width = item.border_width;
        p.name = name_number(item.control_name);
        p.family = name_number(item.font.family);
        p.image = -1;
        if (!item.image.isNull()) {
            // Copies of one QImage share a cache key and are stored once; equal pictures loaded
            // separately have different keys and are stored apart.
            auto [it, added] = image_index_.try_emplace(item.image.cacheKey(), static_cast<int>(images_.size()));
            if (added) images_.push_back(item.image);
            p.image = it->second;
        }
        p.text_length = static_cast<qint32>(item.text.size());
        p.font_size = item.font.size;
        p.fore = colour_bits(item.fore_colour);
        p.back = colour_bits(item.back_colour);
        p.border_colour = colour_bits(item.border_colour);
        p.kind = static_cast<quint8>(item.kind);
        p.align = static_cast<quint8>(item.align);
        p.valign = static_cast<quint8>(item.valign);
        p.flags = (item.right_to_left ? rtl_flag : 0) | (item.wrap ? wrap_flag : 0) | (item.font.bold ? bold_flag : 0) |
                  (item.font.italic ? italic_flag : 0) | (item.font.underline ? underline_flag : 0) |
                  (item.fore_colour.isValid() ? fore_flag : 0) | (item.back_colour.isValid() ? back_flag : 0) |
                  (item.border_colour.isValid() ? border_colour_flag : 0);
        put(bytes, p);
        // text_length counts QChars, not bytes: a text of 5 characters takes 10 bytes here.
        bytes.append(reinterpret_cast<const char*>(item.text.constData()), item.text.size() * qsizetype(sizeof(QChar)));
    }
    put(bytes, quint32(page_counts.size()));
    for (const page_count_slot& slot : page_counts) {
        put(bytes, qint32(slot.item));
        put(bytes, qint32(name_number(slot.format)));
    }
    if (file_) {
        // The seek is needed each time because reading a page moves the same file's position. end_
        // moves on only after a full write, so a page written in part is never counted.
        if (file_->seek(end_) && file_->write(bytes) == bytes.size()) {
            offsets_.push_back(end_);
            end_ += bytes.size();
            return;
        }
        // The disk is full or gone: this page and the rest stay in memory.
        std::vector<QByteArray> kept;
        // The pages must be read back before in_memory_, offsets_ and file_ change, since read()
        // finds them through the file and its offsets. One that cannot be read is kept as empty
        // bytes, so page numbers do not shift.
        for (int p = 0; p < page_count(); ++p) kept.push_back(read(p));
        in_memory_ = std::move(kept);
        // From here an offset is an index into in_memory_, no longer a byte position: three pages
        // kept get 0, 1 and 2, and the page being added gets 3.
        for (std::size_t p = 0; p < offsets_.size(); ++p) offsets_[p] = static_cast<qint64>(p);
        file_.reset();
    }
    offsets_.push_back(static_cast<qint64>(in_memory_.size()));
    in_memory_.push_back(std::move(bytes));
}

// The page number is not checked here; callers pass only numbers below page_count().
QByteArray page_spool::read(int page) const {
    const auto at = static_cast<std::size_t>(page);
    if (!file_) return in_memory_[static_cast<std::size_t>(offsets_[at])];
    // A page ends where the next one starts, the last one at end_: with offsets 0 and 500 and end_
    // at 900, page 1 is 400 bytes.
    const qint64 end = at + 1 < offsets_.size() ? offsets_[at + 1] : end_;
    if (!file_->seek(offsets_[at])) return {};
    return file_->read(end - offsets_[at]);
}

// A number outside the table gives an empty name. The reference lasts only until another name is
// added, which may move the vector's strings.
const QString& page_spool::name_at(qint32 number) const {
    static const QString none;
    return number >= 0 && number < static_cast<qint32>(names_.size()) ? names_[static_cast<std::size_t>(number)] : none;
}

rendered_document page_spool::page_document(int page) const {
    rendered_document doc = header_;
    // Only a page out of range gives a document without pages; after this point there is one page,
    // even if nothing in it can be read.
    if (page < 0 || page >= page_count()) return doc;
    const QByteArray bytes = read(page);
    rendered_page& out = doc.pages.emplace_back();
    qsizetype at = 0;
    quint32 count = 0;
    // A page cut short (its file damaged under the program) shows what could be read.
    if (!take(bytes, at, count)) return doc;
    // The reserve is limited by how many records the bytes could hold, so a damaged count cannot
    // ask for huge memory.
    out.items.reserve(std::min<std::size_t>(count, static_cast<std::size_t>(bytes.size()) / sizeof(packed_item)));
    for (quint32 i = 0; i < count; ++i) {
        packed_item p{};
        // A negative length or a text running past the end stops the reading; the items before it
        // are kept.
        if (!take(bytes, at, p) || p.text_length < 0 ||
            at + qsizetype(p.text_length) * qsizetype(sizeof(QChar)) > bytes.size())
            return doc;
        page_item& item = out.items.emplace_back();
        item.kind = static_cast<item_kind>(p.kind);
        item.rect = QRect(p.left, p.top, p.width, p.height);
        item.text = QString(reinterpret_cast<const QChar*>(bytes.constData() + at), p.text_length);
        at += qsizetype(p.text_length) * qsizetype(sizeof(QChar));
        item.control_name = name_at(p.name);
        item.font.family = name_at(p.family);
        item.font.size = p.font_size;
        item.font.bold = p.flags & bold_flag;
        item.font.italic = p.flags & italic_flag;
        item.font.underline = p.flags & underline_flag;
        item.align = static_cast<horizontal_alignment>(p.align);
        item.valign = static_cast<vertical_alignment>(p.valign);
        item.right_to_left = p.flags & rtl_flag;
        item.wrap = p.flags & wrap_flag;
        item.fore_colour = colour_of(p.fore, p.flags & fore_flag);
        item.back_colour = colour_of(p.back, p.flags & back_flag);
        item.border = static_cast<unsigned>(p.border);
        item.border_width = p.border_width;
        item.border_colour = colour_of(p.border_colour, p.flags & border_colour_flag);
        // -1 fails this test and leaves the item's picture null.
        if (p.image >= 0 && p.image < static_cast<qint32>(images_.size()))
            item.image = images_[static_cast<std::size_t>(p.image)];
    }
    quint32 slots = 0;
    if (!take(bytes, at, slots)) return doc;
    for (quint32 i = 0; i < slots; ++i) {
        qint32 item = 0;
        qint32 format = 0;
        if (!take(bytes, at, item) || !take(bytes, at, format)) return doc;
        // The text stored with the item is replaced by the current page count: 1234 pages under
        // "#,##0" print as "1,234", and under an empty format as "1234".
        if (item >= 0 && item < static_cast<qint32>(out.items.size()))
            out.items[static_cast<std::size_t>(item)].text = format_value(page_count(), name_at(format));
    }
    return doc;
}

rendered_document page_spool::document() const {
    rendered_document doc = header_;
    doc.pages.reserve(offsets_.size());
    // front() relies on page_document() giving a page for each number in range, even one it could
    // not read.
    for (int page = 0; page < page_count(); ++page) doc.pages.push_back(std::move(page_document(page).pages.front()));
    return doc;
}

std::optional<page_spool> spool_report(const layout& l, const row_table& rows, const page_settings& page,
                                       const run_hooks& hooks, const progress_function& progress) {
    page_spool spool(l.name, page);
    const auto result = spool_report_pages(
        l, rows, page, hooks,
        [&spool](const rendered_document& one_page, const std::vector<page_count_slot>& page_counts) {
            spool.add(one_page.pages.front(), page_counts);
            return true;
        },
        progress);
    // Leaving here destroys the spool, and its temporary file with it, so pages finished before
    // the cancel are dropped.
    if (result == run_result::cancelled) return std::nullopt;
    // The spool is moved into the optional; it cannot be copied, as it owns its file.
    return spool;
}

}  // namespace report
