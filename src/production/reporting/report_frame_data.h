#pragma once

#include "platform/db/row_set.h"

#include <QString>
#include <optional>
#include <utility>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

// What every production report form reads when it loads: the production
// setting of its default dates, the range of the production card dates and
// the standard filter lists.
namespace production_reports {

// The tables the report forms read, as far as they read them (their owners
// declare the rest), and the favourites of the report hub.
void declare_report_tables(schema::catalogue& c);

// The first and last date of the company's final production cards, and the
// number of the last one; both dates empty when it has none.
struct card_range {
    std::optional<QString> min_date;
    std::optional<QString> max_date;
    qint64 max_serial = 0;
};
card_range tolid_max_min_date(db::connection& conn, int company);

// The company's `date_report` setting; 0 without a settings row.
int date_report_setting(db::connection& conn, int company);

// The default range of a report form: with no final cards both dates empty;
// otherwise from the first card date when date_report is 1, else from the
// last one, up to the last card date.
std::pair<QString, QString> card_dates(db::connection& conn);

// The month picker's ranges. In the production year: the month of the
// fiscal year, or of the next one when it comes before the production
// year's start month (`tolid_setup.mah`; no setting or no month name: the
// fiscal year). Keeping the years: each box keeps its year and takes the
// month. Both run from the 1st to the 31st (months 1 to 6) or the 30th.
std::optional<std::pair<QString, QString>> production_year_month(int month, const QString& from, const QString& to,
                                                                 db::connection& conn);
std::optional<std::pair<QString, QString>> same_year_month(int month, const QString& from, const QString& to,
                                                           db::connection& conn);

// The condition that a 'yyyy/mm/dd' text column lies in Persian month N
// (1 to 12): its 'mm/dd' between N/01 and N/31 (months 1 to 6) or N/30, as
// text; the year is not looked at, so a day 31 of months 7 to 12 and the
// empty date lie in no month.
QString in_month_sql(const QString& date_column, int month);

// The filter lists of the report forms: classes (one column, `explain`
// trimmed), groups, and the stores (`serial`, `name`) of the main window's
// cached list, read again when the store table's stamp has moved.
db::row_set class_list(db::connection& conn);
db::row_set group_list(db::connection& conn);
db::row_set store_list(db::connection& conn);

}  // namespace production_reports
