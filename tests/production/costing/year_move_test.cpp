#include "administration/transfer_forms.h"
#include "administration/transfer_catalogue.h"
#include "administration/transfer_run.h"
#include "administration/year_move.h"
#include "base_data/list_tables.h"
#include "platform/db/decimal.h"
#include "platform/db/free_memory.h"
#include "platform/ui/grid/item_grid.h"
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

#include <QCheckBox>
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
        // The year moved, and the one after it, which a move never reaches.
        year_ = test_support::reserved_years(2);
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
        test_support::end_year_test(server_, {year_, year_ + 1});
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

    // The test server as an entry of the server box names it, its port
    // always given, as PostgreSQL's own tools write an address.
    QString server_entry() const {
        const int port = server_.port > 0 ? server_.port : 5432;
        if (server_.host.startsWith(u'/'))
            return QStringLiteral("postgresql://:%1/?host=%2").arg(port).arg(server_.host);
        return QStringLiteral("postgresql://%1:%2").arg(server_.host.isEmpty() ? QStringLiteral("localhost") : server_.host)
            .arg(port);
    }
    // The server form with the test server, a year and its login typed; the
    // whole year chosen when `whole`.
    void type_server(administration::new_server& form, int year, bool whole) const {
        form.mnew_server->setEditText(server_entry());
        form.mnew_year->setText(QString::number(year));
        form.muser->setText(server_.user);
        form.mpassword->setText(server_.password);
        form.mwhole_year->setChecked(whole);
    }
    bool on_server(int year) const {
        db::connection probe(server_, QStringLiteral("year_probe"));
        return probe.database_exists(db::year_database_name(year));
    }
    // The move through the form, every question answered yes.
    void move_whole_year() {
        test_support::recorded_prompts said;
        administration::new_server form(said.prompts());
        form.big_notice = [&](const QString& t) { ADD_FAILURE() << t.toStdString(); };
        type_server(form, year_, true);
        form.press_ok();
        ASSERT_EQ(said.short_notices, QStringList{administration::transfer::move_done_notice})
            << said.notices.join(u'|').toStdString() << said.errors.join(u'|').toStdString();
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
    type_server(form, year_, true);
    ASSERT_TRUE(form.fill_companies()) << said.notices.join(u'|').toStdString();
    form.press_ok();
    EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(u'|').toStdString();
    EXPECT_TRUE(said.errors.isEmpty()) << said.errors.join(u'|').toStdString();
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
    // The year is not on the server: one question, which says what goes.
    EXPECT_EQ(said.questions, QStringList{administration::move_question(QString::number(year_))});
    EXPECT_EQ(said.short_notices, QStringList{administration::transfer::move_done_notice});

    db::connection server(server_, QStringLiteral("moved_year"));
    server.open_year(year_, false);
    // The log row names both years and both places.
    const QString attach = server.scalar(QStringLiteral("SELECT attach FROM carbar_control")).toString();
    EXPECT_TRUE(attach.contains(QString::number(year_) + QStringLiteral(" از ") +
                                db::server_label(source_->settings())))
        << attach.toStdString();
    EXPECT_TRUE(attach.contains(QStringLiteral(" به سال ") + QString::number(year_) + QStringLiteral(" بر روي سرور ") +
                                db::server_label(server_)))
        << attach.toStdString();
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

TEST_F(year_move_test, the_move_takes_the_current_year_only_and_refuses_another_typed) {
    test_support::recorded_prompts said;
    administration::new_server form(said.prompts());
    type_server(form, year_ + 1, true);
    form.press_ok();
    EXPECT_EQ(said.notices, QStringList{administration::transfer::move_other_year_notice});
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_FALSE(on_server(year_ + 1));
    // Nor by the move itself, whoever calls it.
    try {
        administration::transfer::move_year(*source_, server_, year_ + 1, QStringLiteral("a"), QStringLiteral("b"));
        ADD_FAILURE() << "another year moved";
    } catch (const db::db_exception& e) {
        EXPECT_EQ(e.error().notice, administration::transfer::move_other_year_notice);
    }
    EXPECT_FALSE(on_server(year_ + 1));
}

TEST_F(year_move_test, a_cancelled_or_failed_move_leaves_no_year_database_and_says_nothing_moved) {
    // Stopped after the first thousand rows.
    int told = 0;
    const administration::transfer::run_result r = administration::transfer::move_year(
        *source_, server_, year_, QStringLiteral("a"), QStringLiteral("b"), [&](int done, int total) {
            ++told;
            EXPECT_LE(done, total);
            return done < 1000;
        });
    EXPECT_TRUE(r.cancelled);
    EXPECT_GT(told, 1);
    EXPECT_FALSE(on_server(year_));
    // A column the server's schema lacks fails the move after the year's
    // database was made there.
    source_->exec_direct(QStringLiteral("ALTER TABLE stock_part ADD COLUMN only_here INTEGER"));
    test_support::recorded_prompts said;
    administration::new_server form(said.prompts());
    type_server(form, year_, true);
    form.press_ok();
    ASSERT_EQ(said.raised.size(), 1u);
    EXPECT_TRUE(said.raised.front().notice.endsWith(administration::transfer::move_failed_notice))
        << said.raised.front().notice.toStdString();
    EXPECT_TRUE(said.short_notices.isEmpty());
    EXPECT_FALSE(on_server(year_));
    // The embedded year keeps no log row of a move that did not happen.
    EXPECT_EQ(source_->scalar(QStringLiteral("SELECT count(*) FROM carbar_control")).toInt(), 0);
}

TEST_F(year_move_test, a_year_on_the_server_is_named_with_what_it_holds_before_it_is_replaced) {
    move_whole_year();
    {
        db::connection server(server_, QStringLiteral("server_year"));
        server.open_year(year_, false);
        server.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (2, ?)"), {QStringLiteral("دوم")});
    }
    test_support::recorded_prompts said;
    said.answers = {true, false};
    administration::new_server form(said.prompts());
    type_server(form, year_, true);
    form.press_ok();
    ASSERT_EQ(said.questions.size(), 2);
    EXPECT_EQ(said.questions[0], administration::move_question(QString::number(year_)));
    const QString named = said.questions[1];
    for (const QString& part : {QString::number(year_), QStringLiteral("1 - شركت ، 2 - دوم"),
                                QStringLiteral(" تعداد كارتهاي توليد : 1000"), QStringLiteral(" تعداد اسناد : 6"),
                                QStringLiteral("انتقال كليه اطلاعات سال ") + QString::number(year_)})
        EXPECT_TRUE(named.contains(part)) << named.toStdString() << "\n" << part.toStdString();
    // Answered no: the server's year stays as it was.
    EXPECT_TRUE(said.short_notices.isEmpty());
    db::connection server(server_, QStringLiteral("server_year"));
    server.open_year(year_, false);
    EXPECT_EQ(server.scalar(QStringLiteral("SELECT count(*) FROM company")).toInt(), 2);
}

TEST_F(year_move_test, a_base_data_transfer_to_the_server_after_the_move_keeps_the_servers_own_card_and_part) {
    move_whole_year();
    {
        // A workstation on the server adds a card and a part.
        db::connection server(server_, QStringLiteral("server_year"));
        server.open_year(year_, false);
        server.exec(QStringLiteral("INSERT INTO file_person (company, serial, name) VALUES (?, '11', ?)"),
                    {company, QStringLiteral("شخص")});
        server.exec(QStringLiteral("INSERT INTO stock_part (company, number, name) VALUES (?, 'S9', ?)"),
                    {company, QStringLiteral("كالا")});
    }
    // The embedded year changes a product, then sends the product list only.
    source_->exec(QStringLiteral("UPDATE tolid_product SET mavad = 999 WHERE part = 'P1'"));
    test_support::recorded_prompts said;
    administration::new_server form(said.prompts());
    form.big_notice = [&](const QString& t) { ADD_FAILURE() << t.toStdString(); };
    type_server(form, year_, false);
    ASSERT_TRUE(form.fill_companies());
    form.list_company->setCurrentIndex(form.list_company->findData(company));
    QString label;
    for (const administration::transfer::group& g :
         administration::transfer::offered_groups(administration::transfer::destination::other_server))
        if (g.code == QLatin1String("tolid_product"))
            label = g.label;
    ASSERT_FALSE(label.isEmpty());
    form.SSDBGrid1->set_rows({{label, QStringLiteral("tolid_product")}});
    form.press_ok();
    EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(u'|').toStdString();
    EXPECT_TRUE(said.errors.isEmpty()) << said.errors.join(u'|').toStdString();
    EXPECT_EQ(said.short_notices, QStringList{administration::transfer::done_notice});

    db::connection server(server_, QStringLiteral("server_year"));
    server.open_year(year_, false);
    EXPECT_EQ(decimal::from_variant(server.scalar(QStringLiteral("SELECT mavad FROM tolid_product WHERE part = 'P1'")))
                  .to_string(0),
              QStringLiteral("999"));
    EXPECT_EQ(server.scalar(QStringLiteral("SELECT count(*) FROM file_person WHERE serial = '11'")).toInt(), 1);
    EXPECT_EQ(server.scalar(QStringLiteral("SELECT count(*) FROM stock_part WHERE number = 'S9'")).toInt(), 1);
    EXPECT_EQ(server.scalar(QStringLiteral("SELECT count(*) FROM tolid_generate")).toInt(), 1000);
}

TEST_F(year_move_test, a_login_that_may_not_make_a_database_is_told_so_before_any_question) {
    const QString role = QStringLiteral("tolid_no_create_%1").arg(year_);
    db::connection admin(server_, QStringLiteral("roles"));
    admin.open_database(server_.maintenance_database, false);
    admin.exec_direct(QStringLiteral("CREATE ROLE ") + role + QStringLiteral(" LOGIN NOCREATEDB PASSWORD 'x'"));
    test_support::recorded_prompts said;
    administration::new_server form(said.prompts());
    type_server(form, year_, true);
    form.muser->setText(role);
    form.mpassword->setText(QStringLiteral("x"));
    form.press_ok();
    admin.exec_direct(QStringLiteral("DROP ROLE ") + role);
    EXPECT_EQ(said.notices, QStringList{administration::move_no_create_right_notice});
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_FALSE(on_server(year_));
}

// The values of a picture as they are stored, and the process's memory:
// a move holds a large one once, not as texts or copies of it.
TEST_F(year_move_test, an_empty_a_null_and_a_40_mb_picture_arrive_as_stored_with_memory_bounded) {
    constexpr qsizetype large = 40 * 1024 * 1024;
    {
        // Written by a connection of its own, which keeps nothing of it
        // once it is gone: what the move holds is then the move's alone.
        db::connection writer(source_->settings(), QStringLiteral("picture_writer"));
        writer.open_year(year_, false);
        QByteArray picture(large, Qt::Uninitialized);
        for (qsizetype i = 0; i < large; ++i)
            picture[i] = char((i * 7919) >> 3);
        writer.exec(QStringLiteral("INSERT INTO pictures (radif, picture, company) VALUES (1, ?, 1)"), {picture});
    }
    source_->exec(QStringLiteral("INSERT INTO pictures (radif, picture, company) VALUES (2, X'', 1)"));
    source_->exec(QStringLiteral("INSERT INTO pictures (radif, picture, company) VALUES (3, NULL, 1)"));
    // Every value as SQLite stores it: the empty one a blob of no bytes.
    EXPECT_EQ(source_->scalar(QStringLiteral("SELECT typeof(picture) FROM pictures WHERE radif = 2")).toString(),
              QStringLiteral("blob"));
    db::give_back_freed_memory();
    db::reset_memory_peak();
    const double base = db::process_memory_mib("VmRSS:");
    const administration::transfer::run_result r =
        administration::transfer::move_year(*source_, server_, year_, QStringLiteral("a"), QStringLiteral("b"));
    const double peak = db::process_memory_mib("VmHWM:");
    ASSERT_TRUE(r.ok());
    ASSERT_GT(base, 0);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A sanitizer keeps freed memory aside to catch its later use: the peak
    // of a sanitized build says nothing of the program's own.
    EXPECT_LE(peak - base, 2.0 * large / (1024.0 * 1024.0)) << "base " << base << " MiB, peak " << peak << " MiB";
#else
    (void)peak;
#endif

    db::connection server(server_, QStringLiteral("moved_year"));
    server.open_year(year_, false);
    const QByteArray moved = server.query_bytes(QStringLiteral("SELECT picture FROM pictures WHERE radif = 1"));
    ASSERT_EQ(moved.size(), large);
    for (qsizetype i = 0; i < large; i += 4099)
        ASSERT_EQ(moved[i], char((i * 7919) >> 3)) << i;
    const QByteArray empty = server.query_bytes(QStringLiteral("SELECT picture FROM pictures WHERE radif = 2"));
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(server.query_bytes(QStringLiteral("SELECT picture FROM pictures WHERE radif = 3")).isNull());
}

}  // namespace
