// The part group of the base-data transfer with 100,000 parts
// (TOLID_BENCH_ROWS), copied from company 1 to company 2 of the same
// database, in turn with one hand-written INSERT ... SELECT of the same rows
// (after the same delete, so both leave the target as they found it), on the embedded database (or the server
// named by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
// And the partner group of four times as many partners copied the same way
// through the transfer window, as a user runs it: OK pressed, both questions
// answered yes, until the window says it is done; in turn with the
// hand-written delete and INSERT ... SELECT of each of the group's tables in
// one transaction. Each side's longest stall of the window thread is
// reported (stall_ms, bare_stall_ms: the largest of the rounds).
#include "administration/transfer_forms.h"
#include "administration/transfer_run.h"
#include "bench_database.h"
#include "event_loop_stall.h"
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
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <initializer_list>
#include <memory>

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

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("base_data_copy_bench_db")) {
        schema::catalogue c = catalogue_with({"stock_part_similar", "stock_part_place", "stock_part_shakhes"});
        using namespace db::types;
        c.add(schema::table(QStringLiteral("stock_part"))
                  .col(QStringLiteral("company"), tinyint())
                  .col(QStringLiteral("number"), varchar(20))
                  .col(QStringLiteral("name"), varchar(100))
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

// Partners of company 1 in a database of their own, open as the program's
// shared connection with a user who may run a transfer.
struct partner_database : throwaway_database {
    partner_database() : throwaway_database(QStringLiteral("partner_copy_bench_db")) {
        schema::catalogue c = catalogue_with({"file_person_tel", "file_person_member", "file_person_part",
                                              "file_shakhes", "file_setup", "pictures", "data_public"});
        using namespace db::types;
        c.add(schema::table(QStringLiteral("file_person"))
                  .col(QStringLiteral("company"), tinyint())
                  .col(QStringLiteral("number"), varchar(20))
                  .col(QStringLiteral("name"), varchar(100))
                  .col(QStringLiteral("address"), varchar(200))
                  .col(QStringLiteral("credit"), numeric(15, 2), 0)
                  .idx(QStringLiteral("company_number"), {QStringLiteral("company"), QStringLiteral("number")}));
        schema::ensure_schema(*conn, c);
        db::transaction t(*conn);
        conn->exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'a'), (2, 'b')"));
        db::statement add(*conn, QStringLiteral("INSERT INTO file_person (company, number, name, address, credit) "
                                                "VALUES (1, ?, ?, ?, '1500.00')"));
        for (int i = 0; i < partners(); ++i)
            add.exec({QStringLiteral("f%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("طرف حساب %1").arg(i),
                      QStringLiteral("نشاني شماره %1").arg(i)});
        t.commit();
        settle_after_load(*conn);
        auto shared = std::make_unique<db::connection>(conn->settings(), QStringLiteral("shared"));
        shared->open_database(name, false);
        db::install_shared(std::move(shared));
        startup::reset_login_state();
        auto& s = startup::login_state_mut();
        s.active_company = 1;
        s.user_serial = 1;
        s.active_user_name = QStringLiteral("u1");
        s.right_amkan_updateable = true;
    }
    ~partner_database() { db::install_shared(nullptr); }

    bool copied() {
        return conn->scalar(QStringLiteral("SELECT count(*) FROM file_person WHERE company = 2")).toInt() == partners();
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

void window_partner_transfer(benchmark::State& state) {
    partner_database& d = kept<partner_database>();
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
            auto form = std::make_unique<administration::new_year_company>(said);
            form->big_notice = [&failure](const QString& text) { failure = text.toStdString(); };
            form->show();
            form->list_company->setCurrentIndex(form->list_company->findData(2));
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
            return passed(state, done && d.copied(), failure.c_str());
        },
        [&](lap& t) {
            stall_meter meter;
            const bool ok = bare_partner_copy(*d.conn);
            t.stop();
            bare_stall = std::max(bare_stall, meter.longest_ms());
            return passed(state, ok && d.copied(), "the hand-written copy failed");
        });
    state.counters["stall_ms"] = stall;
    state.counters["bare_stall_ms"] = bare_stall;
    state.counters["partners"] = partners();
}
BENCHMARK(window_partner_transfer)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
