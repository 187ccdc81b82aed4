/*
 * Takes an item's attachments from the database and hands them to the user: opened in a program,
 * copied to a folder, shown, printed or played. Reads go through read(), so a database error ends
 * in the prompts and the caller only sees false. Stored files take the longer path of fetch() and
 * write_file(), both behind a progress bar the user can cancel, while pages and notes are read
 * directly on the view's connection. The work folder and the voice player belong to the object, so
 * an opened work file or a playing sound outlasts the call that started it.
 */
#include "automation/attachments/view_attachments.h"

#include "automation/attachments/attachment_texts.h"
#include "platform/db/connection.h"
#include "platform/imaging/image_view.h"
#include "platform/ui/report/own_connection_work.h"
#include "startup/file_paths.h"
#include "startup/forms/file_dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/dialogs/sign_pad.h"
#include "tools/dialogs/voice_recorder.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace automation::attachments {

namespace {

// Neither reader checks bounds, so the caller must know that the bytes lie inside `b`.
// recorder_samples() ensures this with `pos + 8 <= size` for a chunk's header and with the checks
// on `size` for the format fields.
quint32 le32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

}  // namespace

// Walks the chunks after the 12 byte RIFF header until it meets the samples. The format chunk has
// to come before the data chunk, because the samples are accepted only once the format is known to
// be the recorder's; other chunks are stepped over.
std::optional<QByteArray> recorder_samples(const QByteArray& wave) {
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return std::nullopt;
    bool recorder_format = false;
    for (qint64 pos = 12; pos + 8 <= wave.size();) {
        const QByteArray id = wave.mid(static_cast<int>(pos), 4);
        const qint64 size = le32(wave, static_cast<int>(pos) + 4);
        const int body = static_cast<int>(pos) + 8;
        // Only the data chunk may claim more bytes than the file holds. A format chunk that did so
        // would be read past the end below.
        if (body + size > wave.size() && id != "data")
            return std::nullopt;
        if (id == "fmt ") {
            if (size < 16)
                return std::nullopt;
            // Offsets within the chunk body: coding at 0, channels at 2, rate at 4, bits per
            // sample at 14. The last field ends at byte 16, hence the minimum size above.
            recorder_format = le16(wave, body) == 1 && le16(wave, body + 2) == 2 && le32(wave, body + 4) == 44100 &&
                              le16(wave, body + 14) == 16;
        } else if (id == "data") {
            if (!recorder_format)
                return std::nullopt;
            // A recording cut short keeps the samples it has.
            return wave.mid(body, static_cast<int>(std::min<qint64>(size, wave.size() - body)));
        }
        // Chunks start on even offsets, so an odd size is followed by one filler byte that the
        // size leaves out. A chunk at 12 with size 5 has its body at 20 and the next chunk at 26,
        // not 25.
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

view_attachments::view_attachments(std::function<db::connection&()> conn, browse::prompts ask, QWidget* view)
    : conn_(std::move(conn)), ask_(std::move(ask)), view_(view) {
    // The lambda holds `this`, which stays valid because the class cannot be copied. With no `ask`
    // prompt set the answer is no, so a program is then not opened.
    program_question = [this](const QString& question) { return ask_.ask && ask_.ask(question); };
}

view_attachments::~view_attachments() {
    if (player_)
        player_->close();
}

QString view_attachments::work_folder_path() { return work_.path(); }

template <class F>
bool view_attachments::read(F&& action) {
    return browse::run_reported(ask_, std::forward<F>(action));
}

// Three outcomes give false: a database error, already reported by read(); a cancel, which stays
// silent; and a finished read without a row, which gets the notice. `done` tells the last two
// apart, since `file` is empty in both.
bool view_attachments::fetch(const file_key& key, std::optional<::attachments::stored_file>& file) {
    // A large file is read on a connection of its own behind the progress
    // bar, the window answering; a cancel ends the read at once.
    bool done = false;
    if (!read([&] {
            done = ui::run_with_progress(view_, ::attachments::storing_caption, conn_(),
                                         [&key, &file](db::connection& own) { file = fetch_file(own, key); });
        }))
        return false;
    if (done && !file && ask_.short_notice)
        ask_.short_notice(nothing_stored_notice);
    return done && file;
}

QString view_attachments::write_file(const std::function<QString(const std::atomic<bool>* cancelled)>& write,
                                     bool& cancelled) {
    // Written in steps behind the progress bar; a cancel ends the write at
    // the next step and leaves no file.
    QString made;
    cancelled = !ui::run_with_progress(view_, ::attachments::storing_caption,
                                       [&write, &made](const std::atomic<bool>& stop) { made = write(&stop); });
    if (cancelled && !made.isEmpty()) {
        QFile::remove(made);  // written whole just as the cancel came
        made.clear();
    }
    return made;
}

bool view_attachments::open_file(const file_key& key) {
    std::optional<::attachments::stored_file> file;
    if (!fetch(key, file))
        return false;
    // The writer refers to `file` on this stack, so it may only be used during this call. It
    // returns an empty path both for a failed write and for a cancelled one.
    return ::attachments::open_stored_file(
        work_, file->bytes, file->path, program_question,
        [this, &file](::attachments::work_folder& folder, const QString& extension) {
            const QString place = folder.path();  // made here, on the window's thread
            if (place.isEmpty())
                return QString();
            bool cancelled = false;
            return write_file([&](const std::atomic<bool>* stop) { return folder.write(file->bytes, extension, stop); },
                              cancelled);
        });
}

QString view_attachments::copy_file(const file_key& key) {
    std::optional<::attachments::stored_file> file;
    if (!fetch(key, file))
        return {};
    return copy_bytes(file->bytes, ::attachments::attachment_extension(file->path));
}

QString view_attachments::copy_bytes(const QByteArray& bytes, const QString& extension) {
    const QString folder = startup::browse_folder(view_, startup::last_folder(), copy_folder_title);
    if (folder.isEmpty())
        return {};
    startup::last_folder() = folder;
    // Written straight into the user's folder under a name no file there has:
    // no work file, nothing of the user's replaced.
    bool cancelled = false;
    // Empty bytes skip the write and leave `cancelled` false, so they end in the failure notice
    // below and not in the silent return of a cancel.
    const QString made =
        bytes.isEmpty() ? QString()
                        : write_file(
                              [&](const std::atomic<bool>* stop) {
                                  return ::attachments::save_attachment_copy(folder, bytes, extension, stop);
                              },
                              cancelled);
    if (cancelled)
        return {};  // the user stopped it: nothing made, nothing to say
    if (ask_.short_notice)
        ask_.short_notice(made.isEmpty() ? copy_failed_notice : copied_notice + QDir::toNativeSeparators(made));
    return made;
}

QString view_attachments::copy_page(const QImage& shown) {
    return copy_bytes(shown.isNull() ? QByteArray() : page_file_bytes(shown), QStringLiteral(".bmp"));
}

// The view is touched only after the bytes have been read and decoded, so a failure at any earlier
// step leaves the picture it had.
bool view_attachments::show_page(imaging::image_view& view, const page_key& key) {
    std::optional<QByteArray> bytes;
    if (!read([&] { bytes = fetch_page(conn_(), key); }) || !bytes)
        return false;
    const QImage page = QImage::fromData(*bytes);
    if (page.isNull())
        return false;
    view.show_image(page);
    view.set_fit(imaging::fit::best_fit);
    return true;
}

void view_attachments::print_page(const QImage& shown) {
    if (shown.isNull() || !images.print)
        return;
    if (images.print(shown, view_) == imaging::print_outcome::failed && ask_.short_notice)
        ask_.short_notice(print_failed_notice);
}

bool view_attachments::export_folder_set() {
    if (!startup::login_state().export_place_folder.trimmed().isEmpty())
        return true;
    if (ask_.short_notice)
        ask_.short_notice(no_export_folder_notice);
    return false;
}

bool view_attachments::play_voice(const note_key& key, const QString& missing) {
    if (!export_folder_set())
        return false;
    std::optional<QByteArray> wave;
    if (!read([&] { wave = fetch_note(conn_(), key); }))
        return false;
    if (!wave) {
        if (ask_.short_notice)
            ask_.short_notice(missing);
        return false;
    }
    // Holding the samples in memory avoids a work file; the player is a member because playing
    // goes on after this method returns. An earlier sound is closed before its device is replaced.
    if (const auto samples = recorder_samples(*wave)) {
        // The recorder's player: the sound plays on while the window works.
        if (player_)
            player_->close();
        player_ = tools::sound_device_maker()();
        return player_ && player_->open() && player_->play(*samples);
    }
    // A wave of another format goes to the desktop's player.
    return ::attachments::open_stored_file(work_, *wave, QStringLiteral("note.wav"), program_question);
}

bool view_attachments::show_signature(const note_key& key) {
    if (!export_folder_set())
        return false;
    std::optional<QByteArray> picture;
    if (!read([&] { picture = fetch_note(conn_(), key); }))
        return false;
    if (!picture) {
        if (ask_.short_notice)
            ask_.short_notice(no_signature_note_notice);
        return false;
    }
    // The sign form gets its picture through the shared path in sign_path(), so the file must
    // exist before the form is shown. It is removed as soon as show_form() returns, and the form
    // therefore has to be done with it by then.
    const QString file = work_.write(*picture, QStringLiteral(".bmp"));
    if (file.isEmpty())
        return false;
    tools::sign_path() = file;
    startup::show_form(QStringLiteral("sign_view"));
    QFile::remove(file);
    return true;
}

}  // namespace automation::attachments
