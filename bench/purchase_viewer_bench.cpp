// Opening the purchase invoice view on an invoice of TOLID_BENCH_ROWS lines
// (1,000 by default; every other part subject to the value-added tax, a tax
// addition and a deduction applied): the window's whole load (settings rows,
// the document, its serials and additions, the totals with their part and
// definition look-ups, the histories, the grids filled, the window shown and
// painted), against the bare routine sale_list_book for the invoice, and
// against the hand-written statements of every row and column the opening
// reads, straight on the driver; on the embedded database (or the server
// named by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and
// TOLID_TEST_PGUSER). Each baseline in turn with the opening, a pair a
// round.
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "schema/sale_book_routines.h"
#include "startup/login_state.h"
#include "opening_rounds.h"
#include "viewers/purchase/kharid_sanad_view.h"
#include "viewers/purchase/purchase_viewer_tables.h"
#include "bare_table.h"
#include "viewer_bench_database.h"
#include "widget_bench_main.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSqlQuery>

#include <array>

namespace {

constexpr int company = 1;
constexpr qint64 invoice = 77;

int lines() { return bench_rows(1000); }

struct bench_database : viewer_bench_database {
    bench_database()
        : viewer_bench_database(QStringLiteral("purchase_viewer_bench_db"), company, [](schema::catalogue& c) {
            viewers::purchase::declare_purchase_viewer_tables(c);
            add_administrator_indexes(c);
          }) {
        fill();
    }

    // What an administrator adds for reading one document's lines and
    // serials in their order, its partner and store names, and its histories.
    static void add_administrator_indexes(schema::catalogue& c) {
        auto index = [&c](const char* table, const char* name, std::initializer_list<const char*> columns) {
            QStringList names;
            for (const char* column : columns)
                names << QString::fromLatin1(column);
            c.add(schema::table(QString::fromLatin1(table)).idx(QString::fromLatin1(name), names));
        };
        index("sale_book_radif", "document_lines", {"company", "no_sanad", "serial", "radif"});
        index("sale_book_serial", "document_serials", {"company", "no_sanad", "serial", "radif_sale", "radif"});
        index("file_person", "company_serial", {"company", "serial"});
        index("stock_stock", "company_serial", {"company", "serial"});
        index("dabir_auto_arja", "document_referrals", {"company", "no", "daftar_num", "zaman_arja"});
        index("kharid_sanad_save", "document_saves", {"company", "no_sanad", "sanad", "datetime"});
    }

    void fill() {
        db::transaction t(*conn);
        conn->exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company, factor, date, final, person, "
                                  "person_sale, stock) VALUES (?, 2, ?, 'F1', '1403/01/05', 0, 'P1', '', 'S1')"),
                   {invoice, company});
        db::statement part(*conn, QStringLiteral("INSERT INTO stock_part (number, name, company, arzesh) VALUES (?, ?, ?, ?)"));
        db::statement line(*conn, QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, radif, part, "
                                                 "center, quantity, fee, amount) VALUES (?, 2, ?, ?, ?, '', ?, 1000, ?)"));
        db::statement serial(*conn, QStringLiteral("INSERT INTO sale_book_serial (company, no_sanad, serial, part, "
                                                   "radif_sale, radif, serial_in) VALUES (?, 2, ?, ?, ?, 1, ?)"));
        for (int i = 1; i <= lines(); ++i) {
            const QString code = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
            part.exec({code, QStringLiteral("كالا %1").arg(i), company, i % 2});
            line.exec({invoice, company, i, code, QStringLiteral("%1.5").arg(i), QStringLiteral("%1500").arg(i)});
            serial.exec({company, invoice, code, i, QStringLiteral("IN%1").arg(i)});
        }
        conn->exec(QStringLiteral("INSERT INTO sale_add_menus (company, serial, name, percent_add, no_add, arzesh) "
                                  "VALUES (?, '1', 'ارزش افزوده', 9, 1, 1), (?, '2', 'تخفيف', 2, 0, 0)"),
                   {company, company});
        conn->exec(QStringLiteral("INSERT INTO sale_sanad_add_menus (factor, serial, no_sanad, amount, tik, company) "
                                  "VALUES (?, '1', 2, 0, 0, ?), (?, '2', 2, 0, 0, ?)"),
                   {invoice, company, invoice, company});
        t.commit();
        settle_after_load(*conn);
    }
};

bench_database& database() { return kept<bench_database>(); }

// The view opened as the user opens it: made, shown, and back in the event
// loop until the first rows and the totals are painted. Null (and the
// benchmark failed) when it did not paint every line's count and its totals.
std::unique_ptr<viewers::purchase::kharid_sanad_view> open_view(benchmark::State& state,
                                                                const browse::prompts& quiet) {
    startup::to_show().kharid_sanad_to_show = double(invoice);
    auto v = std::make_unique<viewers::purchase::kharid_sanad_view>(database().conn.get(), quiet);
    paint_count rows_painted(v->SSDBGRID1->viewport()), totals_painted(v->sums.sum_arzesh);
    v->show();
    QCoreApplication::processEvents();
    v->SSDBGRID1->viewport()->removeEventFilter(&rows_painted);
    v->sums.sum_arzesh->removeEventFilter(&totals_painted);
    if (v->SSDBGRID1->data_row_count() != lines() || v->sums.sum_arzesh->text().isEmpty() ||
        rows_painted.painted == 0 || totals_painted.painted == 0) {
        state.SkipWithError("the view did not paint its lines and its totals");
        return nullptr;
    }
    return v;
}

// Closing a view is no part of its opening.
void close_view(std::unique_ptr<viewers::purchase::kharid_sanad_view> v) {
    v.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The listing routine read whole for the document: every line with
// the head's columns and names repeated on it, each name a subquery of its
// own. The view reads the head once and the lines without it, so this
// baseline does more work than the view and is slower by design; the
// honest pair is opening_against_hand_reads.
bool run_bare_query(benchmark::State& state) {
    db::condition c;
    c.add(QStringLiteral("sr.quantity > 0")).equal(QStringLiteral("s.no_sanad"), 2).equal(QStringLiteral("s.serial"), invoice);
    const db::row_set rows = schema::sale_list_book(*database().conn, c, company);
    if (rows.record_count() != lines()) {
        state.SkipWithError("the query did not find every line");
        return false;
    }
    // The lines shown as the view shows them, by the bare grid.
    return passed(state, bare_rows_shown(rows), "the bare grid was never painted");
}

// The rows and columns the opening reads, written by hand and read by the
// bare driver: the two settings rows, the head once with its partner, agent
// and store names, the lines' own columns with their part names, their
// serials, the tax marks of the parts they name, the additions with their
// definitions, the definitions' marks, the referral chain and the save
// history. Each statement is prepared once and run every round.
class hand_reads {
public:
    explicit hand_reads(db::connection& conn) {
        // A partner's name as the head shows it: family, name and title
        // trimmed and joined by single blanks; '' where the code names nobody.
        auto partner_name = [](const char* p) {
            return QStringLiteral("CASE WHEN %1.serial IS NULL THEN '' ELSE trim(coalesce(%1.family, '')) || ' ' || "
                                  "trim(coalesce(%1.name, '')) || ' ' || trim(coalesce(%1.laghab, '')) END")
                .arg(QLatin1String(p));
        };
        const QString statements[] = {
            QStringLiteral("SELECT * FROM kharid_setup WHERE company = ?"),
            QStringLiteral("SELECT * FROM stock_setup WHERE company = ?"),
            QStringLiteral("SELECT s.taxid, s.serial, s.factor, s.date, s.attach, s.final, s.in_out, s.control_green, "
                           "s.control_red, ") +
                partner_name("p") + QStringLiteral(", ") + partner_name("a") +
                QStringLiteral(", coalesce(st.name, ''), s.moein, s.name_driver, s.car_driver, s.num_distribute, "
                               "s.date_distribute, s.date_pool, s.num_gomrok, s.num_barnameh, s.nasab, s.batel, "
                               "s.no_sanad, s.by_pass, s.hasab, s.sanad_stock "
                               "FROM sale_book s "
                               "LEFT JOIN file_person p ON p.company = s.company AND p.serial = s.person "
                               "LEFT JOIN file_person a ON a.company = s.company AND a.serial = s.person_sale "
                               "LEFT JOIN stock_stock st ON st.company = s.company AND st.serial = s.stock "
                               "WHERE s.company = ? AND s.no_sanad = 2 AND s.serial = ? AND EXISTS (SELECT 1 FROM "
                               "sale_book_radif sr WHERE sr.company = s.company AND sr.no_sanad = s.no_sanad "
                               "AND sr.serial = s.serial AND sr.quantity > 0) LIMIT 1"),
            QStringLiteral("SELECT sr.radif, sr.part, coalesce(p.name, ''), sr.quantity, sr.carton, sr.fee, sr.amount, "
                           "sr.request_number, sr.center, sr.projeh, sr.expire_date, sr.tolid_date, sr.lot_number, "
                           "sr.dollar, sr.no_dollar, sr.dollar_convert, sr.gharar, sr.dabir, sr.no_dabir, sr.dish, "
                           "sr.dish_serial, sr.description FROM sale_book_radif sr "
                           "LEFT JOIN stock_part p ON p.company = sr.company AND p.number = sr.part "
                           "WHERE sr.company = ? AND sr.no_sanad = 2 AND sr.serial = ? AND sr.quantity > 0 "
                           "ORDER BY sr.radif"),
            QStringLiteral("SELECT part, radif_sale, serial_in, serial_out, date1, date2, attach FROM sale_book_serial "
                           "WHERE company = ? AND no_sanad = 2 AND serial = ? ORDER BY radif_sale, radif"),
            QStringLiteral("SELECT number, arzesh FROM stock_part WHERE company = ? AND number IN (SELECT part FROM "
                           "sale_book_radif WHERE company = ? AND no_sanad = 2 AND serial = ? AND quantity > 0)"),
            QStringLiteral("SELECT s.tik, s.amount, a.name, a.serial, a.percent_add, a.num_add, a.no_add, a.arzesh, "
                           "a.mabna, a.mabna_takhfif, a.takhfif FROM sale_sanad_add_menus s JOIN sale_add_menus a "
                           "ON a.company = s.company AND a.serial = s.serial "
                           "WHERE s.company = ? AND s.no_sanad = 2 AND s.factor = ?"),
            QStringLiteral("SELECT serial, arzesh FROM sale_add_menus WHERE company = ?"),
            QStringLiteral("SELECT faras, zaman_arja, mahal, pasokh, zaman_pasokh, person_pasokh, ok FROM "
                           "dabir_auto_arja WHERE company = ? AND \"no\" = 21 AND daftar_num = ? ORDER BY zaman_arja"),
            QStringLiteral("SELECT carbar, amal, datetime FROM kharid_sanad_save WHERE company = ? AND no_sanad = 15 "
                           "AND sanad = ? ORDER BY datetime"),
        };
        const QVariantList company_only{company}, document{company, invoice}, codes{company, company, invoice};
        const QVariantList* values[] = {&company_only, &company_only, &document, &document, &document,
                                        &codes,        &document,     &company_only, &document, &document};
        for (std::size_t i = 0; i < reads_.size(); ++i) {
            reads_[i].query = QSqlQuery(conn.handle());
            reads_[i].query.setForwardOnly(true);
            reads_[i].query.prepare(statements[i]);
            reads_[i].values = *values[i];
        }
    }

    // False (and the benchmark failed) when a statement failed, or the
    // head's and the lines' reads did not find the document and every line.
    bool run(benchmark::State& state) {
        for (std::size_t i = 0; i < reads_.size(); ++i) {
            QSqlQuery& q = reads_[i].query;
            for (int v = 0; v < reads_[i].values.size(); ++v)
                q.bindValue(v, reads_[i].values.at(v));
            if (!q.exec()) {
                state.SkipWithError("a hand-written read failed");
                return false;
            }
            int rows = 0;
            if (i == lines_read) {
                line_texts = texts_to_end(q);
                rows = static_cast<int>(line_texts.size());
            } else {
                rows = read_to_end(q);
            }
            if ((i == head_read && rows != 1) || (i == lines_read && rows != lines())) {
                state.SkipWithError("the hand-written reads did not find every line");
                return false;
            }
        }
        // The lines shown as the view shows them, by the bare grid.
        return passed(state, bare_table_view(line_texts), "the bare grid was never painted");
    }

private:
    static constexpr std::size_t head_read = 2, lines_read = 3;
    struct read {
        QSqlQuery query;
        QVariantList values;
    };
    std::array<read, 10> reads_;
    std::vector<QStringList> line_texts;
};

void opening_against_query(benchmark::State& state) {
    database();
    const browse::prompts quiet = quiet_prompts();
    opening_rounds(
        state, [&] { return run_bare_query(state); }, [&] { return open_view(state, quiet); },
        [](std::unique_ptr<viewers::purchase::kharid_sanad_view> v) {
            close_view(std::move(v));
            return true;
        });
}
BENCHMARK(opening_against_query)->Apply(in_rounds<40>);

void opening_against_hand_reads(benchmark::State& state) {
    database();
    const browse::prompts quiet = quiet_prompts();
    hand_reads reads(*database().conn);
    opening_rounds(
        state, [&] { return reads.run(state); }, [&] { return open_view(state, quiet); },
        [](std::unique_ptr<viewers::purchase::kharid_sanad_view> v) {
            close_view(std::move(v));
            return true;
        });
}
BENCHMARK(opening_against_hand_reads)->Apply(in_rounds<40>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
