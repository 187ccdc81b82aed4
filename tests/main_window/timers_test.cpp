/*
 * Calls the main window's timer checks directly, so no test waits for a real minute to pass. The
 * fixture opens a logged-in window and gives its timers a clock that reads `now`; its helpers
 * write the rows the checks look at through the shared connection. Results are seen in three
 * places: the loaded wait_auto form, the warning rows in carbar_control, and the modal forms
 * recorded in `shown`.
 */
#include "main_window/texts.h"
#include "main_window/timers.h"
#include "main_window_fixture.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QAction>
#include <QTimer>

namespace {

class main_window_timers : public main_window_test {
protected:
    void SetUp() override {
        main_window_test::SetUp();
        open_window();
        // The clock reads the member at each call, so a test moves the time by changing `now`
        // between two checks.
        window->timers().set_clock([this] { return now; });
    }
    // The notice is looked for among the loaded forms, not in `shown`; one that is loaded but
    // hidden counts as closed.
    bool notice_open() {
        QWidget* notice = startup::loaded_form(QStringLiteral("wait_auto"));
        return notice && notice->isVisible();
    }
    // The row carries the logged-in user's name, which ties it to the login state. alarm_time is 5
    // in every row, yet the tests set the interval through alarm_minutes: with that at 1, one tick
    // is enough.
    void add_member(int alarm_fori) {
        db::shared().exec(QStringLiteral("INSERT INTO dabir_adari (name, active, company, alarm_fori, alarm_time) "
                                         "VALUES (?, 0, 1, ?, 5)"),
                          {QStringLiteral("مدير"), alarm_fori});
    }
    // An empty pasokh makes the item unanswered. The serial is fixed at 1, so the case loop
    // empties the table before adding the next item.
    void add_item(const QString& olaviat, const QString& pasokh = {}) {
        db::shared().exec(QStringLiteral("INSERT INTO dabir_inbox (serial, company, girandeh, pasokh, olaviat) "
                                         "VALUES (1, 1, ?, ?, ?)"),
                          {QStringLiteral("مدير"), pasokh, olaviat});
    }
    int warning_rows() {
        return db::shared()
            .scalar(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ? AND attach = ?"),
                    {main_window::keyboard_warning_amal, main_window::keyboard_warning_attach})
            .toInt();
    }
    // The rows are dated 1390/01/01, years before the day in `now`, so the noon test also shows
    // that old rows count.
    void log_keyboards(std::initializer_list<const char*> values) {
        for (const char* v : values)
            db::shared().exec(QStringLiteral("INSERT INTO carbar_control (datetime, serial, name, amal, company, farsi_saz) "
                                             "VALUES ('1390/01/01', 1, 'x', 'ورود', 1, ?)"),
                              {QString::fromUtf8(v)});
    }

    QDateTime now{QDate(2024, 5, 1), QTime(9, 30)};
};

TEST_F(main_window_timers, the_cartable_notice_comes_on_the_interval_tick_and_not_before) {
    add_member(0);
    add_item(QStringLiteral("عادي"));
    // With 5 minutes, calls 1 to 4 stay quiet and the fifth opens the notice.
    startup::login_state_mut().alarm_minutes = 5;
    for (int tick = 1; tick <= 4; ++tick) {
        window->timers().check_unanswered_items();
        EXPECT_FALSE(notice_open()) << tick;
    }
    window->timers().check_unanswered_items();
    EXPECT_TRUE(notice_open());
    // Without this the first notice would still be open, and the second round could not tell a new
    // one from it.
    unload_all_forms();
    // And again five ticks later, since the item is still unanswered.
    for (int tick = 1; tick <= 4; ++tick)
        window->timers().check_unanswered_items();
    EXPECT_FALSE(notice_open());
    window->timers().check_unanswered_items();
    EXPECT_TRUE(notice_open());
}

TEST_F(main_window_timers, the_cartable_check_stays_quiet_when_nothing_calls_for_it) {
    struct quiet_case {
        const char* what;
        int alarm_fori;
        const char* olaviat;
        const char* pasokh;
        bool filter_open;
        bool connection_open;
        bool notice;
    };
    register_child(QStringLiteral("filter_string"));
    const quiet_case cases[] = {
        {"urgent only, item not urgent", 1, "عادي", "", false, true, false},
        {"urgent only, urgent item", 1, "فوري", "", false, true, true},
        {"answered item", 0, "عادي", "انجام شد", false, true, false},
        {"filter box open", 0, "عادي", "", true, true, false},
        {"connection closed", 0, "عادي", "", false, false, false},
    };
    for (const quiet_case& c : cases) {
        unload_all_forms();
        // The case that closes the connection comes last in the table; this lets further cases
        // follow it.
        if (!db::shared().is_open())
            db::shared().open_database(database_);
        db::shared().exec(QStringLiteral("DELETE FROM dabir_adari"));
        db::shared().exec(QStringLiteral("DELETE FROM dabir_inbox"));
        add_member(c.alarm_fori);
        add_item(QString::fromUtf8(c.olaviat), QString::fromUtf8(c.pasokh));
        if (c.filter_open)
            startup::show_form(QStringLiteral("filter_string"));
        // Closed only now, because the rows above are written through this same connection.
        if (!c.connection_open)
            db::shared().close();
        // At an interval of 1 a single call can open the notice, as the urgent case shows, so a
        // quiet result comes from the case and not from too few ticks.
        startup::login_state_mut().alarm_minutes = 1;
        window->timers().check_unanswered_items();
        EXPECT_EQ(notice_open(), c.notice) << c.what;
    }
    db::shared().open_database(database_);
    // No automation row, or two of them: never a notice.
    unload_all_forms();
    // The last case's unanswered item is still in dabir_inbox, so only the number of membership
    // rows decides from here on.
    db::shared().exec(QStringLiteral("DELETE FROM dabir_adari"));
    window->timers().check_unanswered_items();
    EXPECT_FALSE(notice_open());
    add_member(0);
    add_member(0);
    window->timers().check_unanswered_items();
    EXPECT_FALSE(notice_open());
}

TEST_F(main_window_timers, noon_warns_once_when_the_log_holds_both_keyboards) {
    log_keyboards({"دارد", "ندارد"});
    now.setTime(QTime(12, 1));
    window->timers().check_keyboard_consistency();
    EXPECT_EQ(warning_rows(), 0);
    EXPECT_TRUE(shown.isEmpty());

    // The minute decides, not the second: 12:00:30 is still noon, while 12:01 above was not.
    now.setTime(QTime(12, 0, 30));
    window->timers().check_keyboard_consistency();
    EXPECT_EQ(warning_rows(), 1);
    ASSERT_EQ(shown.size(), 1);
    // label_of turns each line break into a carriage return, so the blank line between two parts
    // is recorded as two of them.
    const QString breaks = QStringLiteral("\r\r");
    EXPECT_EQ(shown.front(), QStringLiteral("msg_box_big|") + main_window::keyboard_warning_1 + breaks +
                                 main_window::keyboard_warning_2 + breaks + main_window::keyboard_warning_3 + breaks +
                                 main_window::keyboard_warning_4);
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT serial FROM carbar_control WHERE amal = ?"),
                                  {main_window::keyboard_warning_amal}).toInt(), 1);
}

TEST_F(main_window_timers, noon_is_quiet_with_one_keyboard_or_another_company) {
    now.setTime(QTime(12, 0));
    // Two equal values and an empty one: the empty value does not count as a second keyboard.
    log_keyboards({"دارد", "دارد", ""});
    window->timers().check_keyboard_consistency();
    // log_keyboards still writes for company 1, which now holds both values, but the active
    // company 2 has no such rows.
    startup::login_state_mut().active_company = 2;
    log_keyboards({"ندارد"});
    window->timers().check_keyboard_consistency();
    EXPECT_EQ(warning_rows(), 0);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(main_window_timers, the_backup_reminder_needs_its_hour_and_the_right) {
    register_modal(QStringLiteral("BACKUP_system"));
    QAction* backup = window->menu_item(QStringLiteral("menu_amkan_backup"));
    struct backup_case {
        const char* clock_backup;
        QTime at;
        bool right;
        bool reminded;
    };
    // Spaces within the hour are dropped, so " 1 4" means 14, and text that is no number counts as
    // midnight, as the empty one does. The minute must be 0: at 14:01 the hour 14 gives no
    // reminder.
    const backup_case cases[] = {
        {"", QTime(0, 0), true, true},  // empty counts as midnight
        {" 1 4", QTime(14, 0), true, true},
        {"14", QTime(14, 1), true, false},
        {"14", QTime(14, 0), false, false},
        {"x", QTime(0, 0), true, true},
    };
    for (const backup_case& c : cases) {
        shown.clear();
        db::shared().exec(QStringLiteral("DELETE FROM main_setup"));
        db::shared().exec(QStringLiteral("INSERT INTO main_setup (company, clock_backup) VALUES (1, ?)"),
                          {QString::fromUtf8(c.clock_backup)});
        window->after_login();  // reads the hour
        // Set after after_login, so that nothing in the load can overwrite the right this case
        // asks for.
        backup->setEnabled(c.right);
        now.setTime(c.at);
        window->timers().remind_backup();
        // Looks for the one entry, not the whole list, since after_login may show forms of its
        // own.
        EXPECT_EQ(shown.contains(QStringLiteral("BACKUP_system|")), c.reminded) << c.clock_backup << " " << c.right;
    }
}

TEST_F(main_window_timers, the_window_ticks_every_minute) {
    for (QTimer* t : {window->Timer_auto, window->farsi_saz_t, window->Timer1}) {
        // One tick a minute is what lets an interval in minutes be counted in calls, as the
        // cartable test does.
        EXPECT_EQ(t->interval(), 60000);
        EXPECT_TRUE(t->isActive());
    }
}

}  // namespace
