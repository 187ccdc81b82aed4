#pragma once

#include "platform/db/decimal.h"

#include <QString>
#include <QVariantList>
#include <QVariant>
#include <QtGlobal>

namespace db {
class dialect;
class row_set;
}

// Fragments of the statements every garment unit's sheet and search share.
namespace garment {

// The name of the company's part with the code in `part`, as a column of a
// statement over a table aliased `alias`; null when none.
QString part_name_of(const QString& alias);
// How many parts of the company have that code, as a column: a sheet shows
// the name only when exactly one has it.
QString part_count_of(const QString& alias);

// A person's trimmed name, one blank and the trimmed family, from
// person_person aliased `alias`.
QString person_name_sql(const db::dialect& d, const QString& alias);

// A LIKE pattern (with '\' as its escape) matching texts that contain
// `text` literally.
QString contains_pattern(const QString& text);

// The search tab's conditions on a sheet table aliased H, every value
// bound; a filter left empty adds nothing.
struct sheet_where {
    explicit sheet_where(int company) : values{company} {}
    QString sql = QStringLiteral(" WHERE H.company = ?");
    QVariantList values;

    void add(const QString& condition, const QVariant& value);
    void flag(const QString& condition) { sql += QStringLiteral(" AND ") + condition; }
    // H.serial within the typed numbers.
    void serial_range(const QString& from, const QString& to);
    // H.date within the dates as text; the empty date leaves its end open.
    void date_range(const QString& from, const QString& to);
    // The column equal to the trimmed text.
    void equal(const QString& column, const QString& text);
    // The column containing the trimmed text anywhere.
    void contains(const QString& column, const QString& text);
    // The search tab's "only void" and "only not void" boxes on H.batel.
    void void_marks(bool only_void, bool only_valid);
};

// The totals under a list of found lines: its money and quantity columns.
struct list_sums {
    db::decimal money, quantity;
};
list_sums sums_of(const db::row_set& rows);

// A typed number as a whole number; past the range of a bigint column it
// stands at the range's end, where it matches no row.
qint64 whole(const QString& text);
// A typed cut batch as its number: a blank box is batch 0.
qint64 batch_number(const QString& typed);

// A stored text as a cell shows it (trimmed; empty for null), and a stored
// figure without grouping or trailing zeros.
QString cell_text(const QVariant& v);
QString figure_text(const QVariant& v);

// The head a batch sheet's read names first, in this order: serial,
// serial_boresh (shown by `batch_text`), date, batel, attach, cargah.
inline const QString batch_head_columns =
    QStringLiteral("H.serial, H.serial_boresh, H.date, H.batel, H.attach, H.cargah");
template <class Screen>
void read_batch_head(const QVariantList& h, Screen& s, QString (*batch_text)(const QVariant&) = cell_text) {
    s.serial = QString::number(h[0].toLongLong());
    s.serial_boresh = batch_text(h[1]);
    s.date = h[2].toString().trimmed();
    s.batel = h[3].toInt() == 1;
    s.attach = cell_text(h[4]);
    s.cargah = cell_text(h[5]);
}

}  // namespace garment
