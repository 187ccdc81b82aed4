/*
 * Turns database rows into the cell texts, display marks and column totals of a result grid. A
 * row_shaper resolves the grid's columns and the declared rules to row positions once; each call
 * of shape then appends one row to a grid_part and feeds the totals. Marks number their rows
 * within the part, and put_marks later shifts them to grid rows and applies them to the items.
 * Totals are scaled 128-bit integers, so adding cells brings in no binary rounding. Scratch texts
 * and running sums live in the shaper between calls, so one shaper must not shape in two threads
 * at once.
 */
#include "platform/ui/report/result_listing.h"

#include "platform/db/decimal.h"
#include "platform/report/number_format.h"
#include "platform/text/persian_date.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/report_kit.h"

#include <QColor>
#include <cmath>

// The rows of a result grid made from the rows read, with the grid's
// display rules and the exact totals under its columns.

namespace ui {

namespace {

// The empty date counts as zero: a blanked column of dates shows no empty date.
bool reads_as_zero(const QString& text) {
    if (text == calendar::empty_date)
        return true;
    const auto v = db::decimal::parse(text.trimmed());
    return v && v->is_zero();
}

// An exact decimal: digits without a point, and the count of decimals.
struct decimal {
    // The value is units divided by 10 to the power of scale: 12.50 is held as 1250 with scale 2.
    __int128 units = 0;
    int scale = 0;
};

// Reads "-1,234.50" as units -123450 with scale 2; commas are dropped wherever they stand. A text
// without a digit, such as "-" or ".", is refused. After a false result d may hold part of a
// number, so callers must not use it.
bool parse_decimal(QString text, decimal& d) {
    text = text.trimmed().remove(QLatin1Char(','));
    if (text.isEmpty())
        return false;
    bool negative = false;
    int i = 0;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    bool point = false, digits = false;
    d = {};
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // A second point falls through to the last branch, so "1.2.3" is refused.
        if (c == QLatin1Char('.') && !point) {
            point = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            // Decimals past the eighteenth are cut, not rounded, but the loop goes on, so a stray
            // character after them still refuses the text.
            if (d.scale >= 18)
                continue;  // beyond any column's scale
            d.units = d.units * 10 + (c.unicode() - '0');
            digits = true;
            if (point)
                ++d.scale;
        } else {
            return false;
        }
    }
    if (negative)
        d.units = -d.units;
    return digits;
}

QString decimal_text(decimal d) {
    const bool negative = d.units < 0;
    __int128 u = negative ? -d.units : d.units;
    QString digits;
    do {
        digits.prepend(QChar('0' + static_cast<int>(u % 10)));
        u /= 10;
    } while (u > 0);
    // Leaves at least one digit before the point: 5 with scale 3 grows to "0005" and then becomes
    // "0.005".
    while (digits.size() <= d.scale)
        digits.prepend(QLatin1Char('0'));
    if (d.scale > 0) {
        digits.insert(digits.size() - d.scale, QLatin1Char('.'));
        // Runs only when there is a point, which stops it: "100.00" ends as "100", while a whole
        // 100 keeps its zeros.
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        if (digits.endsWith(QLatin1Char('.')))
            digits.chop(1);
    }
    return negative && digits != QLatin1String("0") ? QLatin1Char('-') + digits : digits;
}

}  // namespace

namespace report_kit {

bool reads_as_decimal(const QString& text) {
    decimal d;
    return parse_decimal(text, d);
}

// Turns text cells of the named fields into decimals, rounded to the given places, or unrounded
// when the count is negative. Cells that are not texts, are empty, contain a comma or do not parse
// stay as they are.
db::row_set with_decimals(db::row_set rows, const std::map<QString, int>& places) {
    std::vector<std::pair<int, int>> kept;  // column, places
    for (const auto& [field, n] : places) {
        const QStringList& names = rows.column_names();
        for (int c = 0; c < names.size(); ++c)
            if (names[c].compare(field, Qt::CaseInsensitive) == 0) kept.emplace_back(c, n);
    }
    if (kept.empty()) return rows;
    // Copied before the next line moves the rows out of the set that owns these names.
    const QStringList columns = rows.column_names();
    std::vector<QVariantList> values = std::move(rows).rows();
    for (QVariantList& r : values)
        for (const auto& [c, n] : kept) {
            if (c >= r.size() || r[c].typeId() != QMetaType::QString) continue;
            const QString text = r[c].toString().trimmed();
            if (text.isEmpty() || text.contains(u','))
                continue;
            if (const auto exact = db::decimal::parse(text)) r[c] = (n < 0 ? *exact : exact->rounded(n)).to_variant();
        }
    return db::row_set(columns, std::move(values));
}

// Counts the 0 and # signs after the point in the pattern's first section: "###,##0.0#" gives 2,
// and a pattern without a point gives 0.
int pattern_places(const QString& pattern) {
    const QStringView first = QStringView(pattern).split(u';').front();
    const qsizetype point = first.indexOf(u'.');
    if (point < 0) return 0;
    int n = 0;
    for (QChar c : first.sliced(point + 1))
        if (c == u'0' || c == u'#') ++n;
    return n;
}

// Both numbers are brought to the larger scale before adding: 1.5 (15, scale 1) plus 0.25 becomes
// 150 + 25 at scale 2, or 1.75. The total's scale never shrinks.
void decimal_total::add(const QString& text) {
    decimal d;
    if (!parse_decimal(text, d))
        return;
    while (scale_ < d.scale) {
        units_ *= 10;
        ++scale_;
    }
    while (d.scale < scale_) {
        d.units *= 10;
        ++d.scale;
    }
    units_ += d.units;
}

QString decimal_total::text() const { return decimal_text({units_, scale_}); }

row_shaper::row_shaper(const grid_spec& spec, const item_grid& grid, const db::row_set& rows) {
    const auto& columns = grid.grid_columns();
    for (const grid_column& c : columns) {
        cell_rule rule;
        rule.source = rows.column_index(c.field);
        rule.blank = spec.blank_zero.contains(c.field, Qt::CaseInsensitive);
        rule.trim = spec.trimmed.contains(c.field, Qt::CaseInsensitive);
        if (auto it = spec.formats.find(c.field); it != spec.formats.end())
            rule.format = it->second;
        cells_.push_back(rule);
    }
    // -1 switches a colour rule off, and shape tests for it before it reads the row.
    red_ = spec.red_below_zero.isEmpty() ? -1 : rows.column_index(spec.red_below_zero);
    signed_source_ = spec.blue_above_zero.isEmpty() ? -1 : rows.column_index(spec.blue_above_zero);
    signed_cell_ = spec.blue_above_zero.isEmpty() ? -1 : grid.column_of(spec.blue_above_zero);
    for (const total_spec& t : spec.totals)
        summed_.push_back(rows.column_index(t.field));
    totals_.resize(spec.totals.size());
}

namespace {

// A value as a cell shows it: a number the embedded database hands over as
// a double is written out as the decimal it stands for (0.000054, never
// 5.4e-05), as the server's numeric is.
QString cell_text(const QVariant& v) {
    // Infinities and NaN have no decimal form, so they keep the variant's own text.
    if ((v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) && std::isfinite(v.toDouble()))
        return db::decimal::from_double(v.toDouble()).to_string();
    return v.toString();
}

}  // namespace

namespace {

// Whether a value reads as zero, as its text `text` would (reads_as_zero):
// a number is asked itself, no text parsed for it.
bool value_is_zero(const QVariant& v, const QString& text) {
    if (v.metaType() == QMetaType::fromType<db::decimal>())
        return static_cast<const db::decimal*>(v.constData())->is_zero();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong() == 0;
    default:
        return reads_as_zero(text);
    }
}

}  // namespace

void row_shaper::shape(const QVariantList& r, grid_part& part) {
    // Taken before the row is appended, so it is the index the row will have in the part and the
    // one its marks carry.
    const int row = part.size();
    texts_.resize(static_cast<std::size_t>(r.size()));
    // Clearing the flags makes the previous row's texts stale; texts_ itself keeps its storage for
    // reuse.
    made_.assign(static_cast<std::size_t>(r.size()), 0);
    const auto text_of = [&](int source) -> const QString& {
        const auto i = static_cast<std::size_t>(source);
        if (!made_[i]) {
            texts_[i] = cell_text(r.at(source));
            made_[i] = 1;
        }
        return texts_[i];
    };
    static const QString none;
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(cells_.size()));
    for (std::size_t c = 0; c < cells_.size(); ++c) {
        const cell_rule& rule = cells_[c];
        const bool read = rule.source >= 0 && rule.source < r.size();
        // value_text stays as read, while text is the copy that gets trimmed, blanked or
        // formatted. The printed value therefore survives even when the cell shows empty.
        const QString& value_text = read ? text_of(rule.source) : none;
        QString text = rule.trim ? value_text.trimmed() : value_text;
        // Blanking is tested before formatting; otherwise a zero would come out formatted, as 0.00
        // for instance.
        if (rule.blank && (read ? value_is_zero(r.at(rule.source), text) : reads_as_zero(text)))
            text.clear();
        else if (!rule.format.isEmpty() && !text.isEmpty())
            text = report::format_value(text, rule.format);
        cells << text;
        // A cell shown in a display format keeps its value for the print.
        if (!rule.format.isEmpty() && rule.source >= 0)
            part.marks.push_back({row, static_cast<int>(c), grid_part::mark_kind::printed_value, value_text});
    }
    part.cells.emplace_back(cells, static_cast<qsizetype>(cells_.size()));
    part.kept.emplace_back(r);
    // A value that does not parse counts as 0 and so leaves the row uncoloured.
    if (red_ >= 0 && db::decimal::parse(r.value(red_).toString()).value_or(db::decimal()) < db::decimal())
        part.marks.push_back({row, -1, grid_part::mark_kind::red_row, {}});
    // Zero and unreadable values give a red cell, as only a value above 0 is blue. This mark
    // follows the row's red one, so a blue cell stays blue in a red row.
    if (signed_source_ >= 0 && signed_cell_ >= 0) {
        const bool above =
            db::decimal::parse(r.value(signed_source_).toString().trimmed()).value_or(db::decimal()) > db::decimal();
        part.marks.push_back(
            {row, signed_cell_, above ? grid_part::mark_kind::blue_cell : grid_part::mark_kind::red_cell, {}});
    }
    // A total adds the value's text as its cell shows it: a double of the
    // embedded database as the decimal it stands for.
    for (std::size_t t = 0; t < summed_.size(); ++t)
        if (summed_[t] >= 0 && summed_[t] < r.size())
            totals_[t].add(text_of(summed_[t]));
}

// A total whose field is absent from the rows still has its entry, "0", so positions match the
// declaration.
std::vector<QString> row_shaper::sums() const {
    std::vector<QString> out;
    for (const decimal_total& t : totals_)
        out.push_back(t.text());
    return out;
}

// Applies marks in their stored order, a later colour replacing an earlier one. With first_row
// 200, a mark on row 3 lands on grid row 203.
void put_marks(item_grid& grid, int first_row, const std::vector<grid_part::mark>& marks) {
    for (const grid_part::mark& m : marks) {
        const int row = first_row + m.row;
        switch (m.kind) {
        case grid_part::mark_kind::printed_value:
            // report_form::result_table reads this role back and prints its value in place of the
            // formatted text.
            if (QTableWidgetItem* item = grid.item(row, m.column))
                item->setData(printed_value_role, m.value);
            break;
        case grid_part::mark_kind::red_row:
            for (int c = 0; c < grid.columnCount(); ++c)
                if (QTableWidgetItem* item = grid.item(row, c))
                    item->setForeground(QColor(255, 0, 0));
            break;
        case grid_part::mark_kind::blue_cell:
        case grid_part::mark_kind::red_cell:
            if (QTableWidgetItem* item = grid.item(row, m.column))
                item->setForeground(m.kind == grid_part::mark_kind::blue_cell ? QColor(0, 0, 255)
                                                                               : QColor(255, 0, 0));
            break;
        }
    }
}

}  // namespace report_kit

QString decimal_sum(const QStringList& values) {
    report_kit::decimal_total total;
    for (const QString& v : values)
        total.add(v);
    return total.text();
}

}  // namespace ui
