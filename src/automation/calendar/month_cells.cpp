/*
 * Works out where the days of a month fall in a grid of weeks, and builds date texts from the
 * result. The weekday of the year's first day and the fixed month lengths give the cell of day 1;
 * cells_of() counts on from there, and day_at() turns the grid's reversed columns back into cells.
 * Apart from the one setup query these are pure functions.
 */
#include "automation/calendar/month_cells.h"

#include "platform/db/connection.h"
#include "platform/db/row_set.h"

#include <QStringList>

namespace month_calendar_rule {

namespace {

// The running sum, over the months before a month, of each month's length
// modulo 7; congruent to the days before it.
int offset_of(int month) {
    int k = 0;
    for (int m = 1; m < month; ++m)
        k += days_shown(m) % 7;
    return k;
}

QString two_digits(int n) { return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n); }

}  // namespace

int days_shown(int month) { return month <= 6 ? 31 : 30; }

QString month_name(int month) {
    static const QStringList names = {
        QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد"), QStringLiteral("تير"),
        QStringLiteral("مرداد"),   QStringLiteral("شهريور"),   QStringLiteral("مهر"),   QStringLiteral("آبان"),
        QStringLiteral("آذر"),     QStringLiteral("دي"),       QStringLiteral("بهمن"),  QStringLiteral("اسفند")};
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}

// For a year starting on weekday 5, month 3 has offset 3 + 3 = 6, and 11 % 7 puts day 1 in cell 4.
// A remainder of 0 means the seventh weekday: start 1 with offset 6 gives 7.
int start_cell(int first_day_year, int month) {
    if (month <= 1)
        return first_day_year;
    const int s = (first_day_year + offset_of(month)) % 7;
    return s == 0 ? 7 : s;
}

month_cells cells_of(int first_day_year, int month) {
    month_cells cells{};
    const int s = start_cell(first_day_year, month);
    // Both day and start cell count from 1, hence the - 2. The latest case, 31 days from cell 7,
    // ends at index 36, inside the 42 cells.
    for (int day = 1; day <= days_shown(month); ++day)
        cells[s + day - 2] = day;
    return cells;
}

int day_at(const month_cells& cells, int row, int column) {
    if (row < 1 || row > 7 || column < 1 || column > 6)
        return 0;
    // Column 6 is week 1 and column 1 is week 6, so row 4 of column 6 reads cells[3].
    return cells[(6 - column) * 7 + row - 1];
}

QString weekday_name(int row) {
    static const QStringList names = {QStringLiteral("شنبه"),     QStringLiteral("يكشنبه"), QStringLiteral("دوشنبه"),
                                      QStringLiteral("سه شنبه"),  QStringLiteral("چهارشنبه"),
                                      QStringLiteral("پنجشنبه"), QStringLiteral("جمعه")};
    return row >= 1 && row <= 7 ? names[row - 1] : QString();
}

int read_first_day_year(db::connection& conn) {
    const db::row_set rows = conn.query(QStringLiteral("SELECT first_day_year FROM main_setup"));
    const int day = rows.rows().empty() ? 1 : rows.rows().front().value(0).toInt();
    return day >= 1 && day <= 7 ? day : 1;
}

QString start_date(const QString& fiscal_year, const QString& login_date) {
    return fiscal_year.left(4) + login_date.mid(4);
}

QString chosen_date(const QString& date, int month, const QString& cell_text) {
    const QString day = cell_text.trimmed();
    const int n = day.toInt();
    // Text that is already "07" becomes 7 and is padded again, so the zero is not doubled; "0"
    // stays a single digit.
    return date.left(4) + QStringLiteral("/") + two_digits(month) + QStringLiteral("/") +
           (n > 0 && n < 10 ? QStringLiteral("0") + QString::number(n) : day);
}

}  // namespace month_calendar_rule
