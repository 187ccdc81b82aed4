#include "viewers/stock/stock_viewers_area.h"

#include "startup/forms/show_form.h"
#include "viewers/stock/stock_viewer.h"
#include "viewers/stock/stock_viewer_tables.h"

namespace viewers::stock {

void register_stock_viewers(schema::catalogue& tables) {
    declare_stock_viewer_tables(tables);
    using startup::form_kind;
    startup::register_form(QStringLiteral("stock_resid_view"), form_kind::child,
                           [] { return static_cast<QWidget*>(new stock_viewer(store_document::receipt)); });
    startup::register_form(QStringLiteral("stock_haval_view"), form_kind::child,
                           [] { return static_cast<QWidget*>(new stock_viewer(store_document::issue)); });
}

}  // namespace viewers::stock
