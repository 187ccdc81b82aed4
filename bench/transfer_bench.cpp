// Two transfers.
//
// Listing a daily-sheet transfer file of 10,000 and of 100,000 rows in its
// import window: the file read, its rows sorted and shown in the grid, as a
// click of "محاسبه" does (with its progress bar), in turn with the file read
// by the row-set reader, sorted and shown in a bare view; on the embedded
// database (or the server named by TOLID_TEST_DB=postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER). The sizes are TOLID_BENCH_ROWS
// and ten times as many.
//
// The partner group of the base-data transfer to another server, 400,000
// partners (forty times TOLID_BENCH_ROWS) copied from one year database
// into another reached through a connection of its own, as the server
// form's run does, in turn with the bare copy of the engine's own client on
// the same two connections, in one transaction of the target: on the server
// libpq's COPY (SELECT ...) TO STDOUT handed line by line to COPY ... FROM
// STDIN, on the embedded database one prepared select stepped and one
// prepared insert run for each row with its values as SQLite gives them;
// what a copy of these rows cannot do without. Beside the time
// each side's peak memory is reported, medians of the rounds: the process's
// resident peak (VmHWM) while the side ran (peak_mb, bare_peak_mb) and its
// rise over the process's size before the side (rise_mb, bare_rise_mb); and
// what the program's run kept once done (kept_mb).
#include "administration/transfer_run.h"
#include "bench_settings.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/entry_points.h"
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"
#include "platform/db/xml_rowset.h"
#include "platform/ui/grid/item_grid.h"
#include "production/settings/transfer_windows.h"
#include "production_bench_database.h"
#include "startup/login_state.h"
#include "bare_table.h"
#include "paired_rounds.h"
#include "widget_bench_main.h"

#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// The file's rows read, sorted on their number and shown in a bare view.
bool bare_listing(const QString& file, int row_count) {
    db::xml_rowset set = db::read_xml_rowset_file(file);
    const int serial = set.column_index(QStringLiteral("serial"));
    std::stable_sort(set.rows.begin(), set.rows.end(), [serial](const QVariantList& a, const QVariantList& b) {
        return a.value(serial).toLongLong() < b.value(serial).toLongLong();
    });
    std::vector<QStringList> texts;
    texts.reserve(set.rows.size());
    for (const QVariantList& row : set.rows) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << v.toString();
        texts.push_back(std::move(cells));
    }
    return bare_table_view(texts) && static_cast<int>(texts.size()) == row_count;
}

void list_transfer_file(benchmark::State& state) {
    const int row_count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    auto conn = std::make_unique<db::connection>(bench_settings(dir.path()), QStringLiteral("transfer_bench"));
    const QString database = run_database_name(QStringLiteral("transfer_bench_db"));
    open_fresh_production_database(*conn, database);
    db::xml_rowset set;
    set.columns = {{QStringLiteral("serial"), db::types::int_()},   {QStringLiteral("date"), db::types::varchar(10)},
                   {QStringLiteral("part"), db::types::varchar(20)}, {QStringLiteral("program"), db::types::int_()},
                   {QStringLiteral("machine"), db::types::int_()},   {QStringLiteral("shift"), db::types::int_()}};
    set.rows.reserve(static_cast<std::size_t>(row_count));
    for (int r = 1; r <= row_count; ++r)
        set.rows.push_back({r, QStringLiteral("1403/03/01"), QStringLiteral("P%1").arg(r % 50), 77, 2, 1});
    const QString file = QDir(dir.path()).filePath(QStringLiteral("tolid_gelvar.xml"));
    db::write_xml_rowset_file(file, set);
    startup::login_state_mut().active_company = 1;
    // A notice would be a fault here: the rows are the bench's own.
    std::string fault;
    browse::prompts quiet;
    quiet.notice = quiet.short_notice = [&](const QString& text) {
        fault = text.toStdString();
        state.SkipWithError(fault.c_str());
    };
    quiet.ask = [](const QString&) { return true; };
    quiet.error = [&](const db::db_error& e) {
        fault = e.description.toStdString();
        state.SkipWithError(fault.c_str());
    };
    {
        production::transfer_import_window window(production::daily_import_spec(), conn.get(), quiet);
        window.file_path->setText(dir.path());
        alternate(
            state,
            [&] {
                window.m_calc->click();
                if (fault.empty() && window.SSDBGrid1->data_row_count() == row_count)
                    return true;
                if (fault.empty())
                    state.SkipWithError("the rows were not all listed");
                return false;
            },
            [&] {
                if (bare_listing(file, row_count))
                    return true;
                state.SkipWithError("the bare listing did not read every row");
                return false;
            });
    }
    state.SetItemsProcessed(state.iterations() * row_count);
    conn->close();
    if (conn->kind() == db::backend::postgres) conn->drop_database(database);
}
BENCHMARK(list_transfer_file)->Arg(bench_rows(10000))->Arg(10 * bench_rows(10000))->Apply(in_rounds<7>);

int partners() { return 40 * bench_rows(10000); }
const char* const partner_tables[] = {"file_person", "file_person_tel", "file_person_member", "file_shakhes",
                                      "file_setup"};

// A line of /proc/self/status in kB (VmRSS, VmHWM).
double status_kb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine())
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// Starts the process's resident peak again from its present size.
void reset_peak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double median_of(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Two year databases of their own (files in a new folder, or two free years
// of the server), at the program's schema, the
// partners of company 1 in the first; dropped at the end.
struct server_years {
    QTemporaryDir dir;
    db::connection_settings settings = bench_settings(dir.path());
    int year = 1403;
    std::unique_ptr<db::connection> source, target;
    // Each partner table's columns, known to the bare copy before it runs.
    std::vector<QStringList> columns;

    server_years() {
        schema::catalogue& c = schema::global_catalogue();
        c.clear();
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        using namespace db::types;
        c.add(schema::table(QStringLiteral("file_person"))
                  .col(QStringLiteral("company"), tinyint())
                  .col(QStringLiteral("number"), varchar(20))
                  .col(QStringLiteral("name"), varchar(100))
                  .col(QStringLiteral("address"), varchar(200))
                  .col(QStringLiteral("credit"), numeric(15, 2), 0));
        for (const char* t : partner_tables)
            if (qstrcmp(t, "file_person") != 0)
                c.add(schema::table(QString::fromLatin1(t))
                          .col(QStringLiteral("company"), tinyint())
                          .col(QStringLiteral("number"), varchar(20)));
        if (settings.kind == db::backend::postgres)
            take_free_years();
        const auto at_schema = [this](int y, const QString& name) {
            auto c = std::make_unique<db::connection>(settings, name);
            c->open_year(y);
            held_years::mark(settings, db::year_database_name(y));  // should this run break off
            schema::run_schema_setup(*c);
            return c;
        };
        source = at_schema(year, QStringLiteral("bench_source"));
        target = at_schema(year + 1, QStringLiteral("bench_target"));
        for (const char* t : partner_tables)
            columns.push_back(source->sql().columns_of(*source, QString::fromLatin1(t)));
        db::transaction t(*source);
        db::statement add(*source, QStringLiteral("INSERT INTO file_person (company, number, name, address, credit) "
                                                  "VALUES (1, ?, ?, ?, '1500.00')"));
        for (int i = 0; i < partners(); ++i)
            add.exec({QStringLiteral("f%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("طرف حساب %1").arg(i),
                      QStringLiteral("نشاني شماره %1").arg(i)});
        t.commit();
    }
    ~server_years() {
        source.reset();
        target.reset();
        if (settings.kind != db::backend::postgres)
            return;
        db::connection admin(settings, QStringLiteral("bench_admin"));
        for (const int y : {year, year + 1})
            admin.drop_database(db::year_database_name(y));
    }
    // Two years no other run holds and the server has no database of
    // (held_years.h): the two databases made of them are this run's own.
    void take_free_years() {
        year = held_years::hold_free(2, settings);
        if (year == 0)
            throw std::runtime_error("no free years on the server");
    }
    int copied() {
        return target->scalar(QStringLiteral("SELECT count(*) FROM file_person WHERE company = 1")).toInt();
    }
};

// The engines' own handles of the two connections.
template <class handle>
handle* native(db::connection& c) {
    const QVariant h = c.handle().driver()->handle();
    return *static_cast<handle* const*>(h.constData());
}

bool command(PGconn* pg, const QByteArray& sql) {
    PGresult* r = PQexec(pg, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
}

// The bare copy on the server, the least a client of libpq must do: in one
// transaction of the target, each table's old rows of the company deleted,
// the source's rows read by COPY (SELECT ...) TO STDOUT and each line handed
// as it comes to COPY ... FROM STDIN on the target.
bool bare_copy_on_server(server_years& y) {
    PGconn* src = native<PGconn>(*y.source);
    PGconn* dst = native<PGconn>(*y.target);
    bool ok = command(dst, "BEGIN");
    for (std::size_t i = 0; i < std::size(partner_tables); ++i) {
        const QByteArray table(partner_tables[i]);
        const QByteArray columns = y.columns[i].join(QStringLiteral(", ")).toUtf8();
        ok = ok && command(dst, "DELETE FROM " + table + " WHERE company = 1");
        PGresult* out = PQexec(src, "COPY (SELECT " + columns + " FROM " + table + " WHERE company = 1) TO STDOUT");
        const bool reading = PQresultStatus(out) == PGRES_COPY_OUT;
        PQclear(out);
        PGresult* in = PQexec(dst, "COPY " + table + " (" + columns + ") FROM STDIN");
        ok = ok && reading && PQresultStatus(in) == PGRES_COPY_IN;
        PQclear(in);
        char* line = nullptr;
        int n = 0;
        while (reading && (n = PQgetCopyData(src, &line, 0)) > 0) {
            ok = ok && PQputCopyData(dst, line, n) == 1;
            PQfreemem(line);
        }
        while (PGresult* end = PQgetResult(src)) {
            ok = ok && PQresultStatus(end) == PGRES_COMMAND_OK;
            PQclear(end);
        }
        ok = PQputCopyEnd(dst, nullptr) == 1 && ok;
        while (PGresult* end = PQgetResult(dst)) {
            ok = ok && PQresultStatus(end) == PGRES_COMMAND_OK;
            PQclear(end);
        }
    }
    return command(dst, ok ? "COMMIT" : "ROLLBACK") && ok;
}

// The bare copy on the embedded database, the least a client of SQLite must
// do: in one transaction of the target, each table's old rows of the
// company deleted, the source's rows stepped through one prepared select and
// each written by one prepared insert, its values bound as SQLite hands
// them over.
bool bare_copy_embedded(server_years& y) {
    sqlite3* src = native<sqlite3>(*y.source);
    sqlite3* dst = native<sqlite3>(*y.target);
    bool ok = sqlite3_exec(dst, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; i < std::size(partner_tables); ++i) {
        const QStringList& names = y.columns[i];
        const QByteArray table(partner_tables[i]);
        const QByteArray columns = names.join(QStringLiteral(", ")).toUtf8();
        QByteArray marks = "?";
        for (qsizetype i = 1; i < names.size(); ++i)
            marks += ", ?";
        const QByteArray remove = "DELETE FROM " + table + " WHERE company = 1";
        ok = ok && sqlite3_exec(dst, remove.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* put = nullptr;
        ok = ok && sqlite3_prepare_v2(src, "SELECT " + columns + " FROM " + table + " WHERE company = 1", -1, &read,
                                      nullptr) == SQLITE_OK;
        ok = ok && sqlite3_prepare_v2(dst, "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")", -1,
                                      &put, nullptr) == SQLITE_OK;
        const int count = int(names.size());
        while (ok && sqlite3_step(read) == SQLITE_ROW) {
            for (int c = 0; c < count; ++c)
                sqlite3_bind_value(put, c + 1, sqlite3_column_value(read, c));
            ok = sqlite3_step(put) == SQLITE_DONE;
            sqlite3_reset(put);
        }
        sqlite3_finalize(read);
        sqlite3_finalize(put);
    }
    return sqlite3_exec(dst, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

bool bare_copy(server_years& y) {
    return y.source->kind() == db::backend::postgres ? bare_copy_on_server(y) : bare_copy_embedded(y);
}

void server_transfer_memory(benchmark::State& state) {
    server_years& y = kept<server_years>();
    namespace tr = administration::transfer;
    struct peaks {
        std::vector<double> peak, rise;
    } program, bare;
    std::vector<double> kept_after;
    // `side` run with the peak started again from the process's size: the
    // peak and its rise over that size, in MB.
    const auto measured = [](peaks& into, const auto& side) {
        reset_peak();
        const double before = status_kb("VmRSS");
        const bool ok = side();
        const double peak = status_kb("VmHWM");
        into.peak.push_back(peak / 1024.0);
        into.rise.push_back((peak - before) / 1024.0);
        return ok;
    };
    alternate(
        state,
        [&](lap& t) {
            return measured(program, [&] {
                const double before = status_kb("VmRSS");
                tr::run_result r;
                {
                    auto target = tr::target_database::elsewhere(*y.source, y.settings, y.year + 1);
                    r = tr::run(tr::destination::other_server, target->target(false, 1, 1),
                                {{QStringLiteral(" اشخاص - تعريف اشخاص حقيقي/حقوقي"), QStringLiteral("file_person")}},
                                QStringLiteral("bench"), QStringLiteral("bench"));
                }
                t.stop();
                kept_after.push_back((status_kb("VmRSS") - before) / 1024.0);
                return passed(state, r.ok() && y.copied() == partners(), "the transfer did not copy every partner");
            });
        },
        [&](lap& t) {
            return measured(bare, [&] {
                const bool ok = bare_copy(y);
                t.stop();
                return passed(state, ok && y.copied() == partners(), "the bare copy failed");
            });
        });
    state.counters["peak_mb"] = median_of(program.peak);
    state.counters["bare_peak_mb"] = median_of(bare.peak);
    state.counters["rise_mb"] = median_of(program.rise);
    state.counters["bare_rise_mb"] = median_of(bare.rise);
    state.counters["kept_mb"] = median_of(kept_after);
    state.counters["partners"] = partners();
    state.SetItemsProcessed(state.iterations() * partners());
}
BENCHMARK(server_transfer_memory)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
