// The grid's rows as a table model, with the handles of their cells.
#pragma once

#include "platform/db/packed_row.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableWidgetItem>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class grid_model;

// The handle a window gets for one cell (item_grid::item): its text is the
// grid's own cell, any other role (colour, check mark, a printed value, the
// flags) is kept with the row, so it moves with the row when the rows are
// sorted, inserted or deleted. Handles are made only for the cells a window
// asks for; a grid of a million rows holds no object per cell.
class grid_item : public QTableWidgetItem {
public:
    QVariant data(int role) const override;
    void setData(int role, const QVariant& value) override;
    int grid_row() const;
    int grid_column() const { return column_; }

private:
    friend class grid_model;
    struct row_extras;
    grid_item(grid_model* model, row_extras* owner, int column);
    grid_model* model_;
    row_extras* owner_;
    int column_;
};

// What a row carries besides its texts: the handles asked for its cells
// and the values kept beside them (grid_model::keep_value).
struct grid_item::row_extras {
    struct kept {
        int column;
        int key;
        QVariant value;
    };
    int row = 0;
    // Every cell of the row shown, never typed into, without a handle a cell.
    bool read_only = false;
    std::vector<std::unique_ptr<grid_item>> items;
    std::vector<kept> values;
};

// The rows of a grid as a table model: each row holds exactly one text per
// column, plus what its cell handles carry. Rows are numbered as the window
// knows them (every row, the filtered ones included); the view sees only the
// rows a filter leaves, then the new-row line when rows may be added. Every
// change costs at most linear time in the rows; filling is one step.
class grid_model : public QAbstractTableModel {
public:
    explicit grid_model(QObject* parent = nullptr);
    ~grid_model() override;

    // --- columns -----------------------------------------------------------
    void set_columns(const QStringList& captions, const std::vector<bool>& read_only);
    int columns() const { return static_cast<int>(read_only_.size()); }
    // Locks or frees one column's cells, the rows kept.
    void set_read_only(int column, bool on);
    QTableWidgetItem* header_item(int column) const;
    void set_header_item(int column, QTableWidgetItem* item);  // takes it

    // --- the new-row line --------------------------------------------------
    void set_new_row_line(bool on);
    bool new_row_line() const { return line_; }

    // --- rows, by the window's numbering ------------------------------------
    int data_rows() const;
    QString cell(int row, int column) const;
    QStringList row_cells(int row) const;
    // A row as the grid keeps it: shared, so a copy (a print's) costs a
    // pointer and never sees later edits.
    const db::packed_row& packed_cells(int row) const;
    // What a cell's handle carries in `role`, without making a handle;
    // invalid when the cell has none.
    QVariant held_data(int row, int column, int role) const;
    // Whether any cell of the row has a handle.
    bool has_handles(int row) const;
    // Writes a cell; a text written into the new-row line (row data_rows())
    // makes it a row and opens a new line below. False when nothing changed.
    bool set_cell(int row, int column, const QString& text);
    void append_row(QStringList cells);
    // Rows after the last, in one step of the views.
    void append_rows(std::vector<QStringList> rows);
    // The same for rows packed already (by the thread that read them), so
    // that the window thread only moves them in; fitted when they have not
    // a cell per column.
    void append_packed_rows(std::vector<db::packed_row> rows);
    // A long list is shown at once and packed beside the window (see
    // rows_packed); the rows read and change as usual meanwhile. Given
    // whole (moved), its texts are taken over and never copied.
    void set_rows(const std::vector<QStringList>& rows);
    void set_rows(std::vector<QStringList>&& rows);
    // Whether every row is packed yet (false only for a while after a long
    // set_rows).
    bool rows_packed() const;
    // Shared as they are when they have a cell per column, fitted otherwise.
    void set_packed_rows(const std::vector<db::packed_row>& rows);
    void clear_rows();
    // Removes rows given in ascending order without repeats.
    void remove_rows(const std::vector<int>& rows);
    void insert_empty_row(int row);
    // Puts the rows in this order: order[i] is the row that becomes row i.
    void reorder(const std::vector<int>& order);
    // Locks or frees every cell of a data row (a line the window shows but
    // lets nobody type into), moving with the row as its handles do; a
    // handle made for one of its cells starts locked too.
    void set_row_read_only(int row, bool on);
    // Check marks down a column, one state a row from the first, each cell
    // then neither typed into nor ticked by the user; the views are told of
    // the column once it is all set (item_grid::set_ticks).
    void set_ticks(int column, const std::vector<bool>& ticked);
    // The handle of a data cell; null outside the data rows.
    grid_item* item(int row, int column);
    // A value a window keeps beside a data cell under a key of its own (an
    // exact figure behind the text a cell shows): never shown and telling
    // no view, it moves with the row as a handle's roles do, without a
    // handle; outside the data rows nothing is kept.
    void keep_value(int row, int column, int key, QVariant value);
    // Invalid when none is kept.
    QVariant kept_value(int row, int column, int key) const;
    // The handle if one was made already, else null.
    const grid_item* held_item(int row, int column) const;

    // --- the filter ---------------------------------------------------------
    bool row_hidden(int row) const;
    void set_row_hidden(int row, bool hidden);
    // Hides every row for which `hide` is true; the rest are shown.
    void set_hidden_rows(const std::vector<bool>& hide);
    // The view's row of a data row (-1 while it is filtered out) and back
    // (the new-row line is data_rows() on both sides).
    int view_row(int row) const;
    int data_row(int view_row) const;
    int shown_rows() const { return filtered_ ? static_cast<int>(shown_.size()) : data_rows(); }

    // --- the model ----------------------------------------------------------
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    friend class grid_item;
    class text_rows;
    struct packing;
    using extras_ptr = std::unique_ptr<grid_item::row_extras>;
    Qt::ItemFlags plain_flags(int column) const;
    void item_changed(const grid_item& item);
    void renumber(int from);
    void rebuild_filter();
    db::packed_row fitted(const QStringList& cells) const;
    void set_rows_at_once(const std::vector<QStringList>& rows);
    void set_long_rows(std::unique_ptr<text_rows> texts);
    // `count` rows after the last, row(i) giving each, in one step of the views.
    void append_fitted(std::size_t count, const std::function<db::packed_row(std::size_t)>& row);
    // Replaces every row by those `fill` adds (`count` of them), in one reset.
    void reset_rows(std::size_t count, const std::function<void(std::vector<db::packed_row>&)>& fill);
    const grid_item::row_extras* held_extras(int row) const;
    // The row's extras, made when it has none yet.
    grid_item::row_extras& extras_of(int row);
    // Puts the rows (and what they carry) in `order`, without telling views.
    void permute(const std::vector<int>& order);
    // Takes in the rows packed beside the window, waiting for them (or
    // packing them here) when they are not ready yet.
    void settle_packing() const;
    // Takes them in once they are ready; called when the packing reports.
    void take_packed();
    // Gives up the rows being packed, freed away from the window thread.
    void drop_packing();
    QString pending_text(int row, int column) const;

    // The texts alone, each row packed in one block (a null text stays
    // null, an empty one empty); what only some rows carry lives beside
    // them, empty until a row needs it, then one entry a row.
    mutable std::vector<db::packed_row> rows_;
    // A long list given as texts: its rows as given, read by the view until
    // their packed copies are taken into rows_.
    mutable std::shared_ptr<packing> packing_;
    std::vector<extras_ptr> extras_;
    std::vector<bool> hidden_;
    std::vector<bool> read_only_;
    std::vector<std::unique_ptr<QTableWidgetItem>> headers_;
    bool line_ = true;
    bool filtered_ = false;
    std::vector<int> shown_;    // view row -> data row, while filtered
    std::vector<int> view_of_;  // data row -> view row (-1 hidden), while filtered
};

}  // namespace ui
