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
//                    "tolid_generate_view", &startup::records_to_show::tolid_to_show};

#include "startup/login_state.h"

#include <QString>
#include <functional>

class QPushButton;
class QWidget;
#include <vector>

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

// What pressing the button comes to: a notice, or the viewer to open (both
// empty: nothing happens).
struct link_outcome {
    QString notice;
    QString open;
};

link_outcome follow_link(db::connection& conn, const link_rule& rule, qint64 number, int company, bool may_view);

// Presses the button: decides, then shows the notice or sets the entry value
// and shows the viewer (texts::not_available when it is not registered).
void press_link(db::connection& conn, const link_rule& rule, qint64 number,
                const std::function<void(const QString&)>& notice);

// The voucher button of a viewer: the accounting voucher whose tracking
// number (`paygir`) is in the box beside it, shown in `hasab_sanad_view`.
// The number must name a voucher of the active company (else " اين شماره
// سند وجود ندارد "), then the viewing right is needed; 0 opens nothing.
// A viewer whose Part orders the tests otherwise rearranges `steps`.
//
//     press_link(conn(), voucher_link(), MHASAB->text().trimmed().toLongLong(), ask().notice);
link_rule voucher_link();

// A link button as every viewer draws it: small, with the link picture, no
// default button of its window.
QPushButton* link_button(QWidget* parent, const char* name);

}  // namespace viewers
