/*
 * Builds a throwaway PostgreSQL cluster in a temporary folder and drives it through the server's
 * own command-line tools. The constructor finds the binaries, settles which account runs them,
 * then runs initdb and the first start. A failed step leaves its reason in missing_ instead of
 * throwing, so a test reads missing() before it connects with settings(). Both stop() and start()
 * go through run() and record the outcome in running_, which the destructor consults.
 */
#include "support/private_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <pwd.h>
#include <unistd.h>

namespace test_support {
namespace {

QString bin_folder() {
    const QString given = qEnvironmentVariable("TOLID_TEST_PGBIN");
    if (!given.isEmpty())
        return given;
    QProcess config;
    config.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
    if (!config.waitForFinished(10000) || config.exitCode() != 0)
        return {};
    // pg_config ends its line with a newline, which would otherwise become part of the path.
    return QString::fromLocal8Bit(config.readAllStandardOutput()).trimmed();
}

}  // namespace

private_server::private_server() {
    bin_ = bin_folder();
    if (bin_.isEmpty() || !QFileInfo(QDir(bin_).filePath(QStringLiteral("initdb"))).isExecutable()) {
        missing_ = QStringLiteral("no PostgreSQL server binaries (pg_config --bindir, or TOLID_TEST_PGBIN)");
        return;
    }
    if (!dir_.isValid()) {
        missing_ = QStringLiteral("no temporary folder");
        return;
    }
    // The server refuses to run as root: it runs as postgres, which must
    // own its folder.
    if (::geteuid() == 0) {
        const passwd* pg = ::getpwnam("postgres");
        if (!pg || ::chown(QFile::encodeName(dir_.path()).constData(), pg->pw_uid, pg->pw_gid) != 0) {
            missing_ = QStringLiteral("running as root without a postgres user to run the server");
            return;
        }
        user_ = QStringLiteral("postgres");
    } else {
        const passwd* me = ::getpwuid(::geteuid());
        user_ = me ? QString::fromLocal8Bit(me->pw_name) : QStringLiteral("postgres");
    }
    // Qt makes a temporary folder for its owner alone; mode 0755 lets other accounts reach the
    // socket inside. The cluster sits in the subfolder "data", whose permissions initdb sets
    // itself.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
    // The superuser gets the name settings() hands out, and "trust" asks for no password, so none
    // is set there.
    if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-U"),
                                        user_, QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                                        QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")})) {
        missing_ = QStringLiteral("initdb failed");
        return;
    }
    if (!start())
        missing_ = QStringLiteral("the private server did not start");
}

// The stop comes before the members are destroyed, as dir_ then removes the folder the server
// works in.
private_server::~private_server() {
    if (running_)
        stop();
}

db::connection_settings private_server::settings() const {
    db::connection_settings s;
    s.kind = db::backend::postgres;
    // libpq takes a host that begins with a slash as the folder of a Unix socket.
    s.host = dir_.path();
    s.user = user_;
    s.timeout_seconds = 10;
    return s;
}

bool private_server::run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString path = QDir(bin_).filePath(program);
    if (::geteuid() == 0)
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), path} + arguments);
    else
        p.start(path, arguments);
    // Also false when the program could not be started at all.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool private_server::stop() {
    running_ = !run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")),
                                               QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
                                               QStringLiteral("stop")});
    return !running_;
}

// With -w, pg_ctl returns once the server accepts connections, so after an immediate stop the
// recovery from the log is over by then.
bool private_server::start() {
    running_ = run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                    dir_.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-o"),
                    QStringLiteral("-c listen_addresses='' -k ") + dir_.path() + QStringLiteral(" -c fsync=off"),
                    QStringLiteral("start")});
    return running_;
}

}  // namespace test_support
