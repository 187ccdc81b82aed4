// Production cards saved one after another from two workstations at once:
// every card must get its own number. Two connections (threads) save
// TOLID_BENCH_ROWS cards between them (1,000 by default) through the card
// window's document, in turn with two connections that insert the same
// number of bare card rows and their action log rows, each taking the next
// number under the same lock (statements prepared once, as a bare loop
// would; on the server one trip a card, as the best hand-written client
// sends it), on the back end
// named by TOLID_TEST_DB, over a company that holds 5,000 cards already
// (postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER, as in the tests).
// After each side every card holds a number of its own and has its log row.
#include "platform/text/persian_date.h"
#include "bench_database.h"
#include "paired_rounds.h"
#include "production_bench_database.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_order.h"
#include "production/cards/card_document.h"
#include "production/cards/card_texts.h"
#include "startup/login_state.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <thread>

namespace {

constexpr int company = 1;

// A workstation's card window without widgets: every save is a new card.
class bench_view : public production::card_view {
public:
    production::card_screen gather() const override {
        production::card_screen c;
        c.date = QStringLiteral("1402/05/10");
        c.part_code = QStringLiteral("P1");
        c.part_name = QStringLiteral("P1");
        c.quantity = QStringLiteral("8");
        c.stock_code = c.stock_name = QStringLiteral("002");
        c.center_code = c.center_name = QStringLiteral("101");
        c.expire_date = calendar::empty_date;
        return c;
    }
    void show(const production::card_screen&) override {}
    void show_head(const production::card_screen&) override {}
    void clear() override {}
    void begin_new() override {}
    void focus(const QString&) override {}
};

// The card window's saves of one workstation.
void window_saves(db::connection& conn, int index, int cards, std::atomic<int>& failures) {
    bench_view view;
    production::card_document doc(conn, view);
    browse::prompts quiet;
    quiet.error = [&](const db::db_error& e) {
        ++failures;
        std::fprintf(stderr, "workstation %d: %s\n", index, qPrintable(e.description));
    };
    quiet.notice = [&](const QString& t) {
        ++failures;
        std::fprintf(stderr, "workstation %d refused: %s\n", index, qPrintable(t));
    };
    browse::browse_controller ctl(doc, browse::record_navigator(conn, production::card_order(company)), quiet);
    ctl.open(std::nullopt);
    for (int i = 0; i < cards; ++i) {
        ctl.append();
        ctl.save();
    }
}

// The bare rows of one workstation, the same rows the window writes: under
// the card window's numbering lock the card's row and its action log row
// (the window's log text, with the time of the workstation's clock), the
// statements prepared once on the driver and run again for every card, as a
// bare loop would. The card's row is written by one statement: numbered by
// the largest number, held against the last card's date (the company keeps
// its cards in date order, as the window checks), with the standard costs
// of its product's formula. The lines an older program left under its
// number are removed, as the window removes them: on the server by the same
// statement, in the embedded database by two statements after it.
const QString bare_card_sql = QStringLiteral(
    "INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, stock, center, expire_date, standard, "
    "amal_s, sarbar_s, astah_s, sayar_s, mali_s, mavad_s) SELECT coalesce(L.serial, 0) + 1, coalesce(L.serial, 0) + 1, "
    "?, '1402/05/10', 'P1', 8, '002', '101', ?, coalesce(round(H.tamam), 0), coalesce(H.amal, 0), coalesce(H.sarbar, "
    "0), coalesce(H.astah, 0), coalesce(H.sayar, 0), coalesce(H.mali, 0), coalesce(H.mavad, 0) FROM (SELECT 1 AS one) "
    "AS o LEFT JOIN (SELECT serial, date FROM tolid_generate WHERE company = ? AND serial IS NOT NULL ORDER BY serial "
    "DESC LIMIT 1) AS L ON 1 = 1 LEFT JOIN (SELECT tamam, amal, sarbar, astah, sayar, mali, mavad FROM tolid_product "
    "WHERE company = ? AND part = 'P1' ORDER BY serial LIMIT 1) AS H ON 1 = 1 WHERE coalesce(L.date, '') <= "
    "'1402/05/10' RETURNING serial");
const QString bare_card_on_server_sql = QStringLiteral("WITH card AS (") + bare_card_sql +
                                        QStringLiteral(
                                            "), mavad_gone AS (DELETE FROM tolid_generate_mavad WHERE company = ? AND "
                                            "serial = (SELECT serial FROM card)), pert_gone AS (DELETE FROM "
                                            "tolid_generate_pert WHERE company = ? AND serial = (SELECT serial FROM "
                                            "card)) SELECT serial FROM card");
const std::array<QString, 2> bare_lines_gone_sql = {
    QStringLiteral("DELETE FROM tolid_generate_mavad WHERE company = ? AND serial = ?"),
    QStringLiteral("DELETE FROM tolid_generate_pert WHERE company = ? AND serial = ?")};
const QString bare_log_sql = QStringLiteral(
    "INSERT INTO tolid_carbar_control (datetime, serial, name, amal, attach, company) VALUES (?, 0, '', ?, ?, 0)");

// A statement of ? placeholders in libpq's numbered ones.
QByteArray numbered(const QString& sql) {
    QString out;
    int n = 0;
    for (const QChar c : sql) {
        if (c != u'?') {
            out += c;
            continue;
        }
        out += u'$';
        out += QString::number(++n);
    }
    return out.toUtf8();
}

// The answers of one trip of `count` statements sent in a pipeline, up to
// its sync: whether all ran; `value` takes the first value of the row of
// statement `value_of`.
bool answers_of_trip(PGconn* pg, int count, int value_of, QByteArray* value) {
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        PGresult* r = PQgetResult(pg);
        if (!r) return false;
        const ExecStatusType status = PQresultStatus(r);
        ok = ok && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
        if (i == value_of && status == PGRES_TUPLES_OK && PQntuples(r) == 1) *value = PQgetvalue(r, 0, 0);
        PQclear(r);
        PQclear(PQgetResult(pg));  // the end of this statement's answer
    }
    PGresult* sync = PQgetResult(pg);
    ok = ok && sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
    PQclear(sync);
    return ok;
}

// On the server, the least a hand-written client can send: one statement
// prepared once, and each card in one trip of libpq's pipeline: the BEGIN,
// the lock, the statement that numbers and writes the card, removes the
// lines left under its number and writes its log row (whose text ends in
// the number the server took, so that nothing waits for it on the
// workstation), and the COMMIT. Nothing less does: the number must be taken
// under the lock, and the card and its log row stored together or not at
// all.
const QString bare_trip_sql = bare_card_on_server_sql.left(bare_card_on_server_sql.lastIndexOf(u')') + 1) +
                              QStringLiteral(", logged AS (INSERT INTO tolid_carbar_control (datetime, serial, name, "
                                             "amal, attach, company) SELECT ?, 0, '', ?, ? || CAST(serial AS TEXT), 0 "
                                             "FROM card) SELECT serial FROM card");

void bare_saves_on_server(PGconn* pg, int cards, std::atomic<int>& failures) {
    const QByteArray lock = QByteArray::number(browse::numbering_lock_key(QStringLiteral("tolid_generate")));
    const QByteArray company_text = QByteArray::number(company);
    const QByteArray expire = calendar::empty_date.toUtf8();
    const QByteArray log_text = production::card_texts::log_text.toUtf8();
    const QByteArray insert_action = browse::amal_word(browse::save_action::insert).toUtf8();
    auto prepared = [&](const char* name, const QByteArray& sql, int params) {
        PGresult* r = PQprepare(pg, name, sql.constData(), params, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    };
    if (!prepared("bare_lock", "SELECT pg_advisory_xact_lock($1)", 1) ||
        !prepared("bare_card", numbered(bare_trip_sql), 9) || !PQenterPipelineMode(pg)) {
        ++failures;
        return;
    }
    for (int i = 0; i < cards; ++i) {
        const char* lock_values[] = {lock.constData()};
        const QByteArray now = calendar::to_persian_date_time(QDateTime::currentDateTime()).toUtf8();
        const char* card_values[] = {company_text.constData(), expire.constData(),        company_text.constData(),
                                     company_text.constData(), company_text.constData(),  company_text.constData(),
                                     now.constData(),          insert_action.constData(), log_text.constData()};
        QByteArray next;
        if (!PQsendQueryParams(pg, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) ||
            !PQsendQueryPrepared(pg, "bare_lock", 1, lock_values, nullptr, nullptr, 0) ||
            !PQsendQueryPrepared(pg, "bare_card", 9, card_values, nullptr, nullptr, 0) ||
            !PQsendQueryParams(pg, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) || !PQpipelineSync(pg) ||
            !answers_of_trip(pg, 4, 2, &next) || next.isEmpty()) {
            ++failures;
            break;
        }
    }
    PQexitPipelineMode(pg);
}

void bare_saves(db::connection& conn, int, int cards, std::atomic<int>& failures) {
    if (conn.kind() == db::backend::postgres) {
        const QVariant h = conn.handle().driver()->handle();
        if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0) {
            ++failures;
            return;
        }
        return bare_saves_on_server(*static_cast<PGconn* const*>(h.constData()), cards, failures);
    }
    const qint64 lock = browse::numbering_lock_key(QStringLiteral("tolid_generate"));
    const QString log_text = production::card_texts::log_text;
    const QString insert_action = browse::amal_word(browse::save_action::insert);
    QSqlQuery card(conn.handle());
    QSqlQuery log(conn.handle());
    QSqlQuery mavad_gone(conn.handle());
    QSqlQuery pert_gone(conn.handle());
    if (!card.prepare(bare_card_sql) || !log.prepare(bare_log_sql) || !mavad_gone.prepare(bare_lines_gone_sql[0]) ||
        !pert_gone.prepare(bare_lines_gone_sql[1])) {
        ++failures;
        return;
    }
    for (int i = 0; i < cards; ++i) {
        db::transaction t(conn, db::transaction::write_lock, lock);
        card.addBindValue(company);
        card.addBindValue(calendar::empty_date);
        card.addBindValue(company);
        card.addBindValue(company);
        if (!card.exec() || !card.next()) {
            ++failures;
            return;
        }
        const qint64 next = card.value(0).toLongLong();
        card.finish();
        for (QSqlQuery* gone : {&mavad_gone, &pert_gone}) {
            gone->addBindValue(company);
            gone->addBindValue(next);
            if (!gone->exec()) {
                ++failures;
                return;
            }
        }
        log.addBindValue(calendar::to_persian_date_time(QDateTime::currentDateTime()));
        log.addBindValue(insert_action);
        log.addBindValue(log_text + QString::number(next));
        if (!log.exec()) {
            ++failures;
            return;
        }
        t.commit();
    }
}

using saves = void (*)(db::connection&, int, int, std::atomic<int>&);

// The cards a company holds before the run (numbered 1 up), so that both
// sides find the largest number among a real table's rows, on the plans the
// server makes once its statistics are read.
constexpr int cards_before = 5000;

struct card_database : throwaway_database {
    card_database() : throwaway_database(QStringLiteral("tolid_card_bench")) {
        ensure_production_tables(*conn);
        startup::login_state_mut().active_company = company;
        {
            db::transaction t(*conn);
            for (int n = 1; n <= cards_before; ++n)
                conn->exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, "
                                          "stock, center, expire_date) VALUES (?, ?, ?, '1402/05/10', 'P1', 8, "
                                          "'002', '101', ?)"),
                           {n, n, company, calendar::empty_date});
            t.commit();
        }
        settle_after_load(*conn);
    }
};

// `total` cards saved by `save` from two workstations, each on a connection
// of its own; false (and the benchmark failed) unless every card got a
// number of its own. The counts before and after are not timed.
bool from_two_workstations(benchmark::State& state, card_database& d, saves save, int total, lap& t) {
    db::connection_settings settings = d.conn->settings();
    settings.timeout_seconds = 60;
    auto count = [&](const char* what, const char* table = "tolid_generate") {
        return d.conn->scalar(QStringLiteral("SELECT count(") + QString::fromLatin1(what) + QStringLiteral(") FROM ") +
                              QString::fromLatin1(table))
            .toLongLong();
    };
    const qint64 before = count("*");
    const qint64 logged_before = count("*", "tolid_carbar_control");
    t.restart();
    std::atomic<int> failures = 0;
    auto workstation = [&](int index, int cards) {
        db::connection conn(settings, QStringLiteral("workstation%1").arg(index));
        conn.open_database(d.name, false);
        save(conn, index, cards, failures);
    };
    std::thread a(workstation, 1, total / 2);
    std::thread b(workstation, 2, total - total / 2);
    a.join();
    b.join();
    t.stop();
    const qint64 rows = count("*");
    return passed(state,
                  rows - before == total && count("DISTINCT serial") == rows &&
                      count("*", "tolid_carbar_control") - logged_before == total && failures == 0,
                  "two cards share a number, a card has no log row, or a save failed");
}

void two_workstations(benchmark::State& state) {
    const int total = bench_rows(1000);
    card_database& d = kept<card_database>();
    alternate(
        state, [&](lap& t) { return from_two_workstations(state, d, &window_saves, total, t); },
        [&](lap& t) { return from_two_workstations(state, d, &bare_saves, total, t); });
    state.counters["cards"] = total;
}
BENCHMARK(two_workstations)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
