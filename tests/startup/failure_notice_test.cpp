/*
 * Causes real failures on the database under test and checks both halves of what follows: the
 * Persian sentence shown to the user, and the number and engine's words kept in Error.txt. In the
 * fixture, notice_of() runs a piece of work, keeps the caught error in raised and returns the
 * notice from report_error(); the tests then compare that notice and read the log. Tests that make
 * sense on one back end skip themselves on the other. The failure_notice_codes tests need no
 * database: they hand db_error values straight to error_notice_text().
 */
#include "startup/error_report.h"

#include "platform/db/column_fit.h"
#include "platform/db/decimal.h"
#include "platform/db/lock_wait.h"
#include "platform/db/private_files.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/installation.h"
#include "support/error_log.h"
#include "support/test_db.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

namespace {

// Whether a notice ends as a user cannot act on: in the error's own number
// or in a word of the engine's (Latin letters).
bool ends_bare(const QString& notice, const db::db_error& e) {
    // Trimmed because sentences may carry blanks at their ends, which would hide the last word
    // from the checks. The general sentence with 23505 behind it is bare on two counts, its start
    // and its number, while a notice that ends in a Persian word after its figure passes.
    const QString t = notice.trimmed();
    static const QRegularExpression latin_end(QStringLiteral("[A-Za-z][A-Za-z0-9_]*$"));
    return t.endsWith(e.number) || t.contains(latin_end) || t.startsWith(startup::error_sentence.trimmed());
}

// A failure of the engine is told to the user as a Persian sentence of what
// happened and what to do, the same on both back ends; its number and the
// engine's own words are in Error.txt only.
class failure_notices : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        // Set before a failure is raised, because report_error() writes Error.txt into this
        // folder.
        startup::installation_folder() = dir_.path();
        schema::catalogue tables;
        // The limits the tests run into: 10 characters for description, 20 for code, and 9999.99
        // for amount, since numeric(6, 2) leaves four digits before the point. The body column has
        // no limit and serves to fill the file.
        tables.add(schema::table(QStringLiteral("note"))
                       .col(QStringLiteral("serial"), db::types::int_(), 0)
                       .col(QStringLiteral("description"), db::types::varchar(10), QString())
                       .col(QStringLiteral("code"), db::types::varchar(20), QString())
                       .col(QStringLiteral("amount"), db::types::numeric(6, 2), 0)
                       .col(QStringLiteral("body"), db::types::text(), QString()));
        schema::ensure_schema(conn(), tables);
        // Row 1 is what the UPDATE statements aim at, and the later counts of 1 show that no other
        // row was kept.
        conn().exec(QStringLiteral("INSERT INTO note (serial, description) VALUES (1, 'a')"));
    }
    void TearDown() override {
        startup::installation_folder().clear();
        db_test::TearDown();
    }

    // The notice of the failure `work` raises, after its error log is written.
    QString notice_of(const std::function<void()>& work) {
        // Catches database errors alone; another type of exception goes on to the test framework.
        // Work that does not fail is itself a test failure, and the empty notice returned then
        // matches no expected sentence.
        try {
            work();
        } catch (const db::db_exception& e) {
            raised = e.error();
            return startup::report_error(e);
        }
        ADD_FAILURE() << "nothing failed";
        return {};
    }
    // Error.txt as text (UTF-16 with its mark).
    static QString error_log() {
        return test_support::error_log_text();
    }
    db::db_error raised;
};

TEST_F(failure_notices, a_value_too_long_names_its_column_and_limit_alike_on_both_back_ends) {
    const QString expected = QStringLiteral(" مقدار ستون description از اندازه مجاز بيشتر است ..... حداكثر 10 كاراكتر ");
    EXPECT_EQ(notice_of([&] {
                  conn().exec(QStringLiteral("INSERT INTO note (serial, description) VALUES (2, ?)"),
                              {QStringLiteral("دوازده حرف تمام")});
              }),
              expected);
    // The log keeps the engine's number and words.
    const QString log = error_log();
    EXPECT_TRUE(log.startsWith(raised.number + QStringLiteral("\r\n"))) << log.toStdString();
    EXPECT_FALSE(log.contains(expected)) << log.toStdString();
    // Here code comes first and fits, while description gets 13 characters; the notice must name
    // the column at fault, not the first one in the statement.
    EXPECT_EQ(notice_of([&] {
                  conn().exec(QStringLiteral("UPDATE note SET code = ?, description = ? WHERE serial = 1"),
                              {QStringLiteral("c"), QStringLiteral("بيش از ده حرف")});
              }),
              expected);
}

TEST_F(failure_notices, a_number_too_large_for_its_column_says_its_limit) {
    // SQLite keeps any number in a numeric column; the forms' own check
    // refuses it before the database sees it, in the same words.
    if (conn().kind() != db::backend::postgres)
        GTEST_SKIP() << "the embedded database keeps any number";
    // Eight digits before the point where the column takes four. The notice writes the limit with
    // a thousands separator.
    const QString notice = notice_of([&] {
        conn().exec(QStringLiteral("INSERT INTO note (serial, amount) VALUES (2, ?)"),
                    {db::decimal::from_text(u"12345678").to_variant()});
    });
    EXPECT_EQ(notice, QStringLiteral(" مقدار ستون amount از اندازه مجاز بيشتر است ..... حداكثر 9,999.99 "));
}

TEST_F(failure_notices, a_lock_wait_that_ran_out_is_only_the_in_use_sentence) {
    std::unique_ptr<db::connection> other = second_connection();
    db::transaction holding(*other, db::transaction::write_lock, 7);
    // The change stays uncommitted, so the lock is held until the rollback below.
    other->exec(QStringLiteral("UPDATE note SET code = 'held' WHERE serial = 1"));
    const QString notice = notice_of([&] {
        // The transaction starts inside the work, so the wait may run out at its start or at the
        // UPDATE and is caught either way. The exception also destroys t before the checks begin.
        db::transaction t(conn());
        conn().exec(QStringLiteral("UPDATE note SET code = 'mine' WHERE serial = 1"));
        t.commit();
    });
    holding.rollback();
    EXPECT_EQ(notice, db::in_use_sentence);
    EXPECT_TRUE(error_log().startsWith(raised.number)) << error_log().toStdString();
}

// A statement the server stops at the workstation's time-out is a Persian
// sentence; its number and the server's words are in the error log. The
// embedded database has no statement time-out.
TEST_F(failure_notices, a_statement_stopped_at_the_time_out_says_so_in_persian) {
    if (conn().kind() != db::backend::postgres)
        GTEST_SKIP() << "the embedded database stops no statement at a time-out";
    // In milliseconds: the two-second sleep is stopped after a twentieth of a second. The 0
    // further down switches the limit off again for this connection.
    conn().exec_direct(QStringLiteral("SET statement_timeout = 50"));
    const QString notice = notice_of([&] { conn().query(QStringLiteral("SELECT pg_sleep(2)")); });
    conn().exec_direct(QStringLiteral("SET statement_timeout = 0"));
    EXPECT_EQ(notice, db::statement_timeout_notice);
    EXPECT_FALSE(notice.contains(QStringLiteral("57014")));
    EXPECT_TRUE(error_log().startsWith(QStringLiteral("57014"))) << error_log().toStdString();
    EXPECT_TRUE(error_log().contains(QStringLiteral("statement timeout"))) << error_log().toStdString();
}

TEST_F(failure_notices, a_full_database_file_says_the_disk_is_full_and_nothing_was_saved) {
    if (conn().kind() != db::backend::sqlite)
        GTEST_SKIP() << "a server's full disk is told by its code (see the table of codes below)";
    const int pages = conn().scalar(QStringLiteral("PRAGMA page_count")).toInt();
    // Leaves room for two more pages. A text of 200000 characters needs about 49 pages of 4096
    // bytes, and more than three even at SQLite's largest page of 65536, so the INSERT must fail.
    conn().exec_direct(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2));
    const QString notice = notice_of([&] {
        db::transaction t(conn());
        // The error leaves the block before commit(), so the count at the end is still the one row
        // from SetUp.
        conn().exec(QStringLiteral("INSERT INTO note (serial, body) VALUES (2, ?)"), {QString(200000, u'x')});
        t.commit();
    });
    EXPECT_EQ(notice, db::disk_full_notice);
    EXPECT_EQ(raised.number, QStringLiteral("13"));
    EXPECT_TRUE(error_log().contains(QStringLiteral("full"))) << error_log().toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM note")).toInt(), 1);
}

TEST_F(failure_notices, a_damaged_year_file_says_to_restore_it_from_a_backup) {
    if (conn().kind() != db::backend::sqlite)
        GTEST_SKIP() << "a server's damaged table is told by its code (see the table of codes below)";
    // Offset 0 ruins the file header, so the file no longer looks like a database. Offset 4096
    // leaves the first page whole and ruins the three after it, where the table's rows are.
    const struct {
        const char* name;
        qint64 at;  // where the damage is written
    } cases[] = {{"header", 0}, {"pages", 4096}};
    for (const auto& c : cases) {
        const QString name = QStringLiteral("damaged_") + QString::fromLatin1(c.name);
        {
            // The connection lives in its own block, so it is gone before the file is changed from
            // outside.
            db::connection made(settings(), QStringLiteral("made"));
            made.open_database(name);
            // Has to precede the first table, since a SQLite file keeps the page size it was
            // created with; the offset 4096 relies on it.
            made.exec_direct(QStringLiteral("PRAGMA page_size = 4096"));
            made.exec_direct(QStringLiteral("CREATE TABLE t (x text)"));
            // 200 rows of 100 characters take at least five pages, so the damage lies within the
            // table's data.
            for (int i = 0; i < 200; ++i)
                made.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {QString(100, QChar(u'a' + i % 26))});
        }
        QFile file(QDir(folder()).filePath(name + QStringLiteral(".db")));
        // ReadWrite keeps the existing content; WriteOnly by itself would empty the file first.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << c.name;
        file.seek(c.at);
        file.write(QByteArray(4096 * 3, '\x5a'));
        file.close();
        db::connection broken(settings(), QStringLiteral("broken"));
        const QString notice = notice_of([&] {
            // Opening belongs to the work, as the damage may be met there or at the query. The
            // max(x) makes SQLite read the text of the rows.
            broken.open_database(name, false);
            broken.query(QStringLiteral("SELECT count(*), max(x) FROM t"));
        });
        EXPECT_EQ(notice, db::damaged_database_notice) << c.name << " " << raised.number.toStdString();
    }
}

// The failures a test cannot bring about on every back end, by the codes
// each back end gives them: the same sentence from both.
// A connection's failures, as the login and every later action meet them:
// each its own sentence, naming the data folder or the server where it
// helps; the number and the engine's words in Error.txt.
TEST_F(failure_notices, a_connections_failures_each_say_what_happened_and_what_to_do) {
    const QString where = db::server_label(settings());
    QTemporaryDir nowhere;
    // Turned into a PostgreSQL connection whatever the back end under test, so the cases of an
    // unreachable server also run on SQLite.
    db::connection_settings no_server = settings();
    no_server.kind = db::backend::postgres;
    no_server.host = nowhere.path();  // a socket folder where no server listens
    no_server.port = 0;
    no_server.timeout_seconds = 2;
    db::connection_settings stranger = settings();
    stranger.user = QStringLiteral("no_such_login_user");
    const bool server = conn().kind() == db::backend::postgres;
    struct failure {
        const char* name;
        bool runs;
        std::function<void()> work;
        QString expected;
    };
    const failure failures[] = {
        {"a folder that cannot be written", !server,
         [&] {
             // SQLite refuses writes on this connection from here on, which brings about the
             // read-only error without changing file permissions.
             conn().exec_direct(QStringLiteral("PRAGMA query_only = 1"));
             conn().exec(QStringLiteral("UPDATE note SET code = 'x'"));
         },
         db::unwritable_folder_notice(settings().data_folder)},
        {"a server that cannot be reached", true,
         [&] { db::connection(no_server, QStringLiteral("nowhere")).open_database(QStringLiteral("account1403"), false); },
         db::server_unreachable_notice(db::server_label(no_server))},
        {"a server that cannot be reached, asked for its years", true,
         [&] { db::connection(no_server, QStringLiteral("nowhere")).list_databases(QStringLiteral("account")); },
         db::server_unreachable_notice(db::server_label(no_server))},
        {"a lost session", true,
         [&] {
             // The session ends under the connection. The next statement must raise the notice
             // rather than pass unnoticed, and the connection must work again afterwards, as the
             // last line of the test checks.
             test_support::kill_connection(conn());
             conn().exec(QStringLiteral("UPDATE note SET code = 'x'"));
         },
         db::session_renewed_notice(where)},
        {"a login the server refused", server,
         [&] { db::connection(stranger, QStringLiteral("stranger")).open_database(database_, false); },
         db::login_refused_notice(where)},
        {"a database missing", true,
         [&] { db::connection(settings(), QStringLiteral("missing")).open_database(QStringLiteral("account1"), false); },
         db::missing_database_notice(QStringLiteral("account1"), where)},
    };
    for (const failure& f : failures) {
        if (!f.runs)
            continue;
        SCOPED_TRACE(f.name);
        const QString notice = notice_of(f.work);
        EXPECT_EQ(notice, f.expected);
        // Checked apart from the expected text: that text comes from the database layer's own
        // functions, so equality by itself would let a bare sentence through.
        EXPECT_FALSE(ends_bare(notice, raised)) << notice.toStdString();
        const QString log = error_log();
        EXPECT_TRUE(log.startsWith(raised.number + QStringLiteral("\r\n"))) << log.toStdString();
        // Section 2, counted from 0, is the third line of the log, the description that follows
        // number and source; it must not be empty.
        EXPECT_GT(log.section(QStringLiteral("\r\n"), 2, 2).trimmed().size(), 0) << log.toStdString();
    }
    // The session lost above is open again.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM note")).toInt(), 1);
}

TEST(failure_notice_codes, each_failure_says_the_same_on_both_back_ends) {
    // The two errors of a case are the same mishap in the terms of either back end. In the lock
    // pair the description starts with the in-use sentence and the engine's words follow; the
    // notice must keep the sentence and drop the rest.
    const struct {
        db::db_error sqlite, postgres;
        QString expected;
    } cases[] = {
        {{QStringLiteral("13"), QStringLiteral("SQLite"), QStringLiteral("database or disk is full")},
         {QStringLiteral("53100"), QStringLiteral("PostgreSQL"),
          QStringLiteral("ERROR: could not extend file \"base/1/2\": No space left on device")},
         db::disk_full_notice},
        {{QStringLiteral("11"), QStringLiteral("SQLite"), QStringLiteral("database disk image is malformed")},
         {QStringLiteral("XX001"), QStringLiteral("PostgreSQL"), QStringLiteral("ERROR: invalid page in block 4")},
         db::damaged_database_notice},
        {{QStringLiteral("26"), QStringLiteral("SQLite"), QStringLiteral("file is not a database")},
         {QStringLiteral("XX002"), QStringLiteral("PostgreSQL"), QStringLiteral("ERROR: index \"x\" contains unexpected zero page")},
         db::damaged_database_notice},
        {{QStringLiteral("5"), QStringLiteral("SQLite"), db::in_use_sentence + QStringLiteral("database is locked")},
         {QStringLiteral("55P03"), QStringLiteral("PostgreSQL"),
          db::in_use_sentence + QStringLiteral("ERROR: canceling statement due to lock timeout")},
         db::in_use_sentence},
        {{QStringLiteral("275"), QStringLiteral("SQLite"), QStringLiteral("CHECK constraint failed: length(\"code\") <= 20")},
         {QStringLiteral("22001"), QStringLiteral("PostgreSQL"),
          QStringLiteral("ERROR: value too long for type character varying(20)"), false, false,
          QStringLiteral("INSERT INTO note_codes (serial, code, name) VALUES (?, ?, ?)")},
         QStringLiteral(" مقدار ستون code از اندازه مجاز بيشتر است ..... حداكثر 20 كاراكتر ")},
    };
    // Needed before the loop: SQLite's message names the column in its CHECK, but PostgreSQL's
    // gives just the type, character varying(20). Of the text columns in the INSERT, code is
    // remembered with width 20 and name with 50, so code is the one to name.
    db::remember_column_type(QStringLiteral("note_codes"), QStringLiteral("code"), db::types::varchar(20));
    db::remember_column_type(QStringLiteral("note_codes"), QStringLiteral("name"), db::types::varchar(50));
    for (const auto& c : cases) {
        EXPECT_EQ(startup::error_notice_text(c.sqlite), c.expected) << c.sqlite.number.toStdString();
        EXPECT_EQ(startup::error_notice_text(c.postgres), c.expected) << c.postgres.number.toStdString();
    }
}

// Every failure the layer names a number of (a connection's and a statement's,
// either back end's code) is told in a sentence that says what to do, never
// the sentence with a number.
TEST(failure_notice_codes, no_known_failure_ends_in_a_bare_number_or_an_engine_word) {
    std::vector<db::db_error> known;
    // SQLite's extended codes hold the primary code in the low byte: 264 = 256 + 8 and 1032 = 1024
    // + 8, so both are forms of 8, the read-only error, and need a sentence as much as the plain
    // code.
    for (const char* n : {"8", "264", "1032", "5", "11", "13", "26"})
        known.push_back({QString::fromLatin1(n), QStringLiteral("SQLite"), QStringLiteral("engine words")});
    for (const char* n : {"08000", "08001", "08003", "08006", "57P01", "57P02", "57P03", "28000", "28P01", "3D000",
                          "53100", "XX001", "XX002", "55P03", "22001", "22003"})
        known.push_back({QString::fromLatin1(n), QStringLiteral("PostgreSQL"), QStringLiteral("engine words")});
    known.push_back({QStringLiteral("missing"), QStringLiteral("SQLite"), QStringLiteral("no database account1403")});
    known.push_back({QStringLiteral("57014"), QStringLiteral("PostgreSQL"),
                     QStringLiteral("ERROR: canceling statement due to statement timeout")});
    db::db_error lost{QStringLiteral("2"), QStringLiteral("PostgreSQL"), QStringLiteral("server closed the connection")};
    lost.connection_lost = true;
    known.push_back(lost);
    // push_back() stored a copy, so the first entry stays without this flag and the two states are
    // checked separately.
    lost.rolled_back = true;
    known.push_back(lost);
    for (const db::db_error& e : known) {
        const QString notice = startup::error_notice_text(e);
        EXPECT_FALSE(ends_bare(notice, e)) << e.number.toStdString() << ": " << notice.toStdString();
        // Catches engine words in the middle of a notice, which ends_bare() would miss.
        EXPECT_FALSE(notice.contains(e.description)) << e.number.toStdString();
    }
}

TEST(failure_notice_codes, an_unforeseen_failure_is_the_sentence_and_its_number_without_the_engine_words) {
    const db::db_error e{QStringLiteral("23505"), QStringLiteral("PostgreSQL"),
                         QStringLiteral("ERROR: duplicate key value violates unique constraint")};
    EXPECT_EQ(startup::error_notice_text(e), startup::error_sentence + QStringLiteral("23505"));
    // The time-out's number stands for a cancelled statement too, which is no time-out.
    const db::db_error cancelled{QStringLiteral("57014"), QStringLiteral("PostgreSQL"),
                                 QStringLiteral("ERROR: canceling statement due to user request")};
    // With one number for both events, the description decides: "due to user request" here, "due
    // to statement timeout" in the test above.
    EXPECT_EQ(startup::error_notice_text(cancelled), startup::error_sentence + QStringLiteral("57014"));
    // A sentence the raiser gave for the user is told as it is.
    try {
        db::raise_notice(QStringLiteral("nagad_sanad"), QStringLiteral("viewers"), QStringLiteral("سند وجود ندارد"));
    } catch (const db::db_exception& raised) {
        EXPECT_EQ(startup::error_notice_text(raised.error()), QStringLiteral("سند وجود ندارد"));
    }
    // A number past what a whole number holds, from the exact number type.
    const db::db_error big{QStringLiteral("decimal"), QStringLiteral("db::decimal"),
                           QStringLiteral("too large for an integer: 1234567890123456789012345678901234567890")};
    // The refused figure comes from the description, after the colon. The limit is 2^63 - 1, the
    // largest signed 64-bit integer, written without the separators used for a column's limit.
    EXPECT_EQ(startup::error_notice_text(big),
              QStringLiteral(" مقدار 1234567890123456789012345678901234567890 از اندازه مجاز بيشتر است ..... حداكثر "
                             "9223372036854775807 "));
}

}  // namespace
