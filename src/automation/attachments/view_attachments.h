#pragma once

#include "automation/attachments/attachment_texts.h"
#include "automation/attachments/stored_attachments.h"
#include "platform/imaging/image_tools.h"
#include "platform/ui/browse/browse_controller.h"

#include <QImage>
#include <atomic>
#include <functional>
#include <memory>

class QWidget;

namespace imaging {
class image_view;
}
namespace tools {
class sound_device;
}

namespace automation::attachments {

// The bytes to play of a voice note stored as a wave file in the recorder's
// format (PCM, 16 bits, 44 100 a second, two channels); none for any other
// file, which the desktop's player then gets.
std::optional<QByteArray> recorder_samples(const QByteArray& wave);

// What an item view does with its item's attachments for the user: open a
// stored file with its program, copy a file or the shown page into a folder
// of the user's, show, print and copy pages, play and show notes. It owns
// the view's work files: they live in a private folder (0700) under names of
// their own and go with the object, when the view closes. Pages and voice
// notes never touch the disk: pages are shown and printed from their bytes,
// voice notes played from memory without holding up the window.
//
//     files_ = std::make_unique<view_attachments>(conn_fn, prompts, this);
//     files_->show_page(*ImgEdit1, {page_kind::workflow_item, sanad, 1, company});
//     files_->play_voice({note_sort::voice, note_kind::workflow_item, sanad, note_no::item, 0, company});
//
// Notices go to the prompts (short notices); database errors to their error.
class view_attachments {
public:
    view_attachments(std::function<db::connection&()> conn, browse::prompts ask, QWidget* view);
    ~view_attachments();
    view_attachments(const view_attachments&) = delete;
    view_attachments& operator=(const view_attachments&) = delete;

    // The stored file given to the desktop's program (asked first when it
    // is a program). False when nothing was stored (with the notice) or
    // nothing was opened.
    bool open_file(const file_key& key);
    // The folder asked for; the stored file copied there under a free
    // name, and the notice naming it. A cancelled folder choice does
    // nothing. The full path made, empty when none.
    QString copy_file(const file_key& key);
    // The same for bytes the view holds: the shown page as a bitmap
    // (".bmp"), a salary slip's image as stored (".tif"). No bytes: the
    // failure notice after the folder choice.
    QString copy_bytes(const QByteArray& bytes, const QString& extension);
    QString copy_page(const QImage& shown);

    // Shows page `key` in `view` from its bytes (fitted whole). False, the
    // view as it was, when the page is missing or holds no image.
    bool show_page(imaging::image_view& view, const page_key& key);
    // Prints the shown page after the print dialog; a failure gets its
    // notice, a cancel nothing. Nothing shown: nothing happens.
    void print_page(const QImage& shown);

    // The notes of the item. Without an export folder of the user's, its
    // notice and nothing else (the folder is the user's sign that files may
    // be handed out here); without a note, the note's notice.
    // `missing` is the notice for a note not stored (the history's own).
    bool play_voice(const note_key& key, const QString& missing = no_voice_note_notice);
    bool show_signature(const note_key& key);

    // Where the work files are; empty until the first is written.
    QString work_folder_path();

    // The print dialog and printer (tests put their own in).
    imaging::image_services images = imaging::image_services::standard();
    // Asked before a stored file that is a program is opened.
    ::attachments::program_question program_question;

private:
    bool export_folder_set();
    // The stored file of `key`, read behind the progress bar; false (with
    // the notice when nothing is stored) when there is none to use.
    bool fetch(const file_key& key, std::optional<::attachments::stored_file>& file);
    // Runs `write` behind the progress bar; the path written, empty when
    // none (`cancelled` tells whether the user stopped it).
    QString write_file(const std::function<QString(const std::atomic<bool>* cancelled)>& write, bool& cancelled);
    template <class F>
    bool read(F&& action);

    std::function<db::connection&()> conn_;
    browse::prompts ask_;
    QWidget* view_;
    ::attachments::work_folder work_;
    std::unique_ptr<tools::sound_device> player_;
};

}  // namespace automation::attachments
