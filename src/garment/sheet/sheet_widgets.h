#pragma once

#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace ui {
class data_combo;
class date_box;
}

// The small controls every garment sheet window builds its header and its
// search filters from.
namespace garment {

// A text box named `name` taking at most `limit` characters.
QLineEdit* text_box(QWidget* parent, const char* name, int limit);
ui::date_box* date_box(QWidget* parent, const char* name);
// A box that offers its list only: no typed key.
QComboBox* pick_box(QWidget* parent, const char* name);
// Its entries: an empty one first, then `entries`.
void fill_pick_box(QComboBox* b, const QStringList& entries);

// A row set as the cells a grid or a list shows, each trimmed.
std::vector<QStringList> rows_of(const db::row_set& rows);

// The code (second column) of a data combo's chosen entry, when its text
// is that entry's; empty otherwise.
QString chosen_code(const ui::data_combo* combo);

}  // namespace garment
