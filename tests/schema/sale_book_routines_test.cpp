/*
 * Compares two ways of reading sale book documents: the joined list read whole, and the same data
 * read as one head row plus lines handed one by one to a callback. The fixture fills a small book
 * in which several documents share one number, so a query that forgets the document kind or the
 * company picks up wrong rows. One condition object goes to the three reads, and their results are
 * matched cell by cell. A second test does the same for the serial entries of one document.
 */
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "schema/sale_book_routines.h"
#include "support/name_tables.h"
#include "support/test_db.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"

#include <gtest/gtest.h>

namespace {

// A return of this year and one of an earlier year under one number, an
// invoice beside them, another company's return, with the names they join.
class sale_book_reads_test : public test_support::db_test {
protected:
    // The base set-up comes first because conn() is used right after it, and the tables must exist
    // before the first INSERT.
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        schema::declare_sale_book_tables(c);
        test_support::declare_name_tables(c);
        schema::ensure_schema(conn(), c);
        // Part A exists in both companies under different names, so a join on the part number
        // alone would double the rows of A.
        conn().exec(QStringLiteral("INSERT INTO stock_part (number, name, company) VALUES ('A', 'پيچ', 1), "
                                   "('B', 'مهره', 1), ('A', 'other', 2)"));
        conn().exec(QStringLiteral("INSERT INTO file_person (serial, name, family, no_person, company) "
                                   "VALUES ('P1', ' علي ', 'رضايي', 1, 1), ('P2', 'حسن', 'كريمي', 2, 1)"));
        conn().exec(QStringLiteral("INSERT INTO stock_stock (serial, name, company) VALUES ('S1', 'انبار يك', 1)"));
        // Kind 8 goes in before kind 6, so the later check for kind 6 as the first head cannot
        // pass by insertion order.
        head(1, 8, 40, "P1", "'F8'");
        head(1, 6, 40, "P2", "NULL");
        head(1, 2, 40, "P1", "'F2'");
        head(2, 8, 40, "P1", "'X'");
        line(1, 8, 40, 3, "A", "-2", "-5000");
        line(1, 8, 40, 1, "B", "-1.25", "-125");
        line(1, 6, 40, 2, "A", "-4", "-8000");
        line(1, 6, 40, 1, " A ", "3", "900");  // not returned: no quantity below 0
        line(1, 2, 40, 1, "A", "6", "12000");
        line(2, 8, 40, 1, "A", "-9", "-9");
    }
    // The factor is spliced into the SQL as text, so callers pass a quoted literal or the word
    // NULL; the other arguments are bound.
    void head(int company, int kind, qint64 serial, const char* person, const char* factor) {
        conn().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company, factor, date, final, person, "
                                   "person_sale, stock, by_pass, hasab) VALUES (?, ?, ?, %1, '1403/02/01', 1, ?, "
                                   "'P2', 'S1', 1, '12')")
                        .arg(QLatin1String(factor)),
                    {serial, kind, company, QString::fromLatin1(person)});
    }
    // Quantity and amount are bound as text, so -1.25 is handed over without passing through a
    // binary floating-point number.
    void line(int company, int kind, qint64 serial, int radif, const char* part, const char* quantity,
              const char* amount) {
        conn().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, radif, part, center, "
                                   "quantity, fee, amount, description) VALUES (?, ?, ?, ?, ?, '0', ?, 1000, ?, "
                                   "'  d  ')"),
                    {serial, kind, company, radif, QString::fromLatin1(part), QString::fromLatin1(quantity),
                     QString::fromLatin1(amount)});
    }
};

// A value as the rows compare it: a figure by its exact value, whatever
// the back end's type.
QString compared(const QVariant& v) {
    // A missing value gets its own mark, so it cannot pass for an empty string.
    if (!v.isValid())
        return QStringLiteral("<NULL>");
    if (const auto d = db::decimal::parse(v.toString()))
        return d->to_string();
    return v.toString();
}

TEST_F(sale_book_reads_test, the_first_head_and_the_lines_read_apart_are_the_routines_rows) {
    struct condition_case {
        const char* name;
        const char* where;
        QVariantList values;
        int rows;
    };
    const condition_case cases[] = {
        {"the returns of both years", "sr.quantity < 0 AND ( s.no_sanad = ? or s.no_sanad = ? ) AND s.serial = ?",
         {6, 8, 40}, 3},
        {"the invoice", "sr.quantity > 0 AND s.no_sanad = ? AND s.serial = ?", {2, 40}, 1},
        {"every line of the number", "s.serial = ?", {40}, 5},
        {"nothing", "s.serial = ?", {41}, 0},
    };
    for (const condition_case& k : cases) {
        SCOPED_TRACE(k.name);
        db::condition c;
        c.add(QString::fromLatin1(k.where), k.values);
        const db::row_set all = schema::sale_list_book(conn(), c, 1);
        ASSERT_EQ(all.record_count(), k.rows);

        const db::row_set head = schema::sale_list_book_first_head(conn(), c, 1);
        std::vector<QVariantList> lines;
        schema::each_sale_list_book_line(conn(), c, 1, [&lines](const QVariantList& r) { lines.push_back(r); });
        ASSERT_EQ(static_cast<int>(lines.size()), k.rows);
        // Has to come before the front() calls below, which are undefined on an empty result.
        if (k.rows == 0) {
            EXPECT_EQ(head.record_count(), 0);
            continue;
        }
        ASSERT_EQ(head.record_count(), 1);
        // Every head column of the first row, by name; the lines' columns
        // are the routine's last ones, in its order.
        const int line_columns = static_cast<int>(lines.front().size());
        // Guards the offset used below: line column i is column head.column_count() + i of the
        // whole list, which holds only if the two parts add up to its width.
        ASSERT_EQ(head.column_count() + line_columns, all.column_count());
        for (int i = 0; i < head.column_count(); ++i) {
            const QString name = head.column_names().at(i);
            EXPECT_EQ(compared(head.rows().front().value(i)), compared(all.rows().front().value(all.column_index(name))))
                << name.toStdString();
        }
        for (int r = 0; r < k.rows; ++r)
            for (int i = 0; i < line_columns; ++i)
                EXPECT_EQ(compared(lines[static_cast<std::size_t>(r)].value(i)),
                          compared(all.rows()[static_cast<std::size_t>(r)].value(head.column_count() + i)))
                    << all.column_names().at(head.column_count() + i).toStdString() << " of row " << r;
    }
    // The first head is the earlier year's (kind 6), its names looked up.
    db::condition returns;
    returns.add(QStringLiteral("sr.quantity < 0 AND ( s.no_sanad = ? or s.no_sanad = ? ) AND s.serial = ?"), {6, 8, 40});
    const db::row_set head = schema::sale_list_book_first_head(conn(), returns, 1);
    EXPECT_EQ(head.field(QStringLiteral("no_sanad")).toInt(), 6);
    // Family name first, then the given name and a closing blank, which is part of the expected
    // value.
    EXPECT_EQ(head.field(QStringLiteral("person_name")).toString(), QStringLiteral("كريمي حسن "));
    EXPECT_EQ(head.field(QStringLiteral("stock_name")).toString(), QStringLiteral("انبار يك"));
    EXPECT_FALSE(head.field(QStringLiteral("factor")).isValid());
}

TEST_F(sale_book_reads_test, the_serials_handed_one_at_a_time_are_the_serials_read_at_once) {
    const char* serials = "INSERT INTO sale_book_serial (company, no_sanad, serial, part, radif_sale, radif, serial_in, "
                          "serial_out) VALUES (1, 8, 40, 'A', 3, 2, 'A2', ''), (1, 8, 40, 'A', 3, 1, 'A1', 'O1'), "
                          "(1, 8, 40, 'B', 1, 1, 'B1', ''), (1, 6, 40, 'A', 2, 1, 'X', ''), "
                          "(2, 8, 40, 'A', 1, 1, 'Y', '')";
    conn().exec(QString::fromLatin1(serials));
    const db::row_set all = schema::sale_book_serials(conn(), 8, 40, 1);
    ASSERT_EQ(all.record_count(), 3);
    EXPECT_EQ(all.rows()[1].value(2).toString(), QStringLiteral("A1"));
    std::vector<QVariantList> each;
    schema::each_sale_book_serial(conn(), 8, 40, 1, [&each](const QVariantList& r) { each.push_back(r); });
    EXPECT_EQ(each, all.rows());
}

}  // namespace
