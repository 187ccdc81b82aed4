/*
 * Opens a partner's card by form name, using the matching menu item as the permission check.
 */
#include "main_window/partner_card.h"

#include "main_window/main_tolid.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QAction>

namespace main_window {

bool menu_item_enabled(const QString& name) {
    main_tolid* main = instance();
    QAction* item = main ? main->menu_item(name) : nullptr;
    return item && item->isEnabled();
}

void open_partner_card(const QString& code, bool natural) {
    if (!menu_item_enabled(natural ? QStringLiteral("menu_file_real") : QStringLiteral("menu_file_unreal")))
        return;
    // The form name carries no partner, so the code goes into the shared state before the card
    // opens.
    startup::to_show().person_to_show = code;
    startup::show_form(natural ? QStringLiteral("FILE_real") : QStringLiteral("FILE_unreal"));
}

}  // namespace main_window
