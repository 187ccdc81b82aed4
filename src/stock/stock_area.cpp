/*
 * Makes the stock area known at startup: it declares the tables in the catalogue and registers a
 * factory for every window, so that show_form can open them by name.
 */
#include "stock/stock_area.h"

#include "base_data/list_editor.h"
#include "platform/db/connection.h"
#include "startup/forms/show_form.h"
#include "stock/part_lists.h"
#include "stock/stock_part.h"
#include "stock/stock_stock.h"
#include "stock/stock_tables.h"

namespace stock {

void register_stock_area(schema::catalogue& cat) {
    declare_stock_tables(cat);
    startup::register_form(QStringLiteral("stock_part"), startup::form_kind::child, [] { return new stock_part(); });
    startup::register_form(QStringLiteral("stock_stock"), startup::form_kind::child, [] { return new stock_stock(); });
    // Each factory holds a reference to its list design, not a copy, so the designs from
    // part_lists() have to live as long as the registrations.
    for (const base_data::list_design& l : part_lists())
        startup::register_form(l.form, l.kind, [&l] { return new base_data::list_editor(l, db::shared()); });
}

}  // namespace stock
