#pragma once

// Pieces the document views build alike: the upper tabs with their entry
// page, the head's rows of captioned boxes, the final indicator, the tabs
// under the line grid, the figure labels under it, the remarks page, the
// totals run when the focus leaves a grid, and the additions grid's row
// height for the user's zoom.
//
//     SSTab1 = viewers::entry_tabs(this, QStringLiteral("ورود اطلاعات"), page, page_layout);
//     viewers::head_grid head(page_layout, 3);
//     head.add(new QLabel(QStringLiteral("سريال فاكتور"), page), mserial);
//     final = viewers::final_button(page);
//     SSTab2 = viewers::lower_tabs(page);                  // under the line grid
//     sums.sum_amount = viewers::total_label(page, "SUM_AMOUNT");
//     page_layout->addLayout(viewers::totals_layout(page, {{sums.sum_amount, "جمع مبلغ"}}, sums.sum_quantity));
//     viewers::when_focus_leaves(this, {SSDBGRID1, SSDBGrid3}, [this] { compute_sales_totals(); });
//     viewers::zoom_rows_on_activation(this, SSDBGrid3);

#include "platform/ui/whole.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace browse {
struct prompts;
}
namespace ui {
class date_box;
class item_grid;
}

namespace viewers {

// `SSTab1` filling `view`, with its first page under `caption`; `page` and
// `page_layout` get that page and its column of rows.
QTabWidget* entry_tabs(QWidget* view, const QString& caption, QWidget*& page, QVBoxLayout*& page_layout);

// The head of a document page: captioned boxes, `per_row` pairs to a row,
// each caption on its box's right, filled row by row.
class head_grid {
public:
    // A grid of its own, added to `column` under what it holds already.
    head_grid(QVBoxLayout* column, int per_row);
    // The pairs into `grid` as it stands.
    head_grid(QGridLayout* grid, int per_row) : grid_(grid), per_row_(per_row) {}
    void add(QWidget* caption, QWidget* box);

private:
    QGridLayout* grid_;
    int per_row_;
    int row_ = 0;
    int column_ = 0;
};

// A locked box of a page of further data (delivery, customs, driver) with
// its designed caption: a text box, or a date box the focus passes over.
struct captioned_field {
    const char* name;
    QString caption;
    QLineEdit** box = nullptr;
    ui::date_box** date = nullptr;
};
// Makes the fields' boxes in their order, then their captions, the first
// named mtakmil<first_number> and counting on, into `captions`; lays them
// on `grid` in columns of `rows`, each caption on its box's right.
//
//     lay_captioned_fields(page, grid, {{"mnum_barnameh", QStringLiteral("شماره بارنامه"), &mnum_barnameh},
//                                       {"mdate_distribute", QStringLiteral("تاريخ پخش"), nullptr, &mdate_distribute}},
//                          3, mtakmil);
void lay_captioned_fields(QWidget* page, QGridLayout* grid, const std::vector<captioned_field>& fields, int rows,
                          QLabel** captions, int first_number = 1);
// The delivery data of an invoice (the purchase and the sales views), into
// these boxes: the waybill, distribution, driver, customs, distribution date
// and car.
std::vector<captioned_field> invoice_delivery_fields(QLineEdit*& mnum_barnameh, QLineEdit*& mnum_distribute,
                                                     QLineEdit*& mname_driver, QLineEdit*& mnum_gomrok,
                                                     ui::date_box*& mdate_distribute, QLineEdit*& mcar_driver);

// An invoice view's links after its marks in `marks`: the stock document's
// caption `stock_caption` with its number `msanad_stock` and button
// `SSCommand1` (its tool tip the caption's text when it shows), and the
// voucher's tracking number `MHASAB` ("سند حسابداري") with its button
// `SSCommand4`; `marks` then stands under the page's rows.
struct invoice_links {
    QLineEdit* msanad_stock = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QLineEdit* MHASAB = nullptr;
    QPushButton* SSCommand4 = nullptr;
};
invoice_links add_invoice_links(QWidget* page, QHBoxLayout* marks, QLabel* stock_caption);

// The final indicator `final`: a picture button the focus passes over,
// showing "not final" until a document shows its state.
QPushButton* final_button(QWidget* parent);

// The remarks page on `tabs`: the free text `mattach` (500 characters), and
// the picture `image_nameh` (picture `picture` of the pictures list) on its
// left.
struct remarks_boxes {
    QLineEdit* mattach = nullptr;
    QLabel* image_nameh = nullptr;
};
remarks_boxes remarks_page(QTabWidget* tabs, const QString& caption, int picture);
// A free text checked as its editing ends: a text it refuses gives its short
// notice, and the focus goes back to the box.
void check_free_text_when_left(QLineEdit* box, const browse::prompts& ask);

// The tabs under a document page's line grid: they wish for no more than
// their least height (which still shows four rows of their own grids), so
// that the line grid has the height the window has beyond the page's other
// parts.
QTabWidget* lower_tabs(QWidget* page);
// A figure under the lines: "0" until worked out, left-aligned, 1,800 twips wide.
QLabel* total_label(QWidget* parent, const char* name);
// The figures `per_row` to a row, each with its caption on its right;
// `quantity` stands beside the first row.
QGridLayout* totals_layout(QWidget* page, const std::vector<std::pair<QLabel*, const char*>>& rows, QLabel* quantity,
                           int per_row = 2);
// Runs `run` whenever the focus goes from inside one of the grids to a
// widget outside it, while the owner is whole.
using ui::when_focus_leaves;
// At every activation of `frame` the rows of `grid` become 250 twips high at
// zoom 25 and 300 at 50 or 75; other zooms leave them.
void zoom_rows_on_activation(QWidget* frame, ui::item_grid* grid);

}  // namespace viewers
