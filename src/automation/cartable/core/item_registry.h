#pragma once

#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QString>
#include <QtGlobal>
#include <functional>

namespace db {
class connection;
}

namespace cartable {

struct current_item;

// How the cartable opens an item of a kind.
enum class opening {
    nothing,   // kinds 8, 28, 29, 30 and unknown texts: nothing opens, nothing is written
    viewer,    // a document of another program: existence test, entry value, child window
    view,      // an automation item view: a modal form that reads the current item
    message,   // kinds 0 and 7: the seen mark and the message view
    notebook,  // kind 9: the seen mark and the notice " رويت شد "
};

// Whether document `number` exists for `company`.
using existence_test = std::function<bool(db::connection& conn, int company, qint64 number)>;

// One row of the registry of open_cartable_item: what opens an item of one
// kind. The cartable writes the rows of every kind at start; an area whose
// form lands registers its row again (same code), with its form factory:
//
//     cartable::item_kind row = *cartable::find_item_kind(cartable::kind::store_receipt);
//     row.make = [] { return new stock_resid_view; };   // the form "stock_resid_view"
//     cartable::register_item_kind(row);
//
// A row whose form is not registered shows
// " در اين برنامه امکان استفاده از اين قابليت وجود ندارد " and writes nothing.
struct item_kind {
    int code = -1;
    QString name;       // the kind's name as the received list shows it (dispatch key)
    opening how = opening::nothing;
    // --- viewers ---
    existence_test exists;        // empty: no test
    QString missing_notice;       // " اين شماره سريال رسيد انبار وجود ندارد "
    QString label;                // " شماره سريال "
    double startup::records_to_show::*entry = nullptr;  // the viewer's entry value
    // --- viewers and views ---
    QString form;                 // the form shown through show_form
    // Chooses the form by the item (internal letters: by status); empty
    // answer: nothing opens. When unset, `form` is used.
    std::function<QString(const current_item&)> form_for;
    // Makes the form; register_item_kind registers it under `form` (child
    // window for a viewer, modal for a view) when it is set.
    startup::form_factory make;
    // Whether the document buttons of the answered and sent lists open it
    // (goods and purchase requests do not).
    bool opens_from_lookback = true;
};

// Adds or replaces the row of `row.code`. Registers `row.make` as the form.
void register_item_kind(item_kind row);
// The row of a code or of a kind name (trimmed); nullptr when none.
const item_kind* find_item_kind(int code);
const item_kind* find_item_kind(const QString& name);
// The form an item of this row opens (form_for or form); empty: none.
QString form_of(const item_kind& row, const current_item& item);

// The existence test "the first row of `table` of the company that matches
// `condition` with the number": `condition` is a fixed piece of SQL with one
// "?" for the number, e.g. "no_sanad = 1 AND serial = ?".
existence_test row_exists(const QString& table, const QString& condition);

// The registry holds the rows of every kind (0 to 30) as the system fixes
// them from its first use; registrations replace them. This puts the
// standard rows back (for tests).
void register_standard_kinds();

// The notice of a kind whose form has not landed in this program.
inline const QString not_available_notice =
    QStringLiteral(" در اين برنامه امکان استفاده از اين قابليت وجود ندارد ");

}  // namespace cartable
