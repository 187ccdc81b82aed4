#pragma once

// An accounting voucher as the voucher viewer shows it, worked out from the
// rows of hasab_seek_sanad without widgets: the head's texts, the lines
// grid's 34 cells per line, the totals and the balance, the names behind a
// line's codes and the captions of its source-document links.

#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class connection;
}

namespace viewers::accounting {

// The lines grid's fields, in column order (34).
const QStringList& line_fields();
// Column numbers the viewer addresses.
namespace column {
inline constexpr int moein_name = 0, moein_code = 1, taf_name = 2, taf_code = 3, center = 4, projeh = 5,
                     debit = 7, credit = 8, number3 = 11, dollar = 13, no_dollar = 14, dollar_change = 15,
                     quantity = 16, quantity_change = 17, c_quantity = 18, c_dollar = 19, kharid = 24, sale = 25,
                     check_number = 26, gharar = 27, nagad = 28, no_nagad = 29, anbar = 30, no_anbar = 31,
                     dabir = 32;
}

struct voucher_head {
    QString serial, date, paygir, radif_date, attach, final_text = QStringLiteral("0"), final_final, copy, station;
    bool control_red = false, control_green = false;
    QString number_ataf, date_ataf, desc_ataf;
    // The first line's source-document links.
    QString nagad, no_nagad, kharid, anbar, no_anbar, sale, gharar, check_number;
};

struct voucher_screen {
    bool found = false;
    voucher_head head;
    std::vector<QStringList> lines;  // one cell per line_fields() entry, in `radif` order
    db::decimal debit, credit;
};

// Reads the voucher of `company` whose tracking number is `paygir`.
voucher_screen read_voucher(db::connection& conn, qint64 paygir, int company);

// The balance under the grid: the amount and the side word, "بد" when the
// debit total is the larger, "بس" when the credit total is, empty when they
// are equal. `zero` is what a zero amount shows.
struct balance {
    QString debit, credit, amount, side;
};
// At load: totals and balance as "###,###" (zero shows empty).
balance balance_at_load(const db::decimal& debit, const db::decimal& credit);
// When the grid loses the focus: as "###,##0" (zero shows "0").
balance balance_of_cells(const std::vector<QString>& debit_cells, const std::vector<QString>& credit_cells);

// The captions of a line's link labels.
struct link_captions {
    QString kharid, forosh, anbar;
    QString nagad;  // empty: keep the caption it had
};
link_captions captions_for(const QString& dabir, const QString& no_anbar, const QString& no_nagad);

// The names behind a line's codes ('' where the code is empty or names
// nothing): the general account by `number3`, the centre and the project.
struct line_names {
    QString col, center, projeh;
};
line_names names_for(db::connection& conn, const QString& number3, const QString& center, const QString& projeh,
                     int company);

}  // namespace viewers::accounting
