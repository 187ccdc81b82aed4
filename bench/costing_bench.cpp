// The monthly cost calculation over a large month: 100,000 final cards
// (TOLID_BENCH_ROWS) of 100 products with 10 material lines each, on the
// back end named by TOLID_TEST_DB as in the tests. The whole run (reading,
// costing, the work table, the balances, the card write-back and the log
// row in its transaction), first over fresh cards and then again over the
// unchanged month, each in turn with the same month costed by hand: one
// aggregate costing every product into the work table and one statement
// writing the cards from it, in one transaction. After every side the
// cards' cost columns and the balances are summed, untimed, and must come
// out the same for the run and the costing by hand. The window's run too:
// the monthly calculation window's ok pressed, the run going on beside it
// behind the bar, with the longest the window went without answering
// (stall_ms), against the same costing by hand.
#include "bench_database.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"
#include "process_memory.h"
#include "production_bench_database.h"
#include "widget_bench_main.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/text/persian_date.h"
#include "production/costing/costing.h"
#include "production/costing/production_settings.h"
#include "production/costing/costing_texts.h"
#include "production/costing/windows/calc_window.h"
#include "startup/login_state.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int company = 1;

// Numbers 1 .. n for the set-based inserts, the same on both back ends.
QString numbers(int n) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

void fill(db::connection& conn, int cards) {
    db::transaction t(conn);
    conn.exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, darsad, choice, "
                             "final) ") +
              numbers(cards) +
              QStringLiteral("SELECT i, i, 1, '1402/05/10', 'P' || (i % 100), 1 + i % 50, "
                             "CASE WHEN i % 10 = 0 THEN 30 ELSE 0 END, i % 3, 1 FROM n"));
    conn.exec(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part, quantity, fee, amount, radif) ") +
              numbers(10) +
              QStringLiteral("SELECT c.serial, 1, 'M' || n.i, 1.5, 120, 180, n.i FROM tolid_generate c, n"));
    conn.exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, mavad, amal, sarbar, astah, sayar, mali) ") +
              numbers(100) + QStringLiteral("SELECT i, 1, 'P' || (i - 1), 1800 + i, 50, 20, 10, 5, 8 FROM n"));
    conn.exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, period) ") + numbers(100) +
              QStringLiteral("SELECT 'P' || (i - 1), 1, 1.25 FROM n"));
    conn.exec(QStringLiteral("INSERT INTO center_list_tolid (company, center, no) VALUES (1, '001', 3)"));
    const char* accounts[] = {"6", "7", "8", "10", "11", "9"};
    int serial = 0;
    for (const char* purpose : accounts) {
        ++serial;
        conn.exec(QStringLiteral("INSERT INTO hasab_finding (moein, no_sanad, company) VALUES (?, ?, 1)"),
                  {QStringLiteral("11%1/01").arg(serial), QString::fromLatin1(purpose)});
        conn.exec(QStringLiteral("INSERT INTO hasab_sanad (serial, date, final, company) VALUES (?, '1402/05/15', '1', 1)"),
                  {serial});
        conn.exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, number3, number4, debit, credit, center, projeh, "
                                 "company) VALUES (?, ?, '01', ?, 0, '001', '', 1)"),
                  {serial, QStringLiteral("11%1").arg(serial), 1000000 * serial});
    }
    conn.exec(QStringLiteral("INSERT INTO tolid_setup (company, amal_name, sarbar_name, astah_name, sayer_name, "
                             "mali_name, sayer_number) VALUES (1, ?, ?, ?, ?, ?, 30)"),
              {production::allocation_bases()[3], production::allocation_bases()[0], production::allocation_bases()[1],
               production::allocation_bases()[9], production::allocation_bases()[2]});
    t.commit();
}

// The month's cards on a database of their own; filled afresh for every
// first run, since a run writes its costs into the cards.
struct costing_database {
    QTemporaryDir dir;
    db::connection conn;
    const QString database;
    production::production_settings settings;
    int cards;

    // The month's cards of every benchmark: TOLID_BENCH_ROWS.
    static int month_cards() { return bench_rows(100000); }

    explicit costing_database(int card_count = month_cards())
        : conn(long_statements(dir.path()), QStringLiteral("bench")),
          database(run_database_name(card_count == month_cards()
                                         ? QStringLiteral("tolid_costing_bench")
                                         : QStringLiteral("tolid_costing_bench_%1").arg(card_count))),
          cards(card_count) {
        auto& login = startup::login_state_mut();
        login.active_company = company;
        login.user_serial = 1;
        login.active_user_name = QStringLiteral("bench");
        login.fiscal_year = QStringLiteral("1402");  // Mordad is 1402/05/01 to 1402/05/31
        login.right_tolid_updateable = true;
        refill();
    }
    ~costing_database() {
        conn.close();
        if (conn.kind() == db::backend::postgres)
            conn.drop_database(database);
    }

    static db::connection_settings long_statements(const QString& folder) {
        db::connection_settings s = bench_settings(folder);
        s.timeout_seconds = 600;
        return s;
    }

    void refill() {
        if (conn.is_open()) {
            conn.close();
            conn.drop_database(database);
        }
        open_fresh_production_database(conn, database);
        fill(conn, cards);
        if (conn.kind() == db::backend::postgres)
            conn.exec_direct(QStringLiteral("ANALYZE"));
        settings = production::read_production_settings(conn, company);
        production::costing::make_work_table(conn, production::costing::monthly_work_table);
    }

    // The monthly run; false (and the benchmark failed) unless it costed every card.
    bool run(benchmark::State& state) {
        const production::costing::date_range month{QStringLiteral("1402/05/01"), QStringLiteral("1402/05/31")};
        const auto result = production::costing::run_monthly(conn, company, month, QStringLiteral("مرداد"),
                                                             production::costing::mode::all_products, settings);
        if (result.cards == cards)
            return true;
        state.SkipWithError("the run did not cost every card");
        return false;
    }

    // The cards that carry a cost price.
    int costed() {
        return conn.scalar(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE company = 1 AND tamam <> 0"))
            .toInt();
    }

    // The month's costing by hand, the best the back end can do for the
    // same work: in one transaction, one aggregate of the range's cards with
    // their formulas, stage hours and ledger totals costs every product into
    // the work table, one statement writes each card of the costed products
    // whose columns do not already hold their values, and the balances and
    // the log row are stored as the run stores them. The allocation bases
    // are those fill() sets: amal by its standard cost, sarbar by labour
    // hours, astah by quantity, sayar at 30 an hour, mali and materials by
    // the standard material cost. Quotients keep 20 places as the
    // program's do, and every value is rounded to its column's places.
    // The cards it changed, or -1 (and the benchmark failed) unless it
    // costed every product.
    int by_hand(benchmark::State& state) {
        const bool server = conn.kind() == db::backend::postgres;
        const auto exact = [server](const QString& x) {
            return server ? QStringLiteral("CAST(%1 AS numeric(60, 20))").arg(x) : QStringLiteral("CAST(%1 AS REAL)").arg(x);
        };
        const QString whole = server ? QStringLiteral("trunc(p.q)") : QStringLiteral("CAST(p.q AS INTEGER)");
        const QString differs = server ? QStringLiteral(" IS DISTINCT FROM ") : QStringLiteral(" IS NOT ");
        // The embedded database walks the cards in their table's order when
        // none of their indexes serves the statement: a page of cards is then
        // read, and written, once, not once for each of its cards.
        const QString scan = server ? QString() : QStringLiteral(" NOT INDEXED");
        // The absolute balance of one purpose's accounts over the lines of
        // production centres.
        const auto total = [](int purpose) {
            return QStringLiteral(
                       "(SELECT abs(sum(r.debit - r.credit)) FROM hasab_sanad_radif r JOIN hasab_sanad h "
                       "ON h.serial = r.serial AND h.company = r.company WHERE h.final = '1' AND h.company = 1 "
                       "AND r.company = 1 AND h.date BETWEEN :first AND :last AND r.number3 || '/' || r.number4 IN "
                       "(SELECT trim(f.moein) FROM hasab_finding f WHERE f.company = 1 AND f.no_sanad = %1) "
                       "AND r.center IN (SELECT l.center FROM center_list_tolid l WHERE l.company = 1 AND l.no = 3))")
                .arg(purpose);
        };
        const auto share = [](const QString& numerator, const QString& divisor) {
            return QStringLiteral("coalesce(%1 / nullif(%2, 0), 0)").arg(numerator, divisor);
        };
        const QString costs =
            QStringLiteral(
                "WITH c AS (SELECT part, sum(CASE WHEN final <> 1 THEN 0 WHEN darsad = 0 THEN quantity * 100 "
                "WHEN choice = 1 THEN quantity * (100 - darsad) ELSE quantity * darsad END) / 100.0 AS q "
                "FROM tolid_generate%7 WHERE company = 1 AND date BETWEEN :first AND :last GROUP BY part "
                "HAVING count(CASE WHEN final = 1 THEN 1 END) > 0), "
                "p AS (SELECT c.part, c.q, coalesce(s.mavad, 0) AS mavad, coalesce(s.amal, 0) AS amal, "
                "coalesce(s.sarbar, 0) AS sarbar, coalesce(s.astah, 0) AS astah, coalesce(s.sayar, 0) AS sayar, "
                "coalesce(s.mali, 0) AS mali, coalesce(t.period, 0) AS period FROM c "
                "LEFT JOIN tolid_product s ON s.company = 1 AND s.serial = "
                "(SELECT min(serial) FROM tolid_product WHERE company = 1 AND part = c.part) "
                "LEFT JOIN (SELECT part, sum(period) AS period FROM tolid_product_period WHERE company = 1 "
                "GROUP BY part) t ON t.part = c.part), "
                "s AS (SELECT sum(q * period) AS h, sum(q) AS q, sum(q * mavad) AS m, sum(amal) AS amal FROM p), "
                "a AS (SELECT p.*, %1 AS mavad_r, CASE WHEN %2 = 0 THEN 0 ELSE %3 END AS amal_r, %4 AS sarbar_r, "
                "%5 AS astah_r, 30 * p.period AS sayar_r, %6 AS mali_r FROM p, s) ")
                .arg(share(exact(total(6)) + QStringLiteral(" * p.mavad"), QStringLiteral("s.m")),
                     whole, share(exact(total(7)) + QStringLiteral(" * p.amal"), QStringLiteral("s.amal * ") + whole),
                     share(exact(total(8)) + QStringLiteral(" * p.period"), QStringLiteral("s.h")),
                     share(exact(total(10)), QStringLiteral("s.q")),
                     share(exact(total(9)) + QStringLiteral(" * p.mavad"), QStringLiteral("s.m")), scan);
        const QString work = db::identifier(production::costing::monthly_work_table);
        const QString fill_work =
            costs + QStringLiteral("INSERT INTO ") + work +
            QStringLiteral(" (part, center, projeh, quantity, mavad_s, amal_s, period_quantity, period, sarbar_s, "
                           "astah_s, sayar_s, mali_s, mavad_r, amal_r, sarbar_r, astah_r, sayar_r, mali_r, tamam, "
                           "tamam_mali) SELECT part, '', '', %1, round(mavad, 6), round(amal, 6), round(q * period, 6), "
                           "round(period, 6), round(sarbar, 6), round(astah, 6), round(sayar, 6), round(mali, 6), "
                           "round(mavad_r, 6), round(amal_r, 6), round(sarbar_r, 6), round(astah_r, 6), "
                           "round(sayar_r, 6), round(mali_r, 6), "
                           "round(mavad_r + amal_r + sarbar_r + astah_r + sayar_r, 6), "
                           "round(mavad_r + amal_r + sarbar_r + astah_r + sayar_r + mali_r, 6) FROM a p")
                .arg(whole);
        QStringList sets, changed;
        const auto set = [&](const QString& column, const QString& value) {
            sets << column + QStringLiteral(" = ") + value;
            changed << QStringLiteral("tolid_generate.") + column + differs + value;
        };
        // The server multiplies its numerics exactly. The embedded database's
        // REALs would not: there the cards take the unit cost in whole units
        // and millionths, worked out once a product beside the work table
        // under an index by product, and multiply integers.
        QStringList copied{QStringLiteral("tamam_mali"), QStringLiteral("period")};
        for (const char* e : {"mavad", "amal", "sarbar", "astah", "sayar", "mali"})
            for (const char* kind : {"_s", "_r"})
                copied << QString::fromLatin1(e) + QString::fromLatin1(kind);
        const QString source = server ? work : QStringLiteral("card_values");
        const QString split =
            QStringLiteral("CREATE TEMP TABLE card_values AS SELECT part, round(tamam, 3) AS tamam3, "
                           "CAST(tamam AS INTEGER) AS whole, "
                           "CAST(round((tamam - CAST(tamam AS INTEGER)) * 1000000) AS INTEGER) AS millionths, "
                           "CAST(round(period * 1000000) AS INTEGER) AS period_units, ") +
            copied.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + work;
        const QString q = QStringLiteral("tolid_generate.quantity");
        if (server) {
            set(QStringLiteral("tamam"), QStringLiteral("round(w.tamam, 3)"));
            set(QStringLiteral("amount"), QStringLiteral("round(%1 * w.tamam, 3)").arg(q));
            set(QStringLiteral("period_quantity"), q + QStringLiteral(" * w.period"));
        } else {
            set(QStringLiteral("tamam"), QStringLiteral("w.tamam3"));
            set(QStringLiteral("amount"), QStringLiteral("%1 * w.whole + (CASE WHEN %1 * w.millionths >= 0 "
                                                         "THEN (%1 * w.millionths + 500) / 1000 "
                                                         "ELSE (%1 * w.millionths - 500) / 1000 END) / 1000.0")
                                              .arg(q));
            set(QStringLiteral("period_quantity"), q + QStringLiteral(" * w.period_units / 1000000.0"));
        }
        set(QStringLiteral("tamam_r"), QStringLiteral("w.tamam_mali"));
        for (const QString& column : copied.mid(1))
            set(column, QStringLiteral("w.") + column);
        const QString write_cards =
            QStringLiteral("UPDATE tolid_generate") + scan + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM ") + source +
            QStringLiteral(" w WHERE tolid_generate.company = 1 AND tolid_generate.part = w.part "
                           "AND tolid_generate.date BETWEEN :first AND :last AND (") +
            changed.join(QStringLiteral(" OR ")) + QStringLiteral(")");
        const QString month = QStringLiteral("مرداد");
        const auto in_range = [](QString sql) {
            return sql.replace(QStringLiteral(":first"), QStringLiteral("'1402/05/01'"))
                .replace(QStringLiteral(":last"), QStringLiteral("'1402/05/31'"));
        };

        db::transaction t(conn);
        conn.exec(QStringLiteral("DELETE FROM ") + work);
        const int products = conn.exec(in_range(fill_work));
        if (!server) {
            conn.exec_direct(QStringLiteral("DROP TABLE IF EXISTS temp.card_values"));
            conn.exec_direct(split);
            conn.exec_direct(QStringLiteral("CREATE INDEX temp.card_values_part ON card_values (part)"));
        }
        conn.exec(QStringLiteral("DELETE FROM tolid_calc_hasab WHERE company = 1 AND mah = ?"), {month});
        conn.exec(in_range(QStringLiteral(
                      "INSERT INTO tolid_calc_hasab (moein, mandeh, company, mah) SELECT r.number3 || '/' || r.number4, "
                      "sum(r.debit - r.credit), 1, ? FROM hasab_sanad_radif r JOIN hasab_sanad h "
                      "ON h.serial = r.serial AND h.company = r.company WHERE h.final = '1' AND h.company = 1 "
                      "AND r.company = 1 AND h.date BETWEEN :first AND :last AND r.number3 || '/' || r.number4 IN "
                      "(SELECT trim(f.moein) FROM hasab_finding f WHERE f.company = 1 AND f.no_sanad BETWEEN 6 AND 11) "
                      "GROUP BY r.number3, r.number4")),
                  {month});
        const int written = conn.exec(in_range(write_cards));
        conn.exec(QStringLiteral("INSERT INTO tolid_carbar_control (datetime, serial, name, amal, attach, company) "
                                 "VALUES (?, 1, 'bench', ?, ?, 1)"),
                  {calendar::server_date_time(conn), production::texts::calc_log_amal,
                   production::texts::calc_log_attach + QStringLiteral("1402/05/01") + production::texts::calc_log_to +
                       QStringLiteral("1402/05/31")});
        t.commit();
        if (passed(state, products == std::min(cards, 100), "the hand-written costing did not cost every product"))
            return written;
        return -1;
    }

    // What a run leaves written, at the columns' places: the costed cards'
    // count and the sum of each cost column over them, and the month's
    // balances.
    QString written() {
        QStringList sums{QStringLiteral("count(*)")};
        for (const char* c : {"tamam", "amount"})
            sums << QStringLiteral("sum(round(%1, 3))").arg(QString::fromLatin1(c));
        for (const char* c : {"tamam_r", "period", "period_quantity", "mavad_s", "amal_s", "sarbar_s", "astah_s",
                              "sayar_s", "mali_s", "mavad_r", "amal_r", "sarbar_r", "astah_r", "sayar_r", "mali_r"})
            sums << QStringLiteral("sum(round(%1, 6))").arg(QString::fromLatin1(c));
        QStringList values;
        for (const QString& sql :
             {QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM tolid_generate WHERE company = 1 AND tamam <> 0"),
              QStringLiteral("SELECT count(*), sum(mandeh) FROM tolid_calc_hasab WHERE company = 1")}) {
            const db::row_set r = conn.query(sql);
            for (const QVariant& v : r.rows().front())
                values << v.toString();
        }
        return values.join(QLatin1Char(' '));
    }

    // The first side's record of what it wrote; every later side must have
    // written the same, or the benchmark fails.
    QString first_written;
    bool wrote_the_same(benchmark::State& state) {
        const QString now = written();
        if (first_written.isEmpty())
            first_written = now;
        if (now == first_written)
            return true;
        const std::string fault = ("the run and the hand-written costing wrote different values: " + first_written +
                                   " against " + now)
                                      .toStdString();
        state.SkipWithError(fault.c_str());
        return false;
    }

    // The costing by hand over fresh cards (filled afresh before it,
    // untimed), which must write every card.
    bool first_by_hand(benchmark::State& state, lap& t) {
        refill();
        t.restart();
        const int changed = by_hand(state);
        t.stop();
        return changed >= 0 && passed(state, changed == cards, "the costing by hand did not write every card") &&
               wrote_the_same(state);
    }

    // What changes whenever a card is rewritten: the sum of the cards' row
    // versions on the server; on the embedded database the count a trigger
    // of this connection keeps of the cards' updates (made on first use,
    // gone with the connection at the next refill).
    QVariant card_versions() {
        if (conn.kind() == db::backend::postgres)
            return conn.scalar(QStringLiteral("SELECT sum(CAST(CAST(xmin AS text) AS bigint)) FROM tolid_generate"));
        if (!conn.sql().temp_table_exists(conn, QStringLiteral("card_rewrites"))) {
            conn.exec_direct(QStringLiteral("CREATE TEMP TABLE card_rewrites (n INTEGER)"));
            conn.exec_direct(QStringLiteral("INSERT INTO card_rewrites VALUES (0)"));
            conn.exec_direct(QStringLiteral("CREATE TEMP TRIGGER card_rewritten AFTER UPDATE ON main.tolid_generate "
                                            "BEGIN UPDATE card_rewrites SET n = n + 1; END"));
        }
        return conn.scalar(QStringLiteral("SELECT n FROM card_rewrites"));
    }
};

// The first run over fresh cards (the month filled afresh before it,
// untimed), in turn with the costing by hand over the same fresh cards; at
// a tenth of the month's cards, at as many and at ten times as many
// (10,000, 100,000 and 1,000,000 by default), each size on a database of
// its own, so that the ratios show whether the run grows linearly. Beside
// them the most the run held beyond what stood before it (run_peak_mib, the
// highest of the rounds).
void first_monthly_run(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    std::optional<costing_database> own;
    costing_database& d = cards == costing_database::month_cards() ? kept<costing_database>() : own.emplace(cards);
    double run_peak = 0;
    alternate(
        state,
        [&](lap& t) {
            d.refill();
            at_rest();
            const double resident = status_mib("VmRSS:");
            t.restart();
            if (!d.run(state))
                return false;
            t.stop();
            run_peak = std::max(run_peak, status_mib("VmHWM:") - resident);
            return d.wrote_the_same(state);
        },
        [&](lap& t) { return d.first_by_hand(state, t); });
    state.counters["cards"] = d.cards;
    state.counters["run_peak_mib"] = run_peak;
}
BENCHMARK(first_monthly_run)
    ->Arg(std::max(1, costing_database::month_cards() / 10))
    ->Arg(costing_database::month_cards())
    ->Arg(10 * costing_database::month_cards())
    ->Apply(in_rounds<5>);

// The run again over the unchanged month: every card found holding its
// values, none rewritten; in turn with the costing by hand over the same
// month, which finds every card holding its values too.
void run_again(benchmark::State& state) {
    costing_database& d = kept<costing_database>();
    if (!d.run(state))
        return;
    alternate(
        state,
        [&](lap& t) {
            const QVariant before = d.card_versions();
            if (!d.run(state))
                return false;
            t.stop();
            return passed(state, d.card_versions() == before, "the run again rewrote cards") &&
                   d.wrote_the_same(state);
        },
        [&](lap& t) {
            const int changed = d.by_hand(state);
            t.stop();
            return changed >= 0 && passed(state, changed == 0, "the costing by hand again rewrote cards") &&
                   d.wrote_the_same(state);
        });
    state.counters["cards"] = d.cards;
}
BENCHMARK(run_again)->Apply(in_rounds<5>);

// The first run over fresh cards from the window: ok pressed, the run on a
// connection of its own behind the bar until the window says it is done.
void window_monthly_run(benchmark::State& state) {
    costing_database& d = kept<costing_database>();
    bool done = false;
    browse::prompts said;
    said.ask = [](const QString&) { return true; };
    said.notice = [](const QString&) {};
    said.short_notice = [&done](const QString& text) { done = text == production::texts::calc_done; };
    std::string failure = "the window did not cost the month";
    said.error = [&failure](const db::db_error& e) {
        failure = (e.source + QStringLiteral(": ") + e.description).toStdString();
    };
    std::vector<double> stalls;
    alternate(
        state,
        [&](lap& t) {
            d.refill();
            auto window = std::make_unique<production::calc_window>(production::calc_window::monthly, &d.conn, said);
            window->show();
            const int mordad = window->mah->findText(QStringLiteral("مرداد"));
            window->mah->setCurrentIndex(mordad);
            window->mah->activated(mordad);
            settle();
            done = false;
            t.restart();
            stall_meter meter;
            QTest::mouseClick(window->ok, Qt::LeftButton);
            t.stop();
            stalls.push_back(meter.longest_ms());
            window.reset();
            settle();
            return passed(state, done && d.costed() == d.cards, failure.c_str()) && d.wrote_the_same(state);
        },
        [&](lap& t) { return d.first_by_hand(state, t); });
    if (!report_stalls(state, stalls))
        return;
    state.counters["cards"] = d.cards;
}
BENCHMARK(window_monthly_run)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
