#pragma once

// The accounting voucher viewer `hasab_sanad_view`: one voucher of the
// accounting program, read-only, found by its tracking number (`paygir`):
// its head, its lines with the totals and the balance, the names behind the
// current line's codes, the numbers of the documents the line came from
// with buttons that open them, the referral chain, the save history and the
// scanned pages; the reply to its referral is the only thing it writes. A
// row of the viewer kit.

#include "viewers/accounting/voucher_document.h"
#include "viewers/kit/link_buttons.h"
#include "viewers/kit/viewer_frame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class date_box;
class item_grid;
}

namespace viewers::accounting {

viewer_row voucher_viewer_row();

class voucher_viewer : public viewer_frame {
public:
    explicit voucher_viewer(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                            QWidget* parent = nullptr);

    QTabWidget *SSTab1 = nullptr, *SSTab2 = nullptr;
    QLineEdit *mserial = nullptr, *mpaygir = nullptr, *mradif_date = nullptr, *mcopy = nullptr, *mstation = nullptr;
    ui::date_box *MDATE = nullptr, *mdate_ataf = nullptr;
    QCheckBox *mcontrol_red = nullptr, *mcontrol_green = nullptr;
    QPushButton* final = nullptr;
    QLineEdit *mattach = nullptr, *mnumber_ataf = nullptr, *mdesc_ataf = nullptr;
    ui::item_grid* SSDBGRID1 = nullptr;
    QLabel *sum_debit = nullptr, *sum_credit = nullptr, *mandeh = nullptr, *con_mandeh = nullptr;
    QLineEdit* Text4 = nullptr;
    QPushButton* mcon_hasab = nullptr;
    // The current line's names.
    QLineEdit *colname = nullptr, *moeinname = nullptr, *tafname = nullptr, *centername = nullptr,
              *projehname = nullptr, *Text1 = nullptr;
    // The current line's source documents.
    QLineEdit *MKHARID = nullptr, *MSALE = nullptr, *MANBAR = nullptr, *MNO_ANBAR = nullptr, *MNAGAD = nullptr,
              *MNO_NAGAD = nullptr, *MCHECK = nullptr, *MGHARAR = nullptr, *mno_kharid = nullptr;
    QLabel *Label_kharid = nullptr, *Label_forosh = nullptr, *Label_anbar = nullptr, *Label_nagad = nullptr;
    QPushButton *SSCommand9 = nullptr, *SSCommand3 = nullptr, *SSCommand12 = nullptr, *SSCommand10 = nullptr,
                *SSCommand11 = nullptr, *SSCommand2 = nullptr;
    QString final_text = QStringLiteral("0");
    QString voucher_date = QStringLiteral("    /  /  ");
    // Empty or "0": names shown; "1": codes shown.
    QString names_or_codes;

    void swap(int = 0);
    void empty_file();
    // The current line's panels, as a change of the current row runs it.
    void show_current_line();
    // The totals from the cells, as the grid's loss of the focus runs it.
    void total_cells();
    // The press of mcon_hasab.
    void switch_names_and_codes();

    // The three link buttons' rules, as the current labels choose them.
    link_rule purchase_link() const;
    link_rule sales_link() const;
    link_rule store_link() const;

protected:
    qint64 shown_number() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void build_lower_tabs(QWidget* page);
    void load();
    void show_names();
    void press(const link_rule& rule, const QLineEdit* box);
    void show_totals(const balance& b);

    voucher_screen document_;
    page_tab* voucher_pages_ = nullptr;
};

}  // namespace viewers::accounting
