/*
 * Runs schema::ensure_schema against a live database and checks both its change_report and what
 * the database then holds. The usual course is to set up a catalogue, alter the catalogue or the
 * database, and set up again, so the first call prepares the ground for the second. The checks
 * cover new tables, columns and indexes, fill-ins, roll-back, fill factors, two connections at
 * once, publications and the schema stamp. Where the back ends differ, a test asks conn().kind()
 * and expects accordingly or skips. The table-created hook is not tied to one connection, so the
 * test that sets it also clears it.
 */
#include "platform/db/db_error.h"
#include "platform/db/hand_over.h"
#include "platform/db/row_set.h"
#include "schema/ensure_schema.h"
#include "support/test_db.h"

#include <QThread>
#include <atomic>
#include <functional>
#include <stdexcept>

using namespace db::types;
using test_support::db_test;

namespace {

// Two tables and one index, which the counts and names expected by the tests rest on: a third
// table here would break the checks for two creations. Each call builds a new catalogue, so a test
// can add to its own without touching another's.
schema::catalogue sample_catalogue() {
    schema::catalogue c;
    c.add(schema::table(QStringLiteral("company"))
              .req(QStringLiteral("serial"), smallint(), 0)
              .req(QStringLiteral("name"), varchar(50), QString())
              .col(QStringLiteral("logo"), binary())
              .idx(QStringLiteral("serial"), {QStringLiteral("serial")}));
    c.add(schema::table(QStringLiteral("printer_driver"))
              .req(QStringLiteral("company"), smallint(), 0)
              .req(QStringLiteral("margin"), numeric(8, 2), 0)
              .req(QStringLiteral("date"), char_(10), QStringLiteral("    /  /  ")));
    return c;
}

class ensure_schema_test : public db_test {};

TEST_F(ensure_schema_test, creates_then_changes_nothing) {
    const schema::catalogue c = sample_catalogue();
    const schema::change_report first = schema::ensure_schema(conn(), c);
    EXPECT_EQ(first.created_tables, (QStringList{QStringLiteral("company"), QStringLiteral("printer_driver")}));
    // Columns that come with a new table are not reported one by one; added_columns is for tables
    // that were there before.
    EXPECT_TRUE(first.added_columns.isEmpty());
    EXPECT_EQ(first.created_indexes, QStringList{QStringLiteral("company_serial")});
    EXPECT_TRUE(conn().sql().table_exists(conn(), QStringLiteral("company")));

    const schema::change_report second = schema::ensure_schema(conn(), c);
    EXPECT_FALSE(second.changed());

    // Defaults hold for a row that names no columns.
    conn().exec(QStringLiteral("INSERT INTO printer_driver (company) VALUES (?)"), {1});
    // Four blanks, a slash, two blanks, a slash and two blanks make exactly the ten characters of
    // char_(10), so the text comes back without padding.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT date FROM printer_driver")).toString(), QStringLiteral("    /  /  "));
}

TEST_F(ensure_schema_test, what_runs_before_changes_runs_only_when_something_changes_and_can_stop_them) {
    const schema::catalogue c = sample_catalogue();
    int calls = 0;
    // Starts as true so that the check below fails unless the callback really ran and found no
    // table.
    bool existed_at_call = true;
    const schema::change_report first = schema::ensure_schema(conn(), c, [&] {
        ++calls;
        existed_at_call = conn().sql().table_exists(conn(), QStringLiteral("company"));
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(existed_at_call);
    EXPECT_TRUE(first.changed());
    EXPECT_FALSE(schema::ensure_schema(conn(), c, [&] { ++calls; }).changed());
    EXPECT_EQ(calls, 1);

    // A call that fails keeps every change from happening.
    schema::catalogue more = sample_catalogue();
    // Adds a column to the existing company table, since without a pending change the callback
    // would not run and could not throw.
    more.add(schema::table(QStringLiteral("company")).req(QStringLiteral("activity"), varchar(50), QString()));
    EXPECT_THROW(schema::ensure_schema(conn(), more, [] { throw std::runtime_error("refused"); }), std::runtime_error);
    EXPECT_FALSE(conn().sql().columns_of(conn(), QStringLiteral("company")).contains(QStringLiteral("activity"),
                                                                                   Qt::CaseInsensitive));
}

TEST_F(ensure_schema_test, new_column_gets_default_in_existing_rows_and_fill_in_runs_once) {
    schema::catalogue c = sample_catalogue();
    schema::ensure_schema(conn(), c);
    conn().exec(QStringLiteral("INSERT INTO printer_driver (company, margin) VALUES (?, ?)"), {1, 2.5});
    conn().exec(QStringLiteral("INSERT INTO printer_driver (company, margin) VALUES (?, ?)"), {2, 3.5});

    int fill_ins = 0;
    c.add(schema::table(QStringLiteral("printer_driver"))
              .req(QStringLiteral("report_name"), varchar(50), QString())
              .fill_in([&fill_ins](db::connection& conn) {
                  // Captured by reference and kept in the catalogue, so the counter has to be
                  // alive at each later set-up with c.
                  ++fill_ins;
                  conn.exec(QStringLiteral("UPDATE printer_driver SET report_name = ?"), {QStringLiteral("main")});
              })
              .req(QStringLiteral("print_date_time"), int_(), 1)
              .idx(QStringLiteral("report"), {QStringLiteral("company"), QStringLiteral("report_name")}));

    const schema::change_report added = schema::ensure_schema(conn(), c);
    EXPECT_EQ(added.added_columns, (QStringList{QStringLiteral("printer_driver.report_name"),
                                                QStringLiteral("printer_driver.print_date_time")}));
    EXPECT_EQ(added.created_indexes, QStringList{QStringLiteral("printer_driver_report")});
    EXPECT_EQ(fill_ins, 1);
    db::row_set rows = conn().query(QStringLiteral("SELECT report_name, print_date_time FROM printer_driver ORDER BY company"));
    ASSERT_EQ(rows.record_count(), 2);
    // The column's own default is an empty text, so main shows that the fill-in ran after the
    // column was added.
    EXPECT_EQ(rows.text(QStringLiteral("report_name")), QStringLiteral("main"));
    EXPECT_EQ(rows.field(QStringLiteral("print_date_time")).toInt(), 1);

    EXPECT_FALSE(schema::ensure_schema(conn(), c).changed());
    EXPECT_EQ(fill_ins, 1);
}

TEST_F(ensure_schema_test, a_failing_step_rolls_the_whole_set_up_back) {
    schema::catalogue c = sample_catalogue();
    c.add(schema::table(QStringLiteral("broken"))
              .col(QStringLiteral("a"), int_())
              .fill_in([](db::connection&) {}));
    schema::ensure_schema(conn(), c);
    conn().exec(QStringLiteral("INSERT INTO broken (a) VALUES (1)"));
    // The fill-in updates a table that does not exist and so throws a db_exception in the middle
    // of the set-up, after column b was added.
    c.add(schema::table(QStringLiteral("broken")).col(QStringLiteral("b"), int_()).fill_in([](db::connection& conn) {
        conn.exec(QStringLiteral("UPDATE no_such_table SET x = 1"));
    }));
    c.add(schema::table(QStringLiteral("later")).col(QStringLiteral("a"), int_()));
    EXPECT_THROW(schema::ensure_schema(conn(), c), db::db_exception);
    // Column b is gone again with the failed fill-in: adding a column and filling it stand or fall
    // together.
    EXPECT_EQ(conn().sql().columns_of(conn(), QStringLiteral("broken")), QStringList{QStringLiteral("a")});
    EXPECT_FALSE(conn().sql().table_exists(conn(), QStringLiteral("later")));
}

// The share of the page left free holds on the server, for a table made new
// and for one made before it was declared; the embedded database keeps no
// such setting and the declaration changes nothing there.
TEST_F(ensure_schema_test, a_declared_fill_factor_reaches_new_and_existing_tables) {
    schema::catalogue c = sample_catalogue();
    schema::ensure_schema(conn(), c);
    c.add(schema::table(QStringLiteral("company")).fill_factor(50));
    c.add(schema::table(QStringLiteral("card")).col(QStringLiteral("a"), int_()).fill_factor(70));
    schema::ensure_schema(conn(), c);
    const bool server = conn().kind() == db::backend::postgres;
    // 0 stands for no fill factor set: the embedded database answers it even for a table that
    // declares one.
    EXPECT_EQ(conn().sql().fill_factor(conn(), QStringLiteral("company")), server ? 50 : 0);
    EXPECT_EQ(conn().sql().fill_factor(conn(), QStringLiteral("card")), server ? 70 : 0);
    EXPECT_EQ(conn().sql().fill_factor(conn(), QStringLiteral("printer_driver")), 0);
    EXPECT_FALSE(schema::ensure_schema(conn(), c).changed());
    conn().exec(QStringLiteral("INSERT INTO card (a) VALUES (1)"));
    conn().exec(QStringLiteral("UPDATE card SET a = 2"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT a FROM card")).toInt(), 2);
}

TEST_F(ensure_schema_test, two_workstations_at_once_both_succeed) {
    const schema::catalogue c = sample_catalogue();
    std::atomic<int> failures{0};
    std::atomic<int> creations{0};
    auto run = [&](const QString& name) {
        try {
            // Each thread makes a connection of its own and opens the fixture's database by name,
            // so the two set-ups meet in the database and not in a shared connection object.
            db::connection workstation(settings(), name);
            workstation.open_database(conn().database_name());
            const schema::change_report r = schema::ensure_schema(workstation, c);
            creations += r.created_tables.size();
        } catch (const db::db_exception& e) {
            ++failures;
            ADD_FAILURE() << e.what();
        }
    };
    std::unique_ptr<QThread> a = db::make_thread([&run] { run(QStringLiteral("ws1")); });
    std::unique_ptr<QThread> b = db::make_thread([&run] { run(QStringLiteral("ws2")); });
    a->start();
    b->start();
    db::finished_thread(*a);
    db::finished_thread(*b);
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(creations.load(), 2);  // each table made once, by one of the two
    EXPECT_EQ(conn().sql().tables_with_column(conn(), QStringLiteral("margin")), QStringList{QStringLiteral("printer_driver")});
}

// --- a year database that takes part in replication ------------------------

struct publication_case {
    const char* label;
    const char* create;      // the administrator's publication
    // Empty where the publication takes in new tables by itself; the test then skips this step.
    const char* add_by_hand; // how a table made outside the set-up joins it
};

// For each kind of publication, creates the publication first, lets ensure_schema make the tables
// with publish_table as the hook, and then changes rows in them. PostgreSQL refuses UPDATE and
// DELETE on a table published for them whose rows have no replica identity, so these statements
// succeed only if the set-up gave the keyless table one.
TEST_F(ensure_schema_test, tables_the_set_up_publishes_take_updates_and_deletes) {
    if (conn().kind() != db::backend::postgres)
        GTEST_SKIP() << "the embedded database takes no part in replication";
    // A database of its own for each case: publications belong to a whole database.
    const db::connection_settings s = settings();
    const publication_case cases[] = {
        {"listed tables", "CREATE PUBLICATION year_pub", "ALTER PUBLICATION year_pub ADD TABLE bare"},
        {"all tables", "CREATE PUBLICATION year_pub FOR ALL TABLES", ""},
    };
    for (const publication_case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString name = test_support::own_database_name(QStringLiteral("tolid_pub"));
        // Runs at the end of each pass, also when an exception leaves it early. It is declared
        // before year, so year is destroyed first and its session is over before the drop, which
        // PostgreSQL refuses while others are connected to the database.
        struct cleanup {
            db::connection_settings s;
            QString name;
            ~cleanup() {
                // The hook is not bound to this connection: left in place, it would be called for
                // tables that later tests create.
                schema::set_table_created_hook({});
                // An exception leaving a destructor ends the program, so a failed drop is
                // swallowed.
                try {
                    // Uses a connection that has not opened the database, as a session cannot drop
                    // the one it is in.
                    db::connection(s, QStringLiteral("pub_admin")).drop_database(name);
                } catch (...) {
                }
            }
        } done{s, name};
        auto year = std::make_unique<db::connection>(s, QStringLiteral("published"));
        year->open_database(name, true);
        test_support::mark_own_database(s, name);
        // Comes before any table exists. In the first case the publication starts empty, so a
        // table can get in only through the hook.
        year->exec_direct(QString::fromLatin1(c.create));
        schema::set_table_created_hook(&schema::publish_table);

        // One table with its own key, one without (its whole row identifies it).
        schema::catalogue cat;
        cat.add(schema::table(QStringLiteral("keyed")).identity(QStringLiteral("serial")).req(QStringLiteral("name"),
                                                                                                 varchar(20), QString()));
        cat.add(schema::table(QStringLiteral("keyless"))
                    .req(QStringLiteral("company"), smallint(), 0)
                    .req(QStringLiteral("name"), varchar(20), QString()));
        schema::ensure_schema(*year, cat);
        const QStringList published = [&] {
            QStringList names;
            for (const auto& r :
                 year->query(QStringLiteral("SELECT tablename FROM pg_publication_tables WHERE pubname = 'year_pub' "
                                            "ORDER BY tablename"))
                     .rows())
                names << r.at(0).toString();
            return names;
        }();
        EXPECT_EQ(published, (QStringList{QStringLiteral("keyed"), QStringLiteral("keyless")}));

        for (const char* table : {"keyed", "keyless"}) {
            const QString t = QString::fromLatin1(table);
            // Two rows each: a becomes c, b is deleted, and c is the one row left to read. The
            // other columns are left to their key or default.
            for (const char* value : {"a", "b"})
                year->exec(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (name) VALUES (?)"),
                           {QString::fromLatin1(value)});
            EXPECT_EQ(year->exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET name = ? WHERE name = ?"),
                                 {QStringLiteral("c"), QStringLiteral("a")}),
                      1)
                << table;
            EXPECT_EQ(year->exec(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE name = ?"),
                                 {QStringLiteral("b")}),
                      1)
                << table;
            EXPECT_EQ(year->scalar(QStringLiteral("SELECT name FROM ") + t).toString(), QStringLiteral("c")) << table;
        }

        // The same keyless table made outside the set-up, with no identity
        // given, is refused: what the set-up gives its tables is what matters.
        year->exec_direct(QStringLiteral("CREATE TABLE bare (name varchar(20))"));
        // Looks at the first character, so the empty text of the all-tables case runs nothing.
        if (*c.add_by_hand)
            year->exec_direct(QString::fromLatin1(c.add_by_hand));
        // An insert needs no identity for the row, so it passes even on the published bare table;
        // the update and delete below do not.
        year->exec(QStringLiteral("INSERT INTO bare (name) VALUES ('a')"));
        EXPECT_THROW(year->exec(QStringLiteral("UPDATE bare SET name = 'b'")), db::db_exception);
        EXPECT_THROW(year->exec(QStringLiteral("DELETE FROM bare")), db::db_exception);
        year->close();
    }
}

}  // namespace

namespace {

// The plan of a query as the back end explains it, in one text. The
// server's driver prepares every statement and an EXPLAIN cannot be
// prepared, so there a function runs it.
QString plan_of(db::connection& conn, const QString& sql) {
    const bool postgres = conn.kind() == db::backend::postgres;
    if (postgres)
        conn.exec_direct(QStringLiteral("CREATE OR REPLACE FUNCTION plan_text(q text) RETURNS SETOF text LANGUAGE plpgsql "
                                        "AS $$ BEGIN RETURN QUERY EXECUTE 'EXPLAIN ' || q; END $$"));
    // The query travels as a bound value and is joined to EXPLAIN inside the function; the other
    // back end takes it as part of the statement.
    const db::row_set plan = postgres ? conn.query(QStringLiteral("SELECT * FROM plan_text(?)"), {sql})
                                      : conn.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    QStringList lines;
    // The function returns one text column, so its line is at index 0; EXPLAIN QUERY PLAN puts the
    // readable detail in its last column.
    for (const QVariantList& r : plan.rows())
        lines << r.value(postgres ? 0 : r.size() - 1).toString();
    return lines.join(u'\n');
}

}  // namespace

namespace {

// An index kept in code order serves the largest and the next code in code
// order, which on a server with another order of its own a plain one cannot.
TEST_F(ensure_schema_test, a_code_ordered_index_serves_the_queries_in_code_order) {
    schema::catalogue c;
    c.add(schema::table(QStringLiteral("part"))
              .req(QStringLiteral("company"), smallint(), 0)
              .req(QStringLiteral("number"), varchar(20), QString())
              .code_idx(QStringLiteral("company_code"), {QStringLiteral("company"), QStringLiteral("number")},
                        {QStringLiteral("number")}));
    const schema::change_report made = schema::ensure_schema(conn(), c);
    EXPECT_EQ(made.created_indexes, QStringList{QStringLiteral("part_company_code")});
    // Codes p0 to p49, where code order differs from number order: p30 comes right after p3, and
    // p4 only after p39.
    for (int i = 0; i < 50; ++i)
        conn().exec(QStringLiteral("INSERT INTO part (company, number) VALUES (1, ?)"), {QStringLiteral("p%1").arg(i)});
    // With 50 rows a sequential scan can look cheaper than the index. Ruling it out shows whether
    // the index is able to serve the query, whatever its cost.
    if (conn().kind() == db::backend::postgres)
        conn().exec_direct(QStringLiteral("SET enable_seqscan = off"));
    // Both queries must use the expression the index is built on, because the planner matches an
    // ordered index only to the same expression and order.
    const QString code = conn().sql().code(QStringLiteral("number"));
    for (const QString& sql : {QStringLiteral("SELECT max(") + code + QStringLiteral(") FROM part WHERE company = 1"),
                               QStringLiteral("SELECT number FROM part WHERE company = 1 AND ") + code +
                                   QStringLiteral(" > 'p3' ORDER BY ") + code + QStringLiteral(" LIMIT 1")})
        EXPECT_TRUE(plan_of(conn(), sql).contains(QStringLiteral("part_company_code"))) << plan_of(conn(), sql).toStdString();
    EXPECT_FALSE(schema::ensure_schema(conn(), c).changed());
}

// --- the stamp of a schema found whole -------------------------------------

// What a database holds where the set-up leaves its stamp, before the login.
struct stamp_case {
    const char* label;
    std::function<void(db::connection&)> leave;
    bool read_through_catalogue;
};

// An index dropped by hand after the set-up shows whether the next set-up
// read the catalogue: a database stamped by the same declaration is taken as
// whole and left as it is; one without the stamp (made before there was
// one) or with another declaration's is read through, brought up to date and
// stamped then.
TEST_F(ensure_schema_test, a_database_stamped_by_the_same_declaration_is_not_read_through_its_catalogue) {
    const stamp_case cases[] = {
        {"stamped by the same declaration", [](db::connection&) {}, false},
        {"no stamp", [](db::connection& conn) { conn.sql().set_schema_stamp(conn, QString()); }, true},
        {"another declaration's stamp",
         [](db::connection& conn) { conn.sql().set_schema_stamp(conn, QStringLiteral("12345")); }, true},
    };
    const schema::catalogue c = sample_catalogue();
    ASSERT_TRUE(schema::ensure_schema(conn(), c).changed());
    for (const stamp_case& k : cases) {
        SCOPED_TRACE(k.label);
        // Whole again, and stamped.
        conn().sql().set_schema_stamp(conn(), QStringLiteral("7"));
        schema::ensure_schema(conn(), c);
        conn().exec_direct(QStringLiteral("DROP INDEX company_serial"));
        k.leave(conn());
        const schema::change_report r = schema::ensure_schema(conn(), c);
        EXPECT_EQ(r.created_indexes, k.read_through_catalogue ? QStringList{QStringLiteral("company_serial")} : QStringList{});
        if (!k.read_through_catalogue)
            continue;
        // Stamped then, in place of any other: the next set-up does not read
        // it again.
        EXPECT_FALSE(conn().sql().has_schema_stamp(conn(), QStringLiteral("12345")));
        // Drops the index once more: a report without changes now proves the new stamp, as a read
        // of the catalogue would bring the index back.
        conn().exec_direct(QStringLiteral("DROP INDEX company_serial"));
        EXPECT_FALSE(schema::ensure_schema(conn(), c).changed());
    }
    // Another declaration of the same database is read through.
    schema::catalogue more = sample_catalogue();
    more.add(schema::table(QStringLiteral("company")).req(QStringLiteral("activity"), varchar(50), QString()));
    // The last case left company_serial dropped, so only the added column is compared here, not
    // the indexes.
    EXPECT_EQ(schema::ensure_schema(conn(), more).added_columns, QStringList{QStringLiteral("company.activity")});
}

}  // namespace
