#pragma once

#include "automation/attachments/attachment_kinds.h"
#include "platform/attachments/stored_files.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

// The cartable's attachments in the database: the files of `data_public`,
// the scanned pages of `pictures` and the voice and signature notes of
// `Data_wav` and `Data_sign`, each found by its whole key with the company.
// Bytes always travel bound as one value: nothing is handed to the server as
// a path, and a store replaces the row at its position in one transaction.
//
//     const file_key key{file_kind::workflow_item, item_serial, 0, company};
//     store_file(conn, key, "C:\\docs\\plan.docx", bytes, subject);
//     if (auto file = fetch_file(conn, key)) ...
namespace automation::attachments {

void declare_attachment_tables(schema::catalogue& tables);

// A file row: kind (no_sanad), document, position, company; own documents
// (kind 99) also by their owner's user name (carbar).
struct file_key {
    int kind = 0;
    qint64 sanad = 0;
    int radif = 0;
    int company = 0;
    QString owner{};
};
// A page row: kind, document, page number, company.
struct page_key {
    int kind = 0;
    qint64 sanad = 0;
    int radif = 0;
    int company = 0;
};
// A note row of Data_wav (voice) or Data_sign (signature).
enum class note_sort { voice, signature };
struct note_key {
    note_sort sort = note_sort::voice;
    int kind = 0;
    qint64 sanad = 0;
    int no = 1;
    int radif = 0;
    int company = 0;
};
QString note_table(note_sort sort);

// The stored file; none when there is no row or its bytes are empty.
std::optional<::attachments::stored_file> fetch_file(db::connection& conn, const file_key& key);
// The page's bytes; none when there is no row or no image in it.
std::optional<QByteArray> fetch_page(db::connection& conn, const page_key& key);
// The note's bytes; none when there is no row or its bytes are empty.
std::optional<QByteArray> fetch_note(db::connection& conn, const note_key& key);

// Stores `bytes` as the file of `key`, in place of any file at that
// position, with the path it came from (trimmed) and its description; an own
// document also carries its owner. One transaction (a savepoint inside the
// caller's).
void store_file(db::connection& conn, const file_key& key, const QString& source_path, const QByteArray& bytes,
                const QString& attach);
// The same with the whole file read from `source_path`; false, and nothing
// written, when it is no file that can be read.
bool store_file_from(db::connection& conn, const file_key& key, const QString& source_path, const QString& attach);

// Stores the page shown (as a Windows bitmap) in place of page `key`.
void store_page(db::connection& conn, const page_key& key, const QImage& shown);
// The bytes a shown page is stored and copied as.
QByteArray page_file_bytes(const QImage& shown);

// Whether a note's path may be stored: not empty once trimmed, not ending in
// a folder separator, naming an existing file.
bool note_path_usable(const QString& path);
// Stores the note file at `path` as the note of `key` (the earlier note of
// the key replaced), its bytes read here and bound. False, with nothing
// written, when the path is not usable or the file cannot be read. Runs in
// the caller's transaction; the file stays until remove_note_file() after
// the commit, so a reply rolled back keeps its recording.
bool store_note(db::connection& conn, const note_key& key, const QString& path);
// Removes a stored note's file; a file that cannot be removed stays quietly.
void remove_note_file(const QString& path);

}  // namespace automation::attachments
