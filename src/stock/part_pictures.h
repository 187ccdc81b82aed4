#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace db {
class connection;
}

namespace stock {

// The pages of a part's pictures: rows of `pictures` of kind 40 under the
// part's code, numbered 1..n without gaps. Every change runs in one
// transaction with the bytes bound, so a failure leaves the pages as they
// were.

struct picture_page {
    int radif = 0;
    QByteArray bytes;
};

// The page `radif`; none when the part has no such row (an empty image is
// a page with no bytes).
std::optional<picture_page> read_picture_page(db::connection& conn, const QString& code, int radif, int company);
// The largest page number; 0 when the part has none.
int last_picture_page(db::connection& conn, const QString& code, int company);
int picture_page_count(db::connection& conn, const QString& code, int company);
// The page after `current`, else the part's last one; none when the part
// has no page or the page found holds no image.
std::optional<picture_page> next_picture_page(db::connection& conn, const QString& code, int current, int company);
// The page before `current`; none when there is none or it holds no image.
std::optional<picture_page> previous_picture_page(db::connection& conn, const QString& code, int current,
                                                  int company);

// Stores `bytes` as a new page after the last one; returns its number.
int add_picture_page(db::connection& conn, const QString& code, const QByteArray& bytes, int company);
// Stores `bytes` in place of page `radif` (as that page when it is gone).
void replace_picture_page(db::connection& conn, const QString& code, int radif, const QByteArray& bytes,
                          int company);
// Deletes page `radif` and numbers the later pages one lower. False, with
// nothing changed, when the part has no such page.
bool delete_picture_page(db::connection& conn, const QString& code, int radif, int company);

}  // namespace stock
