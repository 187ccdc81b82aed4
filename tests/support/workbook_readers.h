#pragma once

// A workbook the program wrote, as two readers of other families read it:
// openpyxl (Debian's python3-openpyxl) and LibreOffice (libreoffice-calc-
// nogui, converted to its flat document). Each gives the sheet's columns:
// their heading, the kinds of their cells and the sum of their numbers.

#include "platform/db/decimal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace test_support {

struct sheet_column {
    QString heading;
    std::set<QString> kinds;  // of the cells under the heading: "number", "text"
    db::decimal sum;          // of the number cells
    std::set<QString> formats;  // of the number cells (openpyxl only)
    QStringList shown;        // each cell under the heading as the reader shows or holds it
};

// Empty when there is no openpyxl to read with.
inline std::optional<std::vector<sheet_column>> openpyxl_columns(const QString& book) {
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess reader;
    reader.start(python, {QStringLiteral("-c"), QStringLiteral(R"py(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
cols = []
for c in range(1, ws.max_column + 1):
    cells = [ws.cell(row=r, column=c) for r in range(2, ws.max_row + 1)]
    cols.append({'head': ws.cell(row=1, column=c).value,
                 'cells': [None if x.value is None else [type(x.value).__name__, repr(x.value) if not isinstance(x.value, str) else x.value, x.number_format] for x in cells]})
print(json.dumps(cols))
)py"), book});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) return std::nullopt;
    std::vector<sheet_column> out;
    for (const QJsonValue& c : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        sheet_column col;
        col.heading = c[QStringLiteral("head")].toString();
        for (const QJsonValue& cell : c[QStringLiteral("cells")].toArray()) {
            if (cell.isNull()) {
                col.shown << QString();
                continue;
            }
            const QJsonArray a = cell.toArray();
            const bool number = a[0].toString() != QLatin1String("str");
            col.kinds.insert(number ? QStringLiteral("number") : QStringLiteral("text"));
            if (number) col.sum = col.sum + db::decimal::from_text(QString::number(a[1].toString().toDouble(), 'f', 9));
            col.shown << a[1].toString();
            if (number) col.formats.insert(a[2].toString());
        }
        out.push_back(std::move(col));
    }
    return out;
}

// Empty when LibreOffice is not at hand or could not read the book.
inline std::optional<std::vector<sheet_column>> libreoffice_columns(const QString& book) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) return std::nullopt;
    QTemporaryDir out;
    QProcess convert;
    // A profile of its own: no other LibreOffice running is asked to do it.
    convert.start(soffice, {QStringLiteral("-env:UserInstallation=") +
                                QUrl::fromLocalFile(out.filePath(QStringLiteral("profile"))).toString(),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fods"),
                            QStringLiteral("--outdir"), out.path(), book});
    if (!convert.waitForFinished(120000)) return std::nullopt;
    QFile file(QDir(out.path()).filePath(QFileInfo(book).completeBaseName() + QStringLiteral(".fods")));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::vector<std::vector<std::pair<QString, QString>>> rows;  // kind and value, or shown text
    QXmlStreamReader xml(&file);
    std::pair<QString, QString>* at = nullptr;
    bool in_text = false, in_note = false;
    bool in_table = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("annotation")) in_note = xml.isStartElement();
        else if (xml.qualifiedName() == QLatin1String("text:p")) in_text = xml.isStartElement();
        if (xml.qualifiedName() == QLatin1String("table:table")) {
            if (xml.isEndElement()) break;  // the first sheet only
            in_table = true;
        } else if (in_table && xml.isStartElement() && xml.name() == QLatin1String("table-row")) {
            rows.emplace_back();
        } else if (in_table && xml.isStartElement() && xml.name() == QLatin1String("table-cell") && !rows.empty()) {
            const int repeated = std::min(64, std::max(1, a.value(QStringLiteral("table:number-columns-repeated")).toInt()));
            const QString kind = a.value(QStringLiteral("office:value-type")).toString();
            for (int i = 0; i < repeated; ++i)
                rows.back().emplace_back(kind, kind == QLatin1String("float") ? a.value(QStringLiteral("office:value")).toString()
                                                                               : QString());
            at = kind == QLatin1String("float") ? nullptr : &rows.back().back();
        } else if (xml.isCharacters() && at && in_text && !in_note) {
            at->second += xml.text();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("table-cell")) {
            at = nullptr;
        }
    }
    if (xml.hasError() || rows.empty()) return std::nullopt;
    std::vector<sheet_column> cols;
    for (const auto& [kind, text] : rows[0]) {
        if (text.isEmpty()) break;
        cols.push_back({text, {}, {}, {}, {}});
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        bool any = false;
        for (std::size_t c = 0; c < cols.size() && c < rows[r].size(); ++c) any = any || !rows[r][c].first.isEmpty();
        if (!any) continue;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            const auto cell = c < rows[r].size() ? rows[r][c] : std::pair<QString, QString>{};
            cols[c].shown << cell.second;
            if (cell.first.isEmpty()) continue;
            const bool number = cell.first == QLatin1String("float");
            cols[c].kinds.insert(number ? QStringLiteral("number") : QStringLiteral("text"));
            if (number) cols[c].sum = cols[c].sum + db::decimal::from_text(cell.second);
        }
    }
    return cols;
}

// Hands each reader at hand its reading of the book: its name and the
// sheet's columns. How many readers there were.
template <class Take>
int with_each_reader(const QString& book, Take take) {
    int readers = 0;
    for (const auto& [reader, read] : {std::pair{"openpyxl", openpyxl_columns(book)},
                                       std::pair{"LibreOffice", libreoffice_columns(book)}}) {
        if (!read) continue;
        ++readers;
        take(std::string(reader), *read);
    }
    return readers;
}

// The column under `heading`; an empty one when there is none.
inline sheet_column headed(const std::vector<sheet_column>& columns, const QString& heading) {
    for (const sheet_column& c : columns)
        if (c.heading == heading) return c;
    return {};
}

}  // namespace test_support
