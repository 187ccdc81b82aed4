#pragma once

#include "base_data/list_design.h"
#include "platform/db/record_stamp.h"

#include <QString>
#include <vector>

namespace db {
class connection;
}

namespace base_data {

// A grid row of a list window: the name (the future explain) and, in a
// numbered list, the code (the future number).
struct list_row {
    QString name;
    QString code;
    bool operator==(const list_row&) const = default;
};

// A row as it is written.
struct list_entry {
    QString explain;
    QString radif;
    QString number;
    bool operator==(const list_entry&) const = default;
};

// The entries of the list of `company`, in the order the window shows them,
// trimmed. With `stamp`, the stamp of the list's stored rows (every column),
// read in the same trip.
std::vector<list_row> load_list(db::connection& conn, const list_design& design, int company,
                                db::record_stamp* stamp = nullptr);

// The refusal of a save whose rows repeat a name (or, in a numbered list, a
// code); empty when the rows may be saved. Texts compare exactly as typed;
// blank names and codes repeat nothing.
QString duplicate_notice(const list_design& design, const std::vector<list_row>& rows);

// The radif of the row at `position` (from 0, blank rows counted).
QString radif_text(radif_rule rule, int position);

// A fee as the text of its numeric value: blanks, "," and the Persian
// thousands mark are ignored, Persian and Arabic digits read as digits, then
// the longest leading number (sign, digits, one decimal point, exponent) is
// taken; none gives "0". Written without a leading zero before the point and
// without trailing zeros: "12.50" gives "12.5", "0.5" ".5", "1,500" "1500".
QString normalise_fee(const QString& text);

// Replaces the fee of every row with a name by its normalised form (a fee
// list only); rows without a name keep theirs as typed.
void normalise_fees(const list_design& design, std::vector<list_row>& rows);

// What a save writes: one entry per row whose trimmed name is not empty, in
// grid order.
std::vector<list_entry> entries_to_write(const list_design& design, const std::vector<list_row>& rows);

// Replaces the list of `company` by `entries` in one transaction; on a
// database error the transaction is rolled back and the db_exception raised.
// With `stamp` (the list's as its window read it) the list is held against
// its stored rows under the write lock: when another workstation or program
// changed (or emptied) it since, nothing is written and the result says
// which; otherwise `stamp` becomes the list's as written.
db::stamp_check rewrite_list(db::connection& conn, const list_design& design, int company,
                             const std::vector<list_entry>& entries, db::record_stamp* stamp = nullptr);

}  // namespace base_data
