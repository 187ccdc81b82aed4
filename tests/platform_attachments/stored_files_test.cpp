/*
 * Checks how stored attachments become files on disk and how they are opened: the ending taken
 * from a stored path, copies that never overwrite, programs told from documents, and the question
 * asked before a program is opened. The opening tests put a hook in place of the real opener, so
 * nothing is launched and the paths and bytes handed over can be compared.
 */
#include "platform/attachments/stored_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace attachments;

namespace {

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed, and its bytes written out, when f goes out of scope.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(platform_attachments, the_ending_comes_from_the_stored_file_name) {
    // The ending starts at the last dot of the file name alone: a dot in a folder's name does not
    // count. Backslashes part folders too, whatever the platform, and outer blanks are dropped.
    const struct {
        const char* path;
        const char* ending;
    } cases[] = {
        {"C:\\docs\\plan.docx", ".docx"}, {"C:\\docs\\plan.pdf", ".pdf"}, {"  /home/u/a.txt  ", ".txt"},
        {"/home/u/photo.jpeg", ".jpeg"},  {"/home/u/backup.gz", ".gz"},   {"C:\\docs\\readme", ""},
        {"C:\\my.folder\\readme", ""},    {"/a.b/c", ""},                 {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(attachment_extension(QString::fromUtf8(c.path)), QString::fromUtf8(c.ending)) << c.path;
}

TEST(platform_attachments, work_numbers_run_from_0_to_999) {
    // Repeated, since a single call shows only one of the possible numbers.
    for (int i = 0; i < 200; ++i) {
        bool digits = false;
        const int n = work_file_name().toInt(&digits);
        ASSERT_TRUE(digits);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 999);
    }
}

TEST(platform_attachments, a_copy_never_replaces_a_file_of_the_folder) {
    QTemporaryDir dir;
    // Every work number is taken: the copy goes on past them.
    for (int n = 0; n < 1000; ++n)
        write(dir.filePath(QString::number(n) + QStringLiteral(".docx")), "user's");
    // 0.docx to 999.docx exist, so the first free name is 1000.docx.
    const QString made = save_attachment_copy(dir.path(), "stored", QStringLiteral(".docx"));
    EXPECT_EQ(QFileInfo(made).fileName(), QStringLiteral("1000.docx"));
    EXPECT_EQ(contents(made), QByteArray("stored"));
    for (int n = 0; n < 1000; ++n)
        ASSERT_EQ(contents(dir.filePath(QString::number(n) + QStringLiteral(".docx"))), QByteArray("user's")) << n;

    // A folder ending in its separator gets no doubled one.
    const QString again = save_attachment_copy(dir.path() + QLatin1Char('/'), "x", QStringLiteral(".pdf"));
    EXPECT_EQ(QFileInfo(again).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_FALSE(again.contains(QStringLiteral("//")));

    // A copy that cannot be made is told by an empty path, not by an exception.
    EXPECT_EQ(save_attachment_copy(dir.filePath(QStringLiteral("missing")), "x", QStringLiteral(".pdf")), QString());
}

TEST(platform_attachments, programs_are_told_by_their_name_or_their_content) {
    // Either sign is enough: an ending, whatever its case, or the first bytes, so a script named
    // notes.txt counts as a program.
    const struct {
        const char* name;
        // The ELF bytes are written as two joined literals because E is a hex digit: in one
        // literal the escape \x7f would take it in.
        QByteArray bytes;
        bool program;
    } cases[] = {
        {"setup.exe", "x", true},           {"start.desktop", "[Desktop Entry]", true},
        {"run.SH", "echo", true},           {"notes.txt", "#!/bin/sh\nrm -rf ~", true},
        {"photo.jpg", "\x7f" "ELF\x02", true}, {"report.pdf", "%PDF-1.4", false},
        {"letter.docx", "PK\x03\x04", false}, {"plain.txt", "hello", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_program_file(QString::fromUtf8(c.name), c.bytes), c.program) << c.name;
}

class platform_attachments_open : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook holds this fixture's address, so TearDown must put the earlier hook back before
        // the fixture is destroyed.
        before_ = set_open_hook([this](const QUrl& url) {
            opened << url.toLocalFile();
            // Read at the moment of opening, as the folder may be gone by the time a test looks.
            opened_bytes << contents(url.toLocalFile());
            return true;
        });
    }
    void TearDown() override { set_open_hook(before_); }
    QStringList opened;
    QList<QByteArray> opened_bytes;
    QStringList asked;
    // Gives a fixed reply and records each question, so a test can also see that none was asked.
    program_question answer(bool yes) {
        return [this, yes](const QString& q) {
            asked << q;
            return yes;
        };
    }

private:
    open_hook before_;
};

TEST_F(platform_attachments_open, a_stored_file_opens_from_a_private_folder_removed_with_it) {
    // Declared outside the block, so the path can still be checked after the folder object has
    // ended.
    QString folder_path;
    {
        work_folder folder;
        ASSERT_TRUE(open_stored_file(folder, "%PDF-1.4 plan", QStringLiteral("C:\\docs\\plan.pdf"), answer(false)));
        EXPECT_TRUE(asked.isEmpty());
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".pdf")));
        EXPECT_EQ(opened_bytes[0], QByteArray("%PDF-1.4 plan"));
        folder_path = QFileInfo(opened[0]).absolutePath();
        EXPECT_EQ(folder_path, QFileInfo(folder.path()).absoluteFilePath());
        // Owner, group and others' bits: the owner's alone, and no execute bit on the file.
        EXPECT_EQ(QFile::permissions(folder_path).toInt() & 0x7077, 0x7000);
        // The mask leaves out 0x0700, Qt's bits for the current user. Of the owner's bits 0x6000
        // is read and write; the folder's 0x7000 adds execute, without which it could not be
        // entered.
        EXPECT_EQ(QFile::permissions(opened[0]).toInt() & 0x7077, 0x6000);
        // Opened twice, the file is written again under another name.
        ASSERT_TRUE(open_stored_file(folder, "second", QStringLiteral("plan.pdf"), answer(false)));
        EXPECT_NE(opened[1], opened[0]);
        // The first file may still be open in a program, so a second opening must not touch it.
        EXPECT_EQ(contents(opened[0]), QByteArray("%PDF-1.4 plan"));
    }
    EXPECT_FALSE(QFileInfo::exists(folder_path));
}

TEST_F(platform_attachments_open, a_program_is_opened_only_when_the_user_says_yes) {
    work_folder folder;
    EXPECT_FALSE(open_stored_file(folder, "MZ\x90", QStringLiteral("C:\\tools\\setup.exe"), answer(false)));
    EXPECT_EQ(asked, (QStringList{program_file_question}));
    EXPECT_TRUE(opened.isEmpty());
    // After a refusal the file is not left in the work folder either.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    EXPECT_TRUE(open_stored_file(folder, "[Desktop Entry]", QStringLiteral("/home/u/x.desktop"), answer(true)));
    EXPECT_EQ(opened.size(), 1);

    QTemporaryDir disk;
    write(disk.filePath(QStringLiteral("run.sh")), "#!/bin/sh");
    write(disk.filePath(QStringLiteral("a.txt")), "text");
    EXPECT_FALSE(open_disk_file(disk.filePath(QStringLiteral("run.sh")), answer(false)));
    // The reply is no, yet the file opens: a plain text is not a program, so the reply plays no
    // part.
    EXPECT_TRUE(open_disk_file(disk.filePath(QStringLiteral("a.txt")), answer(false)));
    // A missing file fails even with a yes.
    EXPECT_FALSE(open_disk_file(disk.filePath(QStringLiteral("gone.txt")), answer(true)));
    // One from the stored file and one from a.txt; the refused script and the missing file never
    // reached the hook.
    EXPECT_EQ(opened.size(), 2);
    // A file on disk is opened at its own path, not as a copy.
    EXPECT_EQ(opened[1], disk.filePath(QStringLiteral("a.txt")));
}

}  // namespace
