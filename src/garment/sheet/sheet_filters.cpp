/*
 * Lays boxes on a grid, each one column right of its caption's place, which gets no label when the
 * caption is null.
 */
#include "garment/sheet/sheet_filters.h"

#include <QGridLayout>
#include <QLabel>

namespace garment {

void place(QGridLayout* layout, QWidget* parent, std::initializer_list<placed_box> boxes) {
    for (const placed_box& b : boxes) {
        if (b.caption)
            layout->addWidget(new QLabel(QString::fromUtf8(b.caption), parent), b.row, b.column);
        layout->addWidget(b.box, b.row, b.column + 1, 1, b.span);
    }
}

}  // namespace garment
