#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// The user's own documents: files kept in data_public under kind 99 and
// document 0, with the owner's name in carbar, each at its position radif.
// Only the owner's rows in the active company are read or touched; every
// store, delete and whole-list save is one transaction.
namespace cartable::personal {

struct own_document {
    int radif = 0;
    QString path;
    QString description;
};

// The owner's documents by position.
std::vector<own_document> own_documents(db::connection& conn, int company, const QString& owner);
// The positions the owner's documents take.
std::vector<int> own_positions(db::connection& conn, int company, const QString& owner);
// Whether the document at `radif` holds bytes; whether there is a row at all.
bool own_document_has_bytes(db::connection& conn, int company, const QString& owner, int radif);
bool own_document_exists(db::connection& conn, int company, const QString& owner, int radif);

// The refusal of a row to store, in the order of the checks: no path, a path
// naming no file, no description, texts longer than their columns. Empty
// when it may be stored.
QString own_row_refusal(const QString& path, const QString& description);

// The position a row without one stores under: its own row number unless
// a stored document or another row holds that, else one above the largest.
int new_position(int row, const std::vector<int>& taken);

// Stores the file at `path` as the document at `radif`, in place of the one
// there. False, nothing written, when the file cannot be read.
bool store_own_document(db::connection& conn, int company, const QString& owner, int radif, const QString& path,
                        const QString& description);
// Deletes the document at `radif`; the later ones move down by one.
void delete_own_document(db::connection& conn, int company, const QString& owner, int radif);

// The whole list saved: every document of the owner replaced by the rows
// with a path, in their order from position 0. The position each row got
// (-1 for a row without a path); none when a file could not be read, with
// `failed` its row, and nothing changed.
std::optional<std::vector<int>> save_own_documents(db::connection& conn, int company, const QString& owner,
                                                   const std::vector<own_document>& rows, int* failed = nullptr);

// The regular files of a folder by name (none when it cannot be read), and
// the path a listed file is imported with.
std::optional<QStringList> folder_files(const QString& folder);
QString imported_path(const QString& folder, const QString& name);

}  // namespace cartable::personal
