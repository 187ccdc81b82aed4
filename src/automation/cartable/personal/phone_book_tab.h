#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QWidget>

class QPushButton;

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

namespace cartable::personal {

// The cartable's phone-book page ("دفترچه تلفن شخصي"): the user's contacts
// edited in the grid (Enter moves on as Tab) and stored as a whole by the
// save button; rows without a name and a family name are dropped there.
class phone_book_tab : public QWidget {
public:
    phone_book_tab(db::connection* conn, browse::prompts ask, QWidget* parent = nullptr);

    void load();
    void save();

    ui::item_grid* SSDBGrid2;
    QPushButton* m_update;

private:
    db::connection& conn() const;

    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace cartable::personal
