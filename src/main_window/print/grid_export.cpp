#include "main_window/print/grid_export.h"

#include "platform/ui/grid/item_grid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <map>
#include <optional>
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

// The decimals a number cell shows: its field's scale when the field is an
// exact number or a whole one, otherwise as many as the cell's text has.
QString places_of(const std::optional<db::column_type>& type, const QString& text) {
    if (!type || type->kind == db::type_kind::float_)
        return decimal_places(text);
    const int scale = type->is_numeric() ? type->scale : 0;
    return scale > 0 ? QStringLiteral(".") + QString(scale, QLatin1Char('0')) : QString();
}

// A text of digits that starts with a zero (008, 0912...) is a code.
bool reads_as_code(const QString& text) {
    return text.size() > 1 && text.startsWith(QLatin1Char('0')) && text.at(1).isDigit();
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

workbook_result write_grid_workbook(const ui::item_grid& grid, const QString& path,
                                    const report::progress_function& progress) {
    const QFileInfo target(path);
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!part.open())
        return workbook_result::failed;
    const QByteArray part_name = QFile::encodeName(part.fileName());
    part.close();
    lxw_workbook* book = workbook_new(part_name.constData());
    if (!book)
        return workbook_result::failed;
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
    std::vector<std::optional<db::column_type>> types;
    for (int c : columns)
        types.push_back(grid.source_type(c));
    // A cancelled book is dropped unwritten.
    const auto dropped = [&] {
        lxw_workbook_free(book);
        QFile::remove(part.fileName());
        return workbook_result::cancelled;
    };
    lxw_row_t sheet_row = 1;
    const int rows = grid.data_row_count();
    for (int r = 0; r < rows; ++r) {
        // The bar moves and a cancel is heard every few hundred rows.
        if (progress && r % 256 == 0 && !progress(r, rows))
            return dropped();
        if (grid.isRowHidden(r))
            continue;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const QString text = grid.cell(r, columns[k]);
            const auto col = static_cast<lxw_col_t>(k);
            bool grouped = false;
            const std::optional<db::column_type>& type = types[k];
            // A field of a text or date type stays text whatever it reads as
            // (a code 008 is no number 8); without a source the cell's text
            // decides, and a leading zero keeps a code a code.
            const bool number_field = type && !type->is_text() && type->kind != db::type_kind::datetime &&
                                      type->kind != db::type_kind::binary;
            const bool may_be_number = type ? number_field : !reads_as_code(text);
            if (may_be_number && reads_as_exact_number(text, grouped)) {
                // Fifteen digits or fewer: the double holds the number exactly
                // as typed, so the sheet shows what the grid shows.
                const double value = QString(text).remove(QLatin1Char(',')).toDouble();
                worksheet_write_number(sheet, sheet_row, col, value,
                                       number_format((grouped ? QStringLiteral("#,##0") : QStringLiteral("0")) +
                                                     places_of(type, text)));
            } else if (!text.isEmpty()) {
                worksheet_write_string(sheet, sheet_row, col, text.toUtf8().constData(), text_format);
            }
        }
        ++sheet_row;
    }
    if (progress && !progress(rows, rows))
        return dropped();
    if (workbook_close(book) != LXW_NO_ERROR) {
        QFile::remove(part.fileName());
        return workbook_result::failed;
    }
    QFile::remove(path);
    if (!QFile::rename(part.fileName(), path)) {
        QFile::remove(part.fileName());
        return workbook_result::failed;
    }
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                               QFileDevice::ReadOther);
    return workbook_result::written;
}

db::xml_rowset grid_rowset(const ui::item_grid& grid) {
    if (const db::xml_rowset* source = grid.source_rows())
        return *source;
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
