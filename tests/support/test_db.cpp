#include "support/test_db.h"

#include "platform/db/db_error.h"

#include <QRandomGenerator>

namespace test_support {

db::backend test_backend() {
    return qEnvironmentVariable("TOLID_TEST_DB").trimmed().toLower() == QStringLiteral("postgres")
               ? db::backend::postgres
               : db::backend::sqlite;
}

const char* backend_name() {
    return test_backend() == db::backend::postgres ? "postgres" : "sqlite";
}

db::connection_settings base_settings(const QString& sqlite_folder) {
    db::connection_settings s;
    s.kind = test_backend();
    s.data_folder = sqlite_folder;
    s.timeout_seconds = 20;
    if (s.kind == db::backend::postgres) {
        s.host = qEnvironmentVariable("TOLID_TEST_PGHOST", QStringLiteral("localhost"));
        s.port = qEnvironmentVariableIntValue("TOLID_TEST_PGPORT");
        s.user = qEnvironmentVariable("TOLID_TEST_PGUSER", QStringLiteral("postgres"));
        s.password = qEnvironmentVariable("TOLID_TEST_PGPASSWORD");
    }
    return s;
}

void db_test::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    settings_ = base_settings(dir_.path());
    conn_ = std::make_unique<db::connection>(settings_, QStringLiteral("test"));
    try {
        if (settings_.kind == db::backend::sqlite) {
            database_ = QStringLiteral("account1403");
            conn_->open_database(database_);
        } else {
            database_ = QStringLiteral("tolid_test");
            conn_->open_database(database_);
            schema_ = QStringLiteral("t_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
            conn_->exec_direct(QStringLiteral("CREATE SCHEMA ") + schema_);
            conn_->exec_direct(QStringLiteral("SET search_path TO ") + schema_);
            settings_.search_path = schema_;
        }
    } catch (const db::db_exception& e) {
        FAIL() << "cannot open the test database on " << backend_name() << ": " << e.what();
    }
}

void db_test::TearDown() {
    if (!schema_.isEmpty() && conn_ && conn_->is_open()) {
        try {
            if (conn_->transaction_depth() > 0)
                conn_->exec_direct(QStringLiteral("ROLLBACK"));
            conn_->exec_direct(QStringLiteral("DROP SCHEMA ") + schema_ + QStringLiteral(" CASCADE"));
        } catch (...) {
        }
    }
    conn_.reset();
}

std::unique_ptr<db::connection> db_test::second_connection() {
    auto c = std::make_unique<db::connection>(settings_, QStringLiteral("second"));
    c->open_database(database_);
    return c;
}

}  // namespace test_support
