// A production card of 20,001 formula lines (TOLID_BENCH_ROWS) saved
// through the card window: the card typed in (untimed), then the save
// pressed until the window says it is saved, with the longest the window
// went without answering (stall_ms, a timer of 10 ms); in turn with the bare
// inserts of the same head row and lines on one connection in one
// transaction: on the server in one trip, the lines made by the server from
// the formula; in the embedded database each a prepared statement run once a
// row, the lines made from the formula's read in that transaction as the
// save makes them. On the embedded
// database, or the server TOLID_TEST_DB=postgres names (TOLID_TEST_PGHOST,
// TOLID_TEST_PGUSER), as the tests.
#include "bench_database.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"
#include "card_window_bench_database.h"
#include "widget_bench_main.h"
#include "main_window/lookup_lists.h"
#include "platform/db/decimal.h"
#include "platform/db/transaction.h"
#include "platform/ui/date_box.h"
#include "production/cards/card_texts.h"
#include "production/cards/card_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTest>
#include <libpq-fe.h>

namespace {

constexpr int company = 1;

struct bench_database : throwaway_database {
    const int lines = bench_rows(20001);

    bench_database() : throwaway_database(QStringLiteral("card_save_bench_db")) {
        prepare_card_window_database(*conn, company);
        fill();
        settle_after_load(*conn);
    }

    // Product P1 of one formula whose lines are `lines` materials, a store
    // and a production centre to pick.
    void fill() {
        db::transaction t(*conn);
        conn->exec(QStringLiteral("INSERT INTO stock_part (number, name, unit, company, active, active_mavad, active_product) "
                                  "VALUES ('P1', 'نام P1', 'عدد', ?, 1, 1, 1)"),
                   {company});
        conn->exec(QStringLiteral("INSERT INTO stock_stock (serial, name, company) VALUES ('002', 'انبار محصول', ?)"),
                   {company});
        conn->exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (?, '101', 'توليد يك')"),
                   {company});
        conn->exec(QStringLiteral("INSERT INTO center_list_tolid (company, center, no) VALUES (?, '101', 3)"), {company});
        conn->exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, attach, stock, tamam) "
                                  "VALUES (1, ?, 'P1', '', '002', 1234.56)"),
                   {company});
        conn->exec(QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, stock, quantity, fee, amount, "
                                  "radif) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "SELECT 1, ?, 'M' || CAST(i AS VARCHAR(20)), '001', 1, 100, 100, i FROM n"),
                   {lines, company});
        t.commit();
    }

    // The cards saved, gone again before the next round.
    void clear_cards() {
        db::transaction t(*conn);
        for (const char* table : {"tolid_generate", "tolid_generate_mavad", "tolid_generate_pert", "tolid_carbar_control"})
            conn->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        t.commit();
    }
    int stored_lines() { return conn->scalar(QStringLiteral("SELECT count(*) FROM tolid_generate_mavad")).toInt(); }

    // On the server, the least a hand-written client sends for the same
    // rows: one trip of libpq's pipeline, the BEGIN, the head row, its lines
    // made by the server from the formula as it stands (each figure times the
    // card's quantity, rounded to its column) and the COMMIT. Nothing less
    // does: the lines are the formula's at the moment of the save, and the
    // card and its lines are stored together or not at all.
    bool bare_trip_on_server(benchmark::State& state) {
        const QVariant h = conn->handle().driver()->handle();
        PGconn* pg = *static_cast<PGconn* const*>(h.constData());
        const QByteArray company_text = QByteArray::number(company);
        const char* head_values[] = {company_text.constData()};
        const char* line_values[] = {company_text.constData(), company_text.constData()};
        bool ok = PQenterPipelineMode(pg) == 1 &&
                  PQsendQueryParams(pg, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
                  PQsendQueryParams(pg,
                                    "INSERT INTO tolid_generate (serial, tolid, company, date, part, stock, center, "
                                    "quantity) VALUES (1, 1, $1, '1402/05/10', 'P1', '002', '101', 2)",
                                    1, nullptr, head_values, nullptr, nullptr, 0) == 1 &&
                  PQsendQueryParams(pg,
                                    "INSERT INTO tolid_generate_mavad (serial, company, part, stock, quantity, fee, "
                                    "amount, adding, date, radif) SELECT 1, $1, btrim(M.part), btrim(M.stock), "
                                    "round(2 * M.quantity, 6), round(M.fee, 2), round(2 * M.amount, 2), 0, "
                                    "'1402/05/10', row_number() OVER (ORDER BY H.serial, M.radif) - 1 FROM "
                                    "tolid_product_mavad M JOIN tolid_product H ON H.serial = M.serial AND H.company "
                                    "= M.company WHERE H.company = $2 AND H.part = 'P1'",
                                    2, nullptr, line_values, nullptr, nullptr, 0) == 1 &&
                  PQsendQueryParams(pg, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
                  PQpipelineSync(pg) == 1;
        for (int i = 0; ok && i < 4; ++i) {
            PGresult* r = PQgetResult(pg);
            ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            PQclear(PQgetResult(pg));  // the end of this statement's answer
        }
        PGresult* sync = PQgetResult(pg);
        ok = ok && sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
        PQclear(sync);
        PQexitPipelineMode(pg);
        return passed(state, ok && stored_lines() == lines, "the bare trip failed");
    }

    // The same rows the card writes, inserted bare in one transaction: on
    // the server in one trip; in the embedded database, which has no trips,
    // each a prepared statement run once a row.
    bool bare_inserts(benchmark::State& state) {
        if (conn->kind() == db::backend::postgres)
            return bare_trip_on_server(state);
        QSqlDatabase h = conn->handle();
        if (!h.transaction())
            return passed(state, false, "no transaction");
        QSqlQuery head(h);
        head.prepare(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, stock, center, "
                                    "quantity) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariant& v : QVariantList{1, 1, company, QStringLiteral("1402/05/10"), QStringLiteral("P1"),
                                              QStringLiteral("002"), QStringLiteral("101"), 2})
            head.addBindValue(v);
        bool ok = head.exec();
        // The card's lines are the formula's as it stands when the card is
        // saved: read in the same transaction, each line's quantity and
        // amount the formula's times the card's quantity, exactly.
        QSqlQuery formula(h);
        formula.setForwardOnly(true);
        formula.setNumericalPrecisionPolicy(QSql::HighPrecision);
        formula.prepare(QStringLiteral("SELECT M.part, M.stock, M.quantity, M.fee, M.amount FROM tolid_product_mavad M "
                                       "JOIN tolid_product H ON H.serial = M.serial AND H.company = M.company "
                                       "WHERE H.company = ? AND H.part = ? ORDER BY H.serial, M.radif"));
        formula.addBindValue(company);
        formula.addBindValue(QStringLiteral("P1"));
        ok = ok && formula.exec();
        // Read whole before the writes, as one connection must on the server.
        std::vector<QVariantList> read;
        while (ok && formula.next())
            read.push_back({formula.value(0), formula.value(1), formula.value(2), formula.value(3), formula.value(4)});
        formula.finish();
        const db::decimal units = db::decimal::from_text(u"2");
        QSqlQuery line(h);
        line.prepare(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part, stock, quantity, fee, "
                                    "amount, adding, date, radif) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; ok && i < static_cast<int>(read.size()); ++i) {
            const QVariantList& r = read[static_cast<std::size_t>(i)];
            line.bindValue(0, 1);
            line.bindValue(1, company);
            line.bindValue(2, r[0].toString().trimmed());
            line.bindValue(3, r[1].toString().trimmed());
            line.bindValue(4, (units * db::decimal::from_variant(r[2])).rounded(6).to_string(6));
            line.bindValue(5, db::decimal::from_variant(r[3]).rounded(2).to_string(2));
            line.bindValue(6, (units * db::decimal::from_variant(r[4])).rounded(2).to_string(2));
            line.bindValue(7, 0);
            line.bindValue(8, QStringLiteral("1402/05/10"));
            line.bindValue(9, i);
            ok = line.exec();
        }
        ok = h.commit() && ok;
        return passed(state, ok && stored_lines() == lines, "the bare inserts failed");
    }
};

// The user picks the row showing `text` from a drop-down, as the list shows it.
bool pick(ui::data_combo* box, const QString& text) {
    box->showPopup();
    box->hidePopup();
    QApplication::processEvents();
    if (QWidget* w = box->window(); w && w != QApplication::activeWindow())
        w->activateWindow();
    for (int r = 0; r < box->row_count(); ++r)
        if (box->cell(r, box->modelColumn()) == text) {
            box->setCurrentIndex(r);
            box->activated(r);
            return true;
        }
    return false;
}

void long_card_save(benchmark::State& state) {
    bench_database& d = kept<bench_database>();
    bool saved = false;
    std::string failure = "the window did not save the card";
    browse::prompts said;
    said.ask = [](const QString&) { return true; };
    said.notice = [&failure](const QString& text) { failure = text.toStdString(); };
    said.short_notice = [&saved](const QString& text) { saved = text == production::card_texts::saved; };
    said.error = [&failure](const db::db_error& e) {
        failure = (e.source + QStringLiteral(": ") + e.description).toStdString();
    };
    std::vector<double> stalls;
    alternate(
        state,
        [&](lap& t) {
            d.clear_cards();
            main_window::forget_cached_lists();
            auto window = std::make_unique<production::tolid_generate>(d.conn.get(), said);
            window->show();
            window->m_append->click();
            window->MDATE->set_date_text(QStringLiteral("1402/05/10"));
            QTest::keyClicks(window->mquantity, QStringLiteral("2"));
            if (!passed(state,
                        pick(window->part_list, QStringLiteral("نام P1")) &&
                            pick(window->stock_list, QStringLiteral("انبار محصول")) &&
                            pick(window->center_list, QStringLiteral("توليد يك")),
                        "a drop-down lacks its row"))
                return false;
            settle();
            saved = false;
            t.restart();
            stall_meter meter(10);
            QTest::mouseClick(window->m_update, Qt::LeftButton);
            meter.run_until([&] { return saved; }, 600000);
            t.stop();
            stalls.push_back(meter.longest_ms());
            window.reset();
            settle();
            return passed(state, saved && d.stored_lines() == d.lines, failure.c_str());
        },
        [&] {
            d.clear_cards();
            return d.bare_inserts(state);
        });
    if (!report_stalls(state, stalls))
        return;
    state.counters["lines"] = d.lines;
}
BENCHMARK(long_card_save)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
