#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QTemporaryDir>

namespace test_support {

// A PostgreSQL server of the test's own, made in a new folder and listening
// on a socket there only: a test may stop it at once (as a crash or an
// administrator's immediate stop does) and start it again without touching
// the server every other test shares. Made from the binaries of
// TOLID_TEST_PGBIN, else of `pg_config --bindir`; run as the postgres user
// when the tests run as root, as the server refuses root. Stopped and
// removed with the object.
class private_server {
public:
    private_server();
    ~private_server();
    private_server(const private_server&) = delete;
    private_server& operator=(const private_server&) = delete;

    // Empty when the server runs; else why there is none (no binaries).
    const QString& missing() const { return missing_; }
    // Settings of a connection to it, the maintenance database's.
    db::connection_settings settings() const;
    // The immediate stop: every session ends at once, nothing is flushed.
    bool stop();
    bool start();

private:
    bool run(const QString& program, const QStringList& arguments);
    QTemporaryDir dir_;
    QString bin_;
    QString user_;
    QString missing_;
    bool running_ = false;
};

}  // namespace test_support
