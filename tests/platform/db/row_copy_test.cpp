// Copies between two databases by the engines' bulk paths: every kind of
// value arrives as it was, a copy that fails or is stopped on the way leaves
// the target as it was, and an identity column goes on after the highest
// number copied.
#include "platform/db/decimal.h"
#include "platform/db/dialect.h"
#include "platform/db/row_copy.h"
#include "platform/db/transaction.h"
#include "support/test_db.h"

#include <QDateTime>
#include <QDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

using db::backend;

// Two databases of their own: a source and a target, on the engines a case
// names (the embedded one as files of the test's folder, the server's as
// databases of the test server made for the test and dropped after).
class row_copy_test : public ::testing::Test {
protected:
    void TearDown() override {
        opened_.clear();
        for (const QString& name : made_)
            db::connection(server(), QStringLiteral("drop_copy")).drop_database(name);
    }
    db::connection_settings server() const { return test_support::base_settings(dir_.path()); }
    db::connection_settings embedded() const {
        db::connection_settings s;
        s.kind = backend::sqlite;
        s.data_folder = dir_.path();
        return s;
    }
    // A new database on `kind`, open.
    db::connection& database(backend kind, const QString& base) {
        const db::connection_settings s = kind == backend::sqlite ? embedded() : server();
        auto c = std::make_unique<db::connection>(s, base + QString::number(opened_.size()));
        if (kind == backend::sqlite) {
            c->open_database(base + QString::number(opened_.size()));
        } else {
            const QString name = test_support::own_database_name(base);
            c->open_database(name, true);
            made_ << name;
            test_support::mark_own_database(s, name);
        }
        opened_.push_back(std::move(c));
        return *opened_.back();
    }
    // Another session on the database of `c`, as a later look at it.
    std::unique_ptr<db::connection> again(db::connection& c) {
        auto other = std::make_unique<db::connection>(c.settings(), QStringLiteral("look") + QString::number(++looks_));
        other->open_database(c.database_name(), false);
        return other;
    }
    // The pairs of engines the run can reach: between two embedded
    // databases, or with a server between two of its databases and from
    // the embedded database into it.
    static std::vector<std::pair<backend, backend>> pairs() {
        if (test_support::test_backend() == backend::sqlite)
            return {{backend::sqlite, backend::sqlite}};
        return {{backend::postgres, backend::postgres}, {backend::sqlite, backend::postgres}};
    }
    static const char* name_of(backend b) { return b == backend::sqlite ? "embedded" : "server"; }

    QTemporaryDir dir_;
    std::vector<std::unique_ptr<db::connection>> opened_;
    QStringList made_;
    int looks_ = 0;
};

// The table of the values, made as the program makes its tables.
void make_values_table(db::connection& c, int note_size = 200) {
    const db::dialect& d = c.sql();
    c.exec_direct(QStringLiteral("CREATE TABLE vals (") + d.column_sql(QStringLiteral("n"), db::types::int_(), false, {}) +
           QStringLiteral(", ") + d.column_sql(QStringLiteral("big"), db::types::bigint(), true, {}) +
           QStringLiteral(", ") + d.column_sql(QStringLiteral("amount"), db::types::numeric(15, 2), true, {}) +
           QStringLiteral(", ") +
           d.column_sql(QStringLiteral("note"), db::types::varchar(note_size), true, {}) +
           QStringLiteral(", ") + d.column_sql(QStringLiteral("code"), db::types::char_(5), true, {}) +
           QStringLiteral(", ") + d.column_sql(QStringLiteral("born"), db::types::datetime(), true, {}) +
           QStringLiteral(", ") + d.column_sql(QStringLiteral("picture"), db::types::binary(), true, {}) +
           QLatin1Char(')'));
}

const QStringList value_columns = {QStringLiteral("n"),    QStringLiteral("big"),  QStringLiteral("amount"),
                                   QStringLiteral("note"), QStringLiteral("code"), QStringLiteral("born"),
                                   QStringLiteral("picture")};

// Each row as text, NULL told apart from every value, numbers exact, bytes
// in hex, in the order of n.
QStringList dump(db::connection& c) {
    QStringList out;
    for (const QVariantList& r :
         c.query(QStringLiteral("SELECT ") + value_columns.join(QStringLiteral(", ")) +
                 QStringLiteral(" FROM vals ORDER BY n"))
             .rows()) {
        QStringList cells;
        for (int i = 0; i < int(r.size()); ++i) {
            const QVariant& v = r.at(i);
            if (!v.isValid())
                cells << QStringLiteral("NULL");
            else if (i == 2)
                cells << db::decimal::from_variant(v).to_string(2);
            else if (i == 5)
                cells << v.toDateTime().toString(Qt::ISODate);
            else if (i == 6)
                cells << QStringLiteral("x") + QString::fromLatin1(v.toByteArray().toHex());
            else
                cells << QLatin1Char('[') + v.toString() + QLatin1Char(']');
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QByteArray every_byte() {
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

TEST_F(row_copy_test, every_kind_of_value_arrives_as_it_was_nulls_as_nulls) {
    const QString insert = QStringLiteral("INSERT INTO vals (n, big, amount, note, code, born, picture) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QDateTime noon(QDate(2024, 3, 1), QTime(12, 30, 5));
    const std::vector<QVariantList> rows = {
        {1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {2, qint64(9223372036854775807LL), QStringLiteral("9999999999999.99"), QStringLiteral(""),
         QStringLiteral("ab   "), noon, QByteArray("")},
        {3, qint64(-9223372036854775807LL - 1), QStringLiteral("-0.01"),
         QStringLiteral("tab\there\nline\r\nback\\slash \\N \\. end"), QStringLiteral("\t\\n  "), noon,
         every_byte()},
        {4, 0, QStringLiteral("1234567890123.45"), QStringLiteral("طرف حساب ۱۲۳ — «نشانی»"),
         QStringLiteral("پ۱   "), noon.addDays(-400), QByteArray(300000, '\\')},
        {5, 7, QStringLiteral("0.00"), QStringLiteral("\\"), QStringLiteral("\\N   "), QVariant(), QByteArray("\0", 1)},
    };
    for (const auto& [from_kind, to_kind] : pairs()) {
        SCOPED_TRACE(std::string(name_of(from_kind)) + " to " + name_of(to_kind));
        db::connection& from = database(from_kind, QStringLiteral("copy_from"));
        db::connection& to = database(to_kind, QStringLiteral("copy_into"));
        make_values_table(from);
        make_values_table(to);
        for (const QVariantList& r : rows)
            from.exec(insert, r);
        // Many more rows than one piece of the copy holds.
        from.exec(QStringLiteral("INSERT INTO vals (n, big, amount, note, code) "
                                 "SELECT n + 100, n * 3, amount, note, code FROM vals"));
        for (int i = 0; i < 9; ++i)
            from.exec(QStringLiteral("INSERT INTO vals (n, big, amount, note, code) "
                                     "SELECT n + (SELECT max(n) FROM vals), big, amount, note, code FROM vals"));
        to.exec(QStringLiteral("INSERT INTO vals (n, note) VALUES (-1, 'gone')"));
        const QStringList before = dump(from);
        ASSERT_EQ(before.size(), 5120);
        EXPECT_EQ(before.at(0), QStringLiteral("[1]|NULL|NULL|NULL|NULL|NULL|NULL"));
        EXPECT_EQ(before.at(1).section(QLatin1Char('|'), 3, 3), QStringLiteral("[]"));
        EXPECT_EQ(before.at(1).section(QLatin1Char('|'), 6, 6), QStringLiteral("x"));
        int told = 0;
        const int written = db::copy_rows(
            from, QStringLiteral("SELECT ") + value_columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM vals"),
            {}, to, QStringLiteral("vals"), value_columns, [&] { to.exec(QStringLiteral("DELETE FROM vals")); },
            [&](int n) { told = n; });
        EXPECT_EQ(written, 5120);
        EXPECT_EQ(told, 5120);
        // The first row that differs, if any.
        const auto first_difference = [&](const QStringList& rows) {
            for (qsizetype i = 0; i < std::min(rows.size(), before.size()); ++i)
                if (rows.at(i) != before.at(i))
                    return rows.at(i).toStdString() + " instead of " + before.at(i).toStdString();
            return rows.size() == before.size() ? std::string() : std::string("another number of rows");
        };
        EXPECT_EQ(first_difference(dump(*again(to))), "");
        EXPECT_EQ(first_difference(dump(from)), "");
    }
}

// A copy over a target row that is kept until the copy is whole: a row the
// target refuses half-way, or a stop of the target's connection half-way,
// and the target holds its old row alone.
TEST_F(row_copy_test, a_copy_that_fails_or_is_stopped_half_way_leaves_the_target_as_it_was) {
    enum class failure { refused_row, stopped };
    for (const auto& [from_kind, to_kind] : pairs())
        for (const failure f : {failure::refused_row, failure::stopped}) {
            SCOPED_TRACE(std::string(name_of(from_kind)) + " to " + name_of(to_kind) +
                         (f == failure::refused_row ? ", a refused row" : ", stopped"));
            db::connection& from = database(from_kind, QStringLiteral("fail_from"));
            db::connection& to = database(to_kind, QStringLiteral("fail_into"));
            make_values_table(from);
            // The target's note takes three letters: the row of a longer one is refused.
            make_values_table(to, 3);
            from.exec(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 20000) "
                                     "INSERT INTO vals (n, note) SELECT i, CASE WHEN i = ? THEN 'too long' ELSE 'ok' "
                                     "END FROM k"),
                      {f == failure::refused_row ? 12000 : 0});
            to.exec(QStringLiteral("INSERT INTO vals (n, note) VALUES (-1, 'old')"));
            std::unique_ptr<db::interrupter> stop = to.make_interrupter();
            bool failed = false;
            try {
                db::copy_rows(
                    from, QStringLiteral("SELECT n, note FROM vals ORDER BY n"), {}, to, QStringLiteral("vals"),
                    {QStringLiteral("n"), QStringLiteral("note")},
                    [&] { to.exec(QStringLiteral("DELETE FROM vals")); },
                    [&](int n) {
                        if (f == failure::stopped && n >= 8192)
                            stop->interrupt();
                    });
            } catch (const db::db_exception&) {
                failed = true;
            }
            EXPECT_TRUE(failed);
            stop.reset();
            const auto target = again(to);
            EXPECT_EQ(target->scalar(QStringLiteral("SELECT count(*) FROM vals")).toInt(), 1);
            EXPECT_EQ(target->scalar(QStringLiteral("SELECT note FROM vals WHERE n = -1")).toString(),
                      QStringLiteral("old"));
            // The source's session is free for its next statement.
            EXPECT_EQ(from.scalar(QStringLiteral("SELECT count(*) FROM vals")).toInt(), 20000);
        }
}

TEST_F(row_copy_test, the_next_row_the_target_adds_takes_the_number_after_the_highest_copied) {
    for (const auto& [from_kind, to_kind] : pairs()) {
        SCOPED_TRACE(std::string(name_of(from_kind)) + " to " + name_of(to_kind));
        db::connection& from = database(from_kind, QStringLiteral("id_from"));
        db::connection& to = database(to_kind, QStringLiteral("id_into"));
        for (db::connection* c : {&from, &to})
            c->exec_direct(QStringLiteral("CREATE TABLE numbered (") + c->sql().identity_column_sql(QStringLiteral("id")) +
                    QStringLiteral(", ") + c->sql().column_sql(QStringLiteral("name"), db::types::varchar(20), true, {}) +
                    QLatin1Char(')'));
        for (const char* name : {"a", "b", "c"})
            from.exec(QStringLiteral("INSERT INTO numbered (name) VALUES (?)"), {QString::fromLatin1(name)});
        from.exec(QStringLiteral("INSERT INTO numbered (id, name) VALUES (40, 'd')"));
        db::copy_rows(from, QStringLiteral("SELECT id, name FROM numbered"), {}, to, QStringLiteral("numbered"),
                      {QStringLiteral("id"), QStringLiteral("name")});
        to.exec(QStringLiteral("INSERT INTO numbered (name) VALUES ('new')"));
        EXPECT_EQ(to.scalar(QStringLiteral("SELECT id FROM numbered WHERE name = 'new'")).toInt(), 41);
    }
}

}  // namespace
