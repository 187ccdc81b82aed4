#pragma once

// The link buttons of a viewer: a button beside a number box that opens the
// document the number names in its own viewer. Each button is a row: the
// tests it makes, in their order, and the viewer it opens with the entry
// value it sets first. The tests are
//   - zero_stops:   an empty box (number 0) does nothing;
//   - must_exist:   a number that is not 0 must name a row of the active
//                   company (`table`, `key`, and `no_sanad` one of `kinds`
//                   when kinds are given), else `missing` is shown;
//   - needs_right:  the user must hold the viewing right (right_amkan_royat),
//                   else the refusal is shown;
//   - quiet_right:  without the viewing right the button does nothing, and
//                   says nothing.
// After a notice nothing is opened and no entry value changes. A viewer that
// is not part of the program shows texts::not_available.
//
//     link_rule card{{link_step::zero_stops, link_step::must_exist, link_step::needs_right},
//                    "tolid_generate", {}, texts::no_such_card,
//                    "tolid_generate_view", &startup::records_to_show::tolid_serial_to_show};
//
// Most boxes hold a serial and follow existing_link(); a box that holds a
// text the document is found by (an invoice number) follows a text_link.

#include "startup/login_state.h"

#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace browse {
struct prompts;
}

namespace db {
class connection;
}

namespace viewers {

enum class link_step { zero_stops, must_exist, needs_right, quiet_right };

struct link_rule {
    std::vector<link_step> steps;
    QString table;           // must_exist: the table looked in
    std::vector<int> kinds;  // must_exist: its `no_sanad`; empty: any
    QString missing;         // must_exist: the notice
    QString form;            // the viewer opened
    double startup::records_to_show::*entry = nullptr;  // set to the number first
    QString key = QStringLiteral("serial");  // must_exist: the column the number is looked for in
};

// What pressing the button comes to: a notice, or the viewer to open with
// the entry value it is given (notice and viewer empty: nothing happens).
struct link_outcome {
    QString notice;
    QString open;
    qint64 value = 0;
};

link_outcome follow_link(db::connection& conn, const link_rule& rule, qint64 number, int company, bool may_view);

// Presses the button: decides, then shows the notice or sets the entry value
// and shows the viewer (texts::not_available when it is not registered).
void press_link(db::connection& conn, const link_rule& rule, qint64 number,
                const std::function<void(const QString&)>& notice);

// The voucher button of a viewer: the accounting voucher whose tracking
// number (`paygir`) is in the box beside it, shown in `hasab_sanad_view`,
// under the tests of existing_link(). A viewer that orders the tests
// otherwise rearranges `steps`.
//
//     press_link(conn(), voucher_link(), MHASAB, ask());
link_rule voucher_link();

// The link of a box that holds a serial: the number must name a row of
// `table` of the active company (`no_sanad` one of `kinds`, any when empty),
// else " اين شماره سند وجود ندارد "; then the viewing right is needed, so a
// user without it still learns that a number names nothing; an empty box
// opens nothing.
//
//     existing_link("sale_request", {}, "sale_request_view", &records_to_show::sale_request_to_show)
link_rule existing_link(const QString& table, std::vector<int> kinds, const QString& form,
                        double startup::records_to_show::*entry);

// Presses the link button beside `box`: its text read as a number (its
// leading digits; an empty box reads 0); a failing query goes to `ask`.
void press_link(db::connection& conn, const link_rule& rule, const QLineEdit* box, const browse::prompts& ask);

// The link of a box that holds a text the document carries in `key`
// (compared as text, the box trimmed) rather than its serial. The viewing
// right comes first (the refusal); then an empty box, or a text that no row
// of the active company carries, does nothing; the entry value is the
// `serial` of the first row found, in no imposed order.
struct text_link {
    QString table;
    std::vector<int> kinds;  // its `no_sanad`; empty: any
    QString key;             // the column the text is looked for in
    QString form;
    double startup::records_to_show::*entry = nullptr;
};

link_outcome follow_link(db::connection& conn, const text_link& rule, const QString& text, int company,
                         bool may_view);
void press_link(db::connection& conn, const text_link& rule, const QLineEdit* box, const browse::prompts& ask);

// A link button as every viewer draws it: small, with the link picture, no
// default button of its window, and a tool tip that names what it opens,
// as the window words it.
QPushButton* link_button(QWidget* parent, const char* name, const QString& tip);
// The same, its tool tip the caption of the label beside its box as the
// caption reads when the tip shows: a label that names the kind of the
// linked document by the document shown ("رسيد انبار" or "حواله انبار").
QPushButton* link_button(QWidget* parent, const char* name, const QLabel* caption);

}  // namespace viewers
