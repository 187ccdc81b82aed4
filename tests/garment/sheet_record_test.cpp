/*
 * Checks two functions of the sheet record, list_step and fits_column, through tables of cases,
 * with no database and the failing case named in the message.
 */
#include "garment/sheet/sheet_record.h"

#include <gtest/gtest.h>

using namespace garment;

namespace {

TEST(sheet_record, list_mode_walks_the_search_result_from_its_current_row) {
    // The expected results below are indexes into this list, not serials: stepping on from 7 gives
    // 2, which is sheet 12.
    const std::vector<qint64> found{3, 7, 12};
    struct row {
        const char* name;
        int current;
        qint64 shown;
        list_move move;
        int expected;
    };
    for (const row& r : std::vector<row>{
             {"next from 7", 1, 7, list_move::next, 2},
             {"next past the end stays on the last", 2, 12, list_move::next, 2},
             {"previous from 12", 2, 12, list_move::previous, 1},
             {"previous from 7", 1, 7, list_move::previous, 0},
             {"previous past the start stays on the first", 0, 3, list_move::previous, 0},
             {"first whatever is shown", 1, 7, list_move::first, 0},
             {"last whatever is shown", 0, 3, list_move::last, 2},
             // A sheet shown that is not in the list: the first number above it.
             {"next from a sheet outside the list", 0, 5, list_move::next, 1},
         })
        EXPECT_EQ(list_step(found, r.current, r.shown, r.move), r.expected) << r.name;
    // An empty list has no row to go to; -1 keeps that apart from index 0, the first row.
    EXPECT_EQ(list_step({}, 0, 3, list_move::next), -1);
}

// The whole digits allowed are precision minus scale: numeric(12, 5) has 7, so 9999999.99 fits and
// 10000000 does not. Rounding comes first, so 999999999999.5 at scale 0 becomes a thirteen-digit
// number and is refused.
TEST(sheet_record, a_figure_fits_a_numeric_column_by_its_whole_digits_after_rounding) {
    using db::decimal;
    using namespace db::types;
    struct row {
        const char* value;
        db::column_type type;
        bool fits;
    };
    for (const row& r : std::vector<row>{{"9999999.99", numeric(12, 5), true},
                                         {"10000000", numeric(12, 5), false},
                                         {"999999999999.4", numeric(12), true},
                                         {"999999999999.5", numeric(12), false},
                                         {"-9999999999999.99", numeric(15, 2), true},
                                         {"0.001", numeric(15, 2), true},
                                         {"123456789012345", varchar(20), true}})
        EXPECT_EQ(fits_column(decimal::from_text(QString::fromLatin1(r.value)), r.type), r.fits) << r.value;
}

}  // namespace
