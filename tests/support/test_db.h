#pragma once

#include "platform/db/connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace test_support {

// The back end under test: TOLID_TEST_DB=sqlite (default) or postgres. For
// postgres, TOLID_TEST_PGHOST (host or socket folder), TOLID_TEST_PGPORT and
// TOLID_TEST_PGUSER say where the throwaway server is.
db::backend test_backend();
const char* backend_name();

// Settings of a fresh place for year databases: a new folder for SQLite, the
// test server for PostgreSQL.
db::connection_settings base_settings(const QString& sqlite_folder);

// Takes the connection away under the layer, as a server restart or a cut
// cable does: PostgreSQL ends its server process (pg_terminate_backend from
// a second connection); an embedded file cannot lose its connection that
// way, so its handle is closed behind the layer's back.
void kill_connection(db::connection& victim);

// Years no other running test holds: `count` consecutive years from the
// first returned, reserved for this process until it ends (a lock file per
// year in the shared temporary folder, held open), from 5000 on. On the
// server only years it holds no database of are taken (one a killed run
// left behind, with its mark, is dropped): a test never depends on, nor
// touches, what the server already holds, and a year database of them is
// the test's own.
int reserved_years(int count = 1);

// Gives a server database the test has just made (by its own statement or
// through the program) this run's mark, by which a later run that finds it
// left behind by a crash knows it may drop it. Nothing on SQLite.
void mark_own_database(const db::connection_settings& settings, const QString& name);

// A name for a database of the test's own beyond its years: `base`, the
// process's number and a random part, one the server does not hold.
QString own_database_name(const QString& base);

// True when the server holds no database `name` (one an ended run left
// behind is dropped first): a test that makes a database of a name of its
// own asks first, and leaves alone one that is not.
bool database_free(const db::connection_settings& settings, const QString& name);

// What a test that connected a year as the login does leaves behind: the
// shared connection closed and taken away, and these year databases dropped
// where they exist.
void end_year_test(const db::connection_settings& settings, std::initializer_list<int> years);

// A test with its own empty database: SQLite's is a file in a new folder,
// PostgreSQL's a new database on the test server, dropped afterwards.
class db_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    db::connection& conn() { return *conn_; }
    // Another connection to the same database, as a second workstation.
    std::unique_ptr<db::connection> second_connection();
    const db::connection_settings& settings() const { return settings_; }
    QString folder() const { return dir_.path(); }

    QTemporaryDir dir_;
    db::connection_settings settings_;
    std::unique_ptr<db::connection> conn_;
    QString database_;
    bool made_ = false;  // the server database is there to drop
};

}  // namespace test_support
