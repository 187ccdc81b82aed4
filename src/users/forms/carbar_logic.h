#pragma once

#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"

#include <span>

#include "platform/ui/browse/browse_controller.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

// What the users form decides, without its widgets.
namespace users_forms {

// The per-user values every carbar row of a user repeats.
struct user_values {
    int serial = 0;
    QString name;
    QString pass_word;
    int company = 0;
    QString attach;
    int active = 0;
    int message = 1;
    int zarib_resize = 25;
    QString computer_name;
    QString backup_place;
    // Kept as read and written back, so that saving here keeps what the
    // own-settings dialog and the e-mail sender stored.
    int background = 0;
    int background_set = 0;
    QString mail_display_name;
    QString mail_user_name;
    QString mail_pass_word;
    QString mail_server;
    QString mail_address;
    QString mail_port;
    qint64 mail_ssl = 0;
    QString mail_file_attach1;
    QString mail_file_attach2;
    QString mail_file_attach3;
    QString mail_subject;
    QString mail_body;
};

// A report right: the area word of its grid and the report label.
struct report_right {
    QString area_word;
    QString label;
    bool operator==(const report_right&) const = default;
};

// A user as the tables hold it.
struct stored_user {
    user_values values;       // from its first row by radif, texts trimmed
    QStringList rights;       // trimmed identifiers, by radif
    std::vector<report_right> reports;  // of any company
};
std::optional<stored_user> read_user(db::connection& conn, int serial);
// The reads of read_user(), sent together, and the user made of their rows.
std::vector<db::sent_statement> user_reads(int serial);
std::optional<stored_user> user_of(std::span<const db::row_set> rows);
// Every stored row of user `serial`: his rights and his report rights,
// which a save replaces and a delete removes.
std::vector<db::sent_statement> user_stamp_reads(int serial);

// An entry of the user picker: every user whose company exists, by name.
struct user_entry {
    QString name;
    QString company_name;
    int serial = 0;
    int company = 0;
};
std::vector<user_entry> read_user_list(db::connection& conn);
// The companies by number, names trimmed.
std::vector<std::pair<int, QString>> read_companies(db::connection& conn);
std::optional<QString> company_name(db::connection& conn, int company);

// The ticks of the seventeen rights grids (in the order of the rights
// catalogue's areas) and the thirteen report grids (report_areas()).
struct tick_sheet {
    std::vector<std::vector<bool>> rights;
    std::vector<std::vector<bool>> reports;
    static tick_sheet blank();
    bool operator==(const tick_sheet&) const = default;
};

// The rights area whose grid has this name; -1 when none.
int rights_area_of_grid(const QString& grid);
// Ticks the rows of stored identifiers: an identifier goes to the grid of
// every prefix it starts with (letter case counts) and ticks each row there
// whose identifier equals it; anything else ticks nothing.
void tick_rights(tick_sheet& ticks, const QStringList& identifiers);
// Ticks the report rows of stored rights: the grid of the area word, the
// rows whose label equals the stored one once both are trimmed and rid of
// both kaf letters.
void tick_reports(tick_sheet& ticks, const std::vector<report_right>& stored);
// Ticks every row of all thirty grids (nothing is cleared).
void grant_everything(tick_sheet& ticks);

// The ticked rights and reports in the order the save stores them; a right's
// position in the list is its radif.
struct chosen_right {
    QString label;
    QString identifier;
    bool operator==(const chosen_right&) const = default;
};
std::vector<chosen_right> chosen_rights(const tick_sheet& ticks);
std::vector<report_right> chosen_reports(const tick_sheet& ticks);

// The area logs probed for a user's activity, in order, with their notices.
struct activity_log {
    QString table;
    QString notice;
};
const std::vector<activity_log>& activity_logs();
// The notice of the first area log with a row of the user (any company).
std::optional<QString> activity_notice(db::connection& conn, int serial);

// Another user (number other than `serial`) of the company with this name /
// password; `serial` 0 compares with every user.
bool name_taken(db::connection& conn, int company, const QString& name, int serial);
bool password_taken(db::connection& conn, int company, const QString& password, int serial);

// The table of checks before a save, in order (texts trimmed by the caller).
struct entry_check {
    QString name;
    QString password;      // the password the user will have
    QString company_text;  // the company box's text
    int company = 0;
    int serial = 0;        // 0 for a new user
    bool is_new = true;
    bool any_right = false;
};
std::optional<browse::refusal> check_entry(db::connection& conn, const entry_check& entry);
// A new user's password must be longer than four characters.
std::optional<browse::refusal> check_new_password_length(const QString& password);
std::optional<browse::refusal> check_name_unique(db::connection& conn, int company, const QString& name,
                                                 int serial);

// What a save writes: one carbar row per right, one carbar_report row per
// report, every value bound. `replace` deletes the user's rows first.
struct user_save {
    user_values values;
    std::vector<chosen_right> rights;
    std::vector<report_right> reports;
};
void write_user(db::connection& conn, int serial, bool replace, const user_save& user);
void delete_user(db::connection& conn, int serial);

// The area logs the activity check reads, with carbar_control's first six
// columns; the areas that write them may declare more.
void declare_users_forms_tables(schema::catalogue& c);

}  // namespace users_forms
