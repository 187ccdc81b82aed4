// The partner import of 20,000 partners (TOLID_BENCH_ROWS) with 100,000
// member, product, phone and index rows, read from a set of transfer files,
// in turn with bulk inserts of the same rows with prepared statements in one
// transaction, on the embedded database (or the server named by
// TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER). Both replace the target
// company's partners first.
#include "bench_database.h"
#include "paired_rounds.h"
#include "partners/partners_area.h"
#include "partners/legal/person_transfer.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "base_data/list_tables.h"

#include <QDir>

namespace {

constexpr int source_company = 1;
constexpr int target_company = 2;
int partners_count() { return bench_rows(20000); }
int detail_rows() { return 5 * partners_count(); }

struct bench_database : throwaway_database {
    schema::catalogue tables;
    partners::transfer::set_rows rows;

    bench_database() : throwaway_database(QStringLiteral("person_import_bench_db")) {
        startup::declare_startup_tables(tables);
        startup::declare_login_tables(tables);
        base_data::declare_base_data_tables(tables);
        partners::register_partners_area(tables);
        tables.add(schema::table(QStringLiteral("stock_part"))
                       .col(QStringLiteral("number"), db::types::varchar(20))
                       .col(QStringLiteral("company"), db::types::tinyint()));
        schema::ensure_schema(*conn, tables);
        startup::login_state_mut().active_company = target_company;
        fill();
        settle_after_load(*conn);
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("set"));
        QDir().mkpath(folder);
        partners::transfer::write_set(partners::transfer::read_for_export(*conn, tables, source_company, {}, {}),
                                      folder);
        rows = partners::transfer::read_set(folder);
    }

    void fill() {
        db::transaction t(*conn);
        db::statement person(*conn, QStringLiteral(
            "INSERT INTO file_person (serial, no_person, company, family, name, laghab, tabag, city, ostan, address, "
            "mobile, active, atabar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"));
        for (int i = 0; i < partners_count(); ++i) {
            const QString code = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            person.exec({code, 1 + i % 2, source_company, QStringLiteral("خانواده ") + QString::number(i),
                         QStringLiteral("نام"), QStringLiteral("آقاي"), QStringLiteral("طبقه ") + QString::number(i % 20),
                         QStringLiteral("شهر ") + QString::number(i % 50), QStringLiteral("استان ") + QString::number(i % 30),
                         QStringLiteral("خيابان اول پلاك ") + QString::number(i), QStringLiteral("0912000") + QString::number(i),
                         i * 10});
        }
        conn->exec(QStringLiteral("INSERT INTO stock_part (number, company) VALUES ('P1', ?), ('P2', ?)"),
                   {target_company, target_company});
        db::statement member(*conn, QStringLiteral("INSERT INTO file_person_member (serial, radif, company, name, family, tel) VALUES (?, 1, ?, 'm', 'f', '021')"));
        db::statement part(*conn, QStringLiteral("INSERT INTO file_person_part (serial, part, fee, attach, company) VALUES (?, 'P1', 700, 'x', ?)"));
        db::statement tel(*conn, QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, radif, company) VALUES (?, '02188', 'office', 0, ?)"));
        db::statement index(*conn, QStringLiteral("INSERT INTO file_shakhes (person, shakhes, description, company) VALUES (?, 's', 'd', ?)"));
        for (int i = 0; i < detail_rows() / 4; ++i) {
            const QString code = QStringLiteral("%1").arg(i % partners_count() + 1, 6, 10, QLatin1Char('0'));
            for (db::statement* s : {&member, &part, &tel, &index})
                s->exec({code, source_company});
        }
        t.commit();
    }
};

// The import of the set, in turn with the same rows, as the files hold
// them, inserted table by table.
void partner_import(benchmark::State& state) {
    bench_database& d = kept<bench_database>();
    auto imported = [&] {
        return d.conn->scalar(QStringLiteral("SELECT count(*) FROM file_person WHERE company = ?"), {target_company})
                   .toInt() == partners_count();
    };
    alternate(
        state,
        [&](lap& t) {
            partners::transfer::import_set(*d.conn, d.tables, target_company, d.rows,
                                           partners::transfer::mode::replace_all,
                                           partners::transfer::texts::replace_all_caption);
            t.stop();
            return passed(state, imported(), "the import did not bring every partner");
        },
        [&](lap& t) {
            db::transaction tx(*d.conn, db::transaction::write_lock);
            for (const partners::transfer::set_file& f : partners::transfer::person_set())
                d.conn->exec(QStringLiteral("DELETE FROM ") + f.table + QStringLiteral(" WHERE company = ?"), {target_company});
            for (std::size_t i = 0; i < d.rows.size(); ++i) {
                const db::xml_rowset& set = d.rows[i];
                QStringList names, marks;
                for (const auto& c : set.columns) {
                    names << c.name;
                    marks << QStringLiteral("?");
                }
                const int company_at = set.column_index(QStringLiteral("company"));
                db::statement insert(*d.conn, QStringLiteral("INSERT INTO ") + partners::transfer::person_set()[i].table +
                                                  QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                                                  QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                                                  QLatin1Char(')'));
                for (QVariantList row : set.rows) {
                    row[company_at] = target_company;
                    insert.exec(row);
                }
            }
            tx.commit();
            t.stop();
            return passed(state, imported(), "the bulk inserts did not bring every partner");
        });
}
BENCHMARK(partner_import)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
