#pragma once

#include "automation/calendar/month_cells.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

namespace automation {

// The month calendar above a day list: a 7 x 7 grid of one month of the
// login's fiscal year by weekday, the title label and the two month steps.
// It opens on the login date moved into the fiscal year; the window calls
// first_activation() when it is first activated, which puts the grid on
// today's cell. From then on each change of the current cell chooses a day.
class month_calendar : public QWidget {
public:
    // Reads first_day_year through `conn` (the shared connection when null).
    explicit month_calendar(db::connection* conn = nullptr, QWidget* parent = nullptr);

    ui::item_grid* SSDBGrid1;
    QLabel* Label1;
    QPushButton* Command1;  // previous month
    QPushButton* Command2;  // next month

    // Told after a day was chosen, with the new chosen date.
    void set_day_chosen(std::function<void(const QString& date)> told) { day_chosen_ = std::move(told); }
    // Told before every month step, even at the first or last month.
    void set_month_stepping(std::function<void()> told) { stepping_ = std::move(told); }

    void first_activation();
    // Each showing of a page that holds the calendar: the first cell holding
    // today's day becomes current and is chosen, and the grid takes the
    // focus (the first time through first_activation()).
    void show_today();
    // Every activation: the bold title and the row height for the zoom.
    void activated();
    void step_month(int by);
    void set_month();

    int first_day_year() const { return first_day_year_; }
    int shown_month() const { return shown_month_; }
    int today_day() const { return today_day_; }
    const QString& chosen_date() const { return chosen_date_; }
    const QString& month_title() const { return month_title_; }
    const month_calendar_rule::month_cells& cells() const { return cells_; }
    bool first_activation_done() const { return first_activation_done_; }
    // Whether the grid has a current cell, and the day it holds (0 none).
    bool has_current_column() const;
    int current_day() const;
    // Chooses the cell of row r, column c (both from 1), as a click does.
    void choose_cell(int row, int column);

private:
    void cell_changed(int row, int column);

    month_calendar_rule::month_cells cells_{};
    int first_day_year_ = 1;
    int shown_month_ = 1;
    int today_day_ = 1;
    QString chosen_date_;
    QString month_title_;
    bool first_activation_done_ = false;
    bool filling_ = false;
    std::function<void(const QString&)> day_chosen_;
    std::function<void()> stepping_;
};

}  // namespace automation
