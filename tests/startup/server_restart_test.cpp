#include "startup/error_report.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "startup/installation.h"
#include "support/error_log.h"
#include "support/private_server.h"
#include "support/test_db.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

// The server restarted under a workstation that stays open: the server of
// the test's own stopped at once and started again at each moment of a
// save, and while nothing runs. The action that met the loss is told once,
// in Persian, that the connection was renewed and it must be done again;
// nothing of it was written; the next action works on the same connection
// objects, the program never restarted.
class server_restart : public ::testing::Test {
protected:
    void SetUp() override {
        if (test_support::test_backend() != db::backend::postgres)
            GTEST_SKIP() << "a server restart needs the server back end (TOLID_TEST_DB=postgres)";
        server_ = std::make_unique<test_support::private_server>();
        if (!server_->missing().isEmpty())
            GTEST_SKIP() << "no server of the test's own: " << server_->missing().toStdString();
        ASSERT_TRUE(folder_.isValid());
        startup::installation_folder() = folder_.path();
        startup::set_notice_hook([this](const QString& text) { notices_ << text; });
        {
            db::connection make(server_->settings(), QStringLiteral("make"));
            make.open_database(QStringLiteral("restart_test"), true);
            make.exec_direct(QStringLiteral("CREATE TABLE doc (serial integer PRIMARY KEY, name varchar(20))"));
            make.exec_direct(QStringLiteral("CREATE TABLE doc_line (doc integer, line integer, PRIMARY KEY (doc, line))"));
        }
        auto shared = std::make_unique<db::connection>(server_->settings());
        shared->open_database(QStringLiteral("restart_test"), false);
        db::install_shared(std::move(shared));
        own_ = std::make_unique<db::connection>(server_->settings(), QStringLiteral("own"));
        own_->open_database(QStringLiteral("restart_test"), false);
    }
    void TearDown() override {
        own_.reset();
        if (db::has_shared())
            db::install_shared(nullptr);
        startup::set_notice_hook({});
        startup::installation_folder().clear();
        server_.reset();
    }

    void restart() {
        ASSERT_TRUE(server_->stop());
        ASSERT_TRUE(server_->start());
    }
    // An action of a window: its failure reported once, as the windows do.
    bool act(const std::function<void()>& work) {
        try {
            work();
            return true;
        } catch (const db::db_exception& e) {
            startup::report_error(e);
            return false;
        }
    }
    int count(db::connection& c, const QString& table) {
        return c.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    QTemporaryDir folder_;
    std::unique_ptr<test_support::private_server> server_;
    std::unique_ptr<db::connection> own_;
    QStringList notices_;
};

enum class moment { before_the_save, inside_it, at_its_commit, idle };

// A card's save: its header and three lines, all or nothing; the server
// restarted at `when`.
void save(db::connection& c, int serial, moment when, const std::function<void()>& restart) {
    if (when == moment::before_the_save)
        restart();
    db::transaction tx(c);
    c.exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {serial, QStringLiteral("card")});
    if (when == moment::inside_it)
        restart();
    for (int line = 1; line <= 3; ++line)
        c.exec(QStringLiteral("INSERT INTO doc_line (doc, line) VALUES (?, ?)"), {serial, line});
    if (when == moment::at_its_commit)
        restart();
    tx.commit();
}

TEST_F(server_restart, the_action_that_met_it_is_told_once_and_the_next_one_works) {
    struct step {
        const char* name;
        moment when;
    };
    const step moments[] = {{"before the save", moment::before_the_save},
                            {"inside its transaction", moment::inside_it},
                            {"at its commit", moment::at_its_commit},
                            {"idle", moment::idle}};
    const QString server = db::server_label(server_->settings());
    int serial = 0;
    for (db::connection* c : {&db::shared(), own_.get()}) {
        for (const step& s : moments) {
            SCOPED_TRACE(std::string(s.name) + (c == own_.get() ? ", a connection of its own" : ", the shared connection"));
            notices_.clear();
            ++serial;
            const auto restart_now = [this] { restart(); };
            if (s.when == moment::idle) {
                restart();
                EXPECT_FALSE(act([&] { count(*c, QStringLiteral("doc")); }));
            } else {
                EXPECT_FALSE(act([&] { save(*c, serial, s.when, restart_now); }));
            }
            ASSERT_EQ(notices_.size(), 1) << notices_.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(notices_.front(), s.when == moment::before_the_save || s.when == moment::idle
                                            ? db::session_renewed_notice(server)
                                            : db::session_renewed_rolled_back_notice(server));
            // The engine's words are in the log, not in the notice.
            EXPECT_FALSE(test_support::error_log_text().isEmpty());
            // Nothing of the cut save was written; done again, it is written once.
            EXPECT_TRUE(act([&] { save(*c, serial, moment::idle, [] {}); })) << notices_.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(notices_.size(), 1);
            EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM doc WHERE serial = ?"), {serial}).toInt(), 1);
            EXPECT_EQ(c->scalar(QStringLiteral("SELECT count(*) FROM doc_line WHERE doc = ?"), {serial}).toInt(), 3);
        }
    }
    // The shared connection, idle through the other's restarts, meets them
    // once too, and then reads every save once.
    notices_.clear();
    EXPECT_FALSE(act([&] { count(db::shared(), QStringLiteral("doc")); }));
    EXPECT_EQ(notices_, QStringList{db::session_renewed_notice(server)});
    EXPECT_EQ(count(db::shared(), QStringLiteral("doc")), serial);
    EXPECT_EQ(count(db::shared(), QStringLiteral("doc_line")), 3 * serial);
}

// While the server is down each action says that it cannot be reached,
// naming it; once it is back the next action works.
TEST_F(server_restart, while_the_server_is_down_each_action_names_it) {
    const QString server = db::server_label(server_->settings());
    ASSERT_TRUE(server_->stop());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(act([&] { save(db::shared(), 1, moment::idle, [] {}); }));
    ASSERT_EQ(notices_.size(), 3);
    for (const QString& n : notices_)
        EXPECT_EQ(n, db::server_unreachable_notice(server));
    ASSERT_TRUE(server_->start());
    EXPECT_TRUE(act([&] { save(db::shared(), 1, moment::idle, [] {}); }));
    EXPECT_EQ(notices_.size(), 3);
    EXPECT_EQ(count(db::shared(), QStringLiteral("doc_line")), 3);
}

}  // namespace
