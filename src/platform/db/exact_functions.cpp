#include "platform/db/exact_functions.h"

#include <QCryptographicHash>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <vector>
#include <sqlite3.h>

namespace db {
namespace {

using wide = __int128;

constexpr int term_powers = 39;
constexpr std::array<wide, term_powers> term_power = [] {
    std::array<wide, term_powers> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// More digits than this and a text is read by the decimal type itself.
constexpr int most_wide_digits = 36;
// A REAL of at most this many significant digits is exactly its decimal,
// and SQLite writes it out (CAST, printf) without losing one.
constexpr int real_digits = 15;

// The subtype SQLite carries from one function's result to the next
// function's argument for a result kept in the connection's wide results.

// The exact value an argument stands for when it is a wide result straight
// from one of these functions.
const decimal* kept_exact(const wide_results* wide, sqlite3_value* v) {
    const unsigned int mark = sqlite3_value_subtype(v);
    if (!wide || !wide_results::is_mark(mark))
        return nullptr;
    return wide->find(sqlite3_value_double(v), mark);
}

// A number as machine-word units and places, the form nearly every amount
// takes; `whole` when it was an integer (not a REAL, not a text with a point
// or an exponent), which is what keeps a sum an integer.
struct term {
    wide units = 0;
    int scale = 0;
    bool whole = false;
};

// Decimal text as SQLite reads a number: blanks around, a sign, digits with
// at most one point, an exponent. False for anything else or too wide.
bool parse_text(const char* s, int n, term& t) {
    int at = 0;
    while (at < n && (s[at] == ' ' || (s[at] >= '\t' && s[at] <= '\r')))
        ++at;
    while (n > at && (s[n - 1] == ' ' || (s[n - 1] >= '\t' && s[n - 1] <= '\r')))
        --n;
    bool negative = false;
    if (at < n && (s[at] == '-' || s[at] == '+'))
        negative = s[at++] == '-';
    wide units = 0;
    int digits = 0, places = 0, significant = 0;
    bool point = false;
    for (; at < n; ++at) {
        const char c = s[at];
        if (c >= '0' && c <= '9') {
            ++digits;
            if (point)
                ++places;
            if (significant > 0 || c != '0')
                ++significant;
            if (significant > most_wide_digits)
                return false;
            units = units * 10 + (c - '0');
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    int exponent = 0;
    bool has_exponent = false;
    if (at < n && (s[at] == 'e' || s[at] == 'E')) {
        has_exponent = true;
        ++at;
        bool minus = false;
        if (at < n && (s[at] == '-' || s[at] == '+'))
            minus = s[at++] == '-';
        int exponent_digits = 0;
        for (; at < n && s[at] >= '0' && s[at] <= '9'; ++at, ++exponent_digits) {
            if (exponent > 10000)
                return false;
            exponent = exponent * 10 + (s[at] - '0');
        }
        if (exponent_digits == 0)
            return false;
        if (minus)
            exponent = -exponent;
    }
    if (at != n)
        return false;
    int scale = places - exponent;
    if (scale < 0) {
        if (units != 0 && (-scale >= term_powers || __builtin_mul_overflow(units, term_power[-scale], &units)))
            return false;
        scale = 0;
    }
    if (scale >= term_powers)
        return false;
    t.units = negative ? -units : units;
    t.scale = scale;
    t.whole = !point && !has_exponent;
    return true;
}

// A REAL's shortest round-trip decimal. Nearly every amount has at most
// eight places: the fewest places whose nearest units give the double back,
// found without writing it out; a wider one is written in its shortest form.
// `places_hint` (the places of the value before, in a sum) is tried first:
// a column's amounts mostly have the same places, and a value of fewer
// places found there is the same number with trailing zeros.
bool real_term(double value, term& t, int places_hint = -1) {
    static constexpr double powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    t.whole = false;
    if (value == 0) {
        t.units = 0;
        t.scale = 0;
        return true;
    }
    if (std::abs(value) < 1e15) {
        if (places_hint > 0 && places_hint < 9) {
            const double scaled = value * powers[places_hint];
            if (std::abs(scaled) < 1e15) {
                const long long units = static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5));
                if (static_cast<double>(units) / powers[places_hint] == value) {
                    t.units = units;
                    t.scale = places_hint;
                    return true;
                }
            }
        }
        for (int places = 0; places < 9; ++places) {
            const double scaled = value * powers[places];
            // Up to 15 digits the units are the one decimal of so many that
            // reads back as the double; wider ones are settled below.
            if (std::abs(scaled) >= 1e15)
                break;
            // The nearest units, by a cast (a call to the C library's
            // rounding would be most of the time a value takes).
            const long long units = static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5));
            if (static_cast<double>(units) / powers[places] == value) {
                t.units = units;
                t.scale = places;
                return true;
            }
        }
    }
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const bool ok = parse_text(buffer, static_cast<int>(end - buffer), t);
    t.whole = false;
    return ok;
}

decimal decimal_of(const term& t) { return decimal::from_units(t.units, t.scale); }

// A value as a term, or as a decimal when it is wider than a term. False for
// NULL. A text that is no number counts as SQLite's own reading of it (its
// leading number, or zero), as the built-ins count it.
bool read_value(sqlite3_value* v, term& t, std::optional<decimal>& wider, const wide_results* wide,
                int places_hint = -1) {
    wider.reset();
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER:
        t.units = sqlite3_value_int64(v);
        t.scale = 0;
        t.whole = true;
        return true;
    case SQLITE_FLOAT:
        // A result of these functions given as its nearest double counts
        // as the exact value it stands for.
        if (const decimal* exact = kept_exact(wide, v)) {
            wider = *exact;
            t.whole = false;
            return true;
        }
        if (!real_term(sqlite3_value_double(v), t, places_hint))
            wider = decimal::from_double(sqlite3_value_double(v));
        return true;
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        if (text && parse_text(text, n, t))
            return true;
        if (text) {
            if (auto d = decimal::parse(QString::fromUtf8(text, n))) {
                wider = *d;
                t.whole = false;
                return true;
            }
        }
        break;
    }
    default: break;
    }
    const double d = sqlite3_value_double(v);
    if (!std::isfinite(d) || !real_term(d, t)) {
        t = term{};
    }
    t.whole = false;
    return true;
}

// A running sum in machine words while it fits, in the decimal type after.
class exact_sum {
public:
    void add(const term& t, const std::optional<decimal>& wider, int sign) {
        count_ += sign;
        if (!t.whole || wider)
            fractional_ += sign;
        if (wider) {
            to_decimal();
            big_ += sign > 0 ? *wider : -*wider;
            return;
        }
        if (!machine_)
            return add_wide(t, sign);
        wide units = sign > 0 ? t.units : -t.units;
        wide total = units_;
        // The usual case: one more amount of the same places.
        if (t.scale == scale_ && !__builtin_add_overflow(total, units, &total)) {
            units_ = total;
            return;
        }
        total = units_;
        int scale = scale_;
        if (t.scale > scale) {
            if (total != 0 && __builtin_mul_overflow(total, term_power[t.scale - scale], &total))
                return add_wide(t, sign);
            scale = t.scale;
        } else if (t.scale < scale && units != 0 &&
                   __builtin_mul_overflow(units, term_power[scale - t.scale], &units)) {
            return add_wide(t, sign);
        }
        if (__builtin_add_overflow(total, units, &total))
            return add_wide(t, sign);
        units_ = total;
        scale_ = scale;
    }
    decimal value() const { return machine_ ? decimal::from_units(units_, scale_) : big_; }
    // The places of the widest value taken, the scale the server's numeric
    // keeps for the sum.
    int scale() const { return machine_ ? scale_ : big_.scale(); }
    qint64 count() const { return count_; }
    // The places of the column averaged, as its declaration gives them (-1
    // when not given).
    int declared_places = -1;
    // Whether every value taken was an integer.
    bool whole() const { return fractional_ == 0; }
    // The integer sum of integers, when it fits 64 bits.
    std::optional<qint64> whole_value() const {
        if (!whole() || !machine_ || scale_ != 0 || units_ > std::numeric_limits<qint64>::max() ||
            units_ < std::numeric_limits<qint64>::min())
            return std::nullopt;
        return static_cast<qint64>(units_);
    }

private:
    // The value taken in the decimal type, the sum kept there from now on.
    void add_wide(const term& t, int sign) {
        to_decimal();
        big_ += sign > 0 ? decimal_of(t) : -decimal_of(t);
    }
    void to_decimal() {
        if (!machine_)
            return;
        big_ = decimal::from_units(units_, scale_);
        machine_ = false;
    }
    wide units_ = 0;
    int scale_ = 0;
    bool machine_ = true;
    decimal big_;
    qint64 count_ = 0;
    qint64 fractional_ = 0;
};

int significant_digits(const QString& text) {
    int first = -1, last = -1, k = 0;
    for (const QChar c : text) {
        if (c.isDigit()) {
            if (c != u'0') {
                if (first < 0)
                    first = k;
                last = k;
            }
            ++k;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The connection's wide results, which every function is registered with.
wide_results* wide_of(sqlite3_context* ctx) {
    return static_cast<std::shared_ptr<wide_results>*>(sqlite3_user_data(ctx))->get();
}

// A result as a number SQLite compares and orders as the value: a REAL of
// at most 15 significant digits is the value, a wider one the double nearest
// to it, with the value kept by that double when the double's own shortest
// decimal is another (see wide_results).
void give_number(sqlite3_context* ctx, const decimal& d) {
    const QString text = d.to_string();
    const QByteArray latin = text.toLatin1();
    const double nearest = std::strtod(latin.constData(), nullptr);
    sqlite3_result_double(ctx, nearest);
    // A wide result its double holds exactly is marked too, so that it is
    // not taken for another result that shares the double.
    if (significant_digits(text) > real_digits)
        sqlite3_result_subtype(ctx, decimal::from_double(nearest) != d ? wide_of(ctx)->keep(nearest, d)
                                                                       : wide_results::as_itself);
}

// The server's numeric divides with at least 16 significant digits and no
// fewer places than the dividend or the divisor shows: the average has its
// digits on both back ends. Weights and leading digits are in base 10000,
// as the server keeps a numeric.
int server_division_scale(const decimal& dividend, qint64 divisor, int dividend_scale) {
    const auto weight_and_lead = [](const QString& digits, int scale, int& weight, int& lead) {
        if (digits.isEmpty()) {
            weight = 0;
            lead = 0;
            return;
        }
        const int exponent = static_cast<int>(digits.size()) - scale - 1;
        weight = exponent >= 0 ? exponent / 4 : -((-exponent + 3) / 4);
        const int take = exponent - 4 * weight + 1;
        QString head = digits.left(take);
        while (head.size() < take)
            head += u'0';
        lead = head.toInt();
    };
    QString digits = dividend.abs().to_string();
    const qsizetype point = digits.indexOf(u'.');
    if (point >= 0)
        digits.remove(point, 1);
    int scale = dividend.scale();
    // Leading zeros belong to no digit of the value.
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits.at(zeros) == u'0')
        ++zeros;
    digits = digits.mid(zeros);
    int w1 = 0, f1 = 0, w2 = 0, f2 = 0;
    weight_and_lead(digits, scale, w1, f1);
    weight_and_lead(QString::number(divisor), 0, w2, f2);
    int quotient_weight = w1 - w2;
    if (f1 <= f2)
        --quotient_weight;
    int r = 16 - quotient_weight * 4;
    r = std::max({r, dividend_scale, 0});
    return std::min(r, 1000);
}

// The aggregate's state lives on the heap; SQLite keeps a pointer to it.
exact_sum* state(sqlite3_context* ctx, bool make) {
    auto** slot = static_cast<exact_sum**>(sqlite3_aggregate_context(ctx, make ? sizeof(exact_sum*) : 0));
    if (!slot)
        return nullptr;
    if (!*slot && make)
        *slot = new exact_sum;
    return *slot;
}

template <typename body>
void guarded(sqlite3_context* ctx, body&& run) {
    try {
        run();
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "exact decimal arithmetic failed", -1);
    }
}

void step_by(sqlite3_context* ctx, int argc, sqlite3_value** argv, int sign) {
    guarded(ctx, [&] {
        sqlite3_value* v = argv[0];
        if (sqlite3_value_type(v) == SQLITE_NULL)
            return;
        exact_sum* s = state(ctx, true);
        if (!s)
            return sqlite3_result_error_nomem(ctx);
        if (argc == 2 && s->declared_places < 0 && sqlite3_value_type(argv[1]) == SQLITE_INTEGER)
            s->declared_places = std::clamp(sqlite3_value_int(argv[1]), 0, 30);
        term t;
        static const std::optional<decimal> none;
        const wide_results* wide = wide_of(ctx);
        // A column's REAL amount, the usual case, by the shortest way.
        if (sqlite3_value_type(v) == SQLITE_FLOAT && !kept_exact(wide, v) &&
            real_term(sqlite3_value_double(v), t, s->scale()))
            return s->add(t, none, sign);
        std::optional<decimal> wider;
        read_value(v, t, wider, wide, s->scale());
        s->add(t, wider, sign);
    });
}

void step(sqlite3_context* ctx, int argc, sqlite3_value** argv) { step_by(ctx, argc, argv, 1); }
void inverse(sqlite3_context* ctx, int argc, sqlite3_value** argv) { step_by(ctx, argc, argv, -1); }

enum class kind { sum, total, avg };

template <kind k>
void give(sqlite3_context* ctx, const exact_sum* s) {
    guarded(ctx, [&] {
        if (!s || s->count() == 0) {
            if constexpr (k == kind::total)
                sqlite3_result_double(ctx, 0.0);
            else
                sqlite3_result_null(ctx);
            return;
        }
        if constexpr (k == kind::sum) {
            if (const auto whole = s->whole_value()) {
                sqlite3_result_int64(ctx, *whole);
                return;
            }
            give_number(ctx, s->value());
        } else if constexpr (k == kind::total) {
            give_number(ctx, s->value());
        } else {
            // The server keeps a column's values at its declared places, so
            // its average divides to at least those; a REAL shows only the
            // places its value needs.
            const decimal sum = s->value();
            const int places = std::max(s->scale(), s->declared_places);
            give_number(ctx, sum.divided(decimal(s->count()), server_division_scale(sum, s->count(), places)));
        }
    });
}

template <kind k>
void value(sqlite3_context* ctx) {
    give<k>(ctx, state(ctx, false));
}

template <kind k>
void finish(sqlite3_context* ctx) {
    exact_sum* s = state(ctx, false);
    give<k>(ctx, s);
    delete s;
}

// round(X) and round(X, N), half away from zero on the decimal X stands for
// (2.675 to two places is 2.68, as the server's numeric rounds it).
void round_function(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        int places = 0;
        if (argc == 2) {
            if (sqlite3_value_type(argv[1]) == SQLITE_NULL)
                return sqlite3_result_null(ctx);
            places = std::clamp(sqlite3_value_int(argv[1]), 0, 30);
        }
        term t;
        std::optional<decimal> wider;
        if (!read_value(argv[0], t, wider, wide_of(ctx)))
            return sqlite3_result_null(ctx);
        if (!wider && sqlite3_value_type(argv[0]) == SQLITE_FLOAT && t.scale <= places)
            return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        const decimal d = wider ? *wider : decimal_of(t);
        give_number(ctx, d.rounded(places));
    });
}

// abs(X): an integer as the built-in takes it, any other number exactly.
void abs_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        sqlite3_value* v = argv[0];
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL: return sqlite3_result_null(ctx);
        case SQLITE_INTEGER: {
            const sqlite3_int64 i = sqlite3_value_int64(v);
            if (i == std::numeric_limits<sqlite3_int64>::min())
                return sqlite3_result_error(ctx, "integer overflow", -1);
            return sqlite3_result_int64(ctx, i < 0 ? -i : i);
        }
        case SQLITE_FLOAT:
            if (!kept_exact(wide_of(ctx), v))
                return sqlite3_result_double(ctx, std::fabs(sqlite3_value_double(v)));
            break;
        default: break;
        }
        term t;
        std::optional<decimal> wider;
        read_value(v, t, wider, wide_of(ctx));
        give_number(ctx, (wider ? *wider : decimal_of(t)).abs());
    });
}

// The operands as decimals; false when one is NULL, which makes the whole
// expression NULL as the operators do.
bool operands(const wide_results* wide, int argc, sqlite3_value** argv, std::vector<decimal>& out) {
    out.clear();
    for (int i = 0; i < argc; ++i) {
        term t;
        std::optional<decimal> wider;
        if (!read_value(argv[i], t, wider, wide))
            return false;
        std::optional<decimal> v = wider ? *wider : decimal_of(t);
        if (!v)
            return false;
        out.push_back(std::move(*v));
    }
    return true;
}

enum class operation { add, subtract, multiply };

// The sum of integer operands as the decimal sum gives it, without making a
// decimal of each: false when an operand is not an integer or the sum leaves
// the 64-bit range, for the general way to answer.
bool whole_sum(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    wide total = 0;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) != SQLITE_INTEGER)
            return false;
        total += sqlite3_value_int64(argv[i]);
    }
    constexpr wide most = std::numeric_limits<qint64>::max();
    if (total > most || total < -most)
        return false;
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(total));
    return true;
}

template <operation op>
void arithmetic(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        if constexpr (op == operation::add)
            if (argc > 0 && whole_sum(ctx, argc, argv))
                return;
        std::vector<decimal> v;
        if (argc == 0 || !operands(wide_of(ctx), argc, argv, v))
            return sqlite3_result_null(ctx);
        // Integers stay integers while they fit, as the operators keep them.
        bool whole = true;
        for (int i = 0; i < argc; ++i)
            whole = whole && sqlite3_value_type(argv[i]) == SQLITE_INTEGER;
        decimal r = v[0];
        for (std::size_t i = 1; i < v.size(); ++i) {
            if constexpr (op == operation::add)
                r += v[i];
            else if constexpr (op == operation::subtract)
                r -= v[i];
            else
                r *= v[i];
        }
        if (whole && r.scale() == 0 && r.abs() <= decimal(std::numeric_limits<qint64>::max()))
            return sqlite3_result_int64(ctx, r.to_int64());
        give_number(ctx, r);
    });
}

// md5(X): the hex digest of a value's bytes, NULL for NULL, as the server's
// md5() gives it. A stored picture is compared by it where it lies, so that
// a record's stamp covers its pictures without carrying them to the program.
void md5_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
        const void* bytes = sqlite3_value_blob(argv[0]);
        const int size = sqlite3_value_bytes(argv[0]);
        const QByteArray hex = QCryptographicHash::hash(QByteArrayView(static_cast<const char*>(bytes), size),
                                                        QCryptographicHash::Md5)
                                   .toHex();
        sqlite3_result_text(ctx, hex.constData(), int(hex.size()), SQLITE_TRANSIENT);
    });
}

// SQLITE_SUBTYPE: the functions read their arguments' subtypes (a window
// function is otherwise handed its arguments without them).
constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS | SQLITE_SUBTYPE;

// Each connection's wide results, by handle, for the row reader. Weak: the
// functions registered on the connection own them and let them go as it
// closes.
std::mutex registry_lock;
std::unordered_map<sqlite3*, std::weak_ptr<wide_results>>& registry() {
    static std::unordered_map<sqlite3*, std::weak_ptr<wide_results>> handles;
    return handles;
}

void let_go(void* owner) { delete static_cast<std::shared_ptr<wide_results>*>(owner); }

}  // namespace

std::uint64_t wide_results::bits_of(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

unsigned int wide_results::keep(double value, const decimal& exact) {
    if (by_mark_.size() >= most) {
        by_bits_.clear();
        by_mark_.clear();
        seen_.reset();
    }
    do
        last_mark_ = last_mark_ % (as_itself - 1) + 1;
    while (!is_mark(last_mark_));
    const std::uint64_t bits = bits_of(value);
    by_bits_.insert_or_assign(bits, entry{exact, kept_});
    by_mark_.insert_or_assign(marked{bits, last_mark_}, entry{exact, kept_});
    ++kept_;
    seen_.set(bits_slot(bits));
    return last_mark_;
}

std::shared_ptr<const wide_results> wide_results_of(sqlite3* handle) {
    const std::lock_guard guard(registry_lock);
    const auto it = registry().find(handle);
    return it == registry().end() ? nullptr : it->second.lock();
}

std::optional<decimal> exact_value(sqlite3_value* v) {
    term t;
    std::optional<decimal> wider;
    if (!read_value(v, t, wider, nullptr))
        return std::nullopt;
    return wider ? *wider : decimal_of(t);
}

void register_exact_functions(sqlite3* handle) {
    if (!handle)
        return;
    const auto wide = std::make_shared<wide_results>();
    {
        const std::lock_guard guard(registry_lock);
        std::erase_if(registry(), [](const auto& entry) { return entry.second.expired(); });
        registry()[handle] = wide;
    }
    // Every function holds the connection's wide results; they go with the
    // last of them as the connection closes.
    const auto owner = [&] { return new std::shared_ptr<wide_results>(wide); };
    const auto window_function = [&](const char* name, int args, void (*final)(sqlite3_context*),
                                     void (*current)(sqlite3_context*)) {
        sqlite3_create_window_function(handle, name, args, flags, owner(), step, final, current, inverse, let_go);
    };
    const auto scalar_function = [&](const char* name, int args,
                                     void (*call)(sqlite3_context*, int, sqlite3_value**)) {
        sqlite3_create_function_v2(handle, name, args, flags, owner(), call, nullptr, nullptr, let_go);
    };
    window_function("sum", 1, finish<kind::sum>, value<kind::sum>);
    window_function("total", 1, finish<kind::total>, value<kind::total>);
    window_function("avg", 1, finish<kind::avg>, value<kind::avg>);
    // avg(X, places): the average of a column declared with those places.
    window_function("avg", 2, finish<kind::avg>, value<kind::avg>);
    scalar_function("round", 1, round_function);
    scalar_function("round", 2, round_function);
    scalar_function("abs", 1, abs_function);
    scalar_function("exact_add", -1, arithmetic<operation::add>);
    scalar_function("exact_sub", 2, arithmetic<operation::subtract>);
    scalar_function("exact_mul", 2, arithmetic<operation::multiply>);
    scalar_function("md5", 1, md5_function);
}

}  // namespace db
