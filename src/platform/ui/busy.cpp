#include "platform/ui/busy.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {
namespace {
struct busy_state {
    bool busy = false;
    QDateTime start;
    QDateTime end;
};
busy_state& state() {
    static busy_state s;
    return s;
}
}  // namespace

void begin_busy() {
    busy_state& s = state();
    s.start = QDateTime::currentDateTime();
    if (s.busy)
        return;
    s.busy = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
}

void end_busy() {
    busy_state& s = state();
    s.end = QDateTime::currentDateTime();
    if (!s.busy)
        return;
    s.busy = false;
    QGuiApplication::restoreOverrideCursor();
}

bool is_busy() { return state().busy; }
QDateTime busy_start() { return state().start; }
QDateTime busy_end() { return state().end; }

}  // namespace ui
