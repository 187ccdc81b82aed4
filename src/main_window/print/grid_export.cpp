#include "main_window/print/grid_export.h"

#include "platform/ui/grid/item_grid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <xlsxwriter.h>

namespace main_window::print {

namespace {

// A number cell's text: digits with an optional sign and point, grouped or
// not; at most 15 significant digits, so that the sheet's number is exact.
bool reads_as_exact_number(const QString& text, bool& grouped) {
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    static const QRegularExpression group(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]+)?$"));
    grouped = group.match(text).hasMatch();
    if (!grouped && !plain.match(text).hasMatch())
        return false;
    QString digits = text;
    digits.remove(QLatin1Char(',')).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits.size() <= 15;
}

QString decimal_places(const QString& text) {
    const int point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? QString() : QStringLiteral(".") + QString(text.size() - point - 1, QLatin1Char('0'));
}

}  // namespace

std::vector<int> sheet_columns(const ui::item_grid& grid) {
    std::vector<int> columns;
    const QHeaderView* header = grid.horizontalHeader();
    for (int v = grid.columnCount() - 1; v >= 0; --v) {
        const int c = header->logicalIndex(v);
        if (c >= 0 && !grid.isColumnHidden(c))
            columns.push_back(c);
    }
    return columns;
}

bool write_grid_workbook(const ui::item_grid& grid, const QString& path) {
    const QFileInfo target(path);
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!part.open())
        return false;
    const QByteArray part_name = QFile::encodeName(part.fileName());
    part.close();
    lxw_workbook* book = workbook_new(part_name.constData());
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* text_format = workbook_add_format(book);
    format_set_num_format(text_format, "@");
    std::map<QString, lxw_format*> number_formats;
    auto number_format = [&](const QString& pattern) {
        auto it = number_formats.find(pattern);
        if (it != number_formats.end())
            return it->second;
        lxw_format* f = workbook_add_format(book);
        format_set_num_format(f, pattern.toUtf8().constData());
        return number_formats[pattern] = f;
    };
    const std::vector<int> columns = sheet_columns(grid);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const QTableWidgetItem* head = grid.horizontalHeaderItem(columns[k]);
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(k), head ? head->text().toUtf8().constData() : "",
                               text_format);
    }
    lxw_row_t sheet_row = 1;
    for (int r = 0; r < grid.data_row_count(); ++r) {
        if (grid.isRowHidden(r))
            continue;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const QString text = grid.cell(r, columns[k]);
            const auto col = static_cast<lxw_col_t>(k);
            bool grouped = false;
            if (reads_as_exact_number(text, grouped)) {
                // Fifteen digits or fewer: the double holds the number exactly
                // as typed, so the sheet shows what the grid shows.
                const double value = QString(text).remove(QLatin1Char(',')).toDouble();
                const QString places = decimal_places(text);
                worksheet_write_number(sheet, sheet_row, col, value,
                                       number_format((grouped ? QStringLiteral("#,##0") : QStringLiteral("0")) + places));
            } else if (!text.isEmpty()) {
                worksheet_write_string(sheet, sheet_row, col, text.toUtf8().constData(), text_format);
            }
        }
        ++sheet_row;
    }
    if (workbook_close(book) != LXW_NO_ERROR) {
        QFile::remove(part.fileName());
        return false;
    }
    QFile::remove(path);
    if (!QFile::rename(part.fileName(), path)) {
        QFile::remove(part.fileName());
        return false;
    }
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                               QFileDevice::ReadOther);
    return true;
}

db::xml_rowset grid_rowset(const ui::item_grid& grid) {
    db::xml_rowset set;
    const auto& defs = grid.grid_columns();
    std::vector<int> widths(static_cast<std::size_t>(grid.columnCount()), 1);
    for (int r = 0; r < grid.data_row_count(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            widths[static_cast<std::size_t>(c)] =
                std::max(widths[static_cast<std::size_t>(c)], static_cast<int>(grid.cell(r, c).size()));
    for (int c = 0; c < grid.columnCount(); ++c) {
        QString name = c < static_cast<int>(defs.size()) ? defs[static_cast<std::size_t>(c)].field : QString();
        if (name.isEmpty())
            name = QStringLiteral("column%1").arg(c + 1);
        set.columns.push_back({name, db::types::varchar(widths[static_cast<std::size_t>(c)]), true});
    }
    for (int r = 0; r < grid.data_row_count(); ++r) {
        QVariantList row;
        for (int c = 0; c < grid.columnCount(); ++c)
            row << grid.cell(r, c);
        set.rows.push_back(row);
    }
    return set;
}

}  // namespace main_window::print
