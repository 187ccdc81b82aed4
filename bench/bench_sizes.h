#pragma once

#include <QtGlobal>

// A benchmark's number from the environment variable `name`, or `fallback`.
inline int bench_number(const char* name, int fallback) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

// The number of rows a benchmark fills: TOLID_BENCH_ROWS, or `fallback`.
// A benchmark of several sizes scales them all from it.
inline int bench_rows(int fallback) { return bench_number("TOLID_BENCH_ROWS", fallback); }

// The number of rounds of a paired benchmark: TOLID_BENCH_ROUNDS, or `fallback`.
inline int bench_rounds(int fallback) { return bench_number("TOLID_BENCH_ROUNDS", fallback); }
