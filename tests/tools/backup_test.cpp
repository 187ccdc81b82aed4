/*
 * Runs backups and restores of a small filled database on either back end and compares the result
 * row by row and file by file. The fixture makes the year database, a separate folder for the
 * backup files and a name for the restored copy; its helpers read whole databases and folders into
 * maps, so that one comparison covers everything in them. A process-wide step hook lets a test
 * fail, cancel, hold or look at a backup at a named step, and a scope object puts the previous
 * hook back. The later tests drive the backup window itself through the fixture's `answer` and
 * `shown`. One test starts this same program again as a child, so that it can be killed in the
 * middle of a restore.
 */
#include "tools_fixture.h"

#include "platform/db/db_error.h"
#include "support/file_size_limit.h"
#include "startup/installation.h"
#include "startup/login/login_tables.h"
#include "tools/backup.h"
#include "tools/backup_texts.h"
#include "tools/backup_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QRandomGenerator>
#include <QtEndian>
#include <QCryptographicHash>
#include <optional>
#include <unistd.h>
#include <utime.h>

using namespace tools;

namespace {

// Gives each test a year database with the start's and the login's tables and a filled `sample`
// table. The backups go to target_, apart from folder(), so a listing of target_ shows what the
// backup wrote and nothing of the database's own files.
class tools_backup : public tools_test {
protected:
    void SetUp() override {
        // The base's set-up comes first, because the lines below already use conn() and folder().
        tools_test::SetUp();
        ASSERT_TRUE(target_.isValid());
        schema::catalogue cat;
        startup::declare_startup_tables(cat);
        startup::declare_login_tables(cat);
        schema::ensure_schema(conn(), cat);
        conn().exec_direct(QStringLiteral("CREATE TABLE sample (serial int, name varchar(50), amount decimal(18,4), note text)"));
        // The rows carry what a copy could spoil: letters beyond ASCII, four decimals, texts of
        // growing length and nulls. Row 6 holds 6000.0625 and a note of six x's; row 7 holds
        // 7000.0625 and a null note, as does every seventh row.
        for (int i = 1; i <= 300; ++i)
            conn().exec(QStringLiteral("INSERT INTO sample (serial, name, amount, note) VALUES (?, ?, ?, ?)"),
                        {i, QStringLiteral("نام ي ك %1").arg(i), QStringLiteral("%1.0625").arg(i * 1000),
                         i % 7 == 0 ? QVariant() : QVariant(QString(i, QLatin1Char('x')))});
        // This setting belongs to the whole process and is returned by reference. The dialog test
        // relies on it: the folder the window proposes is `back_place` inside it.
        startup::installation_folder() = folder();
        // A reserved year gives a name the test server holds no database of, so restoring into it,
        // and dropping it afterwards, touches nothing but the test's own.
        restored_ = db::year_database_name(test_support::reserved_years(1));
    }
    void TearDown() override {
        // Whatever the drop throws is swallowed, so the base's clean-up below still runs when the
        // test has left no restored database or has dropped it already.
        if (settings().kind == db::backend::postgres)
            try {
                db::connection(settings()).drop_database(restored_);
            } catch (...) {
            }
        tools_test::TearDown();
    }

    // Every row of every table of a database, in a fixed order.
    static std::map<QString, std::vector<QVariantList>> contents(db::connection& c) {
        std::map<QString, std::vector<QVariantList>> all;
        for (const auto& [table, columns] : c.sql().all_columns(c)) {
            QStringList cols(columns.begin(), columns.end());
            // The query asks for no order, and a restored database may give its rows back in
            // another one than the year did. The sort below makes the two lists comparable.
            const db::row_set rows =
                c.query(QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + table);
            std::vector<QVariantList> list;
            for (const auto& r : rows.rows()) {
                QVariantList values;
                // Values are compared as text, but a null stays an invalid QVariant, so a null
                // note that came back as an empty text still shows as a difference.
                for (const QVariant& v : r)
                    values << (v.isNull() ? QVariant() : QVariant(v.toString()));
                list.push_back(values);
            }
            // Rows are ordered by their first differing column, as text: "10" comes before "2".
            // That is no numeric order, but it needs only to be the same on both sides.
            std::sort(list.begin(), list.end(), [](const QVariantList& a, const QVariantList& b) {
                for (int i = 0; i < a.size(); ++i)
                    if (a[i].toString() != b[i].toString())
                        return a[i].toString() < b[i].toString();
                return false;
            });
            all[table] = list;
        }
        return all;
    }

    // The name is the same at each call, so a second backup with the same number of pieces goes
    // over the first one. The tests of a cut backup depend on that.
    backup_target target(int pieces, bool compress = true) {
        backup_target t;
        t.folder = target_.path();
        t.name = QStringLiteral("year_copy");
        t.pieces = pieces;
        t.compress = compress;
        return t;
    }

    // Every file of a folder, hidden ones too, with its bytes.
    static std::map<QString, QByteArray> files_in(const QString& folder) {
        // Hidden files count because a piece under way has a name that begins with a dot.
        // Comparing two of these maps therefore finds a changed byte and a forgotten temporary
        // file alike.
        std::map<QString, QByteArray> all;
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            QFile in(f.filePath());
            EXPECT_TRUE(in.open(QIODevice::ReadOnly));
            all[f.fileName()] = in.readAll();
        }
        return all;
    }

    // The output of a command of the shell, empty when it failed.
    static QString shell(const QString& command, int* exit_code = nullptr) {
        // What the command writes to its error output is not returned. For a pipeline the shell's
        // exit code is that of its last command.
        QProcess p;
        p.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
        p.waitForFinished(60000);
        if (exit_code)
            *exit_code = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    // Single quotes keep spaces and other special characters from the shell. The path must hold no
    // single quote itself.
    static QString quoted(const QString& path) { return QLatin1Char('\'') + path + QLatin1Char('\''); }

    // Restores `pieces` into a new database and compares every row with the year's.
    void expect_restores_whole(const QStringList& pieces, const QString& name, bool restore = true) {
        // With `restore` false the database `name` must be there already, as after a restore made
        // by the child process; it is then compared and dropped just the same.
        if (restore)
            restore_backup(pieces, settings(), name);
        db::connection restored(settings(), QStringLiteral("restored"));
        restored.open_database(name, false);
        // The year is read now and not at the time of the backup, so a caller must not change its
        // rows between the two.
        const auto before = contents(conn());
        EXPECT_EQ(contents(restored), before);
        // Two empty databases would be equal as well; the count shows that there was something to
        // compare.
        EXPECT_GE(before.at(QStringLiteral("sample")).size(), 300u);
        // PostgreSQL refuses to drop a database that still has a connection, so this one is closed
        // first.
        restored.close();
        if (settings().kind == db::backend::postgres)
            db::connection(settings()).drop_database(name);
    }

    QTemporaryDir target_;
    QString restored_;
};

using test_support::file_size_limit;

// Sets the step hook for one scope.
class step_hook_scope {
public:
    // Setting a hook returns the one before it, which the destructor sets again, so scopes may be
    // nested as long as they end in reverse order. Declare the scope after the variables its hook
    // captures by reference: it then ends before they do.
    explicit step_hook_scope(backup_step_hook hook) : before_(set_backup_step_hook(std::move(hook))) {}
    ~step_hook_scope() { set_backup_step_hook(before_); }

private:
    backup_step_hook before_;
};

// The pg_dump and pg_restore children this process has now.
int tool_children() {
    // Reads Linux's /proc, where each process has a `stat` file. An ended child that nobody has
    // waited for is still listed there, so a count of 0 also says that the tools were reaped and
    // not just stopped.
    int found = 0;
    for (const QFileInfo& f : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(f.filePath() + QStringLiteral("/stat"));
        // A process can end between the listing and this open, and not every folder of /proc is a
        // process.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLatin1(stat.readAll());
        // The program's name stands in brackets and may hold spaces or brackets itself, so the
        // fields are split after the last one. From "4321 (pg_dump) S 4300 ..." this leaves "S",
        // "4300" and so on: the state first, then the parent's process number, which is compared
        // below.
        const QStringList after = line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (after.size() > 1 && after[1].toLongLong() == ::getpid() &&
            (line.contains(QStringLiteral("(pg_dump)")) || line.contains(QStringLiteral("(pg_restore)"))))
            ++found;
    }
    return found;
}

constexpr QFileDevice::Permissions owner_rw = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions owner_rwx = owner_rw | QFileDevice::ExeOwner;

// A file of mode 0600 gives exactly owner_rw here; a single bit for the group or for others makes
// the comparison fail.
QFileDevice::Permissions mode_of(const QString& path) {
    // The user's and the owner's flags are the same bits: only the owner's are compared.
    return QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// Fixes the names other code and the users' folders depend on: spaces around the name are cut off,
// a count of 0 or 1 gives the bare name, and from 2 on the pieces are numbered from 01 in two
// digits. In the proposed name the date loses its slashes, and the time is not padded: 7:05
// becomes 7_5.
TEST_F(tools_backup, the_piece_files_are_named_by_their_count) {
    EXPECT_EQ(backup_piece_paths(QStringLiteral("/b"), QStringLiteral(" n "), 1), QStringList{QStringLiteral("/b/n.bak")});
    EXPECT_EQ(backup_piece_paths(QStringLiteral("/b"), QStringLiteral("n"), 0), QStringList{QStringLiteral("/b/n.bak")});
    EXPECT_EQ(backup_piece_paths(QStringLiteral("/b"), QStringLiteral("n"), 2),
              (QStringList{QStringLiteral("/b/n_01.bak"), QStringLiteral("/b/n_02.bak")}));
    EXPECT_EQ(backup_piece_paths(QStringLiteral("/b"), QStringLiteral("n"), 10).last(), QStringLiteral("/b/n_10.bak"));
    EXPECT_EQ(default_backup_name(QString(), QStringLiteral("1403"), QStringLiteral("1403/02/09"), QTime(7, 5)),
              QStringLiteral("Default_Backup_Tarvo1403_14030209_7_5"));
}

TEST_F(tools_backup, a_backup_in_one_or_three_pieces_restores_with_every_row_equal) {
    int round = 0;
    for (int count : {1, 3})
        for (bool compress : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 pieces, %2").arg(count).arg(compress ? "compressed" : "plain").toStdString());
            const backup_target t = target(count, compress);
            // The bar counts in thousandths, so a finished backup must stand at exactly 1000. The
            // null beside it means that this backup has no cancel flag.
            std::atomic<int> permille{0};
            write_backup(backup_source_of(db::shared()), t, backup_progress{&permille, nullptr});
            EXPECT_EQ(permille.load(), 1000);
            const QStringList pieces = backup_piece_paths(t.folder, t.name, count);
            for (const QString& p : pieces) {
                EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
                EXPECT_TRUE(QFile::exists(backup_facts_path(p))) << p.toStdString();
            }
            // Each of the four rounds restores under a name of its own, restored_ followed by 1 to
            // 4, so no round meets the database of another. The helper drops each one on the
            // server, as TearDown knows just the plain name.
            expect_restores_whole(pieces, restored_ + QString::number(++round));
        }
}

// A compressed dump writes a small part of what it reads, and of a table of
// repeated texts hardly anything, while a count of the tables begun stands
// still through a long one: the bar follows the rows the server says the
// dump has read. The long table comes first of many (pg_dump writes them by
// name), as a year's large table among its small ones: the bar never stands
// still for a large part of the dump.
TEST_F(tools_backup, the_bar_of_a_compressed_dump_moves_with_the_rows_read_through_a_long_table) {
    if (settings().kind != db::backend::postgres)
        GTEST_SKIP() << "pg_dump's bar";
    conn().exec_direct(QStringLiteral(
        "CREATE TABLE aa_long_table AS SELECT g AS serial, repeat('شرح تكراري ', 20) AS note "
        "FROM generate_series(1, 1500000) g"));
    for (int i = 0; i < 30; ++i)
        conn().exec_direct(QStringLiteral("CREATE TABLE zz_small_%1 AS SELECT 1 AS serial").arg(i));
    // A table just made has no row estimate on the server until it is analysed.
    conn().exec_direct(QStringLiteral("ANALYZE"));
    std::atomic<int> permille{0};
    std::atomic<bool> dumping{false}, done{false};
    bool begun = false;  // the dump's start; the check's pg_restore starts later
    // Filled by the watching thread alone and read here after the join, so it needs no lock.
    std::vector<std::pair<qint64, int>> seen;  // ms since the dump began, the bar
    QElapsedTimer clock;
    const backup_step_hook before = set_backup_step_hook([&](backup_step step, const QString&) {
        // The step comes again when the check starts its own tool. `begun` keeps that from
        // starting the clock anew and from adding the check's time to the samples. The clock
        // starts before `dumping` is set, so the watching thread cannot read a clock that is not
        // running.
        if (step == backup_step::tool_running && !begun) {
            begun = true;
            clock.start();
            dumping = true;
        } else if (step == backup_step::copied) {
            dumping = false;
        }
    });
    std::thread watch([&] {
        while (!done) {
            if (dumping)
                seen.emplace_back(clock.elapsed(), permille.load());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // The backup runs on this thread while the other one samples the bar every 5 ms.
    write_backup(backup_source_of(db::shared()), target(1, true), backup_progress{&permille, nullptr});
    done = true;
    watch.join();
    set_backup_step_hook(before);
    EXPECT_EQ(permille.load(), 1000);
    // The span below needs a first and a last sample.
    ASSERT_GE(seen.size(), 2u);
    const qint64 whole = seen.back().first - seen.front().first;
    // Finds the longest time without a change of the bar. With samples (0 ms, 0), (100, 0), (200,
    // 50), (900, 50) the change at 200 closes a stretch of 200 ms, and the last stretch, which no
    // change closes, is 900 - 200 = 700 ms. Of a dump of 900 ms that is more than the 300 allowed,
    // so such a bar would fail.
    qint64 still = 0, since = seen.front().first;
    for (std::size_t i = 1; i < seen.size(); ++i)
        if (seen[i].second != seen[i - 1].second) {
            still = std::max(still, seen[i].first - since);
            since = seen[i].first;
        }
    still = std::max(still, seen.back().first - since);
    EXPECT_LT(still, whole / 3) << "the bar stood still " << still << " ms of a dump of " << whole << " ms";
}

TEST_F(tools_backup, an_uncompressed_one_piece_backup_is_the_engines_own_file) {
    const backup_target t = target(1, false);
    write_backup(db::shared(), t);
    const QString piece = backup_piece_paths(t.folder, t.name, 1)[0];
    int code = -1;
    if (settings().kind == db::backend::sqlite) {
        // The engine's own command line program opens the piece directly, which it could not do if
        // the backup had put a header of its own before the copy. The read-only option keeps the
        // look from changing the file that is restored at the end.
        EXPECT_EQ(shell(QStringLiteral("sqlite3 -readonly ") + quoted(piece) + QStringLiteral(" 'PRAGMA integrity_check'"), &code),
                  QStringLiteral("ok"));
        EXPECT_EQ(code, 0);
        EXPECT_EQ(shell(QStringLiteral("sqlite3 -readonly ") + quoted(piece) + QStringLiteral(" 'SELECT count(*) FROM sample'")),
                  conn().scalar(QStringLiteral("SELECT count(*) FROM sample")).toString());
    } else {
        // On the server both forms must be plain archives. The uncompressed round writes once more
        // under t.name, so `piece` is still an uncompressed backup when it is restored below.
        for (bool compress : {false, true}) {
            backup_target c = target(1, compress);
            c.name = compress ? QStringLiteral("packed") : t.name;
            write_backup(db::shared(), c);
            const QString file = backup_piece_paths(c.folder, c.name, 1)[0];
            // With -l pg_restore lists an archive's contents without a database, which is enough
            // to show that it can read the file.
            const QString list = shell(QStringLiteral("pg_restore -l ") + quoted(file), &code);
            EXPECT_EQ(code, 0) << file.toStdString();
            EXPECT_TRUE(list.contains(QStringLiteral("TABLE DATA")) && list.contains(QStringLiteral("sample")))
                << list.toStdString();
        }
    }
    // The pieces of a set put together with cat (and gunzip where the
    // embedded copy is compressed) are the same file.
    if (settings().kind == db::backend::sqlite) {
        const backup_target packed = target(3, true);
        write_backup(db::shared(), packed);
        QStringList parts;
        for (const QString& p : backup_piece_paths(packed.folder, packed.name, 3))
            parts << quoted(p);
        const QString joined = QDir(t.folder).filePath(QStringLiteral("joined.db"));
        // The order of the parts matters: they are cuts of one gzip stream. The exit code is
        // gunzip's, the last of the pipeline, so a stream that is cut short or damaged shows here.
        shell(QStringLiteral("cat ") + parts.join(QLatin1Char(' ')) + QStringLiteral(" | gunzip > ") + quoted(joined), &code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(shell(QStringLiteral("sqlite3 -readonly ") + quoted(joined) + QStringLiteral(" 'SELECT count(*) FROM sample'")),
                  QStringLiteral("300"));
    }
    expect_restores_whole({piece}, restored_);
}

TEST_F(tools_backup, the_form_of_earlier_releases_restores) {
    // The engine's copy, from a bare one-piece backup.
    const backup_target t = target(1, false);
    write_backup(db::shared(), t);
    QFile bare(backup_piece_paths(t.folder, t.name, 1)[0]);
    ASSERT_TRUE(bare.open(QIODevice::ReadOnly));
    const QByteArray copy = bare.readAll();
    const QByteArray kind = settings().kind == db::backend::sqlite ? "sqlite" : "postgres";
    // Builds a piece by hand: one line of text, then the data. The line gives the piece's place
    // counted from 1, the number of pieces, the engine, 1 or 0 for compressed, and the length and
    // SHA-256 of this piece's data, not of the whole set. The word after the version is the same
    // in both pieces of a set.
    auto old_piece = [&](const QString& path, int index, int count, bool compressed, const QByteArray& data) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("TOLID-BACKUP 1 0123abcd " + QByteArray::number(index) + ' ' + QByteArray::number(count) + ' ' + kind +
                  ' ' + (compressed ? "1" : "0") + ' ' + QByteArray::number(data.size()) + ' ' +
                  QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex() + '\n');
        out.write(data);
    };
    const QString one = QDir(t.folder).filePath(QStringLiteral("old.bak"));
    old_piece(one, 1, 1, false, copy);
    expect_restores_whole({one}, restored_ + QStringLiteral("a"));

    // Two pieces of blocks compressed as those releases did, on the embedded database.
    if (settings().kind != db::backend::sqlite)
        return;
    QByteArray packed;
    // The copy is compressed in blocks of 8 MiB, each with its packed length before it as four
    // bytes, highest first. A copy of 10 MiB would give two blocks, of 8 and 2 MiB. Without the
    // length a reader could not tell where one block ends and the next begins.
    for (qsizetype at = 0; at < copy.size(); at += 8 << 20) {
        const QByteArray block = qCompress(copy.mid(at, 8 << 20), 6);
        uchar length[4];
        qToBigEndian<quint32>(static_cast<quint32>(block.size()), length);
        packed += QByteArray(reinterpret_cast<const char*>(length), 4) + block;
    }
    const QStringList two{QDir(t.folder).filePath(QStringLiteral("old_01.bak")), QDir(t.folder).filePath(QStringLiteral("old_02.bak"))};
    // The cut falls at half the bytes, wherever that is inside a block: 1001 bytes go as 500 and
    // 501. The restore thus has to read over the border between pieces and cannot unpack each
    // piece by itself.
    old_piece(two[0], 1, 2, true, packed.left(packed.size() / 2));
    old_piece(two[1], 2, 2, true, packed.mid(packed.size() / 2));
    expect_restores_whole(two, restored_ + QStringLiteral("b"));
}

// Writes a good backup, changes the year, then spoils a second backup to the same files in ten
// ways. After each one the folder must be byte for byte as before, the old pieces must still pass
// their check and no tool may be left running. This is done for one and three pieces, plain and
// compressed.
TEST_F(tools_backup, a_backup_cut_at_any_step_leaves_the_good_one_whole) {
    for (int count : {1, 3})
        for (bool compress : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 pieces, %2").arg(count).arg(compress ? "compressed" : "plain").toStdString());
            const backup_target t = target(count, compress);
            write_backup(db::shared(), t);
            const auto good = files_in(t.folder);
            // The new backup would differ from the good one.
            conn().exec(QStringLiteral("INSERT INTO sample (serial, name) VALUES (?, 'later')"), {1000 + count});

            // `at` is the step at which the hook acts, and an empty one stands for the full disk,
            // where the hook does nothing. `cancel` chooses between setting the cancel flag and
            // raising an error from inside the hook.
            struct cut {
                const char* what;
                std::optional<backup_step> at;
                bool cancel;
            };
            const std::vector<cut> cuts = {
                {"a failure once the copy is written", backup_step::copied, false},
                {"a failure once it is checked", backup_step::checked, false},
                {"a failure once a piece is written", backup_step::piece_written, false},
                {"a failure once the pieces are read back", backup_step::verified, false},
                {"a failure just before the pieces go in place", backup_step::replacing, false},
                {"a cancel while the tool runs or the copy is written", backup_step::tool_running, true},
                {"a cancel once the copy is written", backup_step::copied, true},
                {"a cancel once a piece is written", backup_step::piece_written, true},
                {"a cancel once the pieces are read back", backup_step::verified, true},
                {"a full disk", std::nullopt, false},
            };
            for (const cut& c : cuts) {
                SCOPED_TRACE(c.what);
                std::atomic<bool> cancelled{false};
                // Declared after `cancelled`, so the hook is taken away before the flag it writes
                // to is gone.
                step_hook_scope hook([&](backup_step step, const QString&) {
                    if (!c.at || step != *c.at)
                        return;
                    if (c.cancel)
                        cancelled = true;
                    else
                        db::raise(QStringLiteral("test"), QStringLiteral("test"), QStringLiteral("cut here"));
                });
                std::optional<file_size_limit> full;
                // The limit is 16,384 bytes, too little for the backup of this database, so the
                // writing fails part of the way through.
                if (!c.at)
                    full.emplace(16 << 10);
                // The embedded copy has no tool: its cancel is heard while the pages go.
                if (c.cancel && *c.at == backup_step::tool_running && settings().kind == db::backend::sqlite)
                    cancelled = true;
                bool failed = false;
                try {
                    write_backup(backup_source_of(db::shared()), t, backup_progress{nullptr, &cancelled});
                } catch (const db::db_exception& e) {
                    failed = true;
                    if (c.cancel) {
                        EXPECT_EQ(e.error().number, QStringLiteral("cancelled"));
                    }
                    // pg_dump's own words of a full place are told apart too.
                    if (!c.at && settings().kind == db::backend::postgres) {
                        EXPECT_EQ(e.error().number, QStringLiteral("disk_full")) << e.error().description.toStdString();
                    }
                    // In every mode the user reads that the place is full (the
                    // backup folder, or the work folder a packed backup is
                    // made in); no code word of the program's reaches him.
                    if (!c.at) {
                        const QString notice = db::failure_notice(e.error());
                        EXPECT_TRUE(notice.contains(QStringLiteral(" پر است "))) << notice.toStdString();
                        EXPECT_FALSE(notice.contains(QStringLiteral("disk_full")));
                    }
                }
                // The limit is lifted before the checks, so that it holds for the spoiled backup
                // alone.
                full.reset();
                // Without this a cut whose step did not come would pass unseen, with a new backup
                // written in place of the good one.
                EXPECT_TRUE(failed);
                EXPECT_EQ(files_in(t.folder), good);
                EXPECT_NO_THROW(verify_backup(backup_piece_paths(t.folder, t.name, count)));
                EXPECT_EQ(tool_children(), 0);
            }
            // The next round may have another number of pieces and so other file names. What this
            // one wrote would stay beside them, and the folder is emptied to keep the rounds
            // apart.
            for (const QString& f : QDir(t.folder).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(QDir(t.folder).filePath(f));
        }
}

TEST_F(tools_backup, a_dump_that_makes_no_progress_is_cut_after_the_time_out) {
    if (settings().kind != db::backend::postgres)
        GTEST_SKIP();
    backup_target t = target(1, false);
    write_backup(db::shared(), t);
    const auto good = files_in(t.folder);
    // Another workstation holds the table: pg_dump waits for it without a word.
    conn().exec_direct(QStringLiteral("BEGIN"));
    // This lock shuts out even readers, and so the shared lock pg_dump takes on a table before it
    // reads it. It lasts until the transaction ends, which is why the BEGIN comes before it and
    // the ROLLBACK after the attempt.
    conn().exec_direct(QStringLiteral("LOCK TABLE sample IN ACCESS EXCLUSIVE MODE"));
    t.timeout_seconds = 1;
    try {
        write_backup(db::shared(), t);
        // Reached when the backup came back without an error, which would mean that it did not
        // wait for the lock.
        ADD_FAILURE() << "written";
    } catch (const db::db_exception& e) {
        EXPECT_EQ(e.error().number, QStringLiteral("timeout"));
    }
    conn().exec_direct(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(files_in(t.folder), good);
    EXPECT_EQ(tool_children(), 0);
}

TEST_F(tools_backup, pieces_facts_work_folders_and_restored_files_are_the_owners_only) {
    QStringList work_folders;
    step_hook_scope hook([&](backup_step step, const QString& file) {
        if (step == backup_step::copied)
            work_folders << QFileInfo(file).absolutePath();
        if (step == backup_step::piece_written) {
            // Looked at while the piece is being made, not just at the end: a file that was open
            // to others until its last step would pass the check further down but fail here.
            EXPECT_EQ(mode_of(file), owner_rw) << file.toStdString();
        }
    });
    for (int count : {1, 3}) {
        const backup_target t = target(count, true);
        write_backup(db::shared(), t);
        for (const QString& p : backup_piece_paths(t.folder, t.name, count)) {
            EXPECT_EQ(mode_of(p), owner_rw) << p.toStdString();
            EXPECT_EQ(mode_of(backup_facts_path(p)), owner_rw) << p.toStdString();
        }
    }
    // The three pieces were made from a copy in a work folder of this process.
    ASSERT_EQ(work_folders.size(), 2);
    const QFileInfo work(work_folders[1]);
    // The process number in the folder's name is what a later clean-up goes by to tell an ended
    // owner from a running one.
    EXPECT_TRUE(work.fileName().startsWith(QStringLiteral("tolid-backup-%1-").arg(::getpid())));
    EXPECT_FALSE(work.exists());
    if (settings().kind == db::backend::sqlite) {
        // Starts with no flags at all, so the test also fails when the restoring step does not
        // come.
        QFileDevice::Permissions during;
        // Takes the place of the hook above until this block ends, so the restore adds nothing to
        // work_folders.
        step_hook_scope restoring([&](backup_step step, const QString& file) {
            if (step == backup_step::restoring)
                during = mode_of(file);
        });
        restore_backup(backup_piece_paths(target_.path(), QStringLiteral("year_copy"), 3), settings(), restored_);
        EXPECT_EQ(during, owner_rw);
        EXPECT_EQ(mode_of(db::connection(settings()).database_file(restored_)), owner_rw);
    }
}

TEST_F(tools_backup, a_restore_cut_or_failing_half_way_leaves_no_database) {
    const backup_target t = target(1, false);
    write_backup(db::shared(), t);
    const QStringList pieces = backup_piece_paths(t.folder, t.name, 1);
    // Cancelled while the restore runs: the tool is ended, nothing stays.
    {
        std::atomic<bool> cancelled{false};
        step_hook_scope hook([&](backup_step step, const QString&) {
            // The flag is set at the moment the restore begins, so the cancel meets a database
            // that is already being made and has to be removed again.
            if (step == backup_step::restoring)
                cancelled = true;
        });
        try {
            restore_backup(pieces, settings(), restored_, backup_progress{nullptr, &cancelled});
            ADD_FAILURE() << "restored";
        } catch (const db::db_exception& e) {
            EXPECT_EQ(e.error().number, QStringLiteral("cancelled"));
        }
        EXPECT_FALSE(db::connection(settings()).database_exists(restored_));
        EXPECT_EQ(tool_children(), 0);
    }
    // A restore that fails half way (a table of the backup is there already).
    if (settings().kind == db::backend::postgres) {
        step_hook_scope hook([&](backup_step step, const QString&) {
            if (step != backup_step::restoring)
                return;
            // The restore is made under a name of its own until it is whole.
            const QStringList making = db::connection(settings()).list_databases(restored_ + QStringLiteral("__"));
            ASSERT_EQ(making.size(), 1);
            db::connection other(settings(), QStringLiteral("in_the_way"));
            other.open_database(making.front(), false);
            // The backup holds a table of this name too, so the restore's own CREATE TABLE fails
            // after part of the work is done.
            other.exec_direct(QStringLiteral("CREATE TABLE sample (serial int)"));
        });
        EXPECT_THROW(restore_backup(pieces, settings(), restored_), db::db_exception);
        EXPECT_FALSE(db::connection(settings()).database_exists(restored_));
    }
    // Whole afterwards.
    expect_restores_whole(pieces, restored_);
}

// The restore of a killed process: this test program run again as a child
// that restores and is killed (kill -9) at several moments of the server's
// restore. No database of the real name is left, and the next restore makes
// it whole, dropping what the killed one left half made.
TEST_F(tools_backup, a_restore_killed_at_any_moment_leaves_no_database_and_the_next_one_restores) {
    if (settings().kind != db::backend::postgres)
        GTEST_SKIP() << "the embedded restore writes a file beside and renames it";
    const backup_target t = target(1, false);
    write_backup(db::shared(), t);
    const QStringList pieces = backup_piece_paths(t.folder, t.name, 1);
    db::connection admin(settings(), QStringLiteral("watch"));
    const auto half_made = [&] { return admin.list_databases(restored_ + QStringLiteral("__")); };
    // The child holds at the restore's start until this file is there: a
    // quick restore can otherwise end before it is seen half made.
    const QTemporaryDir flags;
    const QString seen = flags.filePath(QStringLiteral("seen"));
    // Milliseconds from the release of the child to the kill, so that the kill falls at different
    // points of the restore.
    for (const int after_ms : {0, 150, 600}) {
        SCOPED_TRACE(after_ms);
        // A flag left from the round before would let the new child run on without waiting.
        QFile::remove(seen);
        QProcess child;
        // Begins with this process's own environment, because the child finds the test server
        // through the same variables.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOLID_RESTORE_CHILD_PIECES"), pieces.join(QLatin1Char('\n')));
        env.insert(QStringLiteral("TOLID_RESTORE_CHILD_DATABASE"), restored_);
        env.insert(QStringLiteral("TOLID_RESTORE_CHILD_SEEN"), seen);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=tools_backup_child.restores_what_its_parent_names")});
        ASSERT_TRUE(child.waitForStarted());
        // Killed once the database it restores into was made, and later.
        QElapsedTimer waited;
        waited.start();
        // Three ways out: the half-made database is seen, half a minute has passed, or the child
        // has ended by itself. The last two keep the test from hanging, and the check below
        // reports them.
        while (half_made().isEmpty() && waited.elapsed() < 30000 && child.state() == QProcess::Running)
            QThread::msleep(5);
        ASSERT_FALSE(half_made().isEmpty()) << child.readAllStandardOutput().toStdString();
        QFile flag(seen);
        // The file's being there is the whole signal, so it stays empty.
        ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
        flag.close();
        QThread::msleep(after_ms);
        // Asked before the signal is sent. The child may still end by itself in between, so the
        // exit status is looked at as well: a child counts as killed when both agree.
        const bool killed = child.state() == QProcess::Running;
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished(30000);
        // Either nothing of the real name, or the whole database, made
        // afresh for the next round. The rename is the restore's last step,
        // so a child killed after it (while it still closed its connections
        // and went) leaves the whole database too; one that ended by itself
        // always does.
        const bool crashed = killed && child.exitStatus() == QProcess::CrashExit;
        if (!crashed) {
            EXPECT_EQ(child.exitCode(), 0);
        }
        if (admin.database_exists(restored_)) {
            // Nothing is restored here; the database the child finished is compared and then
            // dropped, so the next round begins without one of that name.
            expect_restores_whole({}, restored_, false);
        } else {
            EXPECT_TRUE(crashed) << "a restore that ended by itself left no database";
        }
    }
    // The last restore runs in this process, and after it no half-made database may be left,
    // whether of this restore or of a killed one.
    expect_restores_whole(pieces, restored_);
    EXPECT_TRUE(half_made().isEmpty()) << half_made().join(QLatin1Char(' ')).toStdString();
}

// The child of the test above: restores the pieces its parent names, and is
// killed while it does.
TEST(tools_backup_child, restores_what_its_parent_names) {
    const QString pieces = qEnvironmentVariable("TOLID_RESTORE_CHILD_PIECES");
    // In an ordinary run of the program the variable is not set, and the test steps aside.
    if (pieces.isEmpty())
        GTEST_SKIP() << "run by the killed-restore test only";
    // Held where the database it restores into is made, until the parent
    // has seen it.
    const QString seen = qEnvironmentVariable("TOLID_RESTORE_CHILD_SEEN");
    step_hook_scope hook([&](backup_step step, const QString&) {
        if (step != backup_step::restoring || seen.isEmpty())
            return;
        QElapsedTimer waited;
        waited.start();
        // The limit of 30 seconds lets the child go on when its parent has gone and the flag will
        // not come.
        while (!QFile::exists(seen) && waited.elapsed() < 30000)
            QThread::msleep(5);
    });
    restore_backup(pieces.split(QLatin1Char('\n')), test_support::base_settings(QDir::tempPath()),
                   qEnvironmentVariable("TOLID_RESTORE_CHILD_DATABASE"));
}

TEST_F(tools_backup, what_an_ended_process_left_is_removed_and_a_running_ones_stays) {
    const QDir temp(QDir::tempPath());
    // The number lies above the highest process number Linux gives out (4,194,304), so its owner
    // cannot be running. The other name carries this process's number, whose owner plainly is.
    const QString gone = QStringLiteral("tolid-backup-999999999-Ab12Cd");
    const QString mine = QStringLiteral("tolid-backup-%1-Ab12Cd").arg(::getpid());
    for (const QString& f : {gone, mine}) {
        // The file lies one folder deeper, so the removal has to take a whole tree and not just an
        // empty folder.
        ASSERT_TRUE(temp.mkpath(f + QStringLiteral("/inner")));
        QFile file(temp.filePath(f + QStringLiteral("/inner/copy")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // An earlier release's folder (no owner in its name) that has lain for
    // a day; one just made, and one with other files, stay.
    const QString earlier = QStringLiteral("tolid-Qz7Wq1");
    const QString recent = QStringLiteral("tolid-Qz7Wq2");
    const QString other = QStringLiteral("tolid-Qz7Wq3");
    for (const auto& [f, file] : std::vector<std::pair<QString, QString>>{
             {earlier, QStringLiteral("joined")}, {recent, QStringLiteral("copy")}, {other, QStringLiteral("notes.txt")}}) {
        ASSERT_TRUE(temp.mkpath(f));
        QFile made(temp.filePath(f + QLatin1Char('/') + file));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    // The age is set after the files are made, because making a file in a folder renews the
    // folder's time. `recent` is left as it is and must stay for its age, while `other` is as old
    // as `earlier` and must stay for what it holds.
    for (const QString& f : {earlier, other}) {
        const utimbuf day_ago{::time(nullptr) - 86400, ::time(nullptr) - 86400};
        ASSERT_EQ(::utime(QFile::encodeName(temp.filePath(f)).constData(), &day_ago), 0);
    }
    remove_abandoned_backup_work();
    EXPECT_FALSE(temp.exists(gone));
    EXPECT_TRUE(temp.exists(mine));
    EXPECT_FALSE(temp.exists(earlier));
    EXPECT_TRUE(temp.exists(recent));
    EXPECT_TRUE(temp.exists(other));
    // These lie in the shared temporary folder and not in the test's own, so they are removed by
    // hand.
    for (const QString& f : {mine, recent, other})
        QDir(temp.filePath(f)).removeRecursively();

    // Beside the backups: a cut temporary piece of an ended process goes at
    // the next backup into that folder.
    const QDir at(target_.path());
    const QString left = QStringLiteral(".year_copy.bak.tolid-999999999-Xy12Zw");
    const QString running = QStringLiteral(".year_copy.bak.tolid-%1-Xy12Zw").arg(::getpid());
    // The second name is the journal SQLite keeps beside a file it writes; it has to go together
    // with the piece it belongs to.
    for (const QString& f : {left, left + QStringLiteral("-journal"), running}) {
        QFile file(at.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    write_backup(db::shared(), target(1, false));
    EXPECT_FALSE(at.exists(left));
    EXPECT_FALSE(at.exists(left + QStringLiteral("-journal")));
    EXPECT_TRUE(at.exists(running));
}

TEST_F(tools_backup, a_damaged_missing_or_foreign_piece_is_reported) {
    const backup_target t = target(3);
    write_backup(db::shared(), t);
    const QStringList pieces = backup_piece_paths(t.folder, t.name, 3);
    EXPECT_NO_THROW(verify_backup(pieces));

    // Returns the check's own words, or an empty text when it accepts the set, so the expectations
    // below can ask which piece was named and why.
    auto fault = [](const QStringList& set) {
        try {
            verify_backup(set);
        } catch (const db::db_exception& e) {
            return e.error().description;
        }
        return QString();
    };
    // Out of order, one short, and a piece of another set.
    EXPECT_TRUE(fault({pieces[1], pieces[0], pieces[2]}).contains(QStringLiteral("not piece 1")));
    EXPECT_FALSE(fault({pieces[0], pieces[1]}).isEmpty());
    // The second set has the same rows, the same number of pieces and the same form, and its
    // middle piece is put in the middle place. Its count and position fit, so it must be known as
    // foreign by something else.
    backup_target other = t;
    other.name = QStringLiteral("other");
    write_backup(db::shared(), other);
    const QStringList others = backup_piece_paths(other.folder, other.name, 3);
    EXPECT_TRUE(fault({pieces[0], others[1], pieces[2]}).contains(others[1]));

    // One byte changed in the middle piece.
    QFile f(pieces[1]);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The exclusive or with a value other than zero changes the byte whatever it was: 0x00 becomes
    // 0x5a. The file's length stays the same, so a check of sizes alone would miss it. The second
    // seek is needed because reading the byte moved the position on.
    const qint64 at = f.size() / 2;
    f.seek(at);
    char c = 0;
    f.getChar(&c);
    f.seek(at);
    f.putChar(static_cast<char>(c ^ 0x5a));
    // Closing writes the byte out; the check opens the file anew and must find it there.
    f.close();
    const QString damaged = fault(pieces);
    EXPECT_TRUE(damaged.contains(pieces[1]) && damaged.contains(QStringLiteral("damaged"))) << damaged.toStdString();
    EXPECT_THROW(restore_backup(pieces, settings(), restored_), db::db_exception);
    EXPECT_FALSE(db::connection(settings()).database_exists(restored_));
}

TEST_F(tools_backup, the_dialog_checks_asks_backs_up_and_logs) {
    startup::login_state_mut().fiscal_year = QStringLiteral("1403");
    // The window is to propose its own folder, so no place of the user's may be left from
    // elsewhere in the process.
    startup::login_state_mut().user_backup_place.clear();
    backup_system form;
    EXPECT_TRUE(form.with_compress->isChecked());
    EXPECT_EQ(form.mnumber->count(), 11);
    EXPECT_EQ(form.mclock->count(), 25);
    EXPECT_EQ(form.Text1->text(), QDir(folder()).filePath(QStringLiteral("back_place")));
    // The proposed folder is there, the owner's only, and a first backup goes into it.
    EXPECT_TRUE(QFileInfo(form.Text1->text()).isDir());
    EXPECT_EQ(mode_of(form.Text1->text()), owner_rwx);
    EXPECT_TRUE(form.Text2->text().startsWith(QStringLiteral("Default_Backup_Tarvo1403_")));
    EXPECT_EQ(form.Label1->text(), backup_year_first + QStringLiteral("1403") + backup_year_last);

    // Refusals and a declined question write nothing.
    form.Text1->clear();
    EXPECT_FALSE(form.run_backup());
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + backup_no_folder.trimmed());
    form.Text1->setText(target_.path());
    form.Text2->setText(QStringLiteral("  "));
    EXPECT_FALSE(form.run_backup());
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + backup_no_name.trimmed());
    form.Text2->setText(QStringLiteral("copy"));
    // Called with the windows the form shows, it declines the question by pressing the window's
    // own button.
    answer = [](QWidget* w) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
            q->m_cancel->click();
    };
    EXPECT_FALSE(form.run_backup());
    EXPECT_TRUE(QDir(target_.path()).isEmpty());

    QString failure;
    // Accepts the question and keeps the text of an error box, so that a refused backup below says
    // why it failed. `failure` is captured by reference and has to live as long as this answer is
    // in use.
    answer = [&failure](QWidget* w) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
            q->m_ok->click();
        if (auto* b = dynamic_cast<startup::msg_box*>(w))
            failure = b->label->text();
    };
    form.mnumber->setCurrentIndex(form.mnumber->findText(QStringLiteral("2")));
    shown.clear();
    ASSERT_TRUE(form.run_backup()) << failure.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(target_.path()).filePath(QStringLiteral("copy_02.bak"))));
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + backup_done.trimmed());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {backup_amal}).toString(),
              backup_log_first + target_.path() + backup_log_name + QStringLiteral("copy"));

    // A folder that is not there: the error notice, nothing logged.
    form.Text1->setText(target_.path() + QStringLiteral("/missing"));
    shown.clear();
    EXPECT_FALSE(form.run_backup());
    EXPECT_TRUE(shown.last().startsWith(QStringLiteral("msg_box_big|")));
    // Still the one line of the backup that succeeded.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ?"), {backup_amal}).toInt(), 1);

    // The proposed folder takes a first backup as it stands.
    const QString proposed = QDir(folder()).filePath(QStringLiteral("back_place"));
    form.Text1->setText(proposed);
    ASSERT_TRUE(form.run_backup()) << failure.toStdString();
    // The window still stands at two pieces from the choice above, so the first file ends in _01.
    EXPECT_TRUE(QFile::exists(QDir(proposed).filePath(QStringLiteral("copy_01.bak"))));
}

TEST_F(tools_backup, the_windows_cancel_leaves_the_earlier_backup_whole_and_logs_nothing) {
    backup_system form;
    form.Text1->setText(target_.path());
    form.Text2->setText(QStringLiteral("copy"));
    answer = [](QWidget* w) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
            q->m_ok->click();
    };
    ASSERT_TRUE(form.run_backup());
    // Taken after the first backup and before the new row, so a second backup that got through
    // would differ from it.
    const auto good = files_in(target_.path());
    conn().exec(QStringLiteral("INSERT INTO sample (serial, name) VALUES (5000, 'later')"));

    // The copy waits, once written, for the bar's cancel to be pressed.
    std::atomic<bool> reached{false}, pressed{false};
    // The hook holds the copy on a thread other than the window's, for it waits until the window's
    // event loop has pressed the button. On the window's own thread the timer could not fire and
    // the wait would not end. The two flags are atomic because both threads use them.
    step_hook_scope hook([&](backup_step step, const QString&) {
        if (step != backup_step::copied)
            return;
        reached = true;
        while (!pressed)
            QThread::msleep(5);
    });
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        // Not before the copy is written, so the cancel falls at a known step, and not a second
        // time.
        if (!reached || pressed)
            return;
        if (auto* bar = form.findChild<QProgressDialog*>(QStringLiteral("print_progress")))
            if (auto* button = bar->findChild<QPushButton*>()) {
                button->click();
                pressed = true;
            }
    });
    press.start(5);
    shown.clear();
    EXPECT_FALSE(form.run_backup());
    EXPECT_TRUE(pressed);
    EXPECT_EQ(files_in(target_.path()), good);
    // A cancel is the user's own wish, so no error box may come up for it.
    EXPECT_TRUE(shown.filter(QStringLiteral("msg_box")).isEmpty()) << shown.join(QLatin1Char(',')).toStdString();
    // The one line is that of the first backup.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ?"), {backup_amal}).toInt(), 1);
}

TEST_F(tools_backup, the_reminder_hour_is_saved_and_used_at_once) {
    conn().exec(QStringLiteral("INSERT INTO main_setup (clock_backup) VALUES ('5')"));
    backup_system form;
    EXPECT_EQ(form.mclock->currentText(), QStringLiteral("5"));
    // The first of each pair is what is chosen in the list, the second what must be stored: 17
    // stays "17", and the empty entry is kept as "0".
    for (const auto& [entry, stored] : std::vector<std::pair<QString, QString>>{{QStringLiteral("17"), QStringLiteral("17")},
                                                                                 {QString(), QStringLiteral("0")}}) {
        form.mclock->setCurrentIndex(form.mclock->findText(entry));
        form.save_clock();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT clock_backup FROM main_setup")).toString(), stored);
        // The value in memory has to follow at once, without a new login, so it is checked beside
        // the stored one.
        EXPECT_EQ(startup::login_state().backup_hour, stored.toInt());
    }
}

TEST_F(tools_backup, the_clean_up_empties_the_save_histories_after_the_question) {
    // The store's history is a declared table; the other programs' are not here.
    conn().exec(QStringLiteral("INSERT INTO stock_sanad_save (sanad, company) VALUES (1, 1), (2, 2)"));
    backup_system form;
    answer = [](QWidget* w) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
            q->m_cancel->click();
    };
    // Declined, so both rows must still be there. The same call is made again below with the
    // question accepted, and the answer is all that differs.
    form.clean_histories();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM stock_sanad_save")).toInt(), 2);
    answer = [](QWidget* w) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
            q->m_ok->click();
    };
    form.clean_histories();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM stock_sanad_save")).toInt(), 0);
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + clean_done.trimmed());
}

}  // namespace
