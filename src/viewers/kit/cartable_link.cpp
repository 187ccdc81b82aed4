/*
 * Copies the cartable's current tab and item into a plain cartable_state, and passes the viewers'
 * makers and replies back through the cartable's own functions.
 */
#include "viewers/kit/referral_context.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/item_registry.h"

// The viewers see the cartable through its current-item service only.
namespace viewers {

cartable_state read_cartable() {
    const cartable::current_item_service& now = cartable::current();
    cartable_state s;
    s.open = now.cartable_open();
    if (!s.open)
        return s;
    const int tab = static_cast<int>(now.tab());
    // Only the four item lists name a referral.
    if (tab < 0 || tab > 3)
        return s;
    // A list tab without a current item still reports its number; `current` then keeps its
    // defaults.
    s.tab = tab;
    if (const auto& item = now.item()) {
        s.current.sanad = QString::number(item->sanad);
        s.current.serial = QString::number(item->serial);
        s.current.mozoh = item->mozoh.trimmed();
        s.current.faras = item->faras.trimmed();
        s.current.no = item->kind_name.trimmed();
        s.current.reply = item->pasokh;
    }
    return s;
}

void register_viewer_kind(int kind, std::function<QWidget*()> make) {
    // The kind must be registered already, since the found row is dereferenced directly; working
    // on a copy keeps its other settings, and only `make` changes.
    cartable::item_kind row = *cartable::find_item_kind(kind);
    row.make = std::move(make);
    cartable::register_item_kind(row);
}

void show_reply_in_cartable(qint64 inbox_serial, const QString& reply) {
    cartable::current().write_answer(inbox_serial, reply);
}

}  // namespace viewers
