#include "automation/cartable/personal/file_checks.h"

#include "automation/cartable/personal/personal_texts.h"
#include "startup/file_paths.h"
#include "startup/forms/file_dialogs.h"
#include "startup/login_state.h"

#include <QDir>
#include <QFileInfo>

namespace cartable::personal {

QString path_refusal(const QString& path) {
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.endsWith(QLatin1Char('\\')) || trimmed.endsWith(QLatin1Char('/'))) {
        const QDir folder(trimmed);
        const bool holds_file =
            folder.exists() && !folder.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
        return holds_file ? folder_path_notice : bad_path_notice;
    }
    return QFileInfo(trimmed).isFile() ? QString() : bad_path_notice;
}

QString choose_file(QWidget* owner) {
    QString& folder = startup::last_file_folder();
    const QString chosen = startup::open_file_dialog(
        owner, true, pick_file_title, folder, startup::file_filter({}, QStringLiteral("All files"), QStringLiteral("*.*")),
        1, QStringLiteral(".txt"));
    // A cancel hands the start back unchanged.
    if (chosen.trimmed().isEmpty() || chosen == folder)
        return {};
    startup::fix_path_letters(chosen);
    startup::fix_file_name_letters(chosen);
    folder = startup::folder_part(chosen);
    return chosen;
}

}  // namespace cartable::personal
