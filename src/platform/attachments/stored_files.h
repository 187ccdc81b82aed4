#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;
class QTemporaryDir;
class QUrl;

namespace db {
class connection;
}

// Files kept in the database (a partner's attached files, a cartable item's
// documents) and the short-lived work files they become on disk: read a
// stored file, store a file's bytes, hand a stored file to the desktop's
// program and leave a copy of it in a folder of the user's.
//
//     const auto file = attachments::fetch_attachment(conn, from, key);
//     if (!file) { notice(nothing_stored_notice); return; }
//     const QString made = attachments::save_attachment_copy(folder, file->bytes,
//                                                            attachments::attachment_extension(file->path));
//
// Work numbers repeat (there are a thousand), so every file written here
// takes a name no file of its folder has yet: nothing of the user's is ever
// replaced.
namespace attachments {

// A work number: a random whole number from 0 to 999 in plain digits.
QString work_file_name();

// The ending of a work file for a file stored from `stored_path` (trimmed):
// its last four characters when the fourth from the end is a dot (".pdf"),
// its last five when the fifth is (".docx"). Any other ending is taken from
// the file name's last dot (".gz"); a file name without one gives none, and
// the folders of the path never reach the ending.
QString attachment_extension(const QString& stored_path);

// A stored file: its bytes and the path it was stored from.
struct stored_file {
    QByteArray bytes;
    QString path;
};
// The file of the row that `from` (the statement's FROM and WHERE, bound to
// `params`) finds, from its `data` and `path` columns; none when no row is
// found or its bytes are empty (nothing is stored).
std::optional<stored_file> fetch_attachment(db::connection& conn, const QString& from,
                                            const QVariantList& params = {});

// The whole file at `path`, for storing in one piece; none when it is no
// file or cannot be read.
std::optional<QByteArray> read_source_file(const QString& path);

// A name of the form work number + `extension` that no file in `folder`
// has; past a thousand names taken, the numbers go on from 1000.
QString free_file_name(const QString& folder, const QString& extension);

// Writes `bytes` into `folder` under a free name, never replacing a file
// (the name is claimed and written in one step). The full path written, or
// empty when the folder cannot be written (no file is left then).
// A large file is written in steps: once `cancelled` is set the write ends
// at the next step and the file goes.
QString save_attachment_copy(const QString& folder, const QByteArray& bytes, const QString& extension,
                             const std::atomic<bool>* cancelled = nullptr);
// Called on the writing thread after each step of a file's write, with the
// bytes written so far and the whole size; tests hold a write half-way
// there. Returns the hook set before.
using write_step_hook = std::function<void(qint64 written, qint64 total)>;
write_step_hook set_write_step_hook(write_step_hook hook);

// Whether a file of this name and content would run as a program when the
// desktop opens it: programs, scripts, installers and desktop entries.
bool is_program_file(const QString& name, const QByteArray& bytes);

// A private folder for the work files one window opens: made 0700 under the
// system's temporary folder with a name of its own, emptied and removed
// with the object (when the window closes). Its files are 0600: never
// executable.
class work_folder {
public:
    work_folder();
    ~work_folder();
    work_folder(const work_folder&) = delete;
    work_folder& operator=(const work_folder&) = delete;

    // The folder, made on first use; empty when it cannot be made.
    QString path();
    // Writes a work file there under a free name, in steps as
    // save_attachment_copy does; empty on failure or cancel.
    QString write(const QByteArray& bytes, const QString& extension, const std::atomic<bool>* cancelled = nullptr);
    // Removes the folder with its files now; a later write makes a new one.
    void remove();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QLockFile> owner_;
};
// Removes every work folder still there (the exit ends the process without
// closing its windows, so no folder's owner is destroyed then).
void remove_all_work_folders();
// At start: removes the work folders of the user that no running instance
// of the program owns (left by a process that ended abnormally); a running
// instance's folders stay.
void remove_abandoned_work_folders();

// Hands `file` to the program the desktop associates with it. The result is
// whether the desktop took it.
bool open_with_program(const QString& file);
// The desktop behind open_with_program, for tests; an empty hook restores
// QDesktopServices. Returns the hook set before.
using open_hook = std::function<bool(const QUrl&)>;
open_hook set_open_hook(open_hook hook);

// What opening a stored file asks when it is a program (is_program_file):
// true goes on. None opens nothing of the kind.
using program_question = std::function<bool(const QString& question)>;

// Writes the stored `bytes` into `folder` under a free name with the
// ending of `stored_path` and opens it with its program, asking `ask` first
// when it is a program. False when nothing was opened (refused, not
// written, or not taken by the desktop). `write`, when given, writes the
// work file in place of folder.write (a large file behind a progress bar):
// it gets the folder and the ending and returns the path written, empty
// for none.
using file_writer = std::function<QString(work_folder& folder, const QString& extension)>;
bool open_stored_file(work_folder& folder, const QByteArray& bytes, const QString& stored_path,
                      const program_question& ask, const file_writer& write = {});
// Opens a file on disk with its program, asking first for a program.
bool open_disk_file(const QString& path, const program_question& ask);

inline const QString program_file_question =
    QStringLiteral(" اين فايل يك برنامه اجرايي است و با باز كردن آن اجرا ميگردد . آيا مطمئن هستيد ؟ ");

}  // namespace attachments
