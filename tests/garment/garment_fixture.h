#pragma once

#include "garment/cutting/cutting_sheet.h"
#include "garment/cutting/cutting_tables.h"
#include "main_window/lookup_lists.h"
#include "production/costing/production_tables.h"
#include "support/recorded_prompts.h"
#include "../stock/stock_fixture.h"

#include <QStringList>

// A company with parts (fabrics F1, F2; products P1, P2), cutters and the
// garment tables; the user may change production documents.
class garment_db_test : public stock_db_test {
protected:
    void SetUp() override {
        stock_db_test::SetUp();
        schema::catalogue c;
        stock::declare_stock_tables(c);
        main_window::declare_main_window_tables(c);
        production::declare_production_log(c);
        garment::declare_cutting_tables(c);
        schema::ensure_schema(conn(), c);
        for (const char* p : {"F1", "F2", "P1", "P2"})
            put_part(QString::fromLatin1(p), QStringLiteral("نام ") + QString::fromLatin1(p));
        conn().exec(QStringLiteral("UPDATE stock_part SET active = 1, active_mavad = 1"));
        for (int i = 1; i <= 12; ++i)
            conn().exec(QStringLiteral("INSERT INTO person_person (company, name, family, person, active) VALUES (?, ?, ?, ?, 1)"),
                        {company, QStringLiteral("برشکار%1").arg(i), QStringLiteral("خانواده"), QStringLiteral("C%1").arg(i)});
        startup::login_state_mut().right_tolid_updateable = true;
    }

    QStringList column(const QString& sql, const QVariantList& values = {}) {
        QStringList out;
        for (const QVariantList& r : conn().query(sql, values).rows())
            out << r.value(0).toString().trimmed();
        return out;
    }
    // The production action log as "amal|attach" rows, in order.
    QStringList log_rows() {
        QStringList out;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT amal, attach FROM tolid_carbar_control WHERE company = ?"), {company}).rows())
            out << r[0].toString() + u'|' + r[1].toString();
        return out;
    }

    // A complete sheet: a date, 100 pieces of P1, one line of each kind.
    static garment::cutting_screen sheet(const QString& date = QStringLiteral("1402/01/05")) {
        garment::cutting_screen s;
        s.date = date;
        s.serial_boresh = QStringLiteral("12");
        s.part_text = s.part_name = QStringLiteral("نام P1");
        s.part_code = QStringLiteral("P1");
        s.quantity = QStringLiteral("100");
        s.cargah = QStringLiteral("کارگاه 1");
        s.sizes = {{QStringLiteral("L"), QStringLiteral("60")}};
        s.cloth = {{QStringLiteral("نام F1"), QStringLiteral("آبي"), QStringLiteral("12.5"), QStringLiteral("80000"),
                    QStringLiteral("1000000"), QStringLiteral("F1")}};
        s.cutters = {{QStringLiteral("برشکار1 خانواده"), QStringLiteral("استاد"), QStringLiteral("500"), QStringLiteral("C1")}};
        return s;
    }
};
