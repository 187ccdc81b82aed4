#pragma once

#include <QString>
#include <QVariant>

namespace production {

// An exact decimal for the formulas' quantities, fees and amounts: eight
// decimal places held in a 128-bit integer, so a quantity of six decimals
// times a fee of two is exact and nothing passes through a double on its way
// from a box or a row to a stored column. Rounding is half away from zero.
class amount {
public:
    amount() = default;
    static amount from_whole(qint64 v);

    // What a box or a cell holds, read whole: blanks, the grouping "," and
    // the Persian separators are dropped and Persian or Arabic digits read,
    // so "1,500" is 1500. Then the leading number counts ("3.5x" is 3.5);
    // text that does not start with a number is 0.
    static amount read(const QString& text);
    // A value as a row gives it: decimal text, a whole number, or (where the
    // driver hands one) a double, taken at the column's six decimals.
    static amount from_variant(const QVariant& v);

    amount operator+(const amount& o) const { return raw(v_ + o.v_); }
    amount operator-(const amount& o) const { return raw(v_ - o.v_); }
    amount& operator+=(const amount& o) { v_ += o.v_; return *this; }
    // The exact product, rounded to eight decimals.
    amount operator*(const amount& o) const;
    // Sum over count, rounded to eight decimals; 0 for count 0.
    amount divided(qint64 count) const;
    bool operator==(const amount& o) const { return v_ == o.v_; }
    bool operator<(const amount& o) const { return v_ < o.v_; }
    bool operator>(const amount& o) const { return v_ > o.v_; }
    bool is_zero() const { return v_ == 0; }

    amount rounded(int scale) const;
    // Plain decimal text with exactly `scale` decimals ("1160.00"), for a
    // bound value or a cell written without grouping.
    QString text(int scale) const;
    // The shortest plain text: no trailing zeros ("2500", "2.5").
    QString plain() const;
    // Display under a grid or box pattern such as "###,###", "###,##0.0#",
    // "###,###,##0.######": grouping when the pattern has ",", as many
    // decimals as it has places after "." (the "0" ones always shown);
    // under a pattern of "#" places only, zero shows as the empty text.
    QString formatted(const QString& pattern) const;

private:
    static amount raw(__int128 v) { amount a; a.v_ = v; return a; }
    __int128 v_ = 0;  // value × 10^8
};

}  // namespace production
