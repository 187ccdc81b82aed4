#include "startup/installation.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace startup;

namespace {

// The home chosen when no `--home` and no TOLID_HOME name one: the program's
// folder only when it is its own portable installation, else the user's data
// folder. Root can write every folder, so "as root" is a writable folder.
TEST(startup_installation, default_home_is_the_portable_folder_or_the_users_data_folder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    for (const char* folder : {"clone/build/src/app", "unpacked/tolid", "prefix/bin", "prefix/share/tolid",
                               "plain/bin", "local/bin", "local/share"})
        ASSERT_TRUE(root.mkpath(QString::fromLatin1(folder)));
    const QString user = root.filePath(QStringLiteral("user-data/tolid"));

    struct row {
        const char* what;
        const char* program_folder;
        bool writable;
        bool home_is_program_folder;
    };
    const row rows[] = {
        {"build folder", "clone/build/src/app", true, true},
        {"unpacked folder", "unpacked/tolid", true, true},
        {"unpacked folder that cannot be written", "unpacked/tolid", false, false},
        {"installed prefix, run as root", "prefix/bin", true, false},
        {"installed prefix, run as a user", "prefix/bin", false, false},
        {"installed prefix given with a trailing slash", "prefix/bin/", true, false},
        {"prefix without the program's share folder (a copy by hand)", "local/bin", true, false},
        {"a bin folder with no share beside it", "plain/bin", true, true},
    };
    for (const row& r : rows) {
        const QString folder = root.filePath(QString::fromLatin1(r.program_folder));
        const QString expected = r.home_is_program_folder ? QDir(folder).absolutePath() : user;
        EXPECT_EQ(default_home(folder, r.writable, user), expected) << r.what;
    }
}

TEST(startup_installation, an_installed_program_writes_nothing_beside_itself) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir prefix(dir.path());
    ASSERT_TRUE(prefix.mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(prefix.mkpath(QStringLiteral("share/tolid/report_layouts")));
    ASSERT_TRUE(prefix.mkpath(QStringLiteral("build/src/app")));
    const QByteArray kept = qgetenv("TOLID_HOME");
    qunsetenv("TOLID_HOME");

    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString home = resolve_home({QStringLiteral("tolid")}, bin);
    EXPECT_EQ(home, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_NE(home, bin);
    // The build folder stays the home of a run from it, and --home wins over both.
    const QString build = prefix.filePath(QStringLiteral("build/src/app"));
    EXPECT_EQ(resolve_home({QStringLiteral("tolid")}, build), build);
    EXPECT_EQ(resolve_home({QStringLiteral("tolid"), QStringLiteral("--home"), build}, bin), build);

    if (!kept.isNull())
        qputenv("TOLID_HOME", kept);
}

}  // namespace
