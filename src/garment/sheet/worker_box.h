#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace db {
class connection;
}

namespace ui {
class data_combo;
}

// The worker box of a garment sheet: a picker of the columns "نام پرسنل"
// and "كد پرسنل" over the main window's cached person list, read again each
// time the list opens (the list follows the person table's stamp). F9 keeps
// the open list to the workers whose name holds the box's text, in this
// box's own view: the shared list other windows show is never narrowed,
// and the next opening offers every worker again. On the sheet, choosing a
// worker fills the hidden boxes `mperson` (the code) and `mperson_name`.
//
//     worker_box w = add_worker_box(frame, "list_person", [this]() -> db::connection& { return conn(); }, say, true);
//     layout->addWidget(w.box, 1, 1);
namespace garment {

struct worker_box {
    ui::data_combo* box = nullptr;
    QLineEdit* code = nullptr;  // hidden; null on a search filter
    QLineEdit* name = nullptr;  // hidden; null on a search filter
};

worker_box add_worker_box(QWidget* parent, const char* name, std::function<db::connection&()> conn,
                          std::function<void(const QString&)> notice, bool with_hidden, int name_size = 50);

}  // namespace garment
