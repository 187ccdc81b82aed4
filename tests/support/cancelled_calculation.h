#pragma once

// A report form's calculation whose progress bar is cancelled from the event
// loop the moment it stands, as a user's click on its cancel button is
// heard: the work has started on its own connection and is stopped there.

#include "platform/ui/report/report_form.h"

#include <QProgressDialog>
#include <QTimer>

namespace test_support {

// The calculation's answer (false once cancelled) and whether a bar was
// there to cancel.
struct cancelled_calculation {
    bool calculated = false;
    bool cancelled = false;
};

inline cancelled_calculation calculate_and_cancel(ui::report_form& form) {
    cancelled_calculation out;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* bar = form.findChild<QProgressDialog*>(QStringLiteral("print_progress"));
        if (!bar || out.cancelled)
            return;
        bar->cancel();
        out.cancelled = true;
    });
    watcher.start();
    out.calculated = form.calculate();
    return out;
}

}  // namespace test_support
