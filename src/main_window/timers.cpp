/*
 * Does the work of the main window's timer ticks: the notice of unanswered items, the keyboard
 * warning and the backup reminder. Each method leaves silently as soon as one of its conditions
 * fails, and looks for a form that is already open before it shows its own. They share the login
 * state and the shared connection, and the two that depend on the hour read it through the clock
 * held by main_timers.
 */
#include "main_window/timers.h"

#include "main_window/texts.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "platform/text/persian_date.h"
#include "startup/table_helpers.h"

#include <QLabel>

namespace main_window {

namespace {

bool connection_open() {
    return db::has_shared() && db::shared().is_open();
}

bool form_open(const QString& name) {
    QWidget* form = startup::loaded_form(name);
    return form && form->isVisible();
}

// Seconds are ignored, so for hour 12 this holds from 12:00:00 to 12:00:59. Two ticks inside that
// minute would both pass, which is why the callers also test for an open dialog.
bool at(const QDateTime& now, int hour) {
    return now.time().hour() == hour && now.time().minute() == 0;
}

}  // namespace

// Blanks inside the text go too: "1 8" gives 18, while "18:00" fails the conversion and gives 0.
int backup_hour_of(const QString& clock_backup) {
    QString digits = clock_backup;
    digits.remove(QLatin1Char(' '));
    bool ok = false;
    const int hour = digits.toInt(&ok);
    return ok ? hour : 0;
}

// Until set_backup_allowed is called the answer is no, so remind_backup shows nothing.
main_timers::main_timers() : clock_([] { return QDateTime::currentDateTime(); }), backup_allowed_([] { return false; }) {}

void main_timers::check_unanswered_items() {
    // An error report that met a full disk is written once there is room.
    startup::write_pending_error();
    startup::login_state_values& s = startup::login_state_mut();
    if (s.alarm_minutes == 0)
        return;
    // With alarm_minutes 5 and the counter at 1, four ticks raise it to 5 and the fifth runs the
    // check, so the period is exactly five ticks.
    if (s.alarm_counter < s.alarm_minutes) {
        ++s.alarm_counter;
        return;
    }
    // Restarted before the tests below, so a round skipped for a closed connection or an open
    // search form is tried again only a full period later.
    s.alarm_counter = 1;
    if (!connection_open())
        return;
    db::connection& conn = db::shared();
    const QString user = s.active_user_name.trimmed();
    try {
        const db::row_set member = conn.query(
            QStringLiteral("SELECT alarm_fori FROM dabir_adari WHERE rtrim(name) = ? AND active = 0 AND company = ?"),
            {user, s.active_company});
        // The settings must come from exactly one row; with none or several there is no notice.
        if (member.record_count() != 1)
            return;
        const bool urgent_only = member.field(0).toInt() == 1;
        QString statement = QStringLiteral(
            "SELECT count(*) FROM dabir_inbox WHERE company = ? AND rtrim(girandeh) = ? AND rtrim(pasokh) = ''");
        QVariantList params{s.active_company, user};
        if (urgent_only) {
            statement += QStringLiteral(" AND olaviat = ?");
            params << urgent_priority;
        }
        if (conn.scalar(statement, params).toInt() == 0)
            return;
    } catch (const db::db_exception&) {
        // A lost server is noticed by whatever the user does next; a timer
        // must not put an error box in front of every minute.
        return;
    }
    if (form_open(QStringLiteral("find_string")) || form_open(QStringLiteral("filter_string")))
        return;
    startup::show_auto_notice(QStringLiteral("\r") + cartable_notice);
}

void main_timers::check_keyboard_consistency() {
    if (!connection_open() || !at(clock_(), 12))
        return;
    // The warning box of an earlier tick is still open: one is enough.
    if (form_open(QStringLiteral("msg_box_big")))
        return;
    db::connection& conn = db::shared();
    const auto& s = startup::login_state();
    try {
        // The warning needs at least one row of each of the two values; a company with only one of
        // them is consistent.
        const QString probe = QStringLiteral("SELECT count(*) FROM carbar_control WHERE company = ? AND farsi_saz = ?");
        if (conn.scalar(probe, {s.active_company, keyboard_present}).toInt() == 0 ||
            conn.scalar(probe, {s.active_company, keyboard_absent}).toInt() == 0)
            return;
    } catch (const db::db_exception&) {
        return;
    }
    const QString breaks = QStringLiteral("\r\r");
    if (auto* box = startup::load_form_as<startup::msg_box_big>(QStringLiteral("msg_box_big"))) {
        box->label->setText(keyboard_warning_1 + breaks + keyboard_warning_2 + breaks + keyboard_warning_3 + breaks +
                            keyboard_warning_4);
        startup::show_form(box);
    }
    try {
        startup::write_action_row(conn, keyboard_warning_amal, keyboard_warning_attach);
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
}

void main_timers::remind_backup() {
    if (!connection_open())
        return;
    if (!at(clock_(), startup::login_state().backup_hour) || !backup_allowed_())
        return;
    if (form_open(QStringLiteral("BACKUP_system")))
        return;
    startup::show_form(QStringLiteral("BACKUP_system"));
}

}  // namespace main_window
