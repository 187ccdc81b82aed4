#include "support/test_db.h"

#include "platform/db/db_error.h"
#include "held_years.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <unistd.h>
#include <vector>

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
    // Generous: test processes share one server and its schema lock, and a
    // loaded machine must not turn a wait for that lock into a failure.
    s.timeout_seconds = 60;
    if (s.kind == db::backend::postgres) {
        s.host = qEnvironmentVariable("TOLID_TEST_PGHOST", QStringLiteral("localhost"));
        s.port = qEnvironmentVariableIntValue("TOLID_TEST_PGPORT");
        s.user = qEnvironmentVariable("TOLID_TEST_PGUSER", QStringLiteral("postgres"));
        s.password = qEnvironmentVariable("TOLID_TEST_PGPASSWORD");
    }
    return s;
}

void kill_connection(db::connection& victim) {
    if (victim.kind() == db::backend::sqlite) {
        QSqlDatabase handle = victim.handle();
        handle.close();
        return;
    }
    const int pid = victim.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    db::connection killer(victim.settings(), QStringLiteral("killer"));
    killer.open_database(victim.database_name(), false);
    killer.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    // The server process ends a moment after the signal.
    for (int i = 0; i < 200; ++i) {
        if (killer.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() == 0)
            return;
        QThread::msleep(20);
    }
}

void end_year_test(const db::connection_settings& settings, std::initializer_list<int> years) {
    if (db::has_shared())
        db::shared().close();
    db::install_shared(nullptr);
    db::connection admin(settings);
    for (int y : years)
        try {
            admin.drop_database(db::year_database_name(y));
        } catch (...) {
        }
}

int reserved_years(int count) {
    // A year stays ours for every test of the process that asks again (each
    // takes new ones). On the server a year database a killed run left
    // behind under a year now ours is dropped first.
    const int first = held_years::hold_consecutive(count, [count](int first) {
        if (test_backend() != db::backend::postgres)
            return true;
        const db::connection_settings server = base_settings(QDir::tempPath());
        try {
            db::connection admin(server, QStringLiteral("years"));
            for (int y = first; y < first + count; ++y)
                if (admin.database_exists(db::year_database_name(y)))
                    admin.drop_database(db::year_database_name(y));
        } catch (const db::db_exception&) {
            return false;
        }
        return true;
    });
    if (first == 0) {
        ADD_FAILURE() << "no free test years";
        return 5000;
    }
    return first;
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
            // Opened again with the schema in its settings, so a reconnect keeps it.
            settings_.search_path = schema_;
            conn_ = std::make_unique<db::connection>(settings_, QStringLiteral("test"));
            conn_->open_database(database_);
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
