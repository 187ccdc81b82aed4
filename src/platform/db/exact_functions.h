#pragma once

#include "platform/db/decimal.h"

struct sqlite3;
struct sqlite3_value;

namespace db {

// The embedded database adds REAL values in floating point: 2,000 amounts
// of 10^11 rials drift by most of a rial from their exact sum. Each of its
// connections replaces, before its first statement, the functions that add
// or round amounts (sum, total, avg, also as window functions; round; abs)
// by exact decimal ones of the same names and argument counts.
//
// A value enters by what it is: an integer as itself, a REAL as its
// shortest round-trip decimal (a value written with up to 15 significant
// digits counts as exactly what was written), a decimal text as its digits;
// NULLs are skipped as the built-ins skip them. A result keeps the
// built-ins' kind where it is exact (an integer sum of integers that fits
// 64 bits, an empty sum NULL, an empty total 0.0, a REAL for any value of at
// most 15 significant digits, which SQLite compares, orders and casts to
// text without loss); a wider value comes back as its decimal text, which
// the database layer reads with every digit.
void register_exact_functions(sqlite3* handle);

// What a value of the embedded database is as a decimal (the rule above);
// empty for NULL.
std::optional<decimal> exact_value(sqlite3_value* value);

}  // namespace db
