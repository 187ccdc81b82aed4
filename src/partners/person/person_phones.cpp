/*
 * Turns a tel.txt into grid rows, and deletes one number from the stored phones of a whole
 * company. The import touches no database rows: it hands back either all the rows or a refusal
 * text, never a part of the file. The deletion runs in its own transaction and shares no state
 * with the import.
 */
#include "partners/person/person_phones.h"

#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/text/code_page.h"
#include "startup/table_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace partners {

phone_list read_phone_list(const QString& folder) {
    phone_list out;
    const QString path = QDir(folder).filePath(QStringLiteral("tel.txt"));
    QFile file(path);
    // An empty folder is refused first, because QDir would take it as the working directory and
    // could find a tel.txt there.
    if (folder.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        out.refusal = phone_list_missing;
        return out;
    }
    if (file.size() > phone_list_limit) {
        out.refusal = phone_list_too_large;
        return out;
    }
    const QByteArray bytes = file.readAll();
    // Read as the wrong page, every letter would come in garbled.
    if (!text_code_page::is_persian_ansi(bytes)) {
        out.refusal = phone_list_not_ansi;
        return out;
    }
    const QString text = text_code_page::decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // CR LF counts as one line end; otherwise the LF would add an empty row after the line.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A last line without a line end still counts, while a closing line end adds no empty row.
    if (start < text.size())
        lines << text.mid(start);
    const QString table = QStringLiteral("file_person_tel");
    std::vector<QStringList> rows;
    rows.reserve(lines.size());
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const qsizetype tab = lines[n].indexOf(QLatin1Char('\t'));
        const QString number = tab < 0 ? lines[n] : lines[n].left(tab);
        // Text after a second tab is dropped: 123, tab, home, tab, x gives number 123 and place
        // home.
        const QString place = tab < 0 ? QString() : lines[n].mid(tab + 1).section(QLatin1Char('\t'), 0, 0);
        if (!db::typed_value_refusal(table, QStringLiteral("tel"), number.trimmed()).isEmpty() ||
            !db::typed_value_refusal(table, QStringLiteral("mahal"), place.trimmed()).isEmpty()) {
            out.refusal = phone_line_too_long + QString::number(n + 1) + phone_line_too_long_end;
            return out;
        }
        rows.push_back({number, place});
    }
    out.rows = std::move(rows);
    return out;
}

int remove_phone_everywhere(db::connection& conn, const QString& number, int company) {
    const QString n = number.trimmed();
    // Without this return a blank number would delete the company's phone rows whose tel is empty.
    if (n.isEmpty())
        return 0;
    db::transaction tx(conn);
    const int removed =
        conn.exec(QStringLiteral("DELETE FROM file_person_tel WHERE tel = ? AND company = ?"), {n, company});
    if (removed > 0)
        startup::write_action_row(conn, QStringLiteral("حذف"), phone_remove_question + n);
    tx.commit();
    return removed;
}

}  // namespace partners
