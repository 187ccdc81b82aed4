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

// The digits of a magnitude: through a machine integer when it fits in one
// (nearly every amount), which spares the big integer's own conversion.
std::string magnitude_digits(const integer& units) {
    static const integer largest(std::numeric_limits<unsigned long long>::max());
    if (boost::multiprecision::abs(units) <= largest) {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer,
                                       boost::multiprecision::abs(units).convert_to<unsigned long long>());
        return std::string(buffer, end.ptr);
    }
    return integer(boost::multiprecision::abs(units)).str();
}

// a / b rounded half away from zero.
integer divide_rounded(const integer& a, const integer& b) {
    integer q, r;
    boost::multiprecision::divide_qr(a, b, q, r);
    if (!r.is_zero() && 2 * boost::multiprecision::abs(r) >= boost::multiprecision::abs(b))
        q += a.sign() * b.sign();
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

decimal::decimal(integer units, int scale) : units_(std::move(units)), scale_(scale) {
    if (scale_ < 0) {
        units_ *= power_of_ten(-scale_);
        scale_ = 0;
    }
}

std::optional<decimal> decimal::parse(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    std::string digits;
    int fraction = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits.push_back(static_cast<char>(c.unicode()));
            if (point)
                ++fraction;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty())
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
    // A leading zero would make the digits octal to cpp_int.
    const auto first = digits.find_first_not_of('0');
    integer units;
    if (first == std::string::npos) {
        units = 0;
    } else if (digits.size() - first <= 18) {
        // Up to 18 digits fit a machine integer whole.
        long long v = 0;
        for (std::size_t k = first; k < digits.size(); ++k)
            v = v * 10 + (digits[k] - '0');
        units = v;
    } else {
        units = integer(digits.substr(first));
    }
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

decimal decimal::from_double(double value) {
    if (!std::isfinite(value))
        refuse(QStringLiteral("not a finite number"));
    // 15 significant digits are all a double holds of a decimal number.
    return from_text(QString::number(value, 'g', 15));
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
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString();
        return text.trimmed().isEmpty() ? decimal() : from_text(text);
    }
    default: refuse(QStringLiteral("not a number: ") + QString::fromLatin1(value.metaType().name()));
    }
}

QString decimal::to_string() const {
    std::string digits = magnitude_digits(units_);
    if (static_cast<int>(digits.size()) <= scale_)
        digits.insert(0, static_cast<size_t>(scale_ + 1) - digits.size(), '0');
    if (scale_ > 0)
        digits.insert(digits.size() - static_cast<size_t>(scale_), 1, '.');
    if (units_.sign() < 0)
        digits.insert(0, 1, '-');
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
}

decimal decimal::rounded(int scale) const {
    scale = std::max(scale, 0);
    if (scale == scale_)
        return *this;
    if (scale > scale_)
        return decimal(units_ * power_of_ten(scale - scale_), scale);
    return decimal(divide_rounded(units_, power_of_ten(scale_ - scale)), scale);
}

double decimal::to_double() const {
    return to_string().toDouble();
}

qint64 decimal::to_int64() const {
    const integer whole = units_ / power_of_ten(scale_);
    if (whole > std::numeric_limits<qint64>::max() || whole < std::numeric_limits<qint64>::min())
        refuse(QStringLiteral("too large for an integer: ") + to_string());
    return whole.convert_to<qint64>();
}

decimal& decimal::operator+=(const decimal& other) {
    if (scale_ == other.scale_) {
        units_ += other.units_;
        return *this;
    }
    const int s = std::max(scale_, other.scale_);
    units_ = units_ * power_of_ten(s - scale_) + other.units_ * power_of_ten(s - other.scale_);
    scale_ = s;
    return *this;
}

decimal& decimal::operator-=(const decimal& other) {
    return *this += -other;
}

decimal& decimal::operator*=(const decimal& other) {
    units_ *= other.units_;
    scale_ += other.scale_;
    return *this;
}

decimal& decimal::operator/=(const decimal& other) {
    if (other.is_zero())
        refuse(QStringLiteral("division by zero"));
    const int s = std::max(division_scale, scale_);
    units_ = divide_rounded(units_ * power_of_ten(s + other.scale_ - scale_), other.units_);
    scale_ = s;
    return *this;
}

int decimal::compare(const decimal& a, const decimal& b) {
    if (a.scale_ == b.scale_)
        return a.units_.compare(b.units_);
    const int s = std::max(a.scale_, b.scale_);
    return (a.units_ * power_of_ten(s - a.scale_)).compare(b.units_ * power_of_ten(s - b.scale_));
}

}  // namespace db
