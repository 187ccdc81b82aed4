#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class date_box;
class item_grid;
}  // namespace ui

namespace production {

class card_picker;

// The valuing of product receipts `tolid_set_rial`: the plain means of the
// four per-unit cost prices of the final cards per product, shown in the
// grid, and on the user's order the mean of the chosen basis written as the
// fee of the product's receipt lines in the receipt period. The grid keeps
// the last computed means until the next computation; writing needs the
// production update right.
class tolid_set_rial : public QWidget {
public:
    explicit tolid_set_rial(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                            QWidget* parent = nullptr);

    // The cards: production dates, product pattern, store and centre.
    ui::date_box *MDATE1, *MDATE2;
    QLineEdit* mnum_part;
    card_picker *stock_list_tolid, *center_list_tolid;
    QPushButton* m_calc;
    // The receipts: receipt dates, store, centre and the valuation basis.
    ui::date_box *MDATE3, *MDATE4;
    card_picker *stock_list, *center_list;
    QComboBox* list_rial;
    QPushButton* m_update;
    QPushButton *SSCommand6, *SSCommand1;  // "تا" of the two date pairs
    // tamam_doreh_mali, tamam_doreh, tamam_mali, tamam, part_name, part
    ui::item_grid* SSDBGrid1;

    // The compute button: fills the grid from the cards.
    void calculate();
    // The write button: true when the fees were written.
    bool update_receipts();

protected:

private:
    void build();
    void load();
    void apply_rights();
    db::connection& conn() const;

    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace production
