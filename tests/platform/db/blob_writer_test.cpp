/*
 * Checks that byte values sent through db::blob_writer come back exactly, whether they go as one
 * bound value or in pieces staged on the server. The fixture shrinks the piece size to 64 KiB, so
 * lengths around and above it cost little to test. Hooks called after a piece let a test end the
 * session or interrupt the work half way. Piece size and hooks are static, shared by the writers
 * of the process, so each fixture test sets them up and puts them back. Two tests without the
 * fixture check how placeholders are found and numbered, with no database at all.
 */
#include "platform/db/blob_writer.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/doc_table.h"
#include "platform/db/transaction.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Small pieces, so values of a few pieces cross the line between one bound
// value and a staged one without megabytes of test data.
constexpr qsizetype piece = 64 * 1024;

// The same size and seed give the same bytes on each call, so a test can rebuild the value it
// expects instead of keeping it. Random content also shows pieces joined in the wrong order, which
// a pattern repeating with the piece would hide.
QByteArray bytes_of(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(random.bounded(256));
    return bytes;
}

class blob_writer_test : public test_support::doc_table_test {
protected:
    void SetUp() override {
        doc_table_test::SetUp();
        db::blob_writer::set_piece_size(piece);
    }
    // The writer's settings go back before the base ends its part: 0 gives the writer its own
    // piece size again, and the emptied hooks drop lambdas that hold references to locals of a
    // test already over.
    void TearDown() override {
        db::blob_writer::set_piece_size(0);
        db::blob_writer::set_piece_hook({});
        db::blob_writer::set_read_hook({});
        doc_table_test::TearDown();
    }
    QString name_of(int serial) {
        return conn().scalar(QStringLiteral("SELECT name FROM doc WHERE serial = ?"), {serial}).toString();
    }
    // A null array comes back for a NULL column and for a missing row alike; a stored empty value
    // gives an empty array that is not null.
    QByteArray read(int serial) {
        return db::blob_writer(conn()).read(QStringLiteral("SELECT picture FROM doc WHERE serial = ?"), {serial});
    }
    // Asks the server for the temporary table blob_pieces, which must be gone after a write
    // whether it succeeded or failed. On the embedded database the && stops at the kind, so the
    // answer is false with no look at any table.
    bool staging_left() {
        return conn().kind() == db::backend::postgres && conn().sql().temp_table_exists(conn(), QStringLiteral("blob_pieces"));
    }
};

// Offsets count characters from 0, and -1 means no placeholder. In E'\' ?' the backslash keeps the
// quote from closing the text, so the answer is 38 and not 34. Comments nest: the ? after c, at
// 24, is still inside the outer one, so the answer is 37. A text left unclosed runs to the end of
// the statement.
TEST(blob_writer_placeholder, the_first_placeholder_outside_quoted_texts_names_and_comments) {
    const struct {
        QString statement;
        qsizetype at;
    } cases[] = {
        {QStringLiteral("UPDATE t SET b = ? WHERE k = ?"), 17},
        {QStringLiteral("INSERT INTO t (a, b) VALUES ('?', ?)"), 34},
        {QStringLiteral("INSERT INTO t (a, b) VALUES ('it''s ?', ?)"), 40},
        {QStringLiteral("INSERT INTO t (a, b) VALUES (E'\\' ?', ?)"), 38},
        {QStringLiteral("UPDATE \"a?b\" SET b = ?"), 21},
        {QStringLiteral("UPDATE t -- why?\nSET b = ?"), 25},
        {QStringLiteral("UPDATE t /* a /* b? */ c? */ SET b = ?"), 37},
        {QStringLiteral("SELECT $x$?$x$, ?"), 16},
        {QStringLiteral("SELECT 'no placeholder ?'"), -1},
        {QStringLiteral("SELECT 'unclosed ?"), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::blob_writer::first_placeholder(c.statement), c.at) << c.statement.toStdString();
}

// Numbers rise by one from the given first, so 3 turns two placeholders into $3 and $4 and leaves
// $1 and $2 free for other values. A ? inside quotes or a comment stays as it is and uses up no
// number: after '?' the next one still becomes $1.
TEST(blob_writer_placeholder, placeholders_numbered_as_the_servers_own_outside_quoted_texts) {
    const struct {
        QString statement;
        int first;
        QString numbered;
    } cases[] = {
        {QStringLiteral("SELECT b FROM t WHERE k = ? AND n = ?"), 3, QStringLiteral("SELECT b FROM t WHERE k = $3 AND n = $4")},
        {QStringLiteral("SELECT b FROM t WHERE n = '?' AND k = ?"), 1, QStringLiteral("SELECT b FROM t WHERE n = '?' AND k = $1")},
        {QStringLiteral("SELECT b FROM \"a?\" -- ?\nWHERE k=?"), 2, QStringLiteral("SELECT b FROM \"a?\" -- ?\nWHERE k=$2")},
        {QStringLiteral("SELECT b FROM t"), 1, QStringLiteral("SELECT b FROM t")},
        {QStringLiteral("?"), 7, QStringLiteral("$7")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::blob_writer::numbered(c.statement, c.first), c.numbered) << c.statement.toStdString();
}

TEST_F(blob_writer_test, values_on_both_sides_of_the_piece_size_come_back_byte_exact_by_insert_and_update) {
    // With a piece of 65536 bytes these are 1, 65535, 65536, 65537 and 196625: below, at and just
    // over the bound, then three full pieces and a last one of 17 bytes.
    const qsizetype sizes[] = {1, piece - 1, piece, piece + 1, 3 * piece + 17};
    int serial = 0;
    for (const qsizetype size : sizes) {
        SCOPED_TRACE(size);
        db::blob_writer writer(conn());
        const QByteArray first = bytes_of(size, static_cast<quint32>(size));
        ++serial;
        // The bytes first, further values after them, a quoted ? before them.
        EXPECT_EQ(writer.write(QStringLiteral("INSERT INTO doc (name, picture, serial) VALUES ('a?', ?, ?)"), first,
                               {serial}),
                  1);
        EXPECT_EQ(read(serial), first);
        EXPECT_EQ(name_of(serial), QStringLiteral("a?"));

        const QByteArray second = bytes_of(size, static_cast<quint32>(size) + 1);
        // The bytes take the first placeholder and the listed values fill the others in order, so
        // picture has to stand before name and serial here.
        EXPECT_EQ(writer.write(QStringLiteral("UPDATE doc SET picture = ?, name = ? WHERE serial = ?"), second,
                               {QStringLiteral("new"), serial}),
                  1);
        EXPECT_EQ(read(serial), second);
        EXPECT_EQ(name_of(serial), QStringLiteral("new"));
        EXPECT_FALSE(staging_left());
    }
    // Each row kept its own value.
    EXPECT_EQ(count(), serial);
    // Row 1 was last updated with size 1 and seed 1 + 1, hence bytes_of(1, 2); the writes to the
    // four later rows must not have touched it.
    EXPECT_EQ(read(1), bytes_of(1, 2));
}

TEST_F(blob_writer_test, null_and_empty_bytes_and_a_missing_row_read_back_empty) {
    db::blob_writer writer(conn());
    // Three kinds of nothing: row 1 has a NULL picture, row 2 gets an empty value, and row 3 does
    // not exist.
    conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {1});
    writer.write(QStringLiteral("INSERT INTO doc (picture, serial) VALUES (?, ?)"), QByteArray(""), {2});
    EXPECT_TRUE(read(1).isEmpty());
    EXPECT_TRUE(read(2).isEmpty());
    EXPECT_TRUE(read(3).isEmpty());
    // isEmpty() is true for null and empty alike, so the column itself is asked whether row 1
    // holds a NULL.
    EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT picture FROM doc WHERE serial = 1")).isNull());
    // A long value overwritten by nothing.
    writer.write(QStringLiteral("UPDATE doc SET picture = ? WHERE serial = ?"), bytes_of(2 * piece, 5), {2});
    writer.write(QStringLiteral("UPDATE doc SET picture = ? WHERE serial = ?"), QByteArray(""), {2});
    EXPECT_TRUE(read(2).isEmpty());
}

TEST_F(blob_writer_test, a_failing_statement_leaves_nothing_and_the_transaction_around_it_goes_on) {
    // A long value's staged write within a transaction of the caller's.
    {
        db::transaction tx(conn());
        conn().exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {1, QStringLiteral("kept")});
        // Postgres refuses further statements in a transaction once one has failed. The failed
        // write therefore has to be undone by itself, or the row named "kept" would not survive
        // the commit.
        EXPECT_THROW(db::blob_writer(conn())
                         .write(QStringLiteral("INSERT INTO doc (picture, serial, name) VALUES (?, ?, ?)"),
                                bytes_of(3 * piece, 9), {2, QStringLiteral("far too long a name")}),
                     db::db_exception);
        EXPECT_FALSE(staging_left());
        tx.commit();
        EXPECT_EQ(count(), 1);
        EXPECT_EQ(name_of(1), QStringLiteral("kept"));
    }
    // On its own, short and long.
    for (const qsizetype size : {piece / 2, 3 * piece}) {
        // 32768 bytes go as one bound value, 196608 in three pieces. With no transaction of the
        // caller's around them, both must leave row 1 as it was: picture still NULL, name
        // unchanged.
        SCOPED_TRACE(size);
        EXPECT_THROW(db::blob_writer(conn())
                         .write(QStringLiteral("UPDATE doc SET picture = ?, name = ? WHERE serial = ?"), bytes_of(size, 9),
                                {QStringLiteral("far too long a name"), 1}),
                     db::db_exception);
        EXPECT_FALSE(staging_left());
        EXPECT_TRUE(read(1).isEmpty());
        EXPECT_EQ(name_of(1), QStringLiteral("kept"));
    }
}

TEST_F(blob_writer_test, a_file_longer_than_a_piece_is_stored_whole) {
    const QByteArray bytes = bytes_of(2 * piece + 3, 11);
    QFile file(folder() + QStringLiteral("/voice.ogg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes what QFile still buffers; without it the writer could find a shorter file on
    // disk.
    file.close();
    EXPECT_EQ(db::blob_writer(conn())
                  .write_file(QStringLiteral("INSERT INTO doc (picture, serial) VALUES (?, ?)"), file.fileName(), {4}),
              1);
    EXPECT_EQ(read(4), bytes);
    // A file that is not there is raised as a db_exception, just like a refused statement, and row
    // 5 is not added: the count stays at 1.
    EXPECT_THROW(db::blob_writer(conn())
                     .write_file(QStringLiteral("INSERT INTO doc (picture, serial) VALUES (?, ?)"),
                                 folder() + QStringLiteral("/missing.ogg"), {5}),
                 db::db_exception);
    EXPECT_EQ(count(), 1);
}

// The server's session ends once the first of three pieces is staged: the
// store raises the loss, rolled back, and leaves nothing; the next write
// opens the connection again and goes whole.
TEST_F(blob_writer_test, a_connection_lost_between_pieces_raises_the_loss_and_leaves_nothing) {
    if (conn().kind() != db::backend::postgres)
        GTEST_SKIP() << "the embedded file takes long values in one bound value";
    const QByteArray bytes = bytes_of(3 * piece, 21);
    const QString insert = QStringLiteral("INSERT INTO doc (picture, serial) VALUES (?, ?)");
    std::vector<qint64> staged;
    // The hook gets the bytes done so far and the whole length, 65536 of 196608 at the first call.
    // Ending the session there makes the writer meet the loss when it goes on to the second piece.
    db::blob_writer::set_piece_hook([&](qint64 done, qint64 total) {
        EXPECT_EQ(total, bytes.size());
        staged.push_back(done);
        if (staged.size() == 1)
            test_support::kill_connection(conn());
    });
    try {
        db::blob_writer(conn()).write(insert, bytes, {1});
        // ADD_FAILURE records the failure without leaving the test, so the checks below still run
        // when nothing was thrown.
        ADD_FAILURE() << "the loss was not raised";
    } catch (const db::db_exception& e) {
        EXPECT_TRUE(e.error().connection_lost) << e.what();
        EXPECT_TRUE(e.error().rolled_back) << e.what();
    }
    // The braces make a vector of one element, 65536, not one of 65536 zeros. A second entry would
    // mean that staging went on after the loss.
    EXPECT_EQ(staged, std::vector<qint64>{piece});
    db::blob_writer::set_piece_hook({});
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(db::blob_writer(conn()).write(insert, bytes, {1}), 1);
    EXPECT_EQ(read(1), bytes);
    EXPECT_FALSE(staging_left());
}

// Read back by a key of a text and a number, the statement with a quoted ?
// of its own: each length across the piece size comes back whole, a NULL as
// null and the empty value as empty; so too when a key's value is one the
// server takes only from the driver.
TEST_F(blob_writer_test, values_across_the_piece_size_read_back_whole_null_as_null_and_empty_as_empty) {
    const QString name = QStringLiteral("عکس?");
    const struct {
        const char* what;
        qsizetype size;  // -1: NULL
        QVariant key;
    } cases[] = {
        {"NULL", -1, 1},
        {"empty", 0, 2},
        {"one byte", 1, 3},
        {"a byte short of a piece", piece - 1, 4},
        {"one piece", piece, 5},
        {"a byte over a piece", piece + 1, 6},
        {"two pieces", 2 * piece, 7},
        {"three pieces and some", 3 * piece + 17, 8},
        {"three pieces and some, keyed by a fraction", 3 * piece + 17, 9.0},
    };
    db::blob_writer writer(conn());
    for (const auto& c : cases) {
        // The key gives both the row number and the seed. 9.0 becomes 9 for storing, while the
        // read below passes the double itself.
        const int serial = c.key.toInt();
        // Leaving picture out of the insert keeps it NULL; writing an empty array would store an
        // empty value instead.
        if (c.size < 0)
            conn().exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {serial, name});
        else
            writer.write(QStringLiteral("INSERT INTO doc (picture, serial, name) VALUES (?, ?, ?)"),
                         bytes_of(c.size, static_cast<quint32>(serial)), {serial, name});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Neither the ? in 'x?' nor the one within the name's own value is a placeholder, so name
        // and serial must still receive the first and second key.
        const QByteArray back = writer.read(
            QStringLiteral("SELECT picture FROM doc WHERE name = ? AND name <> 'x?' AND serial = ?"), {name, c.key});
        // QByteArray compares a null array equal to an empty one, so the == below could not tell
        // NULL from empty; isNull() does.
        EXPECT_EQ(back.isNull(), c.size < 0);
        if (c.size >= 0) {
            EXPECT_EQ(back, bytes_of(c.size, static_cast<quint32>(c.key.toInt())));
        }
    }
    EXPECT_TRUE(writer.read(QStringLiteral("SELECT picture FROM doc WHERE serial = ?"), {99}).isNull());
}

// An interrupt heard once the first of three pieces is read: the read
// raises it and goes no further, its transaction rolled back.
TEST_F(blob_writer_test, a_read_interrupted_half_way_raises_the_interrupt) {
    if (conn().kind() != db::backend::postgres)
        GTEST_SKIP() << "the embedded file reads a long value in one answer";
    db::blob_writer(conn()).write(QStringLiteral("INSERT INTO doc (picture, serial) VALUES (?, ?)"),
                                  bytes_of(3 * piece, 31), {1});
    std::unique_ptr<db::interrupter> stop = conn().make_interrupter();
    std::vector<qint64> read_so_far;
    // The interrupt is sent from the read's own hook, so it falls after the first piece without a
    // second thread or a sleep to time it.
    db::blob_writer::set_read_hook([&](qint64 done, qint64 total) {
        EXPECT_EQ(total, 3 * piece);
        read_so_far.push_back(done);
        stop->interrupt();
    });
    try {
        read(1);
        ADD_FAILURE() << "the interrupt was not raised";
    } catch (const db::db_exception& e) {
        // 57014 is the code Postgres gives a cancelled query. The session itself still stands, so
        // connection_lost must stay false.
        EXPECT_EQ(e.error().number, QStringLiteral("57014")) << e.what();
        EXPECT_FALSE(e.error().connection_lost) << e.what();
    }
    EXPECT_EQ(read_so_far, std::vector<qint64>{piece});
    // An interrupted connection refuses later statements, so the rollback is checked by the depth
    // and not by a query.
    EXPECT_EQ(conn().transaction_depth(), 0);
}

// The server's session ends once the first of three pieces is read: the
// read raises the loss, and the next read opens the connection again and
// brings the whole value.
TEST_F(blob_writer_test, a_connection_lost_between_pieces_read_raises_the_loss_and_the_next_read_goes_whole) {
    if (conn().kind() != db::backend::postgres)
        GTEST_SKIP() << "the embedded file reads a long value in one answer";
    const QByteArray bytes = bytes_of(3 * piece, 41);
    db::blob_writer(conn()).write(QStringLiteral("INSERT INTO doc (picture, serial) VALUES (?, ?)"), bytes, {1});
    int calls = 0;
    // The session is ended at the first call alone. The hook stays set, so the second read passes
    // through it and is counted too.
    db::blob_writer::set_read_hook([&](qint64, qint64) {
        if (calls++ == 0)
            test_support::kill_connection(conn());
    });
    try {
        read(1);
        ADD_FAILURE() << "the loss was not raised";
    } catch (const db::db_exception& e) {
        EXPECT_TRUE(e.error().connection_lost) << e.what();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(read(1), bytes);
    // One call before the loss and three in the second read, one for each piece: 1 + 3. A read
    // that resumed at the second piece would have ended at 3.
    EXPECT_EQ(calls, 4);
}

// A real attachment of 300 MB, with the writer's own piece size.
TEST_F(blob_writer_test, a_300_mb_value_is_stored_and_read_back_on_the_server) {
    if (conn().kind() != db::backend::postgres)
        GTEST_SKIP() << "the embedded file takes long values in one bound value";
    db::blob_writer::set_piece_size(0);
    QByteArray bytes(300 * 1024 * 1024, Qt::Uninitialized);
    // 314572800 bytes divide evenly by 4, so filling size / 4 words of 32 bits leaves no byte
    // unset.
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    db::blob_writer writer(conn());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(writer.write(QStringLiteral("INSERT INTO doc (picture, serial) VALUES (?, ?)"), bytes, {1}), 1);
    // restart() returns the time the store took and counts again from zero, so elapsed() below
    // covers the read alone.
    const qint64 stored = clock.restart();
    const QByteArray back = writer.read(QStringLiteral("SELECT picture FROM doc WHERE serial = ?"), {1});
    const qint64 read_ms = clock.elapsed();
    // The sizes are compared apart from the bytes, so a value cut short shows its length; the
    // comparison below can say no more than true or false.
    EXPECT_EQ(back.size(), bytes.size());
    EXPECT_TRUE(back == bytes);
    std::printf("300 MB: stored in %lld ms, read in %lld ms\n", static_cast<long long>(stored),
                static_cast<long long>(read_ms));
}

}  // namespace
