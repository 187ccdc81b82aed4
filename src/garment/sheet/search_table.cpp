/*
 * Places captioned boxes on a grid and turns a search box into its filter text by its kind, empty
 * for null or a kind not tried here.
 */
#include "garment/sheet/search_table.h"

#include "garment/sheet/sheet_widgets.h"
#include "platform/text/persian_date.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace garment {

void place(QGridLayout* layout, QWidget* parent, std::initializer_list<placed_box> boxes) {
    for (const placed_box& b : boxes) {
        if (b.caption)
            layout->addWidget(new QLabel(QString::fromUtf8(b.caption), parent), b.row, b.column);
        // With column 2 and span 2 the caption stands in column 2 and the box covers 3 and 4.
        layout->addWidget(b.box, b.row, b.column + 1, 1, b.span);
    }
}

QString filter_text(const QWidget* box, box_value value) {
    if (const auto* date = dynamic_cast<const ui::date_box*>(box))
        return date->date_text();
    // Tried before QComboBox, whose branch ignores `value`: a picker asked for its code has to be
    // caught here.
    if (const auto* picker = dynamic_cast<const ui::data_combo*>(box))
        return value == box_value::code ? chosen_code(picker) : picker->currentText();
    if (const auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    return {};
}

}  // namespace garment
