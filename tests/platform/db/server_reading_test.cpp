// The layer's reads: on the server through libpq a row at a time, on the
// embedded database through its driver; every road of a read gives the same
// values, and a read that fails or is left early leaves the session usable.
#include "platform/db/decimal.h"
#include "platform/db/free_memory.h"
#include "platform/db/read_values.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/test_db.h"

#include <QSqlDatabase>
#include <limits>
#include <stdexcept>

namespace {

using test_support::create_cells;
using test_support::described;
using test_support::error_of;

class server_reading_test : public test_support::db_test {};

QVariant dec(const char16_t* text) {
    return QVariant::fromValue(db::decimal::from_text(text));
}

std::vector<QStringList> described_rows(const QStringList& columns, const std::vector<QVariantList>& rows) {
    return described(db::row_set(columns, rows));
}

// Every road of a read (query, each row handed out, rows read in place, a
// held statement's fetch and rows), run three times (the server plans the
// first as it runs, makes a plan of the second and runs the third by it):
// the same columns and values, cell by cell, and on the server the values
// the driver itself gives. Their values go bound, of every kind a caller
// sends: a NULL, whole numbers, an exact decimal, texts (a long one among
// them), a truth value, a double, a date and bytes.
TEST_F(server_reading_test, every_road_of_a_read_gives_the_values_the_driver_gives) {
    const QByteArray bytes("\0\x01'\\?\xff\x80", 7);
    const QString long_text = QStringLiteral("ب").repeated(3000);
    test_support::fill_cells_of_every_type(conn(), long_text);
    struct read {
        QString sql;
        QVariantList params;
        int rows;
    };
    const std::vector<read> reads{
        {QStringLiteral("SELECT * FROM cells ORDER BY k"), {}, 4},
        {QStringLiteral("SELECT k, t FROM cells WHERE v = ? OR v = ? OR n = ? OR b = ? ORDER BY k"),
         {QStringLiteral("فاکتور ۱۴۰۲/۰۵/۱۰"), QString(), dec(u"123456789012345678901234.000001"),
          std::numeric_limits<qint64>::max()},
         3},
        {QStringLiteral("SELECT k FROM cells WHERE bin = ?"), {bytes}, 1},
        {QStringLiteral("SELECT k FROM cells WHERE f = ? OR t = ?"), {-1.5, long_text}, 2},
        {QStringLiteral("SELECT k FROM cells WHERE dt < ? ORDER BY k"), {QDate(2000, 1, 1)}, 1},
        {QStringLiteral("SELECT k FROM cells WHERE (i IS NULL) = ? AND (s = ? OR s IS NOT NULL) ORDER BY k"),
         {false, QVariant()}, 3},
        {QStringLiteral("SELECT count(*) AS rows_of, sum(n) AS total, max(b), min(m) FROM cells"), {}, 1},
        {QStringLiteral("SELECT k FROM cells WHERE k > ?"), {100}, 0},
    };
    for (const auto& [sql, params, count] : reads) {
        SCOPED_TRACE(sql.toStdString());
        const std::vector<QStringList> first = described(conn().query(sql, params));
        EXPECT_EQ(static_cast<int>(first.size()), count + 1);
        if (conn().kind() == db::backend::postgres) {
            EXPECT_EQ(first, test_support::described_by_driver(conn(), sql, params));
        }
        db::statement held(conn(), sql);
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(run);
            EXPECT_EQ(described(conn().query(sql, params)), first);
            EXPECT_EQ(described(held.fetch(params)), first);
            std::vector<QVariantList> handed;
            conn().each_row(sql, params, [&](const QVariantList& row) { handed.push_back(row); });
            EXPECT_EQ(described_rows(first.front(), handed), first);
            handed.clear();
            QStringList held_columns;
            held.each_row(params, [&](const QVariantList& row) { handed.push_back(row); }, &held_columns);
            EXPECT_EQ(described_rows(held_columns, handed), first);
            handed.clear();
            QStringList in_place_columns;
            conn().each_row_in_place(
                sql, params,
                [&](const db::row_view& row) {
                    QVariantList values;
                    for (int c = 0; c < row.size(); ++c)
                        values << row.value(c);
                    handed.push_back(values);
                },
                &in_place_columns);
            EXPECT_EQ(described_rows(in_place_columns, handed), first);
        }
    }
}

// A statement that fails after some of its rows were read (an overflow in a
// row well into the table) raises the server's error (the embedded
// database's driver ends the rows there); the connection reads on at once, outside a transaction and in one the driver began (which
// the failure spoiled on the server, and whose rollback the driver still
// runs), and a read run by a kept plan fails and recovers the same way.
TEST_F(server_reading_test, a_statement_failing_mid_read_leaves_the_session_usable) {
    create_cells(conn(), {{"b", db::types::bigint()}});
    {
        db::transaction tx(conn());
        db::statement row(conn(), QStringLiteral("INSERT INTO cells (k, b) VALUES (?, ?)"));
        for (int k = 1; k <= 3000; ++k)
            row.exec({k, k == 2500 ? std::numeric_limits<qint64>::min() : qint64(k)});
        tx.commit();
    }
    const QString overflowing = QStringLiteral("SELECT k, abs(b) FROM cells");
    const QString count = QStringLiteral("SELECT count(*) FROM cells WHERE b > ?");
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        int taken = 0;
        const auto read = [&] { conn().each_row(overflowing, {}, [&](const QVariantList&) { ++taken; }); };
        if (conn().kind() == db::backend::postgres) {
            const db::db_error e = error_of(read);
            EXPECT_EQ(e.number, QStringLiteral("22003"));
            EXPECT_FALSE(e.connection_lost);
        } else {
            try {
                read();
            } catch (const db::db_exception&) {
            }
        }
        EXPECT_LT(taken, 2500);
        EXPECT_FALSE(conn().lost());
        EXPECT_EQ(conn().scalar(count, {0}).toInt(), 2999);
    }
    QSqlDatabase driver = conn().handle();
    ASSERT_TRUE(driver.transaction());
    conn().exec(QStringLiteral("INSERT INTO cells (k, b) VALUES (?, ?)"), {5000, 1});
    try {
        conn().query(overflowing);
    } catch (const db::db_exception&) {
    }
    EXPECT_TRUE(driver.rollback()) << driver.lastError().text().toStdString();
    EXPECT_EQ(conn().scalar(count, {0}).toInt(), 2999);
    EXPECT_EQ(conn().query(QStringLiteral("SELECT k FROM cells WHERE k = ?"), {5000}).record_count(), 0);
}

// A reader that throws part way through a long read ends it: the throw
// reaches the caller as it was, and the connection reads and writes on.
TEST_F(server_reading_test, a_reader_that_throws_leaves_the_session_usable) {
    create_cells(conn(), {{"t", db::types::text()}});
    {
        db::transaction tx(conn());
        db::statement row(conn(), QStringLiteral("INSERT INTO cells (k, t) VALUES (?, ?)"));
        for (int k = 1; k <= 20000; ++k)
            row.exec({k, QStringLiteral("سطر %1").arg(k)});
        tx.commit();
    }
    for (int run = 0; run < 3; ++run) {
        int taken = 0;
        EXPECT_THROW(conn().each_row(QStringLiteral("SELECT k, t FROM cells ORDER BY k"), {},
                                     [&](const QVariantList&) {
                                         if (++taken == 10)
                                             throw std::runtime_error("enough");
                                     }),
                     std::runtime_error);
        EXPECT_EQ(taken, 10);
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT t FROM cells WHERE k = ?"), {20000}).toString(),
                  QStringLiteral("سطر 20000"));
        EXPECT_EQ(conn().exec(QStringLiteral("UPDATE cells SET t = ? WHERE k = ?"), {QStringLiteral("x"), 1}), 1);
    }
}

// Rows read inside a transaction the driver began (QSqlDatabase's own
// BEGIN) are the transaction's: its own uncommitted rows are read, another
// connection reads none of them, and the driver's commit and rollback find
// the session idle and do what they say.
TEST_F(server_reading_test, a_read_inside_a_transaction_the_driver_began_is_the_transaction_s) {
    create_cells(conn(), {{"t", db::types::text()}});
    const auto other = second_connection();
    const QString all = QStringLiteral("SELECT k, t FROM cells WHERE k > ? ORDER BY k");
    QSqlDatabase driver = conn().handle();
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        ASSERT_TRUE(driver.transaction());
        conn().exec(QStringLiteral("INSERT INTO cells (k, t) VALUES (?, ?)"), {commit ? 2 : 1, QStringLiteral("ن")});
        for (int run = 0; run < 3; ++run) {
            const db::row_set rows = conn().query(all, {0});
            ASSERT_EQ(rows.record_count(), 1);
            EXPECT_EQ(rows.rows().front().at(1).toString(), QStringLiteral("ن"));
            int handed = 0;
            conn().each_row(all, {0}, [&](const QVariantList&) { ++handed; });
            EXPECT_EQ(handed, 1);
        }
        EXPECT_EQ(other->query(all, {0}).record_count(), 0);
        EXPECT_TRUE(commit ? driver.commit() : driver.rollback()) << driver.lastError().text().toStdString();
    }
    const db::row_set kept = other->query(all, {0});
    ASSERT_EQ(kept.record_count(), 1);
    EXPECT_EQ(kept.rows().front().at(0).toInt(), 2);
    EXPECT_EQ(conn().query(all, {0}).record_count(), 1);
}

// A read far larger than memory should hold, handed out a row at a time,
// holds no more than a few rows of it at any moment: the server's answer
// comes a row at a time, never whole.
TEST_F(server_reading_test, a_very_large_read_handed_out_row_by_row_is_never_held_whole) {
    if (conn().kind() != db::backend::postgres)
        GTEST_SKIP() << "the embedded database steps its statement a row at a time itself";
    constexpr int rows = 100000;
    constexpr int width = 2000;  // 200 MB of text in all
    db::give_back_freed_memory();
    const double base = db::process_memory_mib("VmRSS:");
    double most = base;
    int handed = 0;
    qint64 letters = 0;
    conn().each_row(QStringLiteral("SELECT k, repeat('x', ?) FROM generate_series(1, CAST(? AS integer)) AS k"), {width, rows},
                    [&](const QVariantList& row) {
                        letters += row.at(1).toString().size();
                        if (++handed % 1000 == 0)
                            most = std::max(most, db::process_memory_mib("VmRSS:"));
                    });
    EXPECT_EQ(handed, rows);
    EXPECT_EQ(letters, qint64(rows) * width);
    ASSERT_GT(base, 0);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A sanitizer keeps freed memory aside to catch its later use.
    EXPECT_LT(most - base, 40.0) << "base " << base << " MiB, most " << most << " MiB";
#else
    (void)most;
#endif
}

}  // namespace
