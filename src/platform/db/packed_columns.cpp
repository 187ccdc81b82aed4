#include "platform/db/packed_columns.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/statement.h"

#include <QHash>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <algorithm>
#include <limits>
#include <optional>

namespace db {

namespace {

// A column holds its values once each until this many differ: a code a row
// then fits two bytes.
constexpr std::size_t most_repeated = 65536;
// A column whose first this many rows each brought a new value is kept
// plain from there on.
constexpr std::size_t all_new_rows = 1024;

// The rows of a column of texts come in blocks of this many: a block's
// first row holds its text whole and says where the block starts, and each
// other row holds where it ends within the block in two bytes and how many
// of its first bytes it shares with the block's first row in one. A list
// in the order of its names keeps each name's run of letters once a block.
constexpr std::size_t block_rows = 32;
// The most bytes a row can share with its block's first row.
constexpr std::size_t longest_shared = 255;

// Asked of every value packed: the text is looked at where the value holds it, not copied.
bool is_text(const QVariant& v) {
    return v.metaType().id() == QMetaType::QString && !static_cast<const QString*>(v.constData())->isNull();
}
bool is_integer(const QVariant& v) {
    const int id = v.metaType().id();
    return id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::ULongLong;
}

}  // namespace

struct packed_columns::column {
    // How the values are kept: each once with a code a row (none when every
    // row has the same value); texts in one UTF-8 block; whole numbers of one
    // type; or the values themselves.
    enum class kind { repeated, texts, integers, values };
    kind k = kind::repeated;
    // How a column of whole numbers gives its values back: each of the type
    // it came as. The server's driver gives a bigint that is not negative as
    // an unsigned number and a negative one as a signed number, so a column
    // of balances holds both types, told apart by the sign.
    enum class integer_kind : std::uint8_t { int32, int64, uint64, by_sign };
    std::vector<QVariant> distinct;
    std::vector<std::uint16_t> codes;
    std::vector<std::uint8_t> small_codes;  // the codes, once packed, where 256 values or fewer differ
    QByteArray utf8;
    // Where each row's bytes end in utf8, while packing and where a block
    // of rows holds more bytes than two bytes can count; else empty, and
    // each block's start and its rows' ends within it say it.
    std::vector<std::uint32_t> ends;
    std::vector<std::uint32_t> block_starts;
    std::vector<std::uint16_t> block_ends;
    std::vector<std::uint8_t> shared;  // the bytes of each row's block's first row it begins with (empty when none)
    std::vector<bool> nulls;           // texts and integers: the NULL rows (empty when none)
    integer_kind integers_as = integer_kind::int64;
    bool nonnegative_int64 = false;  // a signed bigint not below zero seen (it keeps the column of one type)
    std::vector<qint64> wide;
    std::vector<qint32> narrow;
    std::vector<QVariant> values;
    // While packing, the values kept once each found by value and type: a
    // text by itself, a whole number or a truth by its type and bits, a
    // decimal by its scale and units (its digits where they are many), the
    // NULL by its code.
    QHash<QString, std::uint16_t> seen_texts;
    QHash<std::pair<int, quint64>, std::uint16_t> seen_numbers;
    QHash<QString, std::uint16_t> seen_decimals;
    int null_code = -1;

    std::size_t code_at(std::size_t row) const {
        if (!small_codes.empty())
            return small_codes[row];
        return codes.empty() ? 0 : codes[row];
    }

    QVariant value(std::size_t row) const {
        switch (k) {
        case kind::repeated:
            if (distinct.empty())
                return {};
            return distinct[code_at(row)];
        case kind::texts:
            if (null_at(row))
                return {};
            return text_at(row);
        case kind::integers: {
            if (null_at(row))
                return {};
            const qint64 n = narrow.empty() ? wide[row] : narrow[row];
            switch (integers_as) {
            case integer_kind::int32:
                return QVariant(int(n));
            case integer_kind::int64:
                return QVariant(qlonglong(n));
            case integer_kind::uint64:
                return QVariant(qulonglong(n));
            case integer_kind::by_sign:
                return n < 0 ? QVariant(qlonglong(n)) : QVariant(qulonglong(n));
            }
            return {};
        }
        case kind::values:
            return values[row];
        }
        return {};
    }
    QString text(std::size_t row) const {
        if (k == kind::texts)
            return null_at(row) ? QString() : text_at(row);
        return value(row).toString();
    }
    bool null_at(std::size_t row) const { return row < nulls.size() && nulls[row]; }

    // Where a row's own bytes lie in utf8.
    std::pair<std::uint32_t, std::uint32_t> span(std::size_t row) const {
        if (!ends.empty())
            return {row == 0 ? 0 : ends[row - 1], ends[row]};
        const std::uint32_t start = block_starts[row / block_rows];
        return {start + (row % block_rows == 0 ? 0 : block_ends[row - 1]), start + block_ends[row]};
    }
    std::size_t shared_at(std::size_t row) const { return shared.empty() ? 0 : shared[row]; }
    QString text_at(std::size_t row) const {
        const auto [from, to] = span(row);
        const std::size_t head_part = shared_at(row);
        // An empty text is not a null one, as the row set held it.
        if (from == to && head_part == 0)
            return QStringLiteral("");
        if (head_part == 0)
            return QString::fromUtf8(utf8.constData() + from, qsizetype(to - from));
        const std::uint32_t head = span(row - row % block_rows).first;
        QVarLengthArray<char, 512> whole;
        whole.append(utf8.constData() + head, qsizetype(head_part));
        whole.append(utf8.constData() + from, qsizetype(to - from));
        return QString::fromUtf8(whole.constData(), whole.size());
    }

    void add(const QVariant& v, std::size_t rows_before) {
        if (k == kind::repeated) {
            if (!(rows_before == all_new_rows && looks_plain()) && repeat(v))
                return;
            unrepeat(&v, rows_before);
        }
        add_plain(v);
    }

    // Whether every row so far brought a value of its own, each a text or
    // a whole number: a column of codes or names, cheaper kept plain (as
    // finish would find), so it is kept plain from here on rather than each
    // value sought among all the others first.
    bool looks_plain() const {
        return distinct.size() == all_new_rows &&
               std::all_of(distinct.begin(), distinct.end(), [](const QVariant& d) { return is_text(d) || is_integer(d); });
    }

    // The value's code among the values kept once each, given to it when
    // it is new and a code is left: false for a value of a kind kept as it
    // is (a null text among them) or when no code is left for it.
    bool repeat(const QVariant& v) {
        const auto code_in = [&](auto& seen, const auto& key) {
            const auto it = seen.constFind(key);
            if (it != seen.constEnd()) {
                codes.push_back(*it);
                return true;
            }
            if (distinct.size() >= most_repeated)
                return false;
            const auto code = static_cast<std::uint16_t>(distinct.size());
            seen.insert(key, code);
            codes.push_back(code);
            distinct.push_back(v);
            return true;
        };
        if (!v.isValid()) {
            if (null_code < 0) {
                if (distinct.size() >= most_repeated)
                    return false;
                null_code = static_cast<int>(distinct.size());
                distinct.push_back(v);
            }
            codes.push_back(static_cast<std::uint16_t>(null_code));
            return true;
        }
        using number = std::pair<int, quint64>;
        switch (v.metaType().id()) {
        case QMetaType::QString: {
            const QString& t = *static_cast<const QString*>(v.constData());
            return !t.isNull() && code_in(seen_texts, t);
        }
        case QMetaType::Int:
            return code_in(seen_numbers, number(QMetaType::Int, quint64(qint64(v.toInt()))));
        case QMetaType::LongLong:
            return code_in(seen_numbers, number(QMetaType::LongLong, quint64(v.toLongLong())));
        case QMetaType::ULongLong:
            return code_in(seen_numbers, number(QMetaType::ULongLong, v.toULongLong()));
        case QMetaType::Bool:
            return code_in(seen_numbers, number(QMetaType::Bool, v.toBool() ? 1 : 0));
        default:
            break;
        }
        if (v.metaType() == QMetaType::fromType<decimal>()) {
            const decimal& d = *static_cast<const decimal*>(v.constData());
            // An amount's units and scale, below every type's number.
            if (const std::optional<qint64> units = d.small_units())
                return code_in(seen_numbers, number(-1 - d.scale(), quint64(*units)));
            return code_in(seen_decimals, QString::number(d.scale()) + QLatin1Char(':') + d.to_string());
        }
        return false;
    }

    void forget_seen() {
        seen_texts = {};
        seen_numbers = {};
        seen_decimals = {};
        null_code = -1;
    }

    // The repeated values turned into the plain kind that can hold them and
    // `next` (when there is one) as well.
    void unrepeat(const QVariant* next, std::size_t rows) {
        bool texts = true, integers = true;
        int first_integer = -1;
        const auto fits = [&](const QVariant& v) {
            if (!v.isValid())
                return;
            texts = texts && is_text(v);
            integers = integers && is_integer(v);
            if (first_integer < 0 && is_integer(v))
                first_integer = v.metaType().id();
        };
        for (const QVariant& v : distinct)
            fits(v);
        if (next)
            fits(*next);
        const std::vector<QVariant> kept = std::move(distinct);
        const std::vector<std::uint16_t> row_codes = std::move(codes);
        distinct.clear();
        codes.clear();
        forget_seen();
        k = texts ? kind::texts : integers ? kind::integers : kind::values;
        // The first number's type; add_plain widens it to the sign's rule
        // where the server's bigints need it, or keeps the values as they
        // are where the types are mixed otherwise.
        integers_as = first_integer == QMetaType::Int         ? integer_kind::int32
                      : first_integer == QMetaType::ULongLong ? integer_kind::uint64
                                                              : integer_kind::int64;
        for (std::size_t r = 0; r < rows; ++r)
            add_plain(kept[row_codes[r]]);
    }

    // Whether a whole number goes into the column of integers as it stands
    // (its kind widened to the sign's rule where that keeps every value's
    // type), and the number it is kept as.
    bool fits_integers(const QVariant& v, qint64& n) {
        switch (v.metaType().id()) {
        case QMetaType::Int:
            n = v.toInt();
            return integers_as == integer_kind::int32;
        case QMetaType::LongLong:
            n = v.toLongLong();
            if (integers_as == integer_kind::int64) {
                nonnegative_int64 = nonnegative_int64 || n >= 0;
                return true;
            }
            if (n >= 0 || (integers_as != integer_kind::uint64 && integers_as != integer_kind::by_sign))
                return false;
            integers_as = integer_kind::by_sign;
            return true;
        case QMetaType::ULongLong: {
            const qulonglong u = v.toULongLong();
            if (u > qulonglong(std::numeric_limits<qint64>::max()))
                return false;
            n = qint64(u);
            if (integers_as == integer_kind::uint64 || integers_as == integer_kind::by_sign)
                return true;
            if (integers_as != integer_kind::int64 || nonnegative_int64)
                return false;
            integers_as = integer_kind::by_sign;
            return true;
        }
        default:
            return false;
        }
    }

    void add_plain(const QVariant& v) {
        switch (k) {
        case kind::texts:
            if (!v.isValid()) {
                mark_null(ends.size());
                share_head(utf8.size());
                return;
            }
            if (is_text(v) && add_text(*static_cast<const QString*>(v.constData())))
                return;
            break;
        case kind::integers: {
            if (!v.isValid()) {
                mark_null(wide.size());
                wide.push_back(0);
                return;
            }
            qint64 n = 0;
            if (fits_integers(v, n)) {
                wide.push_back(n);
                return;
            }
            break;
        }
        case kind::values:
            values.push_back(v);
            return;
        case kind::repeated:
            break;
        }
        to_values();
        values.push_back(v);
    }

    // A row's text as UTF-8, written straight after the rows before it
    // without a copy of its own: false, nothing added, for a text that has
    // no UTF-8 of its own (half of a surrogate pair in it, which would come
    // back otherwise) or where the block could not count its bytes.
    bool add_text(const QString& t) {
        constexpr qint64 most_bytes = std::numeric_limits<std::uint32_t>::max();
        const qsizetype from = utf8.size();
        utf8.resize(from + t.size() * 3);
        QStringEncoder to_utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const char* const end = to_utf8.appendToBuffer(utf8.data() + from, t);
        utf8.truncate(end - utf8.constData());
        if (to_utf8.hasError() || qint64(utf8.size()) > most_bytes) {
            utf8.truncate(from);
            return false;
        }
        share_head(from);
        return true;
    }

    // The row whose bytes lie in utf8 from `from` on is kept after what it
    // shares with its block's first row.
    void share_head(qsizetype from) {
        const std::size_t row = ends.size();
        const qsizetype size = utf8.size() - from;
        std::size_t same = 0;
        if (row % block_rows != 0) {
            const std::uint32_t head_from = row - row % block_rows == 0 ? 0 : ends[row - row % block_rows - 1];
            const std::uint32_t head_to = ends[row - row % block_rows];
            const std::size_t most =
                std::min({std::size_t(head_to - head_from), std::size_t(size), longest_shared});
            const char* head = utf8.constData() + head_from;
            const char* bytes = utf8.constData() + from;
            while (same < most && head[same] == bytes[same])
                ++same;
        }
        if (same > 0 && shared.empty())
            shared.resize(row, 0);
        if (!shared.empty())
            shared.push_back(std::uint8_t(same));
        if (same > 0)
            utf8.remove(from, qsizetype(same));
        ends.push_back(std::uint32_t(utf8.size()));
    }

    void mark_null(std::size_t row) {
        nulls.resize(row + 1, false);
        nulls[row] = true;
    }

    void to_values() {
        const std::size_t rows = k == kind::texts ? ends.size() : wide.size();
        std::vector<QVariant> all;
        all.reserve(rows);
        for (std::size_t r = 0; r < rows; ++r)
            all.push_back(value(r));
        *this = column();
        k = kind::values;
        values = std::move(all);
    }

    // Whether the rows' many values cost less as plain texts or numbers
    // than each kept once with a code a row.
    bool cheaper_plain(std::size_t rows) const {
        if (distinct.size() <= 256)
            return false;
        // A decimal or a date kept plain costs a whole value a row.
        if (!std::all_of(distinct.begin(), distinct.end(),
                         [](const QVariant& v) { return !v.isValid() || is_text(v) || is_integer(v); }))
            return false;
        std::vector<std::size_t> uses(distinct.size(), 0);
        for (std::uint16_t c : codes)
            ++uses[c];
        std::size_t once = rows * 2, plain = rows * 3;
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            const QVariant& v = distinct[i];
            const std::size_t size = is_text(v) ? std::size_t(v.toString().toUtf8().size()) : 8;
            once += sizeof(QVariant) + 32 + 2 * size;
            plain += uses[i] * size;
        }
        return plain < once;
    }

    void finish(std::size_t rows) {
        forget_seen();
        if (k == kind::repeated && cheaper_plain(rows))
            unrepeat(nullptr, rows);
        if (!nulls.empty())
            nulls.resize(rows, false);
        if (std::find(nulls.begin(), nulls.end(), true) == nulls.end())
            nulls = {};
        if (k == kind::repeated && distinct.size() <= 1)
            codes = {};
        if (k == kind::repeated && distinct.size() <= 256 && !codes.empty()) {
            small_codes.assign(codes.begin(), codes.end());
            codes = {};
        }
        if (k == kind::integers &&
            std::all_of(wide.begin(), wide.end(), [](qint64 n) {
                return n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max();
            })) {
            narrow.assign(wide.begin(), wide.end());
            wide = {};
        }
        if (k == kind::texts)
            finish_texts(rows);
        codes.shrink_to_fit();
        ends.shrink_to_fit();
        wide.shrink_to_fit();
        values.shrink_to_fit();
        utf8.squeeze();
    }

    void finish_texts(std::size_t rows) {
        // Where the rows share less with their blocks' first rows than the
        // byte a row that says so costs, each row's text is kept whole.
        std::size_t saved = 0;
        for (std::uint8_t s : shared)
            saved += s;
        if (!shared.empty() && saved <= rows) {
            QByteArray whole;
            std::vector<std::uint32_t> whole_ends;
            whole_ends.reserve(rows);
            for (std::size_t r = 0; r < rows; ++r) {
                whole += null_at(r) ? QByteArray() : text_at(r).toUtf8();
                whole_ends.push_back(std::uint32_t(whole.size()));
            }
            utf8 = std::move(whole);
            ends = std::move(whole_ends);
            shared = {};
        }
        // Each block's rows' ends counted from the block's start, where two
        // bytes can count every block's.
        std::vector<std::uint32_t> starts;
        starts.reserve((rows + block_rows - 1) / block_rows);
        for (std::size_t r = 0; r < rows; r += block_rows) {
            const std::uint32_t start = r == 0 ? 0 : ends[r - 1];
            const std::size_t last = std::min(rows, r + block_rows) - 1;
            if (ends[last] - start > std::numeric_limits<std::uint16_t>::max())
                return;
            starts.push_back(start);
        }
        block_ends.resize(rows);
        for (std::size_t r = 0; r < rows; ++r)
            block_ends[r] = std::uint16_t(ends[r] - starts[r / block_rows]);
        block_starts = std::move(starts);
        ends = {};
    }

    std::size_t bytes() const {
        std::size_t n = sizeof(*this) + codes.capacity() * 2 + small_codes.capacity() + std::size_t(utf8.capacity()) +
                        ends.capacity() * 4 + block_starts.capacity() * 4 + block_ends.capacity() * 2 +
                        shared.capacity() + nulls.capacity() / 8 + wide.capacity() * 8 + narrow.capacity() * 4;
        for (const QVariant& v : distinct)
            n += sizeof(v) + (is_text(v) ? std::size_t(v.toString().size()) * 2 : 0);
        for (const QVariant& v : values)
            n += sizeof(v) + (is_text(v) ? std::size_t(v.toString().size()) * 2 : 0);
        return n;
    }
};

struct packed_columns::data {
    QStringList columns;
    std::size_t rows = 0;
    std::vector<column> cells;
};

struct packed_columns::packer::state {
    std::vector<column> cells;
    std::size_t rows = 0;
};

packed_columns::packer::packer() : s_(std::make_unique<state>()) {}
packed_columns::packer::~packer() = default;
packed_columns::packer::packer(packer&&) noexcept = default;
packed_columns::packer& packed_columns::packer::operator=(packer&&) noexcept = default;

void packed_columns::packer::add(const QVariantList& row) {
    if (s_->cells.size() < std::size_t(row.size()))
        s_->cells.resize(std::size_t(row.size()));
    for (std::size_t c = 0; c < s_->cells.size(); ++c)
        s_->cells[c].add(c < std::size_t(row.size()) ? row[qsizetype(c)] : QVariant(), s_->rows);
    ++s_->rows;
}

packed_columns packed_columns::packer::finish(QStringList columns) {
    auto d = std::make_shared<data>();
    d->columns = std::move(columns);
    d->rows = s_->rows;
    d->cells = std::move(s_->cells);
    // A column no row reached is all NULL.
    while (d->cells.size() < std::size_t(d->columns.size())) {
        column none;
        none.distinct.push_back(QVariant());
        d->cells.push_back(std::move(none));
    }
    if (d->rows == 0)
        for (column& c : d->cells)
            c = column();
    for (column& c : d->cells)
        c.finish(d->rows);
    s_ = std::make_unique<state>();
    packed_columns out;
    out.d_ = std::move(d);
    return out;
}

packed_columns packed_columns::read(connection& conn, const QString& statement, const QVariantList& params) {
    packer p;
    QStringList columns;
    // A statement of its own, not one the connection keeps: the list is read
    // once and then only when its table changed.
    db::statement s(conn, statement);
    s.each_row(params, [&](const QVariantList& row) { p.add(row); }, &columns);
    return p.finish(std::move(columns));
}

packed_columns packed_columns::of(const row_set& rows) {
    packer p;
    for (const QVariantList& r : rows.rows())
        p.add(r);
    return p.finish(rows.column_names());
}

int packed_columns::record_count() const { return d_ ? static_cast<int>(d_->rows) : 0; }

const QStringList& packed_columns::column_names() const {
    static const QStringList none;
    return d_ ? d_->columns : none;
}

int packed_columns::column_index(const QString& name) const {
    const QStringList& columns = column_names();
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant packed_columns::value(int row, int column) const {
    if (!d_ || row < 0 || column < 0 || std::size_t(row) >= d_->rows || std::size_t(column) >= d_->cells.size())
        return {};
    return d_->cells[std::size_t(column)].value(std::size_t(row));
}

QString packed_columns::text(int row, int column) const {
    if (!d_ || row < 0 || column < 0 || std::size_t(row) >= d_->rows || std::size_t(column) >= d_->cells.size())
        return {};
    return d_->cells[std::size_t(column)].text(std::size_t(row));
}

QVariantList packed_columns::row_ref::values() const {
    QVariantList out;
    out.reserve(size());
    for (int c = 0; c < size(); ++c)
        out << value(c);
    return out;
}

row_set packed_columns::to_row_set() const {
    std::vector<QVariantList> all;
    all.reserve(rows().size());
    for (const row_ref& r : rows())
        all.push_back(r.values());
    return row_set::of(column_names(), std::move(all));
}

std::size_t packed_columns::bytes() const {
    if (!d_)
        return 0;
    std::size_t n = sizeof(data);
    for (const column& c : d_->cells)
        n += c.bytes();
    return n;
}

}  // namespace db
