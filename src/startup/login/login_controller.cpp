/*
 * Drives the login from the first press of OK to the end of the process. A press connects to the
 * year database until that succeeds; later presses look the user up and, on a match, fill the
 * login state, load the lists, apply the rights and record the login. Database errors are caught
 * here and become an outcome for the form to act on. Both phases and the exit command work on the
 * one shared connection, which must exist before companies are listed or a user is sought.
 */
#include "startup/login/login_controller.h"

#include "platform/attachments/stored_files.h"

#include "platform/db/db_error.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login/login_session.h"
#include "startup/login_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace startup {

namespace {
// The fifth refusal ends the program; the first four keep the login open.
constexpr int allowed_failures = 5;
}

QString missing_form_notice(const QString& name) {
    return QStringLiteral(" فرم ") + name + QStringLiteral(" در اين نسخه وجود ندارد ");
}

int read_fixed_company(const QString& installation_folder) {
    QFile f(QDir(installation_folder).filePath(QStringLiteral("password.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    // Surrounding blanks and a final newline are accepted. Text that is no number, zero and
    // negative values all give 0, the same as a missing file.
    const int company = QString::fromUtf8(f.readAll()).trimmed().toInt(&ok);
    return ok && company > 0 ? company : 0;
}

login_controller::login_controller(QString installation_folder, db::connection_settings installation,
                                   server_file servers, QString farsi_saz)
    : home_(std::move(installation_folder)),
      installation_(std::move(installation)),
      servers_(std::move(servers)),
      farsi_saz_(std::move(farsi_saz)),
      fixed_company_(read_fixed_company(home_)) {
    open_form_ = [](const QString& name) {
        // Returning false for an unregistered form lets log_in answer with a notice instead of
        // trying to show it.
        if (!is_registered(name))
            return false;
        show_form(name);
        return true;
    };
}

std::vector<std::pair<int, QString>> login_controller::companies() const {
    std::vector<std::pair<int, QString>> result;
    // Before connect has succeeded the shared connection may not exist, so the list is simply
    // empty.
    if (!connected_)
        return result;
    const db::row_set rows = db::shared().query(QStringLiteral("SELECT serial, name FROM company ORDER BY serial"));
    for (const auto& r : rows.rows())
        result.emplace_back(r.at(0).toInt(), r.at(1).toString().trimmed());
    return result;
}

login_controller::result login_controller::press(const QString& server, const QString& year, int company,
                                                 const QString& password) {
    if (!connected_)
        return connect(server, year);
    // A company fixed by the workstation overrides the one chosen in the form.
    return log_in(fixed_company_ > 0 ? fixed_company_ : company, password);
}

login_controller::result login_controller::connect(const QString& server, const QString& year) {
    try {
        // connected_ is set only after this returns, so a failed attempt never leads to a user
        // lookup.
        connect_year(settings_for_server(installation_, server, servers_.timeout_seconds), server, year);
    } catch (const login_refused& r) {
        return {outcome::end_program, r.notice()};
    } catch (const db::db_exception& e) {
        // The login cannot go on without its database; the error report
        // has shown its notice.
        report_error(e.error());
        return {outcome::end_program, {}};
    }
    connected_ = true;
    return {outcome::connected, {}};
}

login_controller::result login_controller::refuse(const QString& notice) {
    // Wrong passwords and disabled users share this count, and a successful login does not reset
    // it. First set-up and database errors do not pass through here.
    if (++failed_ >= allowed_failures)
        return {outcome::end_program, notice};
    return {outcome::stay, notice};
}

login_controller::result login_controller::log_in(int company, const QString& password) {
    try {
        db::connection& conn = db::shared();
        user_row user;
        switch (find_user(conn, company, password, &user)) {
        case user_lookup::wrong_password:
            return refuse(wrong_password_notice);
        case user_lookup::disabled:
            return refuse(disabled_user_notice);
        case user_lookup::first_setup_company_and_users: {
            login_state_mut().zoom_percent = 12;
            QString notice;
            // Both forms are tried even when the first is missing, so one notice can name the two.
            for (const QString& form : {QStringLiteral("company"), QStringLiteral("carbar")})
                if (!open_form_(form))
                    notice += missing_form_notice(form);
            return {outcome::stay, notice};
        }
        case user_lookup::first_setup_users:
            login_state_mut().zoom_percent = 12;
            if (!open_form_(QStringLiteral("carbar")))
                return {outcome::stay, missing_form_notice(QStringLiteral("carbar"))};
            return {outcome::stay, {}};
        case user_lookup::found:
            break;
        }
        // The state comes first because the rights read its company and user serial, and the login
        // row its time and address. The row is written last, so a failure in an earlier step
        // records no login.
        fill_login_state(conn, company, user, home_);
        load_lookup_lists(conn);
        apply_user_rights(conn);
        write_login_row(conn, farsi_saz_);
    } catch (const db::db_exception& e) {
        report_error(e.error());  // shows its own notice
        return {outcome::stay, {}};
    }
    return {outcome::logged_in, {}};
}

namespace {
process_ender& ender_slot() {
    static process_ender ender = [](int status) {
        std::fflush(nullptr);
        // At once: open forms are not asked about unsaved edits.
        ::_exit(status);
    };
    return ender;
}
}  // namespace

process_ender set_process_ender(process_ender ender) {
    // The previous ender is handed back so that a caller can restore it later.
    process_ender old = std::move(ender_slot());
    ender_slot() = std::move(ender);
    return old;
}

void end_process(int status) {
    // The windows are not closed at the exit: their work files go here.
    attachments::remove_all_work_folders();
    ender_slot()(status);
}

void exit_command() {
    if (!ask_yesno(exit_question_first + QStringLiteral("\r\r") + exit_question_last))
        return;
    // The exit can be asked for before any login has opened a connection. The exit row needs the
    // connection, so it is written before the close.
    if (db::has_shared() && db::shared().is_open()) {
        try {
            write_exit_row(db::shared());
        } catch (const db::db_exception&) {
            // The exit goes on: a lost server must not keep the program open.
        }
        db::shared().close();
    }
    end_process(0);
}

}  // namespace startup
