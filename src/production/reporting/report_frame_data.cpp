/*
 * Gives the production report forms their table declarations, default dates, month ranges and
 * filter lists. For the default dates, card_dates reads the company's date_report setting, then
 * the date range of its final cards, and joins the two into a from/to pair. The month functions
 * and in_month_sql build on the same month limits, so a picked range and an SQL condition agree on
 * a month's last day. The active company and the fiscal year come from the login state, which must
 * be filled before these calls.
 */
#include "production/reporting/report_frame_data.h"

#include "base_data/list_routines.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "schema/catalogue.h"
#include "startup/login_state.h"

namespace production_reports {

void declare_report_tables(schema::catalogue& c) {
    using namespace db::types;
    c.add(schema::table(QStringLiteral("carbar_report_select"))
              .col(QStringLiteral("serial"), int_())
              .col(QStringLiteral("company"), tinyint())
              .col(QStringLiteral("name_report"), varchar(100))
              .col(QStringLiteral("radif"), bigint())
              .col(QStringLiteral("software"), varchar(20))
              .idx(QStringLiteral("user"), {QStringLiteral("company"), QStringLiteral("serial")}));
    // The date is ten characters of 'yyyy/mm/dd' text, so MIN and MAX over the text in
    // tolid_max_min_date also give the earliest and the latest day.
    c.add(schema::table(QStringLiteral("tolid_generate"))
              .col(QStringLiteral("serial"), bigint())
              .col(QStringLiteral("company"), tinyint())
              .col(QStringLiteral("date"), char_(10))
              .col(QStringLiteral("final"), int_(), 0)
              .col(QStringLiteral("batel"), bigint(), 0));
    // The equivalent-unit cards, whose quantities the absorption rate adds
    // to a product's production.
    c.add(schema::table(QStringLiteral("tolid_over"))
              .col(QStringLiteral("company"), tinyint())
              .col(QStringLiteral("part"), varchar(20))
              .col(QStringLiteral("date"), char_(10))
              .col(QStringLiteral("quantity"), numeric(18, 2), 0)
              .col(QStringLiteral("batel"), bigint(), 0));
    // The contracts list in the order of their internal number.
    c.add(schema::table(QStringLiteral("gharar_sanad")).col(QStringLiteral("serial"), bigint()));
    // The named part collections the part filters offer: one row per part.
    c.add(schema::table(QStringLiteral("stock_part_mix"))
              .col(QStringLiteral("serial"), bigint())
              .col(QStringLiteral("company"), tinyint())
              .col(QStringLiteral("part"), varchar(20))
              .col(QStringLiteral("name"), varchar(50)));
    // The sales invoices the profit reports read: the head's date and states,
    // the line's quantity and amount.
    c.add(schema::table(QStringLiteral("sale_book"))
              .col(QStringLiteral("serial"), bigint())
              .col(QStringLiteral("no_sanad"), numeric(1))
              .col(QStringLiteral("company"), tinyint())
              .col(QStringLiteral("date"), char_(10))
              .col(QStringLiteral("final"), numeric(1))
              .col(QStringLiteral("batel"), int_(), 0));
    c.add(schema::table(QStringLiteral("sale_book_radif"))
              .col(QStringLiteral("serial"), bigint())
              .col(QStringLiteral("no_sanad"), numeric(1))
              .col(QStringLiteral("company"), tinyint())
              .col(QStringLiteral("part"), varchar(20))
              .col(QStringLiteral("quantity"), numeric(15, 2))
              .col(QStringLiteral("amount"), numeric(18, 2)));
    c.add(schema::table(QStringLiteral("tolid_setup"))
              .col(QStringLiteral("company"), tinyint())
              .col(QStringLiteral("date_report"), tinyint(), 1)
              .req(QStringLiteral("mah"), varchar(20), QStringLiteral("فروردين")));
    // Void store documents move nothing and issue nothing to the centres.
    c.add(schema::table(QStringLiteral("stock_book")).col(QStringLiteral("batel"), numeric(1), 0));
    // A declared stock-taking (1) stops the production journal's store documents.
    c.add(schema::table(QStringLiteral("stock_setup"))
              .col(QStringLiteral("company"), tinyint())
              .req(QStringLiteral("anbar_gardan"), int_(), 0));
}

card_range tolid_max_min_date(db::connection& conn, int company) {
    // One aggregate a subquery, so that each is answered from its index on
    // both back ends.
    const QString finals = QStringLiteral(" FROM tolid_generate WHERE company = ? AND final = 1)");
    // Each use of finals closes one subquery and brings one placeholder, which is why the company
    // is bound three times.
    const db::row_set r = conn.query(QStringLiteral("SELECT (SELECT MIN(date)") + finals +
                                         QStringLiteral(", (SELECT MAX(date)") + finals +
                                         QStringLiteral(", (SELECT MAX(serial)") + finals,
                                     {company, company, company});
    card_range range;
    // Aggregates over no rows still give one row, of nulls, so a company without final cards shows
    // as a null minimum. The range then goes back with both dates unset and serial 0.
    if (r.record_count() == 0 || r.field(0).isNull())
        return range;
    range.min_date = r.field(0).toString();
    range.max_date = r.field(1).toString();
    range.max_serial = r.field(2).toLongLong();
    return range;
}

int date_report_setting(db::connection& conn, int company) {
    const db::row_set r =
        conn.query(QStringLiteral("SELECT date_report FROM tolid_setup WHERE company = ?"), {company});
    return r.record_count() == 0 ? 0 : r.field(0).toInt();
}

std::pair<QString, QString> card_dates(db::connection& conn) {
    const int company = startup::login_state().active_company;
    const int setting = date_report_setting(conn, company);
    const card_range range = tolid_max_min_date(conn, company);
    // Testing min_date is enough: tolid_max_min_date sets both dates or neither, so max_date can
    // be read below too.
    if (!range.min_date)
        return {calendar::empty_date, calendar::empty_date};
    // With final cards from 1403/02/05 to 1403/06/20, setting 1 gives that whole range; another
    // setting gives 1403/06/20 at both ends.
    return {setting == 1 ? *range.min_date : *range.max_date, *range.max_date};
}

namespace {

// Pads 3 to '03', because the dates are compared as text, where '3' would sort after '12'.
QString month_digits(int month) { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }
QString last_day(int month) { return QString::number(calendar::month_filter_last_day(month)); }

}  // namespace

// The production year may start within a fiscal year and run on into the next. With fiscal year
// 1403 and start month 7, month 9 gives 1403/09/01 to 1403/09/30, while month 3 comes before the
// start and gives 1404/03/01 to 1404/03/31. The dates already in the boxes play no part.
std::optional<std::pair<QString, QString>> production_year_month(int month, const QString&, const QString&,
                                                                 db::connection& conn) {
    const db::row_set r = conn.query(QStringLiteral("SELECT mah FROM tolid_setup WHERE company = ?"),
                                     {startup::login_state().active_company});
    // 0 stands for no known start month: it is never greater than a month from 1 to 12, so the
    // fiscal year then stays as it is.
    int start = 0;
    if (r.record_count() > 0)
        for (int m = 1; m <= 12; ++m)
            if (calendar::month_name(m) == r.field(0).toString().trimmed())
                start = m;
    QString year = startup::login_state().fiscal_year.trimmed();
    if (start > month)
        year = QString::number(year.toInt() + 1);
    const QString stem = year + QLatin1Char('/') + month_digits(month) + QLatin1Char('/');
    return std::pair{stem + QStringLiteral("01"), stem + last_day(month)};
}

// The first five characters of a date are its year and slash. Month 2 turns 1402/11/15 and
// 1403/04/20 into 1402/02/01 and 1403/02/31.
std::optional<std::pair<QString, QString>> same_year_month(int month, const QString& from, const QString& to,
                                                           db::connection&) {
    const QString mm = month_digits(month) + QLatin1Char('/');
    return std::pair{from.left(5) + mm + QStringLiteral("01"), to.left(5) + mm + last_day(month)};
}

// For month 7 and the column date this gives substr(date, 6, 5) BETWEEN '07/01' AND '07/30'. The
// column becomes part of the SQL text and is not a bound value, so it has to be a column name or
// expression.
QString in_month_sql(const QString& date_column, int month) {
    const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    return QStringLiteral("substr(%1, 6, 5) BETWEEN '%2/01' AND '%2/%3'")
        .arg(date_column, mm)
        .arg(calendar::month_filter_last_day(month));
}

db::row_set class_list(db::connection& conn) {
    return base_data::file_list_group(conn, 15, startup::login_state().active_company);
}

db::row_set group_list(db::connection& conn) {
    return base_data::file_list_group(conn, 16, startup::login_state().active_company);
}

db::row_set store_list(db::connection& conn) {
    return main_window::current_list(conn, QStringLiteral("list_stock")).to_row_set();
}

}  // namespace production_reports
