#include "app/start.h"
#include "main_window/main_tolid.h"
#include "platform/ui/application.h"
#include "startup/installation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// The commands that need no window run without a display.
int run_command(int argc, char** argv, const QStringList& args) {
    QCoreApplication app(argc, argv);
    // The user's data folder is named after the program, whatever the file is called.
    QCoreApplication::setApplicationName(QStringLiteral("tolid"));
    QTextStream out(stdout);
    if (args.contains(QStringLiteral("--version"))) {
        out << "tolid " << TOLID_VERSION << "\n";
        return 0;
    }
    if (args.contains(QStringLiteral("--help"))) {
        out << "usage: tolid [--home DIR] [--write-defaults] [--version] [--help]\n"
               "  --home DIR        the installation folder (default: TOLID_HOME, else the program's own\n"
               "                    portable folder, else the user's data folder)\n"
               "  --write-defaults  write SERVER.txt and tolid.ini for the embedded database when missing, and exit\n";
        return 0;
    }
    const QString home = startup::resolve_home(args, QCoreApplication::applicationDirPath());
    app::write_default_files(home);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    for (const char* command : {"--version", "--help", "--write-defaults"})
        if (args.contains(QString::fromLatin1(command)))
            return run_command(argc, argv, args);

    ui::application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tolid"));
    QApplication::setApplicationVersion(QStringLiteral(TOLID_VERSION));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    std::unique_ptr<main_window::main_tolid> window;
    const int status = app::start_program(startup::resolve_home(args, QApplication::applicationDirPath()), window);
    if (!window)
        return status;
    return app.exec();
}
