// Opening the workflow item view on an item with TOLID_BENCH_ROWS referral
// rows and as many files (1,000 by default), a tenth of the rows with an
// answer's voice note: the window's whole load (seen-log row, lists, pages,
// files, panel, history with its marks, the grids filled), against the bare
// queries of what it shows (the referral rows, the files, the two mark
// lists, the item row) on the indexes an administrator would add; on the
// embedded database (or the server named by TOLID_TEST_DB=postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "automation/cartable/core/current_item.h"
#include "automation/item_views/item_view.h"
#include "automation/item_views/item_views_area.h"
#include "automation/item_views/view_rows.h"
#include "base_data/list_tables.h"
#include "bench_database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/application.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "schema/listing_tables.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "widget_bench_main.h"

#include <QCoreApplication>

using namespace db::types;

namespace {

constexpr int company = 1;
constexpr qint64 item = 30;
constexpr qint64 empty_item = 31;
constexpr qint64 inbox = 900000;

int rows() { return bench_rows(1000); }

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("item_view_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        base_data::declare_base_data_tables(c);
        schema::declare_listing_tables(c);
        automation::item_views::register_item_views(c);
        // What an administrator adds for the notes and files of one item.
        for (const char* t : {"Data_wav", "Data_sign", "data_public"})
            c.add(schema::table(QString::fromLatin1(t))
                      .idx(QStringLiteral("kind_item"), {QStringLiteral("no_sanad"), QStringLiteral("sanad")}));
        schema::ensure_schema(*conn, c);
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.active_user_name = QStringLiteral("B");
        s.user_serial = 2;
        s.layout_report_folder = dir.path();
        fill();
    }

    void fill() {
        db::transaction t(*conn);
        conn->exec(QStringLiteral("INSERT INTO dabir_auto_car (serial, attach, batel, company) VALUES (?, 'درخواست', 0, ?)"),
                   {item, company});
        conn->exec(QStringLiteral("INSERT INTO dabir_auto_car (serial, attach, batel, company) VALUES (?, 'درخواست', 0, ?)"),
                   {empty_item, company});
        db::statement referral(*conn, QStringLiteral("INSERT INTO dabir_auto_arja (daftar_num, radif, mahal, company, faras, "
                                                     "inbox, no, zaman_arja, pasokh) VALUES (?, ?, ?, ?, 'A', ?, 5, "
                                                     "'1403/05/20  10:00:00', 'پاسخ')"));
        db::statement file(*conn, QStringLiteral("INSERT INTO data_public (company, no_sanad, sanad, radif, path, attach, "
                                                 "data) VALUES (?, 5, ?, ?, ?, 'فايل', ?)"));
        db::statement voice(*conn, QStringLiteral("INSERT INTO Data_wav (company, no_sanad, sanad, no, radif, data) "
                                                  "VALUES (?, 5, ?, 2, ?, ?)"));
        const QByteArray bytes(2048, 'x');
        for (int i = 0; i < rows(); ++i) {
            referral.exec({item, i, QStringLiteral("U%1").arg(i), company, inbox + i});
            file.exec({company, item, i, QStringLiteral("C:\\docs\\f%1.docx").arg(i), bytes});
            if (i % 10 == 1)
                voice.exec({company, item, i, bytes});
        }
        t.commit();
        if (conn->kind() == db::backend::postgres)
            conn->exec_direct(QStringLiteral("VACUUM ANALYZE"));
    }
};

bench_database& database() {
    static bench_database d;
    return d;
}

// The view opened on `shown`: the full item, or an item of no rows, whose
// opening is the window's fixed cost alone (widgets, seen-log row, lists,
// the one-row reads).
void open_view(benchmark::State& state, qint64 shown, int expected_rows) {
    db::connection& conn = *database().conn;
    cartable::current_item now;
    now.serial = inbox;
    now.sanad = shown;
    now.faras = QStringLiteral("A");
    cartable::current().opened({});
    cartable::current().publish(cartable::cartable_tab::received, now);
    browse::prompts quiet;
    quiet.notice = [](const QString&) {};
    quiet.ask = [](const QString&) { return false; };
    quiet.short_notice = [](const QString&) {};
    quiet.error = [](const db::db_error&) {};
    const auto* row = automation::item_views::find_view_row(QStringLiteral("dabir_auto_sanad_car"));
    for (auto _ : state) {
        auto v = std::make_unique<automation::item_views::item_view>(*row, &conn, quiet);
        if (v->SSDBGrid2->data_row_count() != expected_rows || v->SSDBGrid11->data_row_count() != expected_rows ||
            (expected_rows > 0 && v->SSDBGrid2->cell(1, 7).isEmpty())) {
            state.SkipWithError("the view did not show every row and file");
            return;
        }
        v.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
void view_opening(benchmark::State& state) { open_view(state, item, rows()); }
void view_fixed_cost(benchmark::State& state) { open_view(state, empty_item, 0); }
BENCHMARK(view_fixed_cost)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(view_opening)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

void bare_queries(benchmark::State& state) {
    db::connection& conn = *database().conn;
    for (auto _ : state) {
        const db::row_set history = conn.query(
            QStringLiteral("SELECT faras, zaman_arja, olaviat, mahal, aghdam, pasokh, zaman_pasokh FROM dabir_auto_arja "
                           "WHERE daftar_num = ? AND company = ? AND no = 5 ORDER BY radif"),
            {item, company});
        const db::row_set files = conn.query(QStringLiteral("SELECT path, attach, radif FROM data_public WHERE no_sanad = 5 "
                                                            "AND sanad = ? AND company = ? ORDER BY radif"),
                                             {item, company});
        int marks = 0;
        for (const char* t : {"Data_wav", "Data_sign"})
            marks += conn.query(QStringLiteral("SELECT radif FROM ") + QString::fromLatin1(t) +
                                    QStringLiteral(" WHERE no_sanad = 5 AND sanad = ? AND no = 2 AND company = ? "
                                                   "AND length(data) > 0"),
                                {item, company})
                         .record_count();
        const db::row_set car = conn.query(
            QStringLiteral("SELECT attach, batel FROM dabir_auto_car WHERE serial = ? AND company = ?"), {item, company});
        if (history.record_count() != rows() || files.record_count() != rows() || marks == 0 || car.record_count() != 1) {
            state.SkipWithError("the queries did not find every row and file");
            return;
        }
        benchmark::DoNotOptimize(marks);
    }
}
BENCHMARK(bare_queries)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
    // As the program's application object does.
    ui::keep_freed_memory();
    return run_widget_benchmarks(argc, argv);
}
