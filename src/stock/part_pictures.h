#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace db {
class connection;
}
namespace imaging {
struct page_guard;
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

// Each change is held against `guard` when there is one (imaging::page_guard):
// refused, with nothing written, when the part or its pages are no longer
// those the window read.
// Stores `bytes` as a new page after the last one; returns its number (0:
// refused).
int add_picture_page(db::connection& conn, const QString& code, const QByteArray& bytes, int company,
                     imaging::page_guard* guard = nullptr);
// Stores `bytes` in place of page `radif` (as that page when it is gone).
// False when refused.
bool replace_picture_page(db::connection& conn, const QString& code, int radif, const QByteArray& bytes,
                          int company, imaging::page_guard* guard = nullptr);
// Deletes page `radif` and numbers the later pages one lower. False, with
// nothing changed, when the part has no such page or the guard refused it.
bool delete_picture_page(db::connection& conn, const QString& code, int radif, int company,
                         imaging::page_guard* guard = nullptr);

}  // namespace stock
