/*
 * Checks the search for places where a legal person's code is in use, the delete that depends on
 * that search, and the choice of the record shown after a delete. The cases run against a test
 * database with the login tables and the person tables declared in it. Rows go straight into the
 * tables, the function under test is called with a code and company 1, and the result is compared
 * with the notice, the step number or the rows left behind. The search stops at the first place it
 * finds, so leftover rows from one case could change the answer of the next.
 */
#include "partners/person/person_use.h"
#include "platform/db/db_error.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "startup/table_helpers.h"
#include "support/login_tables.h"
#include "support/test_db.h"

using namespace partners;

namespace {

// Two carriage returns stand between the sentence that names the kind of document and the detail
// that locates it, as the expected notices below show.
const QString cr2 = QStringLiteral("\r\r");

// The base SetUp has to run first, because the tables are created through conn(). The two declare
// functions add the tables that the use search and the person card need to the login tables.
class partners_person_use : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        test_support::make_login_tables(conn(), declare_person_use_tables, declare_person_card_tables);
    }
    // A null or non-numeric scalar also becomes 0 through toInt, so an expected 0 does not by
    // itself prove that a count query ran over the intended rows.
    int count(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toInt(); }
    // The tests use no_person 2 for a legal person and 1 for a natural one. The same code may be
    // added for several companies, which lets a test show that the company is part of the key.
    void add_person(const QString& code, int no_person, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, family) VALUES (?, ?, ?, ?)"),
                    {code, no_person, company, QStringLiteral("p") + code});
    }
    // Fixes the company at 1 and the kind at legal persons, so a row stored under another company
    // must come back as no use.
    std::optional<use_found> use_of(const QString& code) { return person_in_use(conn(), legal_persons(), code, 1); }
};

// One row to insert and the answer expected for it. With step 0 the notice is not compared, so
// those cases leave it empty.
struct use_case {
    const char* name;
    const char* insert;  // one row for the code 00007 (or another code / company)
    int step;            // 0: used nowhere
    QString notice;
};

// Runs the search once per inserted row. The step tells which place was found, and the notice must
// carry the number, date or name by which the user can find the document, where the place has one.
TEST_F(partners_person_use, the_first_use_is_named_with_its_document) {
    const QString sale_notice = QStringLiteral(" كد شخص در اسناد فروش داراي گردش ميباشد ");
    // The same table can lead to different answers. In sale_book, person_sale3 on kind 1 gives
    // step 2, while person on kind 2 gives step 11. In nagad_sanad both rows give step 7, but
    // no_sanad 5 has its own sentence and 9 falls back to unnamed_use_notice with the table name.
    // A hasab_hasab row counts at level_hasab 5 and not at 4. The last two rows differ from a hit
    // by company 3 or by code 00070 alone.
    const use_case cases[] = {
        {"invoice partner column", "INSERT INTO sale_book (serial, no_sanad, person_sale3, company) VALUES (41, 1, '00007', 1)", 2,
         sale_notice + cr2 + QStringLiteral(" سريال ") + QStringLiteral(" 41")},
        {"instalment receipt", "INSERT INTO nagad_sanad (serial, no_sanad, person, company) VALUES (8, 5, '00007', 1)", 7,
         QStringLiteral(" كد شخص در اسناد نقدينگي .. دريافت تسهيلات اقساطي داراي گردش ميباشد ") + cr2 +
             QStringLiteral(" سند شماره ") + QStringLiteral(" 8")},
        {"purchase invoice", "INSERT INTO sale_book (serial, no_sanad, person, company) VALUES (3, 2, '00007', 1)", 11,
         QStringLiteral(" كد شخص در اسناد خريد داراي گردش ميباشد ") + cr2 + QStringLiteral(" سريال خريد شماره ") + QStringLiteral(" 3")},
        {"store document of an unnamed kind", "INSERT INTO stock_book (serial, no_sanad, person, company) VALUES (12, 3, '00007', 1)", 8,
         unnamed_use_notice(QStringLiteral("stock_book")) + cr2 + QStringLiteral(" سند شماره ") + QStringLiteral(" 12")},
        {"letter of an unnamed kind", "INSERT INTO dabir_sanad (daftar_num, no_sanad, faras, company) VALUES (5, 4, '00007', 1)", 12,
         unnamed_use_notice(QStringLiteral("dabir_sanad")) + cr2 + QStringLiteral(" رديف دفتر شماره ") + QStringLiteral(" 5")},
        {"cash document of an unnamed kind", "INSERT INTO nagad_sanad (serial, no_sanad, person, company) VALUES (9, 9, '00007', 1)", 7,
         unnamed_use_notice(QStringLiteral("nagad_sanad")) + cr2 + QStringLiteral(" سند شماره ") + QStringLiteral(" 9")},
        {"detail account", "INSERT INTO hasab_hasab (number, level_hasab, person, company) VALUES ('1-2-3', 5, '00007', 1)", 6,
         QStringLiteral(" كد شخص در حسابهاي تفصيلي داراي گردش ميباشد ") + cr2 + QStringLiteral(" كد حساب تفصيلي 1-2-3")},
        {"account of another level", "INSERT INTO hasab_hasab (number, level_hasab, person, company) VALUES ('1', 4, '00007', 1)", 0, {}},
        {"secretary's day sheet", "INSERT INTO monshi_rozaneh (person, date, time, company) VALUES ('00007', '1403/01/02', '10:20', 1)", 13,
         QStringLiteral(" كد شخص در اطلاعات روزانه منشي داراي گردش ميباشد ") + cr2 +
             QStringLiteral(" تاريخ و ساعت 1403/01/02 - 10:20")},
        {"sales agents list", "INSERT INTO sale_agent (person, company) VALUES ('00007', 1)", 21,
         QStringLiteral(" كد شخص در ليست نماينده هاي فروش کالا  داراي گردش ميباشد ")},
        {"internal correspondents", "INSERT INTO dabir_person (person, no_person, company) VALUES ('00007', 2, 1)", 23,
         QStringLiteral(" كد شخص در ليست طرف مکاتبات داخلي در دبيرخانه  داراي گردش ميباشد ")},
        {"contract", "INSERT INTO gharar_sanad (number, person, company) VALUES ('G-4', '00007', 1)", 24,
         QStringLiteral(" كد شخص در اسناد قراردادها  داراي گردش ميباشد ") + cr2 + QStringLiteral(" شماره قرارداد G-4")},
        {"another company's document", "INSERT INTO tolid_program (serial, person, company) VALUES (2, '00007', 3)", 0, {}},
        {"another partner's document", "INSERT INTO tolid_program (serial, person, company) VALUES (2, '00070', 1)", 0, {}},
    };
    for (const use_case& c : cases) {
        SCOPED_TRACE(c.name);
        conn().exec(QString::fromUtf8(c.insert));
        // The blanks around the code are deliberate: the stored value is 00007, so the search has
        // to trim its argument before comparing.
        const std::optional<use_found> use = use_of(QStringLiteral(" 00007 "));
        // A mismatch ends the whole test here, before the tables are emptied, so no later case
        // runs against a leftover row.
        ASSERT_EQ(use.has_value(), c.step != 0);
        if (use) {
            EXPECT_EQ(use->step, c.step);
            EXPECT_EQ(use->notice, c.notice);
        }
        // This list must name each table the cases insert into. A row left in sale_book, for
        // instance, would be found at step 2 and hide the step 7 expected from a later nagad_sanad
        // row. Extend it together with the cases.
        for (const char* t : {"sale_book", "nagad_sanad", "stock_book", "dabir_sanad", "hasab_hasab", "monshi_rozaneh",
                              "sale_agent", "dabir_person", "gharar_sanad", "tolid_program"})
            conn().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    }
}

// Two properties of the search: its fixed order of places decides between several uses, and the
// code is compared as a plain value whatever characters it holds.
TEST_F(partners_person_use, the_earlier_place_wins_and_a_quoted_code_finds_only_itself) {
    // The contract is stored first but belongs to the late step 24. The marketing route stored
    // after it must still be the one reported, so the order of insertion plays no part.
    conn().exec(QStringLiteral("INSERT INTO gharar_sanad (number, person, company) VALUES ('1', '00007', 1)"));
    conn().exec(QStringLiteral("INSERT INTO sale_masir (serial, person_sale, company) VALUES (6, '00007', 1)"));
    // value_or turns a missing use into an empty use_found, so the comparison fails with a
    // readable message and no empty optional is dereferenced.
    EXPECT_EQ(use_of(QStringLiteral("00007")).value_or(use_found{}).notice,
              QStringLiteral(" كد شخص در اسناد تعريف مسير بازاريابي فروش محصولات در سيستم فروش داراي گردش ميباشد ") + cr2 +
                  QStringLiteral(" سريال  6"));
    // This code contains quotes that would end a string literal if it were pasted into the SQL
    // text. Step 16 shows that it matched its own sale_visitor row and not the rows of 00007 that
    // are still stored.
    conn().exec(QStringLiteral("INSERT INTO sale_visitor (person, company) VALUES (?, 1)"), {QStringLiteral("0' OR '1")});
    EXPECT_EQ(use_of(QStringLiteral("0' OR '1")).value_or(use_found{}).step, 16);
    EXPECT_FALSE(use_of(QStringLiteral("00008")).has_value());
}

// Two partners get identical sets of rows, and 00007 also exists in company 2. After the delete of
// 00007 in company 1, the rows of 00008 and the namesake in company 2 must be untouched.
TEST_F(partners_person_use, an_unused_partner_is_deleted_with_all_its_rows_in_one_step) {
    add_person(QStringLiteral("00007"), 2);
    add_person(QStringLiteral("00008"), 2);
    add_person(QStringLiteral("00007"), 2, 2);
    for (const QString& code : {QStringLiteral("00007"), QStringLiteral("00008")}) {
        // Some tables hold the code as text and others its number in the sanad column, so 00007 is
        // stored there as 7. The delete has to use both forms to reach every row.
        const qint64 n = code.toLongLong();
        conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, company, radif) VALUES (?, '1', 1, 0)"), {code});
        conn().exec(QStringLiteral("INSERT INTO file_person_member (serial, name, company, radif) VALUES (?, 'm', 1, 0)"), {code});
        conn().exec(QStringLiteral("INSERT INTO file_person_part (serial, part, company) VALUES (?, 'p', 1)"), {code});
        conn().exec(QStringLiteral("INSERT INTO file_shakhes (person, shakhes, company) VALUES (?, 's', 1)"), {code});
        // Three pictures per number, of kinds 6, 7 and 71. Deleting the legal person 00007 removes
        // 7 and 71, which is why one picture remains for sanad 7 and three for sanad 8.
        for (int kind : {6, 7, 71})
            conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, company) VALUES (?, ?, 1)"), {n, kind});
        conn().exec(QStringLiteral("INSERT INTO file_sanad_save (sanad, no_sanad, company) VALUES (?, 14, 1)"), {n});
        conn().exec(QStringLiteral("INSERT INTO data_public (sanad, no_sanad, radif, company) VALUES (?, 12, 0, 1)"), {n});
    }
    // The code has a trailing blank, and the log text checked further down ends in the bare 00007,
    // so the code is trimmed before it is used. An empty result means that no use was found and
    // the delete went through.
    EXPECT_FALSE(delete_person(conn(), legal_persons(), QStringLiteral("00007 "), 1).has_value());

    struct left { const char* sql; int rows; };
    // Most counts have no filter on the partner: the table held two rows, so 1 is right, 2 means
    // that nothing was deleted and 0 that the neighbour's row went too.
    const left expected[] = {
        {"SELECT count(*) FROM file_person WHERE company = 1", 1},
        {"SELECT count(*) FROM file_person WHERE company = 2", 1},
        {"SELECT count(*) FROM file_person_tel", 1},
        {"SELECT count(*) FROM file_person_member", 1},
        {"SELECT count(*) FROM file_person_part", 1},
        {"SELECT count(*) FROM file_shakhes", 1},
        {"SELECT count(*) FROM pictures WHERE sanad = 7", 1},  // kind 6 belongs to the natural card
        {"SELECT count(*) FROM pictures WHERE sanad = 8", 3},
        {"SELECT count(*) FROM file_sanad_save", 1},
        {"SELECT count(*) FROM data_public", 1},
        {"SELECT count(*) FROM tables_status WHERE company = 1", 1},
    };
    for (const left& e : expected)
        EXPECT_EQ(count(QString::fromLatin1(e.sql)), e.rows) << e.sql;
    // The delete leaves exactly one log row, with the action word and the kind of person followed
    // by the code.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ? AND attach = ?"),
                    {QStringLiteral("حذف"), QStringLiteral(" اشخاص حقوقي به شماره 00007")}),
              1);
}

// delete_person makes its own search for uses, so a caller's earlier check is not relied on. It
// returns the use it found in place of deleting.
TEST_F(partners_person_use, a_use_saved_after_the_first_check_still_refuses_the_delete) {
    add_person(QStringLiteral("00007"), 2);
    conn().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, person_sale3, company) VALUES (41, 1, '00007', 1)"));
    const std::optional<use_found> use = delete_person(conn(), legal_persons(), QStringLiteral("00007"), 1);
    ASSERT_TRUE(use.has_value());
    EXPECT_EQ(use->step, 2);
    // A refusal leaves the person in place and writes no log row, since nothing was done.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
}

// Makes the delete fail part way to show that its steps form one unit.
TEST_F(partners_person_use, a_failing_delete_leaves_everything) {
    add_person(QStringLiteral("00007"), 2);
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, company, radif) VALUES ('00007', '1', 1, 0)"));
    // The delete writes its log row to carbar_control, so without that table it must throw. The
    // person and the telephone row have to survive whatever was already executed before the
    // failure.
    conn().exec_direct(QStringLiteral("DROP TABLE carbar_control"));
    EXPECT_THROW(delete_person(conn(), legal_persons(), QStringLiteral("00007"), 1), db::db_exception);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_tel")), 1);
}

// The card moves to the next higher code of the same kind and company. When there is none it falls
// back to the greatest one left, and with no legal person left the result is empty.
TEST_F(partners_person_use, after_a_delete_the_next_code_else_the_greatest_legal_person_is_shown) {
    for (const char* code : {"00009", "00010", "00012"})
        add_person(QString::fromLatin1(code), 2);
    add_person(QStringLiteral("00011"), 1);  // a natural person is never shown on the legal card
    add_person(QStringLiteral("00013"), 2, 2);
    // 00011 is the nearest higher code but is a natural person, so the answer after 00010 is
    // 00012.
    EXPECT_EQ(person_after_delete(conn(), legal_persons(), QStringLiteral("00010"), 1), std::optional<QString>(QStringLiteral("00012")));
    conn().exec(QStringLiteral("DELETE FROM file_person WHERE serial = '00012'"));
    // Nothing above 00012 is left in company 1, because 00013 belongs to company 2. The answer is
    // the greatest remaining code, 00010.
    EXPECT_EQ(person_after_delete(conn(), legal_persons(), QStringLiteral("00012"), 1), std::optional<QString>(QStringLiteral("00010")));
    // The natural person 00011 and company 2's 00013 stay stored, and neither may be offered.
    conn().exec(QStringLiteral("DELETE FROM file_person WHERE no_person = 2 AND company = 1"));
    EXPECT_FALSE(person_after_delete(conn(), legal_persons(), QStringLiteral("00010"), 1).has_value());
}

// Zero stands for no usable code. A null string, a code of zeros and one with a letter in it give
// 0, so 12a is not read as 12, while surrounding blanks and leading zeros are accepted.
TEST_F(partners_person_use, code_values) {
    EXPECT_EQ(person_code_value(QStringLiteral(" 00012 ")), 12);
    EXPECT_EQ(person_code_value(QString()), 0);
    EXPECT_EQ(person_code_value(QStringLiteral("00000")), 0);
    EXPECT_EQ(person_code_value(QStringLiteral("12a")), 0);
}

}  // namespace
