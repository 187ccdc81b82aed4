/*
 * Proposes the next part code of a company from its store settings, the chosen segment names and
 * the largest code already stored. read_code_settings supplies the settings, segment turns each
 * remembered name into a piece of the prefix, and next_running_number counts on from the stored
 * code. Nothing is written or reserved here, so two calls without a save between them propose the
 * same code.
 */
#include "stock/part_code.h"

#include "base_data/list_routines.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

namespace stock {

code_settings read_code_settings(db::connection& conn, int company) {
    code_settings s;
    const db::row_set r = conn.query(QStringLiteral("SELECT tabag, band, band1, band2, counter, separator FROM stock_setup "
                                                    "WHERE company = ?") +
                                         conn.sql().top(1),
                                     {company});
    // Without a row the struct's own defaults stand: widths of 0, hence codes without segments,
    // and "_" as separator.
    if (r.record_count() == 0)
        return s;
    s.tabag = r.field(QStringLiteral("tabag")).toInt();
    s.band = r.field(QStringLiteral("band")).toInt();
    s.band1 = r.field(QStringLiteral("band1")).toInt();
    s.band2 = r.field(QStringLiteral("band2")).toInt();
    s.counter = r.field(QStringLiteral("counter")).toInt();
    s.separator = r.text(QStringLiteral("separator"));
    return s;
}

// With width 4, "0099" gives "0100"; with width 3, "999" gives "1000". Text without a leading
// digit counts as 0 and gives 1.
std::optional<QString> next_running_number(const QString& text, int width) {
    int digits = 0;
    // Only the ASCII digits count; a Persian digit ends the run like a letter does.
    while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9')
        ++digits;
    qint64 value = 0;
    if (digits > 0) {
        bool ok = false;
        value = text.left(digits).toLongLong(&ok);
        // The conversion fails beyond the 64-bit range, and the largest value itself is refused
        // because adding 1 would overflow.
        if (!ok || value == std::numeric_limits<qint64>::max())
            return std::nullopt;
    }
    const QString next = QString::number(value + 1);
    return next.rightJustified(std::max(width, 0), u'0');
}

namespace {

// The segment of one drop-down: the code of the first entry of its list with
// the remembered name, and the separator; empty when the code is no number
// other than 0.
QString segment(db::connection& conn, int list_code, const QString& remembered, const QString& separator,
                int company) {
    const QString name = remembered.trimmed();
    // The first entry with the name decides: if its code is unusable the search still ends there,
    // with an empty segment.
    for (const QVariantList& row : base_data::file_list_group(conn, list_code, company).rows()) {
        // file_list_group's columns: explain, radif, number.
        if (row.value(0).toString().trimmed() != name)
            continue;
        const QString code = row.value(1).toString().trimmed();
        bool number = false;
        const qint64 value = code.toLongLong(&number);
        // The number is only a test. The code goes in as written, so "05" with separator "_" gives
        // "05_".
        return number && value != 0 ? code + separator : QString();
    }
    return {};
}

}  // namespace

std::optional<QString> build_part_code(db::connection& conn, const code_settings& settings,
                                       const code_segments& segments, int company) {
    const QString key = conn.sql().code(QStringLiteral("number"));
    if (!settings.segmented()) {
        const QVariant largest = conn.scalar(
            QStringLiteral("SELECT number FROM stock_part WHERE company = ? ORDER BY ") + key + QStringLiteral(" DESC") +
                conn.sql().top(1),
            {company});
        // A company without parts yields null, passed on as empty text, so counter 4 starts at
        // "0001".
        return next_running_number(largest.isNull() ? QString() : largest.toString().trimmed(), settings.counter);
    }
    const QString prefix = segment(conn, 15, segments.tabag, settings.separator, company) +
                           segment(conn, 16, segments.band, settings.separator, company) +
                           segment(conn, 37, segments.band1, settings.separator, company) +
                           segment(conn, 38, segments.band2, settings.separator, company);
    // Parts are matched by their stored class and group names, not by the prefix. coalesce lets a
    // segment left empty match both NULL and empty columns.
    const QVariant largest = conn.scalar(
        QStringLiteral("SELECT number FROM stock_part WHERE company = ? AND coalesce(tabag, '') = ? AND "
                       "coalesce(band, '') = ? AND coalesce(band1, '') = ? AND coalesce(band2, '') = ? ORDER BY ") +
            key + QStringLiteral(" DESC") + conn.sql().top(1),
        {company, segments.tabag.trimmed(), segments.band.trimmed(), segments.band1.trimmed(), segments.band2.trimmed()});
    const int width = std::max(settings.counter, 0);
    // The width is at least 1 here, so a counter of 0 still gives "1".
    if (largest.isNull())
        return prefix + QStringLiteral("1").rightJustified(std::max(width, 1), u'0');
    const QString code = largest.toString().trimmed();
    // Only the tail is counted on: "03_12_0041" with counter 4 gives "0041", then "0042", and the
    // freshly built prefix goes in front.
    const auto next = next_running_number(code.right(width), width);
    if (!next)
        return std::nullopt;
    return prefix + *next;
}

}  // namespace stock
