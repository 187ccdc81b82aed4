#pragma once

#include <QDateTime>
#include <functional>

namespace main_window {

// The workstation's clock; tests put their own in.
using workstation_clock = std::function<QDateTime()>;

// What the three one-minute timers of the main window do at each tick. Each
// does nothing while the shared connection is closed, and none opens a
// second copy of a dialog that is still open.
class main_timers {
public:
    main_timers();

    void set_clock(workstation_clock clock) { clock_ = std::move(clock); }
    // Whether the user may take a backup (the backup menu item is enabled).
    void set_backup_allowed(std::function<bool()> allowed) { backup_allowed_ = std::move(allowed); }

    // Timer_auto: the cartable check every alarm_minutes ticks.
    void check_unanswered_items();
    // farsi_saz_t: at 12:00, the warning about mixed keyboard set-ups.
    void check_keyboard_consistency();
    // Timer1: at the backup hour, the backup form.
    void remind_backup();

private:
    workstation_clock clock_;
    std::function<bool()> backup_allowed_;
};

// The reminder hour of a clock_backup text: its whole number with the blanks
// removed; empty or not a number counts as 0 (midnight).
int backup_hour_of(const QString& clock_backup);

}  // namespace main_window
