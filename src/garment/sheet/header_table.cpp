/*
 * Reads and fills the boxes of a sheet's header through plain QWidget pointers, finding the kind
 * of each box by a cast at run time. Where a function casts, a null pointer or another kind of box
 * is passed over: the readers return false or no rows, and the writers do nothing.
 */
#include "garment/sheet/header_table.h"

#include "garment/sheet/sheet_widgets.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/filter_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace garment::header_box {

// A box reads as a search box hands its text over.
QString text(const QWidget* box) { return ui::filter_text(box); }

// The project's own boxes are tried before the Qt classes, so that one built on QComboBox or
// QLineEdit would not end up in the general branch and miss its own setter.
void show_text(QWidget* box, const QString& text) {
    if (auto* date = dynamic_cast<ui::date_box*>(box))
        date->set_date_text(text);
    else if (auto* picker = dynamic_cast<ui::data_combo*>(box))
        picker->set_value(text);
    else if (auto* list = qobject_cast<QComboBox*>(box))
        // An entry no longer in the list is still shown.
        show_entry(list, text);
    else if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
}

bool ticked(const QWidget* box) {
    const auto* check = qobject_cast<const QCheckBox*>(box);
    return check && check->isChecked();
}

void show_ticked(QWidget* box, bool on) {
    if (auto* check = qobject_cast<QCheckBox*>(box))
        check->setChecked(on);
}

void finish_editing(QWidget* box) {
    if (auto* grid = dynamic_cast<ui::item_grid*>(box))
        grid->finish_editing();
}

// No rows can mean an empty grid or a box that is no grid; the caller cannot tell the two apart.
std::vector<QStringList> rows(QWidget* box) {
    auto* grid = dynamic_cast<ui::item_grid*>(box);
    return grid ? grid->data_rows() : std::vector<QStringList>{};
}

void show_rows(QWidget* box, const std::vector<QStringList>& rows) {
    if (auto* grid = dynamic_cast<ui::item_grid*>(box))
        grid->set_rows(rows);
}

void empty(QWidget* box) { empty_box(box); }

// Works on the widget directly without a cast, so null needs its own check.
void enable(QWidget* box, bool on) {
    if (box)
        box->setEnabled(on);
}

}  // namespace garment::header_box
