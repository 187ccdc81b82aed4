#pragma once

// The process's own memory as the kernel counts it, for the benchmarks that
// report what a path holds at its peak.

#include "widget_bench_main.h"
#include "platform/db/free_memory.h"

#include <QByteArray>
#include <QFile>

// A figure of /proc/self/status ("VmRSS:", the resident memory; "VmHWM:",
// its high-water mark) in MiB; 0 where unknown.
inline double status_mib(const char* key) { return db::process_memory_mib(key); }

// Sets the resident memory's high-water mark back to what is resident now,
// so that what follows shows its own peak.
inline void reset_peak() { db::reset_memory_peak(); }

// The program as it stands before a path: what the benchmark's own work
// before (the database's fill, the other side's round) freed is given back,
// and the peak set to what is resident.
inline void at_rest() {
    settle();
    db::give_back_freed_memory();
    reset_peak();
}
