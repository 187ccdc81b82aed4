#pragma once

// A pro-forma invoice as its view shows it, worked out from the rows of
// sale_list_book without widgets: the head's texts, the partners named by
// code (the further agents and the two credit places looked up in
// file_person), the seventeen cells of each line in line order with the
// exact figures the totals add up, and the supplementary details of
// sale_pish_add.

#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace viewers::proforma {

// The line grid's fields, in column order: the sixteen shown cells and the
// work column `sample1`.
const QStringList& pro_forma_line_fields();

// A partner as the view holds it: the name shown, the code as stored and
// the partner's kind (`no_person`); all empty when the code names nobody.
struct partner {
    QString name, code, kind;
};

// The partner of `code` in `company`: none for an empty code, one whose
// numeric value is 0, or one that names no partner.
std::optional<partner> look_up_partner(db::connection& conn, const QString& code, int company);

struct pro_forma_head {
    QString serial, date, attach, final_text = QStringLiteral("0");
    QString factor, request, request_stock;  // the links; '' where 0
    bool tayid = false, batel = false, control_red = false, control_green = false;
    partner buyer, agent;                     // as the routine names them
    partner agent2, agent3, agent4, agent_credit, buyer_credit;  // looked up
    QString stock_name, stock_code, center_name, center_code;
};

// A line's figures, exact, for the totals and the line arithmetic.
struct pro_forma_figures {
    db::decimal quantity, amount, takhfif_s, takhfif, fee;
};

struct pro_forma_screen {
    bool found = false;
    pro_forma_head head;
    std::vector<QStringList> lines;              // one cell per pro_forma_line_fields() entry
    std::vector<pro_forma_figures> figures;      // the same lines
};

// Reads pro-forma `number` (kind 3) of `company`.
pro_forma_screen read_pro_forma(db::connection& conn, qint64 number, int company);

// The supplementary details of pro-forma `number`; none without a row.
struct pro_forma_details {
    QString no_pish, date_pish, place_pish, atabar_pish, money_pish, haml_pish;
};
std::optional<pro_forma_details> read_details(db::connection& conn, qint64 number, int company);

}  // namespace viewers::proforma
