/*
 * Checks, on fixed strings alone, how paths are cut into folder and name and how filter text for
 * file dialogs is built and converted. The same path goes through both cutting helpers, and the
 * filter made by chained calls is then handed to the Qt conversion.
 */
#include "startup/file_paths.h"

#include <gtest/gtest.h>

using namespace startup;

namespace {

TEST(startup_file_paths, folder_and_name_parts) {
    struct row {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The folder keeps its closing separator, so folder plus name gives the path back. The bare
    // drive "C:" is the exception: its folder gains a backslash.
    const row rows[] = {
        {"C:\\docs\\letter.txt", "C:\\docs\\", "letter.txt"},
        {"C:\\docs\\", "C:\\docs\\", ""},
        {"/home/user/export/a.b.xlsx", "/home/user/export/", "a.b.xlsx"},
        {"/home/user/", "/home/user/", ""},
        {"letter.txt", "", "letter.txt"},
        {"", "", ""},
        {"C:", "C:\\", ""},
        {"D:\\mixed/part\\file", "D:\\mixed/part\\", "file"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(folder_part(QString::fromLatin1(r.path)), QString::fromLatin1(r.folder)) << r.path;
        EXPECT_EQ(file_name_part(QString::fromLatin1(r.path)), QString::fromLatin1(r.name)) << r.path;
    }
    EXPECT_EQ(file_name_part(QStringLiteral("/خانه/نامه.txt")), QStringLiteral("نامه.txt"));
}

TEST(startup_file_paths, filter_pairs_end_in_nul_and_become_qt_filters) {
    // The inner result is the outer call's first argument, so pairs append in call order.
    const QString filter = file_filter(file_filter(QString(), QStringLiteral("All files (*.*)"), QStringLiteral("*.*")),
                                       QStringLiteral("Pictures"), QStringLiteral("*.bmp;*.jpg"));
    EXPECT_EQ(filter, QStringLiteral("All files (*.*)") + QChar(u'\0') + QStringLiteral("*.*") + QChar(u'\0') +
                          QStringLiteral("Pictures") + QChar(u'\0') + QStringLiteral("*.bmp;*.jpg") + QChar(u'\0'));
    // An empty pattern falls back to "*.*".
    EXPECT_EQ(file_filter(QString(), QStringLiteral("Any"), QString()),
              QStringLiteral("Any") + QChar(u'\0') + QStringLiteral("*.*") + QChar(u'\0'));
    // Qt's "*.*" would hide names without a dot.
    EXPECT_EQ(qt_name_filters(filter), QStringLiteral("All files (*);;Pictures (*.bmp *.jpg)"));
}

}  // namespace
