/*
 * Runs the SQL fragments a connection's dialect produces against a real database and checks that
 * they behave alike on whichever back end the tests use. Each dialect_test case starts with a new
 * item table built from the dialect's own column definitions, fills it through insert() or direct
 * statements, and reads the effect back with scalar() or query(). The fragments are joined into
 * statements as text, while most values are bound to placeholders; quoted_literal_round_trips
 * covers values written into the text. The last test needs no database and checks which names may
 * be put into a statement unquoted.
 */
#include "platform/db/db_error.h"
#include "platform/db/sql_literal.h"
#include "platform/db/transaction.h"
#include "support/test_db.h"

using test_support::db_test;

namespace {

class dialect_test : public db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        const db::dialect& d = conn().sql();
        conn().exec_direct(QStringLiteral("CREATE TABLE item (") +
                           QStringList{d.column_sql(QStringLiteral("code"), db::types::varchar(5), true, {}),
                                       d.column_sql(QStringLiteral("name"), db::types::varchar(50), true, {}),
                                       d.column_sql(QStringLiteral("fee"), db::types::numeric(12, 2), true, 0),
                                       d.column_sql(QStringLiteral("rowguid"), db::types::varchar(36), true, {})}
                               .join(QStringLiteral(", ")) +
                           QStringLiteral(")"));
        // These statements refer to the item table, so they can only run once it exists.
        // numeric_keeps_declared_scale depends on them for holding fee to two places.
        for (const QString& sql : d.scale_guard_sql(QStringLiteral("item"), {{QStringLiteral("fee"), 2}}))
            conn().exec_direct(sql);
    }
    // Names only code and name; fee and rowguid are left to what the table definition gives them.
    void insert(const QString& code, const QString& name) {
        conn().exec(QStringLiteral("INSERT INTO item (code, name) VALUES (?, ?)"), {code, name});
    }
};

// The limit counts characters, not bytes: the five Persian letters take ten bytes in UTF-8 and
// still fit varchar(5), while the six characters of the next value, its space included, do not.
// The final count also shows that a refused insert leaves no row and the connection still works.
TEST_F(dialect_test, declared_text_length_is_enforced) {
    EXPECT_NO_THROW(insert(QStringLiteral("پنجحر"), QStringLiteral("five Persian letters fit")));
    EXPECT_THROW(insert(QStringLiteral("شش حرف"), QStringLiteral("six do not")), db::db_exception);
    EXPECT_THROW(insert(QStringLiteral("ABCDEF"), QString()), db::db_exception);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM item")).toInt(), 1);
}

TEST_F(dialect_test, case_insensitive_for_latin_exact_for_persian) {
    insert(QStringLiteral("1"), QStringLiteral("Main"));
    insert(QStringLiteral("2"), QStringLiteral("كتاب"));  // Arabic kaf
    const db::dialect& d = conn().sql();
    // equal and like are the numbers of rows each condition should find, out of the two inserted.
    struct probe {
        QString value;
        int equal;
        int like;
    };
    const probe cases[] = {
        {QStringLiteral("main"), 1, 1},
        {QStringLiteral("MAIN"), 1, 1},
        {QStringLiteral("كتاب"), 1, 1},
        {QStringLiteral("کتاب"), 0, 0},  // Persian kaf: another letter
        {QStringLiteral("mai"), 0, 1},  // a prefix: LIKE finds it, equality does not
    };
    for (const probe& p : cases) {
        SCOPED_TRACE(p.value.toStdString());
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM item WHERE ") + d.ci_equal(QStringLiteral("name"), QStringLiteral("?")),
                                {p.value}).toInt(), p.equal);
        // The wildcard is part of the bound value, so the fragment from ci_like holds nothing but
        // the placeholder.
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM item WHERE ") + d.ci_like(QStringLiteral("name"), QStringLiteral("?")),
                                {p.value + QStringLiteral("%")}).toInt(), p.like);
    }
}

// Codes are text, so "10" comes before "9", and capitals come before small letters: 1, 9, A, B, b
// are 0x31, 0x39, 0x41, 0x42, 0x62. A language's collation could put b next to B. The comparison
// and the ordering must both go through code(), or a search for the next code could skip or repeat
// one.
TEST_F(dialect_test, codes_order_by_code_point_on_both_back_ends) {
    for (const QString& c : {QStringLiteral("A1"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("b"), QStringLiteral("B")})
        insert(c, c);
    const db::dialect& d = conn().sql();
    db::row_set rows = conn().query(QStringLiteral("SELECT code FROM item ORDER BY ") + d.code(QStringLiteral("code")));
    QStringList order;
    for (const auto& r : rows.rows())
        order << r.at(0).toString();
    EXPECT_EQ(order, (QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("A1"), QStringLiteral("B"), QStringLiteral("b")}));
    // "The next code after" follows the same order.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT code FROM item WHERE ") + d.code(QStringLiteral("code")) +
                            QStringLiteral(" > ? ORDER BY ") + d.code(QStringLiteral("code")) + d.top(1),
                            {QStringLiteral("10")}).toString(), QStringLiteral("9"));
}

TEST_F(dialect_test, quoted_literal_round_trips) {
    const QString values[] = {QStringLiteral("O'Brien"), QStringLiteral("''"), QStringLiteral("نام 'ويژه'"),
                              QStringLiteral("x'; DROP TABLE item; --")};
    int n = 0;
    for (const QString& v : values) {
        const QString code = QString::number(++n);
        conn().exec_direct(QStringLiteral("INSERT INTO item (code, name) VALUES (") + db::sql_literal(code) +
                           QStringLiteral(", ") + db::sql_literal(v) + QStringLiteral(")"));
        // The literal is used a second time, in the condition, so it has to mean the same value
        // when compared as when stored.
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM item WHERE name = ") + db::sql_literal(v)).toString(), v);
    }
    // All four values ended up as rows, which also shows that the one containing DROP TABLE was
    // stored as text and the table is still there.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM item")).toInt(), 4);
    EXPECT_EQ(db::sql_literal(QVariant()), QStringLiteral("NULL"));
    EXPECT_EQ(db::sql_literal(42), QStringLiteral("42"));
}

TEST_F(dialect_test, temporary_table_is_private_to_its_connection) {
    const db::dialect& d = conn().sql();
    conn().exec_direct(d.create_temp_table_sql(QStringLiteral("tmp_work"),
                                               {d.column_sql(QStringLiteral("a"), db::types::int_(), true, {})}));
    conn().exec(QStringLiteral("INSERT INTO tmp_work (a) VALUES (?)"), {1});
    // Temporary and permanent tables are looked up separately: a temporary one must not be
    // reported by table_exists.
    EXPECT_TRUE(d.temp_table_exists(conn(), QStringLiteral("tmp_work")));
    EXPECT_FALSE(d.table_exists(conn(), QStringLiteral("tmp_work")));
    auto other = second_connection();
    EXPECT_FALSE(other->sql().temp_table_exists(*other, QStringLiteral("tmp_work")));
    EXPECT_THROW(other->query(QStringLiteral("SELECT a FROM tmp_work")), db::db_exception);
    d.drop_temp_table(conn(), QStringLiteral("tmp_work"));
    EXPECT_FALSE(d.temp_table_exists(conn(), QStringLiteral("tmp_work")));
    // Dropping a table that is already gone must not throw, so clean-up code may call this without
    // checking first.
    EXPECT_NO_THROW(d.drop_temp_table(conn(), QStringLiteral("tmp_work")));
}

// The places are enforced on insert and on update alike: 12.345678 is stored as 12.35, and setting
// 0.004 leaves 0.00.
TEST_F(dialect_test, numeric_keeps_declared_scale) {
    conn().exec(QStringLiteral("INSERT INTO item (code, fee) VALUES (?, ?)"), {QStringLiteral("a"), 12.345678});
    conn().exec(QStringLiteral("INSERT INTO item (code, fee) VALUES (?, ?)"), {QStringLiteral("b"), 7});
    EXPECT_DOUBLE_EQ(conn().scalar(QStringLiteral("SELECT fee FROM item WHERE code = 'a'")).toDouble(), 12.35);
    conn().exec(QStringLiteral("UPDATE item SET fee = ? WHERE code = 'b'"), {0.004});
    EXPECT_DOUBLE_EQ(conn().scalar(QStringLiteral("SELECT fee FROM item WHERE code = 'b'")).toDouble(), 0.0);
}

TEST_F(dialect_test, catalogue_reads) {
    const db::dialect& d = conn().sql();
    EXPECT_TRUE(d.table_exists(conn(), QStringLiteral("ITEM")));
    EXPECT_FALSE(d.table_exists(conn(), QStringLiteral("nothing")));
    // The columns come back in alphabetical order, not in the order they were created, and rowguid
    // is left out although the table has it. Table and column names are matched without regard to
    // case.
    EXPECT_EQ(d.columns_of(conn(), QStringLiteral("Item")),
              (QStringList{QStringLiteral("code"), QStringLiteral("fee"), QStringLiteral("name")}));
    conn().exec_direct(QStringLiteral("CREATE TABLE other (code varchar(5), x int)"));
    EXPECT_EQ(d.tables_with_column(conn(), QStringLiteral("CODE")), (QStringList{QStringLiteral("item"), QStringLiteral("other")}));
}

TEST_F(dialect_test, upsert_inserts_then_updates) {
    // Without this index the table would accept two rows with the code k, and there would be no
    // conflict to turn the second insert into an update.
    conn().exec_direct(QStringLiteral("CREATE UNIQUE INDEX item_code ON item (code)"));
    // The first list is the key, the second gives the columns written; the bound values follow the
    // order of the second.
    const QString sql = conn().sql().upsert_sql(QStringLiteral("item"), {QStringLiteral("code")},
                                                {QStringLiteral("code"), QStringLiteral("name")});
    conn().exec(sql, {QStringLiteral("k"), QStringLiteral("first")});
    conn().exec(sql, {QStringLiteral("k"), QStringLiteral("second")});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM item")).toInt(), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM item")).toString(), QStringLiteral("second"));
}

TEST_F(dialect_test, string_join_and_server_clock) {
    const db::dialect& d = conn().sql();
    // concat joins SQL expressions, not values, so the dash carries its own quotes and the other
    // two parts are placeholders.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ") + d.concat({QStringLiteral("?"), QStringLiteral("'-'"), QStringLiteral("?")}),
                            {QStringLiteral("a"), QStringLiteral("ب")}).toString(),
              QStringLiteral("a-ب"));
    const QDateTime now = d.server_now(conn());
    // Has to stop the test: secsTo() returns 0 for an invalid time, and the check below would then
    // pass.
    ASSERT_TRUE(now.isValid());
    // Two minutes either way allow for a server whose clock differs a little from this machine's,
    // but still catch a time in the wrong zone.
    EXPECT_LT(std::abs(now.secsTo(QDateTime::currentDateTime())), 120);
}

// The names that go into statements as they are: a letter or an underscore,
// then letters, digits and underscores, nothing else.
TEST(dialect_names, plain_names) {
    struct row {
        const char* name;
        bool plain;
    };
    // The name ending in a line break is there because a regular expression closed with $ can
    // match just before a final newline and let it through.
    const row rows[] = {
        {"tolid_carbar_control", true}, {"_x", true}, {"T1", true}, {"a_1_b", true},
        {"", false}, {"1table", false}, {"two words", false}, {"name;", false}, {"name\n", false},
        {"\"quoted\"", false}, {"a-b", false},
    };
    for (const row& r : rows)
        EXPECT_EQ(db::is_plain_name(QString::fromLatin1(r.name)), r.plain) << r.name;
    // Kept out of the table because its names are read as Latin-1. These are letters in Unicode,
    // but a plain name may not contain them.
    EXPECT_FALSE(db::is_plain_name(QStringLiteral("جدول")));
}

}  // namespace
