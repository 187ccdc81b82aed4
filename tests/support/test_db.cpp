#include "support/test_db.h"

#include "support/run_mark.h"

#include "platform/db/db_error.h"
#include "platform/db/row_set.h"
#include "held_years.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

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
    // Generous: test processes share one server, and a loaded machine must
    // not turn a wait for it into a failure.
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
    // takes new ones). On the server a year is taken only where it has no
    // database, or one a run that has ended left behind (which goes).
    const int first = held_years::hold_free(count, base_settings(QDir::tempPath()));
    if (first == 0) {
        ADD_FAILURE() << "no free test years";
        return 5000;
    }
    return first;
}

QString run_mark() { return held_years::run_mark(); }

void mark_own_database(const db::connection_settings& settings, const QString& name) {
    held_years::mark(settings, name);
}

bool database_free(const db::connection_settings& settings, const QString& name) {
    return held_years::free_on_server(settings, name);
}

QString own_database_name(const QString& base) {
    const db::connection_settings server = base_settings(QDir::tempPath());
    for (;;) {
        const QString name = base + QStringLiteral("_p%1_%2").arg(QCoreApplication::applicationPid())
                                        .arg(QRandomGenerator::global()->generate(), 0, 16);
        if (server.kind != db::backend::postgres || !db::connection(server).database_exists(name))
            return name;
    }
}

namespace {

// A new empty database for one test, with the run's mark: advisory locks and
// whatever else belongs to a whole database are never shared with a test
// running beside it. Made from template0, which nobody connects to, so that
// tests starting at once never find their template in use. What test
// processes that ended without their TearDown (a crash, a kill at a
// time-out) left on the server goes first.
QString make_test_database(const db::connection_settings& server) {
    held_years::drop_left_databases(server);
    db::connection admin(server, QStringLiteral("test_databases"));
    admin.open_database(server.maintenance_database, false);
    const QString name = QStringLiteral("tolid_test_p%1_%2").arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate64(), 0, 16);
    admin.exec_direct(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));
    held_years::mark(server, name);
    return name;
}

}  // namespace

void db_test::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    settings_ = base_settings(dir_.path());
    conn_ = std::make_unique<db::connection>(settings_, QStringLiteral("test"));
    try {
        if (settings_.kind == db::backend::sqlite) {
            database_ = QStringLiteral("account1403");
            conn_->open_database(database_);
        } else {
            database_ = make_test_database(settings_);
            made_ = true;
            conn_->open_database(database_, false);
        }
    } catch (const db::db_exception& e) {
        FAIL() << "cannot open the test database on " << backend_name() << ": " << e.what();
    }
}

void db_test::TearDown() {
    conn_.reset();
    if (!made_)
        return;
    made_ = false;
    try {
        // Sessions the test left open (the shared connection, work aside)
        // are ended by the drop.
        db::connection(settings_, QStringLiteral("drop_test")).drop_database(database_);
    } catch (const db::db_exception& e) {
        ADD_FAILURE() << "cannot drop the test database " << database_.toStdString() << ": " << e.what();
    }
}

std::unique_ptr<db::connection> db_test::second_connection() {
    auto c = std::make_unique<db::connection>(settings_, QStringLiteral("second"));
    c->open_database(database_);
    return c;
}

}  // namespace test_support
