#include "partners/person/person_phone_files.h"

#include "automation/messaging/sender_kit.h"
#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "platform/text/code_page.h"
#include "platform/text/persian_date.h"
#include "platform/ui/grid/item_grid.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QSet>

namespace partners {

std::vector<phone_line> phone_grid_lines(const ui::item_grid& grid) {
    std::vector<phone_line> lines;
    const int number = grid.column_of(QStringLiteral("col1"));
    const int place = grid.column_of(QStringLiteral("col2"));
    const int rows = grid.data_row_count();
    lines.reserve(rows);
    for (int r = 0; r < rows; ++r)
        lines.push_back({grid.cell(r, number).trimmed(), grid.cell(r, place).trimmed()});
    return lines;
}

std::vector<phone_line> phone_book_lines(db::connection& conn, int company, const std::vector<phone_line>& lines) {
    std::vector<phone_line> distinct;
    QSet<QString> seen;
    QStringList numbers;
    for (const phone_line& l : lines) {
        const QString key = l.number + QChar(0) + l.place;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        distinct.push_back(l);
        if (!numbers.contains(l.number))
            numbers << l.number;
    }
    if (distinct.empty())
        return distinct;
    QStringList marks;
    QVariantList values{company};
    for (const QString& n : numbers) {
        marks << QStringLiteral("?");
        values << n;
    }
    const db::row_set stored = conn.query(QStringLiteral("SELECT tel, COUNT(*) FROM file_person_tel WHERE company = ? "
                                                         "AND tel IN (") +
                                              marks.join(QLatin1Char(',')) + QStringLiteral(") GROUP BY tel"),
                                          values);
    QSet<QString> shared;
    for (const QVariantList& r : stored.rows())
        if (r.value(1).toLongLong() >= 2)
            shared.insert(r.value(0).toString());
    std::erase_if(distinct, [&shared](const phone_line& l) { return shared.contains(l.number); });
    return distinct;
}

QByteArray phone_book_text(const std::vector<phone_line>& lines) {
    QString text;
    for (const phone_line& l : lines)
        text += l.place + QLatin1Char(',') + l.number + QStringLiteral("\r\n");
    return text_code_page::encode(text);
}

std::vector<messaging::recipient> fax_list_rows(const std::vector<phone_line>& lines) {
    std::vector<messaging::recipient> rows;
    QSet<QString> seen;
    for (const phone_line& l : lines) {
        if (seen.contains(l.number))
            continue;
        seen.insert(l.number);
        rows.push_back({l.number, QString(), QString(), QString()});
    }
    return rows;
}

QString write_phone_book(db::connection& conn, int company, ui::item_grid& grid, const QString& folder) {
    const std::vector<phone_line> kept = phone_book_lines(conn, company, phone_grid_lines(grid));
    const QString path = QDir(folder).filePath(phone_book_file);
    // Written whole or not at all: a failed write leaves the former book.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(phone_book_text(kept)) < 0 || !file.commit())
        return automation::save_failed_notice;
    grid.clear_rows();
    for (const phone_line& l : kept) {
        QStringList row(grid.grid_columns().size(), QString());
        row[grid.column_of(QStringLiteral("col1"))] = l.number;
        row[grid.column_of(QStringLiteral("col2"))] = l.place;
        grid.append_row(row);
    }
    return automation::file_word + QDir::toNativeSeparators(path) + created_word;
}

QString write_fax_list(db::connection& conn, const ui::item_grid& grid, const QString& export_folder, int hour,
                       int minute) {
    if (export_folder.trimmed().isEmpty())
        return automation::no_export_folder_notice;
    const QString name =
        messaging::list_file_name(messaging::list_kind::fax, calendar::server_date(conn), hour, minute);
    QDir().mkpath(export_folder);
    const QString path = QDir(export_folder).filePath(name);
    try {
        messaging::save_list_file(path, messaging::list_kind::fax, fax_list_rows(phone_grid_lines(grid)));
    } catch (const messaging::list_file_error&) {
        return automation::save_failed_notice;
    }
    return automation::file_word + QDir::toNativeSeparators(path) + automation::saved_word;
}

}  // namespace partners
