/*
 * Creates folders and narrows them, or a file, to owner-only permissions, and words the notice for
 * a folder that cannot be written.
 */
#include "platform/db/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace db {

bool make_private_folder(const QString& folder) {
    // Gathered before mkpath() runs, as afterwards the new folders could not be told from those
    // already there.
    QStringList missing;
    for (QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); !f.isEmpty() && !QFileInfo::exists(f);
         f = QFileInfo(f).absolutePath()) {
        missing << f;
        // A root is its own parent, so without this the walk upwards might not end.
        if (QFileInfo(f).absolutePath() == f)
            break;
    }
    if (!QDir().mkpath(folder))
        return false;
    for (const QString& f : missing)
        QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QFileInfo(folder).isDir();
}

QString unwritable_folder_notice(const QString& folder) {
    return QStringLiteral(" در پوشه اطلاعات ") + (folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder) + QLatin1Char(' ')) +
           QStringLiteral("امكان نوشتن وجود ندارد ، اجازه نوشتن در اين پوشه را به كاربر بدهيد و دوباره سعي نماييد ");
}

void make_private_file(const QString& file) {
    if (QFileInfo::exists(file))
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace db
