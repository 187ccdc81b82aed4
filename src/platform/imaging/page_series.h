#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class connection;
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

// Stores `bytes` as a new page after the last one; returns its number.
int add_page(db::connection& conn, const page_owner& owner, const QByteArray& bytes);
// Stores `bytes` in place of page `radif` (as that page when it is gone),
// with `columns` written beside them.
void replace_page(db::connection& conn, const page_owner& owner, int radif, const QByteArray& bytes,
                  const page_columns& columns = {});
// Deletes page `radif` and numbers the later pages one lower. False, with
// nothing changed, when the owner has no such page.
bool delete_page(db::connection& conn, const page_owner& owner, int radif);

// The page counter of a series: "2 از 5" (page 2 of 5).
QString page_counter(int page, int count);

}  // namespace imaging
