#include "platform/ui/browse/list_page.h"

#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

namespace browse {

void list_page::tab_changed(int index, QTabWidget* tabs, QTableWidget* list, browse_controller& controller,
                            const std::function<QVariant()>& shown_key, const std::function<void()>& refresh_list,
                            const prompts& ask) {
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
        if (index == 1) {
            refresh_list();
            const QString shown = QString::number(shown_key().toInt());
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->item(r, 1)->text() == shown) {
                    list->selectRow(r);
                    break;
                }
        } else if (index == 0 && left == 1 && list->rowCount() > 0) {
            const int r = std::max(0, list->currentRow());
            controller.show(QVariant(list->item(r, 1)->text().toInt()));
        }
    } catch (const db::db_exception& e) {
        if (ask.error)
            ask.error(e.error());
    }
}

}  // namespace browse
