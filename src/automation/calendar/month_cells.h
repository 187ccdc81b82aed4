#pragma once

#include <QString>
#include <array>

namespace db {
class connection;
}

// The Persian month calendar of the day sheets and the notebook. It knows no
// platform calendar: the weekday of the fiscal year's first day comes from
// the installation (main_setup.first_day_year, 1 Saturday .. 7 Friday) and
// the month lengths from the fixed rule (31 days for months 1 to 6, 30 for
// months 7 to 12, month 12 included).
namespace month_calendar_rule {

constexpr int cell_count = 42;  // six weeks of seven days

// The days of one month by cell: cells[i] is cell i + 1, where cell
// (week w, weekday d) is (w - 1) * 7 + d; 0 marks a cell without a day.
using month_cells = std::array<int, cell_count>;

int days_shown(int month);
QString month_name(int month);
// The cell of day 1.
int start_cell(int first_day_year, int month);
month_cells cells_of(int first_day_year, int month);

// The grid shows weekday r (1 Saturday .. 7 Friday) in row r, week 6 in the
// first column down to week 1 in the sixth; the seventh holds the weekday's
// name. The day in row r, column c (both from 1; 0 for the name column).
int day_at(const month_cells& cells, int row, int column);
QString weekday_name(int row);

// The weekday of the year's first day from the first main_setup row; 1 when
// there is none or it is out of 1..7.
int read_first_day_year(db::connection& conn);

// The date a calendar opens on: the login date moved into the fiscal year.
QString start_date(const QString& fiscal_year, const QString& login_date);
// The date of a chosen cell: the year of `date`, the month and the cell's
// text, both with a leading zero below 10.
QString chosen_date(const QString& date, int month, const QString& cell_text);

}  // namespace month_calendar_rule
