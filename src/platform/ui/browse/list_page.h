#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

class QTabWidget;

class QWidget;

namespace ui {
class item_grid;
}

namespace browse {

// The entry page (0) and list page (1) of a browsing form: the list page
// shows every record with the shown one selected; going back to the entry
// page shows the record picked in the list (its number, or its code where
// the form walks codes, in the key column). A new record is finished or
// cancelled on the entry page.
class list_page {
public:
    explicit list_page(int key_column = 1) : key_column_(key_column) {}

    void tab_changed(int index, QTabWidget* tabs, ui::item_grid* list, browse_controller& controller,
                     const std::function<QVariant()>& shown_key, const std::function<void()>& refresh_list,
                     const prompts& ask);

    // The list page's grid of names and numbers (name first, then number),
    // shown only, and its rows.
    static ui::item_grid* make_list(QWidget* parent, const QString& name_caption, const QString& number_caption,
                                    const QString& object_name = QStringLiteral("SSDBGrid1"));
    static void fill_list(ui::item_grid* list, const std::vector<std::pair<int, QString>>& rows);

private:
    int key_column_;
    int page_ = 0;
    bool switching_ = false;
};

// A refused save's focus: the control of `form` named `control`, on the
// entry page.
void focus_on_entry_page(QWidget* form, QTabWidget* tabs, const QString& control);

}  // namespace browse
