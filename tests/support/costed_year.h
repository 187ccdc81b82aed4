#pragma once

#include "platform/db/connection.h"
#include "production/costing/production_settings.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <tuple>
#include <utility>

namespace test_support {

// A year's production base data that a month can be costed on: the
// production settings (standard operations, hours, quantity, a rate per
// hour, material), the production centres 001 and 002 and the service
// centre 900, and three products P1 to P3, each a part with a formula and a
// stage time.
inline void put_costed_products(db::connection& c, int company) {
    c.exec(QStringLiteral("INSERT INTO tolid_setup (company) VALUES (?)"), {company});
    for (const auto& [centre, list] : {std::pair{"001", 3}, std::pair{"002", 3}, std::pair{"900", 4}})
        c.exec(QStringLiteral("INSERT INTO center_list_tolid (company, center, no) VALUES (?, ?, ?)"),
               {company, QString::fromLatin1(centre), list});
    const QStringList products{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
    for (int i = 0; i < products.size(); ++i) {
        c.exec(QStringLiteral("INSERT INTO stock_part (company, number, name, active, active_product) "
                              "VALUES (?, ?, ?, 1, 1)"),
               {company, products[i], QStringLiteral("محصول ") + products[i]});
        c.exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, mavad, amal, sarbar, astah, sayar, "
                              "mali) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {i + 1, company, products[i], 100 * (i + 1), 50, 20 + i, 10, 5, 8 - i});
        c.exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, period) VALUES (?, ?, ?)"),
               {products[i], company, QStringLiteral("1.%1").arg(25 * i)});
    }
    const QStringList& b = production::allocation_bases();
    c.exec(QStringLiteral("UPDATE tolid_setup SET amal_name = ?, sarbar_name = ?, astah_name = ?, sayer_name = ?, "
                          "sayer_number = 30, mali_name = ?"),
           {b[0], b[0], b[1], b[9], b[2]});
}

// `count` final cards of the products, dated through the month `month`
// ("1402/05"): whole ones, and runs half made at either end of the month.
inline void put_month_cards(db::connection& c, int company, const QString& month, int count) {
    for (int n = 1; n <= count; ++n) {
        const int choice = n % 7 == 0 ? 1 : n % 11 == 0 ? 2 : 0;
        c.exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, darsad, "
                              "choice, final, projeh) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, '')"),
               {n, n, company, month + QStringLiteral("/%1").arg(n % 28 + 1, 2, 10, QChar(u'0')),
                QStringLiteral("P%1").arg(n % 3 + 1), n % 37 + 1,
                choice == 0 ? QStringLiteral("0") : QStringLiteral("35.5"), choice});
    }
}

// The account finding of the five cost elements, accounts 1101/01 to
// 1105/01.
inline void put_element_finding(db::connection& c, int company) {
    for (const auto& [account, purpose] : {std::pair{"1101/01", 6}, std::pair{"1102/01", 7}, std::pair{"1103/01", 8},
                                           std::pair{"1104/01", 10}, std::pair{"1105/01", 9}})
        c.exec(QStringLiteral("INSERT INTO hasab_finding (moein, no_sanad, company) VALUES (?, ?, ?)"),
               {QString::fromLatin1(account), purpose, company});
}

// A final voucher of one line on each element account dated `date`, and
// one more on the service centre.
inline void put_element_vouchers(db::connection& c, int company, const QString& date) {
    int serial = 0;
    for (const auto& [account, debit, credit, centre] :
         {std::tuple{"1101/01", 479000, 0, "001"}, std::tuple{"1102/01", 1000555, 0, "001"},
          std::tuple{"1103/01", 800, 72000, "002"}, std::tuple{"1104/01", 22300, 0, "002"},
          std::tuple{"1105/01", 2395, 0, "001"}, std::tuple{"1101/01", 1000, 0, "900"}}) {
        const QStringList code = QString::fromLatin1(account).split(u'/');
        ++serial;
        c.exec(QStringLiteral("INSERT INTO hasab_sanad (serial, date, final, company) VALUES (?, ?, '1', ?)"),
               {serial, date, company});
        c.exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, number3, number4, debit, credit, center, "
                              "projeh, company) VALUES (?, ?, ?, ?, ?, ?, '', ?)"),
               {serial, code[0], code[1], debit, credit, QString::fromLatin1(centre), company});
    }
}

}  // namespace test_support
