#include "platform/db/packed_columns.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/statement.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <optional>

namespace db {

namespace {

// A column holds its values once each until this many differ: a code a row
// then fits two bytes.
constexpr std::size_t most_repeated = 65536;

// The text that tells one value from every other of any type, for the
// values kept once each; none for a value kept as it is.
std::optional<QString> key_of(const QVariant& v) {
    if (!v.isValid())
        return QStringLiteral("n");
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        const QString t = v.toString();
        if (t.isNull())
            return std::nullopt;
        return QStringLiteral("s") + t;
    }
    case QMetaType::Int:
        return QStringLiteral("i") + QString::number(v.toInt());
    case QMetaType::LongLong:
        return QStringLiteral("l") + QString::number(v.toLongLong());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("b1") : QStringLiteral("b0");
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<decimal>()) {
        const decimal d = v.value<decimal>();
        return QStringLiteral("d") + QString::number(d.scale()) + QLatin1Char(':') + d.to_string();
    }
    return std::nullopt;
}

bool is_text(const QVariant& v) { return v.metaType().id() == QMetaType::QString && !v.toString().isNull(); }
bool is_integer(const QVariant& v) {
    return v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong;
}

}  // namespace

struct packed_columns::column {
    // How the values are kept: each once with a code a row (none when every
    // row has the same value); texts in one UTF-8 block; whole numbers of one
    // type; or the values themselves.
    enum class kind { repeated, texts, integers, values };
    kind k = kind::repeated;
    std::vector<QVariant> distinct;
    std::vector<std::uint16_t> codes;
    QByteArray utf8;
    std::vector<std::uint32_t> ends;  // where each row's text ends in utf8
    std::vector<bool> nulls;          // texts and integers: the NULL rows (empty when none)
    int integer_type = QMetaType::LongLong;
    std::vector<qint64> wide;
    std::vector<qint32> narrow;
    std::vector<QVariant> values;
    QHash<QString, std::uint16_t> seen;  // while packing

    QVariant value(std::size_t row) const {
        switch (k) {
        case kind::repeated:
            if (distinct.empty())
                return {};
            return distinct[codes.empty() ? 0 : codes[row]];
        case kind::texts:
            if (null_at(row))
                return {};
            return text_at(row);
        case kind::integers: {
            if (null_at(row))
                return {};
            const qint64 n = narrow.empty() ? wide[row] : narrow[row];
            return integer_type == QMetaType::Int ? QVariant(int(n)) : QVariant(qlonglong(n));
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
    QString text_at(std::size_t row) const {
        const std::uint32_t from = row == 0 ? 0 : ends[row - 1];
        const std::uint32_t to = ends[row];
        // An empty text is not a null one, as the row set held it.
        if (from == to)
            return QStringLiteral("");
        return QString::fromUtf8(utf8.constData() + from, qsizetype(to - from));
    }

    void add(const QVariant& v, std::size_t rows_before) {
        if (k == kind::repeated) {
            if (const std::optional<QString> key = key_of(v)) {
                const auto it = seen.constFind(*key);
                if (it != seen.constEnd()) {
                    codes.push_back(*it);
                    return;
                }
                if (distinct.size() < most_repeated) {
                    seen.insert(*key, static_cast<std::uint16_t>(distinct.size()));
                    codes.push_back(static_cast<std::uint16_t>(distinct.size()));
                    distinct.push_back(v);
                    return;
                }
            }
            unrepeat(v, rows_before);
        }
        add_plain(v);
    }

    // The repeated values turned into the plain kind that can hold them and
    // `next` as well.
    void unrepeat(const QVariant& next, std::size_t rows) {
        bool texts = true, integers = true;
        int type = -1;
        const auto fits = [&](const QVariant& v) {
            if (!v.isValid())
                return;
            texts = texts && is_text(v);
            integers = integers && is_integer(v) && (type < 0 || type == v.metaType().id());
            if (is_integer(v))
                type = v.metaType().id();
        };
        for (const QVariant& v : distinct)
            fits(v);
        fits(next);
        const std::vector<QVariant> kept = std::move(distinct);
        const std::vector<std::uint16_t> row_codes = std::move(codes);
        distinct.clear();
        codes.clear();
        seen.clear();
        k = texts ? kind::texts : integers ? kind::integers : kind::values;
        if (k == kind::integers)
            integer_type = type < 0 ? int(QMetaType::LongLong) : type;
        for (std::size_t r = 0; r < rows; ++r)
            add_plain(kept[row_codes[r]]);
    }

    void add_plain(const QVariant& v) {
        switch (k) {
        case kind::texts:
            if (!v.isValid()) {
                mark_null(ends.size());
                ends.push_back(std::uint32_t(utf8.size()));
                return;
            }
            if (is_text(v)) {
                const QByteArray bytes = v.toString().toUtf8();
                if (qint64(utf8.size()) + bytes.size() <= qint64(std::numeric_limits<std::uint32_t>::max())) {
                    utf8 += bytes;
                    ends.push_back(std::uint32_t(utf8.size()));
                    return;
                }
            }
            break;
        case kind::integers:
            if (!v.isValid()) {
                mark_null(wide.size());
                wide.push_back(0);
                return;
            }
            if (v.metaType().id() == integer_type) {
                wide.push_back(v.toLongLong());
                return;
            }
            break;
        case kind::values:
            values.push_back(v);
            return;
        case kind::repeated:
            break;
        }
        to_values();
        values.push_back(v);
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

    void finish(std::size_t rows) {
        seen = {};
        if (!nulls.empty())
            nulls.resize(rows, false);
        if (std::find(nulls.begin(), nulls.end(), true) == nulls.end())
            nulls = {};
        if (k == kind::repeated && distinct.size() <= 1)
            codes = {};
        if (k == kind::integers &&
            std::all_of(wide.begin(), wide.end(), [](qint64 n) {
                return n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max();
            })) {
            narrow.assign(wide.begin(), wide.end());
            wide = {};
        }
        codes.shrink_to_fit();
        ends.shrink_to_fit();
        wide.shrink_to_fit();
        values.shrink_to_fit();
        utf8.squeeze();
    }

    std::size_t bytes() const {
        std::size_t n = sizeof(*this) + codes.capacity() * 2 + std::size_t(utf8.capacity()) + ends.capacity() * 4 +
                        nulls.capacity() / 8 + wide.capacity() * 8 + narrow.capacity() * 4;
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
