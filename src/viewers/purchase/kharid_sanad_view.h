#pragma once

// The purchase invoice view `kharid_sanad_view`: one purchase invoice of the
// purchasing program, read-only, with its lines and item serials, its
// additions and deductions, the totals worked out afresh with the
// value-added tax, its delivery data, the save and referral histories, the
// links to its stock document and its accounting voucher, and the answer to
// its referral, the only thing it writes. A row of the viewer kit.

#include "viewers/kit/link_buttons.h"
#include "viewers/kit/viewer_frame.h"
#include "viewers/purchase/purchase_document.h"
#include "viewers/totals/totals_labels.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class date_box;
class item_grid;
}

namespace viewers::purchase {

// The kit's row of the view.
viewer_row invoice_viewer_row();

class kharid_sanad_view : public viewer_frame {
public:
    explicit kharid_sanad_view(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                               QWidget* parent = nullptr);

    QTabWidget *SSTab1 = nullptr, *SSTab2 = nullptr;
    QLineEdit *mserial = nullptr, *mfactor = nullptr, *person_list = nullptr, *person_sale_list = nullptr;
    QLineEdit *min_out = nullptr, *stock_list = nullptr, *moein_list = nullptr;
    QLineEdit *msanad_stock = nullptr, *MHASAB = nullptr, *mattach = nullptr, *mtaxid = nullptr;
    QLineEdit *mnum_barnameh = nullptr, *mnum_gomrok = nullptr, *mnum_distribute = nullptr, *mname_driver = nullptr,
              *mcar_driver = nullptr;
    ui::date_box *MDATE = nullptr, *mdate_distribute = nullptr, *mdate_pool = nullptr;
    QCheckBox *mbatel = nullptr, *mcontrol_green = nullptr, *mcontrol_red = nullptr, *mnasab = nullptr;
    QPushButton *final = nullptr, *SSCommand1 = nullptr, *SSCommand4 = nullptr;
    QLabel *Label36 = nullptr, *image_nameh = nullptr;
    QLabel* mtakmil[6] = {};
    ui::item_grid *SSDBGRID1 = nullptr, *SSDBGrid3 = nullptr;
    totals::purchase_labels sums;
    QString final_text = QStringLiteral("0");  // the loaded `final`

    // Fills the screen from the loaded invoice; the empty screen when none.
    void swap(int = 0);
    void empty_file();
    // The five totals from the lines and additions the grids hold now (the
    // additions' recomputed amounts written back).
    void refresh_purchase_totals();

    // The two link buttons' rules (the stock document's by `by_pass`).
    link_rule stock_link() const;

protected:
    qint64 shown_number() const override;

private:
    void build();
    void build_head(QWidget* page);
    void build_lower_tabs(QWidget* page);
    void wire_grids();
    void load();
    void apply_settings(const db::row_set& purchase, const db::row_set& store);
    void apply_column_settings(const db::row_set& purchase);
    void press(const link_rule& rule, const QLineEdit* box);

    invoice_screen document_;
    std::vector<totals::addition> additions_;
};

}  // namespace viewers::purchase
