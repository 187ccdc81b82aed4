#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace startup {

// A refusal of the login with the Persian notice to show.
class login_refused : public std::runtime_error {
public:
    explicit login_refused(const QString& notice) : std::runtime_error(notice.toStdString()), notice_(notice) {}
    const QString& notice() const { return notice_; }

private:
    QString notice_;
};

// The connection settings for a server entry of SERVER.txt. On the embedded
// back end an entry only names the installation's own data folder; on
// PostgreSQL it is "host" or "host:port" (a socket folder starting with "/"
// is a host too; "local", "(local)" and "." keep the host of the settings),
// or an address as PostgreSQL's own tools read one (read_server_address),
// and the login comes from the installation settings.
// Whether an entry is a server's address: it starts with "postgresql://"
// (or "postgres://").
bool names_server_address(const QString& entry);
// An address as PostgreSQL's own tools read one, into `s`:
// "postgresql://HOST", "postgresql://HOST:PORT", "postgresql://[ADDRESS]:PORT",
// "postgresql://:PORT/?host=FOLDER" for a socket folder (or the folder
// percent-encoded as the host: "postgresql://%2Frun%2Fpostgresql:5433"),
// the database to log in to for the server's own work after a "/" or as
// "dbname=", "host=" and "port=" after the "?" in place of the parts before.
// A login in the address is left out. The earlier "postgresql:///FOLDER" and
// "postgresql:///FOLDER:PORT" still name a socket folder and its port.
// False, `s` untouched, when the entry is no such address.
bool read_server_address(const QString& entry, db::connection_settings& s);
db::connection_settings settings_for_server(const db::connection_settings& installation, const QString& server_entry,
                                            int timeout_seconds);

// The four-digit year of a database still named with two digits: 50 to 99
// are 13yy, 00 to 49 are 14yy.
int four_digit_year(int two_digits);
// Renames every `prefix` ("account") + two digits to the four-digit form, where that
// name is still free. Returns the renamed pairs as "from>to"; `after`, when
// given, receives the databases of the prefix as they are named once renamed.
QStringList rename_two_digit_year_databases(db::connection& conn,
                                            const QString& prefix = QStringLiteral("account"),
                                            QStringList* after = nullptr);

// The first press of OK: opens the shared connection on the year database
// (created when missing), refuses a server database that is not UTF8, runs
// the schema set-up, sets replication_on and the fiscal year.
void connect_year(const db::connection_settings& settings, const QString& server_entry, const QString& year);

// True when the year database takes part in replication (PostgreSQL: it has
// a publication; never on the embedded back end).
bool replication_enabled(db::connection& conn);
// Adds a table the set-up created to the database's publications.
void publish_new_table(db::connection& conn, const QString& table);

// A user as the login found it.
struct user_row {
    int serial = 0;
    QString name;
    int active = 0;
    int zarib_resize = 25;
    QString backup_place;
    QString background_set;
    QString computer_name;
};

enum class user_lookup {
    found,
    wrong_password,
    disabled,
    first_setup_company_and_users,  // no company yet: company card, then the users form
    first_setup_users,              // companies but no user: the users form
};

// The second press: the user by company and trimmed password (bound). The
// company switch compares the password as typed (`trim` false).
user_lookup find_user(db::connection& conn, int company, const QString& password, user_row* found, bool trim = true);

inline const QString wrong_password_notice = QStringLiteral(" رمز عبور معتبر نميباشد ");
inline const QString disabled_user_notice =
    QStringLiteral(" كاربر غير فعال ميباشد امكان وارد شدن با اين رمز وجود ندارد ");
inline const QString not_utf8_notice =
    QStringLiteral(" بانک اطلاعاتي با کدگذاري UTF8 ساخته نشده است امکان ورود وجود ندارد ");

// Fills the login state for the found user in `company` (name, header lines,
// logo, zoom, folders, login date, fiscal year, alarm values) and creates the
// user's working folders. Shared by the login, the company and the year
// change.
// The login takes the alarm interval of the user's automation row as it
// stands; the company and year changes take the first row that has an
// interval and asks for an alarm.
enum class alarm_rule { login, switch_ };
void fill_login_state(db::connection& conn, int company, const user_row& user, const QString& installation_folder,
                      alarm_rule alarm = alarm_rule::login);

// The instance name of the server, for the working folder names.
QString instance_name();

// The cached lists of the main window: each registered loader re-queries its
// list for the active company. Later areas register theirs.
using lookup_loader = std::function<void(db::connection&)>;
void register_lookup_list(const QString& name, lookup_loader loader);
void load_lookup_lists(db::connection& conn);

// Applies the rights of the user found at login; the rights engine fills it.
using rights_applier = std::function<void(db::connection&, int company, int user_serial)>;
void set_apply_user_rights(rights_applier applier);
void apply_user_rights(db::connection& conn);

// The login and exit rows of carbar_control. The exit row is written on its
// own, outside any transaction; the caller ends the program even when it fails.
void write_login_row(db::connection& conn, const QString& farsi_saz);
void write_exit_row(db::connection& conn);

}  // namespace startup
