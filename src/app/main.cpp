#include "app/areas.h"
#include "main_window/main_tolid.h"
#include "platform/db/db_error.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_controller.h"
#include "startup/login/server_file.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCalendar>
#include <QDate>
#include <QSettings>
#include <QTextStream>

namespace {

int current_persian_year() {
    return QDate::currentDate().year(QCalendar(QCalendar::System::Jalali));
}

QString farsi_saz_setting(const QString& home) {
    // This platform has no keyboard probe: the installation says it.
    QSettings ini(startup::settings_file(home), QSettings::IniFormat);
    return ini.value(QStringLiteral("login/farsi_saz"), QStringLiteral("ندارد")).toString();
}

}  // namespace

// The commands that need no window run without a display.
int run_command(int argc, char** argv, const QStringList& args) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (args.contains(QStringLiteral("--version"))) {
        out << "tolid " << TOLID_VERSION << "\n";
        return 0;
    }
    if (args.contains(QStringLiteral("--help"))) {
        out << "usage: tolid [--home DIR] [--write-defaults] [--version] [--help]\n"
               "  --home DIR        the installation folder (default: TOLID_HOME, else the program's folder)\n"
               "  --write-defaults  write SERVER.txt and tolid.ini for the embedded database when missing, and exit\n";
        return 0;
    }
    const QString home = startup::resolve_home(args, QCoreApplication::applicationDirPath());
    startup::write_default_settings(home);
    startup::write_default_server_file(home, current_persian_year());
    return 0;
}

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    for (const char* command : {"--version", "--help", "--write-defaults"})
        if (args.contains(QString::fromLatin1(command)))
            return run_command(argc, argv, args);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tolid"));
    QApplication::setApplicationVersion(QStringLiteral(TOLID_VERSION));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QString home = startup::resolve_home(args, QApplication::applicationDirPath());
    startup::installation_folder() = home;

    startup::init_forms();
    const auto servers = startup::read_server_file(home);
    if (!servers) {
        startup::show_msg_box(QStringLiteral(" فايل SERVER.txt در پوشه نرم افزار وجود ندارد "));
        return 2;
    }
    startup::write_default_settings(home);
    register_areas();

    startup::login_controller controller(home, startup::load_settings(home), *servers, farsi_saz_setting(home));
    main_window::main_tolid window;
    if (!window.load(controller))
        return 1;
    window.show();
    return app.exec();
}
