#pragma once

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <vector>

// The boxes the person cards and their search panel are built of.
namespace partners::finder {

inline QLineEdit* text_box(const char* name, int max_length, QWidget* parent, const QString& tip = {}) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(max_length);
    if (!tip.isEmpty())
        box->setToolTip(tip);
    return box;
}

inline QCheckBox* check_box(const char* name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A box with the caption of the label beside it.
struct labelled {
    const char* caption;
    QWidget* box;
};
// Lays the boxes out in `pairs` label-and-box pairs a row from `row` on;
// returns the row after the last.
inline int lay_out(QGridLayout* grid, const std::vector<labelled>& boxes, int pairs, int row = 0) {
    int column = 0;
    for (const labelled& b : boxes) {
        // The label knows its box, so a card that hides or renames a box
        // finds the label with it.
        auto* label = new QLabel(QString::fromUtf8(b.caption), grid->parentWidget());
        label->setBuddy(b.box);
        grid->addWidget(label, row, column);
        grid->addWidget(b.box, row, column + 1);
        column += 2;
        if (column == 2 * pairs) {
            column = 0;
            ++row;
        }
    }
    return column == 0 ? row : row + 1;
}

}  // namespace partners::finder
