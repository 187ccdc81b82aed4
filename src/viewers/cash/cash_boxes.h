#pragma once

// The boxes of the cash views that behave alike in every view.

#include "platform/db/decimal.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace viewers::cash {

// An amount box: the digit keys' filter (nothing typed changes it), the
// amount `value` as `text` gives it, right-aligned when shown and
// left-aligned while focused, with its longest text in each.
void amount_box(QLineEdit* box, const db::decimal* value, QString (*text)(const db::decimal&, bool), int focused_length,
                int shown_length);
// Every key typed into `box` is dropped without a sound (Tab and Esc pass).
void swallow_keys(QWidget* box);

}  // namespace viewers::cash
