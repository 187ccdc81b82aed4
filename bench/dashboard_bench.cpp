// The management dashboard over TOLID_BENCH_ROWS partners (10,000 by
// default) of one company: twenty invoices each (200,000: half sales, half
// purchases, half of them open), a receipt or payment allocated to every
// other open invoice (a tenth of them cheques still to be cashed or still
// out), a return now and then, some of them settled; a detail account per
// partner with its voucher lines, twelve bank accounts the cash documents
// name, a year of payroll and a few products with a card. The window's own
// computation of the customers' and suppliers' panels, and the whole opening
// of the window to every panel filled, each against the bare side: the
// hand-written statements a report of the same figures would run on the
// declared indexes, made into the same texts and put into bare table models
// under plain views. On the embedded database, or the server named by
// TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER. The
// two sides in turn, a pair a round, after a round of each not counted.
#include "bare_table.h"
#include "bench_database.h"
#include "event_loop_stall.h"
#include "main_window/lookup_lists.h"
#include "paired_rounds.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/number_format.h"
#include "platform/text/persian_date.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/accounting_routines.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "viewers/accounting/dashboard.h"
#include "viewers/accounting/dashboard_figures.h"
#include "opening_rounds.h"
#include "widget_bench_main.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHash>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Written into each row that fill inserts and bound in the bare reads, while the login state
// carries it to the window. The two sides can only agree while they use this one number.
constexpr int company = 1;
// settle spreads the cash documents over serials 1 to 12 with this count, and fill makes the
// accounts with the same serials, so that each document finds its account.
constexpr int banks = 12;
// Year, month and day are zero-padded, so comparing these dates as text agrees with the calendar.
// The invoices of 1403/05/10 and the cash documents of 1403/06/01 both fall before it, so the date
// conditions drop none of the filled rows.
const QString cut_off = QStringLiteral("1403/12/29");
// The same name goes into carbar and into the login state. The bare company list joins on it, so a
// different name in one place would leave that list empty.
const QString user = QStringLiteral("bench");

// Bounds the fill and is also what the partner panels are checked against. That works because fill
// leaves every partner with open sales and open purchases, so each partner must have a row in both
// panels.
int partners() { return bench_rows(10000); }

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("dashboard_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        main_window::declare_main_window_tables(c);
        schema::declare_accounting_tables(c);
        // The program's whole schema keys the partners by company and code;
        // of its areas this one declares only the dashboard's, so the key is
        // declared here.
        c.add(schema::table(QStringLiteral("file_person"))
                  .col(QStringLiteral("company"), db::types::tinyint())
                  .col(QStringLiteral("serial"), db::types::varchar(10))
                  .idx(QStringLiteral("company_serial"), {QStringLiteral("company"), QStringLiteral("serial")}));
        // All the declarations have to be in the catalogue before this call, and the call has to
        // come before fill, which inserts into those tables.
        schema::ensure_schema(*conn, c);
        // Shared state of the whole process. It is set before a window is made, and read_bare
        // later takes the fiscal year back from it to look for the next year's database.
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.active_user_name = user;
        s.login_date = cut_off;
        // Two years of this run's own, whose second (the next year, which
        // would add its allocations and returns) has no database.
        s.fiscal_year = QString::number(held_years::hold_free(2, conn->settings()));
        s.layout_report_folder = dir.path();
        fill();
    }

    // Inserts everything in one transaction with prepared statements. The amounts follow from the
    // loop counters alone, with nothing random, so two runs with the same number of partners hold
    // the same figures.
    void fill() {
        db::transaction t(*conn);
        const QString date = db::identifier(QStringLiteral("date"));
        conn->exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (?, ?)"), {company, QStringLiteral("شركت")});
        conn->exec(QStringLiteral("INSERT INTO carbar (serial, name, company, active) VALUES (1, ?, ?, 0)"), {user, company});
        db::statement person(*conn, QStringLiteral("INSERT INTO file_person (serial, family, name, laghab, no_person, "
                                                   "company) VALUES (?, ?, ?, '', ?, ?)"));
        // Each invoice carries a maliat of 10 and zero in the other four deduction columns. A
        // partner's five open sales therefore give 50 as the deductions that bare_partners takes
        // off the balance.
        db::statement invoice(*conn, QStringLiteral("INSERT INTO sale_book (serial, no_sanad, factor, person, "
                                                    "sum_amount_f, sum_amount, car, bimeh, maliat, pish, menus, ") +
                                         date +
                                         QStringLiteral(", final, batel, money_ok, taxid, company) VALUES "
                                                        "(?, ?, ?, ?, ?, ?, 0, 0, 10, 0, 0, '1403/05/10', 1, 0, ?, ?, ?)"));
        // check_hasab is the constant 'C' here, as is number_check in the allocation below. The
        // join in bare_partners compares the two besides serial, no_sanad and company, so changing
        // only one of them would lose the allocations.
        db::statement cash(*conn, QStringLiteral("INSERT INTO nagad_sanad (serial, no_sanad, check_hasab, situation, batel, "
                                                 "final, radif, bank, person, money_res, money_pay, resead_date, ") +
                                      date +
                                      QStringLiteral(", company) VALUES (?, ?, 'C', ?, 0, '1', 1, ?, ?, ?, ?, "
                                                     "'1403/07/01', '1403/06/01', ?)"));
        // The year column is set to 0, which is the value bare_partners asks for, and vagozar is 0
        // as well.
        db::statement allocated(*conn, QStringLiteral("INSERT INTO nagad_sanad_factor (serial, no_sanad, number_check, "
                                                      "amount, ") +
                                           db::identifier(QStringLiteral("year")) +
                                           QStringLiteral(", no_kharid_forosh, vagozar, forosh, kharid, company) VALUES "
                                                          "(?, ?, 'C', ?, 0, ?, 0, ?, ?, ?)"));
        db::statement account(*conn, QStringLiteral("INSERT INTO hasab_hasab (company, number, number5, name, level_hasab, "
                                                    "person) VALUES (?, ?, ?, ?, 5, ?)"));
        db::statement voucher(*conn, QStringLiteral("INSERT INTO hasab_sanad (serial, paygir, company, final) VALUES "
                                                    "(?, ?, ?, ?)"));
        db::statement line(*conn, QStringLiteral("INSERT INTO hasab_sanad_radif (serial, company, radif, number5, debit, "
                                                 "credit) VALUES (?, ?, ?, ?, ?, ?)"));
        // serial numbers sales, purchases and returns in one run, and document numbers the cash
        // documents of all kinds. Partners 1 to 5 use invoice serials 1 to 100, so the first
        // return, that of partner 5, gets 101.
        qint64 serial = 0, document = 0;
        // A cash document of `kind` allocated to an invoice, by its factor
        // (a sale's) or its serial (a purchase's).
        auto settle = [&](int kind, int situation, const QString& code, qint64 amount, const QString& forosh,
                          qint64 kharid, int no_kharid_forosh) {
            // Cash document and allocation get the same number and kind, which is how they are
            // joined later.
            const qint64 d = ++document;
            // Decides which money column is filled: kinds 1 and 3 put the amount in money_res, the
            // others in money_pay, and the other column gets 0.
            const bool received = kind == 1 || kind == 3;
            // The remainder runs from 0 to 11 and the added 1 makes it an account's serial:
            // document 11 goes to account 12, document 12 to account 1.
            cash.exec({d, kind, situation, d % banks + 1, code, received ? amount : 0, received ? 0 : amount, company});
            allocated.exec({d, kind, amount, no_kharid_forosh, forosh, kharid, company});
        };
        for (int p = 1; p <= partners(); ++p) {
            // The code is what the invoices, cash documents and detail account carry as person.
            // The number in the family name makes each name distinct, so the panels' order by name
            // has no ties.
            const QString code = QStringLiteral("P%1").arg(p);
            person.exec({code, QStringLiteral("خانواده %1").arg(p), QStringLiteral("نام"), p, company});
            for (int i = 0; i < 20; ++i) {
                // Even i makes a sale (1) and odd i a purchase (2), ten of each per partner.
                const int kind = i % 2 ? 2 : 1;
                const qint64 s = ++serial;
                const QString factor = QStringLiteral("F%1").arg(s);
                // Holds the value for money_ok, so 0 is the open invoice and 1 the settled one.
                // Open are i = 0, 4, 8, 12 and 16 among the sales, together 5040, and i = 1, 5, 9,
                // 13 and 17 among the purchases, together 5045.
                const int open = i % 4 < 2 ? 0 : 1;
                invoice.exec({s, kind, factor, code, 1000 + i, 900 + i, open,
                              i % 3 ? QString() : QStringLiteral("TX%1").arg(s), company});
                // Of the open invoices this takes i = 0, 8 and 16 for sales and 1, 9 and 17 for
                // purchases. Three allocations of 300 make 900 on each side of a partner. The rest
                // stay without one, so the bare statement's left side has unallocated invoices
                // too.
                if (open == 0 && i % 8 < 2) {
                    // Every tenth a cheque: received and not yet cashed, or
                    // paid and still out.
                    const bool cheque = (document + 1) % 10 < 2;
                    // A sale's receipt is kind 3 whichever way the test falls. Situation 1 puts it
                    // among the cheques still to be cashed and 3 keeps it out of that panel, while
                    // both count as received in the balance. A purchase changes its kind instead,
                    // 4 for a cheque and 2 otherwise, and both count as paid.
                    if (kind == 1)
                        settle(3, cheque ? 1 : 3, code, 300, factor, 0, 0);
                    else
                        settle(cheque ? 4 : 2, 0, code, 300, QString(), s, 0);
                }
            }
            // A return now and then, every other one settled in cash.
            if (p % 5 == 0) {
                const qint64 s = ++serial;
                const QString factor = QStringLiteral("R%1").arg(s);
                // The return is stored with negative amounts and stays open, money_ok being 0.
                // bare_partners takes the absolute value of the sum, and the totals do the same.
                invoice.exec({s, 7, factor, code, -100, -90, 0, QString(), company});
                // The -1 marks the allocation as one to a return. The bare statement asks for it
                // on kind 7, so with 0 here the 60 would not be counted.
                if (p % 10 == 0)
                    settle(2, 0, code, 60, factor, 0, -1);
            }
            // The partner's detail account, on a final voucher of every ten
            // partners; every hundred partners a voucher not final yet.
            const QString number = QStringLiteral("5%1").arg(p, 6, 10, QLatin1Char('0'));
            // number and number5 are the same text, the digit 5 and the partner padded to six
            // places: partner 42 has 5000042.
            account.exec({company, number, number, QStringLiteral("حساب %1").arg(p), code});
            // Partners 1 to 10 share voucher 1, partners 11 to 20 voucher 2. The header is
            // inserted with the first partner of each ten.
            const qint64 v = (p - 1) / 10 + 1;
            if (p % 10 == 1)
                voucher.exec({v, v, company, QStringLiteral("1")});
            // Line numbers 2p and 2p + 1 cannot meet within a voucher shared by ten partners. The
            // debit, 500 to 506, exceeds the credit, 400 to 410, for every partner, so all the
            // detail accounts end with a debit balance.
            line.exec({v, company, 2 * p, number, 500 + p % 7, 0});
            line.exec({v, company, 2 * p + 1, number, 0, 400 + p % 11});
            if (p % 100 == 0) {
                // The offset of a million keeps these serials away from the vouchers of ten
                // partners, which reach only 1000 at the default size. The 99 on it must not show
                // in the details panel, which reads final vouchers only.
                voucher.exec({1000000 + p, 1000000 + p, company, QStringLiteral("0")});
                line.exec({1000000 + p, company, 1, number, 99, 0});
            }
        }
        for (int b = 1; b <= banks; ++b)
            conn->exec(QStringLiteral("INSERT INTO nagad_bank (serial, bank, shoab, num_hasab, first_inventory, company) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {b, QStringLiteral("بانک %1").arg(b), QStringLiteral("شعبه %1").arg(b),
                        QStringLiteral("%1").arg(1000 + b), 100000 * b, company});
        db::statement payroll(*conn, QStringLiteral("INSERT INTO person_hogog (company, mah_number, person, sum_maliat, "
                                                    "bimeh23, bimeh7, sum_add_work, sum_adding, khales) VALUES "
                                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // 200 employees by 12 months make 2,400 rows. The payroll count is one of rows, not of
        // distinct people, so the year shows 2,400 and each month 200.
        for (int e = 1; e <= 200; ++e)
            for (int m = 1; m <= 12; ++m)
                payroll.exec({company, m, QStringLiteral("E%1").arg(e), 10 + e % 3, 230, 70, 5 * m, 40, 1000 + e});
        for (int part = 1; part <= 50; ++part) {
            conn->exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit) VALUES (?, ?, ?, 'عدد')"),
                       {company, QStringLiteral("K%1").arg(part), QStringLiteral("محصول %1").arg(part)});
            conn->exec(QStringLiteral("INSERT INTO tolid_generate (company, part) VALUES (?, ?)"),
                       {company, QStringLiteral("K%1").arg(part)});
        }
        // The commit has to come first, since PostgreSQL refuses VACUUM inside a transaction
        // block. The statistics gathered next then describe the filled tables, and both sides are
        // planned on them.
        t.commit();
        if (conn->kind() == db::backend::postgres)
            conn->exec_direct(QStringLiteral("VACUUM ANALYZE"));
        else
            conn->exec_direct(QStringLiteral("ANALYZE"));
    }
};

db::connection& database() { return *kept<bench_database>().conn; }

// A sum over no rows, or the empty side of a LEFT JOIN, comes back as null. Taking it as zero lets
// the balances be worked out without a test at each term.
db::decimal amount(const QVariant& v) { return v.isNull() ? db::decimal() : db::decimal::from_variant(v); }
// The panels and totals use this pattern, the payroll panels the one of with_zero. The choice
// matters because same_figures compares finished texts and not numbers.
QString grouped(const db::decimal& d) { return report::format_decimal(d, QStringLiteral("###,###")); }
QString with_zero(const db::decimal& d) { return report::format_decimal(d, QStringLiteral("###,##0")); }
QString text(const QVariant& v) { return v.toString(); }

// The bare reads of the window's figures, each panel's rows as its grid
// shows them.
struct bare_figures {
    // The order of texts within a row is the order of the grid's columns, and same_figures
    // compares them as they stand. companies and products are different: only their names go into
    // a list, and only their row counts are compared.
    std::vector<QStringList> companies, products, details, received, paid, payroll, months, sales, purchases, banks,
        customers, suppliers;
    // Eight texts in pairs, with tax and then before it: sales, sale returns, purchases, purchase
    // returns. The boxes in same_figures are listed in this order.
    QStringList totals;
};

const QString date_column = db::identifier(QStringLiteral("date"));

// The customers' or suppliers' panel in one statement: the open invoices by
// partner beside the allocations to them (and, for the customers, to their
// open returns) and the returns, the balance worked out from the sums.
std::vector<QStringList> bare_partners(db::connection& conn, bool customers) {
    // Both conditions name the aliases n and nf of the inner join below. Kind 3 in situation 7
    // counts as a receipt when vagozar is 0 and as a payment when it is 1, so one allocation never
    // counts as both.
    const QString receipt = QStringLiteral(
        "((n.no_sanad = 3 AND n.situation IN (1, 2, 3)) OR n.no_sanad = 1 OR (n.no_sanad = 3 AND n.situation = 7 AND "
        "nf.vagozar = 0))");
    const QString payment = QStringLiteral(
        "((n.no_sanad = 4 AND n.situation IN (0, 3)) OR n.no_sanad = 2 OR (n.no_sanad = 3 AND n.situation = 7 AND "
        "nf.vagozar = 1))");
    const QString year = db::identifier(QStringLiteral("year"));
    // Sales are settled by factor, also their open returns (those with
    // no_kharid_forosh -1); purchases by serial.
    const QString open_keys =
        customers ? QStringLiteral("SELECT DISTINCT person, no_sanad AS kind, factor AS k FROM sale_book WHERE company = ? "
                                   "AND money_ok = 0 AND no_sanad IN (1, 7) AND batel = 0 AND ") +
                        date_column + QStringLiteral(" <= ?")
                  : QStringLiteral("SELECT DISTINCT person, no_sanad AS kind, CAST(serial AS VARCHAR(20)) AS k FROM "
                                   "sale_book WHERE company = ? AND money_ok = 0 AND no_sanad = 2 AND batel = 0 AND ") +
                        date_column + QStringLiteral(" <= ?");
    // For a sale's key the allocation must carry 0 in no_kharid_forosh and for a return's key -1.
    // A sale and a return that shared a factor would thus not take each other's money.
    const QString settled = customers ? QStringLiteral("nf.forosh = o.k AND nf.no_kharid_forosh = CASE WHEN o.kind = 1 "
                                                       "THEN 0 ELSE -1 END")
                                      : QStringLiteral("nf.kharid = o.k");
    // Allocations and returns are summed by partner in subqueries of their own before they are
    // joined. Joining their rows straight to the invoices would repeat amounts. The LEFT JOINs
    // keep partners without either, while a partner with no open invoice has no row in b and is
    // not listed.
    const QString sql =
        QStringLiteral("SELECT f.family, f.name, f.laghab, b.amount, b.menus, a.res, a.pay, r.ret FROM (SELECT person, "
                       "sum(sum_amount_f) AS amount, sum(") +
        conn.sql().exact_sum_of({QStringLiteral("car"), QStringLiteral("bimeh"), QStringLiteral("maliat"),
                                 QStringLiteral("pish"), QStringLiteral("menus")}) +
        QStringLiteral(") AS menus FROM sale_book WHERE company = ? AND no_sanad = ? AND money_ok = 0 AND batel = 0 AND "
                       "final = 1 AND ") +
        date_column +
        QStringLiteral(" <= ? GROUP BY person) b JOIN file_person f ON f.serial = b.person AND f.company = ? "
                       "LEFT JOIN (SELECT o.person, sum(CASE WHEN ") +
        receipt + QStringLiteral(" THEN nf.amount ELSE 0 END) AS res, sum(CASE WHEN ") + payment +
        QStringLiteral(" THEN nf.amount ELSE 0 END) AS pay FROM (") + open_keys +
        QStringLiteral(") o JOIN nagad_sanad_factor nf ON ") + settled +
        QStringLiteral(" AND nf.company = ? JOIN nagad_sanad n ON n.serial = nf.serial AND n.no_sanad = nf.no_sanad AND "
                       "n.check_hasab = nf.number_check AND n.company = nf.company WHERE n.batel = 0 AND n.final = '1' "
                       "AND n.") +
        date_column + QStringLiteral(" <= ? AND nf.") + year +
        QStringLiteral(" = 0 GROUP BY o.person) a ON a.person = b.person LEFT JOIN (SELECT person, sum(sum_amount_f) AS "
                       "ret FROM sale_book WHERE company = ? AND no_sanad = ? AND final = 1 AND batel = 0 AND ") +
        date_column +
        QStringLiteral(" <= ? GROUP BY person) r ON r.person = b.person ORDER BY f.family, f.name, f.laghab");
    // The values follow the question marks in the text: three for the open invoices, one for
    // file_person, two for the open keys, one each for the allocations' company and the cash
    // documents' date, three for the returns. Moving a piece of the statement means moving its
    // values too.
    const db::row_set r = conn.query(sql, {company, customers ? 1 : 2, cut_off, company, company, cut_off, company, cut_off,
                                           company, customers ? 7 : 8, cut_off});
    std::vector<QStringList> rows;
    rows.reserve(r.rows().size());
    for (const QVariantList& v : r.rows()) {
        const db::decimal invoiced = amount(v[3]), menus = amount(v[4]), received = amount(v[5]), paid = amount(v[6]),
                          returned = amount(v[7]).abs();
        // Receipts lower what a customer owes and payments lower what is owed to a supplier, so
        // the two terms change sign. Partner 10 as a customer: 5040 - 900 + 60 - 100 - 50 = 4050.
        // As a supplier: 5045 + 0 - 900 - 0 - 50 = 4095.
        const db::decimal balance = customers ? invoiced - received + paid - returned - menus
                                              : invoiced + received - paid - returned - menus;
        // The parts are trimmed and then joined, so the empty laghab of the filled partners leaves
        // a space at the end of the name. balance_panels compares this text with the window's
        // person_name, so that space counts.
        rows.push_back({grouped(balance), grouped(invoiced),
                        text(v[0]).trimmed() + QStringLiteral(" ") + text(v[1]).trimmed() + QStringLiteral(" ") +
                            text(v[2]).trimmed()});
    }
    return rows;
}

// Cheques received still to be cashed, or paid still out, newest first.
std::vector<QStringList> bare_cheques(db::connection& conn, bool received) {
    // The received side goes by situation alone, the paid side also by kind and vosol. fill does
    // not set vosol, so the paid cheques appear only as long as the column's default is 0. The
    // LEFT JOIN keeps a cheque whose partner is not on file, and its name is then left empty.
    const db::row_set r = conn.query(
        QStringLiteral("SELECT n.") + (received ? QStringLiteral("money_res") : QStringLiteral("money_pay")) +
            QStringLiteral(", n.resead_date, p.serial, p.family, p.name FROM nagad_sanad n LEFT JOIN file_person p ON "
                           "p.serial = n.person AND p.company = n.company WHERE n.company = ? AND n.batel = 0 AND "
                           "n.final = '1' AND ") +
            (received ? QStringLiteral("n.situation IN (1, 2)")
                      : QStringLiteral("n.no_sanad = 4 AND n.vosol = 0 AND n.situation = 0")) +
            QStringLiteral(" ORDER BY n.serial DESC"),
        {company});
    std::vector<QStringList> rows;
    rows.reserve(r.rows().size());
    for (const QVariantList& v : r.rows())
        rows.push_back({grouped(amount(v[0])), text(v[1]),
                        v[2].isNull() ? QString() : text(v[3]).trimmed() + QStringLiteral(" ") + text(v[4]).trimmed()});
    return rows;
}

QString payroll_sums_sql(db::connection& conn) {
    // Callers read the result by position: 0 tax, 1 both insurance shares, 2 the 23 share, 3 the
    // count, 4 overtime, 5 benefits, 6 net pay. The query by month puts mah_number in front, which
    // moves each of these up by one.
    return QStringLiteral("sum(sum_maliat), sum(") +
           conn.sql().exact_sum_of({QStringLiteral("bimeh23"), QStringLiteral("bimeh7")}) +
           QStringLiteral("), sum(bimeh23), count(person), sum(sum_add_work), sum(sum_adding), sum(khales)");
}

bare_figures read_bare(db::connection& conn) {
    bare_figures f;
    // EXISTS gives a company once even if several carbar rows match it, where a join would repeat
    // it.
    for (const QVariantList& v :
         conn.query(QStringLiteral("SELECT c.name, c.serial FROM company c WHERE EXISTS (SELECT 1 FROM carbar u WHERE "
                                   "u.company = c.serial AND u.name = ? AND coalesce(u.active, 0) <> 1) ORDER BY c.serial"),
                    {user})
             .rows())
        f.companies.push_back({text(v[0]), text(v[1])});
    for (const QVariantList& v :
         conn.query(QStringLiteral("SELECT DISTINCT p.name, p.number, p.unit FROM stock_part p WHERE p.company = ? AND "
                                   "p.number IN (SELECT t.part FROM tolid_generate t WHERE t.company = ?) ORDER BY p.name"),
                    {company, company})
             .rows())
        f.products.push_back({text(v[0]), text(v[1]), text(v[2])});

    for (const QVariantList& v :
         conn.query(QStringLiteral("SELECT h.number, h.name, sum(sr.debit), sum(sr.credit) FROM hasab_sanad s JOIN "
                                   "hasab_sanad_radif sr ON sr.serial = s.serial AND sr.company = s.company JOIN "
                                   "hasab_hasab h ON h.number5 = sr.number5 AND h.company = s.company WHERE s.company = ? "
                                   "AND s.final = '1' AND h.level_hasab = 5 AND h.person <> '' AND h.person <> '0' "
                                   "GROUP BY h.number, h.name ORDER BY ") +
                        conn.sql().code(QStringLiteral("h.number")),
                    {company})
             .rows()) {
        // Only the larger side's excess is shown, in the first column for credit or the second for
        // debit. Partner 10 has 503 against 410, so 93 stands under debit and zero under credit.
        const db::decimal debit = amount(v[2]), credit = amount(v[3]);
        f.details.push_back({grouped(credit > debit ? credit - debit : db::decimal()),
                             grouped(debit > credit ? debit - credit : db::decimal()), grouped(credit), grouped(debit),
                             text(v[1]), text(v[0])});
    }
    f.received = bare_cheques(conn, true);
    f.paid = bare_cheques(conn, false);

    const db::row_set all = conn.query(
        QStringLiteral("SELECT ") + payroll_sums_sql(conn) + QStringLiteral(" FROM person_hogog WHERE company = ?"), {company});
    // Sums without GROUP BY give one row even for an empty table, with null sums and a count of 0.
    // The fallback has the same seven places, so the reads by index below hold either way.
    const QVariantList t = all.record_count() ? all.rows().front() : QVariantList(7);
    f.payroll = {{QString::number(t[3].toLongLong()), QStringLiteral("تعداد کل پرسنل")},
                 {with_zero(amount(t[6])), QStringLiteral(" کل حقوق پرداختي")},
                 {with_zero(amount(t[0])), QStringLiteral("کل ماليات پرداختي")},
                 {with_zero(amount(t[1])), QStringLiteral(" کل بيمه پرداختي 30 درصد")},
                 {with_zero(amount(t[2])), QStringLiteral(" کل بيمه پرداختي 23 درصد")},
                 {with_zero(amount(t[4])), QStringLiteral(" کل اضافه کار پرداختي")},
                 {with_zero(amount(t[5])), QStringLiteral(" کل مزاياي پرداختي")}};
    // Twelve rows of nulls to begin with, so a month without payroll still gets its line, with
    // zeros.
    std::vector<QVariantList> months(12, QVariantList(8));
    for (const QVariantList& v :
         conn.query(QStringLiteral("SELECT mah_number, ") + payroll_sums_sql(conn) +
                        QStringLiteral(" FROM person_hogog WHERE company = ? AND mah_number BETWEEN 1 AND 12 GROUP BY "
                                       "mah_number"),
                    {company})
             .rows())
        months[std::size_t(v[0].toInt() - 1)] = v;
    // The indexes are one higher than in the yearly panel because v[0] is the month. The query's
    // BETWEEN 1 AND 12 is what keeps the slot, month less one, inside the vector.
    for (int m = 0; m < 12; ++m) {
        const QVariantList& v = months[std::size_t(m)];
        f.months.push_back({with_zero(amount(v[6])), with_zero(amount(v[5])), with_zero(amount(v[3])),
                            with_zero(amount(v[2])), with_zero(amount(v[1])), with_zero(amount(v[7])),
                            QString::number(v[4].toLongLong()), calendar::month_name(m + 1)});
    }

    for (int kind : {1, 2}) {
        // Both kinds share one statement and differ in the number bound and the list filled.
        std::vector<QStringList>& rows = kind == 1 ? f.sales : f.purchases;
        for (const QVariantList& v :
             conn.query(QStringLiteral("SELECT sum_amount_f, factor, taxid FROM sale_book WHERE company = ? AND batel = 0 "
                                       "AND no_sanad = ? AND final = 1 ORDER BY serial DESC LIMIT 20"),
                        {company, kind})
                 .rows())
            rows.push_back({grouped(amount(v[0])),
                            text(v[2]).isEmpty() ? QStringLiteral("ارسال نشده") : QStringLiteral("ارسال شده"),
                            text(v[1])});
    }

    // With and before tax: sales, their returns, purchases, theirs.
    db::decimal sums[8];
    for (const QVariantList& v :
         conn.query(QStringLiteral("SELECT no_sanad, sum(sum_amount_f), sum(sum_amount) FROM sale_book WHERE company = ? "
                                   "AND batel = 0 AND final = 1 GROUP BY no_sanad"),
                    {company})
             .rows()) {
        const int kind = v[0].toInt();
        // Gives the first of two slots, with tax and then before tax. Kinds 5 and 7 add up in
        // slots 2 and 3, kinds 6 and 8 in 6 and 7, and other kinds are passed over. At 10,000
        // partners the 2,000 returns of kind 7 give -200,000 and -180,000.
        const int at = kind == 1 ? 0 : kind == 5 || kind == 7 ? 2 : kind == 2 ? 4 : kind == 6 || kind == 8 ? 6 : -1;
        if (at < 0)
            continue;
        sums[at] += amount(v[1]);
        sums[at + 1] += amount(v[2]);
    }
    // The slots of the two kinds of returns are shown without their sign, the others as they are.
    for (int i = 0; i < 8; ++i)
        f.totals << grouped(i == 2 || i == 3 || i == 6 || i == 7 ? sums[i].abs() : sums[i]);

    // The accounts with their documents' sums, in one statement.
    db::decimal total;
    for (const QVariantList& v :
         conn.query(QStringLiteral("SELECT b.bank, b.shoab, b.num_hasab, b.first_inventory, i.res, i.res_cheque, i.pay, "
                                   "i.pay_cheque FROM nagad_bank b LEFT JOIN (SELECT bank, sum(CASE WHEN no_sanad = 1 "
                                   "THEN money_res ELSE 0 END) AS res, sum(CASE WHEN no_sanad = 3 THEN money_res ELSE 0 "
                                   "END) AS res_cheque, sum(CASE WHEN no_sanad = 2 THEN money_pay ELSE 0 END) AS pay, "
                                   "sum(CASE WHEN no_sanad = 4 THEN money_pay ELSE 0 END) AS pay_cheque FROM nagad_sanad "
                                   "WHERE company = ? AND batel = 0 AND ") +
                        date_column +
                        QStringLiteral(" <= ? AND final = '1' GROUP BY bank) i ON i.bank = b.serial WHERE b.company = ? "
                                       "ORDER BY b.serial"),
                    {company, cut_off, company})
             .rows()) {
        // An account without documents has nulls from the LEFT JOIN, and the pair then counts as
        // zero. The balance is receipts less payments plus the opening amount, so such an account
        // shows its first_inventory.
        auto pair = [&](int x, int y) {
            return v[x].isNull() || v[y].isNull() ? db::decimal() : amount(v[x]) + amount(v[y]);
        };
        const db::decimal balance = pair(4, 5) - pair(6, 7) + amount(v[3]);
        // Added up from the decimals, not from the formatted texts.
        total += balance;
        f.banks.push_back({grouped(balance), text(v[0]).trimmed() + QStringLiteral(",") + text(v[1]).trimmed() +
                                                 QStringLiteral(",") + text(v[2]).trimmed()});
    }
    // An empty line and the grand total follow the accounts, so the twelve accounts make fourteen
    // rows. Without any account the panel stays empty and has no total.
    if (!f.banks.empty()) {
        f.banks.push_back({QString(), QString()});
        f.banks.push_back({grouped(total), QStringLiteral("جمع کل")});
    }

    // The next year would add its allocations and returns; it has no database here.
    if (conn.database_exists(db::year_database_name(startup::login_state().fiscal_year.toInt() + 1)))
        throw std::runtime_error("the next year has a database");
    f.customers = bare_partners(conn, true);
    f.suppliers = bare_partners(conn, false);
    return f;
}

// The bare window: the same tabs of plain views over bare models, the
// totals' boxes and the two lists, shown; then filled from the bare reads.
class bare_window : public QWidget {
public:
    bare_window() {
        setLayoutDirection(Qt::RightToLeft);
        auto* top = new QVBoxLayout(this);
        auto* tabs = new QTabWidget(this);
        top->addWidget(tabs);
        QGridLayout* pages[5];
        for (auto*& page : pages) {
            auto* w = new QWidget(tabs);
            page = new QGridLayout(w);
            tabs->addTab(w, QString());
        }
        companies_ = new QComboBox;
        pages[0]->addWidget(companies_, 0, 0);
        // Both arrays go by model number: 0 to 9 are the panels in the order fill lists them, 11
        // and 12 the tables of fixed_rows, and 10 stays empty. A change of order has to be made in
        // all of these places.
        const int columns[13] = {2, 3, 3, 6, 3, 3, 3, 3, 2, 8, 5, 2, 5};
        const int page_of[13] = {0, 0, 0, 0, 1, 1, 1, 1, 3, 3, 2, 2, 2};
        for (int i = 0; i < 13; ++i) {
            auto* view = new QTableView;
            // A Qt view does not take ownership of its model. The models are members of the
            // window, so they last as long as it does.
            view->setModel(&models_[i]);
            models_[i].set_column_count(columns[i]);
            QGridLayout* page = pages[page_of[i]];
            page->addWidget(view, page->rowCount(), 0);
        }
        // The four views of this page hold rows 1 to 4, since an empty grid layout already counts
        // one row, so row 5 is the first below them.
        for (auto*& box : totals_) {
            box = new QLineEdit;
            box->setReadOnly(true);
            pages[1]->addWidget(box, 5, 0);
        }
        products_ = new QComboBox;
        pages[2]->addWidget(products_, 0, 0);
        resize(1100, 720);
    }

    void fill(const bare_figures& f) {
        for (const QStringList& c : f.companies)
            companies_->addItem(c.value(0));
        for (const QStringList& p : f.products)
            products_->addItem(p.value(0));
        // The position in this array is the model's number, so the order must follow the column
        // counts given in the constructor.
        const std::vector<QStringList>* panels[10] = {&f.banks,     &f.received,  &f.paid,    &f.details, &f.sales,
                                                      &f.purchases, &f.customers, &f.suppliers, &f.payroll, &f.months};
        for (int i = 0; i < 10; ++i)
            models_[i].fill(*panels[i]);
        for (int i = 0; i < 8; ++i)
            totals_[i]->setText(f.totals.value(i));
    }

    // The production tab's fixed rows, as the window sets them on loading.
    void fixed_rows() {
        // Six lines with a 0 and an empty text, and one line a month with four zeros and the
        // month's name. The widths match the 2 and 5 columns of models 11 and 12.
        std::vector<QStringList> production(6, {QStringLiteral("0"), QString()}), months;
        for (int m = 1; m <= 12; ++m)
            months.push_back({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                              calendar::month_name(m)});
        models_[11].fill(production);
        models_[12].fill(months);
    }

private:
    bare_model models_[13];
    QLineEdit* totals_[8];
    QComboBox *companies_, *products_;
};

// The bare side of a round: the bare window shown and drawn, then filled.
bool bare_dashboard(benchmark::State& state, bare_figures* read = nullptr) {
    bare_window w;
    // Set before the window is shown, so that the first paint already has these rows.
    w.fixed_rows();
    auto* painted = new paint_count(&w);
    w.show();
    stall_meter meter;
    // The reads start only after a paint has been seen, as the window's side also waits for its
    // first paint before it waits for the panels.
    if (!meter.run_until([&] { return painted->painted > 0; })) {
        state.SkipWithError("the bare window was not painted");
        return false;
    }
    bare_figures f = read_bare(database());
    w.fill(f);
    if (int(f.customers.size()) != partners() || int(f.suppliers.size()) != partners()) {
        state.SkipWithError("the bare panels did not list every partner");
        return false;
    }
    // Moved out last, after the window was filled from it and the counts were checked.
    if (read)
        *read = std::move(f);
    return true;
}

// Whether the window shows what the bare reads found, panel by panel.
bool same_figures(benchmark::State& state, const viewers::accounting::hasab_dashbord& d, const bare_figures& f) {
    const std::pair<const ui::item_grid*, const std::vector<QStringList>*> panels[] = {
        {d.SSDBGrid1, &f.banks},      {d.SSDBGrid2, &f.received},   {d.SSDBGrid3, &f.paid},
        {d.SSDBGrid10, &f.details},   {d.SSDBGrid7, &f.sales},      {d.SSDBGrid9, &f.purchases},
        {d.SSDBGrid5, &f.customers},  {d.SSDBGrid6, &f.suppliers},  {d.SSDBGrid4, &f.payroll},
        {d.SSDBGrid14, &f.months}};
    // Compares whole lists, so a different order of rows, an extra space or another number format
    // fails just as a wrong sum does.
    for (const auto& [grid, rows] : panels)
        if (grid->data_rows() != *rows) {
            state.SkipWithError(("the bare side read other figures than " + grid->objectName().toStdString()).c_str());
            return false;
        }
    const QLineEdit* boxes[] = {d.sale_final, d.sale,   d.sale_return_final, d.sale_return,
                                d.kharid_final, d.kharid, d.kharid_return_final, d.kharid_return};
    for (int i = 0; i < 8; ++i)
        if (boxes[i]->text() != f.totals.value(i)) {
            state.SkipWithError("the bare side read other totals");
            return false;
        }
    // For the two lists only the number of entries is compared, not their texts.
    if (d.list_company->row_count() != int(f.companies.size()) || d.tolid_list->row_count() != int(f.products.size())) {
        state.SkipWithError("the bare side read other lists");
        return false;
    }
    return true;
}

// The window's own computation of both partner panels, made into their
// grids' texts, in turn with the bare statements of the same.
void balance_panels(benchmark::State& state) {
    db::connection& conn = database();
    auto window_rows = [&](bool customers) {
        std::vector<QStringList> rows;
        for (const auto& p : viewers::accounting::partner_balances(conn, nullptr, company, cut_off, customers))
            rows.push_back({grouped(p.sum_mandeh), grouped(p.sum_amount_f), p.person_name});
        return rows;
    };
    // Checked once before the rounds, so the comparison is not in the measured time. Order and
    // text of the rows must agree as well, which keeps the two sides at the same work.
    if (window_rows(true) != bare_partners(conn, true) || window_rows(false) != bare_partners(conn, false)) {
        state.SkipWithError("the bare statements found other balances");
        return;
    }
    alternate(
        state,
        [&] {
            // Inside the rounds only the number of rows is checked, which costs next to nothing
            // beside the reads. It also makes use of the results.
            return passed(state, int(window_rows(true).size()) == partners() && int(window_rows(false).size()) == partners(),
                          "a panel did not list every partner");
        },
        [&] {
            return passed(state, int(bare_partners(conn, true).size()) == partners() &&
                                     int(bare_partners(conn, false).size()) == partners(),
                          "a bare panel did not list every partner");
        });
}
BENCHMARK(balance_panels)->Apply(in_rounds<10>);

// The dashboard's button pressed: the window made and shown (first paint),
// then every panel filled, with the longest stall of the window thread
// meanwhile; against the bare window shown and filled from the bare reads.
// The two in turn, the one that goes first changing every round, after one
// round of each not counted (view_ms: to every panel filled; shown_ms the
// median to the first paint; stall_ms the longest stall of all rounds).
void dashboard_window(benchmark::State& state) {
    db::connection& conn = database();
    const browse::prompts quiet = quiet_prompts();
    paired_rounds rounds;
    std::vector<double> shown, stalls;
    // The window's side; false once it failed. `read`, when given, is what
    // the window must show.
    auto window_side = [&](double& filled, double& first_paint, double& stall, const bare_figures* read) {
        // The meter is made before the window and serves both waits, so its longest stall covers
        // the time from the window's making until the panels are filled.
        stall_meter meter;
        QElapsedTimer clock;
        clock.start();
        // Held by a pointer so that the window can be destroyed further down, before the other
        // side's turn. Its construction falls within the measured time.
        auto d = std::make_unique<viewers::accounting::hasab_dashbord>(&conn, quiet);
        const auto* painted = new paint_count(d.get());
        d->show();
        if (!meter.run_until([&] { return painted->painted > 0; })) {
            state.SkipWithError("the window was not painted");
            return false;
        }
        first_paint = double(clock.nsecsElapsed()) / 1e6;
        // The result of the wait is not looked at. If it ended early, the count of partners below
        // would show panels that were not filled.
        meter.run_until([&] { return !d->filling(); });
        filled = double(clock.nsecsElapsed()) / 1e6;
        stall = meter.longest_ms();
        if (d->SSDBGrid5->data_row_count() != partners() || d->SSDBGrid6->data_row_count() != partners()) {
            state.SkipWithError("the window did not list every partner");
            return false;
        }
        // The clock and the meter have been read by now, so the comparison adds nothing to the
        // figures. Only the uncounted round passes a `read`.
        if (read && !same_figures(state, *d, *read))
            return false;
        d.reset();
        // Objects given to deleteLater wait for an event loop. Sending their events here frees
        // them now, so that their destruction does not fall into the next side's time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    };
    auto bare_side = [&](double& ms, bare_figures* read) {
        QElapsedTimer clock;
        clock.start();
        const bool ok = bare_dashboard(state, read);
        ms = double(clock.nsecsElapsed()) / 1e6;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ok;
    };
    for (auto _ : state) {
        // Not counted: the first window and the first reads of each side
        // meet caches and styles still cold; and the window is held to what
        // the bare side read.
        double filled = 0, first_paint = 0, stall = 0, bare_ms = 0;
        bare_figures read;
        // The bare side goes first because the window is compared with what it read. Each side has
        // already reported its own error when it returns false, so leaving is enough.
        if (!bare_side(bare_ms, &read) || !window_side(filled, first_paint, stall, &read))
            return;
        const int count = bench_rounds(9);
        for (int round = 0; round < count; ++round) {
            // Even rounds begin with the window and odd rounds with the bare side: of nine rounds,
            // five and four. The && stops at the first failure, so the second side does not run
            // after it.
            const bool ok = round % 2 ? bare_side(bare_ms, nullptr) && window_side(filled, first_paint, stall, nullptr)
                                      : window_side(filled, first_paint, stall, nullptr) && bare_side(bare_ms, nullptr);
            if (!ok)
                return;
            // Reached only when both sides succeeded, so the pairs, first paints and stalls stay
            // equal in number.
            rounds.add(filled, bare_ms);
            shown.push_back(first_paint);
            stalls.push_back(stall);
        }
    }
    rounds.report(state);
    state.counters["shown_ms"] = median_of_rounds(shown);
    // Needs at least one counted round, as the largest element of an empty list cannot be read.
    state.counters["stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
}
// One iteration, since the rounds are run inside the loop body. The library's own time then covers
// all of them and the checks, and the figures to compare are the counters.
BENCHMARK(dashboard_window)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
