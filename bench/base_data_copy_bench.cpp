// The part group of the base-data transfer with 100,000 parts
// (TOLID_BENCH_ROWS), copied from company 1 to company 2 of the same
// database, in turn with one hand-written INSERT ... SELECT of the same rows
// (after the same delete, so both leave the target as they found it), on the embedded database (or the server
// named by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
// And the partner group of four times as many partners copied the same way,
// and into the next year's database, through the transfer windows, as a user
// runs them: OK pressed, both questions
// answered yes, until the window says it is done; in turn with the
// hand-written delete and copy of each of the group's tables in one
// transaction (INSERT ... SELECT where one connection reaches both sides,
// the bare Qt loop between two databases of the server). Each side's longest stall of the window thread is
// reported (stall_ms, bare_stall_ms: the largest of the rounds).
#include "administration/transfer_forms.h"
#include "administration/transfer_run.h"
#include "bench_database.h"
#include "event_loop_stall.h"
#include "held_years.h"
#include "paired_rounds.h"
#include "platform/db/db_error.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/login_state.h"
#include "widget_bench_main.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "schema/entry_points.h"
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"

#include <QComboBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

int parts() { return bench_rows(100000); }
const QString part_label = QStringLiteral(" انبارداري - تعريف كالا");

// The program's startup and login tables, and the `side` tables of a group,
// which stand empty: a company, a number, and the document and line numbers
// some of the transfer's conditions read.
schema::catalogue catalogue_with(std::initializer_list<const char*> side) {
    schema::catalogue c;
    startup::declare_startup_tables(c);
    startup::declare_login_tables(c);
    using namespace db::types;
    for (const char* t : side)
        c.add(schema::table(QString::fromLatin1(t))
                  .col(QStringLiteral("company"), tinyint())
                  .col(QStringLiteral("number"), varchar(20))
                  .col(QStringLiteral("no_sanad"), int_(), 0)
                  .col(QStringLiteral("radif"), int_(), 0));
    return c;
}

// A main table of a group: the company, the number and the name first.
schema::table named_rows(const QString& name) {
    using namespace db::types;
    return schema::table(name)
        .col(QStringLiteral("company"), tinyint())
        .col(QStringLiteral("number"), varchar(20))
        .col(QStringLiteral("name"), varchar(100));
}

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("base_data_copy_bench_db")) {
        schema::catalogue c = catalogue_with({"stock_part_similar", "stock_part_place", "stock_part_shakhes"});
        using namespace db::types;
        c.add(named_rows(QStringLiteral("stock_part"))
                  .col(QStringLiteral("unit"), varchar(20))
                  .col(QStringLiteral("quantity"), numeric(15, 2), 0)
                  .col(QStringLiteral("f_quantity"), numeric(15, 2), 0)
                  .req(QStringLiteral("price"), bigint(), 0)
                  .req(QStringLiteral("last_kharid"), bigint(), 0)
                  .req(QStringLiteral("max_kharid"), bigint(), 0)
                  .req(QStringLiteral("last_sale"), bigint(), 0)
                  .req(QStringLiteral("max_sale"), bigint(), 0)
                  .idx(QStringLiteral("company_number"), {QStringLiteral("company"), QStringLiteral("number")}));
        schema::ensure_schema(*conn, c);
        db::transaction t(*conn);
        db::statement add(*conn, QStringLiteral("INSERT INTO stock_part (company, number, name, unit, quantity, "
                                                "f_quantity, price, last_kharid, max_kharid, last_sale, max_sale) "
                                                "VALUES (1, ?, ?, 'kg', '5.00', '5.00', 1000, 1200, 1300, 1400, 1500)"));
        for (int i = 0; i < parts(); ++i)
            add.exec({QStringLiteral("p%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("part %1").arg(i)});
        t.commit();
    }
};

// The group copied by the transfer, in turn with the hand-written copy.
void part_group(benchmark::State& state) {
    db::connection& conn = *kept<bench_database>().conn;
    administration::transfer::copy_target to;
    to.source = &conn;
    to.target = &conn;
    to.source_company = 1;
    to.target_company = 2;
    auto copied = [&] {
        return conn.scalar(QStringLiteral("SELECT count(*) FROM stock_part WHERE company = 2")).toInt() == parts();
    };
    alternate(
        state,
        [&](lap& t) {
            const auto r = administration::transfer::run(administration::transfer::destination::other_company, to,
                                                         {{part_label, QStringLiteral("stock_part")}},
                                                         QStringLiteral("bench"), QStringLiteral("bench"));
            t.stop();
            return passed(state, r.ok() && copied(), "the group failed");
        },
        [&](lap& t) {
            db::transaction tx(conn);
            conn.exec(QStringLiteral("DELETE FROM stock_part WHERE company = 2"));
            conn.exec(QStringLiteral(
                "INSERT INTO stock_part (company, number, name, unit, quantity, f_quantity, price, last_kharid, "
                "max_kharid, last_sale, max_sale) SELECT 2, number, name, unit, 0, 0, price, 0, 0, 0, 0 "
                "FROM stock_part WHERE company = 1"));
            tx.commit();
            t.stop();
            return passed(state, copied(), "the hand-written copy failed");
        });
    state.SetItemsProcessed(state.iterations() * parts());
}
BENCHMARK(part_group)->Apply(in_rounds<10>);

int partners() { return 4 * bench_rows(100000); }
const QString partner_label = QStringLiteral(" اشخاص - تعريف اشخاص حقيقي/حقوقي");
// The tables of the partner group, the partners first; the others stand empty.
const char* const partner_tables[] = {"file_person", "file_person_tel", "file_person_member", "file_person_part",
                                      "file_shakhes", "file_setup"};

schema::catalogue partner_catalogue() {
    schema::catalogue c = catalogue_with({"file_person_tel", "file_person_member", "file_person_part", "file_shakhes",
                                          "file_setup", "pictures", "data_public"});
    using namespace db::types;
    c.add(named_rows(QStringLiteral("file_person"))
              .col(QStringLiteral("address"), varchar(200))
              .col(QStringLiteral("credit"), numeric(15, 2), 0)
              .idx(QStringLiteral("company_number"), {QStringLiteral("company"), QStringLiteral("number")}));
    return c;
}

// Two companies and the partners of company 1.
void fill_partners(db::connection& conn) {
    db::transaction t(conn);
    conn.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'a'), (2, 'b')"));
    db::statement add(conn, QStringLiteral("INSERT INTO file_person (company, number, name, address, credit) "
                                           "VALUES (1, ?, ?, ?, '1500.00')"));
    for (int i = 0; i < partners(); ++i)
        add.exec({QStringLiteral("f%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("طرف حساب %1").arg(i),
                  QStringLiteral("نشاني شماره %1").arg(i)});
    t.commit();
    settle_after_load(conn);
}

// The database `database` open as the program's shared connection, with a
// user of company 1 in `year` who may run a transfer.
void share_as_program(const db::connection_settings& settings, const QString& database, const QString& year) {
    auto shared = std::make_unique<db::connection>(settings, QStringLiteral("shared"));
    shared->open_database(database, false);
    db::install_shared(std::move(shared));
    startup::reset_login_state();
    auto& s = startup::login_state_mut();
    s.active_company = 1;
    s.user_serial = 1;
    s.active_user_name = QStringLiteral("u1");
    s.fiscal_year = year;
    s.right_amkan_updateable = true;
}

int partners_of(db::connection& conn, int company) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM file_person WHERE company = ?"), {company}).toInt();
}

// Partners of company 1 in a database of their own.
struct partner_database : throwaway_database {
    partner_database() : throwaway_database(QStringLiteral("partner_copy_bench_db")) {
        schema::ensure_schema(*conn, partner_catalogue());
        fill_partners(*conn);
        share_as_program(conn->settings(), name, QStringLiteral("1403"));
    }
    ~partner_database() { db::install_shared(nullptr); }
};

// A year database with the partners of company 1 and the next year's beside
// it (in the same folder, or on the same server), both at the program's
// schema; dropped at the end.
struct partner_years {
    QTemporaryDir dir;
    db::connection_settings settings;
    int year = 1403;
    std::unique_ptr<db::connection> source, target;

    partner_years() : settings(bench_settings(dir.path())) {
        if (settings.kind == db::backend::postgres)
            year = held_years::hold_free(2, settings);  // none another run holds, nor the server
        schema::catalogue& c = schema::global_catalogue();
        c.clear();
        c = partner_catalogue();
        drop_years();
        source = std::make_unique<db::connection>(settings, QStringLiteral("bench_source"));
        source->open_year(year);
        held_years::mark(settings, db::year_database_name(year));  // should this run break off
        schema::run_schema_setup(*source);
        target = std::make_unique<db::connection>(settings, QStringLiteral("bench_target"));
        target->open_year(year + 1);
        held_years::mark(settings, db::year_database_name(year + 1));
        schema::run_schema_setup(*target);
        fill_partners(*source);
        share_as_program(settings, db::year_database_name(year), QString::number(year));
    }
    ~partner_years() {
        db::install_shared(nullptr);
        source.reset();
        target.reset();
        drop_years();
    }
    void drop_years() {
        if (settings.kind != db::backend::postgres)
            return;
        db::connection admin(settings, QStringLiteral("bench_admin"));
        for (const int y : {year, year + 1})
            if (admin.database_exists(db::year_database_name(y)))
                admin.drop_database(db::year_database_name(y));
    }
};

// The group's hand-written copy: each table's company 2 rows deleted and
// company 1's written as company 2's by the database itself, in one
// transaction.
bool bare_partner_copy(db::connection& conn) {
    db::transaction tx(conn);
    for (const char* t : partner_tables) {
        const QString table = QString::fromLatin1(t);
        const QStringList columns = conn.sql().columns_of(conn, table);
        QStringList picks;
        for (const QString& c : columns)
            picks << (c.toLower() == QLatin1String("company") ? QStringLiteral("2") : c);
        conn.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE company = 2"));
        conn.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(") SELECT ") + picks.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table +
                  QStringLiteral(" WHERE company = 1"));
    }
    tx.commit();
    return true;
}

// The group's hand-written copy into the next year, in one transaction of
// the target: on SQLite the next year's file attached and each table copied
// by the database itself; between two databases of the server, each table's
// rows read with a forward-only query and written with one prepared insert,
// the bare Qt loop. The rows are read whole before the writes begin: a
// forward-only read on the server stays one running statement until its
// last row, and would meet the connections' statement time-out while the
// inserts went on.
bool bare_year_copy(partner_years& y) {
    db::connection& from = *y.source;
    if (from.kind() == db::backend::sqlite) {
        from.exec(QStringLiteral("ATTACH DATABASE ? AS bare_target"),
                  {from.database_file(db::year_database_name(y.year + 1))});
        {
            db::transaction tx(from);
            for (const char* t : partner_tables) {
                const QString table = QString::fromLatin1(t);
                const QString columns = from.sql().columns_of(from, table).join(QStringLiteral(", "));
                from.exec(QStringLiteral("DELETE FROM bare_target.") + table + QStringLiteral(" WHERE company = 1"));
                from.exec(QStringLiteral("INSERT INTO bare_target.") + table + QStringLiteral(" (") + columns +
                          QStringLiteral(") SELECT ") + columns + QStringLiteral(" FROM main.") + table +
                          QStringLiteral(" WHERE company = 1"));
            }
            tx.commit();
        }
        from.exec_direct(QStringLiteral("DETACH DATABASE bare_target"));
        return true;
    }
    db::connection& to = *y.target;
    db::transaction tx(to);
    for (const char* t : partner_tables) {
        const QString table = QString::fromLatin1(t);
        const QStringList columns = from.sql().columns_of(from, table);
        to.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE company = 1"));
        QSqlQuery read(from.handle());
        read.setForwardOnly(true);
        if (!read.exec(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                       table + QStringLiteral(" WHERE company = 1")))
            return false;
        QSqlQuery put(to.handle());
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        if (!put.prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                         columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                         marks.join(QStringLiteral(", ")) + QLatin1Char(')')))
            return false;
        std::vector<QVariantList> rows;
        while (read.next()) {
            QVariantList row;
            row.reserve(columns.size());
            for (int c = 0; c < columns.size(); ++c)
                row << read.value(c);
            rows.push_back(std::move(row));
        }
        if (read.lastError().isValid())
            return false;
        read.finish();
        for (const QVariantList& row : rows) {
            for (int c = 0; c < columns.size(); ++c)
                put.bindValue(c, row.at(c));
            if (!put.exec())
                return false;
        }
    }
    tx.commit();
    return true;
}

// The transfer window `Form` made and filled by `prepare`, OK pressed and
// both questions answered yes, until it says it is done (then checked by
// `copied`); in turn with `bare`. Each side's longest stall is reported.
template <class Form, class Prepare, class Copied, class Bare>
void window_against(benchmark::State& state, Prepare prepare, Copied copied, Bare bare) {
    bool done = false;
    browse::prompts said;
    said.ask = [](const QString&) { return true; };
    said.notice = [](const QString&) {};
    said.short_notice = [&done](const QString& text) { done = text == administration::transfer::done_notice; };
    std::string failure = "the window did not transfer the partners";
    said.error = [&failure](const db::db_error& e) {
        failure = (e.source + QStringLiteral(": ") + e.description).toStdString();
    };
    double stall = 0, bare_stall = 0;
    alternate(
        state,
        [&](lap& t) {
            auto form = std::make_unique<Form>(said);
            form->big_notice = [&failure](const QString& text) { failure = text.toStdString(); };
            form->show();
            prepare(*form);
            form->SSDBGrid1->append_row({partner_label, QStringLiteral("file_person")});
            settle();
            done = false;
            t.restart();
            stall_meter meter;
            QTest::mouseClick(form->ok, Qt::LeftButton);
            t.stop();
            stall = std::max(stall, meter.longest_ms());
            form.reset();
            settle();
            return passed(state, done && copied(), failure.c_str());
        },
        [&](lap& t) {
            stall_meter meter;
            const bool ok = bare();
            t.stop();
            bare_stall = std::max(bare_stall, meter.longest_ms());
            return passed(state, ok && copied(), "the hand-written copy failed");
        });
    state.counters["stall_ms"] = stall;
    state.counters["bare_stall_ms"] = bare_stall;
    state.counters["partners"] = partners();
}

// Into another company of the same database.
void window_partner_transfer(benchmark::State& state) {
    partner_database& d = kept<partner_database>();
    share_as_program(d.conn->settings(), d.name, QStringLiteral("1403"));
    window_against<administration::new_year_company>(
        state,
        [](administration::new_year_company& form) {
            form.list_company->setCurrentIndex(form.list_company->findData(2));
        },
        [&] { return partners_of(*d.conn, 2) == partners(); }, [&] { return bare_partner_copy(*d.conn); });
}
BENCHMARK(window_partner_transfer)->Apply(in_rounds<5>);

// Into the next year's database.
void window_year_transfer(benchmark::State& state) {
    partner_years& y = kept<partner_years>();
    share_as_program(y.settings, db::year_database_name(y.year), QString::number(y.year));
    window_against<administration::new_year>(
        state,
        [&](administration::new_year& form) {
            form.mnew_year->setCurrentIndex(form.mnew_year->findText(QString::number(y.year + 1)));
        },
        [&] { return partners_of(*y.target, 1) == partners(); }, [&] { return bare_year_copy(y); });
}
BENCHMARK(window_year_transfer)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
