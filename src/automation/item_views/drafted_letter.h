#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace db {
class connection;
}

// The drafted letter's document: kept in data_public (kind 11, radif 0) as
// the word processor's file itself, its suffix taken from the path it was
// stored under. The view's open button writes a private work copy and hands
// it to the desktop's word processor; what the user saves there travels with
// the view's reply, which alone stores it, inside its own transaction:
//
//     if (const auto letter = view.drafted_letter_to_store())
//         automation::item_views::store_drafted_letter(conn, company, item, *letter);
//
// A row in the old embedding container's own form (stored from a ".ole"
// work file) cannot be opened here and is left as it is stored.
namespace automation::item_views {

struct stored_letter {
    QByteArray bytes;
    QString path;
};
// The item's first kind-11 row (by radif); none when there is none.
std::optional<stored_letter> drafted_letter_file(db::connection& conn, qint64 item, int company);
// Whether a row was stored in the old container's form.
bool in_container_form(const QString& stored_path);

// The work copy one view opened: in a folder of its own (0700), removed
// with the object.
class letter_work_copy {
public:
    letter_work_copy();
    ~letter_work_copy();
    letter_work_copy(const letter_work_copy&) = delete;
    letter_work_copy& operator=(const letter_work_copy&) = delete;

    // The copy's path, written from `bytes` with the suffix of
    // `stored_path` on first use; empty when it cannot be written.
    QString file(const QByteArray& bytes, const QString& stored_path);
    // What the copy holds now (the user's saved edits); none before file()
    // or when it can no longer be read.
    std::optional<QByteArray> current() const;

private:
    struct folder;
    std::unique_ptr<folder> folder_;
    QString file_;
};

// Inside the reply's transaction: the item's kind-11 rows give way to one
// row (radif 0, attach empty, `letter.path`) holding `letter.bytes`.
void store_drafted_letter(db::connection& conn, int company, qint64 item, const stored_letter& letter);

}  // namespace automation::item_views
