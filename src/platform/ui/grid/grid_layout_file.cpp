#include "platform/ui/grid/item_grid.h"

#include "platform/ui/grid/grid_sizes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSaveFile>

namespace ui {

namespace {

const QString layout_heading = QStringLiteral("tolid grid layout 1");

std::function<QString()>& layout_folder_hook() {
    static std::function<QString()> hook;
    return hook;
}

}  // namespace

QString item_grid::layout_text() const {
    QString text = layout_heading + QLatin1Char('\n');
    const QHeaderView* header = horizontalHeader();
    for (int v = 0; v < columnCount(); ++v) {
        const int c = header->logicalIndex(v);
        if (c < 0 || c >= static_cast<int>(columns_.size()))
            continue;
        text += columns_[static_cast<std::size_t>(c)].field + QLatin1Char('\t') +
                QString::number(columnWidth(c) * twips_per_pixel) + QLatin1Char('\t') +
                (isColumnHidden(c) ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('\n');
    }
    return text;
}

bool item_grid::apply_layout_text(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.front().trimmed() != layout_heading)
        return false;
    lines.removeFirst();
    QHeaderView* header = horizontalHeader();
    int place = 0;
    for (const QString& line : lines) {
        const QStringList parts = line.trimmed().split(QLatin1Char('\t'));
        if (parts.size() < 3)
            continue;
        const int c = column_of(parts[0]);
        if (c < 0)
            continue;
        bool ok = false;
        const int width = parts[1].toInt(&ok);
        if (ok && width > 0)
            setColumnWidth(c, twips_to_pixels(width));
        setColumnHidden(c, parts[2] == QLatin1String("1"));
        header->moveSection(header->visualIndex(c), place++);
    }
    return true;
}

bool item_grid::save_layout(const QString& path) const {
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(layout_text().toUtf8());
    return file.commit();
}

bool write_design_layout(const item_grid& grid, const QString& path) {
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written under a name of this process's own and renamed into place, so
    // that the file appears whole or not at all, as a saved one does.
    const QString part = path + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) +
                         QStringLiteral(".part");
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    const QByteArray text = grid.layout_text().toUtf8();
    const bool written = file.write(text) == text.size() && file.flush();
    file.close();
    if (!written || !QFile::rename(part, path)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

bool item_grid::load_layout(const QString& path) {
    QFile file(path);
    if (file.size() > largest_layout_file || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    return apply_layout_text(QString::fromUtf8(file.read(largest_layout_file)));
}

QString grid_layout_file_name(const QString& form_name, int grid_number) {
    const QString suffix = grid_number > 1 ? QString::number(grid_number - 1) : QString();
    return form_name + suffix + QStringLiteral(".grd");
}

QString grid_layout_path(const QString& form_name, int grid_number) {
    const QString folder = layout_folder_hook() ? layout_folder_hook()() : QString();
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    const QString name = grid_layout_file_name(form_name, grid_number);
    // Layout files are matched without regard to case, so that a window and
    // the main window's layout tools find the same file whichever way its
    // name is spelled.
    if (!QFileInfo::exists(dir.filePath(name)))
        for (const QString& found : dir.entryList(QDir::Files))
            if (found.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(found);
    return dir.filePath(name);
}

void set_layout_folder_hook(std::function<QString()> hook) { layout_folder_hook() = std::move(hook); }

int grid_number_of(const QString& grid_name) {
    static const QRegularExpression pattern(QStringLiteral("^ssdbgrid([1-9][0-9]*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(grid_name);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool grid_layout_file_missing(const QString& form_name, int grid_number) {
    if (grid_number <= 0)
        return false;
    const QString path = grid_layout_path(form_name, grid_number);
    return !path.isEmpty() && !QFileInfo::exists(path);
}

void use_grid_layout_file(item_grid& grid, const QString& form_name, int grid_number) {
    const QString path = grid_layout_path(form_name, grid_number);
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (!file.exists())
        write_design_layout(grid, path);
    else if (file.size() > largest_layout_file)
        grid.notice(layout_file_too_large_notice);  // not read: the grid keeps its design
    else
        grid.load_layout(path);
}

}  // namespace ui
