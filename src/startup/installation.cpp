/*
 * Decides where the installation lives and turns its ini file into connection settings. The chosen
 * home is the base for the settings file and for a relative data folder alike. Loading creates
 * nothing, and writing the defaults leaves an existing file untouched. The folder of the run sits
 * in one static string handed out by reference, so an assignment through it is seen by later
 * callers.
 */
#include "startup/installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace startup {

QString resolve_home(const QStringList& arguments, const QString& program_folder) {
    const int at = arguments.indexOf(QStringLiteral("--home"));
    // A trailing `--home` with no value after it is ignored, and the choice falls through to the
    // environment. A relative value is resolved against the current directory.
    if (at >= 0 && at + 1 < arguments.size())
        return QDir(arguments.at(at + 1)).absolutePath();
    const QString env = qEnvironmentVariable("TOLID_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    const QFileInfo folder(program_folder);
    return default_home(program_folder, folder.isDir() && folder.isWritable(),
                        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString default_home(const QString& program_folder, bool program_folder_writable, const QString& user_data_folder) {
    const QDir folder(QDir(program_folder).absolutePath());
    QDir prefix = folder;
    // cdUp moves prefix to the parent before `share` is looked up, so the order of the tests
    // matters: /usr/bin becomes /usr, then /usr/share is checked. A writable `bin` without that
    // sibling still counts as portable.
    const bool prefix_bin = folder.dirName() == QStringLiteral("bin") && prefix.cdUp() &&
                            QFileInfo(prefix.filePath(QStringLiteral("share"))).isDir();
    if (program_folder_writable && !prefix_bin)
        return folder.absolutePath();
    return user_data_folder;
}

QString settings_file(const QString& home) {
    return QDir(home).filePath(QStringLiteral("tolid.ini"));
}

db::connection_settings load_settings(const QString& home) {
    db::connection_settings s;
    s.data_folder = QDir(home).filePath(QStringLiteral("data"));
    const QString file = settings_file(home);
    if (!QFileInfo::exists(file))
        return s;
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("database"));
    const QString backend = ini.value(QStringLiteral("backend"), QStringLiteral("sqlite")).toString().trimmed().toLower();
    // Any other word, a misspelt one included, selects sqlite.
    s.kind = backend == QStringLiteral("postgres") || backend == QStringLiteral("postgresql") ? db::backend::postgres
                                                                                            : db::backend::sqlite;
    const QString data = ini.value(QStringLiteral("data_folder")).toString();
    // An absolute entry is kept as it is; a relative one goes under home, so `data` becomes
    // <home>/data whatever the working directory.
    if (!data.isEmpty())
        s.data_folder = QDir(home).absoluteFilePath(data);
    s.host = ini.value(QStringLiteral("host")).toString();
    s.port = ini.value(QStringLiteral("port"), 0).toInt();
    s.user = ini.value(QStringLiteral("user")).toString();
    s.password = ini.value(QStringLiteral("password")).toString();
    s.timeout_seconds = ini.value(QStringLiteral("timeout"), 30).toInt();
    ini.endGroup();
    return s;
}

void write_default_settings(const QString& home) {
    const QString file = settings_file(home);
    if (QFileInfo::exists(file))
        return;
    QDir().mkpath(home);
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return;
        // Owner-only from its first byte: it will hold the database password.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write("[database]\n"
                "; sqlite: the year databases are files in data_folder\n"
                "; postgres: host, port, user and password of the server\n"
                "backend=sqlite\n"
                "data_folder=data\n"
                "host=\n"
                "port=0\n"
                "user=\n"
                "password=\n"
                "timeout=30\n");
    }
}

QString& installation_folder() {
    static QString folder;
    return folder;
}

}  // namespace startup
