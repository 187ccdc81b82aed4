/*
 * Checks the reads of the stock book: lines joined with their head and the names looked up for it,
 * and the serial entries of one document. The fixture creates the tables but no rows; the tests of
 * the joined list build documents with document() and line() and read them mostly through run(),
 * which selects by kind and number while the company goes in as a separate argument. Documents
 * with the same number under another kind or company are planted to show that they stay out.
 */
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "schema/stock_book_routines.h"
#include "support/test_db.h"
#include "support/name_tables.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"

#include <gtest/gtest.h>

using namespace db::types;

namespace {

class stock_book_stk_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        schema::declare_stock_book_tables(c);
        test_support::declare_name_tables(c);
        schema::ensure_schema(conn(), c);
    }
    void document(int company, int kind, qint64 serial, const QString& person = QStringLiteral("P1")) {
        conn().exec(QStringLiteral("INSERT INTO stock_book (serial, no_sanad, company, date, person, stock, in_out) "
                                   "VALUES (?, ?, ?, '1403/01/05', ?, 'S1', 'x')"),
                    {serial, kind, company, person});
    }
    void line(int company, int kind, qint64 serial, int radif, const QString& part, const char* quantity) {
        conn().exec(QStringLiteral("INSERT INTO stock_book_radif (serial, no_sanad, company, radif, part, center, "
                                   "projeh, i_quantity) VALUES (?, ?, ?, ?, ?, 'C1', '', ?)"),
                    {serial, kind, company, radif, part, QString::fromLatin1(quantity)});
    }
    // The prefix s. is the alias of the head table inside the routine's own query, so these column
    // names depend on that alias.
    db::row_set run(int kind, qint64 serial, int company) {
        db::condition c;
        c.equal(QStringLiteral("s.no_sanad"), kind).equal(QStringLiteral("s.serial"), serial);
        return schema::stock_book_stk(conn(), c, company);
    }
};

TEST_F(stock_book_stk_test, gives_one_row_per_line_with_its_head_and_the_names_of_its_own_company) {
    conn().exec(QStringLiteral("INSERT INTO stock_part (number, name, company) VALUES ('A', 'پيچ', 1), ('A', 'other', 2)"));
    conn().exec(QStringLiteral("INSERT INTO file_person (serial, name, family, no_person, company) "
                               "VALUES ('P1', ' علي ', 'رضايي', 1, 1)"));
    conn().exec(QStringLiteral("INSERT INTO stock_stock (serial, name, company) VALUES ('S1', 'انبار يك', 1)"));
    conn().exec(QStringLiteral("INSERT INTO center (center_code, center_name, company) VALUES ('C1', 'مركز', 1)"));
    document(1, 1, 125);
    line(1, 1, 125, 2, QStringLiteral("A"), "0.5");
    line(1, 1, 125, 1, QStringLiteral("B"), "12");
    document(1, 2, 125);  // an issue of the same number
    line(1, 2, 125, 1, QStringLiteral("A"), "7");
    document(2, 1, 125);  // another company's receipt of the same number
    line(2, 1, 125, 1, QStringLiteral("A"), "9");

    const db::row_set rows = run(1, 125, 1);
    ASSERT_EQ(rows.record_count(), 2);
    const std::vector<QVariantList>& r = rows.rows();
    auto at = [&](int row, const char* column) { return r[row].value(rows.column_index(QString::fromLatin1(column))); };
    EXPECT_EQ(at(0, "radif").toInt(), 1);
    // Part B has no stock_part row; its line must still be listed, with an empty name, rather than
    // drop out of the join.
    EXPECT_EQ(at(0, "part").toString(), QStringLiteral("B"));
    EXPECT_EQ(at(0, "part_name").toString(), QString());  // no such part
    EXPECT_EQ(at(1, "part_name").toString(), QStringLiteral("پيچ"));
    // Both sides become decimals, so the check does not depend on the type in which a back end
    // returns the figure.
    EXPECT_EQ(db::decimal::from_variant(at(1, "i_quantity")), db::decimal::from_text(u"0.5"));
    // The given name is stored with blanks around it; the result has just one blank between the
    // two names.
    EXPECT_EQ(at(0, "person_name").toString(), QStringLiteral("علي رضايي"));
    EXPECT_EQ(at(0, "no_person").toInt(), 1);
    EXPECT_EQ(at(0, "stock_name").toString(), QStringLiteral("انبار يك"));
    EXPECT_EQ(at(0, "center_name").toString(), QStringLiteral("مركز"));
    EXPECT_EQ(at(0, "projeh_name").toString(), QString());
    // document() gives no such date, and the expected value is the blank date mask, not an empty
    // string.
    EXPECT_EQ(at(0, "date_distribute").toString(), QStringLiteral("    /  /  "));
    EXPECT_EQ(at(0, "serial").toLongLong(), 125);

    EXPECT_EQ(run(2, 125, 1).record_count(), 1);
    EXPECT_EQ(run(1, 999, 1).record_count(), 0);
    EXPECT_EQ(run(1, 125, 3).record_count(), 0);
}

TEST_F(stock_book_stk_test, takes_a_number_beyond_32_bits_and_a_quoted_value_as_bound_values) {
    // Above 4294967295, the largest unsigned 32-bit value; a lookup cut to 32 bits would search
    // for 705032704 and miss the row.
    const qint64 big = 5000000000LL;
    // The quote would end the literal early if the value were pasted into the SQL text.
    document(1, 1, big, QStringLiteral("O'R"));
    line(1, 1, big, 1, QStringLiteral("A"), "3");
    EXPECT_EQ(run(1, big, 1).record_count(), 1);
    db::condition c;
    c.equal(QStringLiteral("s.person"), QStringLiteral("O'R"));
    EXPECT_EQ(schema::stock_book_stk(conn(), c, 1).record_count(), 1);
}

TEST_F(stock_book_stk_test, reads_the_serial_entries_of_a_document_in_line_and_entry_order) {
    conn().exec(QStringLiteral("INSERT INTO stock_book_serial (company, no_sanad, serial, part, radif_sanad, radif, "
                               "serial_out) VALUES (1, 1, 125, 'A', 1, 2, 'B'), (1, 1, 125, 'A', 1, 1, 'A'), "
                               "(1, 2, 125, 'A', 1, 1, 'X'), (2, 1, 125, 'A', 1, 1, 'Y'), (1, 1, 125, 'C', 2, 1, 'C')"));
    // Three of the five entries belong to kind 1 of company 1. Sorted by document line and entry
    // they read A, B, C, though B was inserted before A.
    const db::row_set rows = schema::stock_book_serials(conn(), 1, 125, 1);
    ASSERT_EQ(rows.record_count(), 3);
    // Column 3, counted from 0, holds serial_out; the check goes by position, so a new column
    // ahead of it would shift it.
    EXPECT_EQ(rows.rows()[0].value(3).toString(), QStringLiteral("A"));
    EXPECT_EQ(rows.rows()[1].value(3).toString(), QStringLiteral("B"));
    EXPECT_EQ(rows.rows()[2].value(3).toString(), QStringLiteral("C"));
}

}  // namespace
