#include "platform/db/decimal.h"

#include "platform/db/db_error.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace db {
namespace {

using integer = decimal::integer;

// Exponents beyond this are typing errors, not amounts; refusing them keeps
// a stray "1e999999" from building a million-digit number.
constexpr int max_exponent = 400;

// The powers every amount's scale uses are made once: each sum, rounding
// and comparison asks for one.
constexpr int kept_powers = 64;
integer power_of_ten(int n) {
    static const std::array<integer, kept_powers> kept = [] {
        std::array<integer, kept_powers> p;
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    if (n >= 0 && n < kept_powers)
        return kept[static_cast<std::size_t>(n)];
    return boost::multiprecision::pow(integer(10), static_cast<unsigned>(n));
}

// Powers of ten as machine integers: 10^18 is the last that fits 64 bits,
// 10^38 the last that fits 128.
constexpr int small_powers = 19;
constexpr int wide_powers = 39;
using wide = __int128;
constexpr std::array<wide, wide_powers> wide_power_table = [] {
    std::array<wide, wide_powers> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();
constexpr qint64 small_power(int n) { return static_cast<qint64>(wide_power_table[static_cast<std::size_t>(n)]); }

bool fits_small(wide v) {
    return v >= std::numeric_limits<qint64>::min() && v <= std::numeric_limits<qint64>::max();
}

integer big_of(wide v) {
    const bool negative = v < 0;
    const unsigned __int128 m = negative ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
    integer r = static_cast<unsigned long long>(m >> 64);
    r <<= 64;
    r += static_cast<unsigned long long>(m);
    return negative ? integer(-r) : r;
}

// a / b rounded half away from zero, or with a half to the even quotient.
integer divide_rounded(const integer& a, const integer& b, bool half_even = false) {
    integer q, r;
    boost::multiprecision::divide_qr(a, b, q, r);
    if (r.is_zero())
        return q;
    const int against = integer(2 * boost::multiprecision::abs(r)).compare(integer(boost::multiprecision::abs(b)));
    if (against > 0 || (against == 0 && !(half_even && !boost::multiprecision::bit_test(q, 0))))
        q += a.sign() * b.sign();
    return q;
}

// The same on machine integers, as wide as the operands need: twice the
// remainder must fit, which it does for a divisor below half the type's range.
template <typename machine>
machine divide_rounded(machine a, machine b, bool half_even = false) {
    machine q = a / b;
    const machine r = a % b;
    if (r == 0)
        return q;
    const machine twice = 2 * (r < 0 ? -r : r);
    const machine divisor = b < 0 ? -b : b;
    if (twice > divisor || (twice == divisor && !(half_even && q % 2 == 0)))
        q += ((a < 0) == (b < 0)) ? 1 : -1;
    return q;
}

[[noreturn]] void refuse(const QString& what) {
    raise(QStringLiteral("decimal"), QStringLiteral("db::decimal"), what);
}

// Lets QVariant::toDouble(), toInt() and toString() read a decimal, so code
// that only shows a value needs no special case.
[[maybe_unused]] const bool converters_registered = [] {
    QMetaType::registerConverter<decimal, double>(&decimal::to_double);
    // Shown as text the way a number always was: without trailing zeros.
    QMetaType::registerConverter<decimal, QString>([](const decimal& d) {
        QString text = d.to_string();
        if (d.scale() > 0) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        return text;
    });
    QMetaType::registerConverter<decimal, qlonglong>([](const decimal& d) { return d.rounded(0).to_int64(); });
    QMetaType::registerConverter<decimal, int>(
        [](const decimal& d) { return static_cast<int>(d.rounded(0).to_int64()); });
    return true;
}();

}  // namespace

decimal::decimal(integer units, int scale) : scale_(scale) {
    if (scale_ < 0) {
        units *= power_of_ten(-scale_);
        scale_ = 0;
    }
    set_units(std::move(units));
}

void decimal::set_units(integer units) {
    static const integer lowest(std::numeric_limits<qint64>::min());
    static const integer highest(std::numeric_limits<qint64>::max());
    if (units >= lowest && units <= highest) {
        small_ = units.convert_to<qint64>();
        big_.reset();
    } else {
        small_ = 0;
        big_ = std::make_unique<integer>(std::move(units));
    }
}

void decimal::set_units(wide units) {
    if (fits_small(units)) {
        small_ = static_cast<qint64>(units);
        big_.reset();
    } else {
        small_ = 0;
        big_ = std::make_unique<integer>(big_of(units));
    }
}

std::optional<decimal> decimal::parse(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    const qsizetype digits_from = i;
    int fraction = 0;
    int digits = 0;
    // Digits after the leading zeros; up to 18 of them fit a machine integer
    // whole.
    int significant = 0;
    qint64 small = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
            if (significant > 0 || c != u'0') {
                if (++significant <= 18)
                    small = small * 10 + (c.unicode() - u'0');
            }
            if (point)
                ++fraction;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    const qsizetype digits_to = i;
    if (digits == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        bool ok = false;
        exponent = text.mid(i + 1).toInt(&ok);
        if (!ok || std::abs(exponent) > max_exponent)
            return std::nullopt;
        i = text.size();
    }
    if (i != text.size())
        return std::nullopt;
    if (significant <= 18) {
        const qint64 units = negative ? -small : small;
        const int scale = fraction - exponent;
        if (scale >= 0) {
            decimal d(units);
            d.scale_ = scale;
            return d;
        }
        return decimal(integer(units), scale);
    }
    std::string all;
    for (qsizetype k = digits_from; k < digits_to; ++k)
        if (text[k] != u'.')
            all.push_back(static_cast<char>(text[k].unicode()));
    // A leading zero would make the digits octal to cpp_int.
    integer units(all.substr(all.find_first_not_of('0')));
    if (negative)
        units = -units;
    return decimal(std::move(units), fraction - exponent);
}

decimal decimal::from_text(QStringView text) {
    const auto d = parse(text);
    if (!d)
        refuse(QStringLiteral("not a number: ") + text.toString());
    return *d;
}

decimal decimal::from_units(__int128 units, int scale) {
    decimal d;
    d.scale_ = scale;
    d.set_units(units);
    return d;
}

decimal decimal::from_double(double value) {
    if (!std::isfinite(value))
        refuse(QStringLiteral("not a finite number"));
    // The decimal a double stands for is the shortest one that reads back
    // as that double: a value written with up to 15 significant digits is
    // exactly what was written, and a wider one keeps every digit the double
    // holds, none invented. Nearly every amount has at most eight places and
    // is found without writing the double out: the fewest places whose
    // nearest units give the double back.
    static constexpr double powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (value == 0)
        return {};
    if (std::abs(value) < 1e15) {
        for (int places = 0; places < 9; ++places) {
            const double units = std::nearbyint(value * powers[places]);
            // Units of up to 15 digits are the one decimal of that many that
            // reads back as the double, so the shortest; wider ones may have a
            // neighbour that does too, which the shortest form below settles.
            if (std::abs(units) >= 1e15)
                break;
            if (units / powers[places] == value) {
                decimal d;
                d.small_ = static_cast<qint64>(units);
                d.scale_ = places;
                return d;
            }
        }
    }
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return from_text(QString::fromLatin1(buffer, end - buffer));
}

decimal decimal::from_variant(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.metaType().id();
    if (type == QMetaType::fromType<decimal>().id())
        return value.value<decimal>();
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong: return decimal(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return decimal(integer(value.toULongLong()), 0);
    case QMetaType::Bool: return decimal(value.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float: return from_double(value.toDouble());
    case QMetaType::QString: {
        const QStringView text = *static_cast<const QString*>(value.constData());
        return text.trimmed().isEmpty() ? decimal() : from_text(text);
    }
    case QMetaType::QByteArray: {
        const QString text = value.toString();
        return text.trimmed().isEmpty() ? decimal() : from_text(text);
    }
    default: refuse(QStringLiteral("not a number: ") + QString::fromLatin1(value.metaType().name()));
    }
}

QString decimal::to_string() const {
    char buffer[24];
    std::string long_digits;
    const char* digits = buffer;
    int count = 0;
    if (big_) {
        long_digits = integer(boost::multiprecision::abs(*big_)).str();
        digits = long_digits.data();
        count = static_cast<int>(long_digits.size());
    } else {
        const unsigned long long magnitude = small_ < 0 ? 0ULL - static_cast<unsigned long long>(small_)
                                                        : static_cast<unsigned long long>(small_);
        count = static_cast<int>(std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr - buffer);
    }
    const bool negative = sign() < 0;
    // Leading zeros so that a point has a digit before it: "0.001".
    const int zeros = std::max(scale_ + 1 - count, 0);
    const int whole = count + zeros - scale_;
    QString out(qsizetype(negative) + zeros + count + (scale_ > 0 ? 1 : 0), Qt::Uninitialized);
    QChar* at = out.data();
    if (negative)
        *at++ = u'-';
    for (int k = 0; k < zeros + count; ++k) {
        if (k == whole)
            *at++ = u'.';
        *at++ = QLatin1Char(k < zeros ? '0' : digits[k - zeros]);
    }
    return out;
}

decimal decimal::rounded(int scale) const { return rounded_to(scale, false); }

decimal decimal::rounded_half_even(int scale) const { return rounded_to(scale, true); }

decimal decimal::rounded_to(int scale, bool half_even) const {
    scale = std::max(scale, 0);
    if (scale == scale_)
        return *this;
    decimal r;
    r.scale_ = scale;
    if (scale > scale_) {
        if (!big_ && scale - scale_ < small_powers)
            r.set_units(wide(small_) * small_power(scale - scale_));
        else
            r.set_units(units() * power_of_ten(scale - scale_));
    } else if (!big_ && scale_ - scale < small_powers) {
        r.small_ = divide_rounded(small_, small_power(scale_ - scale), half_even);
    } else if (!big_ && scale_ - scale < wide_powers) {
        // A quotient's twenty places dropped: the quotient is below the
        // units, twice the remainder below 2^64.
        r.set_units(divide_rounded(wide(small_), wide_power_table[static_cast<std::size_t>(scale_ - scale)], half_even));
    } else {
        r.set_units(divide_rounded(units(), power_of_ten(scale_ - scale), half_even));
    }
    return r;
}

double decimal::to_double() const {
    return to_string().toDouble();
}

qint64 decimal::to_int64() const {
    if (!big_)
        return scale_ < small_powers ? small_ / small_power(scale_) : 0;
    const integer whole = *big_ / power_of_ten(scale_);
    if (whole > std::numeric_limits<qint64>::max() || whole < std::numeric_limits<qint64>::min())
        refuse(QStringLiteral("too large for an integer: ") + to_string());
    return whole.convert_to<qint64>();
}

decimal decimal::operator-() const {
    decimal r;
    r.scale_ = scale_;
    if (big_)
        r.set_units(integer(-*big_));
    else
        r.set_units(-wide(small_));
    return r;
}

decimal& decimal::operator+=(const decimal& other) {
    const int s = std::max(scale_, other.scale_);
    if (!big_ && !other.big_ && s - std::min(scale_, other.scale_) < small_powers) {
        // Both terms below 2^63 * 10^18 in magnitude: the sum fits 128 bits.
        set_units(wide(small_) * small_power(s - scale_) + wide(other.small_) * small_power(s - other.scale_));
    } else if (scale_ == other.scale_) {
        set_units(units() + other.units());
    } else {
        set_units(units() * power_of_ten(s - scale_) + other.units() * power_of_ten(s - other.scale_));
    }
    scale_ = s;
    return *this;
}

decimal& decimal::operator-=(const decimal& other) {
    return *this += -other;
}

decimal& decimal::operator*=(const decimal& other) {
    if (!big_ && !other.big_)
        set_units(wide(small_) * other.small_);
    else
        set_units(units() * other.units());
    scale_ += other.scale_;
    return *this;
}

decimal& decimal::operator/=(const decimal& other) {
    return *this = divided(other, std::max(division_scale, scale_));
}

decimal decimal::divided(const decimal& other, int scale) const {
    if (other.is_zero())
        refuse(QStringLiteral("division by zero"));
    scale = std::max(scale, 0);
    const int shift = scale + other.scale_ - scale_;
    decimal r;
    wide dividend = 0;
    if (shift >= 0 && !big_ && !other.big_ && shift < wide_powers &&
        !__builtin_mul_overflow(wide(small_), wide_power_table[static_cast<std::size_t>(shift)], &dividend)) {
        r.set_units(divide_rounded(dividend, wide(other.small_)));
    } else if (shift >= 0) {
        r.set_units(divide_rounded(units() * power_of_ten(shift), other.units()));
    } else {
        r.set_units(divide_rounded(units(), other.units() * power_of_ten(-shift)));
    }
    r.scale_ = scale;
    return r;
}

int decimal::compare(const decimal& a, const decimal& b) {
    const int s = std::max(a.scale_, b.scale_);
    if (!a.big_ && !b.big_ && s - std::min(a.scale_, b.scale_) < small_powers) {
        const wide x = wide(a.small_) * small_power(s - a.scale_);
        const wide y = wide(b.small_) * small_power(s - b.scale_);
        return (x > y) - (x < y);
    }
    if (a.scale_ == b.scale_)
        return a.units().compare(b.units());
    return (a.units() * power_of_ten(s - a.scale_)).compare(b.units() * power_of_ten(s - b.scale_));
}

}  // namespace db
