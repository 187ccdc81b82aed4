#pragma once

// The purchase invoice view `kharid_sanad_view`: one purchase invoice of the
// purchasing program, read-only, with its lines and item serials, its
// additions and deductions, the totals worked out afresh with the
// value-added tax, its delivery data, the save and referral histories, the
// links to its stock document and its accounting voucher, its scanned
// pages (the invoice's, its requests', its pro-formas') and the answer to
// its referral, the only thing it writes. A row of the viewer kit.

#include "viewers/purchase/purchase_view.h"

namespace viewers::purchase {

// The kit's row of the view.
viewer_row invoice_viewer_row();

class kharid_sanad_view : public purchase_view {
public:
    explicit kharid_sanad_view(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                               QWidget* parent = nullptr);

    QLineEdit* mtaxid = nullptr;  // made when its page is first shown
    QCheckBox *mcontrol_green = nullptr, *mcontrol_red = nullptr;
    // The requests' and the pro-formas' pages, paged through with previous
    // and next (`pages` is the invoice's own).
    page_tab *request_pages = nullptr, *pro_forma_pages = nullptr;

protected:
    invoice_screen read_document(db::connection& conn, qint64 number, int company) override;
    void add_marks(QWidget* page, QHBoxLayout* marks) override;
    void add_pages() override;
    void show_own_head(const invoice_head& h) override;
    void clear_own_head() override;
    void caption_by_settings(const db::row_set& purchase) override;
    void clear_own_delivery() override;
};

}  // namespace viewers::purchase
