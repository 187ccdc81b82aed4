/*
 * Checks the path of a login, from connecting to a year's database to writing the rows for entry
 * and exit. connect_year opens or creates the database, brings its schema up to date, runs the
 * registered login steps and leaves the result as the shared connection. find_user then looks a
 * user up, and fill_login_state copies the company and user into the global login state and makes
 * the layout folders. Catalogue, login steps, login state and connection are all shared by the
 * process, so the fixture resets the first three before a test and ends the year afterwards. Some
 * tests apply to only one of the two database kinds and skip on the other.
 */
#include "platform/db/db_error.h"
#include "platform/db/private_files.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "schema/entry_points.h"
#include "startup/installation.h"
#include "startup/login/login_session.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "platform/text/persian_date.h"
#include "startup/startup_tables.h"
#include "support/test_db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace startup;

namespace {

// A fresh installation: an empty data folder (SQLite) or a year of its own on
// the test server, and the start-up tables declared.
class login_test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // The "data" folder is named but not made here, so the first connect has to create it.
        settings_ = test_support::base_settings(QDir(home_.path()).filePath(QStringLiteral("data")));
        // With SQLite the year can be fixed, since each test has a folder of its own. On the
        // shared server the year has to be reserved, so that tests don't meet in one database.
        year_ = settings_.kind == db::backend::sqlite
                    ? 1403
                    : test_support::reserved_years(2);
        // The catalogue and the list of login steps belong to the process. Clearing them first
        // keeps an earlier test's tables and steps from being added to or run twice.
        schema::global_catalogue().clear();
        declare_startup_tables(schema::global_catalogue());
        declare_login_tables(schema::global_catalogue());
        schema::clear_login_steps();
        register_login_steps();
        reset_login_state();
    }
    void TearDown() override {
        test_support::end_year_test(settings_, {year_});
    }
    QString year() const { return QString::number(year_); }

    // Needs the shared connection, so connect_year must have run. The user gets a zarib_resize of
    // 25, which the login-state test expects back as the zoom. An `active` of 0 is an enabled user
    // and 1 a disabled one.
    void seed_company_and_user(int company, const QString& name, const QString& password, int active = 0) {
        db::connection& c = db::shared();
        // Adds the company only if it is missing, so several users can be seeded into one company.
        if (c.scalar(QStringLiteral("SELECT count(*) FROM company WHERE serial = ?"), {company}).toInt() == 0)
            c.exec(QStringLiteral("INSERT INTO company (serial, name, description1) VALUES (?, ?, ?)"),
                   {company, QStringLiteral("شرکت %1").arg(company), QStringLiteral("سرصفحه")});
        // Serials run on across companies: the first user in an empty table gets 1, the next 2.
        const int serial = c.scalar(QStringLiteral("SELECT coalesce(max(serial), 0) + 1 FROM carbar")).toInt();
        c.exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, active, zarib_resize, radif, "
                              "menu_ability) VALUES (?, ?, ?, ?, ?, 25, 1, 'menu_tolid')"),
               {serial, company, name, password, active});
    }

    QTemporaryDir home_;
    db::connection_settings settings_;
    int year_ = 0;
};

TEST_F(login_test, first_connect_creates_the_year_database_and_a_second_changes_nothing) {
    connect_year(settings_, QStringLiteral("local"), year());
    ASSERT_TRUE(db::has_shared());
    db::connection& c = db::shared();
    EXPECT_EQ(c.database_name(), db::year_database_name(year_));
    // Compares against the whole catalogue, so a table declared later is covered without a change
    // here.
    for (const schema::table* t : schema::global_catalogue().tables())
        EXPECT_TRUE(c.sql().table_exists(c, t->name())) << t->name().toStdString();
    EXPECT_EQ(login_state().fiscal_year, year());
    EXPECT_FALSE(login_state().replication_on);
    // The review-mark captions of a settings row without any.
    c.exec(QStringLiteral("INSERT INTO tolid_setup (company, title_red, title_green) VALUES (1, '', '')"));
    // Ends this connection so that the next connect_year is a real second login to the same
    // database.
    c.close();

    connect_year(settings_, QStringLiteral("local"), year());
    // Asks for the schema once more: nothing may be left to change after the second login.
    EXPECT_FALSE(schema::ensure_schema(db::shared(), schema::global_catalogue()).changed());
    // The empty captions were filled in by the second login, since the row was added after the
    // first.
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT title_red FROM tolid_setup")).toString(), QStringLiteral("کروانت"));
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT title_green FROM tolid_setup")).toString(), QStringLiteral("مدير مالي"));
}

// Six logins, each with a different table left without captions. Only that table may be given the
// default captions; the other five must keep their "r" and "g".
TEST_F(login_test, every_settings_table_without_review_titles_gets_them_at_the_login) {
    connect_year(settings_, QStringLiteral("local"), year());
    const QStringList tables{QStringLiteral("tolid_setup"), QStringLiteral("stock_setup"),
                             QStringLiteral("kharid_setup"), QStringLiteral("sale_setup"),
                             QStringLiteral("nagad_setup"), QStringLiteral("hasab_setup")};
    for (const QString& untitled : tables) {
        db::connection& c = db::shared();
        // Every table is emptied and given one row again, because the previous turn has already
        // filled in its captions.
        for (const QString& t : tables) {
            c.exec(QStringLiteral("DELETE FROM ") + t);
            // Every other table has a row of its own titles, which stay.
            c.exec(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (company, title_red, title_green) VALUES (1, ?, ?)"),
                   {t == untitled ? QString() : QStringLiteral("r"), t == untitled ? QString() : QStringLiteral("g")});
        }
        // The captions are written during a login, so the connection is closed and made again
        // before they are read.
        c.close();
        connect_year(settings_, QStringLiteral("local"), year());
        for (const QString& t : tables) {
            const db::row_set row = db::shared().query(QStringLiteral("SELECT title_red, title_green FROM ") + t);
            // Exactly one row must be there before its text is read; it also shows that the login
            // filled in the existing row and added none.
            ASSERT_EQ(row.record_count(), 1) << t.toStdString();
            EXPECT_EQ(row.text(QStringLiteral("title_red")), t == untitled ? QStringLiteral("کروانت") : QStringLiteral("r"))
                << untitled.toStdString() << " " << t.toStdString();
            EXPECT_EQ(row.text(QStringLiteral("title_green")), t == untitled ? QStringLiteral("مدير مالي") : QStringLiteral("g"))
                << untitled.toStdString() << " " << t.toStdString();
        }
    }
}

// The set-up's data steps read while what must come before any change (the
// login's list of the server's databases) may still be coming, and wait for
// it before they write: a step that finds nothing to change waits only at
// the end, once for all.
TEST_F(login_test, the_data_steps_wait_for_what_comes_before_changes_only_before_they_write) {
    connect_year(settings_, QStringLiteral("local"), year());
    // The first turn has a caption to write and the second has nothing to change. The order of
    // events must be the same in both.
    for (const bool untitled : {true, false}) {
        SCOPED_TRACE(untitled ? "a row without titles" : "every row titled");
        db::shared().exec(QStringLiteral("DELETE FROM tolid_setup"));
        db::shared().exec(QStringLiteral("INSERT INTO tolid_setup (company, title_red, title_green) VALUES (1, ?, ?)"),
                          {untitled ? QString() : QStringLiteral("r"), untitled ? QString() : QStringLiteral("g")});
        QStringList order;
        // The list is rebuilt so that the test's own step stands before the real ones.
        schema::clear_login_steps();
        // A login step is given a function to call before it writes. This one only reads and
        // leaves it uncalled, so it must not set off the wait.
        schema::add_login_step([&order](db::connection& conn, const std::function<void()>&) {
            conn.scalar(QStringLiteral("SELECT count(*) FROM company"));
            order << QStringLiteral("read");
        });
        register_login_steps();
        QString title_before;
        // The callback stands for the work that has to be finished before any change.
        schema::run_schema_setup([&] {
            // Takes the caption at the moment of the wait: if a step had written too early, the
            // default caption would already be here.
            title_before = db::shared().scalar(QStringLiteral("SELECT title_red FROM tolid_setup")).toString();
            order << QStringLiteral("before");
        });
        // "before" appears once, although more than one step may ask for it, and it comes after
        // the read.
        EXPECT_EQ(order, (QStringList{QStringLiteral("read"), QStringLiteral("before")}));
        EXPECT_EQ(title_before, untitled ? QString() : QStringLiteral("r"));
        EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT title_red FROM tolid_setup")).toString(),
                  untitled ? QStringLiteral("کروانت") : QStringLiteral("r"));
    }
}

TEST_F(login_test, a_new_installations_data_folder_and_year_database_are_owner_only) {
    if (settings_.kind != db::backend::sqlite)
        GTEST_SKIP() << "the server keeps the year database in its own folders";
    // Gives the permission bits of a file, or -1 when it can't be examined, so a missing file
    // can't pass for a right mode.
    const auto mode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    connect_year(settings_, QStringLiteral("local"), year());
    // A write makes sure that SQLite's -wal and -shm files exist. They are checked while the
    // connection is open, because SQLite removes them when the last one closes.
    db::shared().exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'a')"));
    // 0700 for the folder and 0600 for the files: access for the owner and none for group or
    // others.
    EXPECT_EQ(mode(settings_.data_folder), 0700);
    const QString db_file = QDir(settings_.data_folder).filePath(db::year_database_name(year_) + QStringLiteral(".db"));
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        ASSERT_TRUE(QFile::exists(db_file + suffix)) << suffix.toStdString();
        EXPECT_EQ(mode(db_file + suffix), 0600) << suffix.toStdString();
    }
}

TEST_F(login_test, an_unwritable_data_folder_is_named_in_the_notice_beside_the_drivers_text) {
    if (settings_.kind != db::backend::sqlite)
        GTEST_SKIP() << "the server keeps the year database in its own folders";
    // A plain file where the folder should be: no one can make the folder, root included.
    QFile blocker(QDir(home_.path()).filePath(QStringLiteral("blocker")));
    // The file has to exist for the path below it to be impossible, so the test stops if it can't
    // be made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings_.data_folder = QDir(blocker.fileName()).filePath(QStringLiteral("data"));
    try {
        connect_year(settings_, QStringLiteral("local"), year());
        // Reached only if the connection succeeds, which would mean the folder wasn't refused.
        FAIL() << "the year database cannot be made";
    } catch (const db::db_exception& e) {
        // The notice names the folder and comes first, for the user to read.
        EXPECT_TRUE(e.error().description.startsWith(db::unwritable_folder_notice(settings_.data_folder)))
            << e.error().description.toStdString();
        // More than one character must follow the notice, so the driver's own text is still there
        // after a separator.
        EXPECT_GT(e.error().description.size(), db::unwritable_folder_notice(settings_.data_folder).size() + 1);
        EXPECT_FALSE(e.error().number.isEmpty());
    }
}

// The year becomes part of a database name and, with SQLite, of a file name, so anything but four
// digits is refused. No shared connection may be left after the refusal.
TEST_F(login_test, refuses_a_year_that_is_not_four_digits) {
    for (const QString& bad : {QStringLiteral("03"), QStringLiteral("1403; drop"), QStringLiteral("../x")})
        EXPECT_THROW(connect_year(settings_, QStringLiteral("local"), bad), login_refused) << bad.toStdString();
    EXPECT_FALSE(db::has_shared());
}

TEST_F(login_test, a_server_year_database_that_is_not_utf8_is_refused) {
    if (settings_.kind != db::backend::postgres)
        GTEST_SKIP() << "the embedded database is always UTF-8";
    {
        // The inner block ends this connection before the login begins.
        db::connection admin(settings_);
        admin.open_database(settings_.maintenance_database, false);
        // PostgreSQL allows an encoding other than its template's only with template0, and the C
        // locale goes with any encoding.
        admin.exec_direct(QStringLiteral("CREATE DATABASE ") + db::year_database_name(year_) +
                          QStringLiteral(" ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0"));
    }
    try {
        connect_year(settings_, QStringLiteral("local"), year());
        FAIL() << "a LATIN1 year database was taken";
    } catch (const login_refused& r) {
        EXPECT_EQ(r.notice(), not_utf8_notice);
    }
    // The refused database must not stay behind as the shared connection.
    EXPECT_FALSE(db::has_shared());
}

// A two-digit year gets its century: 02 becomes 1402. 98 would become 1398, but that database
// exists already, so both are left as they are.
TEST_F(login_test, two_digit_year_database_is_renamed) {
    // A prefix of its own: every login on the test server renames "account"
    // databases, and other tests log in at the same time.
    const QString prefix = test_support::own_database_name(QStringLiteral("acct")) + QStringLiteral("x");
    db::connection admin(settings_);
    // 1402 is checked too, though it isn't created below: it is the target of the rename and must
    // be free.
    for (const char* n : {"02", "98", "1398", "1402"})
        ASSERT_TRUE(test_support::database_free(settings_, prefix + QLatin1String(n))) << n;
    for (const char* n : {"02", "98", "1398"}) {  // 1398: the target exists, left alone
        admin.create_database(prefix + QLatin1String(n));
        // Marks each new database as the test's own on the server.
        test_support::mark_own_database(settings_, prefix + QLatin1String(n));
    }
    QStringList after;
    const QStringList renamed = rename_two_digit_year_databases(admin, prefix, &after);
    // A rename is reported as the old name, > and the new name; only the one that took place is
    // listed.
    EXPECT_EQ(renamed, QStringList{prefix + QStringLiteral("02>") + prefix + QStringLiteral("1402")});
    // Sorted because the order isn't part of the check. As text, "98" comes after "1402".
    after.sort();
    EXPECT_EQ(after, (QStringList{prefix + QStringLiteral("1398"), prefix + QStringLiteral("1402"),
                                  prefix + QStringLiteral("98")}));
    EXPECT_TRUE(admin.database_exists(prefix + QStringLiteral("1402")));
    EXPECT_FALSE(admin.database_exists(prefix + QStringLiteral("02")));
    EXPECT_TRUE(admin.database_exists(prefix + QStringLiteral("98")));
    // Removes the three databases that remain; "02" no longer exists under its old name.
    for (const QString& n : {QStringLiteral("1402"), QStringLiteral("98"), QStringLiteral("1398")})
        admin.drop_database(prefix + n);
}

// Walks from an empty database to a filled one, because the lookup first tells what still has to
// be set up.
TEST_F(login_test, finds_the_user_by_company_and_password) {
    connect_year(settings_, QStringLiteral("local"), year());
    db::connection& c = db::shared();
    user_row u;
    // With neither a company nor a user, both have to be entered; once a company exists, as below,
    // only users are missing.
    EXPECT_EQ(find_user(c, 1, QStringLiteral("12345"), &u), user_lookup::first_setup_company_and_users);
    c.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'a')"));
    EXPECT_EQ(find_user(c, 1, QStringLiteral("12345"), &u), user_lookup::first_setup_users);

    // These users get the serials 1, 2 and 3. The second belongs to another company and the third
    // is disabled.
    seed_company_and_user(1, QStringLiteral("مدير"), QStringLiteral("12345"));
    seed_company_and_user(2, QStringLiteral("ديگري"), QStringLiteral("55555"));
    seed_company_and_user(1, QStringLiteral("غيرفعال"), QStringLiteral("77777"), 1);
    struct probe {
        int company;
        QString password;
        user_lookup expected;
    };
    // Blanks around the password are ignored. A right password in the wrong company counts as
    // wrong, a disabled user is told apart from a wrong password, and a text with quotes is
    // compared like any other password.
    const probe cases[] = {
        {1, QStringLiteral(" 12345 "), user_lookup::found},
        {1, QStringLiteral("1234"), user_lookup::wrong_password},
        {2, QStringLiteral("12345"), user_lookup::wrong_password},  // another company's password
        {1, QStringLiteral("55555"), user_lookup::wrong_password},
        {1, QStringLiteral("77777"), user_lookup::disabled},
        {1, QStringLiteral("' OR '1'='1"), user_lookup::wrong_password},
    };
    for (const probe& p : cases)
        EXPECT_EQ(find_user(c, p.company, p.password, &u), p.expected) << p.password.toStdString();
    // Looked up again because the probes above used the same `u`; only now is it certain whose row
    // it holds.
    ASSERT_EQ(find_user(c, 1, QStringLiteral("12345"), &u), user_lookup::found);
    EXPECT_EQ(u.serial, 1);
    EXPECT_EQ(u.name, QStringLiteral("مدير"));
    EXPECT_EQ(u.zarib_resize, 25);
}

// Follows one login to its end: the state is filled from the tables, the folders are made, and
// entry and exit are both recorded.
TEST_F(login_test, login_state_folders_and_login_row) {
    connect_year(settings_, QStringLiteral("local"), year());
    seed_company_and_user(1, QStringLiteral("مدير"), QStringLiteral("12345"));
    db::connection& c = db::shared();
    // The alarm time is kept in this table and not with the user; its 7 is expected below as
    // alarm_minutes.
    c.exec(QStringLiteral("INSERT INTO dabir_adari (company, name, alarm_time) VALUES (1, ?, 7)"), {QStringLiteral("مدير")});
    user_row u;
    ASSERT_EQ(find_user(c, 1, QStringLiteral("12345"), &u), user_lookup::found);
    // The temporary folder is passed as the home, so the layout folders are made inside it and
    // vanish with the test.
    fill_login_state(c, 1, u, home_.path());
    const login_state_values& s = login_state();
    EXPECT_EQ(s.active_company, 1);
    EXPECT_EQ(s.active_company_name, QStringLiteral("شرکت 1"));
    EXPECT_EQ(s.report_header1, QStringLiteral("سرصفحه"));
    EXPECT_EQ(s.active_user_name, QStringLiteral("مدير"));
    EXPECT_EQ(s.zoom_percent, 25);
    EXPECT_EQ(s.alarm_minutes, 7);
    // The login date is the date part, the first 10 characters, of the database server's clock and
    // not of this machine's.
    EXPECT_EQ(s.login_date, calendar::server_date_time(c).left(10));
    const QDir home(home_.path());
    for (const QString& f : {QStringLiteral("layout_report/Default-1"), QStringLiteral("layout_print/Default"),
                             QStringLiteral("export_place/Default")})
        EXPECT_TRUE(home.exists(f)) << f.toStdString();
    EXPECT_EQ(s.layout_report_folder, home.filePath(QStringLiteral("layout_report/Default-1")));

    write_login_row(c, QStringLiteral("ندارد"));
    write_exit_row(c);
    // Both rows may carry the same time, so the second sort key settles the order: descending, the
    // entry's word comes before the exit's.
    db::row_set rows = c.query(QStringLiteral("SELECT amal, attach, serial, name, company, farsi_saz, datetime "
                                              "FROM carbar_control ORDER BY datetime, amal DESC"));
    ASSERT_EQ(rows.record_count(), 2);
    rows.move_first();
    EXPECT_EQ(rows.text(QStringLiteral("amal")), QStringLiteral("ورود"));
    EXPECT_EQ(rows.text(QStringLiteral("attach")), QStringLiteral(" ورود به سيستم توليد و قيمت تمام شده "));
    // The text given to write_login_row is kept in this column; the exit row, checked last, leaves
    // it empty.
    EXPECT_EQ(rows.text(QStringLiteral("farsi_saz")), QStringLiteral("ندارد"));
    EXPECT_EQ(rows.text(QStringLiteral("datetime")).size(), 21);
    rows.move_next();
    EXPECT_EQ(rows.text(QStringLiteral("amal")), QStringLiteral("خروج"));
    EXPECT_EQ(rows.text(QStringLiteral("attach")), QStringLiteral(" خروچ از سيستم توليد و قيمت تمام شده "));
    EXPECT_EQ(rows.text(QStringLiteral("farsi_saz")), QString());
}

}  // namespace
