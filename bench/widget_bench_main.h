#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// The main of a benchmark that paints or opens windows: Qt's offscreen
// platform unless another is set, one application, then the benchmarks the
// command line chose.
inline int run_widget_benchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
