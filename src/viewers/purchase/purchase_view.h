#pragma once

// What the two purchase document views share, the invoice view
// `kharid_sanad_view` and the return view `kharid_return_view`: the head
// with its links to the stock document and the voucher, the line grid that
// takes edits on screen and recomputes a line at once and the totals when
// the focus leaves it, the additions, the delivery data, the save and
// referral histories and the reply. A view says which document it reads and
// adds what only it has (review marks, the tax identifier, the kind of a
// return, its picture tabs) through the hooks below; its constructor ends
// with open(), which builds the screen and loads the document.
//
//     class kharid_return_view : public purchase_view {
//         kharid_return_view(...) : purchase_view(conn, return_viewer_row(), return_design(), ask, parent) { open(); }

#include "viewers/kit/link_buttons.h"
#include "viewers/kit/viewer_frame.h"
#include "viewers/purchase/purchase_document.h"
#include "viewers/totals/totals_labels.h"

#include <vector>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class date_box;
class item_grid;
}

namespace viewers::purchase {

// The few design differences of the two views.
struct purchase_design {
    std::vector<int> kinds;         // `no_sanad` of the document's additions
    bool request_shown = true;      // the line grid's purchase request column
    QString delivery_caption;       // the delivery data page
    bool returned = false;          // a return: its stock document is always an issue
};

class purchase_view : public viewer_frame {
public:
    QTabWidget *SSTab1 = nullptr, *SSTab2 = nullptr;
    QLineEdit *mserial = nullptr, *mfactor = nullptr, *person_list = nullptr, *person_sale_list = nullptr;
    QLineEdit *min_out = nullptr, *stock_list = nullptr, *moein_list = nullptr;
    QLineEdit *msanad_stock = nullptr, *MHASAB = nullptr, *mattach = nullptr;
    QLineEdit *mnum_barnameh = nullptr, *mnum_gomrok = nullptr, *mnum_distribute = nullptr, *mname_driver = nullptr,
              *mcar_driver = nullptr;
    ui::date_box *MDATE = nullptr, *mdate_distribute = nullptr, *mdate_pool = nullptr;
    QCheckBox *mbatel = nullptr, *mnasab = nullptr;
    QPushButton *final = nullptr, *SSCommand1 = nullptr, *SSCommand4 = nullptr;
    QLabel *Label36 = nullptr, *image_nameh = nullptr;
    // The delivery page's boxes and captions (with mnasab and the delivery
    // boxes above), made when the page is first shown.
    QLabel* mtakmil[6] = {};
    ui::item_grid* SSDBGRID1 = nullptr;
    ui::item_grid* SSDBGrid3 = nullptr;  // made when its page is first shown
    totals::purchase_labels sums;
    QString final_text = QStringLiteral("0");  // the loaded `final`

    // Fills the screen from the loaded document; the empty screen when none.
    void swap(int = 0);
    void empty_file();
    // The five totals from the lines and additions the grids hold now (the
    // additions' recomputed amounts written back).
    void refresh_purchase_totals();

    // The two link buttons' rules (the stock document's by `by_pass`).
    link_rule stock_link() const;

protected:
    purchase_view(db::connection* conn, viewer_row row, purchase_design design, browse::prompts ask,
                  QWidget* parent);
    // Builds the screen and loads the document; the last step of a view's
    // constructor, so that the hooks are the view's own.
    void open();

    qint64 shown_number() const override;

    // The document `number` of `company`.
    virtual invoice_screen read_document(db::connection& conn, qint64 number, int company) = 0;
    // The view's own boxes in the row of marks, before the others.
    virtual void add_marks(QWidget* page, QHBoxLayout* marks) = 0;
    // The view's own pages: lower ones after the reply, picture tabs on SSTab1.
    virtual void add_pages() = 0;
    // The view's own boxes from the head; cleared for a missing document.
    virtual void show_own_head(const invoice_head& h) = 0;
    virtual void clear_own_head() = 0;
    // The captions the purchase settings give, the delivery page's aside.
    virtual void caption_by_settings(const db::row_set& purchase) = 0;
    // The view's own locks on the delivery page of a missing document.
    virtual void clear_own_delivery() {}

    const invoice_screen& document() const { return document_; }

private:
    void build();
    void build_head(QWidget* page);
    void build_lower_tabs(QWidget* page);
    void wire_grids();
    void load();
    void apply_column_settings(const db::row_set& purchase);
    // The totals of these lines and the additions the grid holds now.
    void show_totals(const std::vector<totals::line_figures>& lines);
    // The delivery page from the loaded document, once the page is made.
    void show_delivery();
    void press(const link_rule& rule, const QLineEdit* box);

    purchase_design design_;
    invoice_screen document_;
    db::row_set purchase_settings_;  // the purchase settings row as loaded
    // The additions as read and recomputed; the grid's rows once it is made.
    std::vector<totals::addition> additions_;
    int additions_row_twips_ = 0;  // the row height the user's zoom gives the grid
};

}  // namespace viewers::purchase
