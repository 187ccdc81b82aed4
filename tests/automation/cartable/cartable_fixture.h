/*
 * Gives the cartable tests a database holding the startup, login and cartable tables plus a small
 * stock_book, with a login state filled in by hand. SetUp builds the schema first and then sets
 * the state that lives outside the fixture: login, to_show, item kinds and current item. TearDown
 * closes and resets most of it again before the database goes. The helpers work straight on the
 * tables through conn(): add and add_referral put rows in without the code under test, and count
 * and text read single values back.
 */
#pragma once

#include "automation/cartable/core/cartable_tables.h"
#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/item_registry.h"
#include "platform/db/connection.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/test_db.h"

#include <QString>
#include <QVariant>

namespace cartable_test {

inline const QString login_date = QStringLiteral("1403/05/20");

// A year database with the cartable's tables and the store book whose
// receipts the existence test reads; user B of company 1 logged in.
class cartable_db : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        using namespace db::types;
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        cartable::declare_cartable_tables(c);
        c.add(schema::table(QStringLiteral("stock_book"))
                  .col(QStringLiteral("serial"), bigint())
                  .col(QStringLiteral("no_sanad"), numeric(1), 0)
                  .col(QStringLiteral("company"), tinyint()));
        // The declare calls and c.add only fill the catalogue; this call takes it to the database,
        // so a new table must be declared above this line.
        schema::ensure_schema(conn(), c);
        startup::reset_login_state();
        auto& s = startup::login_state_mut();
        s.active_company = 1;
        s.user_serial = 12;
        s.active_user_name = QStringLiteral("B");
        s.fiscal_year = QStringLiteral("1403");
        s.login_date = login_date;
        // TearDown does not reset to_show(), so it is cleared here; a test that expects
        // resid_to_show to be 0 would otherwise see the receipt of an earlier test.
        startup::to_show() = {};
        cartable::register_standard_kinds();
        cartable::current().closed();
    }
    void TearDown() override {
        cartable::current().closed();
        cartable::register_standard_kinds();
        startup::reset_login_state();
        db_test::TearDown();
    }

    qint64 count(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toLongLong(); }
    // A NULL converts to an empty string, so comparing the result with QString() passes for an
    // empty and for a NULL column alike.
    QString text(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toString(); }

    // An inbox row written as a sender's program writes it.
    struct inbox_item {
        // The defaults describe an unanswered item from A to B in company 1. The setters change
        // the object and return it, so a temporary can be adjusted inside the add() call that
        // reads it.
        inbox_item(qint64 serial_, QString no_, qint64 sanad_ = 0, QString faras_ = QStringLiteral("A"),
             QString girandeh_ = QStringLiteral("B"))
            : serial(serial_), no(std::move(no_)), sanad(sanad_), faras(std::move(faras_)), girandeh(std::move(girandeh_)) {}
        inbox_item& answered(const QString& text) { pasokh = text; return *this; }
        inbox_item& notice(const QString& action, const QString& answer) { aghdam = action; pasokh2 = answer; return *this; }
        inbox_item& of_company(int c) { company = c; return *this; }
        inbox_item& dated(const QString& d) { date = d; return *this; }
        inbox_item& with_status(const QString& s) { status = s; return *this; }

        qint64 serial;
        QString no;
        qint64 sanad = 0;
        QString faras;
        QString girandeh;
        QString date = login_date;
        QString pasokh;
        QString aghdam = QStringLiteral("ارسال جهت اطلاع");
        QString pasokh2;
        QString status;
        int company = 1;
        int radif = 1;
        QString mozoh = QStringLiteral("موضوع");
    };
    void add(const inbox_item& i) {
        // The last digit of zaman_arja is serial % 10: serial 41 gets 10:00:01. The time stays
        // well formed for large serials, but serials ten apart share it.
        conn().exec(QStringLiteral("INSERT INTO dabir_inbox (serial, sanad, radif, date, girandeh, faras, company, no, "
                                   "pasokh, pasokh2, mozoh, olaviat, status, zaman_arja, aghdam) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {i.serial, i.sanad, i.radif, i.date, i.girandeh, i.faras, i.company, i.no, i.pasokh, i.pasokh2,
                     i.mozoh, QStringLiteral("عادي"), i.status, i.date + QStringLiteral("  10:00:0") + QString::number(i.serial % 10),
                     i.aghdam});
    }
    // A referral row of dabir_auto_arja (or another referral table).
    void add_referral(const QString& table, qint64 daftar_num, qint64 inbox, int no, const QString& faras = QStringLiteral("A"),
                      const QString& mahal = QStringLiteral("B"), int company = 1) {
        // These two tables are written without the no column, so the SQL and the value list must
        // switch together; the no argument is then ignored.
        const bool with_kind = table != QLatin1String("dabir_arja") && table != QLatin1String("dabir_copy");
        conn().exec(QStringLiteral("INSERT INTO ") + table +
                        (with_kind ? QStringLiteral(" (daftar_num, radif, mahal, company, faras, inbox, status, no) "
                                                    "VALUES (?, 1, ?, ?, ?, ?, 'ارجاع شده', ?)")
                                   : QStringLiteral(" (daftar_num, radif, mahal, company, faras, inbox, status) "
                                                    "VALUES (?, 1, ?, ?, ?, ?, 'ارجاع شده')")),
                    with_kind ? QVariantList{daftar_num, mahal, company, faras, inbox, no}
                              : QVariantList{daftar_num, mahal, company, faras, inbox});
    }
};

}  // namespace cartable_test
