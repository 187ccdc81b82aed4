#include "startup/login/login_session.h"

#include "platform/db/db_error.h"
#include "platform/db/private_files.h"
#include "schema/ensure_schema.h"
#include "schema/entry_points.h"
#include "startup/login_state.h"
#include "platform/text/persian_date.h"

#include <QDir>
#include <QUrl>
#include <QSysInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <exception>
#include <iterator>
#include <future>
#include <map>
#include <vector>

namespace startup {

namespace {

const QString address_schemes[] = {QStringLiteral("postgresql://"), QStringLiteral("postgres://")};

// "host:port" or "[address]:port" into the settings; a port that is not a
// number leaves the one of the settings.
void take_host_and_port(const QString& text, db::connection_settings& s) {
    QString host = text;
    QString port;
    if (host.startsWith(QLatin1Char('['))) {
        const int end = host.indexOf(QLatin1Char(']'));
        if (end > 0) {
            port = host.mid(end + 1).startsWith(QLatin1Char(':')) ? host.mid(end + 2) : QString();
            host = host.mid(1, end - 1);
        }
    } else if (const int colon = host.lastIndexOf(QLatin1Char(':')); colon >= 0) {
        port = host.mid(colon + 1);
        host = host.left(colon);
    }
    if (!host.isEmpty())
        s.host = QUrl::fromPercentEncoding(host.toUtf8());
    bool ok = false;
    const int number = port.toInt(&ok);
    if (ok && number > 0)
        s.port = number;
}

}  // namespace

bool names_server_address(const QString& entry) {
    const QString e = entry.trimmed();
    return std::any_of(std::begin(address_schemes), std::end(address_schemes),
                       [&](const QString& scheme) { return e.startsWith(scheme, Qt::CaseInsensitive); });
}

bool read_server_address(const QString& entry, db::connection_settings& s) {
    QString rest = entry.trimmed();
    bool found = false;
    for (const QString& scheme : address_schemes)
        if (rest.startsWith(scheme, Qt::CaseInsensitive)) {
            rest = rest.mid(scheme.size());
            found = true;
            break;
        }
    if (!found)
        return false;
    QString query;
    if (const int mark = rest.indexOf(QLatin1Char('?')); mark >= 0) {
        query = rest.mid(mark + 1);
        rest = rest.left(mark);
    }
    const int slash = rest.indexOf(QLatin1Char('/'));
    QString authority = slash < 0 ? rest : rest.left(slash);
    const QString path = slash < 0 ? QString() : rest.mid(slash + 1);
    // A login in the address is not taken: the login is the settings' or
    // the one typed beside the entry, never one kept in a file in the clear.
    if (const int at = authority.lastIndexOf(QLatin1Char('@')); at >= 0)
        authority = authority.mid(at + 1);
    take_host_and_port(authority, s);
    if (authority.isEmpty() && path.contains(QLatin1Char('/'))) {
        // The earlier form "postgresql:///FOLDER", and with it
        // "postgresql:///FOLDER:PORT": a socket folder, which no database name is.
        QString folder = path.startsWith(QLatin1Char('/')) ? path : QStringLiteral("/") + path;
        static const QRegularExpression port_at_end(QStringLiteral(":(\\d+)$"));
        if (const auto m = port_at_end.match(folder); m.hasMatch()) {
            s.port = m.captured(1).toInt();
            folder.chop(m.capturedLength(0));
        }
        s.host = QUrl::fromPercentEncoding(folder.toUtf8());
    } else if (!path.isEmpty()) {
        s.maintenance_database = QUrl::fromPercentEncoding(path.toUtf8());
    }
    for (const QString& pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const int equal = pair.indexOf(QLatin1Char('='));
        const QString key = pair.left(equal).toLower();
        const QString value = equal < 0 ? QString() : QUrl::fromPercentEncoding(pair.mid(equal + 1).toUtf8());
        if (key == QLatin1String("host") && !value.isEmpty())
            s.host = value;
        else if (key == QLatin1String("port"))
            take_host_and_port(QStringLiteral(":") + value, s);
        else if (key == QLatin1String("dbname") && !value.isEmpty())
            s.maintenance_database = value;
    }
    return true;
}

db::connection_settings settings_for_server(const db::connection_settings& installation, const QString& server_entry,
                                            int timeout_seconds) {
    db::connection_settings s = installation;
    if (timeout_seconds > 0)
        s.timeout_seconds = timeout_seconds;
    if (s.kind != db::backend::postgres)
        return s;
    const QString entry = server_entry.trimmed();
    // "local", "(local)" and "." name the server of the installation settings.
    if (entry.isEmpty() || entry.compare(QStringLiteral("local"), Qt::CaseInsensitive) == 0 ||
        entry.compare(QStringLiteral("(local)"), Qt::CaseInsensitive) == 0 || entry == QStringLiteral("."))
        return s;
    if (read_server_address(entry, s))
        return s;
    if (entry.startsWith(QLatin1Char('/'))) {
        s.host = entry;
        return s;
    }
    const int colon = entry.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const int port = entry.mid(colon + 1).toInt(&ok);
        if (ok) {
            s.host = entry.left(colon);
            s.port = port;
            return s;
        }
    }
    s.host = entry;
    return s;
}

int four_digit_year(int two_digits) {
    return two_digits >= 50 ? 1300 + two_digits : 1400 + two_digits;
}

QStringList rename_two_digit_year_databases(db::connection& conn, const QString& prefix, QStringList* after) {
    const QRegularExpression two_digit(QStringLiteral("^") + QRegularExpression::escape(prefix) +
                                       QStringLiteral("(\\d\\d)$"));
    QStringList renamed;
    const QStringList names = conn.list_databases(prefix);
    if (after)
        *after = names;
    // The list as it stands once a database took its four-digit name.
    const auto moved = [after](const QString& name, const QString& target) {
        if (!after)
            return;
        after->removeOne(name);
        after->append(target);
    };
    for (const QString& name : names) {
        const auto m = two_digit.match(name);
        if (!m.hasMatch())
            continue;
        const QString target = prefix + QString::number(four_digit_year(m.captured(1).toInt()));
        if (names.contains(target) || conn.database_exists(target))
            continue;
        try {
            conn.rename_database(name, target);
        } catch (const db::db_exception&) {
            // Another workstation logging in at the same moment may have
            // renamed it first; anything else is an error of its own.
            if (conn.database_exists(target) && !conn.database_exists(name)) {
                moved(name, target);
                continue;
            }
            throw;
        }
        moved(name, target);
        renamed << name + QStringLiteral(">") + target;
    }
    return renamed;
}

bool replication_enabled(db::connection& conn) {
    if (conn.kind() != db::backend::postgres)
        return false;
    return conn.scalar(QStringLiteral("SELECT count(*) FROM pg_publication")).toInt() > 0;
}

void publish_new_table(db::connection& conn, const QString& table) {
    schema::publish_table(conn, table);
}

void connect_year(const db::connection_settings& settings, const QString& server_entry, const QString& year) {
    static const QRegularExpression four_digits(QStringLiteral("^\\d{4}$"));
    if (!four_digits.match(year).hasMatch())
        throw login_refused(QStringLiteral(" سال مالي معتبر نميباشد "));
    auto conn = std::make_unique<db::connection>(settings, QStringLiteral("shared"));
    const QString database = db::year_database_name(year.toInt());
    // Listing the databases is the first contact with the server: it checks
    // the database login before anything is renamed or created, and it tells
    // whether the year's database is there, so that opening it asks the
    // server no second time. On a server the list takes a session of its own
    // (to the maintenance database), made on a thread of its own while the
    // year's database is opened here and its schema read, so that neither
    // session's start waits for the other's. The list is waited for before
    // anything is changed or refused: an open that failed (the database
    // missing, or only now renamed into place) is tried again once the list
    // is in, as it went after it, and a failed list is the login's error.
    QStringList databases;
    std::future<void> listing;
    std::exception_ptr list_error;
    const auto listed = [&] {
        if (!listing.valid())
            return;
        try {
            listing.get();
        } catch (...) {
            list_error = std::current_exception();
            throw;
        }
    };
    // The shared connection the login found, put back when the list fails
    // after the year's connection took its place.
    std::unique_ptr<db::connection> previous;
    bool installed = false;
    try {
        if (conn->kind() == db::backend::postgres) {
            listing = std::async(std::launch::async, [&settings, &databases] {
                db::connection lister(settings, QStringLiteral("listing"));
                rename_two_digit_year_databases(lister, QStringLiteral("account"), &databases);
            });
            try {
                conn->open_database(database, false);
            } catch (const db::db_exception&) {
                listed();
                conn->open_database(database, !databases.contains(database, Qt::CaseInsensitive));
            }
            // As the server told it at the session's start: no statement.
            if (conn->server_encoding() != QStringLiteral("UTF8")) {
                listed();
                throw login_refused(not_utf8_notice);
            }
        } else {
            rename_two_digit_year_databases(*conn, QStringLiteral("account"), &databases);
            conn->open_database(database, !databases.contains(database, Qt::CaseInsensitive));
        }
        previous = db::exchange_shared(std::move(conn));
        installed = true;
        schema::set_table_created_hook(&publish_new_table);
        schema::run_schema_setup(listed);
        listed();
    } catch (...) {
        // The list's failure is the login's error, as when the list came
        // first, whatever failed after it began.
        if (listing.valid()) {
            try {
                listing.get();
            } catch (...) {
                list_error = std::current_exception();
            }
        }
        if (list_error) {
            if (installed)
                db::install_shared(std::move(previous));
            std::rethrow_exception(list_error);
        }
        throw;
    }
    previous.reset();
    login_state_values& s = login_state_mut();
    s.fiscal_year = year;
    s.login_server = server_entry;
    s.login_time_out = settings.timeout_seconds;
    s.replication_on = replication_enabled(db::shared());
}

user_lookup find_user(db::connection& conn, int company, const QString& password, user_row* found, bool trim) {
    // The typed password is compared here, not in the statement: a bound value
    // can reach the server's statement log as text.
    db::row_set rows = conn.query(
        QStringLiteral("SELECT serial, name, active, zarib_resize, backup_place, background_set, computer_name, "
                       "pass_word FROM carbar WHERE company = ? ORDER BY serial"),
        {company});
    const QString typed = trim ? password.trimmed() : password;
    bool matched = false;
    for (rows.move_first(); !rows.eof(); rows.move_next())
        if (!rows.field(QStringLiteral("pass_word")).isNull() && rows.text(QStringLiteral("pass_word")) == typed) {
            matched = true;
            break;
        }
    if (!matched) {
        if (conn.scalar(QStringLiteral("SELECT count(*) FROM company")).toInt() == 0)
            return user_lookup::first_setup_company_and_users;
        if (conn.scalar(QStringLiteral("SELECT count(*) FROM carbar")).toInt() == 0)
            return user_lookup::first_setup_users;
        return user_lookup::wrong_password;
    }
    user_row u;
    u.serial = rows.field(QStringLiteral("serial")).toInt();
    u.name = rows.text(QStringLiteral("name")).trimmed();
    u.active = rows.field(QStringLiteral("active")).toInt();
    u.zarib_resize = rows.field(QStringLiteral("zarib_resize")).toInt();
    u.backup_place = rows.text(QStringLiteral("backup_place")).trimmed();
    u.background_set = rows.text(QStringLiteral("background_set")).trimmed();
    u.computer_name = rows.text(QStringLiteral("computer_name")).trimmed();
    if (u.active == 1)
        return user_lookup::disabled;
    if (found)
        *found = u;
    return user_lookup::found;
}

QString instance_name() {
    // A named server instance has no counterpart on either back end.
    return QStringLiteral("Default");
}

void fill_login_state(db::connection& conn, int company, const user_row& user, const QString& installation_folder,
                      alarm_rule alarm_choice) {
    login_state_values& s = login_state_mut();
    s.active_company = company;
    // The company's row, the user's alarm, and on the server its clock and
    // the address it sees this workstation from, none needing another: on the
    // server in one trip.
    std::vector<db::sent_statement> reads = {
        {QStringLiteral("SELECT name, description1, description2, description3, arm FROM company WHERE serial = ?"),
         {company}},
        {alarm_choice == alarm_rule::login
             ? QStringLiteral("SELECT alarm_time FROM dabir_adari WHERE company = ? AND name = ?")
             : QStringLiteral("SELECT alarm_time FROM dabir_adari WHERE company = ? AND name = ? "
                              "AND alarm_time <> 0 AND (alarm_all = 1 OR alarm_fori = 1)"),
         {company, user.name}}};
    const QString clock = conn.sql().clock_statement();
    const QString address = conn.sql().client_address_statement();
    if (!clock.isEmpty())
        reads.push_back({clock, {}});
    if (!address.isEmpty())
        reads.push_back({address, {}});
    const std::vector<db::row_set> read = conn.query_together(reads);
    const auto first_value = [](const db::row_set& rows) {
        return rows.record_count() > 0 && rows.column_count() > 0 ? rows.rows().front().value(0) : QVariant();
    };
    const db::row_set& c = read[0];
    if (c.record_count() > 0) {
        s.active_company_name = c.text(QStringLiteral("name")).trimmed();
        s.report_header1 = c.text(QStringLiteral("description1")).trimmed();
        s.report_header2 = c.text(QStringLiteral("description2")).trimmed();
        s.report_header3 = c.text(QStringLiteral("description3")).trimmed();
        s.company_logo = c.text(QStringLiteral("arm")).trimmed().toUtf8();
    } else {
        s.active_company_name.clear();
        s.report_header1.clear();
        s.report_header2.clear();
        s.report_header3.clear();
        s.company_logo.clear();
    }
    s.user_serial = user.serial;
    s.active_user_name = user.name;
    s.zoom_percent = user.zarib_resize;
    s.user_backup_place = user.backup_place;
    s.user_background_set = user.background_set;
    s.user_computer_name = user.computer_name;
    s.login_time = clock.isEmpty() || conn.transaction_depth() > 0
                       ? calendar::server_date_time(conn)
                       : calendar::to_persian_date_time(conn.sql().clock_value(first_value(read[2])));
    s.login_date = s.login_time.left(10);
    s.login_address = address.isEmpty() ? QString() : first_value(read.back()).toString();
    s.temp_folder = QDir::tempPath();

    const QDir home(installation_folder);
    const QString instance = instance_name();
    s.layout_report_folder = home.filePath(QStringLiteral("layout_report/") + instance + QStringLiteral("-") +
                                           QString::number(user.serial));
    s.layout_print_folder = home.filePath(QStringLiteral("layout_print/") + instance);
    s.export_place_folder = home.filePath(QStringLiteral("export_place/") + instance);
    for (const QString& folder : {s.layout_report_folder, s.layout_print_folder, s.export_place_folder,
                                  home.filePath(QStringLiteral("automation/report")),
                                  home.filePath(QStringLiteral("automation/fish")),
                                  home.filePath(QStringLiteral("automation/email"))})
        db::make_private_folder(folder);

    s.alarm_counter = 1;
    const db::row_set& alarms = read[1];
    const QVariant alarm = alarms.record_count() > 0 && alarms.column_count() > 0 ? alarms.rows().front().value(0) : QVariant();
    s.alarm_minutes = alarm.isNull() ? 0 : alarm.toInt();
}

namespace {
std::map<QString, lookup_loader>& lookup_registry() {
    static std::map<QString, lookup_loader> registry;
    return registry;
}
rights_applier& rights_slot() {
    static rights_applier applier;
    return applier;
}
}  // namespace

void register_lookup_list(const QString& name, lookup_loader loader) {
    lookup_registry()[name] = std::move(loader);
}

void load_lookup_lists(db::connection& conn) {
    for (auto& [name, loader] : lookup_registry())
        loader(conn);
}

void set_apply_user_rights(rights_applier applier) {
    rights_slot() = std::move(applier);
}

void apply_user_rights(db::connection& conn) {
    if (rights_slot())
        rights_slot()(conn, login_state().active_company, login_state().user_serial);
}

namespace {
QString client_address(db::connection& conn) {
    if (conn.kind() != db::backend::postgres)
        return QString();
    return conn.scalar(QStringLiteral("SELECT coalesce(host(inet_client_addr()), '')")).toString();
}

void insert_control_row(db::connection& conn, const QString& when, const QString& amal, const QString& attach,
                        const QString& farsi_saz, const QString& computer_name, const QString& computer_ip) {
    const login_state_values& s = login_state();
    conn.exec(QStringLiteral("INSERT INTO carbar_control (datetime, serial, name, amal, attach, company, farsi_saz, "
                             "computer_name, computer_ip) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {when, s.user_serial, s.active_user_name, amal, attach, s.active_company, farsi_saz, computer_name,
               computer_ip});
}
}  // namespace

void write_login_row(db::connection& conn, const QString& farsi_saz) {
    // At the time and from the address the login read with the company's
    // row, a moment before.
    const login_state_values& s = login_state();
    const bool read = !s.login_time.isEmpty();
    insert_control_row(conn, read ? s.login_time : calendar::server_date_time(conn), QStringLiteral("ورود"),
                       QStringLiteral(" ورود به سيستم توليد و قيمت تمام شده "), farsi_saz, QSysInfo::machineHostName(),
                       read ? s.login_address : client_address(conn));
}

void write_exit_row(db::connection& conn) {
    insert_control_row(conn, calendar::server_date_time(conn), QStringLiteral("خروج"),
                       QStringLiteral(" خروچ از سيستم توليد و قيمت تمام شده "), QString(), QSysInfo::machineHostName(),
                       client_address(conn));
}

}  // namespace startup
