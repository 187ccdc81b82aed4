#pragma once

#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace db {
class connection;
}

namespace ui {
struct drop_down;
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

// The trimmed texts of a lookup list of the company, in its order.
QStringList list_texts(db::connection& conn, int code, int company);

// A grid cell's drop-down of one column "نام" over `entries` (read when it
// opens); `limited`: only its entries are taken.
std::shared_ptr<ui::drop_down> value_list(const QStringList* entries, bool limited = true);

// A row set as the cells a grid or a list shows, each trimmed.
std::vector<QStringList> rows_of(const db::row_set& rows);

// The main window's cached person list (name, code), read again first when
// the person table's stamp has moved since it was last read.
std::vector<QStringList> current_persons(db::connection& conn);

// The code (second column) of a data combo's chosen entry, when its text
// is that entry's; empty otherwise.
QString chosen_code(const ui::data_combo* combo);

}  // namespace garment
