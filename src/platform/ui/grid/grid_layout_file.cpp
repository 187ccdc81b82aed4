// The grid's per-user column layout and its file.
#include "platform/ui/grid/grid_layout_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTableView>

namespace ui {

namespace {

// text() writes this as the first line, and apply() refuses a text that begins otherwise: changing
// it makes the layouts already saved unreadable.
const QString layout_heading = QStringLiteral("tolid grid layout 1");

// Held inside a function so that it is constructed at its first use, whatever the order in which
// the program's static objects start.
std::function<QString()>& layout_folder_hook() {
    static std::function<QString()> hook;
    return hook;
}

}  // namespace

// One line a column, left to right as shown: field, width in twips, then 1 when hidden. The order
// of the lines is itself the saved column order; no position is written.
QString grid_layout_file::text() const {
    QString text = layout_heading + QLatin1Char('\n');
    const QHeaderView* header = view_.horizontalHeader();
    for (int v = 0; v < view_.model()->columnCount(); ++v) {
        const int c = header->logicalIndex(v);
        const grid_column* column = columns_.at(c);
        if (!column)
            continue;
        text += column->field + QLatin1Char('\t') + QString::number(view_.columnWidth(c) * twips_per_pixel) +
                QLatin1Char('\t') + (view_.isColumnHidden(c) ? QLatin1Char('1') : QLatin1Char('0')) +
                QLatin1Char('\n');
    }
    return text;
}

// Columns are found by field name. Lines too short or of an unknown field are passed over and
// still give true; only a wrong heading gives false, with the view untouched.
bool grid_layout_file::apply(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.front().trimmed() != layout_heading)
        return false;
    lines.removeFirst();
    QHeaderView* header = view_.horizontalHeader();
    int place = 0;
    for (const QString& line : lines) {
        const QStringList parts = line.trimmed().split(QLatin1Char('\t'));
        if (parts.size() < 3)
            continue;
        const int c = columns_.of(parts[0]);
        if (c < 0)
            continue;
        bool ok = false;
        const int width = parts[1].toInt(&ok);
        // Qt gives a hidden column's width as 0, so text() saves 0 for it; such a line leaves the
        // width the column has.
        if (ok && width > 0)
            view_.setColumnWidth(c, twips_to_pixels(width));
        view_.setColumnHidden(c, parts[2] == QLatin1String("1"));
        // Counts only the lines that matched, so an unknown field leaves no gap. With columns A,
        // B, C and lines B, X, A: B goes to 0, X is skipped, A to 1, and C, not named, ends last.
        // The visual index is asked afresh because each move shifts others.
        header->moveSection(header->visualIndex(c), place++);
    }
    return true;
}

bool grid_layout_file::save(const QString& path) const {
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(text().toUtf8());
    // A write that failed makes the commit fail too, and the earlier file then stays as it was.
    return file.commit();
}

bool grid_layout_file::write_design(const QString& layout, const QString& path) {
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
    const QByteArray text = layout.toUtf8();
    // Flushed here so that a full disk shows before the rename.
    const bool written = file.write(text) == text.size() && file.flush();
    file.close();
    // QFile::rename replaces no existing file: when the path is taken, that file stays, the part
    // is removed and the answer is false.
    if (!written || !QFile::rename(part, path)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

bool grid_layout_file::load(const QString& path) {
    QFile file(path);
    // A missing file has size 0 and fails at the open instead.
    if (file.size() > largest_layout_file || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    return apply(QString::fromUtf8(file.read(largest_layout_file)));
}

QString grid_layout_file_name(const QString& form_name, int grid_number) {
    // The first grid has no number and later ones count from 1: form "orders" gives orders.grd for
    // grid 1, orders1.grd for grid 2.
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
    // "SSDBGrid12" gives 12; "ssdbgrid0", "ssdbgrid01" or a number too large for an int gives 0,
    // which means no numbered grid.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool grid_layout_file_missing(const QString& form_name, int grid_number) {
    if (grid_number <= 0)
        return false;
    const QString path = grid_layout_path(form_name, grid_number);
    // An empty path means there is no layout folder, which does not count as a missing file.
    return !path.isEmpty() && !QFileInfo::exists(path);
}

}  // namespace ui
