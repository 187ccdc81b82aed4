// Typing a part code into a grid's drop-down code cell over
// TOLID_BENCH_ROWS parts (100,000 by default), the cell's list positioned
// on the first part whose code begins with the typed text, as a request
// sheet's line does (its seven columns: code, name, class, band, unit and
// the two stocks, the list shared with the cells and indexed beside the
// window as it is read): the first key of a five-key code typed on the cell
// opens its editor with the key, the others go into the open cell. Each
// round reads the parts again (a new list, as the sheet's load does) and
// types one code at once after it, then another on the same list; the
// longest stall of the window thread meanwhile; against the indexed prefix
// query that finds the same part (the first code from the typed text on, by
// the table's index); the two taken in turn, a pair a round (view_ms and
// query_ms: the median a key; changed_open_ms the median of the first key
// after the list was read again, open_ms of the first key of the next code,
// both of which open the editor with its list; slowest_key_ms the slowest
// key of all rounds, the openings included; stall_ms the longest stall). On
// the embedded database, or the server named by TOLID_TEST_DB=postgres with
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
        read();
    }
    // The parts read again, a new list, as a sheet's load reads them.
    void read() {
        std::vector<QStringList> read;
        for (const QVariantList& r :
             conn->query(QStringLiteral("SELECT number, name, tabag, band, unit, quantity, f_quantity FROM part "
                                        "ORDER BY number"))
                 .rows()) {
            QStringList texts;
            for (const QVariant& v : r)
                texts << v.toString();
            read.push_back(texts);
        }
        rows = ui::row_list(std::move(read));
    }
    ui::row_list rows;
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

    // The first key on the cell opens its editor with the key; the others
    // go into the open cell, the window answering between keys as it does
    // between a user's. The figures of each key in `keys` (the first apart).
    auto type_code = [&](const QString& code, double& first_ms, std::vector<double>& keys) {
        grid.setFocus();
        grid.setCurrentCell(0, 0);
        QElapsedTimer clock;
        clock.start();
        QTest::sendKeyEvent(QTest::Click, &grid, Qt::Key(code[0].unicode()), QString(code[0]), Qt::NoModifier);
        first_ms = double(clock.nsecsElapsed()) / 1e6;
        auto* combo = dynamic_cast<ui::data_combo*>(grid.cell_editor());
        if (!combo || !combo->lineEdit() || combo->currentText() != code.left(1)) {
            state.SkipWithError("the first key opened no drop-down with the key");
            return false;
        }
        for (const QChar c : code.mid(1)) {
            clock.restart();
            QTest::sendKeyEvent(QTest::Click, combo->lineEdit(), Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
            keys.push_back(double(clock.nsecsElapsed()) / 1e6);
            QCoreApplication::processEvents();
        }
        if (combo->cell(combo->positioned_row(), 0) != code) {
            state.SkipWithError("the list was not positioned on the typed code");
            return false;
        }
        QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        return true;
    };
    auto code_at = [](int n) { return code_of((parts() / 7) * n % parts()); };

    paired_rounds rounds;
    std::vector<double> changed_opening, opening, stalls;
    double slowest = 0;
    for (auto _ : state) {
        // The process's first drop-down cell, made before the rounds.
        double warm = 0;
        std::vector<double> unused;
        if (!type_code(code_at(6), warm, unused))
            return;
        settle();
        for (int round = 0; round < 5; ++round) {
            grid.set_cell(0, 0, QString());
            d.read();
            list->prepare_index(d.rows);
            stall_meter meter;
            std::vector<double> keys;
            double changed = 0, next = 0;
            if (!type_code(code_at(round + 1), changed, keys) || !type_code(code_at(round + 2), next, keys))
                return;
            changed_opening.push_back(changed);
            opening.push_back(next);
            slowest = std::max({slowest, changed, next, *std::max_element(keys.begin(), keys.end())});
            settle();
            stalls.push_back(meter.longest_ms());

            std::vector<double> queries;
            for (const QString& code : {code_at(round + 1), code_at(round + 2)})
                for (int n = 1; n <= code.size(); ++n) {
                    QElapsedTimer clock;
                    clock.start();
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
    state.counters["changed_open_ms"] = median_of_rounds(changed_opening);
    state.counters["open_ms"] = median_of_rounds(opening);
    state.counters["slowest_key_ms"] = slowest;
    state.counters["stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
}
BENCHMARK(part_code_keys)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
