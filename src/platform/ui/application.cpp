#include "platform/ui/application.h"

#include "platform/db/db_error.h"
#include "platform/ui/busy.h"
#include "platform/ui/program_hooks.h"

#include <exception>

namespace ui {

application::application(int& argc, char** argv) : QApplication(argc, argv) {}

bool application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        report_current_exception();
    }
    // The event counts as handled: nothing else acts on a half-done handler.
    return true;
}

void report_current_exception() {
    // A handler that failed half-way may have left the busy pointer on.
    end_busy();
    try {
        throw;
    } catch (const db::db_exception& e) {
        report_error(e.error());
    } catch (const std::exception& e) {
        report_error(db::db_error{QStringLiteral("exception"), QStringLiteral("tolid"),
                                  QString::fromLocal8Bit(e.what())});
    } catch (...) {
        report_error(
            db::db_error{QStringLiteral("exception"), QStringLiteral("tolid"), QStringLiteral("unknown error")});
    }
}

}  // namespace ui
