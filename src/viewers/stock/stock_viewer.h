#pragma once

// The store receipt viewer `stock_resid_view` and the store issue viewer
// `stock_haval_view`: one store document, read-only, with its lines and item
// serials, review marks, scanned pages, save and referral histories and the
// links to its reference document, production card and invoice; the reply
// to its referral is the only thing it writes. Both are rows of the viewer
// kit; the window is one class told which of the two it is.

#include "viewers/kit/link_buttons.h"
#include "viewers/kit/viewer_frame.h"
#include "viewers/stock/stock_document.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class date_box;
class item_grid;
}

namespace viewers::stock {

enum class store_document { receipt, issue };

// The kit's row of each viewer.
viewer_row viewer_row_of(store_document which);

class stock_viewer : public viewer_frame {
public:
    stock_viewer(store_document which, db::connection* conn = nullptr,
                 browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    QTabWidget *SSTab1 = nullptr, *SSTab2 = nullptr;
    QLineEdit *mserial = nullptr, *stock_list = nullptr, *mstock = nullptr, *mstock_code = nullptr;
    QLineEdit *person_list = nullptr, *mperson = nullptr, *mperson_code = nullptr, *mno_person = nullptr;
    QLineEdit *MIN_OUT = nullptr, *M_IN_OUT = nullptr, *mstation = nullptr, *m_station = nullptr;
    QLineEdit *mbarg = nullptr, *mataf = nullptr, *mtolid = nullptr, *mkharid_forosh = nullptr,
              *mno_kharid_forosh = nullptr;
    QLineEdit* mattach = nullptr;
    QLineEdit *mnum_distribute = nullptr, *mnum_gomrok = nullptr, *mcar_driver = nullptr, *mnum_barnameh = nullptr,
              *mname_driver = nullptr, *mno_car = nullptr, *mname_barnameh = nullptr;
    ui::date_box *MDATE = nullptr, *mdate_distribute = nullptr;
    QCheckBox *mbatel = nullptr, *MASLAH = nullptr, *mcontrol_red = nullptr, *mcontrol_green = nullptr;
    QPushButton* final = nullptr;
    QLabel *Label_person = nullptr, *Label_kharid_forosh = nullptr, *sum_quantity = nullptr, *image_nameh = nullptr;
    QLabel* mtakmil[8] = {};
    QPushButton *SSCommand8 = nullptr, *SSCommand4 = nullptr, *SSCommand1 = nullptr;
    ui::item_grid* SSDBGRID1 = nullptr;
    QString final_text = QStringLiteral("0");  // the loaded `final`

    // Fills the screen from the loaded document; the empty screen when none.
    void swap(int = 0);
    void empty_file();

    // The three link buttons' rules (the invoice's by `mno_kharid_forosh`).
    link_rule reference_link() const;
    link_rule card_link() const;
    link_rule invoice_link() const;

protected:
    qint64 shown_number() const override;

private:
    void build();
    void load();
    void apply_settings_captions(const db::row_set& settings);
    void apply_settings_columns(const db::row_set& settings);
    void wire_line_grid();
    void press(const link_rule& rule, const QLineEdit* box);

    store_document which_;
    const stock_kind& kind_;
    stock_screen document_;
};

}  // namespace viewers::stock
