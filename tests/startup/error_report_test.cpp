/*
 * Checks how an error is reported: the user gets a notice that ends in the error number, while
 * number, source and description go to Error.txt in the installation folder. The fixture points
 * that folder at a temporary directory and collects the notices through a hook. When the file
 * cannot be written the words are kept, and write_pending_error() tries again later.
 */
#include "startup/error_report.h"

#include "startup/installation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace startup;

namespace {

class startup_error_report : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        installation_folder() = dir_.path();
        set_notice_hook([this](const QString& text) { shown_ << text; });
    }
    // The hook holds this fixture's address, so it is removed before the fixture dies; otherwise a
    // later notice would write into a dead object.
    void TearDown() override {
        set_notice_hook({});
        installation_folder().clear();
    }
    QByteArray file_bytes() const {
        QFile f(dir_.filePath(QStringLiteral("Error.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file's text, after checking it is UTF-16 little-endian with a byte-order mark.
    QString file_text() const {
        const QByteArray bytes = file_bytes();
        EXPECT_TRUE(bytes.startsWith(QByteArray("\xFF\xFE", 2)));
        EXPECT_EQ(bytes.size() % 2, 0);
        // Skips the two mark bytes and counts 16-bit units: 8 bytes give (8 - 2) / 2 = 3
        // characters.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }

    QTemporaryDir dir_;
    QStringList shown_;
};

// Spelled out apart from error_sentence, so a change of the wording there fails the first test.
const QString sentence = QStringLiteral(" اشكالي بوجود آمده است لطفا دوباره سعي نماييد در صورت بروز مجدد اشكال فوق با شركت نرم افزاري کروانت تماس بگيريد  شماره خطا ");

TEST_F(startup_error_report, notice_is_the_sentence_then_the_number_and_the_engine_words_stay_in_the_file) {
    const db::db_error error{QStringLiteral("23505"), QStringLiteral("db postgres"), QStringLiteral("duplicate key")};
    const QString expected = sentence + QStringLiteral("23505");
    EXPECT_EQ(report_error(error), expected);
    EXPECT_EQ(shown_, QStringList{expected});
    EXPECT_EQ(error_sentence, sentence);
}

TEST_F(startup_error_report, file_holds_exactly_three_lines_and_is_replaced_each_time) {
    // Longer than the second report, so leftover text would show if the file were overwritten
    // without being cut.
    report_error(db::db_error{QStringLiteral("19"), QStringLiteral("first source"),
                              QStringLiteral("a long description of the first failure")});
    // The line break inside the description must become a blank, or the file would have a fourth
    // line.
    report_error(db::db_error{QStringLiteral("5"), QStringLiteral("دوم"), QStringLiteral("line one\nline two")});
    EXPECT_EQ(file_text(), QStringLiteral("5\r\nدوم\r\nline one line two\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(error_file_path()).constData(), &st), 0);
    // The mask drops the file type bits; 0600 lets the owner alone read and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(startup_error_report, exception_reports_its_error_value) {
    try {
        db::raise(QStringLiteral("1"), QStringLiteral("src"), QStringLiteral("desc"));
    } catch (const db::db_exception& e) {
        report_error(e);
    }
    EXPECT_EQ(shown_, QStringList{sentence + QStringLiteral("1")});
    EXPECT_EQ(file_text(), QStringLiteral("1\r\nsrc\r\ndesc\r\n"));
}

// A save that fails on a full disk cannot write its report either: the
// engine's words wait (and go to the standard error) and reach the file
// once there is room. A file-size limit of this process stands for the
// full disk.
TEST_F(startup_error_report, the_engine_words_of_a_report_that_met_a_full_disk_reach_the_file_once_there_is_room) {
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Writing past the limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, the write simply fails.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    // The report needs 84 bytes, a 2-byte mark and 41 characters of 2 bytes, so 64 is too few.
    // Only the soft limit is lowered, which lets the process raise it again.
    full.rlim_cur = 64;  // room for the standard error's line, not for the file's
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    testing::internal::CaptureStderr();
    const QString text = report_error(db::db_error{QStringLiteral("13"), QStringLiteral("db sqlite"),
                                                   QStringLiteral("database or disk is full")});
    EXPECT_FALSE(write_pending_error());
    const std::string said = testing::internal::GetCapturedStderr();
    // The limit goes back before the signal handler, so no write meets the limit with the default
    // action in force.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(shown_, QStringList{text});
    EXPECT_NE(said.find("database or disk is full"), std::string::npos) << said;
    EXPECT_LT(file_bytes().size(), 64 + 1);
    EXPECT_TRUE(write_pending_error());
    EXPECT_EQ(file_text(), QStringLiteral("13\r\ndb sqlite\r\ndatabase or disk is full\r\n"));
    // Written once: a later report is not overwritten by the old one.
    report_error(db::db_error{QStringLiteral("5"), QStringLiteral("s"), QStringLiteral("later")});
    // Nothing is waiting any more, and that too counts as success.
    EXPECT_TRUE(write_pending_error());
    EXPECT_EQ(file_text(), QStringLiteral("5\r\ns\r\nlater\r\n"));
}

TEST_F(startup_error_report, unwritable_folder_still_shows_the_notice) {
    // The parent folder does not exist, so Error.txt cannot be created there.
    installation_folder() = dir_.filePath(QStringLiteral("missing/folder"));
    const QString text = report_error(db::db_error{QStringLiteral("1"), QStringLiteral("s"), QStringLiteral("d")});
    EXPECT_EQ(shown_, QStringList{text});
}

}  // namespace
