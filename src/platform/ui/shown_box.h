#pragma once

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

}  // namespace ui
