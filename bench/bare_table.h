#pragma once

// The bare counterpart of a list window: a QTableView over the least table
// model of the same rows, filled and its first page drawn.

#include "widget_bench_main.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <vector>

// The least a table model over rows of texts can be.
class bare_model : public QAbstractTableModel {
public:
    void fill(const std::vector<QStringList>& rows) {
        beginResetModel();
        rows_ = rows;
        columns_ = rows_.empty() ? 0 : static_cast<int>(rows_.front().size());
        endResetModel();
    }
    // The columns of a model that takes its rows one by one, known before
    // its first row as a list's are: a model whose column count grew with
    // its first row unannounced would leave its view without columns, and
    // the view would draw no cell at all.
    void set_column_count(int columns) {
        beginResetModel();
        columns_ = columns;
        endResetModel();
    }
    // The same rows given new texts, as a shown list's cells are written
    // anew: the view told their values changed, not its rows (a fill when
    // the number of rows or columns differs).
    void rewrite(std::vector<QStringList> rows) {
        if (rows.size() != rows_.size() || rows_.empty() || rows.front().size() != rows_.front().size())
            return fill(rows);
        rows_ = std::move(rows);
        dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
    }
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return columns_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return rows_[static_cast<std::size_t>(index.row())].at(index.column());
    }

    // One row added at the end, as a model that takes its rows one by one
    // tells its view.
    void append(const QStringList& row) {
        const int at = static_cast<int>(rows_.size());
        beginInsertRows({}, at, at);
        rows_.push_back(row);
        endInsertRows();
    }

private:
    std::vector<QStringList> rows_;
    int columns_ = 0;
};

// A list's first page on screen: shown, and its rows painted by the event
// loop as the screen gets them (false when they never were).
inline bool show_first_page(QAbstractItemView& view) {
    paint_count* painted = new paint_count(view.viewport());
    view.resize(900, 600);
    view.show();
    QElapsedTimer waited;
    waited.start();
    while (painted->painted == 0 && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    const bool shown = painted->painted > 0;
    delete painted;
    return shown;
}

// The bare view given `rows` one by one and its first page drawn.
inline bool bare_table_view_appended(const std::vector<QStringList>& rows) {
    QTableView view;
    bare_model model;
    model.set_column_count(rows.empty() ? 0 : static_cast<int>(rows.front().size()));
    view.setModel(&model);
    view.verticalHeader()->setDefaultSectionSize(20);
    for (const QStringList& r : rows)
        model.append(r);
    return show_first_page(view);
}

// The bare view filled with `rows` and its first page drawn.
inline bool bare_table_view(const std::vector<QStringList>& rows) {
    QTableView view;
    bare_model model;
    view.setModel(&model);
    view.verticalHeader()->setDefaultSectionSize(20);
    model.fill(rows);
    return show_first_page(view);
}

// The same for the rows of a statement of `columns` columns: its column
// captions are drawn even when it found no row, as a list shows them.
inline bool bare_table_view(const std::vector<QStringList>& rows, int columns) {
    QTableView view;
    bare_model model;
    view.setModel(&model);
    view.verticalHeader()->setDefaultSectionSize(20);
    if (rows.empty())
        model.set_column_count(columns);
    else
        model.fill(rows);
    return show_first_page(view);
}

// The rows a bare reader fetched (anything with rows() of QVariantList, a
// row set) turned into texts; then shown in the bare view, its first page
// drawn: what a window adds to its reads, done by hand.
template <class Rows>
std::vector<QStringList> texts_of(const Rows& fetched) {
    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(fetched.rows().size()));
    for (const QVariantList& r : fetched.rows()) {
        QStringList texts;
        texts.reserve(r.size());
        for (const QVariant& v : r)
            texts << v.toString();
        rows.push_back(std::move(texts));
    }
    return rows;
}

template <class Rows>
bool bare_rows_shown(const Rows& fetched) {
    return bare_table_view(texts_of(fetched));
}
