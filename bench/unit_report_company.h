#pragma once

#include "garment/stage/stage_tables.h"
#include "platform/db/connection.h"

#include <QString>

#include <algorithm>

// A company whose garment units' sheets are as long as asked, for the units'
// reports at size: its parts and workers, the lines of every unit's sheets
// over the year 1402, the cutting sheets (sizes, cutters, fabric), the
// products' routing rows, and final production cards with as many material
// lines as asked. Filled by the database itself (one INSERT ... SELECT over
// a counted series a table), so that a million lines take seconds on both
// back ends. Company 1; the garment and production tables must exist.
struct unit_report_company {
    int parts = 20000;
    int workers = 1000;
    int lines = 20000;  // of each unit's sheets
    int sheets = 2000;  // cutting sheets
    int routing_rows = 2000;
    int card_lines = 0;  // material lines of final production cards, ten a card

    void fill(db::connection& conn) const {
        put(conn, QStringLiteral("stock_part"), QStringLiteral("company, number, name, active, active_product"),
            QStringLiteral("1, 'P' || i, 'product ' || i, 1, 1"), parts);
        put(conn, QStringLiteral("person_person"), QStringLiteral("company, name, family, person"),
            QStringLiteral("1, 'name', 'family', 'W' || i"), workers);
        const QString date = QStringLiteral("'1402/' || CASE WHEN m < 10 THEN '0' ELSE '' END || m || '/' || "
                                            "CASE WHEN d < 10 THEN '0' ELSE '' END || d");
        const QString part = QStringLiteral("'P' || (i % ") + QString::number(std::max(1, std::min(parts, 500))) +
                             QStringLiteral(")");
        const QString worker = QStringLiteral("'W' || (i % ") + QString::number(std::max(1, std::min(workers, 100))) +
                               QStringLiteral(")");
        for (const garment::stage& s : garment::stages())
            put(conn, s.table,
                QStringLiteral("serial, date, company, part, person, cargah, color, size, quantity, fee, money, batel, "
                               "radif, serial_boresh"),
                QStringLiteral("1 + i / 10, ") + date + QStringLiteral(", 1, ") + part + QStringLiteral(", ") + worker +
                    QStringLiteral(", 'w1', 'c' || (i % 3), 's' || (i % 4), 1 + i % 7, 10, 10, 0, 1 + i % 10, "
                                   "1 + (i / 10) % 500"),
                lines);
        const QString routed = QStringLiteral("'P' || (i % ") +
                               QString::number(std::max(1, std::min(parts, routing_rows / 20))) + QStringLiteral(")");
        for (const char* table : {"tolid_cloth_dokht", "tolid_cloth_tamir"})
            put(conn, QString::fromLatin1(table),
                QStringLiteral("serial, date, company, part, person, riz, quantity, fee, money, batel, serial_boresh"),
                QStringLiteral("1 + i / 10, ") + date + QStringLiteral(", 1, ") + routed + QStringLiteral(", ") + worker +
                    QStringLiteral(", CAST(1 + i % 20 AS VARCHAR(20)), 2, 10, 20, 0, 1 + (i / 10) % 500"),
                lines);
        put(conn, QStringLiteral("tolid_cloth_boresh"),
            QStringLiteral("serial, date, company, part, quantity, cargah, batel, serial_boresh"),
            QStringLiteral("1 + i, ") + date + QStringLiteral(", 1, ") + routed +
                QStringLiteral(", 40, 'w1', 0, 1 + i % 500"),
            sheets);
        put(conn, QStringLiteral("tolid_cloth_boresh_size"), QStringLiteral("serial, company, radif, size, quantity"),
            QStringLiteral("1 + i / 4, 1, 1 + i % 4, 's' || (i % 4), 10"), sheets * 4);
        put(conn, QStringLiteral("tolid_cloth_boresh_person"), QStringLiteral("serial, company, radif, person, fee"),
            QStringLiteral("1 + i / 2, 1, 5 + i % 2, ") + worker + QStringLiteral(", 3"), sheets * 2);
        put(conn, QStringLiteral("tolid_cloth_boresh_cloth"), QStringLiteral("serial, company, radif, part, color, meter, money"),
            QStringLiteral("1 + i, 1, 1, ") + part + QStringLiteral(", 'c1', 12.5, 1000"), sheets);
        put(conn, QStringLiteral("tolid_cloth_dokht_riz"),
            QStringLiteral("serial, company, part, radif, dokht, money, line2, batel"),
            QStringLiteral("1 + i / 20, 1, 'P' || (i / 20), 1 + i % 20, 'op', 10, 1.5, 0"), routing_rows);
        // Final production cards over the year, each of one product, ten
        // material lines a card, for the production reports.
        put(conn, QStringLiteral("tolid_generate"),
            QStringLiteral("serial, tolid, company, date, part, quantity, stock, center, final"),
            QStringLiteral("1 + i, 1 + i, 1, ") + date + QStringLiteral(", ") + part +
                QStringLiteral(", 1 + i % 50, '002', '101', 1"),
            card_lines / 10);
        put(conn, QStringLiteral("tolid_generate_mavad"),
            QStringLiteral("serial, company, part, stock, quantity, fee, amount, radif"),
            QStringLiteral("1 + i / 10, 1, ") + part + QStringLiteral(", '001', 2, 100, 200, 1 + i % 10"), card_lines);
        // The server's statistics as its autovacuum leaves them after a load.
        if (conn.kind() == db::backend::postgres)
            conn.exec_direct(QStringLiteral("VACUUM ANALYZE"));
    }

private:
    // `count` rows into `table`, each of `values` over i = 0, 1, ... and the
    // month m and day d of the tenth of i.
    static void put(db::connection& conn, const QString& table, const QString& columns, const QString& values, int count) {
        if (count <= 0)
            return;
        conn.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns +
                      QStringLiteral(") WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                     "SELECT ") +
                      values + QStringLiteral(" FROM (SELECT i, 1 + (i / 10) % 12 AS m, 1 + (i / 10) % 28 AS d FROM n) x"),
                  {count - 1});
    }
};
