/*
 * Checks the copying of base data into another year, another server or another company over the
 * whole declared schema, and that the year filled by it costs a month as the source year does. The
 * fixture logs into a year, puts a row in for each table copy the plans name, and keeps the next
 * year as a target. The first test runs each destination with all its offered groups and compares
 * row counts table by table; the second fills the next year and runs the monthly costing in both.
 * The catalogue, the login steps and the login state are process-wide, so setting up and ending a
 * test have to reset them.
 */
#include "administration/transfer_run.h"
#include "app/areas.h"
#include "platform/db/decimal.h"
#include "production/costing/costing.h"
#include "production/costing/production_settings.h"
#include "schema/catalogue.h"
#include "schema/entry_points.h"
#include "startup/installation.h"
#include "startup/login/login_session.h"
#include "startup/login_state.h"
#include "support/costed_year.h"
#include "support/next_year_login.h"
#include "support/test_db.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <set>

namespace tr = administration::transfer;
using namespace production;
using namespace production::costing;

namespace {

// The company copied from and costed; company 2 serves only as the target of the copy between
// companies.
const int company = 1;
// The second month of the Persian year has 31 days, so the range covers it whole. Both databases
// are costed over these same dates, whatever year they were opened for, so the results can be
// compared directly.
const date_range month{QStringLiteral("1406/02/01"), QStringLiteral("1406/02/31")};

// The tables of every group a form offers, with the group's conditions.
std::vector<tr::table_copy> every_copy(tr::destination d) {
    // Repeats are kept: a table that several groups copy appears once for each copy, so SetUp and
    // the list of absent tables each do their own weeding.
    std::vector<tr::table_copy> all;
    for (const tr::group& g : tr::offered_groups(d))
        for (const tr::table_copy& t : tr::plan_of(d, g.code).tables)
            all.push_back(t);
    return all;
}

// Chooses every offered group, as the label and code pairs tr::run takes.
std::vector<tr::chosen_row> every_group(tr::destination d) {
    std::vector<tr::chosen_row> rows;
    for (const tr::group& g : tr::offered_groups(d))
        rows.emplace_back(g.label, g.code);
    return rows;
}

// The program's whole schema in a year logged into, the next year beside it,
// and in the year one row in every table the catalogue of groups names,
// each row within its group's condition; the production settings and the
// account finding are those of a month the tests cost.
class year_opening_test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        startup::installation_folder() = home_.path();
        settings_ = test_support::base_settings(QDir(home_.path()).filePath(QStringLiteral("data")));
        // The test uses two years, this one and the one after it, so a shared server has to give
        // out two numbers at once; SQLite works with a fixed one.
        year_ = settings_.kind == db::backend::sqlite ? 1405 : test_support::reserved_years(2);
        // The catalogue and the login steps outlive a test, so both are emptied before
        // register_areas fills them again. The login follows the registration, and put_row needs
        // the catalogue filled as well.
        schema::global_catalogue().clear();
        schema::clear_login_steps();
        register_areas();
        startup::reset_login_state();
        test_support::log_in_beside_next_year(settings_, year_);
        db::connection& c = db::shared();
        c.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?), (2, ?)"),
               {QStringLiteral("الف"), QStringLiteral("ب")});
        test_support::put_costed_products(c, company);
        test_support::put_element_finding(c, company);
        // The tables the settings above fill keep those rows only.
        const std::set<QString> set_above{QStringLiteral("company"), QStringLiteral("tolid_setup"),
                                          QStringLiteral("hasab_finding"), QStringLiteral("center_list_tolid"),
                                          QStringLiteral("stock_part"), QStringLiteral("tolid_product"),
                                          QStringLiteral("tolid_product_period")};
        // Keyed by table and condition: a table copied under two conditions gets a row for each,
        // while the same copy met again under another form adds none. Undeclared tables are left
        // out, as there is nothing to insert into.
        std::set<std::pair<QString, QString>> put;
        for (const tr::destination d :
             {tr::destination::other_year, tr::destination::other_company, tr::destination::other_server})
            for (const tr::table_copy& t : every_copy(d))
                if (!set_above.count(t.table) && declared(t.table) && put.insert({t.table, t.extra}).second)
                    put_row(c, t);
    }
    // Ends both years, the one logged into and the next, and leaves the catalogue empty for the
    // test that follows.
    void TearDown() override {
        startup::reset_login_state();
        test_support::end_year_test(settings_, {year_, year_ + 1});
        schema::global_catalogue().clear();
    }

    // Null for a table that a group names but no area declares; these are the ones a transfer has
    // to pass over and report.
    static const schema::table* declared(const QString& table) {
        return schema::global_catalogue().find(table);
    }

    // A row of the table in company 1, every column given a value of its
    // type, and the columns the condition names one of its values.
    static void put_row(db::connection& c, const tr::table_copy& t) {
        // Values that are not free: the company, then what the condition asks for. The keys are in
        // lower case to match the lowered column names below.
        std::map<QString, QVariant> fixed{{QStringLiteral("company"), company}};
        // Takes a column and the first number after = or IN: "kind" = 2 gives kind 2, and kind IN
        // (3, 4) gives kind 3, enough for the row to meet the condition. A quoted text such as
        // code = '5' is not picked up, and that column takes the default of its type.
        static const QRegularExpression term(QStringLiteral("\"?(\\w+)\"?\\s*(?:=|IN)\\s*\\(?\\s*(\\d+)"));
        for (auto m = term.globalMatch(t.extra); m.hasNext();) {
            const QRegularExpressionMatch one = m.next();
            fixed[one.captured(1).toLower()] = one.captured(2).toInt();
        }
        QStringList names, marks;
        QVariantList values;
        for (const schema::column& col : declared(t.table)->columns()) {
            // The database numbers these itself.
            if (col.identity)
                continue;
            const QString name = col.name.toLower();
            names << db::identifier(col.name);
            marks << QStringLiteral("?");
            if (fixed.count(name)) {
                values << fixed.at(name);
                continue;
            }
            // The single character 1 fits a text column of any length and also reads as a number;
            // the other kinds get a plain small value of their own type.
            switch (col.type.kind) {
            case db::type_kind::char_:
            case db::type_kind::varchar:
            case db::type_kind::text:
                values << QStringLiteral("1");
                break;
            case db::type_kind::datetime:
                values << QDateTime(QDate(2026, 3, 21), QTime(8, 0));
                break;
            case db::type_kind::binary:
                values << QByteArray("\x01\x02", 2);
                break;
            case db::type_kind::numeric:
            case db::type_kind::money:
            case db::type_kind::float_:
                values << db::decimal::from_text(u"1").to_variant();
                break;
            default:
                values << 1;
            }
        }
        // Names, marks and values were added in step, one of each per column, so the same position
        // in all three belongs to the same column.
        c.exec(QStringLiteral("INSERT INTO ") + db::identifier(t.table) + QStringLiteral(" (") +
                   names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                   QLatin1Char(')'),
               values);
    }

    // The month costed: each card's cost and the balances by account.
    static QStringList costed(db::connection& c) {
        // The settings are read from the database being costed, so a year that received other
        // settings would show other figures.
        const run_result r = run_monthly(c, company, month, QStringLiteral("ارديبهشت"), mode::all_products,
                                         read_production_settings(c, company));
        EXPECT_EQ(r.status, run_status::done);
        // The caller has to put the month's 30 cards and the vouchers in before.
        EXPECT_EQ(r.cards, 30);
        // Cards are written as serial=amount with three places, accounts as moein:mandeh. The
        // different separators let a caller pick out either kind from the one list.
        QStringList out;
        for (const QVariantList& row :
             c.query(QStringLiteral("SELECT serial, amount FROM tolid_generate WHERE company = ? ORDER BY serial"),
                     {company})
                 .rows())
            out << row.at(0).toString() + QLatin1Char('=') + db::decimal::from_variant(row.at(1)).to_string(3);
        for (const QVariantList& row :
             c.query(QStringLiteral("SELECT moein, mandeh FROM tolid_calc_hasab WHERE company = ? ORDER BY moein"),
                     {company})
                 .rows())
            out << row.at(0).toString() + QLatin1Char(':') + row.at(1).toString();
        return out;
    }

    // The rows of a table that a group's copy selects in a company.
    static int count(db::connection& c, const tr::table_copy& t, int in_company) {
        // The condition and the company are joined by AND only when both are there: kind = 1
        // becomes kind = 1 AND company = 2. A table copied whole is counted over all companies, so
        // in_company has no effect on it.
        QString where = t.extra;
        if (!t.whole_table)
            where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral("company = ") +
                     QString::number(in_company);
        return c
            .scalar(QStringLiteral("SELECT count(*) FROM ") + db::identifier(t.table) +
                    (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
            .toInt();
    }

    // A connection of its own, apart from the shared one. Its name is fixed, so the tests hold one
    // at a time.
    std::unique_ptr<db::connection> next_year() {
        auto c = std::make_unique<db::connection>(settings_, QStringLiteral("check_next"));
        c->open_year(year_ + 1, false);
        return c;
    }

    QTemporaryDir home_;
    db::connection_settings settings_;
    int year_ = 0;
};

// Every group of each transfer form runs over a year with a row in each
// table: none fails, each table this schema holds arrives whole, and the
// closing message names, in one sentence, exactly the sibling programs'
// tables the schema does not hold.
TEST_F(year_opening_test, every_group_of_every_form_runs_and_names_the_tables_it_passed_over) {
    struct form_case {
        tr::destination where;
        int target_company;
    };
    // The first two forms both write to year_ + 1, so the second meets the rows of the first;
    // equal counts then also show that copying again does not double them. The last one writes
    // into the source database, under company 2.
    for (const form_case& f : {form_case{tr::destination::other_year, company},
                               form_case{tr::destination::other_server, company},
                               form_case{tr::destination::other_company, 2}}) {
        SCOPED_TRACE(int(f.where));
        db::connection& source = db::shared();
        std::unique_ptr<tr::target_database> other;
        tr::copy_target to;
        if (f.where == tr::destination::other_company) {
            to.source = to.target = &source;
            to.source_company = company;
            to.target_company = f.target_company;
        } else {
            // Kept outside the branch because the target taken from it is used by tr::run below.
            other = f.where == tr::destination::other_year
                        ? tr::target_database::year_of_installation(source, year_ + 1)
                        : tr::target_database::elsewhere(source, settings_, year_ + 1);
            to = other->target(false, company, company);
        }
        const tr::run_result r =
            tr::run(f.where, to, every_group(f.where), QStringLiteral("انتقال اطلاعات پايه"), QStringLiteral("x"));
        // The transfer's own target is let go before next_year opens the same database.
        other.reset();
        EXPECT_FALSE(r.cancelled);
        // Only the groups a form offers without statements of their own are
        // named as not transferred.
        QString offered_only;
        // The separator stands before every label, the first included, as in the failure text it
        // is compared with.
        for (const tr::group& g : tr::offered_groups(f.where))
            if (tr::plan_of(f.where, g.code).copies_nothing)
                offered_only += tr::failure_separator + g.label;
        EXPECT_EQ(r.failures, offered_only) << r.failures.toStdString();

        // Gathered in the order the plans name the tables and without repeats, since the
        // comparison with r.skipped depends on the order.
        QStringList absent;
        std::unique_ptr<db::connection> next;
        db::connection* target = &source;
        if (f.where != tr::destination::other_company) {
            next = next_year();
            target = next.get();
        }
        for (const tr::table_copy& t : every_copy(f.where)) {
            if (!declared(t.table)) {
                if (!absent.contains(t.table))
                    absent << t.table;
                continue;
            }
            SCOPED_TRACE(t.table.toStdString() + " " + t.extra.toStdString());
            // At least one row is asked for because two empty tables would agree as well.
            const int there = count(*target, t, f.target_company);
            EXPECT_GE(there, 1);
            EXPECT_EQ(there, count(source, t, company));
        }
        EXPECT_EQ(r.skipped, absent);
        // The closing message has two parts: the done notice, or the failed notice with its
        // labels, and then the sentence on the skipped tables.
        EXPECT_EQ(r.message(), (offered_only.isEmpty() ? tr::done_notice
                                                       : tr::failed_notice + QStringLiteral("\r\r") + offered_only) +
                                   QStringLiteral("\r\r") + tr::skipped_notice + absent.join(tr::skipped_separator));
        // With nothing absent, the sentence on skipped tables would go untested.
        EXPECT_FALSE(absent.isEmpty());
    }
}

// The year opened from this one holds its production settings and account
// finding after the transfer of every group, and costs its first month's
// cards as this year costs the same cards with its own settings.
TEST_F(year_opening_test, the_opened_year_holds_the_production_settings_and_account_finding_and_costs_a_month) {
    db::connection& source = db::shared();
    {
        // The block ends the transfer's target before next_year opens that database.
        auto other = tr::target_database::year_of_installation(source, year_ + 1);
        const tr::run_result r = tr::run(tr::destination::other_year, other->target(false, company, company),
                                         every_group(tr::destination::other_year),
                                         QStringLiteral("انتقال اطلاعات پايه"), QStringLiteral("x"));
        ASSERT_TRUE(r.ok()) << r.failures.toStdString();
    }
    auto next = next_year();
    // Whole rows are compared, ordered by their first three columns, as two databases need not
    // return rows in the same order by themselves.
    for (const char* table : {"tolid_setup", "hasab_finding"}) {
        const QString select = QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table) +
                               QStringLiteral(" WHERE company = 1 ORDER BY 1, 2, 3");
        EXPECT_EQ(next->query(select).rows(), source.query(select).rows()) << table;
    }
    // Two empty tables would pass the loop above; the fixed count rules that out and takes in rows
    // of any other company.
    EXPECT_EQ(next->scalar(QStringLiteral("SELECT count(*) FROM hasab_finding")).toInt(), 5);

    // Cards and vouchers are put into both years alike after the transfer, which leaves the
    // transferred data as the source of any difference in cost.
    for (db::connection* c : {&source, next.get()}) {
        test_support::put_month_cards(*c, company, QStringLiteral("1406/02"), 30);
        test_support::put_element_vouchers(*c, company, QStringLiteral("1406/02/15"));
    }
    const QStringList here = costed(source);
    EXPECT_EQ(costed(*next), here);
    // Both years could agree on too little: this asks for five balances on accounts such as
    // 1101/01. Card lines have = in place of the colon and do not match.
    EXPECT_EQ(here.filter(QRegularExpression(QStringLiteral("^11\\d\\d/01:"))).size(), 5);
    // A first card costed at nothing in both years would also compare equal.
    EXPECT_FALSE(here.contains(QStringLiteral("1=0.000")));
}

}  // namespace
