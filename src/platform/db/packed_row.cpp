/*
 * Packs a row of variants or texts into one reference-counted heap block and decodes single cells
 * back out of it. On the general path each value becomes a cell_plan that borrows its memory;
 * make_block() then sizes the allocation and build() writes the kinds, contents and ends. Rows of
 * texts alone skip the plans in texts_block(). Readers find a cell through the ends table and
 * switch on its kind byte. A finished block's cells are not altered: with() and with_text() build
 * another block from the old cells' raw bytes and one new plan.
 */
#include "platform/db/packed_row.h"

#include "platform/db/decimal.h"

#include <QAtomicInt>
#include <QByteArray>

#include <cstring>
#include <new>
#include <vector>

namespace db {

// The block: its header, the end of each cell's bytes (from the start of
// the cells), then the cells, each a kind byte and what the kind keeps.
struct packed_row::block {
    QAtomicInt ref;
    quint32 count;
    quint32 boxed_cells;  // cells kept as a value of their own, freed with the block

    // The ends are aligned for quint32, but a cell may begin at any byte, so numbers and pointers
    // inside cells go in and out by memcpy.
    quint32* ends() { return reinterpret_cast<quint32*>(this + 1); }
    const quint32* ends() const { return reinterpret_cast<const quint32*>(this + 1); }
    // Lies past the ends table, so `count` must be set before this is called.
    uchar* cells() { return reinterpret_cast<uchar*>(ends() + count); }
    const uchar* cells() const { return reinterpret_cast<const uchar*>(ends() + count); }
    // Ends of 5, 6 and 19 (a two-character text, a NULL, a decimal) put cell 2 at bytes 6 to 18.
    quint32 start(quint32 i) const { return i == 0 ? 0 : ends()[i - 1]; }
    // The last end is also the size of all the cells; an empty row has no last end to read.
    qsizetype total() const { return qsizetype(sizeof(block)) + qsizetype(count) * 4 + (count ? ends()[count - 1] : 0); }
};

namespace {

enum kind : uchar {
    cell_null,   // QVariant()
    cell_text,    // a QString, its UTF-16 code units
    cell_null_text,    // QString()
    cell_bytes,   // a QByteArray
    cell_null_bytes,   // QByteArray()
    cell_primitive,    // a number or a flag: the type's id, then its bytes
    cell_boxed,        // anything else: a QVariant of its own
    cell_decimal,      // a decimal whose units fit a machine integer: its scale, then its units
};

// A decimal cell's bytes after its kind: a long list of amounts keeps each
// in place, not as a value of its own on the heap.
struct decimal_cell {
    qint32 scale;
    qint64 units;
};
// 4 + 8 = 12, less than sizeof(decimal_cell) where the struct is padded, so the two fields are
// written and read one by one.
constexpr qsizetype decimal_bytes = qsizetype(sizeof(qint32) + sizeof(qint64));

// Types whose bytes can be copied as they are. Each must fit the 16-byte buffer in value() and own
// nothing outside itself.
bool is_primitive(int type) {
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A cell about to be written: its kind and what it keeps.
struct cell_plan {
    uchar kind = cell_null;
    // Borrowed, as `value` and `raw` are: what was planned must stay alive and unchanged until
    // build() has copied it.
    const void* data = nullptr;  // text, bytes or the cell_primitive's value
    qsizetype size = 0;          // bytes of `data`
    int type = 0;                // a cell_primitive's type id
    const QVariant* value = nullptr;  // a boxed value to copy
    decimal_cell number{};            // a cell_decimal's scale and units
    // A cell taken as it is from another block.
    const uchar* raw = nullptr;
};

cell_plan plan_of_text(const QString& s) {
    cell_plan p;
    if (s.isNull()) {
        p.kind = cell_null_text;
    } else {
        // An empty text that is not null also comes here, with a size of 0; the kind alone tells
        // it from a null one.
        p.kind = cell_text;
        p.data = s.constData();
        p.size = s.size() * qsizetype(sizeof(QChar));
    }
    return p;
}

// Picks the most compact kind that can give the value back. The plan points into `v` and owns
// nothing.
cell_plan plan_of(const QVariant& v) {
    cell_plan p;
    if (!v.isValid())
        return p;
    const int type = v.metaType().id();
    if (type == QMetaType::QString)
        return plan_of_text(*static_cast<const QString*>(v.constData()));
    if (type == QMetaType::QByteArray) {
        const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
        if (b.isNull()) {
            p.kind = cell_null_bytes;
        } else {
            p.kind = cell_bytes;
            p.data = b.constData();
            p.size = b.size();
        }
        return p;
    }
    if (is_primitive(type)) {
        p.kind = cell_primitive;
        p.type = type;
        p.data = v.constData();
        p.size = v.metaType().sizeOf();
        return p;
    }
    if (v.metaType() == QMetaType::fromType<decimal>()) {
        const decimal& d = *static_cast<const decimal*>(v.constData());
        // Units too large for this leave the branch and the decimal is boxed below, so it stays
        // exact.
        if (const std::optional<qint64> units = d.small_units()) {
            p.kind = cell_decimal;
            p.number = {d.scale(), *units};
            return p;
        }
    }
    p.kind = cell_boxed;
    p.value = &v;
    return p;
}

// Must agree with what build() writes for each kind, or the block overflows. A text of three
// characters takes 1 + 6 = 7 bytes, a 4-byte int 1 + 4 + 4 = 9, a decimal 13, a null of any kind
// 1.
qsizetype bytes_of(const cell_plan& p, qsizetype raw_size) {
    if (p.raw)
        return raw_size;
    switch (p.kind) {
    case cell_text:
    case cell_bytes:
        return 1 + p.size;
    case cell_primitive:
        return 1 + qsizetype(sizeof(qint32)) + p.size;
    case cell_boxed:
        return 1 + qsizetype(sizeof(QVariant*));
    case cell_decimal:
        return 1 + decimal_bytes;
    default:
        return 1;
    }
}

}  // namespace

namespace {

// Makes a block of the planned cells; `raw_sizes` gives the size of each
// cell taken raw from another block.
template <class plans_t>
void* make_block(qsizetype header, const plans_t& plans, const std::vector<qsizetype>& raw_sizes) {
    const quint32 count = static_cast<quint32>(plans.size());
    qsizetype data = 0;
    for (quint32 i = 0; i < count; ++i)
        data += bytes_of(plans[i], raw_sizes.empty() ? 0 : raw_sizes[i]);
    const qsizetype total = header + qsizetype(count) * 4 + data;
    // Bare storage: build() constructs the header in it, and the destructor undoes the two steps
    // separately.
    return ::operator new(static_cast<std::size_t>(std::max<qsizetype>(total, 16)));
}

}  // namespace

namespace {

// The block type is private to packed_row and cannot be named by a free function here, so the
// members pass it in as a template argument.
template <class block_t, class plans_t>
block_t* build(const plans_t& plans, const std::vector<qsizetype>& raw_sizes) {
    auto* d = new (make_block(qsizetype(sizeof(block_t)), plans, raw_sizes)) block_t;
    d->ref.storeRelaxed(1);
    // Set before cells() and ends() are used, since the place of the cells follows from it.
    d->count = static_cast<quint32>(plans.size());
    d->boxed_cells = 0;
    uchar* out = d->cells();
    quint32 at = 0;
    for (quint32 i = 0; i < d->count; ++i) {
        const cell_plan& p = plans[i];
        if (p.raw) {
            const qsizetype n = raw_sizes[i];
            // Takes the whole cell, its kind byte included, so no kind is written for it.
            std::memcpy(out + at, p.raw, static_cast<std::size_t>(n));
            if (p.raw[0] == cell_boxed) {
                const QVariant* old = nullptr;
                std::memcpy(&old, p.raw + 1, sizeof old);
                // The bytes just copied hold the old block's pointer. Each block deletes its own
                // boxed values, so the new one needs a variant of its own or both would free the
                // same one.
                auto* copy = new QVariant(*old);
                std::memcpy(out + at + 1, &copy, sizeof copy);
                ++d->boxed_cells;
            }
            at += static_cast<quint32>(n);
            d->ends()[i] = at;
            continue;
        }
        out[at++] = p.kind;
        switch (p.kind) {
        case cell_text:
        case cell_bytes:
            // An empty text or array has nothing to copy, and memcpy needs valid pointers even for
            // no bytes.
            if (p.size)
                std::memcpy(out + at, p.data, static_cast<std::size_t>(p.size));
            at += static_cast<quint32>(p.size);
            break;
        case cell_primitive: {
            const qint32 type = p.type;
            std::memcpy(out + at, &type, sizeof type);
            at += sizeof type;
            std::memcpy(out + at, p.data, static_cast<std::size_t>(p.size));
            at += static_cast<quint32>(p.size);
            break;
        }
        case cell_boxed: {
            // Owned by the block from here on and deleted with it.
            auto* copy = new QVariant(*p.value);
            std::memcpy(out + at, &copy, sizeof copy);
            at += sizeof copy;
            ++d->boxed_cells;
            break;
        }
        case cell_decimal:
            std::memcpy(out + at, &p.number.scale, sizeof p.number.scale);
            std::memcpy(out + at + sizeof p.number.scale, &p.number.units, sizeof p.number.units);
            at += static_cast<quint32>(decimal_bytes);
            break;
        // The null kinds are complete with their kind byte.
        default:
            break;
        }
        d->ends()[i] = at;
    }
    return d;
}

}  // namespace

packed_row::packed_row(const QVariantList& values) {
    std::vector<cell_plan> plans;
    plans.reserve(static_cast<std::size_t>(values.size()));
    for (const QVariant& v : values)
        plans.push_back(plan_of(v));
    // An empty list still gets a block, with a count of 0.
    d_ = build<block>(plans, {});
}

packed_row::packed_row(const QStringList& texts, qsizetype count) : d_(texts_block(texts.constData(), texts.size(), count)) {}

packed_row::packed_row(std::span<const QStringView> texts, qsizetype count)
    : d_(texts_block(texts.data(), static_cast<qsizetype>(texts.size()), count)) {}

template <class Text>
packed_row::block* packed_row::texts_block(const Text* text, qsizetype size, qsizetype count) {
    // Written straight from the texts, without a plan of the cells: a grid
    // packs every row it is filled with this way.
    const qsizetype given = std::min(size, count);
    // Null texts have size 0 and add nothing more. "ab" fitted to three cells gives 3 + 4 = 7
    // bytes of cells.
    qsizetype data = count;  // a kind byte a cell
    for (qsizetype i = 0; i < given; ++i)
        data += text[i].size() * qsizetype(sizeof(QChar));
    const qsizetype total = qsizetype(sizeof(block)) + count * 4 + data;
    // The same layout and allocation as build() makes, so one destructor serves both.
    block* d = new (::operator new(static_cast<std::size_t>(std::max<qsizetype>(total, 16)))) block;
    d->ref.storeRelaxed(1);
    d->count = static_cast<quint32>(count);
    // Texts are never boxed, which lets the destructor skip its walk over the cells.
    d->boxed_cells = 0;
    quint32* ends = d->ends();
    uchar* out = d->cells();
    quint32 at = 0;
    for (qsizetype i = 0; i < count; ++i) {
        // The index is tested first, so no text beyond the given ones is read.
        if (i >= given || text[i].isNull()) {
            out[at++] = cell_null_text;
        } else {
            out[at++] = cell_text;
            const std::size_t n = static_cast<std::size_t>(text[i].size()) * sizeof(QChar);
            if (n)
                std::memcpy(out + at, text[i].data(), n);
            at += static_cast<quint32>(n);
        }
        ends[i] = at;
    }
    return d;
}

packed_row::packed_row(const packed_row& other) noexcept : d_(other.d_) {
    if (d_)
        d_->ref.ref();
}

packed_row& packed_row::operator=(const packed_row& other) noexcept {
    // The new block is counted before the old one is let go, so assigning a row to itself is
    // harmless.
    packed_row copy(other);
    std::swap(d_, copy.d_);
    return *this;
}

packed_row& packed_row::operator=(packed_row&& other) noexcept {
    // The old block goes to `other`, which releases it in its turn; no count changes.
    std::swap(d_, other.d_);
    return *this;
}

packed_row::~packed_row() {
    // deref() is false only for the last holder, which goes on to free the block.
    if (!d_ || d_->ref.deref())
        return;
    if (d_->boxed_cells) {
        const uchar* cells = d_->cells();
        for (quint32 i = 0; i < d_->count; ++i) {
            const quint32 s = d_->start(i);
            if (cells[s] == cell_boxed) {
                QVariant* v = nullptr;
                std::memcpy(&v, cells + s + 1, sizeof v);
                delete v;
            }
        }
    }
    d_->~block();
    ::operator delete(d_);
}

int packed_row::size() const { return d_ ? static_cast<int>(d_->count) : 0; }

qsizetype packed_row::bytes() const { return d_ ? d_->total() : 0; }

QVariant packed_row::value(int cell) const {
    if (!d_ || cell < 0 || static_cast<quint32>(cell) >= d_->count)
        return {};
    const quint32 s = d_->start(static_cast<quint32>(cell));
    const quint32 e = d_->ends()[cell];
    const uchar* c = d_->cells() + s;
    switch (c[0]) {
    case cell_text:
    case cell_null_text:
        return text(cell);
    case cell_bytes:
        // Copies the bytes, so the result outlives the block. A length of 0 at a valid pointer
        // gives an empty array, not a null one.
        return QByteArray(reinterpret_cast<const char*>(c + 1), static_cast<qsizetype>(e - s - 1));
    case cell_null_bytes:
        return QByteArray();
    case cell_primitive: {
        qint32 type = 0;
        std::memcpy(&type, c + 1, sizeof type);
        // The value may lie unaligned in the cell, so it is moved to an aligned buffer before
        // QVariant reads it as its type.
        alignas(8) char value[16] = {};
        std::memcpy(value, c + 1 + sizeof type, std::min<std::size_t>(sizeof value, e - s - 1 - sizeof type));
        return QVariant(QMetaType(type), value);
    }
    case cell_boxed: {
        const QVariant* v = nullptr;
        std::memcpy(&v, c + 1, sizeof v);
        return *v;
    }
    case cell_decimal: {
        qint32 scale = 0;
        qint64 units = 0;
        std::memcpy(&scale, c + 1, sizeof scale);
        std::memcpy(&units, c + 1 + sizeof scale, sizeof units);
        return decimal::from_units(units, scale).to_variant();
    }
    default:
        return {};
    }
}

QString packed_row::text(int cell) const {
    if (!d_ || cell < 0 || static_cast<quint32>(cell) >= d_->count)
        return {};
    const quint32 s = d_->start(static_cast<quint32>(cell));
    const uchar* c = d_->cells() + s;
    if (c[0] == cell_null_text || c[0] == cell_null)
        return {};
    // value() calls back here only for the two text kinds, so the two methods cannot call each
    // other without end.
    if (c[0] != cell_text)
        return value(cell).toString();
    // A cell of 7 bytes, less its kind byte, gives 6 / 2 = 3 characters.
    const qsizetype n = qsizetype(d_->ends()[cell] - s - 1) / qsizetype(sizeof(QChar));
    if (n == 0)
        return QStringLiteral("");  // empty, not null
    QString out(n, Qt::Uninitialized);
    std::memcpy(out.data(), c + 1, static_cast<std::size_t>(n) * sizeof(QChar));
    return out;
}

bool packed_row::is_null(int cell) const {
    if (!d_ || cell < 0 || static_cast<quint32>(cell) >= d_->count)
        return true;
    // Only the kind byte is looked at. A null byte array has a kind of its own and does not count
    // as null here.
    const uchar k = d_->cells()[d_->start(static_cast<quint32>(cell))];
    return k == cell_null || k == cell_null_text;
}

QVariantList packed_row::values() const {
    QVariantList out;
    out.reserve(size());
    for (int i = 0; i < size(); ++i)
        out << value(i);
    return out;
}

QStringList packed_row::texts() const {
    QStringList out;
    out.reserve(size());
    for (int i = 0; i < size(); ++i)
        out << text(i);
    return out;
}

namespace {

// The row's cells taken raw, one replaced by `replaced`.
template <class block_t>
block_t* replaced_cell(const block_t* d, int cell, const cell_plan& replaced) {
    // Replacing cell 5 of a three-cell row gives max(3, 6) = 6 cells; a row without a block counts
    // as 0.
    const quint32 count = std::max<quint32>(d ? d->count : 0, static_cast<quint32>(cell) + 1);
    std::vector<cell_plan> plans(count);
    std::vector<qsizetype> raw_sizes(count, 0);
    for (quint32 i = 0; i < count; ++i) {
        if (i == static_cast<quint32>(cell)) {
            plans[i] = replaced;
        } else if (d && i < d->count) {
            // Points into the old block, which the calling row keeps alive until build() returns.
            plans[i].raw = d->cells() + d->start(i);
            raw_sizes[i] = d->ends()[i] - d->start(i);
        } else {
            // Cells between the old end and the new one become null texts, not NULLs.
            plans[i] = plan_of_text(QString());
        }
    }
    return build<block_t>(plans, raw_sizes);
}

}  // namespace

packed_row packed_row::with(int cell, const QVariant& value) const {
    // No such cell: the result shares this row's block.
    if (cell < 0)
        return *this;
    // The new block comes with a count of 1, which the private constructor takes over without
    // raising it.
    return packed_row(replaced_cell(d_, cell, plan_of(value)));
}

packed_row packed_row::with_text(int cell, const QString& text) const {
    if (cell < 0)
        return *this;
    return packed_row(replaced_cell(d_, cell, plan_of_text(text)));
}

}  // namespace db
