/*
 * Reads and empties form boxes by finding out at run time what kind of widget each one is, so
 * callers hand over plain QWidget pointers. filter_text and empty_box walk a chain of casts; a
 * null pointer fails every cast and drops out at the end. chosen_code serves the pickers asked for
 * a code.
 */
#include "platform/ui/report/filter_table.h"

#include "platform/text/persian_date.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace ui {

QString chosen_code(const data_combo* combo) {
    const QString text = combo->currentText().trimmed();
    if (text.isEmpty())
        return {};
    // The lookup by text serves only when no row is chosen. A chosen row whose first column
    // differs from the trimmed text gives no code, so typed text never passes under another
    // entry's code.
    const int row = combo->chosen_row() >= 0 ? combo->chosen_row() : combo->row_of(text);
    return row >= 0 && combo->cell(row, 0) == text ? combo->cell(row, 1) : QString();
}

QString filter_text(const QWidget* box, box_value value) {
    // The program's own types are asked before Qt's: a box that is also a QComboBox or QLineEdit
    // would otherwise end in the general branch.
    if (const auto* date = dynamic_cast<const date_box*>(box))
        return date->date_text();
    if (const auto* picker = dynamic_cast<const data_combo*>(box))
        return value == box_value::code ? chosen_code(picker) : picker->currentText();
    if (const auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    return {};
}

void empty_box(QWidget* box) {
    if (auto* date = dynamic_cast<date_box*>(box)) {
        date->set_date_text(calendar::empty_date);
    } else if (auto* picker = dynamic_cast<data_combo*>(box)) {
        picker->set_value(QString());
    } else if (auto* list = qobject_cast<QComboBox*>(box)) {
        // A list that takes typing loses its text; a pick-only one shows its
        // empty entry.
        if (list->isEditable())
            list->setEditText(QString());
        else
            list->setCurrentIndex(list->findText(QString()));
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->clear();
    } else if (auto* check = qobject_cast<QCheckBox*>(box)) {
        check->setChecked(false);
    } else if (auto* grid = dynamic_cast<item_grid*>(box)) {
        grid->clear_rows();
    }
}

void empty_boxes(std::initializer_list<QWidget*> boxes) {
    for (QWidget* b : boxes)
        empty_box(b);
}

}  // namespace ui
