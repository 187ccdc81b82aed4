#pragma once

#include "platform/db/sent_statement.h"

#include <QDate>
#include <QDateTime>
#include <array>
#include <QString>
#include <optional>

namespace db {
class connection;
}

namespace calendar {

// The empty Persian date, as a date box shows it.
inline const QString empty_date = QStringLiteral("    /  /  ");

// A Persian date as its three numbers; the text form is 'yyyy/mm/dd'.
struct persian_ymd {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const persian_ymd&) const = default;
};

// --- conversion from the Gregorian calendar ---------------------------------

// 'yyyy/mm/dd' in the Persian calendar; empty for an invalid date.
QString to_persian_date(const QDate& gregorian);
// 'yyyy/mm/dd', two blanks, 'hh:mm:ss', one blank: the 21 characters every
// action row's datetime carries.
QString to_persian_date_time(const QDateTime& gregorian);

// The database server's clock (the machine's for the embedded database) as
// to_persian_date_time gives it, read afresh at every call. A failing read
// raises the database layer's error value to the caller.
QString server_date_time(db::connection& conn);
// The same made by the server itself in a statement that goes before its
// clock is read (one trip that writes a log row): the SQL and its values.
// The server's date is given in the Persian calendar for the workstation's
// day and the day either side of it, which covers any time zone; a server
// whose clock is further off than that writes the workstation's date. The
// embedded database writes the machine's clock as it stands.
db::sent_statement server_date_time_sql(db::connection& conn);
// The server's date alone, 'yyyy/mm/dd' (the login date).
QString server_date(db::connection& conn);

// --- the system's own date arithmetic ---------------------------------------
// It counts every year as 365 days: the month lengths of month_days()
// (31 x 6, 30 x 5, 29), whatever the calendar says about leap years.

// Days of the Persian months as the system counts them: 31 x 6, 30 x 5, 29.
const std::array<int, 12>& month_days();

std::optional<persian_ymd> parse_persian_date(const QString& text);
QString format_persian_date(const persian_ymd& date);
// Days from 0000/01/01 by the system's month lengths; a day past its month's
// length simply runs on into the next month.
int day_number(const persian_ymd& date);
persian_ymd from_day_number(int number);
// The date `days` later (earlier when negative); empty for a text that is not
// a date.
QString add_days(const QString& date, int days);
// Days from `from` to `to` (negative when `to` is earlier); nullopt when
// either is not a date.
std::optional<int> days_between(const QString& from, const QString& to);

// --- month filters of calculations and reports ------------------------------

struct date_range {
    QString from;
    QString to;
};
// The last day a month filter runs to: 31 for months 1 to 6, 30 for 7 to 12.
int month_filter_last_day(int month);
// "yyyy/mm/01" to "yyyy/mm/31" (months 1 to 6) or ".../30" (months 7 to 12).
date_range month_filter(int year, int month);

// The month's Persian name for 1 to 12; empty otherwise.
QString month_name(int month);

// --- typed dates ------------------------------------------------------------

// Checks the text of a "####/##/##" date box. Empty when it passes (a
// complete date, the empty date or eight blanks); otherwise the notice of the
// first rule it breaks, which the caller shows before keeping the focus.
QString valid_date(const QString& text);

// The notices of valid_date, in the order its rules are tested.
inline const QString year_digits_notice = QStringLiteral(" خطا سال بايد چهار رقمي وارد گردد ");
inline const QString month_range_notice = QStringLiteral(" خطا ماه صحيح وارد نشده است ");
inline const QString day_range_notice = QStringLiteral(" خطا روز صحيح وارد نشده است ");
inline const QString day_digits_notice = QStringLiteral(" خطا روز بايد دو رقمي وارد گردد ");
inline const QString month_digits_notice = QStringLiteral(" خطا ماه بايد دو رقمي وارد گردد ");

}  // namespace calendar
