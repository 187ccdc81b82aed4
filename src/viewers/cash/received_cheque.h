#pragma once

// A received-cheque document (kind 3) as its view shows it, without
// widgets: one line per cheque in `radif` order with its state text, holder
// account and transferee, the total of the cheques, the delivery place, and
// the state history of one cheque. The accounts of all cheques are read
// with one query, their transferees with one query per 500 distinct codes.

#include "platform/db/packed_row.h"
#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace db {
class connection;
}

namespace viewers::cash {

// The text of a cheque state 1 to 8 (the history stores it as
// `situation_name`); empty for any other code.
QString state_text(int code);
// The eight state texts in code order, and the eleven bank names the
// cheque grid's columns offer.
const QStringList& state_texts();
const QStringList& cheque_banks();

// The company's bank accounts and cash boxes by `serial`: bank, branch,
// account number.
struct bank_account {
    QString bank, shoab, num_hasab;
};
using bank_accounts = std::map<qint64, bank_account>;
bank_accounts read_bank_accounts(db::connection& conn, int company);
// A holder's account text "num_hasab,shoab,bank" and the delivery place's
// "bank,shoab,num_hasab", each part trimmed; empty for an unknown entry.
QString account_text(const bank_accounts& accounts, qint64 serial);
QString delivery_place_text(const bank_accounts& accounts, qint64 serial);

// The cheque grid's fields in column order (20).
const QStringList& cheque_fields();

struct cheque_document {
    // One per cheque, cells in cheque_fields() order; the out-of-city cell
    // is empty, its mark in `out_of_city` (shown as the cell's tick).
    std::vector<db::packed_row> lines;
    std::vector<bool> out_of_city;
    QStringList numbers;             // the trimmed cheque numbers, in line order
    qint64 total = 0;                // of `money_res` over the cheques
};

// The lines of the document's rows as read_cash_document gives them (in
// ascending `radif`); the transferees' names ("family name laghab", each part
// trimmed) are read by the codes the rows name, and the company's bank
// accounts, as read_bank_accounts gives them, into `accounts` with them.
cheque_document cheque_lines(db::connection& conn, const db::row_set& rows, bank_accounts& accounts, int company);

// The history grid's cells of cheque `number` of document `serial`, in
// `radif` order: state text, date, account text, bank statement, voucher
// ("" for 0), the button cell and the hidden `bank`. An empty number has
// none.
std::vector<QStringList> cheque_history(db::connection& conn, qint64 serial, const QString& number,
                                        const bank_accounts& accounts, int company);

}  // namespace viewers::cash
