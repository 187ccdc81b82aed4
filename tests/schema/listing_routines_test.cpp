/*
 * Fills a small database and checks the rows and totals returned by the listing routines. The
 * fixture declares the tables the routines read and sets them up before each test, exec writes
 * rows for the company under test, and a db::condition chooses what a routine lists. Some tests
 * add rows with the same keys for company 9, which must not show up in rows, names or totals.
 * Expected numbers are worked out from the inserted lines, except where the database's own sum is
 * the yardstick.
 */
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "schema/listing_routines.h"
#include "schema/listing_tables.h"
#include "support/name_tables.h"
#include "support/test_db.h"

#include "platform/db/connection.h"

#include <gtest/gtest.h>
#include <string>

using namespace db::types;

namespace {

class listing_routines_test : public test_support::db_test {
protected:
    // The base set-up comes first, as conn() is needed below. All declarations go into one
    // catalogue, and a single ensure_schema then makes the tables.
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        schema::declare_listing_tables(c);
        // The few columns of the part and partner cards the routines name.
        c.add(schema::table(QStringLiteral("stock_part"))
                  .col(QStringLiteral("number"), varchar(20))
                  .col(QStringLiteral("name"), varchar(50))
                  .col(QStringLiteral("unit"), varchar(20))
                  .col(QStringLiteral("tabag"), varchar(20))
                  .col(QStringLiteral("band"), varchar(20))
                  .col(QStringLiteral("company"), tinyint()));
        c.add(schema::table(QStringLiteral("file_person"))
                  .col(QStringLiteral("serial"), varchar(10))
                  .col(QStringLiteral("name"), varchar(50))
                  .col(QStringLiteral("family"), varchar(50))
                  .col(QStringLiteral("no_person"), int_())
                  .col(QStringLiteral("company"), tinyint()));
        test_support::declare_store_name_table(c);
        test_support::declare_project_centre_name_tables(c);
        schema::ensure_schema(conn(), c);
    }
    // Binds the company to every question mark: three marks give the values 2, 2, 2. A question
    // mark can therefore stand for nothing else in the text, not even inside a quoted literal. The
    // text is read as UTF-8 for the Persian names.
    void exec(const char* sql) {
        const QString s = QString::fromUtf8(sql);
        conn().exec(s, QVariantList(s.count(QLatin1Char('?')), company));
    }
    static constexpr int company = 2;
};

TEST_F(listing_routines_test, a_value_with_quotes_is_bound_and_matches_only_itself) {
    exec("INSERT INTO nagad_sanad (serial, no_sanad, final, date, person, money_res, money_pay, company) VALUES "
         "(1, 1, '1', '1402/01/01', 'O''R', 700, 0, ?), (2, 1, '1', '1402/01/01', 'X', 50, 0, ?), "
         "(3, 2, '1', '1402/01/02', 'O''R', 0, 30, ?)");
    struct row {
        const char* person;
        int lines;
        const char* received;
        const char* paid;
    } rows[] = {
        {"O'R", 2, "700", "30"},
        {"X", 1, "50", "0"},
        {"' OR '1' = '1", 0, "", ""},
    };
    for (const row& r : rows) {
        db::condition w;
        // The value is passed as it is, quotes included. Bound, the third person is just a name no
        // line has; as part of the statement text it would change the condition.
        w.equal(QStringLiteral("final"), QStringLiteral("1")).equal(QStringLiteral("person"), QString::fromUtf8(r.person));
        const schema::listing l = schema::nagad_sanad_list(conn(), w, 0, 1, company);
        EXPECT_EQ(l.rows.record_count(), r.lines) << r.person;
        ASSERT_EQ(l.totals.size(), 2) << r.person;
        // An empty text converts to 0 as well, so this line alone cannot tell an empty total from
        // a zero one; the next line does.
        EXPECT_EQ(l.totals[0].toLongLong(), QString::fromLatin1(r.received).toLongLong()) << r.person;
        EXPECT_EQ(l.totals[0].isEmpty(), QByteArray(r.received).isEmpty()) << r.person;
        EXPECT_EQ(l.totals[1].toLongLong(), QString::fromLatin1(r.paid).toLongLong()) << r.person;
    }
}

TEST_F(listing_routines_test, a_cash_document_is_read_whole_with_the_names_of_its_own_company) {
    // Document 40 exists in both companies under the same number, and P1 and bank 7 do too. A join
    // that left out the company would give more than one row or the names of company 9. Document
    // 41 points to a partner and a bank that nobody has.
    exec("INSERT INTO nagad_sanad (serial, no_sanad, date, person, bank, center, projeh, money_res, radif, company) "
         "VALUES (40, 1, '1403/01/10', 'P1', 7, 'C1', 'J1', 1500, 0, ?), (40, 1, '1403/01/10', 'P1', 7, '', '', 9, 0, 9), "
         "(41, 1, '1403/01/11', 'P9', 8, '', '', 1, 0, ?)");
    exec("INSERT INTO file_person (serial, family, name, no_person, company) VALUES ('P1', 'رضايي', 'علي', 2, ?), "
         "('P1', 'other', 'x', 1, 9)");
    exec("INSERT INTO nagad_bank (serial, bank, shoab, num_hasab, no_hasab, company) VALUES (7, 'ملت', 'مركزي', '12', 1, ?), "
         "(7, 'other', '', '', 2, 9)");
    exec("INSERT INTO center (center_code, center_name, company) VALUES ('C1', 'توليد', ?)");
    exec("INSERT INTO projeh (projeh_code, projeh_name, company) VALUES ('J1', 'پروژه يك', ?)");
    db::condition w;
    w.equal(QStringLiteral("no_sanad"), 1).equal(QStringLiteral("serial"), 40);
    schema::listing l = schema::nagad_sanad_list(conn(), w, 0, 0, company);
    ASSERT_EQ(l.rows.record_count(), 1);
    l.rows.move_first();
    EXPECT_EQ(l.rows.field(QStringLiteral("money_res")).toLongLong(), 1500);
    EXPECT_EQ(l.rows.text(QStringLiteral("person_name")), QStringLiteral("رضايي علي"));
    EXPECT_EQ(l.rows.field(QStringLiteral("no_person")).toInt(), 2);
    EXPECT_EQ(l.rows.text(QStringLiteral("bank_name")), QStringLiteral("ملت"));
    EXPECT_EQ(l.rows.text(QStringLiteral("center_name")), QStringLiteral("توليد"));
    EXPECT_EQ(l.rows.text(QStringLiteral("projeh_name")), QStringLiteral("پروژه يك"));
    // The fourth argument is 0 here, and no totals come back; the test above passes 1 and gets
    // two.
    EXPECT_TRUE(l.totals.isEmpty());
    // A partner or bank the company does not have gives empty names.
    db::condition other;
    other.equal(QStringLiteral("serial"), 41);
    l = schema::nagad_sanad_list(conn(), other, 0, 0, company);
    ASSERT_EQ(l.rows.record_count(), 1);
    l.rows.move_first();
    EXPECT_EQ(l.rows.text(QStringLiteral("person_name")), QString());
    EXPECT_EQ(l.rows.text(QStringLiteral("bank_name")), QString());
    db::condition none;
    none.equal(QStringLiteral("serial"), 999);
    EXPECT_EQ(schema::nagad_sanad_list(conn(), none, 0, 0, company).rows.record_count(), 0);

    db::condition bank;
    bank.equal(QStringLiteral("serial"), 7);
    const db::row_set b = schema::nagad_bank_sp(conn(), bank, company);
    ASSERT_EQ(b.record_count(), 1);
    EXPECT_EQ(b.rows().front().value(1).toString(), QStringLiteral("ملت"));
    EXPECT_EQ(b.rows().front().value(4).toInt(), 1);
}

TEST_F(listing_routines_test, the_voucher_dates_and_lines_keep_to_the_company) {
    // An aggregate over no rows still yields one row, with null in it, so front() is valid before
    // there is a voucher.
    EXPECT_TRUE(schema::hasab_max_min_date(conn(), 0, company).rows().front().value(1).isNull());
    exec("INSERT INTO hasab_sanad (serial, final, date, company) VALUES (1, '1', '1402/03/01', ?), "
         "(2, '1', '1401/01/09', ?), (3, '1', '1399/01/01', 9)");
    exec("INSERT INTO hasab_sanad_radif (serial, number5, debit, credit, company) VALUES (1, 'T1', 10, 0, ?), "
         "(2, 'T1', 0, 4, ?), (3, 'T1', 99, 99, 9)");
    // Company 9 has the earliest date, 1399/01/01, which must not become the minimum. Year, month
    // and day have fixed widths, so their order as text is their order in time.
    const db::row_set d = schema::hasab_max_min_date(conn(), 0, company);
    EXPECT_EQ(d.rows().front().value(0).toString(), QStringLiteral("1401/01/09"));
    EXPECT_EQ(d.rows().front().value(1).toString(), QStringLiteral("1402/03/01"));
    db::condition w;
    w.equal(QStringLiteral("sr.number5"), QStringLiteral("T1"));
    const schema::listing l = schema::hasab_list_sanad(conn(), w, 1, company);
    EXPECT_EQ(l.rows.record_count(), 2);
    // 10 + 0 and 0 + 4; with the line of company 9 they would be 109 and 103.
    EXPECT_EQ(l.totals, (QStringList{QStringLiteral("10"), QStringLiteral("4")}));
}

// The totals of a listing are the database's own sums of the lines listed,
// whatever their numbers: large, below zero, null, or none at all.
TEST_F(listing_routines_test, the_voucher_totals_are_the_databases_sums_of_the_listed_lines) {
    exec("INSERT INTO hasab_sanad (serial, final, date, company) VALUES (1, '1', '1402/03/01', ?), "
         "(2, '0', '1402/03/01', ?)");
    // In turn: a plain pair; sums of -2 and 3000000000000, where NULL adds nothing and the line of
    // voucher 2 fails the condition on s.final; a debit of 8000000000000000000, which still fits a
    // signed 64-bit integer; nothing but nulls; and no lines at all.
    const char* const cases[] = {
        "(1, 'T1', 10, 0, ?), (1, 'T1', 0, 4, ?)",
        "(1, 'T1', -7, 3000000000000, ?), (1, 'T1', 5, NULL, ?), (2, 'T1', 8, 8, ?)",
        "(1, 'T1', 4000000000000000000, 1, ?), (1, 'T1', 4000000000000000000, -1, ?)",
        "(1, 'T1', NULL, NULL, ?)",
        "",
    };
    db::condition w;
    w.equal(QStringLiteral("s.final"), QStringLiteral("1")).equal(QStringLiteral("sr.number5"), QStringLiteral("T1"));
    for (const char* lines : cases) {
        exec("DELETE FROM hasab_sanad_radif");
        if (*lines)
            exec((std::string("INSERT INTO hasab_sanad_radif (serial, number5, debit, credit, company) VALUES ") + lines)
                     .c_str());
        const schema::listing l = schema::hasab_list_sanad(conn(), w, 1, company);
        // Sums the same lines with plain SQL as the yardstick. Having no GROUP BY, it returns one
        // row even without lines, and its null turns into the empty text that the listing must
        // give too.
        const db::row_set sums = conn().query(
            QStringLiteral("SELECT CAST(sum(sr.debit) AS varchar(40)), CAST(sum(sr.credit) AS varchar(40)) FROM "
                           "hasab_sanad s JOIN hasab_sanad_radif sr ON sr.serial = s.serial AND sr.company = s.company "
                           "WHERE s.company = ? AND s.final = '1' AND sr.number5 = 'T1'"),
            {company});
        const QVariantList& expected = sums.rows().front();
        EXPECT_EQ(l.totals, (QStringList{expected.value(0).toString(), expected.value(1).toString()})) << lines;
    }
}

TEST_F(listing_routines_test, parts_sold_are_summed_per_part_with_an_exact_average_price) {
    exec("INSERT INTO stock_part (number, name, unit, company) VALUES ('A', 'bolt', 'pc', ?), ('B', 'nut', 'pc', ?)");
    exec("INSERT INTO sale_book (serial, no_sanad, final, person, company) VALUES (1, 1, 1, 'P', ?), (2, 1, 1, 'Q', ?)");
    exec("INSERT INTO sale_book_radif (serial, no_sanad, part, date, quantity, amount, company) VALUES "
         "(1, 1, 'A', '1402/01/01', 2, 1000, ?), (1, 1, 'A', '1402/01/02', 1, 1, ?), (1, 1, 'B', '1402/01/02', 0, 0, ?), "
         "(2, 1, 'A', '1402/01/02', 5, 5, ?), (1, 1, 'Z', '1402/01/02', 7, 7, ?)");
    db::condition w;
    w.equal(QStringLiteral("s.no_sanad"), 1).equal(QStringLiteral("S.person"), QStringLiteral("P"));
    const schema::listing l = schema::sale_quantity_part(conn(), w, company, 0);
    // A line whose part is not on file is left out, as the join does.
    ASSERT_EQ(l.rows.record_count(), 2);
    const auto& a = l.rows.rows()[0];
    EXPECT_EQ(a.value(l.rows.column_index(QStringLiteral("part"))).toString(), QStringLiteral("A"));
    // A has 1000 + 1 over 2 + 1 pieces: 1001 / 3, rounded to two places, is 333.67. The line of
    // voucher 2 belongs to Q and is left out.
    EXPECT_EQ(a.value(l.rows.column_index(QStringLiteral("fee"))).toString(), QStringLiteral("333.67"));
    // B has quantity 0, for which the price comes out as 0 rather than as a division error.
    EXPECT_EQ(l.rows.rows()[1].value(l.rows.column_index(QStringLiteral("fee"))).toString(), QStringLiteral("0"));
    // Totals follow the listed rows: with the unknown part Z they would be 10 and 1008.
    EXPECT_EQ(l.totals.value(0).toDouble(), 3.0);
    EXPECT_EQ(l.totals.value(1).toDouble(), 1001.0);
}

TEST_F(listing_routines_test, letters_are_bounded_by_the_register_date_only_where_given) {
    exec("INSERT INTO dabir_sanad (daftar_num, no_sanad, final, faras, daftar_date, nameh_date, company) VALUES "
         "(1, 1, 1, 'P', '1401/05/01', '1402/01/01', ?), (2, 1, 1, 'P', '1402/05/01', '1300/01/01', ?)");
    // A date of blanks and slashes sets no bound. With neither bound both letters are listed; from
    // 1402/01/01 leaves the one registered on 1402/05/01, and up to 1401/12/29 the one of
    // 1401/05/01.
    struct row {
        const char* from;
        const char* to;
        int letters;
    } rows[] = {{"    /  /  ", "    /  /  ", 2}, {"1402/01/01", "    /  /  ", 1}, {"    /  /  ", "1401/12/29", 1}};
    for (const row& r : rows) {
        db::condition w;
        w.equal(QStringLiteral("s.faras"), QStringLiteral("P"))
            .date_bounds(QStringLiteral("s.daftar_date"), QString::fromLatin1(r.from), QString::fromLatin1(r.to));
        EXPECT_EQ(schema::Dabir_sanad_list(conn(), w, company).rows.record_count(), r.letters) << r.from << r.to;
    }
}

}  // namespace
