#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "production/costing/windows/center_lists.h"

#include <QWidget>

class QPushButton;

namespace ui {
class item_grid;
}

namespace production {

// The editor of one centre list (tolid_center_list, tolid_center_list1):
// a grid of centre codes taken from the cached centre list, each with its
// name, in the order the list keeps. Rows are inserted, deleted and typed in
// the grid; the save replaces the whole list, the close drops the edits.
class center_list_window : public QWidget {
public:
    explicit center_list_window(const center_list_design& design, db::connection* conn = nullptr,
                                browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    ui::item_grid* SSDBGrid1 = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* anseraf = nullptr;
    QPushButton* insert_row = nullptr;
    QPushButton* del_row = nullptr;

    const center_list_design& design() const { return design_; }
    // The grid's rows as code and name.
    std::vector<center_row> grid_rows() const;
    // The save: refuses a repeated code or name with its message, otherwise
    // writes the list and says so. True when the list was written.
    bool save();
    // An empty row at the current row's place.
    void insert_at_current();
    // The chosen rows removed after the question; written at the next save.
    void delete_chosen();

private:
    db::connection& conn() const;
    void build();
    void load();

    const center_list_design& design_;
    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace production
