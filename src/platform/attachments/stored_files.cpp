#include "platform/attachments/stored_files.h"

#include "platform/db/blob_writer.h"
#include "platform/db/connection.h"
#include "platform/db/private_files.h"
#include "platform/db/row_set.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

namespace attachments {

namespace {

open_hook& desktop_hook() {
    static open_hook hook;
    return hook;
}

constexpr int work_numbers = 1000;

// The work folders made and not yet removed, for the exit.
QSet<work_folder*>& live_folders() {
    static QSet<work_folder*> folders;
    return folders;
}

write_step_hook& step_hook() {
    static write_step_hook hook;
    return hook;
}

// A large file is written in steps of this size, the cancel heard between.
constexpr qsizetype write_step = 4 * 1024 * 1024;

bool write_in_steps(QFile& file, const QByteArray& bytes, const std::atomic<bool>* cancelled) {
    for (qsizetype at = 0; at < bytes.size();) {
        if (cancelled && *cancelled)
            return false;
        const qsizetype step = std::min(write_step, bytes.size() - at);
        if (file.write(bytes.constData() + at, step) != step)
            return false;
        at += step;
        if (step_hook())
            step_hook()(at, bytes.size());
    }
    return !(cancelled && *cancelled) && file.flush();
}

// Claims a free name in `folder` and writes the bytes under it; a name
// taken meanwhile by another program is passed over. A failed or cancelled
// write leaves no file.
QString write_new_file(const QString& folder, const QByteArray& bytes, const QString& extension,
                       const std::atomic<bool>* cancelled) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    for (int tries = 0; tries < 3; ++tries) {
        const QString path = QDir(folder).filePath(free_file_name(folder, extension));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            return {};
        }
        db::make_private_file(path);
        if (!write_in_steps(file, bytes, cancelled)) {
            file.close();
            file.remove();
            return {};
        }
        return path;
    }
    return {};
}

}  // namespace

QString work_file_name() { return QString::number(QRandomGenerator::global()->bounded(work_numbers)); }

QString attachment_extension(const QString& stored_path) {
    const QString path = stored_path.trimmed();
    const QString name = path.mid(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
    for (const int length : {4, 5})
        if (name.size() >= length && name.at(name.size() - length) == QLatin1Char('.'))
            return name.right(length);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot) : QString();
}

std::optional<stored_file> fetch_attachment(db::connection& conn, const QString& from, const QVariantList& params) {
    const db::row_set r = conn.query(QStringLiteral("SELECT path ") + from, params);
    if (r.record_count() == 0)
        return std::nullopt;
    // The bytes by the blob reader: a long file comes in pieces, never as
    // one text twice its size.
    stored_file file{db::blob_writer(conn).read(QStringLiteral("SELECT data ") + from, params), r.field(0).toString()};
    if (file.bytes.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QByteArray> read_source_file(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QString free_file_name(const QString& folder, const QString& extension) {
    const QDir dir(folder);
    // From a random start through the thousand work numbers once, then on.
    const int start = QRandomGenerator::global()->bounded(work_numbers);
    for (int i = 0; i < work_numbers; ++i) {
        const QString name = QString::number((start + i) % work_numbers) + extension;
        if (!QFileInfo::exists(dir.filePath(name)))
            return name;
    }
    for (int n = work_numbers;; ++n) {
        const QString name = QString::number(n) + extension;
        if (!QFileInfo::exists(dir.filePath(name)))
            return name;
    }
}

QString save_attachment_copy(const QString& folder, const QByteArray& bytes, const QString& extension,
                             const std::atomic<bool>* cancelled) {
    return write_new_file(folder, bytes, extension, cancelled);
}

write_step_hook set_write_step_hook(write_step_hook hook) {
    write_step_hook before = std::move(step_hook());
    step_hook() = std::move(hook);
    return before;
}

bool is_program_file(const QString& name, const QByteArray& bytes) {
    // Endings the desktop runs (or installs) rather than shows.
    static const QStringList listed =
        QStringLiteral("exe com bat cmd msi scr pif cpl vbs vbe js jse wsf wsh ps1 hta lnk reg msc jar "
                       "sh bash csh ksh zsh run bin appimage py pl rb deb rpm desktop command")
            .split(QLatin1Char(' '));
    static const QSet<QString> endings(listed.begin(), listed.end());
    if (endings.contains(QFileInfo(name.trimmed()).suffix().toLower()))
        return true;
    // The content tells what a misleading name hides: an ELF or Windows
    // program, a script that names its interpreter.
    if (bytes.startsWith("\x7f" "ELF") || bytes.startsWith("MZ") || bytes.startsWith("#!"))
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(name, bytes);
    for (const char* program : {"application/x-executable", "application/x-sharedlib", "application/x-desktop",
                                "application/x-shellscript", "application/x-ms-dos-executable",
                                "application/x-msdownload", "application/x-msi"})
        if (type.inherits(QLatin1String(program)))
            return true;
    return false;
}

// Work folders are named with this prefix, and each holds the lock of the
// process that made it for as long as the folder lives.
const QString work_folder_prefix = QStringLiteral("tolid-work-");
const QString owner_lock_name = QStringLiteral(".tolid-owner");
// A folder without its lock yet may be one another instance is making.
constexpr qint64 unlocked_folder_grace_seconds = 60;

QString owner_lock_of(const QString& folder) { return QDir(folder).filePath(owner_lock_name); }

work_folder::work_folder() { live_folders().insert(this); }
work_folder::~work_folder() {
    live_folders().remove(this);
    remove();
}

void remove_abandoned_work_folders() {
    const QDir temp(QDir::tempPath());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QFileInfo& f : temp.entryInfoList({work_folder_prefix + QLatin1Char('*')},
                                                 QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks)) {
        // Another user's folder is private to them: its lock cannot be taken
        // nor the folder removed, so it stays.
        const QString lock_path = owner_lock_of(f.filePath());
        if (!QFileInfo::exists(lock_path)) {
            if (f.lastModified().toUTC().secsTo(now) < unlocked_folder_grace_seconds)
                continue;
        } else {
            QLockFile owner(lock_path);
            owner.setStaleLockTime(0);
            if (!owner.tryLock(0))
                continue;  // a running instance holds it
            owner.unlock();
        }
        QDir(f.filePath()).removeRecursively();
    }
}

void remove_all_work_folders() {
    for (work_folder* folder : live_folders())
        folder->remove();
}

void work_folder::remove() {
    owner_.reset();  // the lock file goes first, then the folder
    dir_.reset();
}

QString work_folder::path() {
    if (!dir_) {
        // QTemporaryDir makes the folder 0700 under a name of its own.
        dir_ = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(work_folder_prefix +
                                                                                 QStringLiteral("XXXXXX")));
        if (!dir_->isValid()) {
            dir_.reset();
            return {};
        }
        // Held while the folder lives: the next start of any instance tells
        // this folder from one whose process has ended.
        owner_ = std::make_unique<QLockFile>(owner_lock_of(dir_->path()));
        owner_->setStaleLockTime(0);
        if (!owner_->tryLock(0)) {
            owner_.reset();
            dir_.reset();
            return {};
        }
    }
    return dir_->path();
}

QString work_folder::write(const QByteArray& bytes, const QString& extension, const std::atomic<bool>* cancelled) {
    return write_new_file(path(), bytes, extension, cancelled);
}

bool open_with_program(const QString& file) {
    const QUrl url = QUrl::fromLocalFile(file);
    if (desktop_hook())
        return desktop_hook()(url);
    return QDesktopServices::openUrl(url);
}

open_hook set_open_hook(open_hook hook) {
    open_hook before = std::move(desktop_hook());
    desktop_hook() = std::move(hook);
    return before;
}

bool open_stored_file(work_folder& folder, const QByteArray& bytes, const QString& stored_path,
                      const program_question& ask, const file_writer& write) {
    const QString name = QFileInfo(QString(stored_path.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (is_program_file(name, bytes) && (!ask || !ask(program_file_question)))
        return false;
    const QString extension = attachment_extension(stored_path);
    const QString made = write ? write(folder, extension) : folder.write(bytes, extension);
    return !made.isEmpty() && open_with_program(made);
}

bool open_disk_file(const QString& path, const program_question& ask) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4096);
    if (is_program_file(path, head) && (!ask || !ask(program_file_question)))
        return false;
    return open_with_program(path);
}

}  // namespace attachments
