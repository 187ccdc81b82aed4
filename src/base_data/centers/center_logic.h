#pragma once

#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"

#include <span>

#include "base_data/coded_master.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace centers {

// One cost centre as the card shows and saves it.
struct center_record {
    QString code;
    QString name;
    QString tabag;
    QString group;
    QString taf1, moein1, taf2, moein2;
    QString attach;
    bool active = true;
};

// The centre with `code` in the company; none when there is no such row.
std::optional<center_record> read_center(db::connection& conn, const QString& code, int company);
// The read of read_center() as a statement, and the record of its rows.
db::sent_statement center_read(db::connection& conn, const QString& code, int company);
std::optional<center_record> center_of(std::span<const db::row_set> rows);
// Every centre of the company in code order (the card's list page).
std::vector<center_record> list_centers(db::connection& conn, int company);
// The number of digits of the company's codes: 3 until the highest code has
// another length (after the widening, 5).
int code_width(db::connection& conn, int company);

// A refused save: the notice and the control to put the focus in.
using card_refusal = base_data::master_refusal;

// The checks of a save before the use check, in their order: the two
// account pairs, the code, the name. `screen.code` is already padded.
std::optional<card_refusal> check_fields(db::connection& conn, const center_record& screen, int company);
// Code and name must stay unique in the company: checked for a new centre,
// and for an edit whose code or name differs from the stored one.
std::optional<card_refusal> check_unique(db::connection& conn, const center_record& screen, bool is_new,
                                         const QString& shown_code, const QString& shown_name, int company);

// Inside the saving transaction: a new row, or the stored row (by
// `shown_code`) updated in place so that the columns the other programs
// write keep their values; then the stamp of the centre table.
void write_center(db::connection& conn, const center_record& rec, bool is_new, const QString& shown_code,
                  int company);
// Inside the deleting transaction: the row and the stamp.
void erase_center(db::connection& conn, const QString& code, int company);

// The tables whose upper-cased names the widening leaves alone.
const QStringList& widening_excluded();
// Turns every three-character centre code of the company into five
// characters ("00" in front), in center and in every table of the database
// with a `center` column, in one transaction: a failure leaves every table
// as it was (and raises the error). A table without a company column cannot
// say which rows are the company's and is left alone. Stamps the centre
// table. Answers the tables it changed.
QStringList widen_codes(db::connection& conn, int company);

}  // namespace centers
