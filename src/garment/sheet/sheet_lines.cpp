#include "garment/sheet/sheet_lines.h"

#include "garment/sheet/sheet_record.h"
#include "platform/db/decimal_text.h"

namespace garment {

QString line_focus(std::size_t line) { return line_grid + u':' + QString::number(line); }

int refused_line(const QString& focus) {
    const QString head = line_grid + u':';
    return focus.startsWith(head) ? focus.mid(head.size()).toInt() : -1;
}

std::optional<line_money> money_of(const QString& quantity, const QString& fee) {
    static const db::decimal limit = db::decimal::from_text(u"999999999999");
    static const db::column_type money_column = db::types::numeric(12);
    static const db::column_type figure_column = db::types::numeric(15, 2);
    const db::decimal q = db::read_decimal(quantity);
    const db::decimal f = db::read_decimal(fee);
    if ((q * f).abs() > limit)
        return std::nullopt;
    line_money m{q.rounded(2), f.rounded(0), (q.rounded(0) * f.rounded(3)).rounded(0)};
    // A quantity below one half rounds up to one piece: the money can then
    // outgrow its column although the product as typed fits.
    if (!fits_column(m.money, money_column) || !fits_column(m.quantity, figure_column) ||
        !fits_column(m.fee, figure_column))
        return std::nullopt;
    return m;
}

}  // namespace garment
