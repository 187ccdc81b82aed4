/*
 * Maps the picture calls for a part onto the general page functions of imaging, which do the
 * reading, numbering and writing. Each call builds the page_owner afresh from the code and
 * company, and the reads turn the stored page into a picture_page; nothing is kept between calls.
 */
#include "stock/part_pictures.h"

#include "platform/imaging/page_series.h"
#include "stock/part_record.h"

namespace stock {
namespace {

// The calls below all address pages through this key. The trimming matches write_part and
// erase_part, so a code typed with blanks around it reaches the same pages.
imaging::page_owner owner(const QString& code, int company) {
    return {part_picture_kind, QStringLiteral("number"), code.trimmed(), company};
}

// No page stays none, but a page with empty bytes is passed on as a page, so a caller that needs
// an image has to test bytes as well.
std::optional<picture_page> as_part_page(const std::optional<imaging::stored_page>& p) {
    if (!p)
        return std::nullopt;
    return picture_page{p->radif, p->bytes};
}

}  // namespace

std::optional<picture_page> read_picture_page(db::connection& conn, const QString& code, int radif, int company) {
    return as_part_page(imaging::read_page(conn, owner(code, company), radif));
}

int last_picture_page(db::connection& conn, const QString& code, int company) {
    return imaging::last_page(conn, owner(code, company));
}

int picture_page_count(db::connection& conn, const QString& code, int company) {
    return imaging::page_count(conn, owner(code, company));
}

std::optional<picture_page> next_picture_page(db::connection& conn, const QString& code, int current, int company) {
    return as_part_page(imaging::page_after(conn, owner(code, company), current));
}

std::optional<picture_page> previous_picture_page(db::connection& conn, const QString& code, int current,
                                                  int company) {
    return as_part_page(imaging::page_before(conn, owner(code, company), current));
}

int add_picture_page(db::connection& conn, const QString& code, const QByteArray& bytes, int company,
                     imaging::page_guard* guard) {
    return imaging::add_page(conn, owner(code, company), bytes, guard);
}

bool replace_picture_page(db::connection& conn, const QString& code, int radif, const QByteArray& bytes,
                          int company, imaging::page_guard* guard) {
    return imaging::replace_page(conn, owner(code, company), radif, bytes, {}, guard);
}

bool delete_picture_page(db::connection& conn, const QString& code, int radif, int company,
                         imaging::page_guard* guard) {
    return imaging::delete_page(conn, owner(code, company), radif, guard);
}

}  // namespace stock
