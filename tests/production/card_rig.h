#pragma once

#include "platform/db/connection.h"

#include <QString>

// Production cards stored as the card form stores them, for the tests of
// what is made from cards: final cards of product P1, and their material
// lines.
namespace card_rig {

inline void put_card(db::connection& conn, int company, qint64 serial, const char* date, const char* stock,
                     const char* quantity, const char* pert = "0", const char* tamam = "0",
                     const char* stock_pert = "003") {
    conn.exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, stock, stock_pert,"
                             " quantity, pert, tamam, center, projeh, person_save, final)"
                             " VALUES (?, ?, ?, ?, 'P1', ?, ?, ?, ?, ?, '101', '0', 'u', 1)"),
              {serial, serial, company, QString::fromLatin1(date), QString::fromLatin1(stock),
               QString::fromLatin1(stock_pert), QString::fromLatin1(quantity), QString::fromLatin1(pert),
               QString::fromLatin1(tamam)});
}

inline void put_line(db::connection& conn, int company, qint64 serial, const char* part, const char* stock,
                     const char* quantity, int radif) {
    conn.exec(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part, stock, quantity, radif)"
                             " VALUES (?, ?, ?, ?, ?, ?)"),
              {serial, company, QString::fromLatin1(part), QString::fromLatin1(stock), QString::fromLatin1(quantity),
               radif});
}

}  // namespace card_rig
