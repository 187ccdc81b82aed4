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

// A figure of a cell as plain digits (an optional sign and point, no
// grouping, no exponent), or nothing when the text is no figure. A figure
// shown in exponent form (5.4e-05) is written out in full.
std::optional<QString> plain_figure(const QString& text, bool& grouped) {
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    static const QRegularExpression group(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]+)?$"));
    static const QRegularExpression exponent(QStringLiteral("^(-?)([0-9]+)(?:\\.([0-9]+))?[eE]([-+]?[0-9]{1,3})$"));
    grouped = group.match(text).hasMatch();
    if (grouped)
        return QString(text).remove(QLatin1Char(','));
    if (plain.match(text).hasMatch())
        return text;
    const QRegularExpressionMatch e = exponent.match(text);
    if (!e.hasMatch())
        return std::nullopt;
    // The mantissa's digits with the point moved by the exponent.
    QString digits = e.captured(2) + e.captured(3);
    int point = int(e.captured(2).size()) + e.captured(4).toInt();
    if (point <= 0) {
        digits = QString(-point, QLatin1Char('0')) + digits;
        point = 0;
    }
    if (point > digits.size())
        digits += QString(point - digits.size(), QLatin1Char('0'));
    QString whole = digits.left(point), fraction = digits.mid(point);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return e.captured(1) + whole + (fraction.isEmpty() ? QString() : QStringLiteral(".") + fraction);
}

// Whether a spreadsheet's number holds a plain figure exactly: at most 15
// significant digits.
bool fits_a_sheet_number(const QString& plain) {
    QString digits = plain;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')) && plain.contains(QLatin1Char('.')))
        digits.chop(1);
    return digits.size() <= 15;
}

// A cell's text as the sheet takes it: line breaks alone are no text.
QString sheet_text(const QString& text) {
    for (const QChar c : text)
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            return text;
    return {};
}

QString decimal_places(const QString& text) {
    const int point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? QString() : QStringLiteral(".") + QString(text.size() - point - 1, QLatin1Char('0'));
}

// The decimals a column of number cells shows, one format for the column:
// its field's scale when the field is an exact number or a whole one,
// otherwise (a double, or no source) as many as its longest fraction.
QString places_of(const std::optional<db::column_type>& type, const QString& widest) {
    if (!type || type->kind == db::type_kind::float_)
        return decimal_places(widest);
    const int scale = type->is_numeric() ? type->scale : 0;
    return scale > 0 ? QStringLiteral(".") + QString(scale, QLatin1Char('0')) : QString();
}

qsizetype fraction_size(const QString& plain) {
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : plain.size() - point - 1;
}

// A text of digits that starts with a zero (008, 0912...) is a code.
bool reads_as_code(const QString& text) {
    return text.size() > 1 && text.startsWith(QLatin1Char('0')) && text.at(1).isDigit();
}

}  // namespace

std::vector<int> sheet_columns(const ui::item_grid& grid) {
    std::vector<int> columns;
    const QHeaderView* header = grid.horizontalHeader();
    // In the order the grid shows them from its start: a right-to-left
    // grid's first column is its rightmost, as the sheet's A is then.
    for (int v = 0; v < grid.columnCount(); ++v) {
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
    if (grid.layoutDirection() == Qt::RightToLeft)
        worksheet_right_to_left(sheet);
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
    // A column of figures is of one kind, so that a sum over it is never
    // partial: numbers when every figure fits a spreadsheet's number
    // exactly, else text in full, every figure with all its digits, the
    // heading saying so. A field of a text or date type stays text whatever
    // it reads as (a code 008 is no number 8); without a source the cells
    // decide, and a leading zero keeps a code a code.
    const int rows = grid.data_row_count();
    std::vector<bool> numbers(columns.size()), wide(columns.size());
    std::vector<QString> widest(columns.size());  // the figure of the most places
    std::vector<bool> grouping(columns.size());
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const std::optional<db::column_type>& type = types[k];
        bool figures = !type || (!type->is_text() && type->kind != db::type_kind::datetime &&
                                 type->kind != db::type_kind::binary);
        bool any = false, too_wide = false;
        for (int r = 0; figures && r < rows; ++r) {
            if (grid.isRowHidden(r))
                continue;
            const QString text = sheet_text(grid.cell(r, columns[k]));
            if (text.isEmpty())
                continue;
            bool grouped = false;
            const std::optional<QString> plain = plain_figure(text, grouped);
            figures = plain && (type || !reads_as_code(text));
            any = true;
            too_wide = too_wide || (plain && !fits_a_sheet_number(*plain));
            if (plain && fraction_size(*plain) > fraction_size(widest[k]))
                widest[k] = *plain;
            grouping[k] = grouping[k] || grouped;
        }
        numbers[k] = figures && any && !too_wide;
        wide[k] = figures && any && too_wide;
        if (wide[k])
            worksheet_write_comment(sheet, 0, static_cast<lxw_col_t>(k), wide_column_note.toUtf8().constData());
    }
    // A cancelled book is dropped unwritten.
    const auto dropped = [&] {
        lxw_workbook_free(book);
        QFile::remove(part.fileName());
        return workbook_result::cancelled;
    };
    lxw_row_t sheet_row = 1;
    for (int r = 0; r < rows; ++r) {
        // The bar moves and a cancel is heard every few hundred rows.
        if (progress && r % 256 == 0 && !progress(r, rows))
            return dropped();
        if (grid.isRowHidden(r))
            continue;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const QString text = sheet_text(grid.cell(r, columns[k]));
            const auto col = static_cast<lxw_col_t>(k);
            bool grouped = false;
            const std::optional<QString> plain = numbers[k] ? plain_figure(text, grouped) : std::nullopt;
            if (plain) {
                // Fifteen digits or fewer: the double holds the figure exactly
                // as shown, so the sheet shows what the grid shows.
                worksheet_write_number(sheet, sheet_row, col, plain->toDouble(),
                                       number_format((grouping[k] ? QStringLiteral("#,##0") : QStringLiteral("0")) +
                                                     places_of(types[k], widest[k])));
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
