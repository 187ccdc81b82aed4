#pragma once

#include "base_data/list_logic.h"
#include "base_data/list_design.h"
#include "platform/ui/grid/item_grid.h"

#include <QWidget>
#include <vector>

class QPushButton;

namespace db {
class connection;
}

namespace base_data {

// The window of one lookup list, built from its row of the table: a grid of
// entries, the save button Command1 and the close button Command2. Making it
// is its load: it reads the list of the active company into the grid.
class list_editor : public QWidget {
public:
    list_editor(const list_design& design, db::connection& conn, QWidget* parent = nullptr);

    const list_design& design() const { return design_; }
    // The grid's rows as names and codes.
    std::vector<list_row> grid_rows() const;
    // Puts `rows` in the grid in place of its rows.
    void set_rows(const std::vector<list_row>& rows);
    // The code width read at load (0: none, or no width rule).
    int code_width() const { return code_width_; }
    // The save button: refuses repeats with their notice, otherwise rewrites
    // the list in one transaction and closes the window. A database error is
    // reported and leaves the window open with the rows as they are; so does
    // a list changed elsewhere since the window read it, with the question
    // whether to read it again. True when the list was saved.
    bool save();
    // The close button and Esc: closes without a question.
    void close_window();

    ui::item_grid* ssdbgrid1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* calc_amount = nullptr;  // the window's own button, when it has one

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void place();
    void apply_rights();

    const list_design& design_;
    db::connection& conn_;
    // The list's stored rows as this window last read or wrote them.
    db::record_stamp stamp_;
    bool placed_ = false;
    int code_width_ = 0;
    QAbstractItemView::EditTriggers edit_triggers_;
};

}  // namespace base_data
