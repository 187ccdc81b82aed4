// Statements sent to the server together in one trip, and the transaction
// steps that go with them: each must behave as the statements sent one at a
// time would, on both back ends.
#include "platform/db/doc_table.h"
#include "platform/db/db_error.h"
#include "platform/db/one_trip.h"
#include "platform/db/text_list.h"
#include "platform/db/transaction.h"

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace {

class sent_together_test : public test_support::doc_table_test {
protected:
    void add(int serial, const QString& name) {
        conn().exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {serial, name});
    }
    std::vector<int> serials() {
        std::vector<int> out;
        for (const QVariantList& r : conn().query(QStringLiteral("SELECT serial FROM doc ORDER BY serial")).rows())
            out.push_back(r.front().toInt());
        return out;
    }
    // Row 1 stored; a second connection holds lock 42 with row 2 written,
    // while `waiting` runs on a connection of a thread of its own (a
    // connection belongs to the thread that opened it); the holder commits
    // and lets go 300 ms later.
    void while_lock_held(const std::function<void(db::connection&)>& waiting) {
        add(1, QStringLiteral("a"));
        auto holder = second_connection();
        db::transaction hold(*holder, db::transaction::write_lock, 42);
        holder->exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {2, QStringLiteral("b")});
        const QString database = conn().database_name();
        std::thread other([&] {
            db::connection own(settings(), QStringLiteral("waiting"));
            own.open_database(database, false);
            waiting(own);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        hold.commit();
        other.join();
    }
};

bool browse_like_exists(db::connection& c, int serial) {
    return c.scalar(QStringLiteral("SELECT count(*) FROM doc WHERE serial = ?"), {serial}).toInt() > 0;
}

db::sent_statement insert(int serial, const QString& name) {
    return {QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {serial, name}};
}

std::optional<db::db_error> error_of(const std::function<void()>& run) {
    try {
        run();
    } catch (const db::db_exception& e) {
        return e.error();
    }
    return std::nullopt;
}

TEST_F(sent_together_test, reads_sent_together_give_each_its_rows_and_a_failing_one_raises_and_leaves_the_connection_usable) {
    add(1, QStringLiteral("a"));
    add(2, QStringLiteral("b"));
    for (int run = 0; run < 2; ++run) {  // the second run goes by the plans the first one kept
        // A kept statement of the driver just before: the trip must not
        // read its answer in the driver's way.
        EXPECT_TRUE(browse_like_exists(conn(), 2));
        const std::vector<db::row_set> rows = conn().query_together({
            {QStringLiteral("SELECT name FROM doc WHERE serial = ?"), {2}},
            {QStringLiteral("SELECT count(*) FROM doc"), {}},
            {QStringLiteral("SELECT name FROM doc WHERE serial = ?"), {9}},
        });
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].rows().front().front().toString(), QStringLiteral("b"));
        EXPECT_EQ(rows[1].rows().front().front().toInt(), 2);
        EXPECT_EQ(rows[2].record_count(), 0);
    }
    const auto e = error_of([&] {
        conn().query_together({{QStringLiteral("SELECT count(*) FROM doc"), {}},
                               {QStringLiteral("SELECT no_such_column FROM doc"), {}}});
    });
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->number.isEmpty());
    EXPECT_FALSE(e->connection_lost);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM doc")).toInt(), 2);
}

TEST_F(sent_together_test, a_read_by_a_kept_plan_reads_the_columns_another_connection_added) {
    add(1, QStringLiteral("a"));
    const std::vector<db::sent_statement> reads{{QStringLiteral("SELECT * FROM doc"), {}},
                                                {QStringLiteral("SELECT count(*) FROM doc"), {}}};
    const int columns = conn().query_together(reads).front().column_count();
    const db::dialect& d = conn().sql();
    second_connection()->exec_direct(
        d.add_column_sql(QStringLiteral("doc"), d.column_sql(QStringLiteral("extra"), db::types::int_(), false, 7)));
    const std::vector<db::row_set> rows = conn().query_together(reads);
    ASSERT_EQ(rows.front().column_count(), columns + 1);
    EXPECT_EQ(rows.front().rows().front().back().toInt(), 7);
    // The same read after a COMMIT it goes with.
    db::transaction t(conn());
    const std::vector<db::row_set> after = t.commit_with({insert(2, QStringLiteral("b"))}, reads);
    EXPECT_EQ(after.front().column_count(), columns + 1);
    EXPECT_EQ(after.back().rows().front().front().toInt(), 2);
}

TEST_F(sent_together_test, a_kept_write_writes_into_the_columns_another_connection_added) {
    const QString write = QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)");
    for (int serial = 1; serial <= 3; ++serial) {
        if (serial == 2) {
            const db::dialect& d = conn().sql();
            second_connection()->exec_direct(d.add_column_sql(
                QStringLiteral("doc"), d.column_sql(QStringLiteral("extra"), db::types::int_(), false, 7)));
        }
        db::transaction t(conn(), db::transaction::write_lock, 42);
        conn().exec(write, {serial, QStringLiteral("n")});
        t.commit();
    }
    EXPECT_EQ(serials(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT sum(extra) FROM doc")).toInt(), 21);
}

// The number a transaction reads with its lock is taken after the lock: a
// workstation that waited for another one's save sees that save's row.
TEST_F(sent_together_test, the_first_read_of_a_locked_transaction_sees_what_the_holder_committed_before_letting_go) {
    std::optional<int> seen;
    while_lock_held([&](db::connection& waiting) {
        db::transaction t(waiting, db::transaction::write_lock, 42, QStringLiteral("SELECT max(serial) FROM doc"));
        seen = t.first_rows().rows().front().front().toInt();
        t.commit();
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, 2);
}

// A read whose values hold a long text (a list of codes) is sent with the
// text as a value of its own outside a transaction too: the text comes back
// as it went in, quotes, backslashes and Persian letters included, and a
// list of codes finds every row it names.
TEST_F(sent_together_test, a_read_with_a_long_text_value_gives_the_text_and_the_rows_it_names) {
    std::vector<QString> names;
    for (int i = 1; i <= 400; ++i) {
        names.push_back(QStringLiteral("n'\\%1").arg(i));
        add(i, names.back());
    }
    add(401, QStringLiteral("other"));
    QString text;
    while (text.size() <= 3000)
        text += QStringLiteral("كارت 'توليد' \\ \"%1\" ").arg(text.size());
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ?"), {text}).toString(), text);
        const db::text_list list = db::bound_texts(conn(), names);
        ASSERT_GT(list.value.toString().size(), 1000);
        const db::row_set rows = conn().query(
            QStringLiteral("SELECT serial FROM doc WHERE name IN (") + list.select + QStringLiteral(") ORDER BY serial"),
            {list.value});
        ASSERT_EQ(rows.record_count(), 400);
        EXPECT_EQ(rows.rows().front().front().toInt(), 1);
        EXPECT_EQ(rows.rows().back().front().toInt(), 400);
    }
}

// A first read that needs no lock goes ahead of it on the server, and its
// rows still come back in the place it was asked; a read under the lock
// sees what the holder committed. The embedded database takes its lock
// with the BEGIN, so there every read comes after it.
TEST_F(sent_together_test, a_first_read_that_needs_no_lock_is_answered_in_its_place) {
    std::vector<int> seen;
    while_lock_held([&](db::connection& waiting) {
        db::sent_statement ahead{QStringLiteral("SELECT max(serial) FROM doc"), {}};
        ahead.before_lock = true;
        const db::sent_statement under{QStringLiteral("SELECT count(*) FROM doc"), {}};
        db::transaction t(waiting, db::transaction::write_lock, 42, std::vector<db::sent_statement>{ahead, under});
        for (std::size_t i = 0; i < 2; ++i)
            seen.push_back(t.first_rows(i).rows().front().front().toInt());
        t.commit();
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], conn().kind() == db::backend::postgres ? 1 : 2);
    EXPECT_EQ(seen[1], 2);
}

// The first reads keep their plans from save to save; once another
// workstation changed what one gives back, the transaction begins again
// with the reads planned afresh, each answer in its place, and nothing is
// lost.
TEST_F(sent_together_test, a_first_read_whose_kept_plan_went_stale_is_read_again_in_a_transaction_begun_again) {
    add(1, QStringLiteral("a"));
    const std::vector<db::sent_statement> reads{{QStringLiteral("SELECT count(*) FROM doc"), {}},
                                                {QStringLiteral("SELECT * FROM doc WHERE serial = ?"), {1}}};
    int columns = 0;
    {
        db::transaction t(conn(), db::transaction::write_lock, 42, reads);
        columns = t.first_rows(1).column_count();
        t.commit();
    }
    const db::dialect& d = conn().sql();
    second_connection()->exec_direct(
        d.add_column_sql(QStringLiteral("doc"), d.column_sql(QStringLiteral("extra"), db::types::int_(), false, 7)));
    db::transaction t(conn(), db::transaction::write_lock, 42, reads);
    ASSERT_EQ(t.first_row_sets().size(), 2u);
    EXPECT_EQ(t.first_rows().rows().front().front().toInt(), 1);
    ASSERT_EQ(t.first_rows(1).column_count(), columns + 1);
    EXPECT_EQ(t.first_rows(1).rows().front().back().toInt(), 7);
    conn().exec(insert(2, QStringLiteral("b")).sql, insert(2, QStringLiteral("b")).params);
    t.commit();
    EXPECT_EQ(serials(), (std::vector<int>{1, 2}));
}

struct waiting_case {
    const char* name;
    std::function<void(db::connection&)> work;
    std::vector<int> stored;
};

TEST_F(sent_together_test, a_write_left_for_the_next_trip_is_written_in_order_or_dropped_with_its_transaction) {
    const std::vector<waiting_case> cases{
        {"committed",
         [](db::connection& c) {
             db::transaction t(c);
             c.exec_with_next(insert(1, QStringLiteral("a")).sql, insert(1, QStringLiteral("a")).params);
             c.exec_with_next(insert(2, QStringLiteral("b")).sql, insert(2, QStringLiteral("b")).params);
             t.commit();
         },
         {1, 2}},
        {"read after it in the transaction",
         [](db::connection& c) {
             db::transaction t(c);
             c.exec_with_next(insert(1, QStringLiteral("a")).sql, insert(1, QStringLiteral("a")).params);
             EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM doc")).toInt(), 1);
             t.commit();
         },
         {1}},
        {"rolled back",
         [](db::connection& c) {
             db::transaction t(c);
             c.exec_with_next(insert(1, QStringLiteral("a")).sql, insert(1, QStringLiteral("a")).params);
             t.rollback();
         },
         {}},
        {"savepoint rolled back",
         [](db::connection& c) {
             db::transaction t(c);
             c.exec_with_next(insert(1, QStringLiteral("a")).sql, insert(1, QStringLiteral("a")).params);
             {
                 db::transaction inner(c);
                 c.exec_with_next(insert(2, QStringLiteral("b")).sql, insert(2, QStringLiteral("b")).params);
             }
             t.commit();
         },
         {1}},
        {"sent with the commit and reads after it",
         [](db::connection& c) {
             db::transaction t(c, db::transaction::write_lock, 42);
             c.exec_with_next(insert(1, QStringLiteral("a")).sql, insert(1, QStringLiteral("a")).params);
             const auto rows = t.commit_with({insert(2, QStringLiteral("b"))},
                                             {{QStringLiteral("SELECT count(*) FROM doc"), {}},
                                              {QStringLiteral("SELECT max(serial) FROM doc"), {}}});
             EXPECT_EQ(c.transaction_depth(), 0);
             EXPECT_EQ(rows.front().rows().front().front().toInt(), 2);
             EXPECT_EQ(rows.back().rows().front().front().toInt(), 2);
         },
         {1, 2}},
    };
    for (const waiting_case& w : cases) {
        SCOPED_TRACE(w.name);
        conn().exec(QStringLiteral("DELETE FROM doc"));
        w.work(conn());
        EXPECT_EQ(conn().transaction_depth(), 0);
        EXPECT_EQ(serials(), w.stored);
    }
}

TEST_F(sent_together_test, a_failing_write_left_for_the_next_trip_fails_the_commit_and_nothing_is_written) {
    const std::vector<std::pair<const char*, std::function<void(db::connection&, db::transaction&)>>> ends{
        {"commit", [](db::connection&, db::transaction& t) { t.commit(); }},
        {"commit with a log row and reads",
         [](db::connection&, db::transaction& t) {
             t.commit_with({insert(3, QStringLiteral("c"))}, {{QStringLiteral("SELECT count(*) FROM doc"), {}}});
         }},
        {"a read in the transaction",
         [](db::connection& c, db::transaction& t) {
             c.query(QStringLiteral("SELECT count(*) FROM doc"));
             t.commit();
         }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        const auto e = error_of([&] {
            db::transaction t(conn(), db::transaction::write_lock, 42);
            conn().exec(insert(1, QStringLiteral("a")).sql, insert(1, QStringLiteral("a")).params);
            conn().exec_with_next(insert(2, QStringLiteral("far too long a name")).sql,
                                  insert(2, QStringLiteral("far too long a name")).params);
            end(conn(), t);
        });
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->connection_lost);
        EXPECT_EQ(conn().transaction_depth(), 0);
        EXPECT_TRUE(serials().empty());
    }
    // The connection goes on working.
    add(5, QStringLiteral("e"));
    EXPECT_EQ(serials(), std::vector<int>{5});
}

TEST_F(sent_together_test, a_failing_write_sent_with_the_commit_leaves_the_transaction_for_its_guard_to_roll_back) {
    const auto e = error_of([&] {
        db::transaction t(conn());
        add(1, QStringLiteral("a"));
        t.commit_with({insert(2, QStringLiteral("far too long a name"))}, {{QStringLiteral("SELECT 1"), {}}});
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(conn().transaction_depth(), 0);
    EXPECT_TRUE(serials().empty());
}

// A statement's first run on a session goes in one message on the server,
// its later runs by its kept plan: each gives the same values, of the same
// types, and a write changes as many rows each time.
TEST_F(sent_together_test, a_statements_first_run_on_a_session_reads_and_writes_as_its_later_runs) {
    add(1, QStringLiteral("a"));
    add(2, QStringLiteral("b"));
    auto fresh = second_connection();
    const QString read = QStringLiteral(
        "SELECT serial, name, serial * 1.5 AS half, CAST(NULL AS varchar(5)) AS missing, "
        "CAST(? AS integer) AS given, ? AS typed FROM doc WHERE serial >= ? ORDER BY serial");
    const QVariantList values{7, QStringLiteral("ت"), 1};
    std::vector<db::row_set> runs;
    for (int i = 0; i < 3; ++i)
        runs.push_back(fresh->query(read, values));
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(runs[std::size_t(i)].record_count(), runs[0].record_count());
        EXPECT_EQ(runs[std::size_t(i)].column_names(), runs[0].column_names());
        for (std::size_t r = 0; r < runs[0].rows().size(); ++r)
            for (int c = 0; c < runs[0].column_count(); ++c) {
                const QVariant first = runs[0].rows()[r].value(c);
                const QVariant later = runs[std::size_t(i)].rows()[r].value(c);
                EXPECT_EQ(first, later) << r << " " << c;
                EXPECT_EQ(first.typeId(), later.typeId()) << r << " " << c;
                EXPECT_EQ(first.isNull(), later.isNull()) << r << " " << c;
            }
    }
    EXPECT_EQ(runs[0].record_count(), 2);
    for (int serial : {3, 4})
        EXPECT_EQ(fresh->exec(QStringLiteral("INSERT INTO doc (serial, name) VALUES (?, ?)"), {serial, QStringLiteral("c")}), 1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(fresh->exec(QStringLiteral("UPDATE doc SET name = ? WHERE serial > ?"), {QStringLiteral("d"), 2}), 2);
    EXPECT_EQ(serials(), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace

namespace {

// A write whole in one trip: the number the server takes passes to the
// statements after it and to the reads after the COMMIT; a statement that
// fails takes every other with it, raises as the same statement alone
// would, and leaves the connection as it was.
TEST_F(sent_together_test, a_write_in_one_trip_is_whole_or_nothing_and_leaves_the_connection_as_it_was) {
    if (conn().kind() != db::backend::postgres)
        GTEST_SKIP() << "a trip is the server's";
    const db::one_trip_answers answers = db::write_in_one_trip(
        conn(), 42,
        {{QStringLiteral("INSERT INTO doc (serial, name) SELECT coalesce(max(serial), 0) + 1, 'a' FROM doc RETURNING "
                         "serial, ") +
              db::keep_in_trip(QStringLiteral("serial")),
          {}},
         {QStringLiteral("INSERT INTO doc (serial, name) VALUES (CAST(? AS INTEGER) + 100, '?')"), {db::trip_value_param()}}},
        {{QStringLiteral("SELECT name FROM doc WHERE serial = ?"), {db::trip_value_param()}}});
    ASSERT_EQ(answers.written.size(), 2u);
    EXPECT_EQ(answers.written[0].field(0).toInt(), 1);
    ASSERT_EQ(answers.read.size(), 1u);
    EXPECT_EQ(answers.read[0].field(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(serials(), (std::vector<int>{1, 101}));

    const db::sent_statement too_long{QStringLiteral("INSERT INTO doc (serial, name) VALUES (3, ?)"),
                                      {QStringLiteral("far too long a name")}};
    const std::optional<db::db_error> trip = error_of([&] {
        db::write_in_one_trip(conn(), 42, {insert(2, QStringLiteral("c")), too_long}, {});
    });
    ASSERT_TRUE(trip);
    const std::optional<db::db_error> alone = error_of([&] { conn().exec(too_long.sql, too_long.params); });
    ASSERT_TRUE(alone);
    EXPECT_EQ(trip->description, alone->description);
    EXPECT_EQ(serials(), (std::vector<int>{1, 101}));
    EXPECT_EQ(conn().transaction_depth(), 0);
    db::transaction t(conn());
    add(2, QStringLiteral("c"));
    t.commit();
    EXPECT_EQ(serials(), (std::vector<int>{1, 2, 101}));
}

}  // namespace
