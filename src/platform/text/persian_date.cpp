#include "platform/text/persian_date.h"

#include "platform/db/connection.h"

#include <QCalendar>
#include <array>

namespace calendar {
namespace {

const QCalendar& persian_calendar() {
    static const QCalendar calendar(QCalendar::System::Jalali);
    return calendar;
}

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Days before a month by the system's month lengths.
int days_before_month(int month) {
    int days = 0;
    for (int m = 1; m < month; ++m)
        days += month_days()[m - 1];
    return days;
}

constexpr int year_days = 365;

bool all_digits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The number a part of a date box holds; 0 when it holds none (so a blank or
// damaged part fails its range rule).
int part_value(const QString& part) {
    const QString trimmed = part.trimmed();
    return all_digits(trimmed) ? trimmed.toInt() : 0;
}

}  // namespace

const std::array<int, 12>& month_days() {
    static const std::array<int, 12> days{31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29};
    return days;
}

QString to_persian_date(const QDate& gregorian) {
    if (!gregorian.isValid())
        return {};
    const QCalendar::YearMonthDay ymd = persian_calendar().partsFromDate(gregorian);
    return format_persian_date({ymd.year, ymd.month, ymd.day});
}

namespace {

// A date and a time of day as the log rows write them: the Persian date, two
// spaces, the time as HH:mm:ss and a space.
QString date_time_text(const QDate& gregorian, const QTime& time) {
    QString text = to_persian_date(gregorian);
    text.reserve(text.size() + 11);
    text += QLatin1String("  ");
    const int parts[] = {time.hour(), time.minute(), time.second()};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            text += QLatin1Char(':');
        text += QLatin1Char(char('0' + parts[i] / 10));
        text += QLatin1Char(char('0' + parts[i] % 10));
    }
    text += QLatin1Char(' ');
    return text;
}

}  // namespace

QString to_persian_date_time(const QDateTime& gregorian) {
    if (!gregorian.isValid())
        return {};
    return date_time_text(gregorian.date(), gregorian.time());
}

// The clock a transaction read with its lock is written as the server's
// wall clock gave it.
QString server_date_time(db::connection& conn) {
    if (const std::optional<db::connection::wall_clock> clock = conn.transaction_wall_clock())
        return clock->date.isValid() && clock->time.isValid() ? date_time_text(clock->date, clock->time) : QString();
    return to_persian_date_time(conn.sql().server_now(conn));
}

db::sent_statement server_date_time_sql(db::connection& conn) {
    const QString date = conn.sql().clock_date_sql();
    if (date.isEmpty())
        return {QStringLiteral("?"), {to_persian_date_time(QDateTime::currentDateTime())}};
    // The days and their Persian dates are made again once a minute on each
    // thread, not at every save: the local date costs a look-up of the time
    // zone.
    struct days {
        qint64 until = 0;
        QVariantList params;
    };
    thread_local days kept;
    if (const qint64 now = QDateTime::currentMSecsSinceEpoch(); now >= kept.until) {
        const QDate today = QDate::currentDate();
        kept.params.clear();
        for (const int day : {0, -1, 1}) {
            const QDate d = today.addDays(day);
            kept.params << d.toString(Qt::ISODate) << to_persian_date(d);
        }
        kept.params << to_persian_date(today);
        kept.until = now + 60 * 1000;
    }
    static const QString cases = QStringLiteral(" WHEN ? THEN ? WHEN ? THEN ? WHEN ? THEN ? ELSE ? END || '  ' || ");
    return {QStringLiteral("(CASE ") + date + cases + conn.sql().clock_time_sql() + QStringLiteral(" || ' ')"),
            kept.params};
}

QString server_date(db::connection& conn) {
    if (const std::optional<db::connection::wall_clock> clock = conn.transaction_wall_clock())
        return to_persian_date(clock->date);
    return to_persian_date(conn.sql().server_now(conn).date());
}

std::optional<persian_ymd> parse_persian_date(const QString& text) {
    if (text.size() != 10 || text.at(4) != QLatin1Char('/') || text.at(7) != QLatin1Char('/'))
        return std::nullopt;
    const QString y = text.left(4), m = text.mid(5, 2), d = text.mid(8, 2);
    if (!all_digits(y) || !all_digits(m) || !all_digits(d))
        return std::nullopt;
    const persian_ymd date{y.toInt(), m.toInt(), d.toInt()};
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return std::nullopt;
    return date;
}

QString format_persian_date(const persian_ymd& date) {
    return QStringLiteral("%1/%2/%3").arg(date.year, 4, 10, QLatin1Char('0')).arg(two(date.month), two(date.day));
}

int day_number(const persian_ymd& date) {
    return date.year * year_days + days_before_month(date.month) + date.day - 1;
}

persian_ymd from_day_number(int number) {
    persian_ymd date;
    date.year = number / year_days;
    int rest = number % year_days;
    if (rest < 0) {  // before year 0: keep the remainder within the year
        rest += year_days;
        --date.year;
    }
    date.month = 1;
    while (rest >= month_days()[date.month - 1]) {
        rest -= month_days()[date.month - 1];
        ++date.month;
    }
    date.day = rest + 1;
    return date;
}

QString add_days(const QString& date, int days) {
    const auto parsed = parse_persian_date(date);
    if (!parsed)
        return {};
    return format_persian_date(from_day_number(day_number(*parsed) + days));
}

std::optional<int> days_between(const QString& from, const QString& to) {
    const auto a = parse_persian_date(from);
    const auto b = parse_persian_date(to);
    if (!a || !b)
        return std::nullopt;
    return day_number(*b) - day_number(*a);
}

int month_filter_last_day(int month) { return month <= 6 ? 31 : 30; }

date_range month_filter(int year, int month) {
    return {format_persian_date({year, month, 1}), format_persian_date({year, month, month_filter_last_day(month)})};
}

QString month_name(int month) {
    static const std::array<QString, 12> names{
        QStringLiteral("فروردين"),
        QStringLiteral("ارديبهشت"),
        QStringLiteral("خرداد"),
        QStringLiteral("تير"),
        QStringLiteral("مرداد"),
        QStringLiteral("شهريور"),
        QStringLiteral("مهر"),
        QStringLiteral("آبان"),
        QStringLiteral("آذر"),
        QStringLiteral("دي"),
        QStringLiteral("بهمن"),
        QStringLiteral("اسفند")};
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}

QString valid_date(const QString& text) {
    if (text == empty_date || text == QStringLiteral("        "))
        return {};
    const QString year = text.left(4).trimmed();
    const QString month = text.mid(5, 2).trimmed();
    const QString day = text.mid(8, 2).trimmed();
    // A year left wholly blank is refused too: a date without a year would be
    // stored and compared as if it were one.
    if (year.size() != 4 || !all_digits(year))
        return year_digits_notice;
    const int m = part_value(month);
    if (m < 1 || m > 12)
        return month_range_notice;
    const int d = part_value(day);
    if (d < 1 || d > month_filter_last_day(m))
        return day_range_notice;
    if (day.size() == 1)
        return day_digits_notice;
    if (month.size() == 1)
        return month_digits_notice;
    return {};
}

}  // namespace calendar
