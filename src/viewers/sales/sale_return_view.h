#pragma once

// The sales return view `sale_return_view`: one sales return of the sales
// program (of a sale of this fiscal year, kind 7, or of an earlier one,
// kind 5), read-only, laid out as the invoice view: its lines shown with
// the sign of their quantities, amounts and foreign amounts turned, the
// additions as stored, the totals worked out afresh without company
// discounts, the store receipt and the voucher one click away, its scanned
// page, the histories and the answer to its referral. A row of the viewer
// kit.

#include "viewers/sales/sales_view.h"

namespace viewers::sales {

// The kit's row of the view.
viewer_row sales_return_viewer_row();

class sale_return_view : public sales_view {
public:
    explicit sale_return_view(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                              QWidget* parent = nullptr);

    QCheckBox* old_year = nullptr;  // "مرجوع سالهاي قبل": a return of an earlier year's sale

    // The additions and five totals from what the grids hold now: no
    // company discount, the amounts less the line discounts as the base.
    void compute_totals() override;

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
};

}  // namespace viewers::sales
