#pragma once

#include "platform/db/record_stamp.h"

#include "platform/db/row_set.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/db/decimal_text.h"
#include "platform/db/dialect.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace db {
class connection;
}

namespace production {

// A material line of a production card as its grid row holds it. Lines
// copied from the product's formula (`added` false) are made again by every
// save; lines added on the card itself are kept as the card holds them.
struct card_line {
    QString part, part_name, stock_code, stock_name, quantity, fee, amount;
    bool added = false;
    bool is_line() const { return !part.trimmed().isEmpty(); }
};

// A production card as the form's boxes hold it (texts), with each picker's
// remembered code beside its shown text.
struct card_screen {
    QString serial;  // mserial, the card's key
    QString tolid;   // mtolid, the card number shown
    QString date;    // MDATE
    QString part_code, part_name;
    QString quantity, pert;
    QString stock_code, stock_name;
    QString stock_pert_code, stock_pert_name;
    QString center_code, center_name;
    QString projeh_code, projeh_name;
    QString machine_code, machine_name;
    QString gharar;
    QString expire_date;
    QString lot_number, program, description, attach;
    QString darsad, doreh;
    bool period_start = false;  // Check1 "اول دوره"
    bool period_end = false;    // Check2 "پايان دوره"
    bool batel = false, control_red = false, control_green = false;
    QString tamam, standard;  // as shown, "###,###"
    bool final = false;       // as loaded
    std::vector<card_line> lines;
};

// The company's production settings the card form reads; without a
// settings row the date order is checked and both marks read "کنترل شد".
struct card_settings {
    bool control_date = true;
    QString title_red, title_green;
};
card_settings read_card_settings(db::connection& conn, int company);

// The record order of the cards: the company's serials.
browse::record_order card_order(int company);

// --- reading ------------------------------------------------------------

// The card `serial` of the company with its material lines (in card order,
// names of parts and stores gone from their masters left empty); nullopt
// when there is none. A project or machine that names nothing, or more
// than one row, shows an empty name.
std::optional<card_screen> read_card(db::connection& conn, qint64 serial, int company);
// The statements read_card() reads by (the head, then its lines, each with
// every stored column and the names joined in, the head with the count of
// the lines; the other line tables after them), and the card it makes of their rows
// (nullopt without a head row; without its lines when only the head's rows
// are given; without the names joined in when the head was read by
// card_stamp_reads()); names it does not find in them are read on `conn`.
// `serial` here and in card_stamp_reads() is the card's, or
// db::trip_value_param() for the number the server took earlier in the
// same trip.
std::vector<db::sent_statement> card_reads(const QVariant& serial, int company);
std::optional<card_screen> card_of(db::connection& conn, std::span<const db::row_set> read, int company);
// Every stored row of the card `serial` that a save rewrites or a delete
// removes, the header first, then each line table: what a window's stamp of
// the card is taken by.
std::vector<db::sent_statement> card_stamp_reads(const QVariant& serial, int company);
// The stamp card_stamp_reads() would give, made from the rows of
// card_reads() or of card_stamp_reads() itself; nullopt when a name joined in more than once (a code kept
// twice in its master) made them more than the stored rows, or the card has
// no head.
std::optional<db::record_stamp> card_stamp_of(std::span<const db::row_set> read);
// The serial of the card numbered `tolid`, if any.
std::optional<qint64> card_serial_of_number(db::connection& conn, qint64 tolid, int company);
// Every card of the company for the list tab: lot_number, center_name,
// stock_name, part_name, part, date, pert, quantity, tolid, serial; by serial.
db::row_set card_list(db::connection& conn, int company);

// The product formula as a card of `quantity` units copies it: the material
// lines scaled (quantity to six decimals, amount to two, fee as stored to
// two), lines without a part left out.
std::vector<card_line> formula_card_lines(db::connection& conn, const QString& part, const QString& quantity,
                                          int company);

// --- checks -------------------------------------------------------------

// Whether the stored card `serial` is final (false when there is none).
bool stored_card_final(db::connection& conn, qint64 serial, int company);

// The save's checks in their order, each refusal a two-part notice and the
// control to focus. A card saved before is judged by its stored row under
// `loaded_serial`, never by the number typed into the number box.
std::optional<browse::refusal> check_card(db::connection& conn, const card_screen& screen, bool is_new,
                                          qint64 loaded_serial, bool control_date, int company);
// check_card() in two steps, for a save that takes its stored rows under
// the numbering lock: the checks of what was typed (before the lock), then
// those of the stored cards' dates by the rows of card_date_reads() (none
// without the date control), read under the lock so that a card another
// workstation saves meanwhile is held against too.
std::optional<browse::refusal> check_card_entries(db::connection& conn, const card_screen& screen, bool is_new,
                                                  qint64 loaded_serial, int company);
std::vector<db::sent_statement> card_date_reads(db::connection& conn, bool is_new, qint64 loaded_serial,
                                                bool control_date, int company);
std::optional<browse::refusal> check_card_read(const card_screen& screen, bool is_new, bool control_date,
                                               std::span<const db::row_set> read);
// What must still hold under the saving transaction's write lock: the stored
// card being replaced is not final.
std::optional<browse::refusal> check_card_inside(db::connection& conn, qint64 serial, bool is_new, int company);
// Whether the stored card `serial` may be deleted: it still exists, is not
// final, and no store document was made from it. Run before the question and
// again inside the deleting transaction.
std::optional<QString> check_card_delete(db::connection& conn, qint64 serial, int company);

// --- writing ------------------------------------------------------------

// The head of the formula of the screen's product (its standard costs), no
// row when it has none: what write_card() copies it by.
db::sent_statement card_formula_head_read(db::connection& conn, const card_screen& screen, int company);
// Inside the caller's transaction: replaces the header, material and waste
// lines of `serial` with the screen's card and its product's formula (by
// `head`, card_formula_head_read()) scaled by the card's quantity. A card saved before keeps the numbers of the store
// documents made from it and its expense lines; the lines added on the card
// are written as the screen holds them. A new card's number was taken
// above the largest one under the numbering lock (`is_new`): no header holds
// it yet, so none is looked for. Gives whether the material lines it wrote
// are the screen's lines, one for one and in their order, as a reading of
// the stored card would show them (part, store, figures, the added mark):
// the window then has them on screen already.
bool write_card(db::connection& conn, const card_screen& screen, const db::row_set& head, qint64 serial, int company,
                bool is_new = false);
// Inside the caller's transaction: removes the stored card `serial` with all
// its lines and moves every later card down by one, its card number too (by
// the stored card's number).
void erase_card(db::connection& conn, qint64 serial, int company);
// A review mark written at once on a stored card (no log row).
// Whether the stored lines `stored` (the rows of the line table's stamp
// read) are the screen's lines of `screen` as the grid would show them, in
// their order: what a save that wrote them elsewhere than from the screen
// needs before it keeps the screen's lines.
bool stored_lines_shown(const card_screen& screen, const db::row_set& stored, db::backend kind);
// On the server, a new card written whole by one statement, as write_card()
// writes it: numbered the largest plus one (so under the numbering lock),
// the standard costs and the lines copied from its product's formula, and,
// with `control_date`, written only when the last card's date is not later
// than its own. It gives back the number as one row, kept as the trip's
// value (db::keep_in_trip) for the statements after it; no row, and nothing
// written, when the date order refuses the card, or when its screen shows no
// line while its formula has some. nullopt for a card that carries lines of
// its own, which write_card() writes.
std::optional<db::sent_statement> new_card_in_one_trip(const card_screen& screen, int company, bool control_date);
void write_card_review_mark(db::connection& conn, qint64 serial, bool red, bool checked, int company);
// The statement write_card_review_mark() runs, for a write that sends it
// with its COMMIT.
db::sent_statement card_review_mark_write(qint64 serial, bool red, bool checked, int company);

// --- the pickers' rows --------------------------------------------------

// Products that have a formula: number, name, unit; by name.
db::row_set card_products(db::connection& conn, int company);
// Production centres: center_code, center_name; by name.
db::row_set production_centers(db::connection& conn, int company);
// Machines: serial, name, number; by name.
db::row_set card_machines(db::connection& conn, int company);
// Contracts with the partner's name: number, person_name, mozoh, date; by number.
db::row_set card_contracts(db::connection& conn, int company);

}  // namespace production
