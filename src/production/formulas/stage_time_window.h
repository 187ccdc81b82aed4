#pragma once

#include "platform/db/row_set.h"
#include "platform/ui/browse/browse_controller.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace ui {
class item_grid;
}

namespace production {

// The stage timing window tolid_product_period: the products that have a
// formula on one side, the production stages of the selected product with
// its time and material share on the other, their totals under them. Save
// replaces the product's stage rows; the product button opens its formula.
class tolid_product_period : public QWidget {
public:
    explicit tolid_product_period(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                  QWidget* parent = nullptr);

    ui::item_grid* SSDBGrid1 = nullptr;  // products
    ui::item_grid* SSDBGrid2 = nullptr;  // stages: name, time, material
    QLineEdit* sum_period = nullptr;
    QLineEdit* sum_mavad = nullptr;
    QLineEdit* mavad_s = nullptr;
    QPushButton* Command1 = nullptr;  // save
    QPushButton* Command2 = nullptr;  // close
    QPushButton* m_product = nullptr;

    // The selected product's stages shown afresh.
    void show_product();
    void save();
    void open_formula();

protected:

private:
    db::connection& conn() const;
    QString current_part() const;
    void apply_rights();

    db::connection* conn_;
    browse::prompts ask_;
    QStringList stages_;
    db::row_set products_;
};

}  // namespace production
