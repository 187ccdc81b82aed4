#pragma once

#include "bench_run.h"
#include "platform/ui/fusion_frames.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <benchmark/benchmark.h>

// The main of a benchmark that paints or opens windows: Qt's offscreen
// platform unless another is set, one application, then the benchmarks the
// command line chose.
inline int run_widget_benchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Painted in the program's style, as its application object sets it.
    ui::use_program_style();
    return run_chosen_benchmarks(argc, argv);
}

// Counts the paint events a widget receives, so that a benchmark can tell
// that what it timed was painted and not only laid out.
class paint_count : public QObject {
public:
    explicit paint_count(QObject* watched) : QObject(watched) { watched->installEventFilter(this); }
    int painted = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++painted;
        return false;
    }
};

// The events a change posts, and those their handling posts in turn (a
// label's new size lays the window out again, which paints), all handled;
// a closed window's deletion among them.
inline void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::processEvents();
}
