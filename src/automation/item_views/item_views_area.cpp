#include "automation/item_views/item_views_area.h"

#include "automation/attachments/stored_attachments.h"
#include "automation/cartable/core/cartable_tables.h"
#include "automation/cartable/core/item_registry.h"
#include "automation/item_views/item_view.h"
#include "automation/item_views/item_view_reply.h"
#include "automation/item_views/salary_slip_view.h"
#include "automation/item_views/view_rows.h"
#include "automation/workflow/workflow_send.h"
#include "platform/text/persian_date.h"
#include "schema/catalogue.h"

namespace automation::item_views {

void declare_item_view_tables(schema::catalogue& tables) {
    using namespace db::types;
    using schema::table;
    // The letter register as the family's register program writes it: the
    // columns its panels show beyond those the listings declare.
    tables.add(table(QStringLiteral("dabir_sanad"))
                   .col(QStringLiteral("name_faras"), varchar(100), QString())
                   .col(QStringLiteral("name_gir"), varchar(100), QString())
                   .col(QStringLiteral("aghdam"), varchar(100), QString())
                   .col(QStringLiteral("morsal"), varchar(50), QString())
                   .col(QStringLiteral("nameh"), varchar(50), QString())
                   .col(QStringLiteral("tabag"), varchar(50), QString())
                   .col(QStringLiteral("olaviat"), varchar(50), QString())
                   .col(QStringLiteral("baygan"), tinyint(), 0)
                   .col(QStringLiteral("baygan_date"), char_(10), calendar::empty_date)
                   .col(QStringLiteral("baygan_place"), varchar(100), QString())
                   .col(QStringLiteral("attach"), varchar(1000), QString())
                   .col(QStringLiteral("batel"), tinyint(), 0));
    // The workflow items the requests, messages and reports become.
    automation::workflow::declare_workflow_tables(tables);
    // The fax and e-mail items: one item gathers received faxes (e-mails),
    // its rows are the item's files.
    for (const char* name : {"dabir_auto_fax", "dabir_auto_email"})
        tables.add(table(QString::fromLatin1(name))
                       .col(QStringLiteral("serial"), bigint())
                       .col(QStringLiteral("date"), char_(10), calendar::empty_date)
                       .col(QStringLiteral("mozoh"), varchar(100), QString())
                       .col(QStringLiteral("attach"), varchar(1000), QString())
                       .col(QStringLiteral("batel"), tinyint(), 0)
                       .col(QStringLiteral("company"), tinyint())
                       .idx(QStringLiteral("serial"), {QStringLiteral("serial")}));
}

namespace {

// The slip's view is its own window: the cartable makes it for kind 11.
void register_salary_slip_view(cartable::item_kind kind, const view_row& row) {
    const QString form = row.form;
    kind.form = form;
    kind.make = [form] { return static_cast<QWidget*>(new salary_slip_view(*find_view_row(form))); };
    cartable::register_item_kind(kind);
}

}  // namespace

void register_item_views(schema::catalogue& tables) {
    cartable::declare_cartable_tables(tables);
    attachments::declare_attachment_tables(tables);
    declare_item_view_tables(tables);
    install_reply_save();
    for (const view_row& row : view_rows()) {
        const cartable::item_kind* standard = cartable::find_item_kind(row.kind_code);
        if (!standard)
            continue;
        cartable::item_kind kind = *standard;
        if (row.shape == panel_shape::salary_slip) {
            register_salary_slip_view(kind, row);
            continue;
        }
        // The internal letters choose their view by the row's status: both
        // rows register their forms, the dispatch stays the cartable's.
        const QString form = row.form;
        startup::register_form(form, startup::form_kind::modal,
                               [form] { return static_cast<QWidget*>(new item_view(*find_view_row(form))); });
        if (kind.form == form)
            kind.make = [form] { return static_cast<QWidget*>(new item_view(*find_view_row(form))); };
        cartable::register_item_kind(kind);
    }
}

}  // namespace automation::item_views
