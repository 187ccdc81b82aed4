/*
 * Keeps one set of callbacks for the whole process and answers through them, or with a fallback
 * while one is unset. Setting merges member by member, so separate calls can each supply a
 * different hook.
 */
#include "platform/ui/program_hooks.h"

#include "platform/db/db_error.h"

#include <QDebug>

namespace ui {

namespace {
program_hooks& hooks() {
    // Built at first use, so it is ready whenever the first call comes.
    static program_hooks h;
    return h;
}
}  // namespace

void set_program_hooks(program_hooks p) {
    program_hooks& h = hooks();
    if (p.report_error)
        h.report_error = std::move(p.report_error);
    if (p.login_date)
        h.login_date = std::move(p.login_date);
    if (p.zoom_percent)
        h.zoom_percent = std::move(p.zoom_percent);
}

void report_error(const db::db_error& error) {
    if (hooks().report_error)
        hooks().report_error(error);
    else
        qWarning().noquote() << error.source << error.description;
}

QString login_date() { return hooks().login_date ? hooks().login_date() : QString(); }

int zoom_percent() { return hooks().zoom_percent ? hooks().zoom_percent() : 0; }

}  // namespace ui
