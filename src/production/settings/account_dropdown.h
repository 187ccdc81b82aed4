#pragma once

#include "production/costing/account_finding.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <utility>

class QStandardItemModel;

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

namespace production {

// The company's level-4 accounts of the main window's cached list, with the
// two ordered copies the drop-downs show (by code, by name). Before a list
// drops down the cached list is brought up to date, and when it was read
// again the copies are renewed too.
class account_lists {
public:
    explicit account_lists(db::connection& conn);
    ~account_lists();

    void refresh();
    const std::vector<account_entry>& entries() const { return entries_; }
    QStandardItemModel* model(lookup_field order) const;
    // The row of a model that shows entry `entry`.
    int model_row(lookup_field order, int entry) const;
    const account_entry& entry_of(lookup_field order, int model_row) const;

private:
    void rebuild();
    db::connection& conn_;
    int reads_ = -1;
    std::vector<account_entry> entries_;
    std::vector<int> by_name_;  // entry indices in name order
    std::unique_ptr<QStandardItemModel> by_code_model_, by_name_model_;
};

// The cell editor of an account cell: an editable drop-down over one of the
// ordered copies, showing code and name.
class account_combo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> before_popup;
    void showPopup() override;
    // Whether the list was dropped down since the last pick, so that only a
    // pick from the list fills the row.
    bool take_dropped() { return std::exchange(dropped_, false); }

private:
    bool dropped_ = false;
};

// A drop-down on the code or the name column of one grid: while typing, the
// list moves to the first account the text begins; leaving the cell checks
// the text (a refused entry clears the name and keeps the user in the cell);
// choosing from the list fills the row's code and name.
class account_dropdown : public QStyledItemDelegate {
public:
    account_dropdown(ui::item_grid* grid, lookup_field field, account_lists& lists, int code_column, int name_column,
                     std::function<void(const QString&)> notice);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void picked(account_combo* box, int model_row) const;

    ui::item_grid* grid_;
    lookup_field field_;
    account_lists& lists_;
    int code_column_, name_column_;
    std::function<void(const QString&)> notice_;
};

}  // namespace production
