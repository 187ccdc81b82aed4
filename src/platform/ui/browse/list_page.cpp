/*
 * Keeps the entry tab and the list tab of a browsing form on the same record. Turning to the list
 * refills it through the caller's refresh_list and then looks for the shown key among its rows;
 * turning back hands the current row's key to the controller. The page last seen is remembered
 * between calls, so tab_changed has to hear of each turn of the tabs.
 */
#include "platform/ui/browse/list_page.h"

#include "platform/ui/grid/item_grid.h"

#include <QHeaderView>

#include <QTabWidget>

#include <algorithm>

namespace browse {

ui::item_grid* list_page::make_list(QWidget* parent, const QString& name_caption, const QString& number_caption,
                                    const QString& object_name) {
    auto* list = new ui::item_grid(parent);
    list->setObjectName(object_name);
    // The name is column 0 and the number column 1, the order in which fill_list writes its cells
    // and where the default key_column_ looks.
    list->set_columns({{QStringLiteral("name"), name_caption, 4000}, {QStringLiteral("serial"), number_caption, 1200}});
    list->set_view_only();
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->horizontalHeader()->setStretchLastSection(true);
    return list;
}

void list_page::fill_list(ui::item_grid* list, const std::vector<std::pair<int, QString>>& rows) {
    std::vector<QStringList> cells;
    for (const auto& [number, name] : rows)
        cells.push_back({name, QString::number(number)});
    list->set_rows(cells);
}

void list_page::tab_changed(int index, QTabWidget* tabs, ui::item_grid* list, browse_controller& controller,
                            const std::function<QVariant()>& shown_key, const std::function<void()>& refresh_list,
                            const prompts& ask) {
    // setCurrentIndex() below signals the turn before it returns, which can lead back here; the
    // flag drops that inner call, so page_ is set by hand afterwards.
    if (switching_)
        return;
    const int left = page_;
    page_ = index;
    if (controller.mode() == browse_mode::new_entry) {
        switching_ = true;
        tabs->setCurrentIndex(0);
        page_ = 0;
        switching_ = false;
        return;
    }
    try {
        const bool code_key = controller.navigator().order().code_key;
        auto key_text = [&](int r) {
            const QTableWidgetItem* item = list->item(r, key_column_);
            return item ? item->text().trimmed() : QString();
        };
        // Keys are compared as trimmed text. A numeric key goes through toInt() first, so 7
        // becomes "7" as fill_list prints it, and a null key becomes "0".
        const QString shown = code_key ? shown_key().toString().trimmed() : QString::number(shown_key().toInt());
        if (index == 1) {
            refresh_list();
            for (int r = 0; r < list->rowCount(); ++r)
                if (key_text(r) == shown) {
                    // Not selectRow(): it finds no cell to make current (and
                    // clears the selection) where the columns leave a
                    // right-to-left view partly empty.
                    list->setCurrentCell(r, key_column_,
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                    break;
                }
        } else if (index == 0 && left == 1 && list->rowCount() > 0) {
            // currentRow() is -1 when no cell is current; the first row is taken then.
            const int r = std::max(0, list->currentRow());
            // The record already shown keeps what is typed into it.
            if (key_text(r) == shown)
                return;
            if (code_key)
                controller.show(QVariant(key_text(r)));
            else
                controller.show(QVariant(key_text(r).toInt()));
        }
    } catch (const db::db_exception& e) {
        if (ask.error)
            ask.error(e.error());
    }
}

void focus_on_entry_page(QWidget* form, QTabWidget* tabs, const QString& control) {
    // A name that matches no descendant leaves both page and focus alone.
    if (auto* w = form->findChild<QWidget*>(control)) {
        tabs->setCurrentIndex(0);
        w->setFocus();
    }
}

}  // namespace browse
