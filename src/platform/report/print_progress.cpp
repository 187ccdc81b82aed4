/*
 * Wraps a modal progress dialog and hands out a callback that long-running work calls to move the
 * bar and to learn whether to go on.
 */
#include "platform/report/print_progress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace report {

namespace {
const QString default_caption = QStringLiteral("در حال آماده سازي گزارش ...");
const QString cancel_caption = QStringLiteral("انصراف");
}  // namespace

print_progress::print_progress(QWidget* parent, const QString& caption)
    : dialog_(std::make_unique<QProgressDialog>(caption.isEmpty() ? default_caption : caption, cancel_caption, 0, 0,
                                                parent)) {
    dialog_->setObjectName(QStringLiteral("print_progress"));
    dialog_->setLayoutDirection(Qt::RightToLeft);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(700);
    // Reaching the maximum would otherwise reset the dialog, which also clears its cancelled
    // state.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

print_progress::~print_progress() = default;

// The callback holds a plain pointer to the dialog, so it must not outlive this object. The timer
// is shared, so copies of the callback keep one rhythm.
progress_function print_progress::function() {
    QProgressDialog* dialog = dialog_.get();
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    return [dialog, since](int done, int total) {
        // A few times a second is enough for the bar and keeps the print fast.
        if (since->elapsed() >= 50 || done >= total) {
            since->restart();
            if (dialog->maximum() != total) dialog->setMaximum(total);
            dialog->setValue(std::min(done, total));
            // Lets a click on the cancel button arrive during the work; the answer below is read
            // on every call, even when the bar is not updated.
            QCoreApplication::processEvents();
        }
        return !dialog->wasCanceled();
    };
}

bool print_progress::cancelled() const { return dialog_->wasCanceled(); }

}  // namespace report
