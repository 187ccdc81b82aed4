#pragma once

#include "viewer_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/open_item.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/login_state.h"
#include "startup/forms/show_form.h"

#include <QString>
#include <QStringList>
#include <vector>

// The viewers' fixture with helpers that write a purchase invoice or return,
// its lines, serials and additions, and parts.
class purchase_test : public viewer_test {
protected:
    // The purchase view `form` opened on document `number`.
    template <class View>
    View* open_view(const QString& form, qint64 number) {
        startup::to_show().kharid_sanad_to_show = double(number);
        startup::show_form(form);
        return startup::loaded_form_as<View>(form);
    }
    // What the cartable's document column does for its current pending item.
    template <class View>
    View* open_pending(const QString& form, qint64 inbox) {
        cartable_on(0, inbox);
        cartable::current_item item = *cartable::current().item();
        cartable::open_cartable_item(db(), cartable::cartable_tab::received, item, {});
        return startup::loaded_form_as<View>(form);
    }
    QString log_attach(const QString& amal);

    struct line {
        int radif;
        QString part;
        QString quantity;
        QString amount;
        QString carton = QStringLiteral("0");
        QString center = QStringLiteral("0");
    };
    void invoice(qint64 serial, const std::vector<line>& lines, int by_pass = 0, qint64 sanad_stock = 0,
                 qint64 hasab = 0, int kind = 2);
    void part(const QString& number, int arzesh);
    void definition(const QString& serial, const QString& name, const QString& percent, int no_add, int arzesh,
                    qint64 num_add = 0);
    void applied(qint64 invoice, const QString& serial, const QString& amount, int tik = 0, int kind = 2);
    // The part's pack factor (`zarib1`).
    void pack_factor(const QString& number, const QString& zarib1);
    // The user types into the masked columns of line `row` of the line grid
    // `g` (with its optional columns shown): a key the mask refuses beeps
    // and is dropped, the others enter the cell.
    void type_into_masked_columns(ui::item_grid* g, int row);
    void sale_serial(qint64 invoice, const QString& part, int line, int entry, const QString& serial_in, int kind = 2);
};
