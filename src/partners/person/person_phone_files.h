#pragma once

#include "platform/messaging/recipients.h"

#include <QString>
#include <vector>

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

// The phone grid of a partner written out for outside fax programs: a phone
// book for the fax program and a recipient list the fax sender opens.
namespace partners {

struct phone_line {
    QString number;
    QString place;
    bool operator==(const phone_line&) const = default;
};

// The phone grid's rows (number, place), each trimmed, in grid order.
std::vector<phone_line> phone_grid_lines(const ui::item_grid& grid);

// The lines a phone book keeps: each distinct (number, place) once, in the
// order first met, without the numbers that two or more stored phone rows of
// the company hold. One query, over the grid's numbers only.
std::vector<phone_line> phone_book_lines(db::connection& conn, int company, const std::vector<phone_line>& lines);

// The phone book's bytes: "place,number" per line, each ended by CR LF, in the
// Persian ANSI code page (Windows-1256).
QByteArray phone_book_text(const std::vector<phone_line>& lines);

inline const QString phone_book_file = QStringLiteral("input_fax.txt");

// The fax sender's recipients of the grid: each distinct number once, no
// name, in the order first met.
std::vector<messaging::recipient> fax_list_rows(const std::vector<phone_line>& lines);

inline const QString created_word = QStringLiteral(" ايجاد گرديد ");

// What the two buttons beside the phone grid do, with the notice they end
// with: the grid reduced to the phone book's lines and the book written into
// `folder` (the notice names it), or the fax list file written into the
// export folder under its dated name (the senders' notice when the user has
// no export folder). A file that cannot be written gives the senders' save
// failure notice and leaves the grid as it was. Raises db_error.
QString write_phone_book(db::connection& conn, int company, ui::item_grid& grid, const QString& folder);
QString write_fax_list(db::connection& conn, const ui::item_grid& grid, const QString& export_folder, int hour,
                       int minute);

}  // namespace partners
