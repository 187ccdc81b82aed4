#include "platform/db/blob_writer.h"
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"
#include "platform/db/doc_table.h"
#include "platform/db/read_values.h"
#include "platform/db/lock_wait.h"
#include "platform/db/sql_literal.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/run_mark.h"
#include "support/test_db.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRandomGenerator>
#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <thread>

namespace {

class connection_test : public test_support::doc_table_test {};

using test_support::create_cells;
using test_support::described;
using test_support::described_by_driver;
using test_support::error_of;

TEST_F(connection_test, failing_statement_in_guard_leaves_no_row_and_reports_error) {
    db::db_error error;
    try {
        db::transaction tx(conn());
        conn().exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {1, QStringLiteral("first")});
        conn().exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {2, QStringLiteral("far too long a name")});
        tx.commit();
        FAIL() << "the second insert should have failed";
    } catch (const db::db_exception& e) {
        error = e.error();
    }
    EXPECT_FALSE(error.number.isEmpty());
    EXPECT_FALSE(error.source.isEmpty());
    EXPECT_FALSE(error.description.isEmpty());
    EXPECT_EQ(conn().transaction_depth(), 0);
    EXPECT_EQ(count(), 0);
    // The connection goes on working after the rollback.
    conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {3});
    EXPECT_EQ(count(), 1);
}

void expect_lost(const db::db_error& e, bool rolled_back) {
    EXPECT_TRUE(e.connection_lost);
    EXPECT_EQ(e.rolled_back, rolled_back);
    EXPECT_FALSE(e.number.isEmpty());
    EXPECT_NE(e.number, QStringLiteral("0"));
    EXPECT_FALSE(e.description.trimmed().isEmpty());
    EXPECT_EQ(e.description.contains(db::rolled_back_sentence), rolled_back) << e.description.toStdString();
}

TEST_F(connection_test, lost_connection_reports_the_driver_error_and_the_next_statement_reconnects) {
    const db::dialect& d = conn().sql();
    // A per-connection temporary table the session needs: made again on the new session.
    conn().add_session_step([&d](db::connection& c) {
        c.exec_direct(d.create_temp_table_sql(QStringLiteral("work_list"), {d.column_sql(QStringLiteral("serial"), db::types::int_(), false, 0)}));
    });
    ASSERT_TRUE(d.temp_table_exists(conn(), QStringLiteral("work_list")));
    conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {1});
    db::statement insert(conn(), QStringLiteral("INSERT INTO doc (serial) VALUES (?)"));
    const int before = conn().session();

    test_support::kill_connection(conn());
    expect_lost(error_of([&] { count(); }), false);
    EXPECT_TRUE(conn().lost());
    EXPECT_TRUE(conn().is_open());

    // The next command opens the same database with the same settings.
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(conn().lost());
    EXPECT_GT(conn().session(), before);
    EXPECT_TRUE(d.temp_table_exists(conn(), QStringLiteral("work_list")));
    conn().exec(QStringLiteral("INSERT INTO work_list (serial) VALUES (?)"), {7});
    // A statement prepared before the loss is prepared again on the new session.
    insert.exec({2});
    EXPECT_EQ(count(), 2);
}

TEST_F(connection_test, transaction_open_at_the_loss_is_reported_rolled_back_and_nothing_is_saved) {
    struct loss_point {
        const char* name;
        bool kill_before_commit;  // else before the second insert
    };
    for (const loss_point p : {loss_point{"before the second insert", false}, loss_point{"before commit", true}}) {
        SCOPED_TRACE(p.name);
        db::db_error e = error_of([&] {
            db::transaction tx(conn());
            conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {1});
            if (!p.kill_before_commit)
                test_support::kill_connection(conn());
            try {
                conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {2});
            } catch (const db::db_exception& lost) {
                expect_lost(lost.error(), true);
                // While the transaction's guard stands, nothing runs outside it.
                expect_lost(error_of([&] { conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {3}); }), true);
                throw;
            }
            {
                db::transaction inner(conn());
                conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {4});
                inner.commit();
            }
            if (p.kill_before_commit)
                test_support::kill_connection(conn());
            tx.commit();
        });
        expect_lost(e, true);
        EXPECT_EQ(conn().transaction_depth(), 0);
        EXPECT_EQ(count(), 0);
        conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {5});
        EXPECT_EQ(count(), 1);
        conn().exec(QStringLiteral("DELETE FROM doc"));
    }
}

// Another workstation holds the lock: the waiting statement ends with the back
// end's time-out error once the configured time-out has passed.
// An interrupt from another thread ends the statement running far longer
// than any test, and refuses every later one, prepared or not, with the back
// end's interrupt code; the transaction's rollback still reaches the
// database, and other connections go on untouched.
TEST_F(connection_test, an_interrupt_from_another_thread_stops_the_running_and_every_later_statement) {
    const bool postgres = conn().kind() == db::backend::postgres;
    const QString interrupt_code = postgres ? QStringLiteral("57014") : QStringLiteral("9");
    const QString endless = postgres ? QStringLiteral("SELECT pg_sleep(600)")
                                     : QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                                      "WHERE x < 4000000000) SELECT count(*) FROM n");
    std::unique_ptr<db::interrupter> stop = conn().make_interrupter();
    EXPECT_FALSE(conn().interrupted());
    db::statement insert(conn(), QStringLiteral("INSERT INTO doc (serial) VALUES (?)"));
    std::thread canceller;
    const db::db_error running = error_of([&] {
        db::transaction tx(conn());
        insert.exec({1});
        canceller = std::thread([&stop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            stop->interrupt();
        });
        conn().query(endless);
    });
    canceller.join();
    EXPECT_EQ(running.number, interrupt_code) << running.description.toStdString();
    EXPECT_FALSE(running.connection_lost);
    EXPECT_TRUE(conn().interrupted());
    EXPECT_EQ(conn().transaction_depth(), 0);
    for (const auto& later : std::vector<std::function<void()>>{
             [&] { conn().exec_direct(QStringLiteral("DELETE FROM doc")); },
             [&] { insert.exec({2}); },
             [&] { conn().scalar(QStringLiteral("SELECT 1")); }})
        EXPECT_EQ(error_of(later).number, interrupt_code);
    auto other = second_connection();
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM doc")).toInt(), 0);  // rolled back
    other->exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {3});
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM doc")).toInt(), 1);
}

// Work that waits for what another connection holds (the write lock, or
// row 1 of doc changed): a second number taken, the held row changed.
struct wait_case {
    const char* name;
    std::function<void(db::connection&)> work;
};
const std::vector<wait_case>& lock_wait_cases() {
    static const std::vector<wait_case> cases = {
        {"the write lock", [](db::connection& c) {
             db::transaction tx(c, db::transaction::write_lock, 42);
             c.exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {2});
             tx.commit();
         }},
        {"a row the other connection changed", [](db::connection& c) {
             c.exec(QStringLiteral("UPDATE doc SET name = ? WHERE serial = ?"), {QStringLiteral("w"), 1});
         }},
    };
    return cases;
}

TEST_F(connection_test, a_lock_held_by_another_connection_ends_the_waiting_statement_with_the_time_out_error) {
    conn().exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {1, QStringLiteral("a")});
    db::connection_settings quick = settings();
    quick.timeout_seconds = 1;
    db::connection waiting(quick, QStringLiteral("waiting"));
    waiting.open_database(conn().database_name(), false);

    for (const wait_case& w : lock_wait_cases()) {
        SCOPED_TRACE(w.name);
        {
            auto holder = second_connection();
            db::transaction hold(*holder, db::transaction::write_lock, 42);
            holder->exec(QStringLiteral("UPDATE doc SET name = ? WHERE serial = ?"), {QStringLiteral("h"), 1});
            const db::db_error e = error_of([&] { w.work(waiting); });
            EXPECT_TRUE(db::is_timeout(e)) << e.number.toStdString() << " " << e.description.toStdString();
            EXPECT_FALSE(e.connection_lost);
            EXPECT_EQ(waiting.transaction_depth(), 0);
            hold.rollback();
        }
        // Once the lock is gone the same work goes through.
        w.work(waiting);
    }
    EXPECT_EQ(count(), 2);
}

// A statement waiting for a lock another connection holds hears an
// interrupt at once, however long its time-out: it ends with the interrupt
// code, nothing of it written. (Were the wait deaf to it, the test would
// wait the hour out.)
TEST_F(connection_test, an_interrupt_ends_a_wait_for_a_lock_another_connection_holds) {
    const QString interrupt_code =
        conn().kind() == db::backend::postgres ? QStringLiteral("57014") : QStringLiteral("9");
    conn().exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {1, QStringLiteral("a")});
    db::connection_settings patient = settings();
    patient.timeout_seconds = 3600;
    for (const wait_case& w : lock_wait_cases()) {
        SCOPED_TRACE(w.name);
        db::connection waiting(patient, QStringLiteral("waiting"));
        waiting.open_database(conn().database_name(), false);
        std::unique_ptr<db::interrupter> stop = waiting.make_interrupter();
        auto holder = second_connection();
        db::transaction hold(*holder, db::transaction::write_lock, 42);
        holder->exec(QStringLiteral("UPDATE doc SET name = ? WHERE serial = ?"), {QStringLiteral("h"), 1});
        std::thread canceller([&stop] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            stop->interrupt();
        });
        const db::db_error e = error_of([&] { w.work(waiting); });
        canceller.join();
        EXPECT_EQ(e.number, interrupt_code) << e.description.toStdString();
        EXPECT_EQ(waiting.transaction_depth(), 0);
        hold.rollback();
    }
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM doc WHERE serial = 1")).toString(), QStringLiteral("a"));
}

// A write over a whole range that another workstation holds the lock of
// waits only briefly, however long the time-out, and says the document is in
// use; once the other is done it goes through.
TEST_F(connection_test, a_range_lock_another_connection_holds_is_waited_for_briefly_then_reported_in_use) {
    db::connection_settings patient = settings();
    patient.timeout_seconds = 3600;
    db::connection waiting(patient, QStringLiteral("waiting"));
    waiting.open_database(conn().database_name(), false);
    auto range_write = [&] {
        db::transaction tx(waiting, db::transaction::range_lock, 42);
        waiting.exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {7});
        tx.commit();
    };
    {
        auto holder = second_connection();
        db::transaction hold(*holder, db::transaction::write_lock, 42);
        holder->exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {1});
        QElapsedTimer waited;
        waited.start();
        const db::db_error e = error_of(range_write);
        EXPECT_LT(waited.elapsed(), 30000);  // the short wait, not the hour
        EXPECT_TRUE(db::is_lock_wait(e)) << e.number.toStdString() << " " << e.description.toStdString();
        EXPECT_TRUE(e.description.startsWith(db::in_use_sentence)) << e.description.toStdString();
        EXPECT_EQ(waiting.transaction_depth(), 0);
        hold.rollback();
    }
    range_write();
    EXPECT_EQ(count(), 1);
}

// A save under the write lock waits for the lock itself as long as the
// time-out allows, past the short wait for held rows: two workstations
// taking numbers queue for each other. Once it holds the lock, a row
// another connection holds is waited for only briefly (on the server; the
// embedded database has no row of its own to hold) and told as in use.
TEST_F(connection_test, the_write_lock_is_waited_for_as_configured_and_a_held_row_after_it_briefly) {
    conn().exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {1, QStringLiteral("a")});
    db::connection_settings patient = settings();
    patient.timeout_seconds = 3600;
    db::connection waiting(patient, QStringLiteral("waiting"));
    waiting.open_database(conn().database_name(), false);
    {
        // A connection belongs to its thread: the holder's is opened there.
        std::promise<void> taken;
        std::thread holder([&] {
            db::connection other(settings(), QStringLiteral("holder"));
            other.open_database(conn().database_name(), false);
            db::transaction hold(other, db::transaction::write_lock, 42);
            taken.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(db::held_row_wait_ms + 1000));
        });
        taken.get_future().wait();
        db::transaction t(waiting, db::transaction::write_lock, 42);
        waiting.exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {2});
        t.commit();
        holder.join();
    }
    EXPECT_EQ(count(), 2);
    if (conn().kind() != db::backend::postgres)
        return;
    auto holder = second_connection();
    db::transaction hold(*holder);
    holder->exec(QStringLiteral("UPDATE doc SET name = ? WHERE serial = ?"), {QStringLiteral("h"), 1});
    const db::db_error e = error_of([&] {
        db::transaction t(waiting, db::transaction::write_lock, 42);
        waiting.exec(QStringLiteral("UPDATE doc SET name = ? WHERE serial = ?"), {QStringLiteral("w"), 1});
        t.commit();
    });
    EXPECT_TRUE(db::is_lock_wait(e)) << e.number.toStdString() << " " << e.description.toStdString();
    EXPECT_TRUE(e.description.startsWith(db::in_use_sentence)) << e.description.toStdString();
    EXPECT_EQ(waiting.transaction_depth(), 0);
    hold.rollback();
}

TEST_F(connection_test, committed_and_nested_transactions) {
    {
        db::transaction outer(conn());
        conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {1});
        {
            db::transaction inner(conn());
            conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {2});
        }  // inner rolled back to its savepoint
        {
            db::transaction inner(conn());
            conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {3});
            inner.commit();
        }
        outer.commit();
    }
    db::row_set rows = conn().query(QStringLiteral("SELECT serial FROM doc ORDER BY serial"));
    ASSERT_EQ(rows.record_count(), 2);
    EXPECT_EQ(rows.field(QStringLiteral("SERIAL")).toInt(), 1);
    rows.move_next();
    EXPECT_EQ(rows.field(QStringLiteral("serial")).toInt(), 3);
    rows.move_next();
    EXPECT_TRUE(rows.eof());
    EXPECT_THROW(rows.field(0), db::db_exception);
}

TEST_F(connection_test, write_lock_transaction_commits) {
    db::transaction tx(conn(), db::transaction::write_lock, 42);
    const int next = conn().scalar(QStringLiteral("SELECT coalesce(max(serial), 0) + 1 FROM doc")).toInt();
    conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {next});
    tx.commit();
    EXPECT_EQ(count(), 1);
}

TEST_F(connection_test, row_set_keeps_rows_and_replaces_them) {
    for (int i = 1; i <= 3; ++i)
        conn().exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {i, QStringLiteral("n%1").arg(i)});
    db::row_set tmp;
    tmp.open(conn(), QStringLiteral("SELECT serial, name FROM doc ORDER BY serial"));
    EXPECT_EQ(tmp.record_count(), 3);
    tmp.move_last();
    EXPECT_EQ(tmp.text(QStringLiteral("Name")), QStringLiteral("n3"));
    tmp.open(conn(), QStringLiteral("SELECT name FROM doc WHERE serial = ?"), {2});
    EXPECT_EQ(tmp.record_count(), 1);
    EXPECT_EQ(tmp.column_count(), 1);
    EXPECT_EQ(tmp.text(QStringLiteral("name")), QStringLiteral("n2"));
    EXPECT_THROW(tmp.field(QStringLiteral("serial")), db::db_exception);
    EXPECT_THROW(tmp.open(conn(), QStringLiteral("SELECT nothing FROM doc")), db::db_exception);
}

TEST_F(connection_test, binary_round_trip) {
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.append(static_cast<char>(i % 256));
    conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {1});
    db::blob_writer pictures(conn());
    EXPECT_EQ(pictures.write(QStringLiteral("UPDATE doc SET picture = ? WHERE serial = ?"), bytes, {1}), 1);
    EXPECT_EQ(pictures.read(QStringLiteral("SELECT picture FROM doc WHERE serial = ?"), {1}), bytes);
    db::row_set rows = conn().query(QStringLiteral("SELECT picture FROM doc"));
    EXPECT_EQ(rows.binary(QStringLiteral("PICTURE")), bytes);
}

TEST_F(connection_test, prepared_statement_runs_many_times) {
    db::transaction tx(conn());
    db::statement insert(conn(), QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(insert.exec({i, QStringLiteral("r")}), 1);
    tx.commit();
    EXPECT_EQ(count(), 100);
}

TEST_F(connection_test, rows_handed_out_one_at_a_time_are_the_rows_of_the_query) {
    conn().exec(QStringLiteral("INSERT INTO doc (serial, name, picture) VALUES (?, ?, ?)"),
                {1, QStringLiteral(" a "), QByteArray("\x00\x01", 2)});
    conn().exec(QStringLiteral("INSERT INTO doc (serial) VALUES (?)"), {2});
    const QString sql = QStringLiteral("SELECT serial, name, picture, serial * 1.25 FROM doc WHERE serial > ? ORDER BY serial");
    for (int run = 0; run < 2; ++run) {
        std::vector<QVariantList> handed;
        conn().each_row(sql, {0}, [&](const QVariantList& row) { handed.push_back(row); });
        const std::vector<QVariantList> queried = conn().query(sql, {0}).rows();
        ASSERT_EQ(handed.size(), 2u);
        ASSERT_EQ(handed.size(), queried.size());
        for (std::size_t r = 0; r < handed.size(); ++r)
            for (int c = 0; c < 4; ++c) {
                SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
                EXPECT_EQ(handed[r][c].metaType(), queried[r][c].metaType());
                EXPECT_EQ(handed[r][c], queried[r][c]);
            }
        EXPECT_FALSE(handed[1][1].isValid());  // NULL stays NULL
        EXPECT_EQ(handed[0][1].toString(), QStringLiteral(" a "));
    }
}

// A NULL of any column type reaches the rows as QVariant() (invalid), never
// as a null value of the column's type, and a stored empty or zero value is
// never taken for a NULL: on both drivers, read whole or row by row.
TEST_F(connection_test, a_null_of_every_column_type_is_the_untyped_null_and_an_empty_value_is_not) {
    struct column {
        const char* name;
        db::column_type type;
        QVariant empty;  // a stored value that is no NULL
    };
    const std::vector<column> columns = {
        {"i", db::types::int_(), 0},
        {"b", db::types::bigint(), qint64(0)},
        {"n", db::types::numeric(15, 2), 0},
        {"f", db::types::float_(), 0.0},
        {"c", db::types::char_(3), QStringLiteral("   ")},
        {"v", db::types::varchar(10), QStringLiteral("")},
        {"t", db::types::text(), QStringLiteral("")},
        {"bin", db::types::binary(), QByteArray("", 0)},
    };
    std::vector<std::pair<const char*, db::column_type>> typed;
    for (const column& c : columns)
        typed.emplace_back(c.name, c.type);
    const QStringList names = create_cells(conn(), typed);
    conn().exec(QStringLiteral("INSERT INTO cells (k) VALUES (1)"));
    QVariantList empties{QVariant(2)};
    for (const column& c : columns)
        empties << c.empty;
    conn().exec(QStringLiteral("INSERT INTO cells (k, ") + names.join(u',') + QStringLiteral(") VALUES (?") +
                    QStringLiteral(", ?").repeated(columns.size()) + u')',
                empties);
    const QString sql = QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM cells ORDER BY k");
    std::vector<QVariantList> handed;
    conn().each_row(sql, {}, [&](const QVariantList& row) { handed.push_back(row); });
    const std::vector<QVariantList> queried = conn().query(sql).rows();
    using rows_read = const std::vector<QVariantList>*;
    for (rows_read rows : {rows_read(&handed), rows_read(&queried)}) {
        ASSERT_EQ(rows->size(), 2u);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            SCOPED_TRACE(columns[i].name);
            const QVariant& null = (*rows)[0][static_cast<int>(i)];
            const QVariant& empty = (*rows)[1][static_cast<int>(i)];
            EXPECT_FALSE(null.isValid());
            EXPECT_TRUE(empty.isValid());
            EXPECT_FALSE(empty.isNull());
        }
        EXPECT_EQ((*rows)[1][5].toString(), QString());
        EXPECT_FALSE((*rows)[1][5].toString().isNull());
        EXPECT_EQ((*rows)[1][0].toInt(), 0);
    }
}

// Rows read where the statement holds them give what the query's rows hold,
// cell by cell, by value (its type too) and by text (a NULL a null text, an
// empty text empty): whole numbers beyond a double's exact range, exact
// amounts, doubles, texts with blanks, lines, characters beyond 16 bits, a
// leading byte-order mark and the non-characters U+FFFE and U+FFFF, bytes,
// computed values, NULLs; the rows after the first as well (the embedded
// database's are read from its statement itself).
TEST_F(connection_test, rows_read_in_place_hold_the_values_and_texts_of_the_query) {
    const QStringList names = create_cells(conn(), {{"i", db::types::int_()},
                                                    {"b", db::types::bigint()},
                                                    {"n", db::types::numeric(15, 2)},
                                                    {"f", db::types::float_()},
                                                    {"c", db::types::char_(3)},
                                                    {"v", db::types::varchar(20)},
                                                    {"t", db::types::text()},
                                                    {"bin", db::types::binary()}});
    const QString insert = QStringLiteral("INSERT INTO cells (k, ") + names.join(u',') +
                           QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(names.size()) + u')';
    const std::vector<QVariantList> stored = {
        {3, 7, qint64(9007199254740993LL), db::decimal::parse(QStringLiteral("12.35"))->to_variant(), 0.1,
         QStringLiteral(" a "), QStringLiteral("فرستنده ۱"), QStringLiteral("پاسخ\nدوم \U0001D11E"),
         QByteArray("\x00\x01", 2)},
        {1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {2, 0, qint64(0), 0, 0.0, QStringLiteral("   "), QStringLiteral(""), QStringLiteral(""), QByteArray("", 0)},
        {4, -5, qint64(-9007199254740993LL), db::decimal::parse(QStringLiteral("-0.05"))->to_variant(), 1e20,
         QStringLiteral("x"), QStringLiteral("  "), QStringLiteral("\t"), QByteArray("ab")},
        {5, 1, qint64(1), 1, 2.5, QString(QChar(0xFEFF)) + QStringLiteral("ب"),
         QStringLiteral("x") + QChar(0xFFFF), QString(QChar(0xFFFE)) + QStringLiteral("y"), QByteArray("\xEF\xBF\xBF")},
    };
    for (const QVariantList& row : stored)
        conn().exec(insert, row);
    // On the embedded database, texts of bytes that are no well-formed
    // UTF-8 too, made afresh each row: an overlong form, a lone
    // continuation byte, a cut sequence, a NUL inside, an encoded
    // surrogate, a code beyond Unicode.
    QString odd_texts;
    if (conn().kind() == db::backend::sqlite)
        for (const char* bytes : {"C0AF41", "80", "F09D84", "410042", "EDA080", "F4908080"})
            odd_texts += QStringLiteral(", X'") + QLatin1String(bytes) + QStringLiteral("' || k");
    const QString sql = QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(", k * 1.25, v || '.'") +
                        odd_texts + QStringLiteral(" FROM cells WHERE k > ? ORDER BY k");
    for (int run = 0; run < 2; ++run) {
        const std::vector<QVariantList> queried = conn().query(sql, {0}).rows();
        ASSERT_EQ(queried.size(), stored.size());
        std::size_t r = 0;
        conn().each_row_in_place(sql, {0}, [&](const db::row_view& row) {
            ASSERT_LT(r, queried.size());
            ASSERT_EQ(row.size(), queried[r].size());
            for (int c = 0; c < row.size(); ++c) {
                SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
                const QVariant want = queried[r][c];
                // The text first, as a list packing texts asks for it.
                QString scratch;
                const QString text = row.text(c, scratch).toString();
                EXPECT_EQ(text, want.toString());
                EXPECT_EQ(text.isNull(), want.toString().isNull());
                EXPECT_EQ(row.value(c).metaType(), want.metaType());
                EXPECT_EQ(row.value(c), want);
            }
            ++r;
        });
        EXPECT_EQ(r, queried.size());
    }
}

// exec, query and scalar keep their statements prepared: a statement run
// again after its table changed, here or on another workstation, inside a
// transaction or out of it, or after the connection was opened again, reads
// the table as it is now.
TEST_F(connection_test, a_statement_run_again_reads_the_table_as_it_is_now) {
    const db::dialect& d = conn().sql();
    const QString all = QStringLiteral("SELECT * FROM doc ORDER BY serial");
    const QString names = QStringLiteral("SELECT name FROM doc WHERE serial = ?");
    conn().exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {1, QStringLiteral("a")});
    struct change {
        const char* name;
        std::function<void(db::connection&)> alter;  // the table gets one more column
        bool in_transaction;
        bool elsewhere;  // by another connection
    };
    int added = 0;
    const auto add_column = [&](db::connection& c) {
        ++added;
        c.exec_direct(d.add_column_sql(QStringLiteral("doc"), d.column_sql(QStringLiteral("extra%1").arg(added),
                                                                           db::types::int_(), false, added)));
    };
    const change changes[] = {
        {"altered on this connection", add_column, false, false},
        {"altered by another workstation", [&](db::connection&) { add_column(*second_connection()); }, false, true},
        {"altered by another workstation, read in a transaction",
         [&](db::connection&) { add_column(*second_connection()); }, true, true},
        {"the connection opened again",
         [&](db::connection& c) {
             add_column(c);
             c.open_database(c.database_name(), false);
         },
         false, false},
    };
    int columns = conn().query(all).column_count();
    for (const change& c : changes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(conn().query(all).column_count(), columns);
        EXPECT_EQ(conn().scalar(names, {1}).toString(), QStringLiteral("a"));
        c.alter(conn());
        std::optional<db::transaction> tx;
        if (c.in_transaction)
            tx.emplace(conn());
        const db::row_set rows = conn().query(all);
        ASSERT_EQ(rows.column_count(), columns + 1);
        EXPECT_EQ(rows.rows().front().back().toInt(), added);
        conn().exec(QStringLiteral("UPDATE doc SET name = ? WHERE serial = ?"), {QStringLiteral("a"), 1});
        EXPECT_EQ(conn().scalar(names, {1}).toString(), QStringLiteral("a"));
        if (tx)
            tx->commit();
        columns = rows.column_count();
    }
    EXPECT_EQ(count(), 1);
}

// A statement held by its caller and run again after another workstation
// added a column takes the new column by "*" and its named columns as before;
// a count(*) or a product is no column list.
TEST_F(connection_test, a_held_statement_reads_columns_another_connection_added) {
    const db::dialect& d = conn().sql();
    conn().exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {1, QStringLiteral("a")});
    db::statement all(conn(), QStringLiteral("SELECT d.*, d.serial * 2 FROM doc d WHERE serial = ?"));
    db::statement counted(conn(), QStringLiteral("SELECT count(*), serial * 3 FROM doc WHERE serial = ? GROUP BY serial"));
    const int columns = all.fetch({1}).column_count();
    EXPECT_EQ(counted.fetch({1}).rows().front().back().toInt(), 3);
    second_connection()->exec_direct(
        d.add_column_sql(QStringLiteral("doc"), d.column_sql(QStringLiteral("extra"), db::types::int_(), false, 7)));
    for (int run = 0; run < 2; ++run) {
        const db::row_set rows = all.fetch({1});
        ASSERT_EQ(rows.column_count(), columns + 1);
        EXPECT_EQ(rows.rows().front().at(columns - 1).toInt(), 7);  // the new column, before the product
        EXPECT_EQ(rows.rows().front().back().toInt(), 2);
        const db::row_set both = counted.fetch({1});
        ASSERT_EQ(both.column_count(), 2);
        EXPECT_EQ(both.rows().front().front().toInt(), 1);
    }
    const db::row_set fresh = conn().query(QStringLiteral("SELECT * FROM doc"));
    EXPECT_EQ(fresh.rows().front().back().toInt(), 7);
}

TEST_F(connection_test, identifiers_must_be_plain_names) {
    EXPECT_EQ(db::identifier(QStringLiteral("Tolid_Product")), QStringLiteral("\"tolid_product\""));
    for (const QString& bad : {QStringLiteral("a b"), QStringLiteral("x\";drop"), QStringLiteral(""), QStringLiteral("1a")})
        EXPECT_THROW(db::identifier(bad), db::db_exception) << bad.toStdString();
    EXPECT_THROW(conn().open_database(QStringLiteral("account1403; drop")), db::db_exception);
}

// Year databases: create, list, rename, drop, on the back end's own terms.
class year_database_test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        settings_ = test_support::base_settings(dir_.path());
        // Two years of this test's own, the second for the renamed database.
        year_ = test_support::reserved_years(2);
    }
    void TearDown() override {
        db::connection c(settings_);
        for (int y : {year_, year_ + 1})
            try {
                c.drop_database(db::year_database_name(y));
            } catch (...) {
            }
    }
    QTemporaryDir dir_;
    db::connection_settings settings_;
    int year_ = 0;
};

TEST_F(year_database_test, create_list_rename) {
    db::connection c(settings_);
    const QString name = db::year_database_name(year_);
    const QString renamed = db::year_database_name(year_ + 1);
    EXPECT_FALSE(c.database_exists(name));
    EXPECT_THROW(c.open_database(name, false), db::db_exception);
    c.open_year(year_);
    EXPECT_TRUE(c.is_open());
    EXPECT_EQ(c.database_name(), name);
    c.exec_direct(QStringLiteral("CREATE TABLE company (serial int)"));
    c.exec(QStringLiteral("INSERT INTO company (serial) VALUES (?)"), {1});
    c.close();
    EXPECT_FALSE(c.is_open());
    EXPECT_TRUE(c.database_exists(name));
    EXPECT_TRUE(c.list_databases().contains(name));
    c.rename_database(name, renamed);
    EXPECT_FALSE(c.database_exists(name));
    c.open_database(renamed, false);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT serial FROM company")).toInt(), 1);
    c.close();
    EXPECT_NO_THROW(c.create_database(renamed));  // already there: nothing happens
}

TEST_F(year_database_test, the_encoding_a_server_session_reports_is_its_databases) {
    db::connection c(settings_);
    EXPECT_EQ(c.server_encoding(), QString());
    c.open_year(year_);
    if (c.kind() != db::backend::postgres) {
        EXPECT_EQ(c.server_encoding(), QString());
        return;
    }
    EXPECT_EQ(c.server_encoding(),
              c.scalar(QStringLiteral("SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE datname = current_database()"))
                  .toString());
    EXPECT_EQ(c.server_encoding(), QStringLiteral("UTF8"));
    c.close();
    EXPECT_EQ(c.server_encoding(), QString());
}

// A server session bounds each statement and each lock wait by the
// configured time-out from its start, and again once opened anew.
TEST_F(year_database_test, a_server_session_starts_with_the_statement_and_lock_time_outs) {
    db::connection_settings bounded = settings_;
    bounded.timeout_seconds = 7;
    db::connection c(bounded);
    c.open_year(year_);
    if (c.kind() != db::backend::postgres)
        return;
    for (const char* when : {"opened", "opened again"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT current_setting('statement_timeout')")).toString(), QStringLiteral("7s"));
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT current_setting('lock_timeout')")).toString(), QStringLiteral("7s"));
        c.close();
        c.open_year(year_);
    }
}

TEST_F(year_database_test, an_open_connection_tells_which_databases_exist) {
    db::connection c(settings_);
    const QString own = db::year_database_name(year_);
    const QString other = db::year_database_name(year_ + 1);
    c.open_year(year_);
    c.exec_direct(QStringLiteral("CREATE TABLE company (serial int)"));
    const auto expect_answers = [&](const char* when) {
        EXPECT_TRUE(c.database_exists(own)) << when;
        EXPECT_FALSE(c.database_exists(other)) << when;
        c.create_database(other);
        EXPECT_TRUE(c.database_exists(other)) << when;
        c.drop_database(other);
        EXPECT_FALSE(c.database_exists(other)) << when;
    };
    expect_answers("open");
    {
        db::transaction tx(c);
        EXPECT_THROW(c.query(QStringLiteral("SELECT * FROM no_such_table")), db::db_exception);
        // The server refuses every statement of the failed transaction; the
        // answer comes all the same.
        EXPECT_TRUE(c.database_exists(own));
        EXPECT_FALSE(c.database_exists(other));
    }
    EXPECT_EQ(c.database_name(), own);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM company")).toInt(), 0);
}

// What the tests find on a server goes only when a run of theirs made it
// and has ended: a database without a mark, with another's comment, or with
// the mark of a run still going (this one) stays, with its rows.
TEST_F(year_database_test, a_server_database_goes_only_with_the_mark_of_a_run_that_ended) {
    if (settings_.kind != db::backend::postgres)
        GTEST_SKIP() << "the embedded database's files are in a folder of the test's own";
    QStringList ended = test_support::run_mark().split(QLatin1Char(' '));
    ASSERT_EQ(ended.size(), 5);
    ended[2] = QStringLiteral("an-earlier-boot");  // the machine started again since
    const struct {
        const char* label;
        QString comment;  // empty: none
        bool dropped;
    } cases[] = {
        {"no comment", QString(), false},
        {"another's comment", QStringLiteral("the year of 1403, kept"), false},
        {"this run's mark", test_support::run_mark(), false},
        {"a mark that is no run's", QStringLiteral("tolid-test-run of nobody"), false},
        {"the mark of a run that ended", ended.join(QLatin1Char(' ')), true},
    };
    db::connection admin(settings_);
    admin.open_database(settings_.maintenance_database, false);
    const QString name = db::year_database_name(year_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (!admin.database_exists(name)) {
            db::connection year(settings_);
            year.open_year(year_);
            year.exec_direct(QStringLiteral("CREATE TABLE kept (serial int)"));
            year.exec(QStringLiteral("INSERT INTO kept (serial) VALUES (?)"), {7});
        }
        if (!c.comment.isEmpty())
            admin.exec_direct(QStringLiteral("COMMENT ON DATABASE ") + name + QStringLiteral(" IS ") +
                              db::sql_literal(c.comment));
        else
            admin.exec_direct(QStringLiteral("COMMENT ON DATABASE ") + name + QStringLiteral(" IS NULL"));
        EXPECT_EQ(test_support::database_free(settings_, name), c.dropped);
        EXPECT_EQ(admin.database_exists(name), !c.dropped);
        if (!c.dropped) {
            db::connection year(settings_);
            year.open_database(name, false);
            EXPECT_EQ(year.scalar(QStringLiteral("SELECT serial FROM kept")).toInt(), 7);
        }
    }
}

// A year the server holds a database of, made by hand, is never taken, and
// its database stays as it was: the years just after this test's own are
// the next ones a reservation of this process tries.
TEST_F(year_database_test, a_year_the_server_holds_is_not_reserved) {
    if (settings_.kind != db::backend::postgres)
        GTEST_SKIP() << "the embedded database's files are in a folder of the test's own";
    struct dropped_at_end {
        db::connection_settings settings;
        std::vector<QString> names;
        ~dropped_at_end() {
            for (const QString& name : names)
                try {
                    db::connection(settings).drop_database(name);
                } catch (...) {
                }
        }
    } made_by_hand{settings_, {}};
    std::vector<QString>& made = made_by_hand.names;
    for (int y : {year_ + 2, year_ + 3}) {
        const QString name = db::year_database_name(y);
        db::connection admin(settings_);
        if (admin.database_exists(name))
            continue;  // another's: not to be touched here either
        db::connection year(settings_);
        year.open_database(name, true);
        made.push_back(name);
        year.exec_direct(QStringLiteral("CREATE TABLE kept (serial int)"));
        year.exec(QStringLiteral("INSERT INTO kept (serial) VALUES (?)"), {7});
    }
    const int reserved = test_support::reserved_years(1);
    for (const QString& name : made) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NE(db::year_database_name(reserved).toStdString(), name.toStdString());
        db::connection year(settings_);
        year.open_database(name, false);
        EXPECT_EQ(year.scalar(QStringLiteral("SELECT serial FROM kept")).toInt(), 7);
    }
}

}  // namespace

namespace {

// The system's text columns are NOT NULL with '' defaults: a null QString
// must reach them as the empty text, and only QVariant() as NULL.
TEST_F(connection_test, null_text_is_the_empty_text_and_only_an_untyped_value_is_null) {
    const db::dialect& d = conn().sql();
    conn().exec_direct(QStringLiteral("CREATE TABLE note (") +
                       QStringList{d.column_sql(QStringLiteral("a"), db::types::int_(), true, {}),
                                   d.column_sql(QStringLiteral("t"), db::types::varchar(10), false, QString())}
                           .join(QStringLiteral(", ")) +
                       QStringLiteral(")"));
    conn().exec(QStringLiteral("INSERT INTO note (a) VALUES (?)"), {1});          // the default
    conn().exec(QStringLiteral("INSERT INTO note (a, t) VALUES (?, ?)"), {2, QString()});
    EXPECT_THROW(conn().exec(QStringLiteral("INSERT INTO note (a, t) VALUES (?, ?)"), {3, QVariant()}), db::db_exception);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM note WHERE t = ''")).toInt(), 2);
    EXPECT_EQ(db::sql_literal(QString()), QStringLiteral("''"));
}

// A write inside a transaction reaches the server by another road than one
// outside it: the same values must land the same way on both, a "?" within
// a quoted text or a value staying what it is.
TEST_F(connection_test, a_write_inside_a_transaction_stores_its_values_as_one_outside_does) {
    const QString insert = QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ? || '?')");
    const QVariantList names{QString(), QStringLiteral("a'?$1"), QStringLiteral("فاکتور"), QVariant()};
    const auto stored = [&](int first) {
        QStringList out;
        const db::row_set rows =
            conn().query(QStringLiteral("SELECT name FROM doc WHERE serial >= ? AND serial < ? ORDER BY serial"),
                         {first, first + int(names.size())});
        for (const QVariantList& row : rows.rows())
            out << (row.front().isNull() ? QStringLiteral("<null>") : row.front().toString());
        return out;
    };
    for (int i = 0; i < names.size(); ++i)
        conn().exec(insert, {i, names.at(i)});
    {
        db::transaction tx(conn());
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(conn().exec(insert, {100 + i, names.at(i)}), 1);
        EXPECT_EQ(conn().exec(QStringLiteral("UPDATE doc SET name = name WHERE serial >= ?"), {100}),
                  int(names.size()));
        EXPECT_EQ(conn().exec(QStringLiteral("DELETE FROM doc WHERE serial = ?"), {QVariant::fromValue(db::decimal::from_text(u"999"))}), 0);
        tx.commit();
    }
    EXPECT_EQ(stored(0), (QStringList{QStringLiteral("?"), QStringLiteral("a'?$1?"), QStringLiteral("فاکتور?"),
                                      QStringLiteral("<null>")}));
    EXPECT_EQ(stored(100), stored(0));
}

}  // namespace

// A read inside a transaction reaches the server by another road than one
// outside it (one message, its rows read from the server's answer), and
// both read the server's values themselves rather than the driver's: every
// type of column and of result must come back the same on both, a NULL of
// each, the empty text, Persian, padded and quoted texts, exact decimals
// wider than a double, the widest whole numbers, dates and bytes.
TEST_F(connection_test, a_read_inside_a_transaction_gives_the_values_one_outside_does) {
    test_support::fill_cells_of_every_type(conn(), QStringLiteral("سطر اول\nسطر دوم"));
    const auto dec = [](const char16_t* text) { return QVariant::fromValue(db::decimal::from_text(text)); };
    struct read {
        QString sql;
        QVariantList params;
    };
    std::vector<read> reads{
        {QStringLiteral("SELECT * FROM cells ORDER BY k"), {}},
        {QStringLiteral("SELECT k, t FROM cells WHERE t = ? OR v = ? OR n = ? OR k = ? ORDER BY k"),
         {QStringLiteral("فاکتور ۱۴۰۲/۰۵/۱۰"), QString(), dec(u"0.0001"), qint64(1)}},
        {QStringLiteral("SELECT count(*) AS rows_of, sum(n) AS total, max(b), min(b), sum(m) FROM cells"), {}},
        {QStringLiteral("SELECT coalesce(max(k), 0) + 1 AS next FROM cells WHERE k > ?"), {0}},
        {QStringLiteral("SELECT t FROM cells WHERE k = ? AND t <> '?'"), {3}},
        {QStringLiteral("SELECT k FROM cells WHERE k > 100"), {}},
    };
    if (conn().kind() == db::backend::postgres)
        reads.push_back(
            {QStringLiteral(
                 "SELECT 1 = 1 AS yes, 1 = 2 AS no, DATE '2024-03-20' AS day, TIME '10:11:12.5' AS at,"
                 " TIMESTAMP '2024-03-20 10:11:12.345' AS stamp, TIMESTAMPTZ '2024-03-20 10:11:12+03:30' AS zoned,"
                 " TIMESTAMPTZ '2024-03-20 10:11:12-05' AS whole_hours, 'NaN'::numeric AS not_a_number,"
                 " 12345678901234567890123456789.5::numeric AS wide, 2.5::real AS short_float, pg_sleep(0) AS nothing,"
                 " 'pg_class'::regclass::oid AS object, ARRAY[1, 2] AS list, '{\"a\": \"ب\"}'::json AS doc,"
                 " NULL::boolean AS no_bool, NULL::date AS no_day, NULL::numeric AS no_number, ''::bytea AS no_bytes"),
             {}});
    for (const auto& [sql, params] : reads) {
        SCOPED_TRACE(sql.toStdString());
        const std::vector<QStringList> outside = described(conn().query(sql, params));
        // The server's rows are read from its answer itself, not through
        // the driver's values: they must be the values the driver gives.
        if (conn().kind() == db::backend::postgres) {
            EXPECT_EQ(outside, described_by_driver(conn(), sql, params));
        }
        const QVariant first_outside = conn().scalar(sql, params);
        db::transaction tx(conn());
        const std::vector<QStringList> inside = described(conn().query(sql, params));
        EXPECT_EQ(described(conn().scalar(sql, params)), described(first_outside));
        tx.commit();
        ASSERT_EQ(inside.size(), outside.size());
        for (std::size_t r = 0; r < inside.size(); ++r) {
            EXPECT_EQ(inside[r], outside[r]) << "row " << r << ": " << inside[r].join(QStringLiteral(" | ")).toStdString()
                                             << "\n  against " << outside[r].join(QStringLiteral(" | ")).toStdString();
        }
    }
    // A read the server refuses fails inside as outside, with the same code.
    const QString refused = QStringLiteral("SELECT no_such_column FROM cells WHERE k = ?");
    const db::db_error out_error = error_of([&] { conn().query(refused, {2}); });
    db::db_error in_error;
    {
        db::transaction tx(conn());
        in_error = error_of([&] { conn().query(refused, {2}); });
    }
    EXPECT_EQ(in_error.number, out_error.number);
    EXPECT_EQ(conn().transaction_depth(), 0);
}

// A transaction that takes the write lock reads the server's clock with the
// lock: the time it gives is the one the server gives in that transaction,
// and none is kept past it, for a later transaction reads its own.
TEST_F(connection_test, the_clock_read_with_the_write_lock_is_the_transaction_s_own) {
    const auto server_clock = [&] {
        if (conn().kind() != db::backend::postgres)
            return QDateTime();
        return QDateTime::fromString(
            conn().scalar(QStringLiteral("SELECT to_char(localtimestamp, 'YYYY-MM-DD\"T\"HH24:MI:SS')")).toString(),
            Qt::ISODate);
    };
    EXPECT_FALSE(conn().transaction_clock());
    {
        db::transaction tx(conn(), db::transaction::write_lock, 42);
        if (conn().kind() == db::backend::postgres) {
            ASSERT_TRUE(conn().transaction_clock());
            EXPECT_EQ(*conn().transaction_clock(), server_clock());
            EXPECT_EQ(conn().sql().server_now(conn()), server_clock());
        }
        tx.commit();
    }
    EXPECT_FALSE(conn().transaction_clock());
    {
        db::transaction tx(conn());
        EXPECT_FALSE(conn().transaction_clock()) << "kept from the transaction before";
        if (conn().kind() == db::backend::postgres) {
            EXPECT_EQ(conn().sql().server_now(conn()), server_clock());
        }
    }
    {
        db::transaction tx(conn(), db::transaction::write_lock, 42);
        tx.rollback();
    }
    EXPECT_FALSE(conn().transaction_clock());
}
