#include "stock/stock_area.h"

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
    for (const part_list& l : part_lists())
        startup::register_form(l.form, startup::form_kind::child, [&l] { return new part_list_window(l); });
}

}  // namespace stock
