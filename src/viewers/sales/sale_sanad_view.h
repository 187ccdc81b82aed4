#pragma once

// The sales invoice view `sale_sanad_view`: one sales invoice of the sales
// program, read-only, with its buyer, its four agents and two credit
// sources, its lines and item serials, its additions and deductions, the
// totals worked out afresh with the company discounts from the discount
// rules and the value-added tax in two passes, its supplementary and tax
// system data, the save and referral histories, the links to its stock
// document and its accounting voucher, and the answer to its referral, the
// only thing it writes. A row of the viewer kit.

#include "viewers/sales/sales_view.h"

class QComboBox;

namespace viewers::sales {

// The kit's row of the view.
viewer_row sales_invoice_viewer_row();

class sale_sanad_view : public sales_view {
public:
    explicit sale_sanad_view(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                             QWidget* parent = nullptr);

    QLineEdit *person_sale_list2 = nullptr, *person_sale_list3 = nullptr, *person_sale_list4 = nullptr,
              *mtax_gharar = nullptr;
    QLineEdit *mtaxid = nullptr, *mshoab = nullptr, *person_list_atabar = nullptr, *person_sale_list_atabar = nullptr;
    QComboBox *minp = nullptr, *minty = nullptr, *mtasviyeh = nullptr;
    QCheckBox *mcontrol_red = nullptr, *mcontrol_green = nullptr, *mtayid = nullptr;
    QLabel* mtakmil_agents[3] = {};  // mtakmil100 to mtakmil102

    // The company discounts, additions and five totals from what the grids
    // hold now.
    void compute_sales_totals();
    void compute_totals() override { compute_sales_totals(); }

protected:
    sales_screen read_document(db::connection& conn, qint64 number, int company) override;
    std::vector<ui::grid_column> line_columns(const db::row_set& sale) override;
    void add_marks(QWidget* page, QHBoxLayout* marks) override;
    void fill_second_page(QWidget* page, QGridLayout* grid) override;
    void arrange_lower_pages() override;
    void apply_own_settings(const db::row_set& sale) override;
    void show_own_head(const sales_head& h) override;
    void clear_own_head() override;
    void recalculate(int row, int column) override;

private:
    int factor_edit_ = 0, factor_tolid_ = 0;
    bool fee_locked_ = false;
};

}  // namespace viewers::sales
