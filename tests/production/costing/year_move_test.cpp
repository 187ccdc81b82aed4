#include "administration/transfer_forms.h"
#include "administration/transfer_run.h"
#include "base_data/list_tables.h"
#include "platform/db/decimal.h"
#include "production/costing/costing.h"
#include "production/costing/production_settings.h"
#include "production/costing/production_tables.h"
#include "schema/catalogue.h"
#include "schema/entry_points.h"
#include "startup/installation.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "stock/stock_tables.h"
#include "support/recorded_prompts.h"
#include "support/test_db.h"
#include "support/year_tables.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace production::costing;
using db::decimal;

namespace {

const int company = 1;
const date_range moved_month{QStringLiteral("1402/05/01"), QStringLiteral("1402/05/31")};

// A company's year kept on the embedded database, moved to the test server:
// a thousand final cards of Mordad over three products with formulas and
// stage times, vouchers on the element accounts, the production settings.
class year_move_test : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = test_support::base_settings(dir_.path());
        if (server_.kind != db::backend::postgres)
            GTEST_SKIP() << "the move needs a PostgreSQL server to move to";
        year_ = test_support::reserved_years(1);
        schema::catalogue& c = schema::global_catalogue();
        test_support::declare_year_tables(c, stock::declare_stock_tables, production::declare_production_tables);
        startup::reset_login_state();
        startup::installation_folder() = dir_.path();
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.user_serial = 1;
        s.active_user_name = QStringLiteral("u1");
        s.fiscal_year = QString::number(year_);
        s.login_server = QStringLiteral("local");
        s.right_amkan_updateable = true;

        db::connection_settings embedded;
        embedded.kind = db::backend::sqlite;
        embedded.data_folder = QDir(dir_.path()).filePath(QStringLiteral("data"));
        QDir().mkpath(embedded.data_folder);
        // The installation's year, logged into.
        auto source = std::make_unique<db::connection>(embedded, QStringLiteral("embedded_year"));
        source->open_year(year_, true);
        source_ = source.get();
        db::install_shared(std::move(source));
        schema::run_schema_setup(*source_);
        put_year(*source_);
    }
    void TearDown() override {
        if (server_.kind != db::backend::postgres)
            return;
        startup::reset_login_state();
        test_support::end_year_test(server_, {year_});
    }

    static void put_year(db::connection& c) {
        c.exec(QStringLiteral("BEGIN"));
        c.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (?, ?)"), {company, QStringLiteral("شركت")});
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
        // Whole cards, and runs half made at either end of the month.
        for (int n = 1; n <= 1000; ++n) {
            const int choice = n % 7 == 0 ? 1 : n % 11 == 0 ? 2 : 0;
            c.exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, darsad, "
                                  "choice, final, projeh) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, '')"),
                   {n, n, company, QStringLiteral("1402/05/%1").arg(n % 28 + 1, 2, 10, QChar(u'0')),
                    products[n % 3], n % 37 + 1, choice == 0 ? QStringLiteral("0") : QStringLiteral("35.5"), choice});
        }
        int serial = 0;
        for (const auto& [account, purpose, debit, credit, centre] :
             {std::tuple{"1101/01", 6, 479000, 0, "001"}, std::tuple{"1102/01", 7, 1000555, 0, "001"},
              std::tuple{"1103/01", 8, 800, 72000, "002"}, std::tuple{"1104/01", 10, 22300, 0, "002"},
              std::tuple{"1105/01", 9, 2395, 0, "001"}, std::tuple{"1101/01", 6, 1000, 0, "900"}}) {
            const QStringList code = QString::fromLatin1(account).split(u'/');
            if (serial < 5)
                c.exec(QStringLiteral("INSERT INTO hasab_finding (moein, no_sanad, company) VALUES (?, ?, ?)"),
                       {QString::fromLatin1(account), purpose, company});
            ++serial;
            c.exec(QStringLiteral("INSERT INTO hasab_sanad (serial, date, final, company) VALUES (?, '1402/05/15', '1', ?)"),
                   {serial, company});
            c.exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, number3, number4, debit, credit, center, "
                                  "projeh, company) VALUES (?, ?, ?, ?, ?, ?, '', ?)"),
                   {serial, code[0], code[1], debit, credit, QString::fromLatin1(centre), company});
        }
        const QStringList& b = allocation_bases();
        c.exec(QStringLiteral("UPDATE tolid_setup SET amal_name = ?, sarbar_name = ?, astah_name = ?, sayer_name = ?, "
                              "sayer_number = 30, mali_name = ?"),
               {b[0], b[0], b[1], b[9], b[2]});
        c.exec(QStringLiteral("COMMIT"));
    }

    // Every row of a table, each value as its declared type reads: numbers
    // as decimals to their places, dates to the second, char(n) without the
    // blanks that pad it; sorted, since a table has no order of its own.
    static QStringList rows_of(db::connection& c, const QString& table) {
        const db::declared_type declared = schema::declared_types(schema::global_catalogue(), table);
        const db::row_set rows = c.query(QStringLiteral("SELECT * FROM ") + table);
        QStringList out;
        for (const QVariantList& r : rows.rows()) {
            QStringList values;
            for (int i = 0; i < r.size(); ++i) {
                const QString column = rows.column_names().value(i).toLower();
                const QVariant& v = r.at(i);
                const std::optional<db::column_type> t = declared(column);
                QString shown;
                if (!v.isValid() || v.isNull())
                    shown = QStringLiteral("<null>");
                else if (t && t->is_numeric())
                    shown = decimal::from_variant(v).to_string(t->effective_scale());
                else if (t && (t->kind == db::type_kind::float_ || t->kind == db::type_kind::int_ ||
                               t->kind == db::type_kind::smallint || t->kind == db::type_kind::tinyint ||
                               t->kind == db::type_kind::bigint))
                    shown = decimal::from_variant(v).to_string();
                else if (t && t->kind == db::type_kind::datetime)
                    shown = (v.typeId() == QMetaType::QDateTime
                                 ? v.toDateTime()
                                 : QDateTime::fromString(v.toString().left(19).replace(u' ', u'T'), Qt::ISODate))
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                else if (t && t->kind == db::type_kind::char_)
                    shown = v.toString().remove(QRegularExpression(QStringLiteral(" +$")));
                else if (v.typeId() == QMetaType::QByteArray)
                    shown = QString::fromLatin1(v.toByteArray().toHex());
                else
                    shown = v.toString();
                values << column + QLatin1Char('=') + shown;
            }
            values.sort();
            out << values.join(u'|');
        }
        out.sort();
        return out;
    }
    // The server's rows of `table` are the embedded year's; the first row
    // that differs is shown.
    static void expect_same(db::connection& server, const QString& table, const QStringList& rows) {
        const QStringList there = rows_of(server, table);
        EXPECT_EQ(there.size(), rows.size()) << table.toStdString();
        for (qsizetype i = 0; i < std::min(there.size(), rows.size()); ++i)
            if (there[i] != rows[i]) {
                ADD_FAILURE() << table.toStdString() << "\n server:   " << there[i].toStdString()
                              << "\n embedded: " << rows[i].toStdString();
                return;
            }
    }
    // The tables of the embedded year, each with its rows.
    std::map<QString, QStringList> every_table(db::connection& c, const std::set<QString>& leave_out = {}) {
        std::map<QString, QStringList> all;
        for (const auto& [table, columns] : source_->sql().all_columns(*source_))
            if (!leave_out.count(table))
                all[table] = rows_of(c, table);
        return all;
    }

    QTemporaryDir dir_;
    db::connection_settings server_;
    int year_ = 0;
    db::connection* source_ = nullptr;
};

TEST_F(year_move_test, a_year_with_a_thousand_cards_moves_to_the_server_whole_and_costs_the_same_there) {
    // Through the year transfer to another server, the server typed as an
    // entry of its own: the year is not there yet.
    test_support::recorded_prompts said;
    QStringList told;
    administration::new_server form(said.prompts());
    form.big_notice = [&](const QString& t) { told << t; };
    const bool socket = server_.host.startsWith(u'/');
    form.mnew_server->setEditText(administration::server_entry_scheme + server_.host +
                                  (server_.port > 0 && !socket ? QStringLiteral(":%1").arg(server_.port) : QString()));
    form.mnew_year->setText(QString::number(year_));
    form.muser->setText(server_.user);
    form.mpassword->setText(server_.password);
    ASSERT_TRUE(form.fill_companies()) << said.notices.join(u'|').toStdString();
    form.press_ok();
    EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(u'|').toStdString();
    EXPECT_TRUE(said.errors.isEmpty()) << said.errors.join(u'|').toStdString();
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
    EXPECT_EQ(said.questions.size(), 2);
    EXPECT_EQ(said.short_notices, QStringList{administration::transfer::done_notice});

    db::connection server(server_, QStringLiteral("moved_year"));
    server.open_year(year_, false);
    const std::map<QString, QStringList> before = every_table(*source_);
    EXPECT_EQ(before.at(QStringLiteral("tolid_generate")).size(), 1000);
    EXPECT_EQ(before.at(QStringLiteral("carbar_control")).size(), 1);
    for (const auto& [table, rows] : before)
        expect_same(server, table, rows);

    // The month costed on each side gives the same cards and balances.
    for (db::connection* c : {source_, &server}) {
        const run_result r = run_monthly(*c, company, moved_month, QStringLiteral("مرداد"), mode::all_products,
                                         read_production_settings(*c, company));
        ASSERT_EQ(r.status, run_status::done);
        EXPECT_EQ(r.cards, 1000);
    }
    EXPECT_FALSE(decimal::from_variant(server.scalar(QStringLiteral("SELECT sum(amount) FROM tolid_generate"))).is_zero());
    const std::set<QString> logs{QStringLiteral("carbar_control"), QStringLiteral("tolid_carbar_control")};
    const std::map<QString, QStringList> embedded = every_table(*source_, logs);
    for (const auto& [table, rows] : embedded)
        expect_same(server, table, rows);
}

}  // namespace
