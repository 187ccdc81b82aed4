/*
 * Declares the accounting tables, gives the cartable's voucher kind a factory for its viewer, and
 * registers the dashboard as a child form.
 */
#include "viewers/accounting/accounting_viewers_area.h"

#include "automation/cartable/core/item_kinds.h"
#include "automation/cartable/core/item_registry.h"
#include "schema/accounting_routines.h"
#include "startup/forms/show_form.h"
#include "viewers/accounting/dashboard.h"
#include "viewers/accounting/voucher_viewer.h"

namespace viewers::accounting {

void register_accounting_viewers(schema::catalogue& tables) {
    schema::declare_accounting_tables(tables);
    // The voucher kind must already be known, since the result is dereferenced at once. Working on
    // a copy keeps its other fields.
    cartable::item_kind row = *cartable::find_item_kind(cartable::kind::voucher);
    row.make = [] { return static_cast<QWidget*>(new voucher_viewer); };
    cartable::register_item_kind(row);
    startup::register_form(QStringLiteral("hasab_dashbord"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new hasab_dashbord); });
}

}  // namespace viewers::accounting
