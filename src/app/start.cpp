#include "app/start.h"

#include "app/areas.h"
#include "main_window/main_tolid.h"
#include "platform/attachments/stored_files.h"
#include "schema/catalogue.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_controller.h"
#include "startup/login/server_file.h"
#include "tools/backup.h"

#include <QCalendar>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace app {
namespace {
bool fresh_folder(const QString& home) {
    return !QFileInfo::exists(startup::settings_file(home)) &&
           !QFileInfo::exists(QDir(home).filePath(QStringLiteral("SERVER.txt")));
}

QString farsi_saz_setting(const QString& home) {
    // This platform has no keyboard probe: the installation says it.
    QSettings ini(startup::settings_file(home), QSettings::IniFormat);
    return ini.value(QStringLiteral("login/farsi_saz"), QStringLiteral("ندارد")).toString();
}
}  // namespace

void write_default_files(const QString& home) {
    startup::write_default_settings(home);
    startup::write_default_server_file(home, QDate::currentDate().year(QCalendar(QCalendar::System::Jalali)));
}

int start_program(const QString& home, std::unique_ptr<main_window::main_tolid>& window) {
    startup::installation_folder() = home;
    // What an instance that ended abnormally left of its work files.
    attachments::remove_abandoned_work_folders();
    tools::remove_abandoned_backup_work();
    startup::init_forms();
    if (fresh_folder(home))
        write_default_files(home);
    const auto servers = startup::read_server_file(home);
    if (!servers) {
        startup::show_msg_box(missing_server_file_notice);
        return 2;
    }
    startup::write_default_settings(home);
    static bool registered = false;
    if (!registered) {
        try {
            register_areas();
        } catch (const schema::conflict& e) {
            // Two areas that disagree on a column would work on different
            // tables than they believe: no start until the program is mended.
            startup::report_error(db::db_error{QStringLiteral("conflict"), QStringLiteral("schema"),
                                               QString::fromUtf8(e.what())});
            return 3;
        }
        registered = true;
    }
    static std::unique_ptr<startup::login_controller> controller;
    controller = std::make_unique<startup::login_controller>(home, startup::load_settings(home), *servers,
                                                             farsi_saz_setting(home));
    window = std::make_unique<main_window::main_tolid>();
    if (!window->load(*controller)) {
        window.reset();
        return 1;
    }
    window->show();
    return 0;
}

}  // namespace app
