#pragma once

#include "platform/ui/date_box.h"
#include "platform/ui/key_filter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QString>

namespace ui {

// A box that only shows a value the window fills in: read-only and passed
// over by the keyboard's Tab, so typing goes to the boxes the user fills.
inline QLineEdit* shown_box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// A read-only box of a view that still takes the focus; with `digits` its
// keys are filtered as a digit box's (a refused key beeps).
inline QLineEdit* locked_box(QWidget* parent, const char* name, bool digits = false) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    if (digits)
        install_number_keys(box);
    return box;
}

// A check box of a view the user neither ticks nor stops at: the focus
// passes on from it (no key reaches it) and the mouse goes through it, so a
// click shows no tick the window never gave.
inline QCheckBox* passing_mark(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    install_focus_pass(box);
    return box;
}

// A read-only date box of a view; with `passing` the focus moves on at once.
inline date_box* locked_date(QWidget* parent, const char* name, bool passing = false) {
    auto* box = new date_box(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    if (passing)
        install_focus_pass(box);
    return box;
}

}  // namespace ui
