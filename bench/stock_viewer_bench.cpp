// Opening the store receipt viewer on a receipt of TOLID_BENCH_ROWS lines
// (1,000 by default) with three item serial entries each: the window's whole
// load (settings row, document, serials, histories, the grid filled) until
// its lines are painted, against the bare routine stock_book_stk for the
// receipt followed by one serial query per line (the naive
// reading), and against the routine and one query of all the document's
// entries, each with the lines then shown in a bare grid, each in turn with
// the opening; on the embedded database (or the server named by
// TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "schema/stock_book_routines.h"
#include "startup/login_state.h"
#include "viewers/stock/stock_viewer.h"
#include "viewers/stock/stock_viewer_tables.h"
#include "bare_table.h"
#include "opening_rounds.h"
#include "viewer_bench_database.h"
#include "widget_bench_main.h"

#include <QCoreApplication>

using namespace db::types;

namespace {

constexpr int company = 1;
constexpr qint64 receipt = 125;

int lines() { return bench_rows(1000); }

struct bench_database : viewer_bench_database {
    bench_database()
        : viewer_bench_database(QStringLiteral("stock_viewer_bench_db"), company, [](schema::catalogue& c) {
            viewers::stock::declare_stock_viewer_tables(c);
          }) {
        fill();
    }

    void fill() {
        db::transaction t(*conn);
        conn->exec(QStringLiteral("INSERT INTO stock_book (serial, no_sanad, company, date, person, stock, in_out) "
                                  "VALUES (?, 1, ?, '1403/01/05', 'P1', 'S1', 'خريدهاي داخلي')"),
                   {receipt, company});
        db::statement part(*conn, QStringLiteral("INSERT INTO stock_part (number, name, company) VALUES (?, ?, ?)"));
        db::statement line(*conn, QStringLiteral("INSERT INTO stock_book_radif (serial, no_sanad, company, radif, part, "
                                                 "center, i_quantity) VALUES (?, 1, ?, ?, ?, '', ?)"));
        db::statement serial(*conn, QStringLiteral("INSERT INTO stock_book_serial (company, no_sanad, serial, part, "
                                                   "radif_sanad, radif, serial_in, serial_out) VALUES (?, 1, ?, ?, ?, ?, ?, ?)"));
        for (int i = 1; i <= lines(); ++i) {
            const QString code = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
            part.exec({code, QStringLiteral("كالا %1").arg(i), company});
            line.exec({receipt, company, i, code, QStringLiteral("%1.5").arg(i)});
            for (int e = 1; e <= 3; ++e)
                serial.exec({company, receipt, code, i, e, QStringLiteral("IN%1-%2").arg(i).arg(e),
                             QStringLiteral("OUT%1-%2").arg(i).arg(e)});
        }
        t.commit();
        settle_after_load(*conn);
    }
};

db::connection& database() { return *kept<bench_database>().conn; }

// The viewer opened as the user opens it: made on the receipt, its whole
// load done, shown, and back in the event loop until its lines are painted;
// null (and the benchmark failed) when it did not paint every line.
std::unique_ptr<viewers::stock::stock_viewer> open_view(benchmark::State& state, const browse::prompts& quiet) {
    startup::to_show().resid_to_show = double(receipt);
    auto v = std::make_unique<viewers::stock::stock_viewer>(viewers::stock::store_document::receipt, &database(), quiet);
    paint_count painted(v->SSDBGRID1->viewport());
    v->show();
    settle();
    v->SSDBGRID1->viewport()->removeEventFilter(&painted);
    if (v->SSDBGRID1->data_row_count() == lines() && painted.painted > 0)
        return v;
    state.SkipWithError("the viewer did not paint every line");
    return nullptr;
}

bool close_view(std::unique_ptr<viewers::stock::stock_viewer> v) {
    v.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// The routine's rows of the receipt.
db::row_set receipt_lines() {
    db::condition c;
    c.equal(QStringLiteral("s.no_sanad"), 1).equal(QStringLiteral("s.serial"), receipt);
    return schema::stock_book_stk(database(), c, company);
}

// Whether the reads found every line and its three serial entries; the
// lines then shown in a bare grid, its first page painted, as the viewer
// shows them.
bool found_every(benchmark::State& state, const db::row_set& rows, int entries) {
    return passed(state, rows.record_count() == lines() && entries == 3 * lines(),
                  "the queries did not find every line and entry") &&
           passed(state, bare_rows_shown(rows), "the bare grid was never painted");
}

// The routine for the receipt, then one serial query per line: the naive
// reading, kept to show what the viewer's one read of every entry
// saves. A thousand round trips are slower than the viewer by design, so
// this pair is no measure of the viewer against the back end; the honest
// pair is opening_against_two_queries.
bool bare_queries(benchmark::State& state) {
    const db::row_set rows = receipt_lines();
    int entries = 0;
    const int part = rows.column_index(QStringLiteral("part"));
    int k = 0;
    for (const QVariantList& r : rows.rows())
        entries += database()
                       .query(QStringLiteral("SELECT serial_in, serial_out, date1, date2, attach FROM stock_book_serial "
                                             "WHERE company = ? AND no_sanad = 1 AND part = ? AND serial = ? "
                                             "AND radif_sanad = ? ORDER BY radif"),
                              {company, r.value(part).toString().trimmed(), receipt, ++k})
                       .record_count();
    return found_every(state, rows, entries);
}

// The best a hand-written reader does: the routine, then every entry of the
// document in one query on the document's index.
bool bare_two_queries(benchmark::State& state) {
    const db::row_set rows = receipt_lines();
    return found_every(state, rows, schema::stock_book_serials(database(), 1, receipt, company).record_count());
}

// The opening in turn with `bare`, a pair a round.
void opening_against(benchmark::State& state, bool (*bare)(benchmark::State&)) {
    const browse::prompts quiet = quiet_prompts();
    opening_rounds(
        state, [&] { return bare(state); }, [&] { return open_view(state, quiet); }, &close_view);
}

void opening_against_queries(benchmark::State& state) { opening_against(state, &bare_queries); }
BENCHMARK(opening_against_queries)->Apply(in_rounds<20>);

void opening_against_two_queries(benchmark::State& state) { opening_against(state, &bare_two_queries); }
BENCHMARK(opening_against_two_queries)->Apply(in_rounds<20>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
