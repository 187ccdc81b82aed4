#pragma once

#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"
#include "platform/db/decimal_text.h"

#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace db {
class connection;
}

namespace production {

// The three formula records share one shape: a head with the product and the
// five typed cost elements, material lines, and (for the product formula)
// waste lines. What differs is said here, once per kind.
struct formula_kind {
    QString head;           // head table
    QString lines;          // material lines
    QString waste;          // waste lines; empty when the kind has none
    QString expense;        // expense lines, removed and renumbered with the formula
    QString stage_times;    // stage-time rows under the product code; empty: none shown
    QString log_text;       // the action log's description before the number
    bool lockable = false;      // final / final_final guard the save and the delete
    bool review_marks = false;  // control_red / control_green
    bool staged = false;        // one formula per product and stage (doreh)
    bool card_check = false;    // a product named on a production card keeps its formula
    qint64 amount_cap = 0;      // a line amount above this, as a whole number, becomes 0
};
const formula_kind& product_formula();  // tolid_product
const formula_kind& quality_formula();  // tolid_product_kayf
const formula_kind& stage_formula();    // tolid_product_doreh

// A material line as its grid row holds it (cell texts).
struct material_line {
    QString part, part_name, stock_name, quantity, stock_code, fee, amount;
    bool is_line() const { return !part.trimmed().isEmpty(); }
};
// A waste line: part, name, quantity.
struct waste_line {
    QString part, part_name, quantity;
    bool is_line() const { return !part.trimmed().isEmpty(); }
};

// The five typed cost elements, in the order of their boxes and columns.
inline const std::array<const char*, 5> element_columns = {"amal", "sarbar", "astah", "sayar", "mali"};

// A formula as the window shows it: the boxes' and cells' texts.
struct formula_screen {
    QString serial;      // mserial
    QString part_code;   // mpart_code
    QString part_name;   // the product picker's text
    QString doreh;       // the stage (semi-finished formulas)
    QString attach;
    std::array<QString, 5> elements;
    bool control_red = false, control_green = false;
    bool final = false;  // as loaded; the save and the delete read it afresh
    std::vector<material_line> materials;
    std::vector<waste_line> waste;
};

// A refused save or delete: the notice, the control to focus and, for a
// material line, its grid row (from 0).
struct formula_refusal {
    QString notice;
    QString focus;
    int line = -1;
};

// --- amounts ------------------------------------------------------------

// A line's amount from its quantity and fee cells, both read whole; 0 when
// the product, as a whole number, lies above the kind's cap; else rounded
// to two decimals.
db::decimal line_amount(const formula_kind& kind, const QString& quantity, const QString& fee);
// The materials total: the amounts, each to two decimals, of the lines that
// are stored (rows with a code).
db::decimal materials_total(const std::vector<material_line>& lines);
// The sum of the five elements, each read whole and kept to six decimals.
db::decimal expense_total(const std::array<QString, 5>& elements);

// --- reading ------------------------------------------------------------

// The formula `serial` of the company with its lines; a line whose part or
// store is gone from its master is left out. nullopt when there is none.
std::optional<formula_screen> read_formula(db::connection& conn, const formula_kind& kind, int serial, int company);
// The statements read_formula() reads by (the head, its material lines,
// then its waste lines where the kind has them), and the formula it makes
// of their rows (nullopt without a head row).
std::vector<db::sent_statement> formula_reads(const formula_kind& kind, int serial, int company);
std::optional<formula_screen> formula_of(const formula_kind& kind, std::span<const db::row_set> read);
// Every stored row of the formula `serial` that a save rewrites or a delete
// removes, the head first, then each line table: what a window's stamp of
// the formula is taken by.
std::vector<db::sent_statement> formula_stamp_reads(const formula_kind& kind, int serial, int company);
// The number of the company's formula of a product (and stage), if any.
std::optional<int> formula_of_part(db::connection& conn, const formula_kind& kind, const QString& part,
                                   const QString& doreh, int company);
// Every formula of the company for the list tab: serial, part, part_name,
// (doreh,) attach, by number.
db::row_set formula_list(db::connection& conn, const formula_kind& kind, int company);
// The sum of the product's stage times (0 when the kind shows none).
db::decimal stage_time_total(db::connection& conn, const formula_kind& kind, const QString& part, int company);

// --- checks -------------------------------------------------------------

// The save's checks in the kind's order, reading the lock and the other
// formulas from the database. `loaded_serial` is the number on screen.
std::optional<formula_refusal> check_formula(db::connection& conn, const formula_kind& kind,
                                             const formula_screen& screen, bool is_new, int company);
// The totals the save writes into the head (materials, expense, cost
// price), each against its column: a refusal naming the total when one would
// not fit. The last of check_formula()'s checks.
std::optional<formula_refusal> check_totals(const formula_kind& kind, const formula_screen& screen);
// What must still hold inside the saving transaction, under its write lock:
// the stored formula being replaced is not final, and no other formula of
// the company took the product meanwhile.
std::optional<formula_refusal> check_formula_inside(db::connection& conn, const formula_kind& kind,
                                                    const formula_screen& screen, int serial, bool is_new,
                                                    int company);
// Whether the formula may be deleted: not final, and (product formulas) its
// product as loaded is on no production card. Run before the question and
// again inside the deleting transaction.
std::optional<QString> check_delete(db::connection& conn, const formula_kind& kind, int serial,
                                    const QString& loaded_part, int company);

// --- writing ------------------------------------------------------------

// Inside the caller's transaction: replaces the head and lines of `serial`
// with the screen's formula (unlocked, with its worked-out totals).
void write_formula(db::connection& conn, const formula_kind& kind, const formula_screen& screen, int serial,
                   int company);
// Inside the caller's transaction: removes the formula with its lines and
// expense lines, and moves every later formula of the company down by one.
void erase_formula(db::connection& conn, const formula_kind& kind, int serial, int company);
// A review mark written at once on a stored formula (no log row).
void write_review_mark(db::connection& conn, const formula_kind& kind, int serial, bool red, bool checked,
                       int company);
// The statement write_review_mark() runs, for a write that sends it with
// its COMMIT.
db::sent_statement review_mark_write(const formula_kind& kind, int serial, bool red, bool checked, int company);

// Every product formula of the company locked (final = 1, person_ok), or
// unlocked where the lock is not definitive; each in one transaction with
// its action-log row. A database error raises, with nothing changed.
void finalise_formulas(db::connection& conn, int company, const QString& user_name);
void unfinalise_formulas(db::connection& conn, int company);

}  // namespace production
