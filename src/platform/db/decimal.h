#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <boost/multiprecision/cpp_int.hpp>
#include <compare>
#include <memory>
#include <optional>

namespace db {

// The one exact number type for amounts, quantities, prices and rates.
//
// A value is an arbitrary-size integer and a count of decimal places, as
// numeric is on the server: sums, differences and products are exact;
// a quotient keeps `division_scale` places. Values cross the database
// layer as decimal text, never through a double.
//
//     db::decimal price = db::decimal::from_text(u"1250.125");
//     db::decimal total = (price * 3).rounded(2);            // 3750.38
//     conn.exec("UPDATE doc SET amount = ?", {total.to_variant()});
//     db::decimal read = db::decimal::from_variant(rows.field("amount"));
//     label->setText(read.to_string(2));                      // "3750.38"
//
// rounded(scale) rounds half away from zero (2.345 -> 2.35, -2.345 -> -2.35),
// which is also what a column of that scale keeps on write.
class decimal {
public:
    using integer = boost::multiprecision::cpp_int;
    static constexpr int division_scale = 20;

    decimal() = default;
    decimal(int value) : small_(value) {}          // NOLINT: integers are decimals
    decimal(qint64 value) : small_(value) {}       // NOLINT
    decimal(integer units, int scale);             // units / 10^scale
    decimal(const decimal& other)
        : small_(other.small_), big_(other.big_ ? std::make_unique<integer>(*other.big_) : nullptr), scale_(other.scale_) {}
    decimal(decimal&& other) noexcept = default;
    decimal& operator=(const decimal& other) {
        if (this != &other)
            *this = decimal(other);
        return *this;
    }
    decimal& operator=(decimal&& other) noexcept = default;
    ~decimal() = default;

    // Plain decimal text: an optional sign, digits with at most one point,
    // and an optional exponent ("-12.50", ".5", "1e+14"); blanks around are
    // ignored. Empty on anything else.
    static std::optional<decimal> parse(QStringView text);
    // As parse, but bad text raises a db_exception.
    static decimal from_text(QStringView text);
    // A value the database layer hands back: a decimal, an integer, decimal
    // text (PostgreSQL's numeric) or a double (the embedded database's REAL,
    // taken as its shortest round-trip decimal). A null value is zero.
    static decimal from_variant(const QVariant& value);
    // The shortest decimal that reads back as `value`: 0.1 is 0.1, and a
    // value written with up to 15 significant digits is what was written.
    static decimal from_double(double value);
    // units / 10^scale, from machine-word units.
    static decimal from_units(__int128 units, int scale);

    // A QVariant that binds as decimal text.
    QVariant to_variant() const { return QVariant::fromValue(*this); }
    // All its places: "12.50", "-3", "0.001".
    QString to_string() const;
    // Rounded to `scale` places and written with exactly that many.
    QString to_string(int scale) const { return rounded(scale).to_string(); }

    decimal rounded(int scale) const;
    // The quotient rounded half away from zero to `scale` places; raises a
    // db_exception when `other` is zero.
    decimal divided(const decimal& other, int scale) const;
    // As rounded(), but a half goes to the even neighbour (2.345 -> 2.34,
    // 2.355 -> 2.36).
    decimal rounded_half_even(int scale) const;
    int scale() const { return scale_; }
    int sign() const { return big_ ? big_->sign() : (small_ > 0) - (small_ < 0); }
    bool is_zero() const { return !big_ && small_ == 0; }
    // The units (value * 10^scale) when they fit a machine integer, as nearly
    // every amount's do: what a compact store keeps in place of the value.
    std::optional<qint64> small_units() const {
        if (big_)
            return std::nullopt;
        return small_;
    }
    decimal abs() const { return sign() < 0 ? -*this : *this; }

    // For charts and ratios only; never for a value that is stored again.
    double to_double() const;
    // The whole part, towards zero; raises when it does not fit.
    qint64 to_int64() const;

    decimal operator-() const;
    decimal& operator+=(const decimal& other);
    decimal& operator-=(const decimal& other);
    decimal& operator*=(const decimal& other);
    // Raises a db_exception when `other` is zero.
    decimal& operator/=(const decimal& other);
    friend decimal operator+(decimal a, const decimal& b) { return a += b; }
    friend decimal operator-(decimal a, const decimal& b) { return a -= b; }
    friend decimal operator*(decimal a, const decimal& b) { return a *= b; }
    friend decimal operator/(decimal a, const decimal& b) { return a /= b; }

    // By value: 12.5 == 12.50.
    friend bool operator==(const decimal& a, const decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const decimal& a, const decimal& b) { return compare(a, b) <=> 0; }

private:
    // The units (value * 10^scale) as a big integer, whichever way they are kept.
    integer units() const { return big_ ? *big_ : integer(small_); }
    static int compare(const decimal& a, const decimal& b);
    // Nearly every amount's units fit a machine integer: they are kept in
    // small_ and the arithmetic runs on machine words, checked for overflow.
    // Only units that do not fit are kept in big_, so a value has one form.
    void set_units(integer units);
    void set_units(__int128 units);
    // A half of the last place kept goes away from zero, or to the even
    // neighbour.
    decimal rounded_to(int scale, bool half_even) const;
    // Three words, moved by their bytes: a QVariant keeps a decimal in
    // place, so a row of amounts read costs no allocation an amount.
    qint64 small_ = 0;
    std::unique_ptr<integer> big_;
    int scale_ = 0;
};

}  // namespace db

Q_DECLARE_TYPEINFO(db::decimal, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(db::decimal)
