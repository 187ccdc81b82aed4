/*
 * Tests which use of a company is reported, what deleting one removes and logs, and which company
 * comes next, against a test database holding companies 1, 2 and 5. Each test starts from the
 * tables and companies SetUp makes, changes rows through conn() and reads most results back with
 * plain SQL, so the stored rows themselves are checked.
 */
#include "administration/company_use.h"
#include "platform/db/db_error.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/login_tables.h"
#include "support/test_db.h"

using namespace administration;

namespace {

class administration_company_use : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        test_support::make_login_tables(conn(), declare_company_use_tables);
        // The gap between 2 and 5 matters: the successor of 2 has to be found as the next existing
        // serial, 5, and not computed as 3.
        for (int n : {1, 2, 5})
            conn().exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (?, ?)"), {n, QStringLiteral("c%1").arg(n)});
    }
};

TEST_F(administration_company_use, first_use_in_the_fixed_order_is_named) {
    EXPECT_FALSE(company_in_use(conn(), 2).has_value());
    conn().exec(QStringLiteral("INSERT INTO company_collection (serial, company) VALUES (7, 2)"));
    EXPECT_EQ(company_in_use(conn(), 2).value_or(QString()),
              QStringLiteral(" كد شركت در مجموع شركتها داراي گردش ميباشد ... كد مجموعه 7"));
    // Each insert adds a use that ranks before the one already there, so the message changes
    // although the older row stays: carbar comes before sale_carbar_control, which comes before
    // company_collection.
    conn().exec(QStringLiteral("INSERT INTO sale_carbar_control (name, company) VALUES ('x', 2)"));
    EXPECT_EQ(company_in_use(conn(), 2).value_or(QString()), QStringLiteral(" كد شركت در اسناد فروش  داراي گردش ميباشد "));
    conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name) VALUES (1, 2, 'u')"));
    EXPECT_EQ(company_in_use(conn(), 2).value_or(QString()), QStringLiteral(" كاربري با اين كد شركت تعريف شده ميباشد "));
    EXPECT_FALSE(company_in_use(conn(), 1).has_value());  // another company's rows do not count
}

TEST_F(administration_company_use, delete_removes_company_and_its_settings_in_one_transaction) {
    conn().exec(QStringLiteral("INSERT INTO hasab_setup (company) VALUES (2)"));
    conn().exec(QStringLiteral("INSERT INTO sale_setup (company) VALUES (2)"));
    conn().exec(QStringLiteral("INSERT INTO sale_setup (company) VALUES (1)"));
    delete_company(conn(), 2);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM company WHERE serial = 2")).toInt(), 0);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM hasab_setup")).toInt(), 0);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM sale_setup")).toInt(), 1);
    // Read before company 5 is deleted, while the log holds a single deletion, so the query needs
    // no order.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {QStringLiteral("حذف")}).toString(),
              QStringLiteral(" تعريف شركت يا موسسه به شماره 2"));
    EXPECT_EQ(company_after_delete(conn(), 2), std::optional<int>(5));
    delete_company(conn(), 5);
    EXPECT_EQ(company_after_delete(conn(), 5), std::optional<int>(1));  // none higher: the largest left
}

TEST_F(administration_company_use, a_failed_delete_leaves_everything) {
    conn().exec(QStringLiteral("INSERT INTO hasab_setup (company) VALUES (2)"));
    // Without its log table the delete cannot write its record and throws; the counts below show
    // that the removals were rolled back with it.
    conn().exec_direct(QStringLiteral("DROP TABLE carbar_control"));
    EXPECT_THROW(delete_company(conn(), 2), db::db_exception);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM company WHERE serial = 2")).toInt(), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM hasab_setup")).toInt(), 1);
}

TEST_F(administration_company_use, nothing_left_after_the_last_delete) {
    for (int n : {1, 2, 5})
        delete_company(conn(), n);
    EXPECT_FALSE(company_after_delete(conn(), 5).has_value());
}

}  // namespace
