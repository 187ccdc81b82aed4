#pragma once

// The customer request view `sale_request_view`: one customer's purchase
// request of the sales program, read-only, with its lines of known parts,
// its payment and delivery details, its totals (amount less both
// discounts), its save history and referral chain, its scanned page and
// the answer to its referral, the only thing it writes. A row of the
// viewer kit.

#include "viewers/kit/viewer_frame.h"
#include "viewers/proforma/customer_request.h"
#include "viewers/totals/sales_totals.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class date_box;
class item_grid;
}

namespace viewers::proforma {

class sale_request_view : public viewer_frame {
public:
    explicit sale_request_view(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                               QWidget* parent = nullptr);

    QTabWidget *SSTab1 = nullptr, *SSTab2 = nullptr;
    QLineEdit *mserial = nullptr, *person_list = nullptr, *person_sale_list = nullptr, *mfactor = nullptr;
    QLineEdit *mtasvihe1 = nullptr, *mtasvihe2 = nullptr, *mtasvihe3 = nullptr;
    ui::date_box* MDATE = nullptr;
    QCheckBox *mtayid = nullptr, *mbatel = nullptr, *mcontrol_red = nullptr, *mcontrol_green = nullptr;
    QPushButton *final = nullptr, *SSCommand20 = nullptr, *SSCommand2 = nullptr;
    QPlainTextEdit* mattach = nullptr;
    QLabel* image_nameh = nullptr;
    ui::item_grid* SSDBGRID1 = nullptr;
    QLabel *sum_quantity = nullptr, *sum_amount = nullptr, *sum_takhfif_s = nullptr, *sum_takhfif = nullptr,
           *sum_final = nullptr;

    // What the hidden fields hold: the buyer's and the agent's names, codes
    // and kinds.
    partner mperson, mperson_sale;

    // Fills the screen from the loaded request, or the empty display when
    // none was found; then the totals and the histories of the serial shown.
    void swap();
    void empty_file();
    // The company discounts and the five totals from what the grid holds
    // now; whenever the focus leaves it.
    void compute_totals();

protected:
    qint64 shown_number() const override;

private:
    void build();
    void load();
    void apply_settings(const db::row_set& settings);
    void show_totals(const totals::sales_totals& t);
    // The agent's and the buyer's codes and the date the rules are asked with.
    totals::sales_header header() const;

    request_screen request_;
    totals::sales_labels sums_;
    bool fee_locked_ = false;
};

}  // namespace viewers::proforma
