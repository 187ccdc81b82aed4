#pragma once

// The pro-forma view `sale_sanad_pish_view`: one pro-forma invoice of the
// sales program, read-only, with its lines, additions and deductions,
// supplementary details, four sales agents and two credit places, its
// save history and referral chain, its scanned pages (the pro-forma's own
// and the request's, page by page) and the answer to its referral, the only
// thing it writes. A row of the viewer kit. Its totals are worked out
// afresh from what the two grids show, as the sales invoice's are (the
// company discounts from the current rules, the value-added tax in a second
// pass), the additions counting as they stand; the grids take edits that
// stay on the screen.

#include "viewers/kit/viewer_frame.h"
#include "viewers/proforma/proforma_document.h"
#include "viewers/totals/sales_totals.h"

class QCheckBox;
class QFrame;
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

class sale_sanad_pish_view : public viewer_frame {
public:
    explicit sale_sanad_pish_view(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                  QWidget* parent = nullptr);

    QTabWidget *SSTab1 = nullptr, *SSTab2 = nullptr;
    QLineEdit *mserial = nullptr, *person_list = nullptr, *person_sale_list = nullptr, *stock_list = nullptr,
              *center_list = nullptr, *MFACTOR = nullptr, *mrequest = nullptr, *mrequest_stock = nullptr;
    ui::date_box *MDATE = nullptr, *mhaml_pish = nullptr;
    QCheckBox *mtayid = nullptr, *mbatel = nullptr, *mcontrol_red = nullptr, *mcontrol_green = nullptr;
    QPushButton *final = nullptr, *SSCommand19 = nullptr, *SSCommand20 = nullptr, *SSCommand21 = nullptr,
                *SSCommand2 = nullptr;
    QPlainTextEdit* mattach = nullptr;
    QFrame* Picture1 = nullptr;
    QLabel* image_nameh = nullptr;
    ui::item_grid *SSDBGRID1 = nullptr, *SSDBGrid3 = nullptr;
    QLabel *sum_amount = nullptr, *sum_quantity = nullptr, *sum_takhfif_s = nullptr, *sum_takhfif = nullptr,
           *sum_sayer = nullptr, *sum_final = nullptr;
    // mtakmil1 to mtakmil10.
    QLabel* mtakmil[10] = {};
    QLineEdit *mno_pish = nullptr, *mdate_pish = nullptr, *mplace_pish = nullptr, *matabar_pish = nullptr,
              *mmoney_pish = nullptr;
    QLineEdit *person_sale_list2 = nullptr, *person_sale_list3 = nullptr, *person_sale_list4 = nullptr;
    QPlainTextEdit *person_list_atabar = nullptr, *person_sale_list_atabar = nullptr;
    page_tab* request_pages = nullptr;  // "تصوير درخواست ": the request's pages, page by page

    // What the hidden fields hold: the partners' names, codes and kinds,
    // the store's and the centre's names and codes, the final state.
    partner mperson, mperson_sale, mperson_sale2, mperson_sale3, mperson_sale4, mperson_atabar,
        mperson_sale_atabar;
    QString mstock, mstock_code, mcenter, mcenter_code;
    QString final_text = QStringLiteral("0");

    // Fills the screen from the loaded pro-forma, or the empty display when
    // none was found; then the additions, the details, the totals and the
    // histories of the serial shown.
    void swap();
    void empty_file();
    // The company discounts, the additions and the six totals from what the
    // grids hold now; after loading and whenever the focus leaves a grid.
    void compute_totals();

protected:
    qint64 shown_number() const override;
    void on_activated() override;

private:
    void build();
    QWidget* build_head(QWidget* page);
    void build_lower_tabs(QWidget* page);
    void load();
    void apply_settings(const db::row_set& settings);
    void apply_column_settings(const db::row_set& settings);
    void show_details();
    void wire_grids();
    // The agent's and the buyer's codes and the date the rules are asked with.
    totals::sales_header header() const;

    pro_forma_screen document_;
    totals::sales_labels sums_;
    bool fee_locked_ = false;
};

}  // namespace viewers::proforma
