// The secretary's book over TOLID_BENCH_ROWS day-sheet entries (200,000 by
// default: the four kinds spread evenly over a fiscal year, one company, 300
// partners and 12 projects) and a one-month range, as the book window
// computes it, in turn with the bare query of the same rows (the table's columns
// under the same range, in the same order, without the kind's text or the
// partner's mobile number), on the embedded database (or the server named by
// TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "automation/secretary/secretary_book.h"
#include "automation/secretary/secretary_tables.h"
#include "base_data/list_tables.h"
#include "bench_database.h"
#include "paired_rounds.h"
#include "main_window/lookup_lists.h"
#include "partners/person/person_use.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int company = 1;
constexpr int partners = 300;
constexpr int projects = 12;
const QString month_from = QStringLiteral("1403/07/01");
const QString month_to = QStringLiteral("1403/07/30");

int entries() { return bench_rows(200000); }

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("secretary_book_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        main_window::declare_main_window_tables(c);
        base_data::declare_base_data_tables(c);
        partners::declare_person_card_tables(c);
        automation::declare_secretary_tables(c);
        schema::ensure_schema(*conn, c);
        startup::login_state_mut().active_company = company;
        fill();
    }

    // Every fourth entry has no partner (a walk-in or an unknown caller);
    // the others name one of the partners, a subject and often a project.
    // Days run 1 to 30 in each of the twelve months, so each month holds a
    // twelfth of the entries.
    void fill() {
        db::transaction t(*conn);
        db::statement person(*conn, QStringLiteral("INSERT INTO file_person (company, serial, no_person, name, family, "
                                                   "laghab, mobile) VALUES (?, ?, 1, ?, ?, '', ?)"));
        for (int p = 1; p <= partners; ++p)
            person.exec({company, code(p), QStringLiteral("نام %1").arg(p), QStringLiteral("خانواده %1").arg(p),
                         QStringLiteral("0912%1").arg(p, 7, 10, QLatin1Char('0'))});
        db::statement project(*conn, QStringLiteral("INSERT INTO projeh (company, projeh_code, projeh_name) VALUES (?, ?, ?)"));
        for (int p = 1; p <= projects; ++p)
            project.exec({company, QStringLiteral("%1").arg(p, 3, 10, QLatin1Char('0')), QStringLiteral("پروژه %1").arg(p)});
        db::statement entry(*conn, QStringLiteral("INSERT INTO monshi_rozaneh (date, time, company, attach, person, "
                                                  "person_name, no_sanad, result, projeh) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QStringList subjects{QStringLiteral("پيگيري سفارش"), QStringLiteral("مالي"), QStringLiteral("فني"),
                                   QStringLiteral("فروش")};
        const int rows = entries();
        for (int i = 0; i < rows; ++i) {
            // Seven entries a day; a small run spreads its few over the year.
            const int day_of_year = rows >= 7 * 360 ? (i / 7) % 360 : (i * 7) % 360;
            const int p = 1 + (i * 37) % partners;
            const bool known = i % 4 != 0;
            entry.exec({QStringLiteral("1403/%1/%2")
                            .arg(1 + day_of_year / 30, 2, 10, QLatin1Char('0'))
                            .arg(1 + day_of_year % 30, 2, 10, QLatin1Char('0')),
                        QStringLiteral("%1:%2").arg(8 + i % 10).arg((i * 13) % 60, 2, 10, QLatin1Char('0')), company,
                        QStringLiteral("گفتگو درباره موضوع شماره %1").arg(i), known ? code(p) : QString(),
                        known ? QStringLiteral("خانواده %1 نام %1").arg(p) : QStringLiteral("مراجعه كننده %1").arg(i),
                        1 + i % 4, subjects[i % subjects.size()],
                        i % 3 == 0 ? QStringLiteral("%1").arg(1 + i % projects, 3, 10, QLatin1Char('0')) : QString()});
        }
        t.commit();
        settle_after_load(*conn);
    }

    static QString code(int partner) { return QStringLiteral("%1").arg(partner, 5, 10, QLatin1Char('0')); }
};

// A twelfth of the entries, give or take the month's share of the last week.
bool one_month(int found) { return found > 0 && std::abs(found - entries() / 12) <= 7 * 30; }

// The book as the window computes it, in turn with the bare query.
void secretary_book(benchmark::State& state) {
    db::connection& conn = *kept<bench_database>().conn;
    const ui::report_declaration book = automation::book_declaration();
    ui::report_filters f;
    f.set_text(QStringLiteral("mdate1"), month_from);
    f.set_text(QStringLiteral("mdate2"), month_to);
    const QString sql =
        QStringLiteral("SELECT date, time, company, attach, person, person_name, no_sanad, result, date_next, projeh, "
                       "center FROM monshi_rozaneh WHERE company = ? AND no_sanad <> 5 AND date >= ? AND date <= ? "
                       "ORDER BY ") +
        conn.sql().code(QStringLiteral("date")) + QStringLiteral(", ") + conn.sql().code(QStringLiteral("time"));
    alternate(
        state,
        [&] {
            const ui::report_results r = book.compute(f, conn);
            return passed(state, r.size() == 1 && one_month(r[0].record_count()),
                          "the book did not find the month's entries");
        },
        [&] {
            return passed(state, one_month(conn.query(sql, {company, month_from, month_to}).record_count()),
                          "the query did not find the month's entries");
        });
}
BENCHMARK(secretary_book)->Apply(in_rounds<10>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
