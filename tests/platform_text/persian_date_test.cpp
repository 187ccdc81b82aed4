/*
 * Checks the Persian calendar functions: conversion from Gregorian dates, stamps from the database
 * server's clock, day arithmetic, month filters and names, and the notices for typed dates. Two
 * sets of rules live side by side: conversion follows the real leap years, while the arithmetic
 * gives the last month 29 days in any year. The server tests need a database connection; the
 * others work on fixed values.
 */
#include "platform/text/persian_date.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include "support/test_db.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

TEST(calendar_persian_date, converts_gregorian_dates) {
    struct row {
        QDate gregorian;
        const char* persian;
    };
    const row rows[] = {
        {QDate(2024, 3, 20), "1403/01/01"},  // new year
        {QDate(2024, 3, 19), "1402/12/29"},  // last day of a common year
        {QDate(2025, 3, 20), "1403/12/30"},  // 1403 is a leap year
        {QDate(2025, 3, 21), "1404/01/01"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(to_persian_date(r.gregorian), QString::fromLatin1(r.persian)) << r.gregorian.toString().toStdString();
    }
    // The first six months have 31 days, so this pair crosses from the last long month to the
    // first short one. An invalid QDate gives an empty text.
    EXPECT_EQ(to_persian_date(QDate(2023, 9, 22)), QStringLiteral("1402/06/31"));
    EXPECT_EQ(to_persian_date(QDate(2023, 9, 23)), QStringLiteral("1402/07/01"));
    EXPECT_EQ(to_persian_date(QDate()), QString());
}

TEST(calendar_persian_date, date_time_has_two_blanks_between_and_one_after) {
    struct row {
        QDateTime gregorian;
        const char* text;
    };
    // The text is 10 characters of date, two blanks, 8 of time and a closing blank, 21 in all. An
    // invalid time gives an empty text, not a blank stamp.
    const row rows[] = {
        {QDateTime(QDate(2023, 10, 7), QTime(14, 3, 9)), "1402/07/15  14:03:09 "},
        {QDateTime(QDate(2024, 3, 20), QTime(0, 0, 0)), "1403/01/01  00:00:00 "},
        {QDateTime(QDate(2024, 3, 19), QTime(23, 59, 59)), "1402/12/29  23:59:59 "},
        {QDateTime(QDate(2024, 3, 20), QTime(10, 10, 10)), "1403/01/01  10:10:10 "},  // equal parts
        {QDateTime(), ""},
    };
    for (const row& r : rows)
        EXPECT_EQ(to_persian_date_time(r.gregorian), QString::fromLatin1(r.text)) << r.text;
}

class calendar_server_clock : public test_support::db_test {};

TEST_F(calendar_server_clock, server_date_time_has_the_shape_of_an_action_row_stamp) {
    // The time cannot be known beforehand, so only the shape is tested: a year from 1300 to 1499,
    // two blanks in the middle and one at the end.
    static const QRegularExpression shape(QStringLiteral("^1[34]\\d\\d/\\d\\d/\\d\\d  \\d\\d:\\d\\d:\\d\\d $"));
    const QString text = server_date_time(conn());
    EXPECT_EQ(text.size(), 21) << text.toStdString();
    EXPECT_TRUE(shape.match(text).hasMatch()) << text.toStdString();
    EXPECT_EQ(server_date(conn()).size(), 10);
}

// Under the write lock a log row takes the time the server read with the
// lock, the transaction's own, written from its date and time of day as the
// server gave them.
TEST_F(calendar_server_clock, under_the_write_lock_the_stamp_is_the_transaction_s_clock) {
    // The lock is held through the checks below, so the readings of the clock that follow share
    // one time.
    db::transaction t(conn(), db::transaction::write_lock, 7);
    const QString text = server_date_time(conn());
    EXPECT_EQ(text.size(), 21) << text.toStdString();
    // Two separate readings could fall on either side of midnight; with the transaction's one time
    // the dates must agree.
    EXPECT_EQ(server_date(conn()), text.left(10));
    if (conn().kind() == db::backend::postgres) {
        // In PostgreSQL localtimestamp stands still from the start of the transaction, so even
        // this later query gives the same second as the stamp.
        const QStringList server = conn()
                                       .scalar(QStringLiteral("SELECT to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')"))
                                       .toString()
                                       .split(QLatin1Char(' '));
        ASSERT_EQ(server.size(), 2);
        EXPECT_EQ(text, to_persian_date(QDate::fromString(server[0], Qt::ISODate)) + QStringLiteral("  ") + server[1] +
                            QLatin1Char(' '));
    }
    t.commit();
}

TEST(calendar_persian_date, arithmetic_counts_the_systems_month_lengths) {
    struct row {
        const char* from;
        int days;
        const char* to;
    };
    // A year counts 6 * 31 + 5 * 30 + 29 = 365 days. From 1402/11/15 it is 15 days to the end of
    // month 11 and 29 more to 1402/12/29, together 44.
    const row rows[] = {
        {"1402/06/31", 1, "1402/07/01"},   // 31-day month
        {"1402/07/30", 1, "1402/08/01"},   // 30-day month
        {"1402/12/29", 1, "1403/01/01"},   // 29-day last month, whatever the calendar's leap years
        {"1403/01/01", -1, "1402/12/29"},
        {"1402/01/01", 365, "1403/01/01"},
        {"1402/11/15", 44, "1402/12/29"},
        {"1402/03/10", 0, "1402/03/10"},
    };
    for (const row& r : rows) {
        const QString from = QString::fromLatin1(r.from), to = QString::fromLatin1(r.to);
        EXPECT_EQ(add_days(from, r.days), to) << r.from << " + " << r.days;
        // The same rows are read backwards, so days_between has to undo add_days, with a negative
        // count for a step back.
        EXPECT_EQ(days_between(from, to), r.days) << r.from << " .. " << r.to;
    }
    // A blank input mask and a month 13 are no dates, and the sum is then an empty text.
    // days_between has no number to spare for that and returns an empty optional.
    EXPECT_EQ(add_days(QStringLiteral("    /  /  "), 1), QString());
    EXPECT_EQ(add_days(QStringLiteral("1402/13/01"), 1), QString());
    EXPECT_FALSE(days_between(QStringLiteral("1402/01/01"), QStringLiteral("abc")).has_value());
}

TEST(calendar_persian_date, every_day_of_a_year_numbers_back_to_itself) {
    const int first = day_number({1402, 1, 1});
    for (int n = first; n < first + 365; ++n) {
        // Goes from number to date and back for 365 numbers in a row, so no two of them can share
        // a date. The last, at offset 364, is day 29 of month 12.
        const persian_ymd d = from_day_number(n);
        ASSERT_EQ(day_number(d), n);
        ASSERT_EQ(d.year, 1402);
        // The table of month lengths starts at index 0 for month 1.
        ASSERT_LE(d.day, month_days()[d.month - 1]);
    }
    EXPECT_EQ(from_day_number(first + 364), (persian_ymd{1402, 12, 29}));
}

TEST(calendar_persian_date, month_filters_run_to_31_then_30) {
    EXPECT_EQ(month_filter(1402, 1).from, QStringLiteral("1402/01/01"));
    EXPECT_EQ(month_filter(1402, 6).to, QStringLiteral("1402/06/31"));
    EXPECT_EQ(month_filter(1402, 7).to, QStringLiteral("1402/07/30"));
    // Esfand's filter runs to day 30, though the arithmetic counts 29 days.
    EXPECT_EQ(month_filter(1402, 12).to, QStringLiteral("1402/12/30"));
}

TEST(calendar_persian_date, month_names) {
    // The names are written with the Arabic yeh, which is a different character from the Persian
    // one, so a name spelled with the other letter would not compare equal.
    EXPECT_EQ(month_name(1), QStringLiteral("فروردين"));
    EXPECT_EQ(month_name(10), QStringLiteral("دي"));
    EXPECT_EQ(month_name(12), QStringLiteral("اسفند"));
    // Months outside 1 to 12 give an empty name.
    EXPECT_EQ(month_name(0), QString());
    EXPECT_EQ(month_name(13), QString());
}

TEST(calendar_valid_date, gives_the_first_broken_rules_notice) {
    // The blanks at both ends belong to the notices and are compared too. An empty notice means
    // that the date is accepted.
    const QString year = QStringLiteral(" خطا سال بايد چهار رقمي وارد گردد ");
    const QString month = QStringLiteral(" خطا ماه صحيح وارد نشده است ");
    const QString day = QStringLiteral(" خطا روز صحيح وارد نشده است ");
    const QString day_digits = QStringLiteral(" خطا روز بايد دو رقمي وارد گردد ");
    const QString month_digits = QStringLiteral(" خطا ماه بايد دو رقمي وارد گردد ");
    struct row {
        const char* text;
        QString notice;
    };
    // The rows fix the order of the rules: year, month in range, day in range for its month, two
    // digits in the day, two digits in the month. For "1402/ 1/ 5" both values are in range, so
    // the day's digits are the first rule broken. A blank day fails the range rule before its
    // digits are looked at, and a date left wholly blank passes.
    const row rows[] = {
        {"    /  /  ", {}},
        {"        ", {}},
        {"1402/01/01", {}},
        {"1402/06/31", {}},
        {"1402/12/30", {}},  // the box accepts Esfand 30
        {"    /01/01", year},  // a blank year is refused
        {"140 /01/01", year},
        {" 14 /01/01", year},
        {"1402/13/01", month},
        {"1402/00/01", month},
        {"1402/  /01", month},
        {"1402/07/31", day},
        {"1402/12/31", day},
        {"1402/01/32", day},
        {"1402/01/00", day},
        {"1402/01/  ", day},
        {"1402/01/5 ", day_digits},
        {"1402/01/ 5", day_digits},
        {"1402/1 /05", month_digits},
        {"1402/ 1/ 5", day_digits},  // the day's rule is tested first
        {"140 /13/32", year},        // and the year's before all
        {"1402/13/ 5", month},
    };
    for (const row& r : rows)
        EXPECT_EQ(valid_date(QString::fromLatin1(r.text)), r.notice) << '"' << r.text << '"';
}

}  // namespace
