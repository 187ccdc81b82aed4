#pragma once

#include "platform/db/decimal.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <unordered_map>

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
// digits counts as exactly what was written) unless it is a result of these
// functions (below), a decimal text as its digits; NULLs are skipped as the
// built-ins skip them.
//
// A result is always a number, so that whatever a statement does with it
// (compares it with a literal or a bound value in WHERE or HAVING, orders by
// it, takes min or max of it, tests it in CASE, joins on it) means what it
// means on the server at every size: SQLite orders every text after every
// number and compares texts as texts, so a result given as its decimal text
// would order 18,246,913,578,024.69 before 15 and count a negative sum as
// above zero. A result keeps the built-ins' kind where it is exact (an
// integer sum of integers that fits 64 bits, an empty sum NULL, an empty
// total 0.0); any other is the double nearest to its exact value, which
// orders and compares as the exact values do except between two values
// less than a unit of the double's last place apart. Where that double is
// not already the value's shortest decimal (more than 15 significant
// digits), the connection keeps the exact value by the double
// (wide_results): the row reader hands such a result to the program with
// every digit, and these functions take it back whole as an operand, so
// sum(exact_mul(q, rate)) and a shown sum lose nothing. A statement needs no
// wrapper to show a sum whole, and none can be forgotten.
//
// Beside them each connection gets md5(X), the hex digest of a value's
// bytes as the server's md5() gives it, so that a stored picture is compared
// where it lies.
void register_exact_functions(sqlite3* handle);

// What a value of the embedded database is as a decimal (the rule above);
// empty for NULL.
std::optional<decimal> exact_value(sqlite3_value* value);

// The exact values of one connection's results that were given as their
// nearest double, found by that double. A function of these takes such a
// result back whole only straight from another (SQLite marks it with a
// subtype, which a stored value never has); the row reader takes it for a
// computed column from the entries kept since its statement started to run,
// so a table's stored value, which no subtype marks, is read as itself.
// (Only within one statement can a stored value shown through an
// expression, say max(a) beside sum(a), be the very double of a wide result
// when every other value is below that double's step; it is then shown as
// that result, which differs from it below the double's last place.)
// A double that two different exact results share (less than a unit of its
// last place apart) gives the later one. It keeps at most `most` values and
// starts again when full, so a statement that gives more wide results than
// that shows the first ones as their doubles.
class wide_results {
public:
    static constexpr std::size_t most = std::size_t{1} << 18;
    void keep(double value, const decimal& exact);
    // How many values were ever kept: a statement's run takes it first and
    // asks find() for the later ones only.
    std::uint64_t kept() const { return kept_; }
    // The exact value that was given as `value` as the `since`th kept value
    // or later, or null. Cheap when none was: most doubles are turned away
    // by one bit.
    const decimal* find(double value, std::uint64_t since = 0) const {
        if (by_bits_.empty())
            return nullptr;
        const std::uint64_t bits = bits_of(value);
        if (!seen_.test(bits_slot(bits)))
            return nullptr;
        const auto it = by_bits_.find(bits);
        return it == by_bits_.end() || it->second.second < since ? nullptr : &it->second.first;
    }

private:
    static std::uint64_t bits_of(double value);
    static std::size_t bits_slot(std::uint64_t bits) {
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 48);
    }
    std::unordered_map<std::uint64_t, std::pair<decimal, std::uint64_t>> by_bits_;
    std::bitset<std::size_t{1} << 16> seen_;
    std::uint64_t kept_ = 0;
};

// The wide results of the connection `handle` (null for a handle the exact
// functions were not registered on).
std::shared_ptr<const wide_results> wide_results_of(sqlite3* handle);

}  // namespace db
