#pragma once

// The boxes of the cash views that behave alike in every view.

#include "platform/db/decimal.h"

#include <QEvent>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace ui {
class item_grid;
}

namespace viewers::cash {

// An amount box: the digit keys' filter (nothing typed changes it), the
// amount `value` as `text` gives it, right-aligned when shown and
// left-aligned while focused, with its longest text in each.
void amount_box(QLineEdit* box, const db::decimal* value, QString (*text)(const db::decimal&, bool), int focused_length,
                int shown_length);
// Every key typed into `box` is dropped without a sound (Tab and Esc pass).
void swallow_keys(QWidget* box);
// Enter and Return typed into `box` are dropped: a remarks box never takes
// a line break from the keyboard.
void drop_enter(QWidget* box);
// Runs `told` whenever `widget` receives an event of `type`, after the
// widget's own handling is decided (the event goes on).
void on_event(QWidget* widget, QEvent::Type type, std::function<void()> told);
// A box that only holds a code or a name behind a shown one, never seen.
QLineEdit* hidden_box(QWidget* parent, const char* name);
// A check box whose value the user changes with the mouse alone: the
// keyboard passes over it (it never keeps the focus), a click ticks it
// without taking the focus.
QCheckBox* clicked_mark(QWidget* parent, const char* name, const QString& caption);
// Lays `fields` out on `grid`, `per_row` to a row, each box to the left of
// its caption (the windows run right to left).
using captioned = std::pair<const char*, QWidget*>;
void lay_out_captioned(QGridLayout* grid, QWidget* parent, std::initializer_list<captioned> fields, int per_row);
// Fills `grid` with `rows`, the flag cells of `columns` shown as ticks
// (ticked for a number other than 0) that take no change.
void set_ticked_rows(ui::item_grid* grid, std::vector<QStringList> rows, std::initializer_list<int> columns);

}  // namespace viewers::cash
