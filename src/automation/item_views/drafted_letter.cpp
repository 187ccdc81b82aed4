/*
 * Reads a draft's letter from data_public, lets the user edit a private copy in the desktop's
 * program, and stores the result as the item's single row. The view keeps the bytes as loaded in
 * document_ and the copy in letter_; comparing the two tells whether the user changed anything.
 */
#include "automation/item_views/drafted_letter.h"

#include "automation/attachments/attachment_kinds.h"
#include "automation/attachments/attachment_texts.h"
#include "automation/cartable/core/item_registry.h"
#include "automation/item_views/item_view.h"
#include "platform/attachments/stored_files.h"
#include "automation/attachments/stored_attachments.h"
#include "platform/db/connection.h"

#include <QFile>

namespace automation::item_views {

std::optional<stored_letter> drafted_letter_file(db::connection& conn, qint64 item, int company) {
    const db::row_set r = conn.query(QStringLiteral("SELECT data, path FROM data_public WHERE no_sanad = ? AND sanad = ? "
                                                    "AND company = ? ORDER BY radif"),
                                     {attachments::file_kind::drafted_letter, item, company});
    if (r.record_count() == 0)
        return std::nullopt;
    const QVariantList& row = r.rows().front();
    // The path is trimmed because the suffix is taken from its end, where a trailing blank would
    // become part of it.
    return stored_letter{row.value(0).toByteArray(), row.value(1).toString().trimmed()};
}

bool in_container_form(const QString& stored_path) {
    return ::attachments::attachment_extension(stored_path).compare(QLatin1String(".ole"), Qt::CaseInsensitive) == 0;
}

struct letter_work_copy::folder {
    ::attachments::work_folder work;
};

letter_work_copy::letter_work_copy() : folder_(std::make_unique<folder>()) {}
letter_work_copy::~letter_work_copy() = default;

QString letter_work_copy::file(const QByteArray& bytes, const QString& stored_path) {
    // Opened again, the copy the user is editing stays as it is.
    if (!file_.isEmpty() && QFile::exists(file_))
        return file_;
    // Reached again if the copy has vanished, and then the loaded bytes are written anew. A failed
    // write leaves file_ empty, so the next call tries once more.
    file_ = folder_->work.write(bytes, ::attachments::attachment_extension(stored_path));
    return file_;
}

std::optional<QByteArray> letter_work_copy::current() const {
    if (file_.isEmpty())
        return std::nullopt;
    return ::attachments::read_source_file(file_);
}

// Reads the copy again at each call and falls back to the loaded bytes when there is none or it
// cannot be read. The reference is to letter_now_, which the next call overwrites.
const QByteArray& item_view::drafted_letter() const {
    letter_now_ = document_;
    if (letter_)
        if (const auto edited = letter_->current())
            letter_now_ = *edited;
    return letter_now_;
}

bool item_view::drafted_letter_edited() const {
    return letter_ && !in_container_form(document_path_) && drafted_letter() != document_;
}

void item_view::open_letter() {
    if (in_container_form(document_path_)) {
        ask_.notice(cartable::not_available_notice);
        return;
    }
    if (document_.isEmpty()) {
        ask_.short_notice(attachments::nothing_stored_notice);
        return;
    }
    // Backslashes become slashes first, so that the last section is the file name: "C:\docs\a.doc"
    // gives "a.doc".
    const QString name = QString(document_path_).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    // Asked before a copy is written. Once letter_ exists the user has agreed, and opening again
    // does not ask.
    if (!letter_ && ::attachments::is_program_file(name, document_) && !ask_.ask(::attachments::program_file_question))
        return;
    if (!letter_)
        letter_ = std::make_unique<letter_work_copy>();
    const QString copy = letter_->file(document_, document_path_);
    // No word processor to take it: said, and the view goes on.
    if (copy.isEmpty() || !::attachments::open_with_program(copy))
        ask_.notice(cartable::not_available_notice);
}

std::optional<stored_letter> item_view::drafted_letter_to_store() const {
    if (document_.isEmpty() || in_container_form(document_path_))
        return std::nullopt;
    return stored_letter{drafted_letter(), document_path_};
}

void store_drafted_letter(db::connection& conn, int company, qint64 item, const stored_letter& letter) {
    // The delete takes out duplicates too. No transaction is begun here: without the caller's, a
    // failing insert would leave the item with no letter.
    conn.exec(QStringLiteral("DELETE FROM data_public WHERE no_sanad = ? AND sanad = ? AND company = ?"),
              {attachments::file_kind::drafted_letter, item, company});
    attachments::store_file(conn, {attachments::file_kind::drafted_letter, item, 0, company, {}}, letter.path,
                            letter.bytes, QString());
}

}  // namespace automation::item_views
