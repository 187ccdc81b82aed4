/*
 * Finds the first place that still refers to a code and words the notice for it. For each place in
 * turn, first_use builds one query from the place's columns and conditions, reads at most one row
 * and stops at the first hit. read_columns fixes the order of the selected columns, and piece_text
 * later finds its values by their position in that same list.
 */
#include "partners/person/in_use.h"

#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "platform/ui/report/report_filters.h"

namespace partners {
namespace {

// The columns the notice needs, in a fixed order: the kind first.
QStringList read_columns(const use_place& p) {
    QStringList columns;
    auto take = [&](const use_notice& n) {
        for (const use_piece& piece : n.second)
            if (!piece.column.isEmpty() && !columns.contains(piece.column))
                columns << piece.column;
    };
    // The kind goes in before the pieces, because first_use reads it as field 0. A piece that
    // shows the same column reuses that position, as duplicates are skipped.
    if (!p.kind_column.isEmpty())
        columns << p.kind_column;
    take(p.plain);
    for (const auto& [kind, notice] : p.by_kind)
        take(notice);
    // A notice made of fixed text needs no column, but SELECT must name at least one.
    if (columns.isEmpty())
        columns << p.company_column;
    return columns;
}

QString piece_text(const use_piece& piece, const db::row_set& row, const QStringList& columns) {
    if (piece.column.isEmpty())
        return piece.text;
    const QVariant value = row.field(static_cast<int>(columns.indexOf(piece.column)));
    if (!piece.number)
        return value.toString();
    // 12 becomes " 12" and -5 stays "-5", the sign taking the place of the blank. Text that is no
    // whole number converts to 0.
    const qint64 n = value.toString().trimmed().toLongLong();
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}

QString notice_text(const use_notice& n, const db::row_set& row, const QStringList& columns) {
    QString text = n.text;
    if (!n.second.empty()) {
        text += n.separator;
        for (const use_piece& piece : n.second)
            text += piece_text(piece, row, columns);
    }
    return text;
}

}  // namespace

use_piece label(const QString& text) { return {text, {}, false}; }
use_piece number_of(const QString& column) { return {{}, column, true}; }
use_piece stored(const QString& column) { return {{}, column, false}; }

QString unnamed_use_notice(const QString& table, const QString& subject) {
    return (subject.isEmpty() ? QStringLiteral(" كد شخص") : subject) + QStringLiteral(" در جدول ") + table +
           QStringLiteral(" داراي گردش ميباشد ");
}

std::optional<use_found> first_use(db::connection& conn, const std::vector<use_place>& places, const QString& code,
                                   int company) {
    const QString trimmed = code.trimmed();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const use_place& p = places[i];
        ui::condition where;
        where.add(p.company_column + QStringLiteral(" = ?"), {company});
        // The brackets are needed because AND binds tighter than OR: without them the company
        // condition would cover only the first column. For two columns the code is bound twice,
        // once for each mark.
        QStringList any;
        QVariantList codes;
        for (const QString& column : p.columns) {
            any << column + QStringLiteral(" = ?");
            codes << trimmed;
        }
        where.add(QStringLiteral("(") + any.join(QStringLiteral(" OR ")) + QStringLiteral(")"), codes);
        for (const auto& [column, value] : p.fixed)
            where.add(column + QStringLiteral(" = ?"), {value});
        const QStringList columns = read_columns(p);
        db::row_set row = conn.query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                         QStringLiteral(" FROM ") + (p.source.isEmpty() ? p.table : p.source) + QStringLiteral(" WHERE ") +
                                         where.where() + conn.sql().top(1),
                                     where.params());
        if (row.record_count() == 0)
            continue;
        row.move_first();
        use_found found{static_cast<int>(i) + 1, p.table, {}};
        if (p.kind_column.isEmpty()) {
            found.notice = notice_text(p.plain, row, columns);
        } else {
            // A row whose kind has no notice still counts as a use. With unnamed_silent the notice
            // is empty, so callers must test the optional itself and not the text.
            const auto it = p.by_kind.find(row.field(0).toString().trimmed().toInt());
            found.notice = it != p.by_kind.end() ? notice_text(it->second, row, columns)
                           : p.unnamed_silent    ? QString()
                                                 : notice_text({p.unnamed.isEmpty() ? unnamed_use_notice(p.table) : p.unnamed,
                                              p.plain.second, p.plain.separator},
                                             row, columns);
        }
        return found;
    }
    return std::nullopt;
}

}  // namespace partners
