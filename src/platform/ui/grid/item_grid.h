// The grid's frame: the view a form declares and calls, handing each call to the part that keeps it.
#pragma once

#include "platform/db/xml_rowset.h"
#include "platform/ui/grid/background_fill.h"
#include "platform/ui/grid/cell_editing.h"
#include "platform/ui/grid/grid_columns.h"
#include "platform/ui/grid/grid_delegate.h"
#include "platform/ui/grid/grid_layout_file.h"
#include "platform/ui/grid/grid_model.h"
#include "platform/ui/grid/grid_sizing.h"
#include "platform/ui/grid/typed_fit.h"

#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTableWidgetItem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QMouseEvent;

// The one grid of the program. A form declares its columns, and gets the
// new-row line, row delete, drop-down cells, checks on leaving a cell, the
// Enter rule, the row position boxes and the per-user layout file:
//
//     grid = new ui::item_grid(this);
//     grid->setObjectName(QStringLiteral("SSDBGrid1"));   // its layout file
//     auto stores = std::make_shared<ui::drop_down>();
//     stores->captions = {QStringLiteral("نام"), QStringLiteral("كد")};
//     stores->rows = [this] { return stores_; };           // a row_list, read at each opening
//     stores->fills = {{1, QStringLiteral("stock_code")}}; // list column -> cell
//     grid->set_columns({{QStringLiteral("stock"), caption, 2000, 0, false, stores},
//                        {QStringLiteral("room"), room_caption, 900},
//                        {QStringLiteral("stock_code"), {}, 0, 0, false, {}, true}});
//     grid->set_cell_check([](int row, int column, const QString& text) {
//         return text == QStringLiteral("x") ? notice_text : QString();   // refused
//     });
//     grid->set_enter_rule(ui::enter_rule::as_tab);
//     grid->set_reports_position(true);                   // rec_no / rec_count
//     ui::use_grid_layout_file(*grid, objectName(), 1);   // in the form's load
//
// A refused cell shows its notice (notice(), by default the date boxes'
// refusal notice) and keeps its previous text; its editor stays open with
// the focus on the refused text, for the user to mend. A drop-down column takes a typed text by its list's rule
// (empty, an entry typed or picked, or only picked); the entry's other
// columns go into the `fills` cells of the row. data_rows() leaves out the
// new-row line; finish_editing() commits an open editor before a save and
// says whether its text was taken.

namespace ui {

class item_grid;

// The table the grid's rows are stored in (typed_fit.h): each typed cell is
// then checked against its stored column before the grid takes it.
void set_stored_table(item_grid& grid, const QString& table, const std::map<QString, QString>& columns = {});

// An editable grid of text cells: the user types into the cells, adds rows
// at the end by typing into the empty new-row line under the last row, and
// deletes the rows selected by their row headers with the Delete key.
//
// The grid is a view over a table model of its rows (grid_model): filling it
// is one step whatever the number of rows, and only the cells on screen are
// drawn. Rows are numbered as the window filled them: a filter's hidden rows
// keep their numbers, the view simply does not show them.
class item_grid : public QTableView {
    Q_OBJECT
public:
    explicit item_grid(QWidget* parent = nullptr);
    ~item_grid() override;

    // Each column as wide as designed, and never narrower than its caption:
    // a caption is read whole at the grid's opening size.
    void set_columns(std::vector<grid_column> columns);
    // The least width that shows column `column`'s caption whole; 0 for a
    // column without a caption.
    int caption_width(int column) const { return sizing_.caption_width(column); }
    // The column groups, after the columns; none (the default) shows no
    // row of group captions. A column in no group has an empty caption
    // above it.
    void set_column_groups(const std::vector<column_group>& groups);
    // Where group `group` shows its caption in the header's viewport: the
    // span of its shown columns; empty when it shows none.
    QRect group_rect(int group) const { return sizing_.group_rect(group); }
    const std::vector<grid_column>& grid_columns() const { return columns_.columns; }
    int column_of(const QString& field) const { return columns_.of(field); }  // -1 when absent
    // Locks or frees the cells of one column after the columns are set (a
    // setting read at load), keeping the rows and the layout.
    void set_column_read_only(int column, bool on);
    // Locks or frees every cell of one data row, with no handle a cell.
    void set_row_read_only(int row, bool on);

    void set_enter_rule(enter_rule rule) { editing_.set_enter_rule(rule); }
    enter_rule enter() const { return editing_.enter(); }
    // Whether the new-row line is offered (on by default).
    void set_allow_add(bool allow);
    bool allow_add() const { return allow_add_; }
    void set_allow_delete(bool allow) { allow_delete_ = allow; }
    // A grid that only shows rows: no new-row line, no delete, no editing,
    // whole rows selected.
    void set_view_only();
    bool allow_delete() const { return allow_delete_; }
    // Asked before the Delete key removes the selected rows; false keeps them.
    // None (the default) deletes without a question.
    void set_delete_question(std::function<bool(const std::vector<int>& rows)> ask) { delete_ask_ = std::move(ask); }
    // Told after rows were deleted by the user.
    void set_rows_deleted(std::function<void()> told) { rows_deleted_ = std::move(told); }

    // The check of a cell's new text when its editor is left (also by Tab,
    // Enter or a click elsewhere); a drop-down's own entry check runs first.
    void set_cell_check(cell_check check) { editing_.set_check(std::move(check)); }
    // Told after a cell took a new text from its editor (fills included).
    void set_cell_changed(std::function<void(int row, int column)> told) { editing_.set_changed(std::move(told)); }
    // Told when a cell's button is pressed (see cell_button), with the data row.
    void set_button_click(std::function<void(int row, int column)> told) { cells_->set_button_click(std::move(told)); }
    // Where a data cell's button stands in the viewport; empty when it has none.
    QRect button_rect(int row, int column) const;
    // Where refusals are shown; empty uses the date boxes' refusal notice.
    void set_notice(std::function<void(const QString&)> notice) { editing_.set_notice(std::move(notice)); }
    void notice(const QString& text) const { editing_.notice(text); }
    // Whether moving the current row writes the row's position (from 1) and
    // the row count into the main window's position boxes (off by default).
    void set_reports_position(bool on) { reports_position_ = on; }

    // The rows, without the new-row line; each has one text per column.
    int data_row_count() const;
    // The data row a button of the form acts on: the current one, the first
    // when none is current; -1 when the grid has no data rows.
    int acting_row() const;
    std::vector<QStringList> data_rows() const;
    QString cell(int row, int column) const;
    void set_cell(int row, int column, const QString& text);
    // A column of check marks at once, one state a row from the first (rows
    // past the states keep their cells): each cell shows its mark, and is
    // neither typed into nor ticked by the user. The views and cellChanged
    // hear of the column once it is all set, cell by cell in row order.
    void set_ticks(int column, const std::vector<bool>& ticked);
    void append_row(const QStringList& cells);
    // Rows after the last, as a list read in the background arrives.
    void append_rows(std::vector<QStringList> rows);
    // The same for a long document shown at once (a card or formula of tens
    // of thousands of lines): the rows go in in parts, and once the parts
    // have held the window a while its windows are drawn and its timers run
    // before the next part; what the user types meanwhile waits for the last
    // part. `each_part` is told, after each part, the grid row of its first
    // row and the range of `rows` it held.
    using rows_part = std::function<void(int first_row, std::size_t from, std::size_t to)>;
    void append_rows_in_parts(const std::vector<QStringList>& rows, const rows_part& each_part = {});
    // The same from rows the reading thread packed already (db::packed_row
    // of the texts), so that the window thread only moves them in.
    void append_packed_rows(std::vector<db::packed_row> rows);
    // A list whose rest is still coming (filled in the background): `wait`
    // brings the rest in before a reader that needs the whole list goes on
    // (an export); none once the list is whole.
    void set_rows_to_come(std::function<void()> wait) { fill_.set_rows_to_come(std::move(wait)); }
    // Waits for the rest of the list when some is still coming.
    void wait_for_rows() const { fill_.wait_for_rows(); }
    // Drop-down lists still to be read (a window reads them once it has
    // first painted itself): `read` brings them in before a cell editor
    // opens, once.
    void set_lists_to_come(std::function<void()> read) { fill_.set_lists_to_come(std::move(read)); }
    // Replaces every row at once (a long list in one go); rows given whole
    // (moved) are taken over, not copied.
    void set_rows(const std::vector<QStringList>& rows);
    void set_rows(std::vector<QStringList>&& rows);
    // The same from rows already packed (db::packed_row of the texts): the
    // grid shares them, so a long document is not copied a second time.
    void set_packed_rows(const std::vector<db::packed_row>& rows);
    void clear_rows();
    // Removes these rows (the new-row line is never removed).
    void delete_rows(std::vector<int> rows);
    // Puts an empty row at `row`, the rows from there on one lower; a row
    // past the last (the new-row line included) goes after the last row.
    void insert_empty_row(int row);
    // The rows chosen by their record selectors, in order; the current row
    // when none is chosen; never the new-row line.
    std::vector<int> chosen_rows() const;
    // The row set the window filled the grid from, every field of it typed
    // (the grid's cells are texts, and only some fields are columns): what
    // the exports write of the grid's data. Set after the rows; replacing,
    // clearing, adding, inserting or deleting rows drops it, so it never
    // outlives the rows it fed.
    void set_source_rows(db::xml_rowset rows);
    // The same, made only when first asked for (a long list then holds its
    // rows once until an export wants them typed).
    void set_source_rows(std::function<db::xml_rowset()> make);
    // Null when the window gave none.
    const db::xml_rowset* source_rows() const;
    // The declared type of a column's field in the source; none without one.
    std::optional<db::column_type> source_type(int column) const;
    // Commits what the open cell editor holds, so data_rows() sees it; false
    // when the text was refused (the editor stays open on the refused text).
    bool finish_editing();
    // Closes the open cell editor, taking nothing from it.
    void close_editor();
    // Whether a refused text's editor is about to open again: a save that
    // comes now (a click that took the focus from the cell) waits for it.
    bool refusal_pending() const { return editing_.refusal_pending(); }
    // Whether a cell editor is open.
    bool editing() const { return state() == QAbstractItemView::EditingState; }
    // The open cell's editor (a line box or a data_combo), null when none.
    QWidget* cell_editor() const { return editing() ? editing_.editor() : nullptr; }

    // Puts the data rows in this order: order[i] is the row that becomes row
    // i (the new-row line stays last); each row keeps its hidden state and
    // what its cells carry.
    void reorder_rows(const std::vector<int>& order);
    // A filter: hides the rows marked true and shows the others, in one step.
    void set_hidden_rows(const std::vector<bool>& hide);
    bool isRowHidden(int row) const;
    void setRowHidden(int row, bool hide);
    // Makes a data cell the current one and adds its row to the selection
    // (a search's find), or clears the selection when `add` is false.
    void set_current_cell(int row, int column, bool add_to_selection);
    // Selects a whole column, as a click on its header does.
    void select_column(int column);

    // --- the cell-table calls the windows were written against ------------
    int rowCount() const;  // data rows shown, and the new-row line
    int columnCount() const;
    int currentRow() const;     // a data row, the new-row line, or -1
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    void setCurrentCell(int row, int column, QItemSelectionModel::SelectionFlags command);
    // A data cell's handle (null for the new-row line and outside the grid).
    QTableWidgetItem* item(int row, int column) const;
    // The handle if one was asked for already, else null: reading a cell's
    // roles makes none.
    const QTableWidgetItem* held_item(int row, int column) const;
    QTableWidgetItem* horizontalHeaderItem(int column) const;
    void setHorizontalHeaderItem(int column, QTableWidgetItem* item);  // takes it
    // The row header's mark ("*" on the new-row line), as an item to read.
    QTableWidgetItem* verticalHeaderItem(int row) const;
    QRect visualItemRect(const QTableWidgetItem* item) const;
    void editItem(QTableWidgetItem* item);
    QList<QTableWidgetItem*> selectedItems() const;
    grid_model* rows_model() const { return model_; }
    QModelIndex view_index(int row, int column) const;

Q_SIGNALS:
    void currentCellChanged(int row, int column, int previous_row, int previous_column);
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    void cellChanged(int row, int column);

public:
    // --- column layout -----------------------------------------------------
    // Widths, order and hidden columns in this grid's own text format.
    QString layout_text() const { return layout_.text(); }
    // Applies a layout; columns it does not name keep theirs. False when the
    // text is no layout of this format.
    bool apply_layout_text(const QString& text) { return layout_.apply(text); }
    bool save_layout(const QString& path) const { return layout_.save(path); }
    bool load_layout(const QString& path) { return layout_.load(path); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    // The stored table lives with the checks of what is typed.
    friend void set_stored_table(item_grid& grid, const QString& table, const std::map<QString, QString>& columns);

    // The grid's parts, each with its own state; the parts read the model
    // and the columns the frame holds, and the frame hands each call on.
    grid_model* model_;      // the rows, a child of the grid
    column_list columns_;
    cell_editing editing_;   // what a typed cell goes through, and refusals
    background_fill fill_;   // rows and lists still to come, the source rows
    grid_sizing sizing_;     // headers, widths, groups
    grid_layout_file layout_;
    grid_delegate* cells_;   // drop-down and button cells: the view's delegate, a child of the grid
    mutable std::unique_ptr<QTableWidgetItem> row_mark_;
    bool allow_add_ = true;
    bool allow_delete_ = true;
    bool reports_position_ = false;
    std::function<bool(const std::vector<int>&)> delete_ask_;
    std::function<void()> rows_deleted_;
};

// A grid of a document's rows as they were read (a viewer's lines, a
// history): named for its layout file, and without the new-row line, since
// only its window adds rows. Its cells may still be typed into.
item_grid* document_grid(QWidget* parent, const char* name);

// Puts `label` (a child of the grid's parent) under the grid's column: the
// column's left and width, just below the grid, `gap` pixels down; hidden
// when the column is absent or hidden. Called again whenever the columns
// move, the labels stay under them.
void place_under_column(const item_grid& grid, int column, QWidget* label, int gap = 2);

// A grid's room at its window's own size: at least `rows` whole rows below
// the header show, at the row height, font and zoom it has at each moment
// (the least height is measured again, and may fall, when they change); the
// grid grows with its window beyond that.
void show_at_least_rows(item_grid& grid, int rows);

// The shown columns share the grid's width in the proportions of their
// designed widths whenever those widths together are wider than the grid,
// and keep their designed widths otherwise: every column of a short history
// shows without scrolling, and widens as the window does.
void fit_columns_to_width(item_grid& grid);

// Closes the cell editors open under `window`, taking nothing from them. A
// window whose own data its cell editors read (a drop-down's list) calls it
// first in its destructor: an editor still open as the window goes would
// otherwise commit its cell, when it loses the focus, into data already gone.
void close_cell_editors(QWidget& window);

// The main window's row position boxes: the row's position from 1 and the
// row count. The main window sets the hook; without one nothing is shown.
void set_row_position_hook(std::function<void(int row_no, int row_count)> hook);

// Writes the grid's layout into a file not yet there, as a window's first
// opening does: what it writes is the grid's design, which the program
// holds anyway, so unlike save_layout (the user's own layout) it is not
// forced to the disk. Forcing it made the opening wait on every other write
// the disk had queued, a tenth of a second and more while the disk was busy;
// a file a power cut leaves empty is no layout, and the grid keeps its design.
bool write_design_layout(const item_grid& grid, const QString& path);

// A window's load: takes the grid's layout from its file when the file
// exists, otherwise writes the grid's design layout into it. A file that
// cannot be read or written leaves the grid as designed; one larger than
// largest_layout_file is left unread with its notice (the grid's notice()).
void use_grid_layout_file(item_grid& grid, const QString& form_name, int grid_number);

}  // namespace ui
