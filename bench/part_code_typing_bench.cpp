// Typing a part code into a grid's drop-down code cell over
// TOLID_BENCH_ROWS parts (100,000 by default), the cell's list positioned
// on the first part whose code begins with the typed text, as a request
// sheet's line does (its seven columns: code, name, class, band, unit and
// the two stocks): the first key of a five-key code typed on the cell opens
// its editor with the key, the others go into the open cell; the longest
// stall of the window thread meanwhile; against the indexed prefix query
// that finds the same part (the first code from the typed text on, by the
// table's index); the two taken in turn, a pair a round (view_ms and
// query_ms: the median a key; open_ms the median of the first key, which
// opens the editor with its list; slowest_key_ms the slowest key of all
// rounds, the first included; stall_ms the longest stall). On the embedded
// database, or the server named by TOLID_TEST_DB=postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER.
#include "bench_database.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/grid/item_grid.h"
#include "widget_bench_main.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

int parts() { return std::max(10, bench_rows(100000)); }

QString code_of(int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); }

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("part_code_typing_bench_db")) {
        conn->exec_direct(QStringLiteral("CREATE TABLE part (number VARCHAR(20) NOT NULL, name VARCHAR(100) NOT NULL, "
                                         "tabag VARCHAR(20) NOT NULL, band VARCHAR(20) NOT NULL, unit VARCHAR(20) "
                                         "NOT NULL, quantity VARCHAR(20) NOT NULL, f_quantity VARCHAR(20) NOT NULL)"));
        conn->exec_direct(QStringLiteral("CREATE INDEX part_number ON part (number)"));
        db::transaction t(*conn);
        db::statement add(*conn, QStringLiteral("INSERT INTO part (number, name, tabag, band, unit, quantity, "
                                                "f_quantity) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < parts(); ++i)
            add.exec({code_of(i), QStringLiteral("كالاي شماره %1").arg(i), QStringLiteral("طبقه %1").arg(i % 30),
                      QStringLiteral("%1").arg(i % 12), QStringLiteral("عدد"), QString::number(i % 500),
                      QString::number(i % 300)});
        t.commit();
        if (conn->kind() == db::backend::postgres)
            conn->exec_direct(QStringLiteral("VACUUM ANALYZE part"));
        else
            conn->exec_direct(QStringLiteral("ANALYZE"));
        for (const QVariantList& r :
             conn->query(QStringLiteral("SELECT number, name, tabag, band, unit, quantity, f_quantity FROM part "
                                        "ORDER BY number"))
                 .rows()) {
            QStringList texts;
            for (const QVariant& v : r)
                texts << v.toString();
            rows.push_back(texts);
        }
    }
    std::vector<QStringList> rows;
};

bench_database& database() {
    static bench_database d;
    return d;
}

void part_code_keys(benchmark::State& state) {
    bench_database& d = database();
    auto list = std::make_shared<ui::drop_down>();
    list->captions = {QStringLiteral("كد كالا"),   QStringLiteral("نام كالا"),    QStringLiteral("tabag"),
                      QStringLiteral("band"),      QStringLiteral("واحد کالا"), QStringLiteral("موجودي"),
                      QStringLiteral("موجودي قطعي")};
    list->rows = [&d] { return d.rows; };
    list->fills = {{1, QStringLiteral("part_name")}};
    list->positioning = ui::list_position::prefix;
    list->unknown = ui::drop_down::unknown_entry::emptied;
    ui::item_grid grid;
    grid.set_columns({{QStringLiteral("part"), QStringLiteral("كد كالا"), 1500, 20, false, list},
                      {QStringLiteral("part_name"), QStringLiteral("نام كالا"), 2500}});
    grid.resize(600, 300);
    grid.show();
    settle();
    db::statement first(*d.conn, QStringLiteral("SELECT number FROM part WHERE number >= ? ORDER BY number LIMIT 1"));

    paired_rounds rounds;
    std::vector<double> opening, stalls;
    double slowest = 0;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            const QString code = code_of((parts() / 7) * (round + 1) % parts());
            grid.setFocus();
            grid.setCurrentCell(0, 0);
            grid.set_cell(0, 0, QString());
            settle();
            stall_meter meter;
            QElapsedTimer clock;
            std::vector<double> keys;
            // The first key on the cell opens its editor with the key.
            clock.start();
            QTest::sendKeyEvent(QTest::Click, &grid, Qt::Key(code[0].unicode()), QString(code[0]), Qt::NoModifier);
            opening.push_back(double(clock.nsecsElapsed()) / 1e6);
            auto* combo = dynamic_cast<ui::data_combo*>(grid.cell_editor());
            if (!combo || !combo->lineEdit() || combo->currentText() != code.left(1)) {
                state.SkipWithError("the first key opened no drop-down with the key");
                return;
            }
            slowest = std::max(slowest, opening.back());
            for (const QChar c : code.mid(1)) {
                clock.restart();
                QTest::sendKeyEvent(QTest::Click, combo->lineEdit(), Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
                keys.push_back(double(clock.nsecsElapsed()) / 1e6);
                slowest = std::max(slowest, keys.back());
                // The window answers between keys, as it does between a user's.
                QCoreApplication::processEvents();
            }
            if (combo->cell(combo->positioned_row(), 0) != code) {
                state.SkipWithError("the list was not positioned on the typed code");
                return;
            }
            QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
            settle();
            stalls.push_back(meter.longest_ms());

            std::vector<double> queries;
            for (int n = 1; n <= code.size(); ++n) {
                clock.restart();
                const db::row_set found = first.fetch({code.left(n)});
                queries.push_back(double(clock.nsecsElapsed()) / 1e6);
                if (n == code.size() && (found.record_count() != 1 || found.rows()[0][0].toString() != code)) {
                    state.SkipWithError("the prefix query did not find the code");
                    return;
                }
            }
            rounds.add(median_of_rounds(keys), median_of_rounds(queries));
        }
    }
    rounds.report(state);
    state.counters["open_ms"] = median_of_rounds(opening);
    state.counters["slowest_key_ms"] = slowest;
    state.counters["stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
}
BENCHMARK(part_code_keys)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
