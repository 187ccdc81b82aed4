#include "production_reports/cost_report_fixture.h"

#include "platform/db/transaction.h"
#include "production/costing/costing.h"
#include "production/costing/production_settings.h"

#include <QTextStream>
#include <map>

// A large company's month on either back end: 2,000 production cards, the
// ledger's expense balances near 10^12 rials over 2,100 voucher lines, the
// monthly cost run over them, whose unit costs run from 10^8 to 10^11
// rials with six places, and five cost reports over its result.
// The ledger balances are worked out here from the lines themselves and
// must come out digit for digit; the run's unit costs and the reports'
// figures must be the golden ones, taken from a run on the server, whose
// numeric is exact: the embedded database's figures may differ from them
// only beyond 15 significant digits, which it does not keep.
//
// TOLID_WRITE_GOLDEN=1 writes the golden file instead of comparing (on the
// server only).

namespace {

namespace costing = production::costing;
using db::decimal;

const costing::date_range large_month{QStringLiteral("1403/02/01"), QStringLiteral("1403/02/31")};
constexpr int card_count = 2000;
constexpr int line_count = 2100;

// The cost elements' accounts, in cost_element order, and the unabsorbed one.
const char* const element_accounts[] = {"86/1", "81/1", "82/1", "83/1", "84/1", "85/1"};
const char* const unabsorbed_account = "90/1";

// A value with the places it is stored with, or fewer where more would pass
// the 15 significant digits the embedded database keeps of a number.
QString kept_digits(const decimal& v, int places) {
    const QString whole = v.abs().rounded(0).to_string();
    const int digits = whole == QStringLiteral("0") ? 0 : static_cast<int>(whole.size());
    return v.rounded(std::max(0, std::min(places, 15 - digits))).to_string(std::max(0, std::min(places, 15 - digits)));
}

class large_month_test : public cost_reports_test {
protected:
    void SetUp() override {
        cost_reports_test::SetUp();
        conn().exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (1, 'C1', 'مركز C1')"));
        conn().exec(QStringLiteral("INSERT INTO center_list_tolid (company, center, no) VALUES (1, 'C1', 3)"));
        const char* names[] = {"مواد", "دستمزد", "سربار", "استهلاك", "ساير", "مالي"};
        for (int e = 0; e < 6; ++e) {
            finding(production::finding_purpose(production::all_cost_elements[e]), element_accounts[e]);
            account(element_accounts[e], names[e]);
        }
        finding(production::unabsorbed_purpose, unabsorbed_account);
        account(unabsorbed_account, "هزينه جذب نشده");
        int radif = 20;
        for (const char* s : {"S1", "S2", "S3"})
            list_entry(57, s, ++radif);
        fill();
    }
    // The formulas, cards and voucher lines, and the settings saved as the
    // settings window saves them.
    void fill() {
        db::transaction t(conn());
        // Three formulas of unequal weight: the one card of P3 carries a
        // unit cost near 10^11, the many of P1 near 10^8.
        const char* standards[3][6] = {{"1800.25", "50.5", "20", "10", "5.75", "8"},
                                       {"95000.5", "700", "300", "80", "40", "60"},
                                       {"9100000.75", "85000", "20000", "7000", "3000", "4000"}};
        const char* stages[3][3] = {{"1.25", "0.5", "0"}, {"2.5", "1", "0.75"}, {"40", "12.5", "3"}};
        for (int p = 0; p < 3; ++p) {
            const QString part = QStringLiteral("P%1").arg(p + 1);
            conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, mavad, amal, sarbar, astah, "
                                       "sayar, mali) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)"),
                        {p + 1, part, number(standards[p][0]), number(standards[p][1]), number(standards[p][2]),
                         number(standards[p][3]), number(standards[p][4]), number(standards[p][5])});
            for (int s = 0; s < 3; ++s)
                conn().exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, radif, name, period, "
                                           "mavad) VALUES (?, 1, ?, ?, ?, 0)"),
                            {part, s + 1, QStringLiteral("S%1").arg(s + 1), number(stages[p][s])});
        }
        for (int i = 1; i <= card_count; ++i) {
            const QString part = i == card_count ? QStringLiteral("P3") : i % 20 == 0 ? QStringLiteral("P2") : QStringLiteral("P1");
            conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, "
                                       "darsad, choice, center, final) VALUES (?, ?, 1, ?, ?, ?, ?, ?, 'C1', 1)"),
                        {i, i, QStringLiteral("1403/02/%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), part,
                         i == card_count ? 1 : 1 + i % 7, i % 10 == 0 ? number("37.5") : number("0"), i % 3});
        }
        // Whole rials of 10^8 to 10^10, mostly debits, on the six element
        // accounts and the unabsorbed one; each element's balance comes near
        // 10^12.
        quint64 seed = 88172645463325252ull;
        auto next = [&seed] {
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            return seed;
        };
        for (int i = 1; i <= line_count; ++i) {
            const char* account = i % 7 == 6 ? unabsorbed_account : element_accounts[i % 7];
            const quint64 r = next();
            const decimal amount(static_cast<qint64>(r % 9900000000ull) + 100000000ll);
            const bool credit = r % 11 == 0;
            voucher_line(i, QStringLiteral("1403/02/%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), account,
                         credit ? decimal() : amount, credit ? amount : decimal());
            balances[QString::fromLatin1(account)] += credit ? -amount : amount;
        }
        t.commit();

        production::production_settings s = production::read_production_settings(conn(), 1);
        const QStringList& bases = production::allocation_bases();
        s.of(production::cost_element::amal).base = bases[0];   // direct labour hours
        s.of(production::cost_element::sarbar).base = bases[1];  // quantity produced
        s.of(production::cost_element::astah).base = bases[2];   // standard material cost
        s.of(production::cost_element::sayar).base = bases[3];   // standard operations cost
        s.of(production::cost_element::mali).base = bases[0];
        production::save_production_settings(conn(), 1, s);
    }
    void voucher_line(int serial, const QString& date, const char* account, const decimal& debit, const decimal& credit) {
        const QStringList parts = QString::fromLatin1(account).split(QLatin1Char('/'));
        conn().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, date, final, company) VALUES (?, ?, '1', 1)"),
                    {serial, date});
        conn().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, number3, number4, debit, credit, center, "
                                   "projeh, company) VALUES (?, ?, ?, ?, ?, 'C1', '', 1)"),
                    {serial, parts.value(0), parts.value(1), debit.to_variant(), credit.to_variant()});
    }

    // The run's and the reports' figures, one line each.
    QStringList figures_of_the_month() {
        QStringList out;
        const production::production_settings s = production::read_production_settings(conn(), 1);
        const costing::run_result r = costing::run_monthly(conn(), 1, large_month, QStringLiteral("ارديبهشت"),
                                                           costing::mode::all_products, s);
        EXPECT_EQ(r.status, costing::run_status::done);
        EXPECT_EQ(r.cards, card_count);
        // Each product's costs as its cards keep them.
        QStringList columns{QStringLiteral("tamam"), QStringLiteral("tamam_r")};
        QList<int> places{3, 6};
        for (production::cost_element e : production::all_cost_elements) {
            columns << production::element_stem(e) + QStringLiteral("_r");
            places << 6;
        }
        for (const char* part : {"P1", "P2", "P3"}) {
            const db::row_set card = conn().query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                                      QStringLiteral(" FROM tolid_generate WHERE company = 1 AND part = ? "
                                                                     "ORDER BY serial") +
                                                      conn().sql().top(1),
                                                  {QString::fromLatin1(part)});
            QStringList cells{QString::fromLatin1(part)};
            for (int c = 0; c < columns.size(); ++c)
                cells << kept_digits(decimal::from_variant(card.rows().front().value(c)), places[c]);
            out << QStringLiteral("card|") + cells.join(QLatin1Char('|'));
        }
        // The reports, as they show their figures.
        auto shown = [&](const char* name, const QStringList& fields, const char* from = nullptr,
                         const char* to = nullptr) {
            ui::report_form* form = calculated(QString::fromLatin1(name), from, to);
            if (!form)
                return;
            for (const QString& row : grid_rows(*form, fields)) {
                QStringList cells;
                for (const QString& cell : row.split(QLatin1Char('|'))) {
                    const auto d = db::decimal::parse(QString(cell).remove(QLatin1Char(',')));
                    cells << (d && !cell.isEmpty() ? kept_digits(*d, 6) : cell);
                }
                out << QString::fromLatin1(name) + QLatin1Char('|') + cells.join(QLatin1Char('|'));
            }
        };
        shown("tolid_scale_expense", {"name", "month2", "month3"});
        shown("tolid_scale_expense_riz", {"number", "moein_name", "month2"});
        shown("tolid_tashim_doreh", {"part_name", "tamam", "month1", "month2", "month3"}, "1403/02/01", "1403/02/31");
        shown("tolid_anheraf_expense", {"tolid_month", "part_name"});
        shown("tolid_Part_real", {"part", "tolid", "tamam", "amount"}, "1403/02/01", "1403/02/31");
        return out;
    }

    std::map<QString, decimal> balances;
};

QString golden_path() { return QStringLiteral(TOLID_TEST_GOLDEN) + QStringLiteral("/large_month.txt"); }

TEST_F(large_month_test, the_ledger_balances_the_monthly_run_and_the_cost_reports_agree_with_the_server) {
    // The ledger's balances exactly as the lines add up.
    for (int e = 0; e < 6; ++e) {
        const production::cost_element element = production::all_cost_elements[e];
        const decimal expected = balances[QString::fromLatin1(element_accounts[e])];
        EXPECT_GT(expected.abs(), decimal(qint64(100000000000)));
        EXPECT_EQ(costing::ledger_element_balance(conn(), 1, element, large_month).to_string(2), expected.to_string(2))
            << element_accounts[e];
        EXPECT_EQ(costing::company_element_total(conn(), 1, element, large_month, production::read_production_settings(conn(), 1))
                      .to_string(2),
                  expected.abs().to_string(2));
    }

    const QStringList figures = figures_of_the_month();
    // The balances the run stores, in whole rials.
    QStringList stored;
    for (const QVariantList& r :
         conn().query(QStringLiteral("SELECT moein, mandeh FROM tolid_calc_hasab WHERE company = 1 ORDER BY moein")).rows())
        stored << r.value(0).toString().trimmed() + QLatin1Char('|') + decimal::from_variant(r.value(1)).to_string();
    QStringList expected_stored;
    for (const auto& [account, balance] : balances)
        if (account != QString::fromLatin1(unabsorbed_account))
            expected_stored << account + QLatin1Char('|') + decimal(balance.to_int64()).to_string();
    EXPECT_EQ(stored, expected_stored);

    if (qEnvironmentVariableIntValue("TOLID_WRITE_GOLDEN") == 1) {
        ASSERT_EQ(conn().kind(), db::backend::postgres) << "the golden figures come from the server";
        QFile file(golden_path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream(&file) << figures.join(QLatin1Char('\n')) << '\n';
        return;
    }
    QFile file(golden_path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << golden_path().toStdString();
    const QStringList golden = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(figures.size(), golden.size()) << figures.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < golden.size(); ++i)
        EXPECT_EQ(figures[i].toStdString(), golden[i].toStdString());
}

}  // namespace
