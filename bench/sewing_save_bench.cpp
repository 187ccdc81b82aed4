// Saving a sewing sheet of 50 lines (one per operation of the product's
// routing) against a cut batch that already holds 200,000 stored sewing
// lines, through the sheet kit as the window saves it (checks, pricing,
// rewriting the rows, the action log), in turn with the 50 hand-written sum
// queries of the pieces sewn per operation on the same batch, on the
// embedded database (or the server named by TOLID_TEST_DB=postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "garment_bench_database.h"
#include "paired_rounds.h"
#include "garment/sewing/sewing_sheet.h"
#include "garment/sheet/screen_content.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "startup/login_state.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace garment;

constexpr int company = 1;
constexpr int batch = 12;
constexpr int operations = 50;
// The stored sheets: 200,000 lines (TOLID_BENCH_ROWS) of 50 each.
int sheets() { return std::max(1, bench_rows(200000) / operations); }

// The sheet as the window would hold it, without widgets.
class kept_screen : public screen_view<sewing_screen> {
public:
    sewing_screen screen;
    sewing_screen gather() const override { return screen; }
    void show(const sewing_screen& s) override { screen = s; }
    void clear() override { screen = {}; }
    void begin_new() override { screen = {}; }
    QString shown_serial() const override { return screen.serial; }
    void show_serial(const QString& serial) override { screen.serial = serial; }
};

struct bench_database : garment_bench_database {
    bench_database() : garment_bench_database(QStringLiteral("sewing_save_bench_db"), company) {
        startup::login_state_mut().right_tolid_updateable = true;
        fill();
    }

    // Product P1 cut in batch 12 more than enough for every line; its
    // routing has one line per operation; each stored sheet of worker W1
    // sews one line of every operation.
    void fill() {
        db::transaction t(*conn);
        conn->exec(QStringLiteral("INSERT INTO stock_part (company, number, name, active, active_product) "
                                  "VALUES (?, 'P1', 'محصول', 1, 1)"),
                   {company});
        conn->exec(QStringLiteral("INSERT INTO person_person (company, name, family, person) VALUES (?, 'دوزنده', 'خانواده', 'W1')"),
                   {company});
        conn->exec(QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, company, serial_boresh, part) VALUES (1, ?, ?, 'P1')"),
                   {company, batch});
        conn->exec(QStringLiteral("INSERT INTO tolid_cloth_boresh_size (serial, company, quantity, serial_boresh) "
                                  "VALUES (1, ?, 100000000, ?)"),
                   {company, batch});
        db::statement routing(*conn, QStringLiteral("INSERT INTO tolid_cloth_dokht_riz (serial, company, part, radif, dokht, "
                                                    "money, line2, second, batel) VALUES (1, ?, 'P1', ?, ?, 150, 1.25, 30, 0)"));
        for (int r = 1; r <= operations; ++r)
            routing.exec({company, r, QStringLiteral("عمليات %1").arg(r)});
        db::statement line(*conn, QStringLiteral("INSERT INTO tolid_cloth_dokht (serial, date, company, part, person, riz, "
                                                 "quantity, fee, money, serial_boresh) "
                                                 "VALUES (?, '1402/02/01', ?, 'P1', 'W1', ?, 10, 187.5, 1875, ?)"));
        for (int s = 1; s <= sheets(); ++s)
            for (int r = 1; r <= operations; ++r)
                line.exec({s, company, QString::number(r), batch});
        t.commit();
        settle_after_load(*conn);
    }
};

// The save of the sheet, in turn with the hand-written sum queries of the
// pieces sewn per operation.
void save_of_a_50_line_sheet(benchmark::State& state) {
    db::connection& conn = *kept<bench_database>().conn;
    kept_screen view;
    screen_content<sewing_screen> content(sewing_rules(conn, sewing_unit::sewing), view);
    sheet_document doc(conn, sewing_kind(sewing_unit::sewing), content);
    browse::prompts quiet;
    bool refused = false;
    quiet.notice = [&refused](const QString&) { refused = true; };
    quiet.short_notice = [](const QString&) {};
    quiet.ask = [](const QString&) { return true; };
    quiet.error = [&refused](const db::db_error&) { refused = true; };
    browse::browse_controller ctl(doc, browse::record_navigator(conn, sheet_order(doc.kind(), company)), quiet);
    // The last stored sheet, saved again: its own rows are left out of the
    // sums, so every run checks and writes the same 50 lines.
    ctl.open(ctl.navigator().last());
    if (view.screen.lines.size() != std::size_t(operations)) {
        state.SkipWithError("the sheet did not load");
        return;
    }
    const int last = sheets();
    alternate(
        state,
        [&] {
            return passed(state, ctl.save() && !refused, "the save was refused");
        },
        [&] {
            for (int r = 1; r <= operations; ++r)
                benchmark::DoNotOptimize(conn.scalar(
                    QStringLiteral("SELECT sum(quantity) FROM tolid_cloth_dokht WHERE company = ? AND serial_boresh = ? "
                                   "AND part = 'P1' AND riz = ? AND serial <> ?"),
                    {company, batch, QString::number(r), last}));
            return true;
        });
    state.SetItemsProcessed(state.iterations() * operations);
}
BENCHMARK(save_of_a_50_line_sheet)->Apply(in_rounds<20>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
