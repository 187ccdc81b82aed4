#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One test's database, made and dropped as the runner does for a test:
// two of them alive at once are two tests that run at the same time.
struct running_test : test_support::db_test {
    using db_test::conn;
    void TestBody() override {}
    ~running_test() override { TearDown(); }
    void start() { SetUp(); }
    // A workstation of this test's database that gives up on a held lock
    // after a second instead of the tests' long wait.
    std::unique_ptr<db::connection> impatient() {
        db::connection_settings s = settings_;
        s.timeout_seconds = 1;
        auto c = std::make_unique<db::connection>(s, QStringLiteral("impatient"));
        c->open_database(database_, false);
        return c;
    }
};

// Advisory locks belong to a whole server database: two tests sharing one
// would queue for each other's numbering, and the program's test of whether
// two connections reach one database (a session lock seen from both) would
// take the two tests' databases for one.
TEST(tests_at_once, each_holds_the_numbering_lock_of_its_own_database_without_waiting_for_the_other) {
    const qint64 numbering = browse::numbering_lock_key(QStringLiteral("doc"));
    running_test first;
    running_test second;
    first.start();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    second.start();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    {
        db::transaction held(first.conn(), db::transaction::write_lock, numbering);
        // The lock is real: another workstation of the first test's database waits for it.
        auto beside = first.impatient();
        EXPECT_THROW(db::transaction(*beside, db::transaction::write_lock, numbering), db::db_exception);
        // The other test takes the same lock at once, and neither test sees
        // the other's database as its own.
        auto other = second.impatient();
        try {
            db::transaction mine(*other, db::transaction::write_lock, numbering);
            mine.commit();
        } catch (const db::db_exception& e) {
            ADD_FAILURE() << "the second test waited for the first one's lock: " << e.what();
        }
        EXPECT_FALSE(db::same_database(first.conn(), second.conn()));
        held.commit();
    }
}

}  // namespace
