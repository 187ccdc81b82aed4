#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace administration {

// The outcome of a switch: on refusal the notice (and whether it goes to the
// message box rather than the short notice) and the control to focus; the
// program stays on the company, user and year it was on.
struct switch_result {
    bool ok = false;
    QString notice;
    bool in_msg_box = false;
    QString focus;
};

inline const QString no_company_notice = QStringLiteral(" نام شركت وارد نشده است .... ");
inline const QString company_changed_notice = QStringLiteral(" تغيير شركت فعال صورت پذيرفت ");
inline const QString year_missing_notice = QStringLiteral("سال مالي وجود ندارد");
inline const QString year_exists_notice = QStringLiteral("سال مالي وجود دارد");
inline const QString no_user_with_password_notice = QStringLiteral(" كاربر با اين رمز وجود ندارد ");
inline const QString year_changed_notice = QStringLiteral("وارد سال مالي جديد شديم ");

// The companies of a database by number: (number, name).
std::vector<std::pair<int, QString>> companies(db::connection& conn);

// Moves the work to `target_company` of the current database as the user
// whose password is typed there. `list_text` and `old_company_name` are what
// the form shows; they go into the log row.
switch_result change_company(db::connection& conn, int target_company, const QString& list_text,
                             const QString& old_company_name, const QString& typed_password);

// The fiscal years of the installation, latest first: the year databases
// whose last four characters read as a number between 1 and 9999.
QStringList listed_years(const db::connection_settings& settings);
// The companies of another year's database, without touching the shared connection.
std::vector<std::pair<int, QString>> companies_of_year(const db::connection_settings& settings, const QString& year);

// Moves the work to `year` and `target_company`. The new year's database is
// opened and set up on a connection of its own; the shared connection is
// replaced only when everything there succeeded, so a failure leaves the
// program on the old year with its connection open. Only a listed year is
// accepted: no database name is built from typed text.
switch_result change_year(const QString& year, int target_company, const QString& list_text,
                          const QString& old_company_name, const QString& old_year, const QString& typed_password);

// Where a successful year change shows the new year: the main window sets
// its year box here.
using year_shown_hook = std::function<void(const QString& year)>;
void set_year_shown_hook(year_shown_hook hook);

// Closes every loaded window whose name does not begin with "main".
void close_forms_but_main();

}  // namespace administration
