#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "schema/entry_points.h"
#include "startup/installation.h"

#include <QCalendar>
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tolid"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOLID_VERSION));
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("--version"))) {
        out << "tolid " << TOLID_VERSION << "\n";
        return 0;
    }
    if (args.contains(QStringLiteral("--help"))) {
        out << "usage: tolid [--home DIR] [--version] [--help]\n"
               "  --home DIR  the installation folder (default: TOLID_HOME, else the program's folder)\n";
        return 0;
    }
    const QString home = startup::resolve_home(args, QCoreApplication::applicationDirPath());
    startup::write_default_settings(home);
    try {
        db::install_shared(std::make_unique<db::connection>(startup::load_settings(home)));
        const int year = QDate::currentDate().year(QCalendar(QCalendar::System::Jalali));
        db::shared().open_year(year);
        schema::run_schema_setup();
        out << "tolid: " << db::shared().database_name() << " is ready in " << home << "\n";
        db::shared().close();
    } catch (const db::db_exception& e) {
        QTextStream err(stderr);
        err << "tolid: " << e.error().number << " " << e.error().source << " " << e.error().description << "\n";
        return 1;
    }
    return 0;
}
