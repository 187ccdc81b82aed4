#pragma once

// The purchase return view `kharid_return_view`: one purchase return of the
// purchasing program (of this fiscal year, kind 8, or of an earlier one,
// kind 6), read-only, laid out as the invoice view: its lines shown with
// the sign of their quantities and amounts turned, the additions as
// stored, the totals worked out afresh, the stock issue and the voucher one
// click away, its scanned page, the histories and the answer to its
// referral. A row of the viewer kit.

#include "viewers/purchase/purchase_view.h"

namespace viewers::purchase {

// The kit's row of the view.
viewer_row return_viewer_row();

class kharid_return_view : public purchase_view {
public:
    explicit kharid_return_view(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                QWidget* parent = nullptr);

    QCheckBox* old_year = nullptr;  // "مرجوع سالهاي قبل": a return of an earlier year

protected:
    invoice_screen read_document(db::connection& conn, qint64 number, int company) override;
    void add_marks(QWidget* page, QHBoxLayout* marks) override;
    void add_pages() override;
    void show_own_head(const invoice_head& h) override;
    void clear_own_head() override;
    void caption_by_settings(const db::row_set& purchase) override;
};

}  // namespace viewers::purchase
