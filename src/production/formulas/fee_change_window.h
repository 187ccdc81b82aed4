#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QWidget>

class QPushButton;

namespace ui {
class item_grid;
}

namespace production {

// The bulk fee change `tolid_product_fee`: the materials to change, each
// with its choice and amount, and the products whose formulas change (none:
// every product formula of the company).
class fee_change_window : public QWidget {
public:
    explicit fee_change_window(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                               QWidget* parent = nullptr);
    ~fee_change_window() override;

    ui::item_grid* SSDBGrid1 = nullptr;  // materials: part, part_name, add, quantity
    ui::item_grid* SSDBGrid2 = nullptr;  // products: part, part_name
    QPushButton* Command1 = nullptr;     // apply
    QPushButton* Command2 = nullptr;     // close

    // The apply button: true when the fees were changed.
    bool apply();

private:
    db::connection& conn() const;

    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace production
