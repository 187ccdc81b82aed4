/*
 * Asks the user for a folder or a file through Qt's dialogs, unless a hook is set to answer
 * instead. File arguments are first turned into one request, so a hook and the real dialog work
 * from the same values. The hooks sit in function-local statics shared by the whole process, and
 * setting one affects every later call until it is replaced.
 */
#include "startup/forms/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace startup {

namespace {
folder_dialog_hook& folder_hook() {
    static folder_dialog_hook h;
    return h;
}
file_dialog_hook& file_hook() {
    static file_dialog_hook h;
    return h;
}

// Empty parts are dropped, so a trailing ";;" adds no entry and an index counts the real filters
// only.
QStringList filter_entries(const QString& qt_filter) {
    return qt_filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
}

// The system's paths may be written with "\".
QString native_path(const QString& path) {
    // fromNativeSeparators converts "\" only where it is the platform's separator, so the explicit
    // replace makes "D:\in\a" into "D:/in/a" everywhere.
    return QDir::fromNativeSeparators(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}
}  // namespace

QString browse_folder(QWidget* owner, const QString& start, const QString& title, bool, bool, bool, bool,
                      bool) {
    if (folder_hook())
        return folder_hook()(owner, start, title);
    return QFileDialog::getExistingDirectory(owner, title, native_path(start), QFileDialog::ShowDirsOnly);
}

file_dialog_request make_file_request(QWidget* owner, bool open_mode, const QString& title,
                                      const QString& start, const QString& filter, int filter_index,
                                      const QString& default_extension) {
    file_dialog_request r;
    r.owner = owner;
    r.open_mode = open_mode;
    r.title = title;
    const QString folder = folder_part(start);
    r.start_folder = folder.isEmpty() ? QDir::currentPath() : native_path(folder);
    r.start_name = file_name_part(start);
    r.filter = qt_name_filters(filter);
    const QStringList entries = filter_entries(r.filter);
    // With "A (*.a);;B (*.b)", index 2 picks "B (*.b)"; 0 or 3 leaves selected_filter empty, and
    // the dialog then keeps its own initial choice.
    if (filter_index >= 1 && filter_index <= entries.size())
        r.selected_filter = entries.at(filter_index - 1);
    r.default_suffix = default_extension.startsWith(QLatin1Char('.')) ? default_extension.mid(1)
                                                                       : default_extension;
    return r;
}

QString open_file_dialog(QWidget* owner, bool open_mode, const QString& title, const QString& start,
                         const QString& filter, int filter_index, const QString& default_extension) {
    const file_dialog_request r =
        make_file_request(owner, open_mode, title, start, filter, filter_index, default_extension);
    QString chosen;
    if (file_hook()) {
        chosen = file_hook()(r);
    } else {
        QFileDialog dialog(owner, r.title, r.start_folder, r.filter);
        dialog.setAcceptMode(r.open_mode ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // AnyFile lets a save name a file that does not exist yet.
        dialog.setFileMode(r.open_mode ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::ReadOnly, false);
        // A chosen link comes back as its own path, not its target's.
        dialog.setOption(QFileDialog::DontResolveSymlinks, true);
        if (!r.selected_filter.isEmpty())
            dialog.selectNameFilter(r.selected_filter);
        if (!r.default_suffix.isEmpty())
            dialog.setDefaultSuffix(r.default_suffix);
        if (!r.start_name.isEmpty())
            dialog.selectFile(r.start_name);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    return chosen.isEmpty() ? start : chosen;
}

folder_dialog_hook set_folder_dialog_hook(folder_dialog_hook hook) {
    // The previous hook is handed back so that a caller can restore it afterwards.
    folder_dialog_hook old = std::move(folder_hook());
    folder_hook() = std::move(hook);
    return old;
}

file_dialog_hook set_file_dialog_hook(file_dialog_hook hook) {
    file_dialog_hook old = std::move(file_hook());
    file_hook() = std::move(hook);
    return old;
}

}  // namespace startup
