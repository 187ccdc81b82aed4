/*
 * Gives garment tests a database with the garment tables and cutters, a ready-made sheet and a
 * reader for the log. garment_db_test puts these together in SetUp, on top of the production
 * fixture's connection and parts. The free functions need just a connection and a company number,
 * so a test class with another base, such as outside_window_test, can call them too.
 */
#pragma once

#include "garment/accessories/accessories_tables.h"
#include "garment/cutting/cutting_sheet.h"
#include "garment/cutting/cutting_tables.h"
#include "garment/deductions/deductions_tables.h"
#include "garment/outside/outside_tables.h"
#include "garment/routing/routing_tables.h"
#include "garment/sewing/sewing_tables.h"
#include "garment/sheet/sheet_page.h"
#include "garment/stage/stage_tables.h"
#include "main_window/lookup_lists.h"
#include "production/production_fixture.h"

#include <QStringList>

// The garment tables (the scanned pages among them) and twelve active cutters C1 .. C12 beside a
// production fixture's parts (M1 .. M3 fabrics, P1 .. P6 products).
inline void put_garment_masters(db::connection& conn, int company) {
    // The declarations are gathered in one catalogue first, since ensure_schema works from what
    // the catalogue holds when it is called.
    schema::catalogue c;
    main_window::declare_main_window_tables(c);
    garment::declare_cutting_tables(c);
    garment::declare_routing_tables(c);
    garment::declare_sewing_tables(c);
    garment::declare_stage_tables(c);
    garment::declare_sheet_pages(c);
    garment::declare_accessories_tables(c);
    garment::declare_deductions_tables(c);
    garment::declare_outside_tables(c);
    schema::ensure_schema(conn, c);
    // For i = 1 this gives code C1 with the name and family that complete_sheet joins by a space
    // in its cutter line; change the two together.
    for (int i = 1; i <= 12; ++i)
        conn.exec(QStringLiteral("INSERT INTO person_person (company, name, family, person, active) VALUES (?, ?, ?, ?, 1)"),
                  {company, QStringLiteral("برشکار%1").arg(i), QStringLiteral("خانواده"), QStringLiteral("C%1").arg(i)});
}

// A complete sheet: a date, 100 pieces of P1, one line of each kind.
inline garment::cutting_screen complete_sheet(const QString& date = QStringLiteral("1402/01/05")) {
    garment::cutting_screen s;
    s.date = date;
    s.serial_boresh = QStringLiteral("12");
    s.part_text = s.part_name = QStringLiteral("نام P1");
    s.part_code = QStringLiteral("P1");
    s.quantity = QStringLiteral("100");
    s.cargah = QStringLiteral("کارگاه 1");
    s.sizes = {{QStringLiteral("L"), QStringLiteral("60")}};
    // The figures agree with each other: 12.5 times 80000 is 1000000.
    s.cloth = {{QStringLiteral("نام M1"), QStringLiteral("آبي"), QStringLiteral("12.5"), QStringLiteral("80000"),
                QStringLiteral("1000000"), QStringLiteral("M1")}};
    s.cutters = {{QStringLiteral("برشکار1 خانواده"), QStringLiteral("استاد"), QStringLiteral("500"), QStringLiteral("C1")}};
    return s;
}

// The production log as "amal|attach" rows, in order.
inline QStringList production_log_rows(db::connection& conn, int company) {
    QStringList out;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT amal, attach FROM tolid_carbar_control WHERE company = ?"), {company}).rows())
        out << r[0].toString() + u'|' + r[1].toString();
    return out;
}

class garment_db_test : public production_db_test {
protected:
    // The base SetUp has to come first, as conn() is used right after it. A derived class that
    // overrides SetUp must call this one to get the tables, the cutters and the update right.
    void SetUp() override {
        production_db_test::SetUp();
        put_garment_masters(conn(), company);
        startup::login_state_mut().right_tolid_updateable = true;
    }

    static garment::cutting_screen sheet(const QString& date = QStringLiteral("1402/01/05")) { return complete_sheet(date); }
    QStringList log_rows() { return production_log_rows(conn(), company); }
    // Reads the first column of each row. Trimming lets padded text compare equal to a plain
    // literal, and a NULL comes out as an empty string.
    QStringList column(const QString& sql, const QVariantList& values = {}) {
        QStringList out;
        for (const QVariantList& r : conn().query(sql, values).rows())
            out << r.value(0).toString().trimmed();
        return out;
    }
};
