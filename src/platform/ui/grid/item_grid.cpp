#include "platform/ui/grid/item_grid.h"

#include "platform/ui/date_box.h"
#include "platform/ui/grid/grid_parts.h"
#include "platform/ui/grid/grid_sizes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <algorithm>

namespace ui {

namespace {

std::function<void(int, int)>& position_hook() {
    static std::function<void(int, int)> hook;
    return hook;
}

}  // namespace

item_grid::item_grid(QWidget* parent) : QTableView(parent), model_(new grid_model(this)) {
    setHorizontalHeader(grid_parts::column_header(this));
    setVerticalHeader(grid_parts::row_header(this));
    setModel(model_);
    setItemDelegate(grid_parts::cell_delegate(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(true);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumWidth(16);
    horizontalHeader()->setHighlightSections(false);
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
        if (mods & Qt::ShiftModifier && currentIndex().isValid()) {
            const int from = std::min(row, currentIndex().row());
            const int to = std::max(row, currentIndex().row());
            selectionModel()->select(QItemSelection(model()->index(from, 0), model()->index(to, columnCount() - 1)),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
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
    QObject::connect(this, &item_grid::currentCellChanged, this, [this](int row, int, int, int) {
        if (reports_position_ && position_hook())
            position_hook()(row < 0 ? 0 : row + 1, data_row_count());
    });
}

item_grid::~item_grid() = default;

void set_row_position_hook(std::function<void(int, int)> hook) { position_hook() = std::move(hook); }

const grid_column* item_grid::column_def(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return nullptr;
    return &columns_[static_cast<std::size_t>(column)];
}

void item_grid::notice(const QString& text) const {
    if (notice_)
        notice_(text);
    else if (refusal_notice())
        refusal_notice()(text);
}

void item_grid::set_columns(std::vector<grid_column> columns) {
    drop_source();
    columns_ = std::move(columns);
    QStringList captions;
    std::vector<bool> read_only;
    // A button column is pressed, never typed into.
    for (const grid_column& c : columns_) {
        captions << c.caption;
        read_only.push_back(c.read_only || c.button == cell_button::whole);
    }
    model_->set_columns(captions, read_only);
    for (int i = 0; i < columnCount(); ++i) {
        const grid_column& c = columns_[static_cast<std::size_t>(i)];
        setColumnWidth(i, std::max(twips_to_pixels(c.width_twips), caption_width(i)));
        setColumnHidden(i, c.hidden);
    }
}

void item_grid::set_column_read_only(int column, bool on) {
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return;
    grid_column& c = columns_[static_cast<std::size_t>(column)];
    c.read_only = on;
    model_->set_read_only(column, on || c.button == cell_button::whole);
}

void item_grid::set_row_read_only(int row, bool on) { model_->set_row_read_only(row, on); }

int item_grid::column_of(const QString& field) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void item_grid::set_allow_add(bool allow) {
    allow_add_ = allow;
    model_->set_new_row_line(allow);
}

void item_grid::set_view_only() {
    set_allow_add(false);
    set_allow_delete(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

int item_grid::data_row_count() const { return model_->data_rows(); }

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
    drop_source();
    model_->append_row(cells);
}

void item_grid::append_rows(std::vector<QStringList> rows) {
    drop_source();
    model_->append_rows(std::move(rows));
}

void item_grid::append_rows_in_parts(const std::vector<QStringList>& rows, const rows_part& each_part) {
    constexpr std::size_t part_rows = 500;
    constexpr int answer_after_ms = 20;
    QElapsedTimer held;
    held.start();
    for (std::size_t from = 0; from < rows.size(); from += part_rows) {
        if (held.elapsed() >= answer_after_ms) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            held.restart();
        }
        const std::size_t to = std::min(rows.size(), from + part_rows);
        const int first = data_row_count();
        append_rows(std::vector<QStringList>(rows.begin() + static_cast<std::ptrdiff_t>(from),
                                             rows.begin() + static_cast<std::ptrdiff_t>(to)));
        if (each_part)
            each_part(first, from, to);
    }
}

void item_grid::append_packed_rows(std::vector<db::packed_row> rows) {
    drop_source();
    model_->append_packed_rows(std::move(rows));
}

void item_grid::set_rows(const std::vector<QStringList>& rows) {
    drop_source();
    model_->set_rows(rows);
}

void item_grid::set_rows(std::vector<QStringList>&& rows) {
    drop_source();
    model_->set_rows(std::move(rows));
}

void item_grid::set_packed_rows(const std::vector<db::packed_row>& rows) {
    drop_source();
    model_->set_packed_rows(rows);
}

void item_grid::clear_rows() {
    drop_source();
    model_->clear_rows();
}

void item_grid::set_source_rows(db::xml_rowset rows) {
    make_source_ = nullptr;
    source_ = std::move(rows);
}

void item_grid::set_source_rows(std::function<db::xml_rowset()> make) {
    source_.reset();
    make_source_ = std::move(make);
}

const db::xml_rowset* item_grid::source_rows() const {
    if (!source_ && make_source_) {
        source_ = make_source_();
        make_source_ = nullptr;
    }
    return source_ ? &*source_ : nullptr;
}

void item_grid::drop_source() {
    source_.reset();
    make_source_ = nullptr;
}

std::optional<db::column_type> item_grid::source_type(int column) const {
    const db::xml_rowset* source = source_rows();
    if (!source || column < 0 || column >= static_cast<int>(columns_.size()))
        return std::nullopt;
    const int i = source->column_index(columns_[static_cast<std::size_t>(column)].field);
    if (i < 0)
        return std::nullopt;
    return source->columns[static_cast<std::size_t>(i)].type;
}

void item_grid::delete_rows(std::vector<int> rows) {
    drop_source();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    model_->remove_rows(rows);
}

void item_grid::insert_empty_row(int row) {
    drop_source();
    model_->insert_empty_row(row);
}

void item_grid::reorder_rows(const std::vector<int>& order) { model_->reorder(order); }

void item_grid::set_hidden_rows(const std::vector<bool>& hide) { model_->set_hidden_rows(hide); }

bool item_grid::isRowHidden(int row) const { return model_->row_hidden(row); }

void item_grid::setRowHidden(int row, bool hide) { model_->set_row_hidden(row, hide); }

QModelIndex item_grid::view_index(int row, int column) const {
    const int v = model_->view_row(row);
    return v < 0 ? QModelIndex() : model_->index(v, column);
}

void item_grid::set_current_cell(int row, int column, bool add_to_selection) {
    const QModelIndex at = view_index(row, column);
    selectionModel()->setCurrentIndex(at, add_to_selection ? QItemSelectionModel::Select | QItemSelectionModel::Rows
                                                           : QItemSelectionModel::Clear);
}

void item_grid::select_column(int column) {
    if (column < 0 || column >= columnCount())
        return;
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

int item_grid::rowCount() const { return data_row_count() + (allow_add_ ? 1 : 0); }

int item_grid::columnCount() const { return model_->columns(); }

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

QTableWidgetItem* item_grid::item(int row, int column) const { return model_->item(row, column); }

const QTableWidgetItem* item_grid::held_item(int row, int column) const { return model_->held_item(row, column); }

QTableWidgetItem* item_grid::horizontalHeaderItem(int column) const { return model_->header_item(column); }

void item_grid::setHorizontalHeaderItem(int column, QTableWidgetItem* item) { model_->set_header_item(column, item); }

QTableWidgetItem* item_grid::verticalHeaderItem(int row) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    if (!row_mark_)
        row_mark_ = std::make_unique<QTableWidgetItem>();
    row_mark_->setText(model_->headerData(model_->view_row(row), Qt::Vertical).toString());
    return row_mark_.get();
}

QRect item_grid::visualItemRect(const QTableWidgetItem* item) const {
    const auto* cell_item = dynamic_cast<const grid_item*>(item);
    return cell_item ? visualRect(view_index(cell_item->grid_row(), cell_item->grid_column())) : QRect();
}

void item_grid::editItem(QTableWidgetItem* item) {
    if (const auto* cell_item = dynamic_cast<const grid_item*>(item))
        edit(view_index(cell_item->grid_row(), cell_item->grid_column()));
}

QList<QTableWidgetItem*> item_grid::selectedItems() const {
    QList<QTableWidgetItem*> items;
    for (const QModelIndex& at : selectionModel()->selectedIndexes())
        if (QTableWidgetItem* it = item(model_->data_row(at.row()), at.column()))
            items << it;
    return items;
}

std::vector<int> item_grid::chosen_rows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (const int r = model_->data_row(index.row()); r >= 0 && r < data_row_count())
            rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    if (rows.empty() && currentRow() >= 0 && currentRow() < data_row_count())
        rows.push_back(currentRow());
    return rows;
}

void item_grid::rowsInserted(const QModelIndex& parent, int start, int end) {
    // A hidden view restarts its timer for fetching more rows at every
    // insertion; the grid's model holds every row and never fetches more,
    // so a window filling a hidden grid row by row would only pay for it.
    if (isVisible())
        QTableView::rowsInserted(parent, start, end);
}

item_grid* document_grid(QWidget* parent, const char* name) {
    auto* grid = new item_grid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->set_allow_add(false);
    return grid;
}

}  // namespace ui
