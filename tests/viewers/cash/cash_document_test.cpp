/*
 * Checks the helpers that turn stored cash documents into display text and grid rows. Decimals go
 * through the amount formatters in shown and focused form, and settled rows get their invoice kind
 * from in-memory values alone. The last test writes rows to the database, reads one document back
 * through settled_invoices and hands that single list to both sales_rows and purchase_rows, so it
 * is the one that needs the fixture.
 */
#include "viewer_fixture.h"

#include "platform/db/connection.h"
#include "platform/report/number_format.h"
#include "viewers/cash/cash_document.h"

#include <gtest/gtest.h>

using namespace viewers::cash;

namespace {

class cash_document_test : public viewer_test {};

// Whole amounts turn zero into an empty text, while currency amounts keep it as 0.0. Currency
// keeps at most two decimals and rounds the half upwards: 1234.567 gives 1,234.57 and 0.005 gives
// 0.01, but 1234.5 is not padded to 1,234.50.
TEST(cash_document, the_amount_boxes_group_when_shown_and_show_plain_digits_while_focused) {
    struct row {
        const char* value;
        bool currency;
        const char* shown;
        const char* focused;
    } rows[] = {
        {"1500", false, "1,500", "1500"},
        {"0", false, "", ""},
        {"1234567890", false, "1,234,567,890", "1234567890"},
        {"1234.567", true, "1,234.57", "1234.57"},
        {"1234.5", true, "1,234.5", "1234.5"},
        {"0", true, "0.0", "0.0"},
        {"0.005", true, "0.01", "0.01"},
    };
    for (const row& r : rows) {
        const db::decimal v = db::decimal::from_text(QString::fromLatin1(r.value));
        // Both formatters have the same signature, so the row can pick one by pointer; the second
        // argument of the call says whether the box has the focus.
        const auto text = r.currency ? &currency_amount_text : &whole_amount_text;
        EXPECT_EQ(text(v, false), QString::fromLatin1(r.shown)) << r.value;
        EXPECT_EQ(text(v, true), QString::fromLatin1(r.focused)) << r.value;
    }
}

TEST(cash_document, a_whole_amount_is_grouped_as_its_pattern_groups_it) {
    // The whole amounts up to 15 digits are written straight from their
    // digits; the text is the pattern's, at every group boundary.
    for (const char* value : {"1", "9", "10", "99", "100", "999", "1000", "1001", "99999", "100000", "123456",
                              "1234567", "10000000", "900000000000", "999999999999999", "1000000000000000"}) {
        // The values lie on both sides of the group boundaries, such as 999 and 1000. The last has
        // 16 digits, one more than the direct path takes, so the handover to the pattern is
        // compared as well.
        const db::decimal v = db::decimal::from_text(QString::fromLatin1(value));
        EXPECT_EQ(whole_amount_text(v, false), report::format_decimal(v, QStringLiteral("###,###"))) << value;
        EXPECT_EQ(whole_amount_text(v, true), report::format_decimal(v, QStringLiteral("######"))) << value;
        // Comparing with the input itself keeps this check independent of format_decimal.
        EXPECT_EQ(whole_amount_text(v, true), QString::fromLatin1(value)) << value;
    }
    EXPECT_EQ(whole_amount_text(db::decimal::from_text(QStringLiteral("999999999999999")), false),
              QStringLiteral("999,999,999,999,999"));
    EXPECT_EQ(whole_amount_text(db::decimal::from_text(QStringLiteral("100000")), false), QStringLiteral("100,000"));
}

// Sales give odd kinds and purchases even ones. The flags are stored as -1 for true: F1 with both
// flags set gives 5, with only the return flag 7, and with only the year flag no kind.
TEST(cash_document, a_settled_row_names_its_invoice_kind_by_side_year_and_return) {
    struct row {
        const char* forosh;
        const char* kharid;
        int year, is_return;
        int kind;  // 0: none in this year's database
    } rows[] = {
        {"F1", "", 0, 0, 1}, {"F1", "", 0, -1, 7}, {"F1", "", -1, -1, 5}, {"F1", "", -1, 0, 0},
        {"", "12", 0, 0, 2}, {"", "12", 0, -1, 8}, {"", "12", -1, -1, 6}, {"", "12", -1, 0, 0},
    };
    for (const row& r : rows) {
        settled_invoice s;
        s.forosh = QString::fromLatin1(r.forosh);
        s.kharid = QString::fromLatin1(r.kharid);
        s.year = r.year;
        s.no_kharid_forosh = r.is_return;
        EXPECT_EQ(invoice_kind(s).value_or(0), r.kind) << r.forosh << r.kharid << r.year << r.is_return;
    }
}

TEST_F(cash_document_test, the_settled_invoices_of_one_document_split_into_the_sales_and_purchase_grids) {
    const char* insert =
        "INSERT INTO nagad_sanad_factor (serial, no_sanad, forosh, kharid, number_check, amount, year, "
        "no_kharid_forosh, company) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The first four rows belong to receipt 40 of company 1. The one with a blank number is still
    // read, which makes four, but it reaches neither grid; the row with F2 and 13 reaches both.
    const QVariantList rows[] = {
        {40, 1, QStringLiteral(" F1 "), QString(), QString(), 500, 0, 0, 1},
        {40, 1, QString(), QStringLiteral("12"), QString(), 300, -1, -1, 1},
        {40, 1, QStringLiteral("F2"), QStringLiteral("13"), QStringLiteral("CH9"), 200, 0, -1, 1},
        {40, 1, QStringLiteral("  "), QString(), QString(), 7, 0, 0, 1},
        {40, 2, QStringLiteral("P"), QString(), QString(), 9, 0, 0, 1},   // a payment of the same number
        {40, 1, QStringLiteral("X"), QString(), QString(), 9, 0, 0, 2},   // another company
        {41, 1, QStringLiteral("Y"), QString(), QString(), 9, 0, 0, 1},
    };
    for (const QVariantList& r : rows)
        db().exec(QString::fromLatin1(insert), r);
    const std::vector<settled_invoice> paid = settled_invoices(db(), cash_receipt(), 40, 1);
    ASSERT_EQ(paid.size(), 4u);
    // The columns are number, amount, year flag and return flag, and " F1 " comes out trimmed.
    // Passing true, as below, puts the cheque number in front.
    EXPECT_EQ(sales_rows(paid), (std::vector<QStringList>{{"F1", "500", "0", "0"}, {"F2", "200", "0", "-1"}}));
    EXPECT_EQ(purchase_rows(paid), (std::vector<QStringList>{{"12", "300", "-1", "-1"}, {"13", "200", "0", "-1"}}));
    EXPECT_EQ(sales_rows(paid, true)[1], (QStringList{"CH9", "F2", "200", "0", "-1"}));
    EXPECT_TRUE(settled_invoices(db(), cash_receipt(), 99, 1).empty());
}

}  // namespace
