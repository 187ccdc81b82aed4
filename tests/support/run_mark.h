#pragma once

#include <QString>

namespace test_support {

// The mark this run gives the server databases it makes (their comment):
// the machine, its boot, the process and the process's start, blank-separated.
QString run_mark();

}  // namespace test_support
