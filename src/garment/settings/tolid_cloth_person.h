#pragma once

#include "platform/db/record_stamp.h"

#include "platform/ui/browse/browse_controller.h"

#include <QWidget>

class QPushButton;

namespace db {
class connection;
}

namespace ui {
class item_grid;
}

namespace garment {

// The workshop personnel editor tolid_cloth_person: the company's workers
// in a grid of code, first name and family, edited, added on the new-row
// line and removed with Delete; Command1 saves all in one go and closes,
// Command2 (and Esc) closes without saving. A refused or failed save keeps
// the window open with the grid as edited.
class tolid_cloth_person : public QWidget {
public:
    explicit tolid_cloth_person(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                QWidget* parent = nullptr);

    // Saves the grid; false when refused or failed.
    bool save();

    ui::item_grid* SSDBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    // Reads the list's stamp, then the list.
    void read_list();
    // The company's workers as this window last read or wrote them.
    db::record_stamp stamp_;
    db::connection& conn() const;

    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace garment
