// The grid's frame: its set-up, its rows and the calls a form makes on it.
#include "platform/ui/grid/item_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace ui {

namespace {

// One function object for the whole program, made on first use and shared by the grids. Returning
// a reference lets set_row_position_hook() replace it and the constructor's connection read it. It
// is empty until one is set, so it has to be tested before it is called.
std::function<void(int, int)>& position_hook() {
    static std::function<void(int, int)> hook;
    return hook;
}

}  // namespace

// The sizing part gives the view its headers before the view meets its model.
item_grid::item_grid(QWidget* parent)
    : QTableView(parent),
      model_(new grid_model(this)),
      editing_(*this, *model_, columns_, [this] { return editing(); }),
      sizing_(*this, columns_),
      layout_(*this, columns_),
      cells_(new grid_delegate(*this, *model_, columns_, editing_, fill_)) {
    // setModel() gives the view a new selection model, so the connection to selectionModel() below
    // has to come after it. Another setModel() later would leave that connection on the old
    // selection model.
    setModel(model_);
    setItemDelegate(cells_);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(true);
    // This height is also what row_room multiplies when it keeps room for rows: 5 rows take 5 * 20
    // = 100 pixels besides the frame, the header band and the scroll bar.
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumWidth(16);
    horizontalHeader()->setHighlightSections(false);
    // Qt speaks in view rows, which leave out the filtered ones, while windows count every data
    // row, so the signals sent from here translate first. With data row 0 filtered out, view row 0
    // goes out as data row 1.
    QObject::connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex& now, const QModelIndex& before) {
                         Q_EMIT currentCellChanged(model_->data_row(now.row()), now.column(),
                                                   model_->data_row(before.row()), before.column());
                     });
    QObject::connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        Q_EMIT cellClicked(model_->data_row(at.row()), at.column());
    });
    QObject::connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        Q_EMIT cellDoubleClicked(model_->data_row(at.row()), at.column());
    });
    // One range from the model becomes one cellChanged a cell: a change over 3 rows and 2 columns
    // emits six signals, so slots on cellChanged run often after a wide change.
    QObject::connect(model_, &QAbstractItemModel::dataChanged, this,
                     [this](const QModelIndex& from, const QModelIndex& to) {
                         for (int r = from.row(); r <= to.row(); ++r)
                             for (int c = from.column(); c <= to.column(); ++c)
                                 Q_EMIT cellChanged(model_->data_row(r), c);
                     });
    // A click on a row header selects that row, with Ctrl one more row, with
    // Shift the rows from the current one: the rows Delete removes.
    QObject::connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
        const QModelIndex index = model()->index(row, 0);
        // The current cell is left where it is, so it stays the anchor of the next Shift click.
        // With view row 5 current, a click on 2 selects 2 to 5, and one on 8 then selects 5 to 8.
        if (mods & Qt::ShiftModifier && currentIndex().isValid()) {
            const int from = std::min(row, currentIndex().row());
            const int to = std::max(row, currentIndex().row());
            selectionModel()->select(QItemSelection(model()->index(from, 0), model()->index(to, columnCount() - 1)),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
        // NoUpdate moves the current cell without touching the selection, which the next call
        // alone decides. Ctrl adds with Select rather than toggling, so a second Ctrl click on a
        // selected row leaves it selected.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        selectionModel()->select(index, (mods & Qt::ControlModifier ? QItemSelectionModel::Select
                                                                     : QItemSelectionModel::ClearAndSelect) |
                                            QItemSelectionModel::Rows);
    });
    // A grid that selects whole rows would let a header click select nothing:
    // there the click selects the column, so that the grid tools have one.
    QObject::connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (selectionBehavior() == QAbstractItemView::SelectRows)
            select_column(column);
    });
    // The hook gets positions counted from 1: data row 0 is reported as 1, and 0 means that no
    // cell is current. The total counts the filtered rows too, and only a grid with
    // reports_position_ set calls the hook.
    QObject::connect(this, &item_grid::currentCellChanged, this, [this](int row, int, int, int) {
        if (reports_position_ && position_hook())
            position_hook()(row < 0 ? 0 : row + 1, data_row_count());
    });
}

// The delegate is told in the destructor's body because the members it was made with, such as
// columns_, editing_ and fill_, are destroyed as soon as the body ends.
item_grid::~item_grid() { cells_->grid_gone(); }

// Replaces the hook for the grids already open as well as later ones; an empty function stops the
// reports.
void set_row_position_hook(std::function<void(int, int)> hook) { position_hook() = std::move(hook); }

void item_grid::set_columns(std::vector<grid_column> columns) {
    fill_.drop_source();
    columns_.columns = std::move(columns);
    QStringList captions;
    std::vector<bool> read_only;
    // A button column is pressed, never typed into.
    for (const grid_column& c : columns_.columns) {
        captions << c.caption;
        read_only.push_back(c.read_only || c.button == cell_button::whole);
    }
    // The order matters: size_columns() reads the designed widths from columns_ and the caption
    // widths from the model's headers, so both must hold the new columns before it runs.
    model_->set_columns(captions, read_only);
    sizing_.size_columns();
}

void item_grid::set_column_groups(const std::vector<column_group>& groups) {
    sizing_.set_column_groups(groups);
    // The view takes the header's size hint into its layout only when it updates its geometries,
    // so a header whose groups changed is laid out again at once.
    updateGeometries();
}

void item_grid::set_column_read_only(int column, bool on) {
    if (!columns_.at(column))
        return;
    grid_column& c = columns_.columns[static_cast<std::size_t>(column)];
    c.read_only = on;
    // A column that is one whole button stays locked in the model even when `on` is false; only
    // the column's own read_only flag is cleared then.
    model_->set_read_only(column, on || c.button == cell_button::whole);
}

void item_grid::set_row_read_only(int row, bool on) { model_->set_row_read_only(row, on); }

// allow_add_ and the model's new-row line must change together: rowCount() counts the line from
// the flag, while the view shows it from the model.
void item_grid::set_allow_add(bool allow) {
    allow_add_ = allow;
    model_->set_new_row_line(allow);
}

void item_grid::set_view_only() {
    set_allow_add(false);
    set_allow_delete(false);
    // This stops the keys and clicks that open an editor; editItem() calls edit() directly and
    // does not depend on the triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

int item_grid::data_row_count() const { return model_->data_rows(); }

// Gives -1 only when there are no data rows. With 5 rows and the new-row line current,
// currentRow() is 5, which is no data row, so row 0 is taken, as it is when no cell is current.
int item_grid::acting_row() const {
    const int rows = data_row_count();
    if (rows == 0)
        return -1;
    const int row = currentRow();
    return row < 0 || row >= rows ? 0 : row;
}

QString item_grid::cell(int row, int column) const { return model_->cell(row, column); }

std::vector<QStringList> item_grid::data_rows() const {
    std::vector<QStringList> rows;
    const int n = data_row_count();
    rows.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r)
        rows.push_back(model_->row_cells(r));
    return rows;
}

void item_grid::set_cell(int row, int column, const QString& text) { model_->set_cell(row, column, text); }

// Rows added, removed or inserted after the source was given are rows it
// did not feed: the source goes with the change.
void item_grid::append_row(const QStringList& cells) {
    fill_.drop_source();
    model_->append_row(cells);
}

void item_grid::append_rows(std::vector<QStringList> rows) {
    fill_.drop_source();
    model_->append_rows(std::move(rows));
}

// The parts hold `rows` and `each_part` by reference, so both must live until the last part has
// run.
void item_grid::append_rows_in_parts(const std::vector<QStringList>& rows, const rows_part& each_part) {
    background_fill::in_parts(rows.size(), [&](std::size_t from, std::size_t to) {
        // Read before the append, while the count is still the number of the first row to come. On
        // a grid of 10 rows the part 0 to 3 gives first = 10, so rows[i] lands on data row first +
        // (i - from).
        const int first = data_row_count();
        append_rows(std::vector<QStringList>(rows.begin() + static_cast<std::ptrdiff_t>(from),
                                             rows.begin() + static_cast<std::ptrdiff_t>(to)));
        if (each_part)
            each_part(first, from, to);
    });
}

void item_grid::append_packed_rows(std::vector<db::packed_row> rows) {
    fill_.drop_source();
    model_->append_packed_rows(std::move(rows));
}

void item_grid::set_rows(const std::vector<QStringList>& rows) {
    fill_.drop_source();
    model_->set_rows(rows);
}

void item_grid::set_rows(std::vector<QStringList>&& rows) {
    fill_.drop_source();
    model_->set_rows(std::move(rows));
}

void item_grid::set_packed_rows(const std::vector<db::packed_row>& rows) {
    fill_.drop_source();
    model_->set_packed_rows(rows);
}

void item_grid::clear_rows() {
    fill_.drop_source();
    model_->clear_rows();
}

void item_grid::set_source_rows(db::xml_rowset rows) { fill_.set_source(std::move(rows)); }

void item_grid::set_source_rows(std::function<db::xml_rowset()> make) { fill_.set_source(std::move(make)); }

const db::xml_rowset* item_grid::source_rows() const { return fill_.source(); }

// The type is looked up by the column's field, not its position; a column number the grid does not
// have gives nullopt.
std::optional<db::column_type> item_grid::source_type(int column) const {
    const grid_column* c = columns_.at(column);
    return c ? fill_.source_type(c->field) : std::nullopt;
}

void item_grid::delete_rows(std::vector<int> rows) {
    fill_.drop_source();
    // The model's remove_rows() needs ascending rows without repeats, so callers may pass any
    // order: {7, 2, 2} becomes {2, 7}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    model_->remove_rows(rows);
}

void item_grid::insert_empty_row(int row) {
    fill_.drop_source();
    model_->insert_empty_row(row);
}

void item_grid::reorder_rows(const std::vector<int>& order) { model_->reorder(order); }

void item_grid::set_hidden_rows(const std::vector<bool>& hide) { model_->set_hidden_rows(hide); }

bool item_grid::isRowHidden(int row) const { return model_->row_hidden(row); }

void item_grid::setRowHidden(int row, bool hide) { model_->set_row_hidden(row, hide); }

// The way from a window's row to the view's. With row 1 of rows 0 to 2 filtered out, row 2 gives
// view row 1, and row 1 gives an invalid index, which callers here pass on to Qt.
QModelIndex item_grid::view_index(int row, int column) const {
    const int v = model_->view_row(row);
    return v < 0 ? QModelIndex() : model_->index(v, column);
}

void item_grid::set_current_cell(int row, int column, bool add_to_selection) {
    const QModelIndex at = view_index(row, column);
    // Clear without Select moves the current cell and leaves nothing selected; adding keeps the
    // selection and takes in the whole row.
    selectionModel()->setCurrentIndex(at, add_to_selection ? QItemSelectionModel::Select | QItemSelectionModel::Rows
                                                           : QItemSelectionModel::Clear);
}

void item_grid::select_column(int column) {
    if (column < 0 || column >= columnCount())
        return;
    // The model's count, not the grid's own rowCount(): the rows the filter leaves and the new-row
    // line, which is the range the view can select.
    const int rows = model_->rowCount();
    const QModelIndex current = currentIndex();
    selectionModel()->setCurrentIndex(model_->index(current.isValid() ? current.row() : 0, column),
                                      QItemSelectionModel::NoUpdate);
    if (rows == 0) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->select(QItemSelection(model_->index(0, column), model_->index(rows - 1, column)),
                             QItemSelectionModel::ClearAndSelect);
}

// Filtered rows count here: 10 data rows, 4 of them hidden, with adding allowed give 11, while the
// view shows 7.
int item_grid::rowCount() const { return data_row_count() + (allow_add_ ? 1 : 0); }

int item_grid::columnCount() const { return model_->columns(); }

// On the new-row line this equals data_row_count(), so callers that need a data row must test the
// upper bound as well as -1.
int item_grid::currentRow() const {
    const QModelIndex at = currentIndex();
    return at.isValid() ? model_->data_row(at.row()) : -1;
}

int item_grid::currentColumn() const {
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.column() : -1;
}

void item_grid::setCurrentCell(int row, int column) { setCurrentIndex(view_index(row, column)); }

void item_grid::setCurrentCell(int row, int column, QItemSelectionModel::SelectionFlags command) {
    selectionModel()->setCurrentIndex(view_index(row, column), command);
}

// Asking makes the handle when the cell has none; held_item() looks without making one. The row's
// extras own it, so the caller must not delete it, and it goes when its row is removed.
QTableWidgetItem* item_grid::item(int row, int column) const { return model_->item(row, column); }

const QTableWidgetItem* item_grid::held_item(int row, int column) const { return model_->held_item(row, column); }

QTableWidgetItem* item_grid::horizontalHeaderItem(int column) const { return model_->header_item(column); }

void item_grid::setHorizontalHeaderItem(int column, QTableWidgetItem* item) { model_->set_header_item(column, item); }

QTableWidgetItem* item_grid::verticalHeaderItem(int row) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    // One item serves every row: the next call overwrites its text, so a caller reads it before
    // asking for another row and keeps no pointer per row.
    if (!row_mark_)
        row_mark_ = std::make_unique<QTableWidgetItem>();
    row_mark_->setText(model_->headerData(model_->view_row(row), Qt::Vertical).toString());
    return row_mark_.get();
}

QRect item_grid::visualItemRect(const QTableWidgetItem* item) const {
    // Null and items that are not grid cells, such as header items, fail the cast and give an
    // empty rectangle.
    const auto* cell_item = dynamic_cast<const grid_item*>(item);
    return cell_item ? visualRect(view_index(cell_item->grid_row(), cell_item->grid_column())) : QRect();
}

void item_grid::editItem(QTableWidgetItem* item) {
    if (const auto* cell_item = dynamic_cast<const grid_item*>(item))
        edit(view_index(cell_item->grid_row(), cell_item->grid_column()));
}

QList<QTableWidgetItem*> item_grid::selectedItems() const {
    QList<QTableWidgetItem*> items;
    // Each selected data cell without a handle gets one here, so a large selection makes many
    // objects. Cells of the new-row line have none and are left out.
    for (const QModelIndex& at : selectionModel()->selectedIndexes())
        if (QTableWidgetItem* it = item(model_->data_row(at.row()), at.column()))
            items << it;
    return items;
}

std::vector<int> item_grid::chosen_rows() const {
    std::vector<int> rows;
    // Qt's selectedRows() gives only rows selected in every column, in no promised order, hence
    // the sort. Single selected cells do not count, and the current row stands in when no whole
    // data row is selected.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (const int r = model_->data_row(index.row()); r >= 0 && r < data_row_count())
            rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    if (rows.empty() && currentRow() >= 0 && currentRow() < data_row_count())
        rows.push_back(currentRow());
    return rows;
}

void item_grid::set_ticks(int column, const std::vector<bool>& ticked) { model_->set_ticks(column, ticked); }

QRect item_grid::button_rect(int row, int column) const { return cells_->button_rect(view_index(row, column)); }

void item_grid::close_editor() {
    // Qt's own close takes the delegate's filter off the editor first, so
    // the focus it then gives up commits nothing.
    if (editing())
        if (QWidget* editor = indexWidget(currentIndex()))
            closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// True means that no editor is left open, also when there was none. False means that the entry was
// not accepted: the editor stays open with what was typed.
bool item_grid::finish_editing() {
    QWidget* box = editing_.editor();
    if (!editing() || !box)
        return true;
    // commitData() returns nothing, so the begin and end calls bracket it and end_finish() gives
    // the verdict. The editor may be closed only after that.
    editing_.begin_finish();
    commitData(box);
    if (!editing_.end_finish(box))
        return false;
    closeEditor(box, QAbstractItemDelegate::NoHint);
    return true;
}

void item_grid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (!editing() && cells_->button_key(*event, currentIndex())) {
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter is taken whatever the rule, so QTableView never sees it. Under as_tab,
        // focusNextPrevChild() sends a Tab back through this method, and with tab navigation on
        // that moves to the next cell.
        event->accept();
        if (enter() == enter_rule::as_tab)
            focusNextPrevChild(true);
        return;
    }
    // While a cell is edited Delete belongs to its text. Otherwise the key is used up here even
    // when deleting is not allowed.
    if (key == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        event->accept();
        if (!allow_delete_)
            return;
        // Only whole selected rows are deleted. There is no fallback to the current row as in
        // chosen_rows(), so Delete with a few single cells selected removes nothing.
        std::vector<int> rows;
        for (const QModelIndex& index : selectionModel()->selectedRows())
            if (const int r = model_->data_row(index.row()); r >= 0 && r < data_row_count())
                rows.push_back(r);
        // The question is optional and sees the rows before anything changes, in the selection's
        // order; delete_rows() sorts its own copy.
        if (rows.empty() || (delete_ask_ && !delete_ask_(rows)))
            return;
        delete_rows(rows);
        // Called after the rows are gone, when the rows below them have already moved up to new
        // numbers.
        if (rows_deleted_)
            rows_deleted_();
        return;
    }
    QTableView::keyPressEvent(event);
}

void item_grid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    // A press on a button never reaches QTableView, so SelectedClicked and the other triggers open
    // no editor for it.
    if (event->button() == Qt::LeftButton && cells_->button_rect(at).contains(event->position().toPoint())) {
        // The button's cell becomes current; the click does not edit it.
        if (editing())
            finish_editing();
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        cells_->hold_button(at);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void item_grid::mouseReleaseEvent(QMouseEvent* event) {
    // A release the delegate takes is kept from QTableView, just as the press on the button was.
    if (cells_->release_button(*event)) {
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void item_grid::rowsInserted(const QModelIndex& parent, int start, int end) {
    // A hidden view restarts its timer for fetching more rows at every
    // insertion; the grid's model holds every row and never fetches more,
    // so a window filling a hidden grid row by row would only pay for it.
    if (isVisible())
        QTableView::rowsInserted(parent, start, end);
}

}  // namespace ui
