// The partner finder's search with two criteria over 100,000 legal persons
// with five phones and ten index values each, and its first page, against
// one hand-written statement of the same persons and columns; and the legal
// card's search with no criterion through the window, from the press to the
// first rows painted and to the whole list in, against the hand-written
// statement of the first 100 and of all persons; on the embedded database
// (or the server named by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and
// TOLID_TEST_PGUSER). Run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true for the sides in turn.
#include "bench_database.h"
#include "widget_bench_main.h"
#include "base_data/list_tables.h"
#include "main_window/lookup_lists.h"
#include "partners/legal/legal_card.h"
#include "partners/partners_area.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/installation.h"
#include "startup/login_state.h"
#include "partners/finder/finder_panel.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include "partners/finder/person_search.h"
#include "partners/person/person_use.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int company = 1;
constexpr int persons = 100000;
constexpr int phones = 5;
constexpr int indices = 10;

namespace finder = partners::finder;

QString index_name(int i) { return QStringLiteral("شاخص ") + QString::number(i); }

struct finder_database : throwaway_database {
    finder_database() : throwaway_database(QStringLiteral("person_finder_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        base_data::declare_base_data_tables(c);
        main_window::declare_main_window_tables(c);
        partners::register_partners_area(c);
        schema::ensure_schema(*conn, c);
        db::transaction t(*conn);
        db::statement person(*conn, QStringLiteral("INSERT INTO file_person (serial, no_person, company, family, tabag, "
                                                   "mobile, active) VALUES (?, 2, ?, ?, ?, ?, 1)"));
        db::statement phone(*conn, QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) "
                                                  "VALUES (?, ?, ?, ?, ?)"));
        db::statement value(*conn, QStringLiteral("INSERT INTO file_shakhes (person, shakhes, description, company) "
                                                  "VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < persons; ++i) {
            const QString code = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            person.exec({code, company, QStringLiteral("شركت ") + code, QStringLiteral("طبقه ") + QString::number(i % 10),
                         i % 2 ? QStringLiteral("0912") + code : QString()});
            for (int p = 0; p < phones; ++p)
                phone.exec({code, QString::number(2100000 + i * phones + p), QStringLiteral("دفتر"), company, p});
            for (int x = 0; x < indices; ++x)
                value.exec({code, index_name(x), QString::number((i + x) % 97), company});
        }
        t.commit();
    }
};

finder_database& database() {
    static finder_database d;
    return d;
}

// A tenth of the persons, half of them with a mobile: 5,000 rows.
finder::person_criteria two_criteria() {
    finder::person_criteria c;
    c.tabag = QStringLiteral("طبقه 3");
    c.has_mobile = true;
    return c;
}

QStringList index_names() {
    QStringList names;
    for (int x = 0; x < indices; ++x)
        names << index_name(x);
    return names;
}

void finder_search(benchmark::State& state) {
    db::connection& conn = *database().conn;
    const QStringList names = index_names();
    std::size_t rows = 0;
    for (auto _ : state)
        rows = finder::find_persons(conn, two_criteria(), 2, names, company).size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(finder_search)->Unit(benchmark::kMillisecond);

// The finder's statement alone, without turning its rows into list cells.
void finder_statement(benchmark::State& state) {
    db::connection& conn = *database().conn;
    const finder::bound_statement s = finder::person_search(two_criteria(), 2, index_names(), company);
    static bool told = false;
    // The embedded database's plan, step by step (the server prepares every
    // statement, and a prepared statement cannot be explained).
    if (!told && conn.kind() == db::backend::sqlite) {
        told = true;
        for (const QVariantList& r : conn.query(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.values).rows())
            qInfo("%s", qPrintable(r.value(3).toString()));
    }
    int rows = 0;
    for (auto _ : state)
        rows = conn.query(s.sql, s.values).record_count();
    state.counters["rows"] = rows;
}
BENCHMARK(finder_statement)->Unit(benchmark::kMillisecond);

// The list's first rows: the first page of the search turned into cells,
// what the card shows before it reads the rest.
void finder_first_rows(benchmark::State& state) {
    db::connection& conn = *database().conn;
    const QStringList names = index_names();
    std::size_t rows = 0;
    for (auto _ : state) {
        const finder::bound_statement s =
            finder::person_search(two_criteria(), 2, names, company, {QString(), 100});
        rows = finder::list_rows(conn.query(s.sql, s.values)).size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(finder_first_rows)->Unit(benchmark::kMillisecond);

// The same persons with the same columns, written by hand: every column of
// the person, the fax, the five phone lines and the ten index values, each
// line and value looked up by the person's code through its index. With
// `two` false every legal person; `limit` > 0 the first of them.
QString hand_written_sql(QVariantList& values, bool two, int limit) {
    QString sql = QStringLiteral("SELECT P.*, coalesce(P.fax1, '') || '-' || coalesce(P.fax2, '') || '-' || "
                                 "coalesce(P.fax3, '') AS fax, ");
    QStringList lines;
    for (int radif = 0; radif < phones; ++radif) {
        lines << QStringLiteral("coalesce((SELECT ' ' || T.tel || ' ' || T.mahal || ' ' FROM file_person_tel T WHERE "
                                "T.serial = P.serial AND T.company = ? AND T.radif = ?), '')");
        values << company << radif;
    }
    sql += lines.join(QStringLiteral(" || '\r' || ")) + QStringLiteral(" AS tel");
    for (int x = 0; x < indices; ++x) {
        sql += QStringLiteral(", (SELECT X.description FROM file_shakhes X WHERE X.person = P.serial AND X.company = ? "
                              "AND X.shakhes = ?) AS shakhes") +
               QString::number(x + 1);
        values << company << index_name(x);
    }
    if (two) {
        sql += QStringLiteral(" FROM file_person P WHERE P.no_person = 2 AND P.tabag = ? AND "
                              "coalesce(trim(P.mobile), '') <> '' AND P.company = ? ORDER BY P.serial");
        values << QStringLiteral("طبقه 3") << company;
    } else {
        sql += QStringLiteral(" FROM file_person P WHERE P.no_person = 2 AND P.company = ? ORDER BY P.serial");
        values << company;
    }
    if (limit > 0)
        sql += QStringLiteral(" LIMIT ") + QString::number(limit);
    return sql;
}

void hand_written_join(benchmark::State& state) {
    db::connection& conn = *database().conn;
    QVariantList values;
    const QString sql = hand_written_sql(values, true, 0);
    int rows = 0;
    for (auto _ : state)
        rows = conn.query(sql, values).record_count();
    state.counters["rows"] = rows;
}
BENCHMARK(hand_written_join)->Unit(benchmark::kMillisecond);

// --- through the window: the legal card's search with no criterion --------------

// The card, open and activated on the database, logged in to its company.
partners::FILE_unreal& card() {
    static QTemporaryDir home;
    static std::unique_ptr<partners::FILE_unreal> f = [] {
        db::connection& conn = *database().conn;
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.right_file_updateable = true;
        startup::installation_folder() = home.path();
        main_window::forget_cached_lists();
        browse::prompts quiet;
        quiet.notice = [](const QString&) {};
        quiet.short_notice = [](const QString&) {};
        quiet.ask = [](const QString&) { return true; };
        quiet.error = [](const db::db_error& e) { qWarning("%s", qPrintable(e.description)); };
        auto card = std::make_unique<partners::FILE_unreal>(&conn, quiet);
        card->resize(1000, 700);
        card->show();
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(card.get(), &activation);
        return card;
    }();
    return *f;
}

// From the press of the search button to the first rows painted on the list tab.
void window_press_to_first_rows(benchmark::State& state) {
    partners::FILE_unreal& f = card();
    for (auto _ : state) {
        QTest::keyClick(f.SSPanel5->m_calc, Qt::Key_Space);
        f.SSDBGrid3->viewport()->repaint();
        state.PauseTiming();
        if (f.SSTab1->currentIndex() != 2 || f.SSDBGrid3->data_row_count() != 100)
            state.SkipWithError("the first rows are not on the list tab");
        f.cancel_list_fill();
        f.SSTab1->setCurrentIndex(1);
        state.ResumeTiming();
    }
}
BENCHMARK(window_press_to_first_rows)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the press to the whole list in, with the longest time the window did
// not answer meanwhile (the longest single turn of its event loop).
void window_press_to_whole_list(benchmark::State& state) {
    partners::FILE_unreal& f = card();
    qint64 longest = 0;
    for (auto _ : state) {
        QTest::keyClick(f.SSPanel5->m_calc, Qt::Key_Space);
        QElapsedTimer turn;
        while (f.list_filling()) {
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            longest = std::max(longest, turn.elapsed());
        }
        state.PauseTiming();
        if (f.SSDBGrid3->data_row_count() != persons)
            state.SkipWithError("the list is not whole");
        f.SSTab1->setCurrentIndex(1);
        state.ResumeTiming();
    }
    state.counters["longest_turn_ms"] = static_cast<double>(longest);
}
BENCHMARK(window_press_to_whole_list)->Unit(benchmark::kMillisecond)->UseRealTime();

// The back end's best: the first 100 persons with their columns, by hand.
void hand_written_first_rows(benchmark::State& state) {
    db::connection& conn = *database().conn;
    QVariantList values;
    const QString sql = hand_written_sql(values, false, 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(conn.query(sql, values).record_count());
}
BENCHMARK(hand_written_first_rows)->Unit(benchmark::kMillisecond);

// Every legal person with its columns, by hand.
void hand_written_whole_list(benchmark::State& state) {
    db::connection& conn = *database().conn;
    QVariantList values;
    const QString sql = hand_written_sql(values, false, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(conn.query(sql, values).record_count());
}
BENCHMARK(hand_written_whole_list)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
