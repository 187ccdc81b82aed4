#include "startup/table_status.h"

#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/persian_date.h"
#include "startup/startup_tables.h"
#include "startup/table_helpers.h"
#include "support/test_db.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace startup;

namespace {

class startup_table_status : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue cat;
        declare_startup_tables(cat);
        schema::ensure_schema(conn(), cat);
    }
    int rows() { return conn().scalar(QStringLiteral("SELECT count(*) FROM tables_status")).toInt(); }
};

TEST_F(startup_table_status, inserts_the_missing_row_then_updates_it) {
    update_tables_status(conn(), QStringLiteral("stock_part"), 1);
    EXPECT_EQ(rows(), 1);
    const QString first = table_change_time(conn(), QStringLiteral("stock_part"), 1);
    EXPECT_TRUE(first.startsWith(server_date_time(conn()).left(10))) << first.toStdString();

    // Another company and another table are rows of their own; the same
    // table again (in another letter case) updates its row.
    update_tables_status(conn(), QStringLiteral("stock_part"), 2);
    update_tables_status(conn(), QStringLiteral("stock"), 1);
    update_tables_status(conn(), QStringLiteral("STOCK_PART"), 1);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(table_change_time(conn(), QStringLiteral("center"), 1), QString());
}

TEST_F(startup_table_status, changes_within_one_second_still_give_new_stamps) {
    QSet<QString> seen;
    for (int i = 0; i < 5; ++i) {
        update_tables_status(conn(), QStringLiteral("stock_part"), 1);
        seen.insert(table_change_time(conn(), QStringLiteral("stock_part"), 1));
    }
    EXPECT_EQ(seen.size(), 5);
    EXPECT_EQ(rows(), 1);
}

TEST_F(startup_table_status, rolls_back_with_the_callers_transaction) {
    update_tables_status(conn(), QStringLiteral("stock"), 1);
    const QString before = table_change_time(conn(), QStringLiteral("stock"), 1);
    {
        db::transaction tx(conn());
        update_tables_status(conn(), QStringLiteral("stock"), 1);
        update_tables_status(conn(), QStringLiteral("center"), 1);
    }  // not committed
    EXPECT_EQ(table_change_time(conn(), QStringLiteral("stock"), 1), before);
    EXPECT_EQ(table_change_time(conn(), QStringLiteral("center"), 1), QString());
}

}  // namespace
