#pragma once

#include "platform/db/record_stamp.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class connection;
}
namespace browse {
struct prompts;
}

namespace imaging {

// The numbered pages one owner keeps in `pictures`: rows of one kind
// (`no_sanad`) under the owner's key column (`number` for a part's code,
// `sanad` for a partner's numeric code), numbered 1..n in `radif` without
// gaps. Every change runs in one transaction under the table's write lock
// with the bytes bound, so two workstations never take one page number and
// a failure leaves the pages as they were. The attached files of
// `data_public` are such a series too (numbered from 0, bytes in `data`).
struct page_owner {
    int kind = 0;
    QString key_column;  // a plain column name of the table
    QVariant key;
    int company = 0;
    QString table = QStringLiteral("pictures");
    QString bytes_column = QStringLiteral("picture");
};
// Further columns a stored page is written with: plain column names and values.
using page_columns = std::vector<std::pair<QString, QVariant>>;

struct stored_page {
    int radif = 0;
    QByteArray bytes;
};

// The page `radif`; none when the owner has no such row (an empty image is
// a page with no bytes).
std::optional<stored_page> read_page(db::connection& conn, const page_owner& owner, int radif);
// The largest page number; 0 when the owner has none.
int last_page(db::connection& conn, const page_owner& owner);
int page_count(db::connection& conn, const page_owner& owner);
// The page after `current`, else the owner's last one; none when the owner
// has no page or the page found holds no image.
std::optional<stored_page> page_after(db::connection& conn, const page_owner& owner, int current);
// The page before `current`; none when there is none or it holds no image.
std::optional<stored_page> page_before(db::connection& conn, const page_owner& owner, int current);

// What a change of the pages is held against: the rows `reads` read (their
// record's stamp statements, the head first, which cover the pages by the
// digest of their bytes taken on the database, md5(): the embedded database
// has it too) as the window's stamp `read` says it saw them.
// The change reads them again in its own transaction, under its lock, in the
// trip that takes it: a page named by its number is thus the very page the
// window showed, never one a delete elsewhere moved there. When they differ
// nothing is written and `found` says how; once written, `now` is their
// stamp as written, for the window's next change. Without a guard (or with
// no stamp taken) the change is made as asked.
struct page_guard {
    std::vector<db::sent_statement> reads;
    db::record_stamp read;
    db::stamp_check found = db::stamp_check::same;
    db::record_stamp now;
};

// The record a tab's pages belong to, as its window read it: the record's
// stamp statements (which cover the pages by number and digest), the stamp
// the window holds for the record of `key` (none: not the record shown, the
// change then made as asked), where the stamp as written goes after a page
// write, and how the window reads the record again.
struct page_record {
    std::function<std::vector<db::sent_statement>(const QString& key)> stamp_reads;
    std::function<std::optional<db::record_stamp>(const QString& key)> stamp_held;
    std::function<void(const QString& key, const db::record_stamp& written)> restamp;
    std::function<void()> reread;

    enum class outcome { done, refused, read_again };
    // Runs `change` held against the record of `key` and hands the stamp as
    // written on. Refused: nothing was written, and the user is asked, with
    // the changed or deleted sentence of a save (of a delete: `removing`),
    // whether to read the record again; read_again when he wanted it.
    outcome hold(const QString& key, const browse::prompts& ask, bool removing,
                 const std::function<void(page_guard*)>& change) const;
};

// Stores `bytes` as a new page after the last one; returns its number, 0
// when `guard` refused it.
int add_page(db::connection& conn, const page_owner& owner, const QByteArray& bytes, page_guard* guard = nullptr);
// Stores `bytes` in place of page `radif` (as that page when it is gone),
// with `columns` written beside them. False when `guard` refused it.
bool replace_page(db::connection& conn, const page_owner& owner, int radif, const QByteArray& bytes,
                  const page_columns& columns = {}, page_guard* guard = nullptr);
// Deletes page `radif` and numbers the later pages one lower. False, with
// nothing changed, when the owner has no such page or `guard` refused it.
bool delete_page(db::connection& conn, const page_owner& owner, int radif, page_guard* guard = nullptr);

// The page counter of a series: "2 از 5" (page 2 of 5).
QString page_counter(int page, int count);

}  // namespace imaging
