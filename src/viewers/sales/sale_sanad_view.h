#pragma once

// The sales invoice view `sale_sanad_view`: one sales invoice of the sales
// program, read-only, with its buyer, its four agents and two credit
// sources, its lines and item serials, its additions and deductions, the
// totals worked out afresh with the company discounts from the discount
// rules and the value-added tax in two passes, its supplementary and tax
// system data, the save and referral histories, the links to its stock
// document and its accounting voucher, and the answer to its referral, the
// only thing it writes. A row of the viewer kit.

#include "viewers/kit/link_buttons.h"
#include "viewers/kit/viewer_frame.h"
#include "viewers/sales/sales_document.h"
#include "viewers/totals/sales_totals.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class date_box;
class item_grid;
}

namespace viewers::sales {

// The kit's row of the view.
viewer_row sales_invoice_viewer_row();

class sale_sanad_view : public viewer_frame {
public:
    explicit sale_sanad_view(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                             QWidget* parent = nullptr);

    QTabWidget *SSTab1 = nullptr, *SSTab2 = nullptr;
    QLineEdit *mserial = nullptr, *mfactor = nullptr, *person_list = nullptr, *person_sale_list = nullptr;
    QLineEdit *stock_list = nullptr, *center_list = nullptr, *moein_list = nullptr, *msanad_stock = nullptr,
              *MHASAB = nullptr;
    QLineEdit *mperson_code = nullptr, *mperson_code_sale = nullptr;  // hidden: the rules' customer and agent
    QLineEdit *mattach = nullptr, *mnum_gomrok = nullptr, *mnum_barnameh = nullptr, *mnum_distribute = nullptr,
              *mcar_driver = nullptr, *mname_driver = nullptr;
    QLineEdit *person_sale_list2 = nullptr, *person_sale_list3 = nullptr, *person_sale_list4 = nullptr,
              *mtax_gharar = nullptr, *min_out = nullptr;
    QLineEdit *MPISH_PAR = nullptr, *mtaxid = nullptr, *mshoab = nullptr, *person_list_atabar = nullptr,
              *person_sale_list_atabar = nullptr;
    QComboBox *minp = nullptr, *minty = nullptr, *mtasviyeh = nullptr;
    ui::date_box *MDATE = nullptr, *mdate_distribute = nullptr, *mdate_pool = nullptr;
    QCheckBox *mbatel = nullptr, *mcontrol_red = nullptr, *mcontrol_green = nullptr, *mpos = nullptr,
              *mnasab = nullptr, *mtayid = nullptr;
    QPushButton *final = nullptr, *SSCommand1 = nullptr, *SSCommand4 = nullptr;
    QLabel *Label5 = nullptr, *image_nameh = nullptr, *mtakmil99 = nullptr;
    QLabel* mtakmil[8] = {};        // mtakmil1 to mtakmil8
    QLabel* mtakmil_agents[3] = {};  // mtakmil100 to mtakmil102
    ui::item_grid *SSDBGRID1 = nullptr, *SSDBGrid3 = nullptr;
    totals::sales_labels sums;
    QString final_text = QStringLiteral("0");  // the loaded `final`

    // Fills the screen from the loaded invoice; the empty screen when none.
    void swap(int = 0);
    void empty_file();
    // The company discounts, additions and five totals from what the grids
    // hold now.
    void compute_sales_totals();

    // The stock button's rule: the document its label names.
    link_rule stock_link() const;

protected:
    qint64 shown_number() const override;

private:
    void build();
    void build_head(QWidget* page);
    void build_lower_tabs(QWidget* page);
    void wire_grids();
    void load();
    void press(const link_rule& rule, const QLineEdit* box);

    sales_screen document_;
    int factor_edit_ = 0, factor_tolid_ = 0;
    bool fee_locked_ = false;
};

}  // namespace viewers::sales
