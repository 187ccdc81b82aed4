/*
 * Checks how typed approved quantities are turned into decimals, and what read_request returns for
 * display from stored requests: totals, approved cells and whether the request was found. The
 * first test needs no database; the second writes requests through the fixture and reads them back
 * by kind, number and company.
 */
#include "request_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "viewers/requests/request_record.h"

#include <gtest/gtest.h>

using namespace viewers::requests;

namespace {

class request_record_test : public request_test {};

TEST(request_record, an_approved_quantity_is_read_exactly_to_two_places) {
    // Halves round up here, 2.345 to 2.35, unlike the half-to-even of the purchase line grid. Text
    // without digits counts as zero, and reading stops at a second point, so "1.2.3" gives 1.2.
    const std::pair<const char*, const char*> rows[] = {
        {"10", "10"},     {"1,250", "1250"}, {"1,250.5", "1250.5"}, {"2.345", "2.35"}, {"2.344", "2.34"},
        {".5", "0.5"},    {"12.", "12"},     {"", "0"},             {",", "0"},        {"..", "0"},
        {"1.2.3", "1.2"}, {"999999999", "999999999"},
    };
    for (const auto& [typed, value] : rows)
        EXPECT_EQ(approved_quantity(QString::fromLatin1(typed)), db::decimal::from_text(QString::fromLatin1(value)))
            << typed;
}

TEST_F(request_record_test, the_totals_keep_one_or_two_places_and_a_zero_approval_shows_empty) {
    struct row {
        std::vector<line> lines;
        const char* total;
        const char* total_ok;
        const char* first_ok_cell;
    };
    // The whole sum 12 + 3 still shows one place, "15.0"; 1000 + 234.5 gives "1,234.5", and a
    // second place appears only when needed, as in "1,234.56". The cell itself shows a plain "12".
    const row rows[] = {
        {{{1, QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("12")},
          {2, QStringLiteral("B"), QStringLiteral("3"), QStringLiteral("0")}},
         "15.0", "12.0", "12"},
        {{{1, QStringLiteral("A"), QStringLiteral("1000"), QStringLiteral("1234.56")},
          {2, QStringLiteral("B"), QStringLiteral("234.5"), QStringLiteral("0")}},
         "1,234.5", "1,234.56", "1,234.56"},
    };
    // The requests of earlier cases stay in the database, so each case takes the next number.
    qint64 serial = 50;
    for (const row& r : rows) {
        request(true, serial, r.lines);
        const request_screen s = read_request(db(), goods_kind(), serial, 1);
        ASSERT_TRUE(s.found);
        EXPECT_EQ(s.total, QString::fromLatin1(r.total)) << serial;
        EXPECT_EQ(s.total_ok, QString::fromLatin1(r.total_ok)) << serial;
        EXPECT_EQ(s.lines[0].cells[approved_cell], QString::fromLatin1(r.first_ok_cell)) << serial;
        EXPECT_EQ(s.lines[1].cells[approved_cell], QString()) << serial;
        ++serial;
    }
    // Another company's request of the same number, and the other kind's, are not this one.
    request(true, 60, {{1, QStringLiteral("A"), QStringLiteral("1")}}, 2);
    // Number 61 exists only as a purchase request, and 60 only under company 2.
    request(false, 61, {{1, QStringLiteral("A"), QStringLiteral("1")}});
    EXPECT_FALSE(read_request(db(), goods_kind(), 60, 1).found);
    EXPECT_FALSE(read_request(db(), goods_kind(), 61, 1).found);
    // Finding 61 as a purchase request proves that the row is there, so the goods lookup above
    // missed it because of its kind.
    EXPECT_TRUE(read_request(db(), purchase_kind(), 61, 1).found);
}

}  // namespace
