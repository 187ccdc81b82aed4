#pragma once

#include "platform/report/render.h"

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace report {

// The progress bar of a long print, with its cancel button: laying out and
// writing run in slices on the GUI thread, and between slices the bar moves
// and the window answers. It shows only once a print takes a while.
//
//   report::print_progress progress(this);
//   auto doc = report::render_report_with_progress(l, rows, page, hooks, progress.function());
//   if (!doc) return;  // cancelled: nothing prints
class print_progress {
public:
    explicit print_progress(QWidget* parent = nullptr, const QString& caption = {});
    ~print_progress();
    print_progress(const print_progress&) = delete;
    print_progress& operator=(const print_progress&) = delete;

    // What the engine calls between slices; false once the user cancelled.
    progress_function function();
    bool cancelled() const;
    QProgressDialog* dialog() const { return dialog_.get(); }

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace report
