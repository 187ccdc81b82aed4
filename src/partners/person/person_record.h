#pragma once

#include "partners/person/person_use.h"
#include "platform/db/record_stamp.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace partners {

// The columns of a partner's row that the card shows, as the card names them.
const QStringList& person_columns();

// One partner as the card shows it: its row and every child row, read in one
// go. Reading writes nothing.
struct person_record {
    QMap<QString, QString> fields;      // person_columns() -> the text as stored (NULL as empty)
    std::vector<QStringList> phones;    // tel, mahal (trimmed), in radif order
    std::vector<QStringList> members;   // sex, laghab, name, family, samat, inner_tel, tel_new (trimmed)
    std::vector<QStringList> products;  // part, the part's name, fee, attach (trimmed)
    std::vector<QStringList> indices;   // shakhes, description
    // The attached files in radif order: path, attach; and the radif each
    // is stored under, so that a grid row finds its file without the rows
    // being renumbered on the screen's account.
    std::vector<QStringList> attachments;
    std::vector<int> attachment_radif;
    std::vector<QStringList> history;  // carbar, amal, datetime, in datetime order
    QString sale_agent_code;           // person_sale as stored
    QString sale_agent_name;           // the agent's joined name; empty when the code names nobody

    QString field(const QString& column) const { return fields.value(column); }
};

// The stored rows of the partner of `code` (blanks trimmed) that a save
// replaces and a delete removes, every column: its row and its phones,
// members, index values and products, its authorised signatures, scanned
// pages and attached files (pictures of the family's kinds and data_public
// rows, each by the digest of its bytes taken on the database, never the
// bytes). Their stamp, taken when the card shows the partner, is held
// against them under the lock of the save, the delete and every page or
// file write. The save history only grows, so it is not stamped.
std::vector<db::sent_statement> person_stamp_reads(const QString& code, int company, const person_family& family);

// The family's partner of `code` (blanks trimmed) with its child rows; none
// when the family has no such partner in the company. With `stamp`, the
// stamp of person_stamp_reads() read in the same trip as the partner.
std::optional<person_record> read_person(db::connection& conn, const person_family& family, const QString& code,
                                         int company, db::record_stamp* stamp = nullptr);

// The two authorised signatures of the partner (pages 1 and 2), as stored;
// an empty array for a page without a picture.
struct signature_pictures {
    QByteArray first, second;
};
signature_pictures read_signatures(db::connection& conn, const person_family& family, const QString& code,
                                   int company);

// The lists the card reads when it opens.
struct card_lists {
    int serial_width = 5;
    QStringList mantageh, nahiyeh, tabag, faliat, artabat, bakhsh, ostan, city, laghab, shoghol;
    QStringList index_types;                 // list 72, trimmed
    std::vector<QStringList> sales_agents;   // serial, no_person, joined name
    std::vector<QStringList> commission;     // " serial", name
};
card_lists read_card_lists(db::connection& conn, int company);
// The company's sales agents: code, kind of person, joined name.
std::vector<QStringList> sales_agents(db::connection& conn, int company);

// The company's active parts (number, name, unit) by number or by name.
std::vector<QStringList> active_parts(db::connection& conn, int company, bool by_name);

// The company's code width: serial_width of its file_setup row, 5 without one.
int person_code_width(db::connection& conn, int company);
// The entries of a lookup list, trimmed or as stored.
QStringList lookup_entries(db::connection& conn, int code, int company, bool trimmed);
// The code a new partner is offered: the greatest code of the company over
// both kinds plus one, padded with "0" to the code width.
QString proposed_code(db::connection& conn, int width, int company);

// A credit limit as the card shows it: grouped by thousands, zero empty.
QString credit_text(const QString& stored);
// A stored date as the date box shows it: the empty date when blank.
QString shown_date(const QString& stored);

// What the card shows when a code is typed into its code box: it empties
// first when the code already there, read as a number, has the full width.
bool code_starts_again(const QString& present, int width);

// The rows the attachments grid always offers.
constexpr int attachment_rows = 20;

}  // namespace partners
