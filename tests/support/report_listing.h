#pragma once

// A report form's long list taken in by the event loop as the window takes
// it in for a user: the test goes on once the rest of the list has come.

#include "platform/ui/report/report_form.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace test_support {

// False when the list was still coming after `limit_ms`.
inline bool list_comes_whole(const ui::report_form& form, int limit_ms = 120000) {
    QElapsedTimer waited;
    waited.start();
    while (form.listing() && waited.elapsed() < limit_ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return !form.listing();
}

}  // namespace test_support
