#pragma once

// What the sales document views share, the invoice view `sale_sanad_view`
// and the return view `sale_return_view`: the head with the buyer, the
// agent, the store, the centre and the ledger account, the links to the
// stock document and the voucher, the line grid that takes edits on screen
// and recomputes a line at once and the totals when the focus leaves either
// grid, the additions, the supplementary pages, the save and referral
// histories and the answer. A view says which document it reads and adds
// what only it has (marks, agents, the tax-system page, the kind of a
// return) through the hooks below; its constructor ends with open(), which
// builds the screen and loads the document.
//
//     class sale_return_view : public sales_view {
//         sale_return_view(...) : sales_view(conn, return_viewer_row(), return_design(), ask, parent) { open(); }

#include "viewers/kit/link_buttons.h"
#include "viewers/kit/viewer_frame.h"
#include "viewers/sales/sales_document.h"
#include "viewers/totals/sales_totals.h"

#include <vector>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class date_box;
class item_grid;
struct grid_column;
}

namespace viewers::sales {

// The design differences of the sales views.
struct sales_design {
    std::vector<int> kinds;     // `no_sanad` of the document's additions
    QString entry_page;         // the first upper page
    QString date_caption;       // the date box's label
    QString agent_caption;      // the agent box's label
    const char* amount_label = "SUM_AMOUNT";       // the amount total's name
    const char* additions_caption = "جمع عوارض";  // the label beside the additions' total
    QString takmil7;            // the design caption of mtakmil7
    int remarks_picture = 3;    // the remarks page's picture
    bool single_page = false;   // the page tab shows the document's one page
    QString save_page = {};     // the save history's page; empty: the viewers' usual one
};

class sales_view : public viewer_frame {
public:
    QTabWidget *SSTab1 = nullptr, *SSTab2 = nullptr;
    QLineEdit *mserial = nullptr, *mfactor = nullptr, *person_list = nullptr, *person_sale_list = nullptr;
    QLineEdit *stock_list = nullptr, *center_list = nullptr, *moein_list = nullptr, *msanad_stock = nullptr,
              *MHASAB = nullptr;
    QLineEdit *mperson_code = nullptr, *mperson_code_sale = nullptr;  // hidden: the buyer's and agent's codes
    QLineEdit *mattach = nullptr, *mnum_gomrok = nullptr, *mnum_barnameh = nullptr, *mnum_distribute = nullptr,
              *mcar_driver = nullptr, *mname_driver = nullptr, *min_out = nullptr, *MPISH_PAR = nullptr;
    ui::date_box *MDATE = nullptr, *mdate_distribute = nullptr, *mdate_pool = nullptr;
    QCheckBox *mbatel = nullptr, *mpos = nullptr, *mnasab = nullptr;
    QPushButton *final = nullptr, *SSCommand1 = nullptr, *SSCommand4 = nullptr;
    QLabel *Label5 = nullptr, *image_nameh = nullptr, *mtakmil99 = nullptr;
    QLabel* mtakmil[8] = {};  // mtakmil1 to mtakmil8
    ui::item_grid *SSDBGRID1 = nullptr, *SSDBGrid3 = nullptr;
    totals::sales_labels sums;
    QString final_text = QStringLiteral("0");  // the loaded `final`

    // Fills the screen from the loaded document; the empty screen when none.
    void swap(int = 0);
    void empty_file();
    // The additions and five totals from what the grids hold now.
    virtual void compute_totals() = 0;

    // The stock button's rule: the document its label names.
    link_rule stock_link() const;

protected:
    sales_view(db::connection* conn, viewer_row row, sales_design design, browse::prompts ask, QWidget* parent);
    // Builds the screen and loads the document; the last step of a view's
    // constructor, so that the hooks are the view's own.
    void open();

    qint64 shown_number() const override;
    const sales_screen& document() const { return document_; }

    // The document `number` of `company`.
    virtual sales_screen read_document(db::connection& conn, qint64 number, int company) = 0;
    // The line grid's columns under the sales settings.
    virtual std::vector<ui::grid_column> line_columns(const db::row_set& sale) = 0;
    // The view's own boxes in the row of marks, before the final indicator
    // (mbatel among them).
    virtual void add_marks(QWidget* page, QHBoxLayout* marks) = 0;
    // Lays out "تكميلي 2": mtakmil7, mtakmil8 and the boxes it holds.
    virtual void fill_second_page(QWidget* page, QGridLayout* grid) = 0;
    // The view's own lower pages and their order, once the histories are there.
    virtual void arrange_lower_pages() = 0;
    // What the sales settings do besides the common captions and columns,
    // after the grid's layout file.
    virtual void apply_own_settings(const db::row_set& sale) = 0;
    // The view's own boxes from the head; cleared for a missing document.
    virtual void show_own_head(const sales_head& h) = 0;
    virtual void clear_own_head() = 0;
    // Recomputes row `row` of the line grid after its `column` took a new text.
    virtual void recalculate(int row, int column) = 0;

private:
    void build();
    void build_head(QWidget* page);
    void build_lower_tabs(QWidget* page);
    void wire_grids();
    void load();
    void press(const link_rule& rule, const QLineEdit* box);

    sales_design design_;
    sales_screen document_;
};

}  // namespace viewers::sales
