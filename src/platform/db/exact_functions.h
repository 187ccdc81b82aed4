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
// digits), the connection keeps the exact value by the double and a mark
// the result carries (wide_results): the row reader hands such a result to the program with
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
// nearest double, found by that double and the mark the result carries: each
// kept value gets the next of 253 marks in turn (SQLite's subtype of the
// result, which a stored value never has), so two results of one statement
// that share a double (less than a unit of its last place apart, as a
// trial balance's debit and credit totals may be) are told apart, in a
// row and as operands, unless 253 other wide results were kept between
// them. A function of these takes such a result back whole only straight
// from another, by its mark; the row reader takes it for a computed column
// by its double and its mark from the entries kept since its statement
// started to run. SQLite drops the mark of a row it sorts after computing
// it (an ORDER BY over the results), and a table's stored value has none:
// such a value is found by its double alone among those entries, so two
// wide results of a sorted statement that share a double give the later
// one, and a stored value shown through an expression (say max(a) beside
// sum(a)) that is the very double of a wide result of the same statement
// (which needs every other value below that double's step) is shown as that
// result, which differs from it below the double's last place. It keeps
// at most `most` values and starts again when full, so a statement that
// gives more wide results than that shows the first ones as their doubles.
class wide_results {
public:
    static constexpr std::size_t most = std::size_t{1} << 18;
    // Keeps `exact` as given by `value` and returns the mark the result
    // carries.
    unsigned int keep(double value, const decimal& exact);
    // The mark of a wide result that its double is exactly (nothing kept):
    // read as that double, never as another result the double stands for.
    static constexpr unsigned int as_itself = 255;
    // Whether `subtype` is one of the marks keep() hands out, or as_itself.
    static bool is_mark(unsigned int subtype) { return subtype > 0 && subtype <= as_itself && subtype != json_subtype; }
    // How many values were ever kept: a statement's run takes it first and
    // asks find() for the later ones only.
    std::uint64_t kept() const { return kept_; }
    // The exact value that was given as `value` with `mark` as the `since`th
    // kept value or later, or null; with no mark (0), the one last kept as
    // `value`; none for as_itself. Cheap when none was: most doubles are turned away by one bit.
    const decimal* find(double value, unsigned int mark, std::uint64_t since = 0) const {
        if (by_bits_.empty())
            return nullptr;
        const std::uint64_t bits = bits_of(value);
        if (!seen_.test(bits_slot(bits)))
            return nullptr;
        if (mark == as_itself)
            return nullptr;
        if (mark == 0) {
            const auto it = by_bits_.find(bits);
            return it == by_bits_.end() || it->second.second < since ? nullptr : &it->second.first;
        }
        const auto it = by_mark_.find(marked{bits, mark});
        return it == by_mark_.end() || it->second.second < since ? nullptr : &it->second.first;
    }

private:
    // JSON's own subtype, which a JSON text handed to these functions may
    // carry: never one of the marks.
    static constexpr unsigned int json_subtype = 'J';
    static std::uint64_t bits_of(double value);
    static std::size_t bits_slot(std::uint64_t bits) {
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 48);
    }
    struct marked {
        std::uint64_t bits;
        unsigned int mark;
        bool operator==(const marked&) const = default;
    };
    struct marked_hash {
        std::size_t operator()(const marked& m) const noexcept {
            return static_cast<std::size_t>((m.bits ^ (std::uint64_t{m.mark} << 56)) * 0x9E3779B97F4A7C15ull);
        }
    };
    using entry = std::pair<decimal, std::uint64_t>;
    std::unordered_map<std::uint64_t, entry> by_bits_;
    std::unordered_map<marked, entry, marked_hash> by_mark_;
    std::bitset<std::size_t{1} << 16> seen_;
    std::uint64_t kept_ = 0;
    unsigned int last_mark_ = 0;
};

// The wide results of the connection `handle` (null for a handle the exact
// functions were not registered on).
std::shared_ptr<const wide_results> wide_results_of(sqlite3* handle);

}  // namespace db
