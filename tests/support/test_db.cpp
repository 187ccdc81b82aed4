#include "support/test_db.h"

#include "platform/db/db_error.h"
#include "platform/db/row_set.h"
#include "held_years.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <cerrno>
#include <csignal>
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

namespace {

// A test's database on the server: the prefix, the test process's id, and a
// random part.
const QString test_database_prefix = QStringLiteral("tolid_test_p");

bool process_alive(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// What test processes that ended without their TearDown (a crash, a kill at
// a time-out) left on the server. A database whose process lives, or that
// anyone is connected to, is left alone: the plain DROP refuses one that
// someone reached since (after the server's few seconds of waiting, which is
// why one in use is not tried at all).
void drop_left_test_databases(db::connection& admin) {
    const db::row_set left = admin.query(
        QStringLiteral("SELECT datname FROM pg_database d WHERE starts_with(datname, ?) AND NOT EXISTS "
                       "(SELECT 1 FROM pg_stat_activity a WHERE a.datname = d.datname)"),
        {test_database_prefix});
    for (const QVariantList& row : left.rows()) {
        const QString name = row.front().toString();
        const qsizetype end = name.indexOf(QLatin1Char('_'), test_database_prefix.size());
        bool ok = false;
        const qint64 pid = QStringView(name).mid(test_database_prefix.size(), end - test_database_prefix.size()).toLongLong(&ok);
        if (!ok || pid <= 0 || process_alive(pid))
            continue;
        try {
            admin.exec_direct(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
        } catch (const db::db_exception&) {
        }
    }
}

// A new empty database for one test: advisory locks and whatever else
// belongs to a whole database are never shared with a test running beside
// it. Made from template0, which nobody connects to, so that tests starting
// at once never find their template in use.
QString make_test_database(const db::connection_settings& server) {
    db::connection admin(server, QStringLiteral("test_databases"));
    admin.open_database(server.maintenance_database, false);
    drop_left_test_databases(admin);
    const QString name = test_database_prefix + QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid())
                                                    .arg(QRandomGenerator::global()->generate64(), 0, 16);
    admin.exec_direct(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));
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
