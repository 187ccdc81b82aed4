#include "administration/company_switch.h"

#include "platform/db/aside_work.h"
#include "platform/db/hand_over.h"
#include "platform/db/db_error.h"
#include "schema/entry_points.h"
#include "startup/error_report.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_session.h"
#include "startup/login_state.h"
#include "platform/text/persian_date.h"
#include "startup/table_helpers.h"

#include <QPointer>
#include <QSqlDriver>
#include <QThread>
#include <QWidget>
#include <exception>
#include <optional>

namespace administration {

std::vector<std::pair<int, QString>> companies(db::connection& conn) {
    std::vector<std::pair<int, QString>> result;
    for (const auto& r : conn.query(QStringLiteral("SELECT serial, name FROM company ORDER BY serial")).rows())
        result.emplace_back(r.at(0).toInt(), r.at(1).toString().trimmed());
    return result;
}

namespace {

year_shown_hook& year_shown() {
    static year_shown_hook hook;
    return hook;
}

void write_change_row(db::connection& conn, const QString& attach) {
    startup::write_action_row(conn, QStringLiteral("تغيير"), attach);
}

// The user of `company` with this password (trimmed) in a year database of
// any age, found by reading only: a database without the users table has no
// user, one without the `active` column no disabled user.
startup::user_lookup user_of_year(db::connection& conn, int company, const QString& password) {
    const auto columns = conn.sql().all_columns(conn, QStringLiteral("carbar"));
    const auto table = columns.find(QStringLiteral("carbar"));
    if (table == columns.end())
        return startup::user_lookup::wrong_password;
    const bool has_active = table->second.count(QStringLiteral("active")) > 0;
    const db::row_set rows =
        conn.query(QStringLiteral("SELECT ") + (has_active ? QStringLiteral("active") : QStringLiteral("0")) +
                       QStringLiteral(" AS active FROM carbar WHERE company = ? AND pass_word = ? ORDER BY serial"),
                   {company, password.trimmed()});
    if (rows.record_count() == 0)
        return startup::user_lookup::wrong_password;
    return rows.field(QStringLiteral("active")).toInt() == 1 ? startup::user_lookup::disabled
                                                            : startup::user_lookup::found;
}

}  // namespace

switch_result change_company(db::connection& conn, int target_company, const QString& list_text,
                             const QString& old_company_name, const QString& typed_password) {
    if (list_text.trimmed().isEmpty())
        return {false, no_company_notice, true, QStringLiteral("list_company")};
    const startup::login_state_values before = startup::login_state();
    try {
        startup::user_row user;
        switch (startup::find_user(conn, target_company, typed_password, &user, false)) {
        case startup::user_lookup::found:
            break;
        case startup::user_lookup::disabled:
            return {false, startup::disabled_user_notice, false, QStringLiteral("mpassword")};
        default:
            return {false, startup::wrong_password_notice, false, QStringLiteral("mpassword")};
        }
        startup::fill_login_state(conn, target_company, user, startup::installation_folder(),
                                  startup::alarm_rule::switch_);
        startup::apply_user_rights(conn);
        write_change_row(conn, QStringLiteral(" تغيير شركت فعال از ") + old_company_name.trimmed() +
                                   QStringLiteral(" به شركت ") + list_text.trimmed());
        schema::run_schema_setup();
        startup::load_lookup_lists(conn);
    } catch (const db::db_exception& e) {
        startup::report_error(e.error());  // shows its own notice
        // Back on the company and user the program was on, with their rights.
        startup::login_state_mut() = before;
        try {
            startup::apply_user_rights(conn);
            startup::load_lookup_lists(conn);
        } catch (const db::db_exception&) {
        }
        return {false, {}, true, {}};
    }
    return {true, company_changed_notice, false, {}};
}

QStringList listed_years(const db::connection_settings& settings) {
    db::connection admin(settings, QStringLiteral("years"));
    QStringList years;
    for (const QString& name : admin.list_databases(QStringLiteral("account"))) {
        if (name.size() < 11)
            continue;
        bool ok = false;
        const int year = name.right(4).toInt(&ok);
        if (ok && year > 0 && year < 10000 && name == db::year_database_name(year))
            years << QString::number(year);
    }
    std::sort(years.begin(), years.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    return years;
}

std::vector<std::pair<int, QString>> companies_of_year(const db::connection_settings& settings, const QString& year) {
    if (!listed_years(settings).contains(year))
        return {};
    db::connection other(settings, QStringLiteral("year_companies"));
    other.open_year(year.toInt(), false);
    if (!other.sql().table_exists(other, QStringLiteral("company")))
        return {};
    return companies(other);
}

namespace {

// The new year as it was found beside the window: its connection, opened,
// set up and handed to the window's thread, or the refusal to show; a
// failure of the server's is raised again on the window's thread.
struct year_found {
    std::unique_ptr<db::connection> next;
    std::optional<switch_result> refusal;
    startup::user_row user;
    bool replication = false;
    std::exception_ptr failure;
};

// Everything the change needs of the new year before the program can move
// to it: the year listed, the company chosen, the user of the password, the
// year brought up to the declared schema. It reads only the new year's
// database and touches nothing the window uses.
void find_year(year_found& found, const db::connection_settings& settings, const QString& year,
               int target_company, const QString& list_text, const QString& typed_password, QThread* window) {
    if (!listed_years(settings).contains(year)) {
        found.refusal = switch_result{false, year_missing_notice, false, QStringLiteral("mnew_year")};
        return;
    }
    if (list_text.trimmed().isEmpty()) {
        found.refusal = switch_result{false, no_company_notice, true, QStringLiteral("list_company")};
        return;
    }
    auto next = std::make_unique<db::connection>(settings, QStringLiteral("shared"));
    next->open_year(year.toInt(), false);
    // The password is checked by reading only: a refused change leaves
    // the other year exactly as it was.
    switch (user_of_year(*next, target_company, typed_password)) {
    case startup::user_lookup::found:
        break;
    case startup::user_lookup::disabled:
        found.refusal = switch_result{false, startup::disabled_user_notice, true, QStringLiteral("mpassword")};
        return;
    default:
        found.refusal = switch_result{false, no_user_with_password_notice, false, QStringLiteral("mpassword")};
        return;
    }
    // Then the new year is brought up to the declared schema: an older
    // database may lack the columns the full user lookup reads. This
    // changes nothing of the year the program is on.
    schema::run_schema_setup(*next);
    if (startup::find_user(*next, target_company, typed_password, &found.user, true) != startup::user_lookup::found) {
        found.refusal = switch_result{false, no_user_with_password_notice, false, QStringLiteral("mpassword")};
        return;
    }
    found.replication = startup::replication_enabled(*next);
    // From here on the window's thread alone uses the connection: its
    // driver is what ties it to a thread.
    if (QSqlDriver* driver = next->handle().driver())
        driver->moveToThread(window);
    found.next = std::move(next);
}

}  // namespace

switch_result change_year(const QString& year, int target_company, const QString& list_text,
                          const QString& old_company_name, const QString& old_year, const QString& typed_password) {
    if (year.trimmed().isEmpty()) {
        if (!list_text.trimmed().isEmpty())
            return {false, {}, false, {}};
        return {false, no_company_notice, true, QStringLiteral("list_company")};
    }
    const db::connection_settings settings = db::shared().settings();
    const startup::login_state_values before = startup::login_state();
    std::unique_ptr<db::connection> old;
    try {
        // The new year is found beside the window, which goes on drawing
        // itself meanwhile; what the user types waits until it is found.
        year_found found;
        {
            QThread* window = QThread::currentThread();
            std::unique_ptr<QThread> finding = db::make_thread([&] {
                try {
                    find_year(found, settings, year.trimmed(), target_company, list_text, typed_password, window);
                } catch (...) {
                    found.failure = std::current_exception();
                }
            });
            finding->start();
            db::run_events_until_finished(*finding, QEventLoop::ExcludeUserInputEvents);
        }
        if (found.failure)
            std::rethrow_exception(found.failure);
        if (found.refusal)
            return *found.refusal;
        // Everything that can fail on the new database happened before the
        // shared connection is replaced; the old one is kept open until the
        // change is through.
        old = db::exchange_shared(std::move(found.next));
        db::connection& conn = db::shared();

        startup::fill_login_state(conn, target_company, found.user, startup::installation_folder(),
                                  startup::alarm_rule::switch_);
        startup::login_state_values& s = startup::login_state_mut();
        s.fiscal_year = year.trimmed();
        s.active_company_name = list_text.trimmed();
        s.replication_on = found.replication;
        startup::load_lookup_lists(conn);
        startup::apply_user_rights(conn);
        // The log row is written beside the window too: on the embedded
        // database its commit waits for the disk.
        const QString attach = QStringLiteral(" تغيير شركت و سال فعال از ") + old_company_name.trimmed() +
                               QStringLiteral(" - ") + old_year.trimmed() + QStringLiteral(" به شركت و سال ") +
                               list_text.trimmed() + QStringLiteral(" - ") + QStringLiteral(" ") + year.trimmed();
        db::aside_work(conn, [attach](db::connection& own) { write_change_row(own, attach); }).wait_answering();
    } catch (const db::db_exception& e) {
        startup::report_error(e.error());  // shows its own notice
        if (old) {
            db::install_shared(std::move(old));
            startup::login_state_mut() = before;
            try {
                startup::load_lookup_lists(db::shared());
                startup::apply_user_rights(db::shared());
            } catch (const db::db_exception&) {
            }
        }
        return {false, {}, true, {}};
    }
    if (year_shown())
        year_shown()(startup::login_state().fiscal_year);
    return {true, year_changed_notice, false, {}};
}

void set_year_shown_hook(year_shown_hook hook) { year_shown() = std::move(hook); }

void close_forms_but_main() {
    std::vector<QPointer<QWidget>> to_close;
    for (QWidget* form : startup::loaded_forms())
        if (form && !form->objectName().startsWith(QStringLiteral("main")))
            to_close.emplace_back(form);
    for (const QPointer<QWidget>& form : to_close)
        if (form)
            startup::unload_form(form);
}

}  // namespace administration
