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
#include "support/costed_year.h"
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
        test_support::put_costed_products(c, company);
        test_support::put_month_cards(c, company, QStringLiteral("1402/05"), 1000);
        test_support::put_element_finding(c, company);
        test_support::put_element_vouchers(c, company, QStringLiteral("1402/05/15"));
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
