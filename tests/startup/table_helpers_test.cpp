/*
 * Tests the helpers that read a table's change time and column list, and those that record
 * document snapshots in the save-history tables. A snapshot's kind number picks its table, the
 * login state supplies the user and company, and the row is written on the caller's connection, so
 * it stands or falls with the caller's transaction. The fixture creates the tables and clears the
 * login state around each test.
 */
#include "startup/table_helpers.h"

#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/test_db.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace startup;

namespace {

class startup_table_helpers : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue cat;
        declare_startup_tables(cat);
        schema::ensure_schema(conn(), cat);
        reset_login_state();
    }
    void TearDown() override {
        // The snapshot test leaves company 3 and a user name in the login state, which outlives
        // the fixture.
        reset_login_state();
        db_test::TearDown();
    }
};

TEST_F(startup_table_helpers, change_time_of_a_table_and_company) {
    // The same table name is stored for two companies with different times, so a lookup that
    // ignored the company could not satisfy both checks below.
    conn().exec(QStringLiteral("INSERT INTO tables_status (table_name, date_time, company) VALUES (?, ?, ?)"),
                {QStringLiteral("stock_part"), QStringLiteral("2024-03-20 10:11:12.345"), 1});
    conn().exec(QStringLiteral("INSERT INTO tables_status (table_name, date_time, company) VALUES (?, ?, ?)"),
                {QStringLiteral("stock_part"), QStringLiteral("2024-03-21 08:00:00.000"), 2});
    EXPECT_EQ(table_change_time(conn(), QStringLiteral("stock_part"), 1), QStringLiteral("2024-03-20 10:11:12.345"));
    // Stored in lower case and asked for in upper case: the table name matches regardless of case.
    EXPECT_EQ(table_change_time(conn(), QStringLiteral("STOCK_PART"), 2), QStringLiteral("2024-03-21 08:00:00.000"));
    // A table and company without a row give an empty string, not an error.
    EXPECT_EQ(table_change_time(conn(), QStringLiteral("stock_part"), 3), QString());
    EXPECT_EQ(table_change_time(conn(), QStringLiteral("center"), 1), QString());
}

TEST_F(startup_table_helpers, columns_in_name_order_without_rowguid) {
    schema::catalogue cat;
    // Declared out of order and in mixed case on purpose. The list must come back in lower case
    // and sorted, and ROWGUID must be dropped although it is written in capitals here.
    cat.add(schema::table(QStringLiteral("sample"))
                .col(QStringLiteral("serial"), db::types::int_())
                .col(QStringLiteral("ROWGUID"), db::types::varchar(36))
                .col(QStringLiteral("Attach"), db::types::varchar(50))
                .col(QStringLiteral("a_b"), db::types::int_())
                .col(QStringLiteral("company"), db::types::tinyint()));
    schema::ensure_schema(conn(), cat);
    EXPECT_EQ(table_columns(conn(), QStringLiteral("sample")), QStringLiteral("a_b,attach,company,serial"));
    EXPECT_EQ(table_columns(conn(), QStringLiteral("Sample")), QStringLiteral("a_b,attach,company,serial"));
    EXPECT_EQ(table_columns(conn(), QStringLiteral("no_such_table")), QString());
}

TEST_F(startup_table_helpers, columns_are_read_inside_the_open_transaction) {
    // Nothing is committed, so the new table's columns can be listed only if the helper reads on
    // this same connection. The guard takes the table away again at the end of the test.
    db::transaction tx(conn());
    conn().exec_direct(QStringLiteral("CREATE TABLE fresh (b int, a int)"));
    EXPECT_EQ(table_columns(conn(), QStringLiteral("fresh")), QStringLiteral("a,b"));
}

TEST_F(startup_table_helpers, save_history_table_by_kind) {
    // The rows sit at the edges of the groups: 6 and 10, 13 and 14, 15 and 19, 20 and 23 share a
    // table, while 5, 11 and 24 just outside get an empty name.
    const struct {
        int kind;
        const char* table;
    } rows[] = {{5, ""},
                {6, "stock_sanad_save"},
                {10, "stock_sanad_save"},
                {11, ""},
                {13, "file_sanad_save"},
                {14, "file_sanad_save"},
                {15, "kharid_sanad_save"},
                {19, "kharid_sanad_save"},
                {20, "forosh_sanad_save"},
                {23, "forosh_sanad_save"},
                {24, ""}};
    for (const auto& r : rows)
        EXPECT_EQ(save_history_table(r.kind), QString::fromLatin1(r.table)) << r.kind;
}

TEST_F(startup_table_helpers, snapshot_records_who_did_what_when) {
    login_state_mut().active_company = 3;
    login_state_mut().active_user_name = QStringLiteral("مدير");
    // The document number is above 2147483647, so it survives only if the binding and the column
    // hold 64 bits. The spaces around the action text are there to be trimmed.
    save_document_snapshot(conn(), 1234567890123LL, 14, QStringLiteral(" ثبت "));
    // Kind 9 belongs to stock_sanad_save, so file_sanad_save must still hold exactly one row.
    save_document_snapshot(conn(), 77, 9, QStringLiteral("درج"));

    const db::row_set file = conn().query(QStringLiteral("SELECT sanad, no_sanad, carbar, amal, datetime, company FROM file_sanad_save"));
    // An assert rather than an expect, because front() on an empty row list is undefined.
    ASSERT_EQ(file.record_count(), 1);
    const QVariantList& r = file.rows().front();
    EXPECT_EQ(r.at(0).toLongLong(), 1234567890123LL);
    EXPECT_EQ(r.at(1).toInt(), 14);
    EXPECT_EQ(r.at(2).toString(), QStringLiteral("مدير"));
    EXPECT_EQ(r.at(3).toString(), QStringLiteral("ثبت"));
    // Date and time are separated by two spaces, which makes 20 characters in all.
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d  \\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(stamp.match(r.at(4).toString()).hasMatch()) << r.at(4).toString().toStdString();
    EXPECT_EQ(r.at(5).toInt(), 3);

    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM stock_sanad_save WHERE sanad = ? AND no_sanad = ?"),
                            {77, 9})
                  .toInt(),
              1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM kharid_sanad_save")).toInt(), 0);
}

TEST_F(startup_table_helpers, snapshot_goes_with_the_callers_transaction) {
    {
        db::transaction tx(conn());
        save_document_snapshot(conn(), 5, 13, QStringLiteral("درج"));
        // rolled back when the guard goes without a commit
    }
    // Zero rows show that the helper did not commit by itself.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM file_sanad_save")).toInt(), 0);
}

TEST_F(startup_table_helpers, snapshot_refuses_an_unknown_kind_and_skips_document_zero) {
    // Kind 12 falls between the groups and is refused with an exception. Document 0 with the valid
    // kind 13 instead returns quietly and writes no row.
    EXPECT_THROW(save_document_snapshot(conn(), 5, 12, QStringLiteral("درج")), db::db_exception);
    save_document_snapshot(conn(), 0, 13, QStringLiteral("درج"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM file_sanad_save")).toInt(), 0);
}

TEST_F(startup_table_helpers, snapshot_error_reaches_the_caller) {
    // With its table gone the insert must fail, and the error has to come through so that the
    // caller does not commit a document without its history.
    conn().exec_direct(QStringLiteral("DROP TABLE file_sanad_save"));
    EXPECT_THROW(save_document_snapshot(conn(), 5, 13, QStringLiteral("درج")), db::db_exception);
}

}  // namespace
