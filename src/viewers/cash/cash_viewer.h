#pragma once

// The frame of the four cash viewers (cash receipt and payment, received
// and paid cheques) on the viewer kit: what a view of one kind is (its row
// of `cash_view`), and what the four share — the set-up rows made when
// missing, the review marks' captions and whether they may be changed, the
// document read through the family's list routine, the two settled-invoice
// grids, the document's one scanned page, the referral chain with the reply
// panel on the page "اتوماسيون / تاييد سند" (made when first shown), and the
// looks an activation sets. A view builds its own fields and provides
// copy_to_mem (fill the screen from the loaded row) and empty_file (the
// empty state):
//
//     class my_view : public cash_viewer {
//         my_view(...) : cash_viewer(cash_views::receipt(), ...) {
//             ... fields on document_layout, pages by add_inner_page(), add_invoice_grids() ...
//             finish_build();
//             load();
//         }
//     };

#include "viewers/cash/cash_document.h"
#include "viewers/cash/cash_kinds.h"
#include "viewers/kit/link_buttons.h"
#include "viewers/kit/viewer_frame.h"

#include "platform/db/row_set.h"

#include <utility>

class QBoxLayout;
class QVBoxLayout;

namespace ui {
class date_box;
class item_grid;
}

namespace viewers::cash {

// What a view may do with the two review marks.
enum class review_marks {
    locked,   // shown, never changed
    written,  // a change after the first activation is written at once
};

struct cash_view {
    const cash_kind* kind = nullptr;
    viewer_row row;
    QString document_page;      // the caption of SSTab1's first page
    bool ensures_hasab_setup = false;
    review_marks marks = review_marks::locked;
    int header_picture = 0;     // of main_form's `tasvir` (0: the view sets its own)
    bool date_passes = true;    // `mdate` passes the focus on (else it keeps it, its date checked when left)
};

// How the settled-invoice grids show a row's amount: as the number stored,
// or grouped ("###,###"). The two flags are read-only ticks either way.
enum class invoice_cells { numbers, shown };

// The rows of the four views.
const cash_view& receipt_view();         // nagad_sanad_res_nagad_view
const cash_view& payment_view();         // nagad_sanad_pay_nagad_view
const cash_view& cheque_receipt_view();  // nagad_sanad_res_check_view
const cash_view& cheque_payment_view();  // nagad_sanad_pay_check_view

class cash_viewer : public viewer_frame {
public:
    const cash_view& view() const { return view_; }
    // The loaded rows (the view's `data1`), standing on the first.
    const db::row_set& data1() const { return data1_; }
    bool document_loaded() const { return loaded_; }

    virtual void copy_to_mem() = 0;
    virtual void empty_file() = 0;

    QTabWidget *SSTab1 = nullptr, *SSTab2 = nullptr;
    QLineEdit* mserial = nullptr;
    ui::date_box* mdate = nullptr;
    QCheckBox *mbatel = nullptr, *mcontrol_red = nullptr, *mcontrol_green = nullptr;
    QPushButton* final = nullptr;
    QLineEdit* list_hasab_sanad = nullptr;
    QLabel* image_nameh = nullptr;
    ui::item_grid *SSDBGrid4 = nullptr, *SSDBGrid5 = nullptr;

protected:
    cash_viewer(const cash_view& view, db::connection* conn, browse::prompts ask, QWidget* parent);

    // The number shown; -1 while no document is loaded.
    qint64 shown_number() const override;

    // A page of SSTab2 with its layout.
    QVBoxLayout* add_inner_page(const QString& caption);
    // The sales and purchase grids SSDBGrid4 and SSDBGrid5, on `layout`
    // (each beginning with the cheque number when `cheque_first`).
    void add_invoice_grids(QWidget* page, QBoxLayout* layout, bool cheque_first = false);
    // A pair of such grids of other names.
    std::pair<ui::item_grid*, ui::item_grid*> make_invoice_grids(QWidget* page, QBoxLayout* layout,
                                                                 const char* sales, const char* purchase,
                                                                 bool cheque_first);
    // The last page of SSTab2 and the scanned-page page of SSTab1.
    void finish_build();
    // The load: set-up rows, captions, the document, copy_to_mem or
    // empty_file, the viewed log and the reply's rule.
    void load();

    // The first step of every copy_to_mem: enables `final` and fills the
    // frame's boxes (number, date, void and review marks, the voucher box:
    // empty for 0) from the loaded row.
    void show_frame_fields();
    // The settled-invoice grids and the referral chain of the shown document.
    void show_invoices(invoice_cells cells = invoice_cells::numbers);
    // Fills `grid` with `lines` of sales_rows or purchase_rows.
    static void fill_invoice_grid(ui::item_grid* grid, std::vector<QStringList> lines, invoice_cells cells,
                                  bool cheque_first);
    void show_referrals();
    // Clears and disables the grids of the empty state.
    void empty_invoice_grids();
    // The invoice grids' row height, as every activation since the first sets it.
    void fit_invoice_rows();

    // A change of `box` by the user after the first activation writes
    // `flag` of the shown document at once (write_document_flag); a failed
    // write is reported and the box shows the stored value again.
    void write_on_change(QCheckBox* box, document_flag flag);

    QWidget* document_page = nullptr;
    QVBoxLayout* document_layout = nullptr;

private:
    void activated_looks();
    // The referral chain's colours and row height, as every activation sets them.
    void chain_looks();

    const cash_view& view_;
    db::row_set data1_;
    bool loaded_ = false;
};

}  // namespace viewers::cash
