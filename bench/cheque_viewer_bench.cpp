// Opening the received-cheque view on a document of TOLID_BENCH_ROWS cheques
// (1,000 by default) with five state-history rows each, a settled invoice
// per cheque and every eighth cheque handed on to a partner: the window's
// whole load up to its first paint (the settings row, the document through
// the family's list routine, the accounts and transferees, the cheque grid
// and its total, the first cheque's history, the four invoice grids, the
// referral chain, the window shown and painted; closing it is not timed),
// against the same reads as bare hand-written queries (the cheques joined
// with the names of their payer, transferees, centre and project, the
// accounts, one cheque's history, the
// settled invoices, the referrals) on the same indexes; on the embedded
// database (or the server named by TOLID_TEST_DB=postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER), in turn within each round.
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "startup/login_state.h"
#include "opening_rounds.h"
#include "viewers/cash/cash_tables.h"
#include "viewers/cash/nagad_sanad_res_check_view.h"
#include "bare_table.h"
#include "viewer_bench_database.h"
#include "widget_bench_main.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <memory>

namespace {

constexpr int company = 1;
constexpr qint64 document = 12;
constexpr int accounts = 20;
constexpr int partners = 50;

int cheques() { return bench_rows(1000); }

QString cheque_number(int i) { return QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')); }

struct bench_database : viewer_bench_database {
    bench_database()
        : viewer_bench_database(QStringLiteral("cheque_viewer_bench_db"), company, [](schema::catalogue& c) {
            using namespace db::types;
            viewers::cash::declare_cash_tables(c);
            // The transferee; in the program the partners' code change declares it.
            c.add(schema::table(QStringLiteral("nagad_sanad")).col(QStringLiteral("person_trans"), varchar(10), QString()));
            // The partners' key the program declares with the secretary's book.
            c.add(schema::table(QStringLiteral("file_person"))
                      .idx(QStringLiteral("company_serial"), {QStringLiteral("company"), QStringLiteral("serial")}));
          }) {
        fill();
    }

    void fill() {
        db::transaction t(*conn);
        db::statement person(*conn, QStringLiteral("INSERT INTO file_person (serial, family, name, laghab, no_person, "
                                                   "company) VALUES (?, ?, ?, '', 1, ?)"));
        for (int i = 1; i <= partners; ++i)
            person.exec({QStringLiteral("P%1").arg(i), QStringLiteral("خانواده %1").arg(i), QStringLiteral("نام"), company});
        db::statement bank(*conn, QStringLiteral("INSERT INTO nagad_bank (serial, bank, shoab, num_hasab, no_hasab, "
                                                 "company) VALUES (?, ?, ?, ?, 1, ?)"));
        for (int i = 1; i <= accounts; ++i)
            bank.exec({i, QStringLiteral("ملت"), QStringLiteral("شعبه %1").arg(i), QString::number(1000 + i), company});
        db::statement cheque(
            *conn, QStringLiteral("INSERT INTO nagad_sanad (serial, no_sanad, company, date, person, pos, barg, radif, "
                                  "check_hasab, resead_date, money_res, situation, situation_date, bank, bank_hasab, "
                                  "person_trans, ") +
                       db::identifier(QStringLiteral("no")) +
                       QStringLiteral(", final) VALUES (?, 3, ?, '1403/01/10', 'P1', 1, 4, ?, ?, '1403/03/01', ?, ?, "
                                      "'1403/01/12', ?, 'ملت', ?, 'چک', '1')"));
        db::statement history(*conn, QStringLiteral("INSERT INTO nagad_sanad_situation (company, serial, check_hasab, "
                                                    "radif, situation_code, situation_name, date, bank, hasab) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, '1403/01/12', ?, ?)"));
        db::statement invoice(*conn, QStringLiteral("INSERT INTO nagad_sanad_factor (serial, no_sanad, number_check, "
                                                    "forosh, kharid, amount, vagozar, company) "
                                                    "VALUES (?, 3, ?, ?, ?, 700, ?, ?)"));
        for (int i = 1; i <= cheques(); ++i) {
            const int state = i % 8 + 1;
            const bool handed_on = i % 8 == 0;
            const QString number = cheque_number(i);
            cheque.exec({document, company, i, number, 100000 * i, state, i % accounts + 1,
                         handed_on ? QStringLiteral("P%1").arg(i % partners + 1) : QString()});
            for (int h = 1; h <= 5; ++h)
                history.exec({company, document, number, h, h, QStringLiteral("وضعيت %1").arg(h), i % accounts + 1,
                              h == 5 ? i : 0});
            invoice.exec({document, number, i % 2 ? QStringLiteral("F%1").arg(i) : QString(),
                          i % 2 ? QString() : QString::number(i), handed_on ? 1 : 0, company});
        }
        conn->exec(QStringLiteral("INSERT INTO dabir_auto_arja (") + db::identifier(QStringLiteral("no")) +
                       QStringLiteral(", company, daftar_num, inbox, faras, mahal, zaman_arja) "
                                      "VALUES (16, ?, ?, 41, 'A', 'B', '1403/01/06  10:00:00')"),
                   {company, document});
        t.commit();
        settle_after_load(*conn);
    }
};

bench_database& database() { return kept<bench_database>(); }

// The view opened as the user opens it: made, shown, and back in the event
// loop until its cheque grid is painted.
std::unique_ptr<viewers::cash::nagad_sanad_res_check_view> open_view(const browse::prompts& quiet) {
    startup::to_show().res_check_to_show = double(document);
    auto v = std::make_unique<viewers::cash::nagad_sanad_res_check_view>(database().conn.get(), quiet);
    auto* painted = new paint_count(v->SSDBGrid1->viewport());
    painted->setObjectName(QStringLiteral("painted"));
    v->show();
    settle();
    return v;
}

// Untimed: whether the opening painted every cheque and showed the total,
// and whether the first cheque's history is there when the user opens its
// page (the page is filled then, not at the opening). False (and the
// benchmark failed) otherwise.
bool opened_whole(benchmark::State& state, viewers::cash::nagad_sanad_res_check_view& v) {
    const auto* painted = v.SSDBGrid1->viewport()->findChild<paint_count*>(QStringLiteral("painted"));
    const bool painted_rows = painted && painted->painted > 0;
    v.SSTab2->setCurrentIndex(2);
    if (v.SSDBGrid1->data_row_count() != cheques() || !v.SSDBGrid2 || v.SSDBGrid2->data_row_count() != 5 ||
        v.sum_money->text().isEmpty() || !painted_rows) {
        state.SkipWithError("the view did not paint every cheque, the first one's history and the total");
        return false;
    }
    return true;
}

// Closing a view is no part of its opening.
void close_view(std::unique_ptr<viewers::cash::nagad_sanad_res_check_view> v) {
    v.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The same reads by hand: the cheques joined with the names of their payer,
// transferees, centre and project, the accounts, one cheque's history, the
// settled invoices, the referrals; the cheques then shown in a bare grid,
// its first page painted.
bool run_bare_queries(benchmark::State& state) {
    db::connection& conn = *database().conn;
    const db::row_set lines = conn.query(
        QStringLiteral("SELECT s.*, p.family, p.name, p.laghab, payer.family, payer.name, ce.center_name, "
                       "pr.projeh_name FROM nagad_sanad s "
                       "LEFT JOIN file_person p ON p.company = s.company AND p.serial = s.person_trans "
                       "LEFT JOIN file_person payer ON payer.company = s.company AND payer.serial = s.person "
                       "LEFT JOIN center ce ON ce.company = s.company AND ce.center_code = s.center "
                       "LEFT JOIN projeh pr ON pr.company = s.company AND pr.projeh_code = s.projeh "
                       "WHERE s.company = ? AND s.no_sanad = 3 AND s.serial = ? ORDER BY s.radif"),
        {company, document});
    const db::row_set banks =
        conn.query(QStringLiteral("SELECT serial, bank, shoab, num_hasab FROM nagad_bank WHERE company = ?"), {company});
    const db::row_set history = conn.query(
        QStringLiteral("SELECT situation_name, date, bank, sorat_bank, hasab FROM nagad_sanad_situation "
                       "WHERE company = ? AND serial = ? AND check_hasab = ? ORDER BY radif"),
        {company, document, cheque_number(1)});
    const db::row_set invoices =
        conn.query(QStringLiteral("SELECT forosh, kharid, number_check, amount, vagozar FROM nagad_sanad_factor "
                                  "WHERE company = ? AND serial = ? AND no_sanad = 3"),
                   {company, document});
    const db::row_set chain =
        conn.query(QStringLiteral("SELECT faras, zaman_arja, mahal, pasokh, zaman_pasokh, person_pasokh, ok FROM "
                                  "dabir_auto_arja WHERE company = ? AND ") +
                       db::identifier(QStringLiteral("no")) + QStringLiteral(" = 16 AND daftar_num = ?"),
                   {company, document});
    if (lines.record_count() != cheques() || history.record_count() != 5 || invoices.record_count() != cheques() ||
        banks.record_count() != accounts || chain.record_count() != 1) {
        state.SkipWithError("the queries did not find every row");
        return false;
    }
    return passed(state, bare_rows_shown(lines), "the bare grid was never painted");
}

void opening_against_query(benchmark::State& state) {
    database();
    const browse::prompts quiet = quiet_prompts();
    opening_rounds(
        state, [&] { return run_bare_queries(state); }, [&] { return open_view(quiet); },
        [&](std::unique_ptr<viewers::cash::nagad_sanad_res_check_view> v) {
            if (!opened_whole(state, *v))
                return false;
            close_view(std::move(v));
            return true;
        });
}
BENCHMARK(opening_against_query)->Apply(in_rounds<40>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
