/*
 * Stores stock receipts and issues in the test database, reads each one back with
 * read_stock_document and compares the resulting screen, cell by cell, with the text a viewer has
 * to show. The kind passed to the read decides the document searched for, the columns of a line
 * and the wording of the captions. The last test skips the database and checks the two functions
 * that work on quantities as text.
 */
#include "viewer_fixture.h"

#include "platform/db/connection.h"
#include "viewers/stock/stock_document.h"

#include <gtest/gtest.h>

using namespace viewers::stock;

namespace {

class stock_document_test : public viewer_test {
protected:
    // A line is a plain list of cells, so the column is found by the field's position in
    // line_fields(kind). The kind has to be the one the screen was read with; a field that kind
    // lacks gives index -1 and no cell.
    QString cell(const stock_screen& s, int line, const char* field, const stock_kind& kind = receipt_kind()) {
        return s.lines.at(line).at(line_fields(kind).indexOf(QString::fromLatin1(field)));
    }
};

TEST_F(stock_document_test, lines_come_in_radif_order_with_their_total_and_their_serials_by_position) {
    store_document(1, 125, {QStringLiteral("12"), QStringLiteral("0.5"), QStringLiteral("3")});
    // The first line's radif is made the largest: lines follow radif, and the
    // serials follow the line's position in that order, not its radif.
    db().exec(QStringLiteral("UPDATE stock_book_radif SET radif = 9 WHERE part = 'L1'"));
    // The entry in the middle has no outgoing serial. It still has to keep its place, giving
    // "A;;C" and not "A;C", so that each outgoing serial stays level with its incoming one.
    for (auto [entry, out] : {std::pair{1, "A"}, std::pair{2, ""}, std::pair{3, "C"}})
        serial_entry(1, 125, QStringLiteral("L2"), 1, entry, QString::fromLatin1(out));
    // This entry and the next share position 2 with L3, but one differs in part and the other in
    // document kind. If either were ignored in the match, a serial would show up in L3's cells,
    // which are expected empty below.
    serial_entry(1, 125, QStringLiteral("OTHER"), 2, 1, QStringLiteral("Z"));  // another part at line 2
    serial_entry(2, 125, QStringLiteral("L3"), 2, 1, QStringLiteral("Y"));     // an issue's entry

    const stock_screen s = read_stock_document(db(), receipt_kind(), 125, 1);
    ASSERT_TRUE(s.found);
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(cell(s, 0, "part"), QStringLiteral("L2"));
    EXPECT_EQ(cell(s, 1, "part"), QStringLiteral("L3"));
    EXPECT_EQ(cell(s, 2, "part"), QStringLiteral("L1"));
    EXPECT_EQ(cell(s, 0, "quantity"), QStringLiteral("0.5"));
    EXPECT_EQ(cell(s, 2, "quantity"), QStringLiteral("12"));
    // The same 12 is "12" in quantity but keeps a leading space in quantity_first.
    EXPECT_EQ(cell(s, 2, "quantity_first"), QStringLiteral(" 12"));
    // 12 + 0.5 + 3.
    EXPECT_EQ(s.total, QStringLiteral("15.5"));
    EXPECT_EQ(cell(s, 0, "serial_out"), QStringLiteral("A;;C"));
    EXPECT_EQ(cell(s, 0, "serial_in"), QStringLiteral("i1;i2;i3"));
    for (const char* f : {"serial_in", "serial_out", "date1", "date2", "attach"}) {
        EXPECT_EQ(cell(s, 1, f), QString()) << f;
        EXPECT_EQ(cell(s, 2, f), QString()) << f;
    }
    EXPECT_EQ(s.head.partner_caption, QStringLiteral("فروشنده"));
    EXPECT_EQ(s.head.invoice_caption, QStringLiteral("سريال خريد"));
    EXPECT_EQ(s.head.kharid_forosh, QString());
    EXPECT_EQ(s.head.attach, QStringLiteral(" شرح "));
}

TEST_F(stock_document_test, captions_follow_the_nature_and_the_invoice_kind_of_each_viewer) {
    struct row {
        int kind;
        const char* nature;
        int no_kharid_forosh;
        const char* partner;
        const char* invoice;
    };
    // Each kind is tried once with its own nature and once with the opposite one as a return. Two
    // natures are padded with spaces, which must not change the captions.
    const row rows[] = {
        {1, " خريدهاي داخلي ", 0, "فروشنده", "سريال خريد"},
        {1, "فروش", 3, "تحويل دهنده", "مرجوعي فروش"},
        {2, " فروش ", 0, "خريدار", "سريال فروش"},
        {2, "خريدهاي داخلي", 1, "تحويل گيرنده", "مرجوعي خريد"},
    };
    // Every row gets its own serial, 1 to 4, so the issue in the third row is the document read
    // again as serial 3 after the loop.
    qint64 serial = 1;
    for (const row& r : rows) {
        store_document(r.kind, serial, {QStringLiteral("15")}, 1, QString::fromUtf8(r.nature));
        db().exec(QStringLiteral("UPDATE stock_book SET no_kharid_forosh = ?, kharid_forosh = 7 WHERE serial = ? "
                                 "AND no_sanad = ?"),
                  {r.no_kharid_forosh, serial, r.kind});
        const stock_kind& kind = r.kind == 1 ? receipt_kind() : issue_kind();
        const stock_screen s = read_stock_document(db(), kind, serial, 1);
        EXPECT_EQ(s.head.partner_caption, QString::fromUtf8(r.partner)) << serial;
        EXPECT_EQ(s.head.invoice_caption, QString::fromUtf8(r.invoice)) << serial;
        EXPECT_EQ(s.head.kharid_forosh, QStringLiteral("7"));
        // A whole total still shows one decimal, unlike a whole quantity in a cell.
        EXPECT_EQ(s.total, QStringLiteral("15.0"));
        ++serial;
    }
    // The issue trims its remarks and keeps each line's part in part_first.
    const stock_screen issue = read_stock_document(db(), issue_kind(), 3, 1);
    EXPECT_EQ(issue.head.attach, QStringLiteral("شرح"));
    EXPECT_EQ(cell(issue, 0, "part_first", issue_kind()), QStringLiteral("L1"));
}

TEST_F(stock_document_test, a_zero_quantity_shows_empty_and_a_missing_document_is_not_found) {
    // The zero line shows as an empty cell and adds nothing, so the total equals the other line:
    // 1234.5, grouped as "1,234.5".
    store_document(1, 5, {QStringLiteral("0"), QStringLiteral("1234.5")});
    const stock_screen s = read_stock_document(db(), receipt_kind(), 5, 1);
    EXPECT_EQ(cell(s, 0, "quantity"), QString());
    EXPECT_EQ(cell(s, 1, "quantity"), QStringLiteral("1,234.5"));
    EXPECT_EQ(s.total, QStringLiteral("1,234.5"));
    // These three reads each change one part of the key that found the document above: the serial,
    // the kind, then the last argument.
    EXPECT_FALSE(read_stock_document(db(), receipt_kind(), 999, 1).found);
    EXPECT_FALSE(read_stock_document(db(), issue_kind(), 5, 1).found);
    EXPECT_FALSE(read_stock_document(db(), receipt_kind(), 5, 2).found);
}

TEST_F(stock_document_test, an_edited_quantity_keeps_its_point_and_the_total_follows_the_cells) {
    // A whole number gains a trailing point, and a longer fraction is rounded to two places, 1.256
    // to 1.26.
    EXPECT_EQ(edited_quantity(QStringLiteral("12")), QStringLiteral("12."));
    EXPECT_EQ(edited_quantity(QStringLiteral("1.256")), QStringLiteral("1.26"));
    // The total must accept what editing leaves in the cells: "12." counts as 12 and an empty cell
    // as nothing, so 12 + 0.5 + 3 gives 15.5.
    EXPECT_EQ(quantity_total({QStringLiteral("12."), QStringLiteral("0.5"), QStringLiteral("3"), QString()}),
              QStringLiteral("15.5"));
}

}  // namespace
