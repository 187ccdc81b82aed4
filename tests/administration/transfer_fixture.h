/*
 * Builds the two-year world the transfer tests run in. SetUp points the installation at a
 * temporary folder, declares the tables, logs in to year_ with year_ + 1 beside it and fills in
 * companies and parts; TearDown hands both years back. A test then changes rows through
 * db::shared() for the current year or other_year() for the next, opens a form with open(), and
 * reads what the user would have been told from ask_ and big_.
 */
#pragma once

// The fixture of the transfer forms' tests: a logged-in year with the
// next year's database beside it, and the forms' notices recorded.
#include "administration/transfer_forms.h"
#include "administration/transfer_run.h"
#include "platform/db/decimal.h"
#include "platform/db/lock_wait.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "schema/entry_points.h"
#include "startup/installation.h"
#include "startup/login/login_session.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "platform/ui/date_box.h"
#include "support/progress_cancel.h"
#include "support/recorded_prompts.h"
#include "support/test_db.h"

#include "platform/ui/data_combo.h"
#include "support/grid_typing.h"
#include "support/next_year_login.h"
#include "platform/text/text_input.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <utility>

using namespace administration;
namespace tr = administration::transfer;

namespace transfer_testing {

// The leading blank is part of the label. Tests compare it with the catalogue's text and with
// notices exactly, so trimming it here would fail them.
const QString part_label = QStringLiteral(" انبارداري - تعريف كالا");
const QString person_label = QStringLiteral(" اشخاص - تعريف اشخاص حقيقي/حقوقي");

// The part and partner tables of the groups the tests run; the year the
// user is logged into, and the next year's database beside it on the same
// server (PostgreSQL) or in the same data folder (SQLite).
class transfer_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        startup::installation_folder() = home_.path();
        settings_ = test_support::base_settings(QDir(home_.path()).filePath(QStringLiteral("data")));
        // SQLite keeps its files in this test's own temporary folder, so a fixed year will do. On
        // PostgreSQL two years are reserved, since the tests use year_ and year_ + 1 as separate
        // databases.
        year_ = settings_.kind == db::backend::sqlite
                    ? 1403
                    : test_support::reserved_years(2);
        schema::catalogue& c = schema::global_catalogue();
        // The catalogue is shared by the whole process, so it is emptied first; otherwise tables
        // declared by an earlier test would still be in it. The declarations come before the
        // login, because the inserts right after it already need the tables.
        c.clear();
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        c.add(schema::table(QStringLiteral("stock_part"))
                  .col(QStringLiteral("company"), db::types::tinyint())
                  .col(QStringLiteral("number"), db::types::varchar(20))
                  .col(QStringLiteral("name"), db::types::varchar(100))
                  .col(QStringLiteral("name1"), db::types::varchar(100))
                  .col(QStringLiteral("quantity"), db::types::numeric(15, 2), 0)
                  .col(QStringLiteral("f_quantity"), db::types::numeric(15, 2), 0)
                  .req(QStringLiteral("last_kharid"), db::types::bigint(), 0)
                  .req(QStringLiteral("max_kharid"), db::types::bigint(), 0)
                  .req(QStringLiteral("last_sale"), db::types::bigint(), 0)
                  .req(QStringLiteral("max_sale"), db::types::bigint(), 0)
                  .req(QStringLiteral("price"), db::types::bigint(), 0));
        // Partners hold a nullable text, char(n), number and date beside the key.
        c.add(schema::table(QStringLiteral("file_person"))
                  .col(QStringLiteral("company"), db::types::tinyint())
                  .col(QStringLiteral("number"), db::types::varchar(20))
                  .col(QStringLiteral("no_sanad"), db::types::int_(), 0)
                  .col(QStringLiteral("radif"), db::types::int_(), 0)
                  .col(QStringLiteral("note"), db::types::varchar(20))
                  .col(QStringLiteral("code"), db::types::char_(5))
                  .col(QStringLiteral("amount"), db::types::numeric(15, 2))
                  .col(QStringLiteral("born"), db::types::datetime()));
        // These tables get just the key and two counters, enough for a group's copy to run over
        // them. SetUp itself puts rows only into stock_part_place.
        for (const char* t : {"stock_part_similar", "stock_part_place", "stock_part_shakhes",
                              "file_person_tel", "file_person_member", "file_person_part", "file_shakhes",
                              "file_setup", "pictures", "data_public"})
            c.add(schema::table(QString::fromLatin1(t))
                      .col(QStringLiteral("company"), db::types::tinyint())
                      .col(QStringLiteral("number"), db::types::varchar(20))
                      .col(QStringLiteral("no_sanad"), db::types::int_(), 0)
                      .col(QStringLiteral("radif"), db::types::int_(), 0));
        // Login steps and login state also outlive a test, so both are reset before logging in.
        // This undoes, for example, an update right that an earlier test took away.
        schema::clear_login_steps();
        startup::reset_login_state();
        test_support::log_in_beside_next_year(settings_, year_);
        db::connection& conn = db::shared();
        conn.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?), (2, ?), (3, ?)"),
                  {QStringLiteral("الف"), QStringLiteral("ب"), QStringLiteral("پ")});
        // Quantities and figures differ from company to company, so a row found after a transfer
        // shows where it came from: 5 or 7 with 1200 is company 1, 3 with 10 is company 2, 9 with
        // 900 is company 3.
        add_part(conn, 1, QStringLiteral("p1"), QStringLiteral("5"), 1200);
        add_part(conn, 1, QStringLiteral("p2"), QStringLiteral("7"), 1200);
        for (const char* n : {"q1", "q2", "q3"})
            add_part(conn, 2, QString::fromLatin1(n), QStringLiteral("3"), 10);
        add_part(conn, 3, QStringLiteral("r1"), QStringLiteral("9"), 900);
        // Company 2 has a place for a part number it does not own, so a test can tell whether the
        // target's earlier rows were replaced.
        conn.exec(QStringLiteral("INSERT INTO stock_part_place (company, number) VALUES (1, 'p1'), (2, 'old')"));
    }
    void TearDown() override { test_support::end_year_test(settings_, {year_, year_ + 1}); }

    static void add_part(db::connection& c, int company, const QString& number, const QString& quantity,
                         int last_kharid) {
        // The number serves as the name too, quantity fills both quantity columns, and last_kharid
        // fills all four bigint columns before price. name1 is left out and stays NULL, which the
        // test of unnamed parts relies on.
        c.exec(QStringLiteral("INSERT INTO stock_part (company, number, name, quantity, f_quantity, last_kharid, "
                              "max_kharid, last_sale, max_sale, price) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 50)"),
               {company, number, number, quantity, quantity, last_kharid, last_kharid, last_kharid, last_kharid});
    }
    // The parts of a company, each as "number quantity last_kharid max_sale price", in number order.
    static QStringList parts(db::connection& c, int company) {
        // Part p1 of company 1 as SetUp adds it reads "p1 5 1200 1200 50".
        QStringList r;
        for (const auto& row :
             c.query(QStringLiteral("SELECT number, quantity, last_kharid, max_sale, price FROM stock_part "
                                    "WHERE company = ? ORDER BY number"),
                     {company})
                 .rows())
            r << row.at(0).toString() + QLatin1Char(' ') + db::decimal::from_variant(row.at(1)).to_string(0) +
                     QLatin1Char(' ') + row.at(2).toString() + QLatin1Char(' ') + row.at(3).toString() +
                     QLatin1Char(' ') + row.at(4).toString();
        return r;
    }
    int log_rows(const QString& amal) {
        return db::shared()
            .scalar(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ?"), {amal})
            .toInt();
    }
    // The caller owns the connection, and it closes when the pointer goes. Each call uses the same
    // connection name, so the tests let one go out of scope before asking for the next.
    std::unique_ptr<db::connection> other_year() {
        auto c = std::make_unique<db::connection>(settings_, QStringLiteral("check_other"));
        c->open_year(year_ + 1, false);
        return c;
    }
    // Another server: on PostgreSQL the test cluster under another database,
    // on SQLite a server entry that names the data folder.
    // The test server as an entry names it, with its port when the run
    // gives one: a socket folder by the address form that carries it.
    QString other_server() const {
        // Four outcomes: the fixed entry on SQLite, the bare host when no port is set, the address
        // form for a socket folder, and otherwise the host with the port appended, so that port
        // 5433 adds ":5433".
        if (settings_.kind == db::backend::sqlite)
            return QStringLiteral("other");
        if (settings_.port <= 0)
            return settings_.host;
        if (settings_.host.startsWith(u'/'))
            return QStringLiteral("postgresql://:%1/?host=%2").arg(settings_.port).arg(settings_.host);
        return settings_.host + QStringLiteral(":%1").arg(settings_.port);
    }
    template <class form>
    std::unique_ptr<form> open() {
        auto f = std::make_unique<form>(ask_.prompts());
        // The callback writes into this fixture, so a form must not outlive the test body. Notices
        // from several forms of one test gather in the same big_.
        f->big_notice = [this](const QString& t) { big_.push_back(t); };
        return f;
    }

    // Declared first and so destroyed last: the folder is removed only after the members below are
    // gone.
    QTemporaryDir home_;
    db::connection_settings settings_;
    int year_ = 0;
    test_support::recorded_prompts ask_;
    // Not emptied by ask_.clear(), which touches only the recorded prompts.
    QStringList big_;
};

}  // namespace transfer_testing

using namespace transfer_testing;
