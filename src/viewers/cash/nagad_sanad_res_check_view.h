#pragma once

// The received-cheque view `nagad_sanad_res_check_view` ("اسناد دريافت چک &
// نقدينگي "): one document of received cheques referred to the user,
// read-only — its header and delivery place, one line per cheque with its
// state, holder and transferee, the total, the state history of the current
// cheque with a button to each state's voucher, the invoices of the payer
// and of the transferees, its scanned page and its referrals — and the reply
// to its referral. Typed cells and deleted lines stay on the screen.

#include "viewers/cash/cash_viewer.h"
#include "viewers/cash/received_cheque.h"

#include "platform/db/decimal.h"

#include <array>
#include <vector>

class QTabWidget;

namespace viewers {
class lazy_page;
}

namespace viewers::cash {

class nagad_sanad_res_check_view : public cash_viewer {
public:
    explicit nagad_sanad_res_check_view(db::connection* conn = nullptr,
                                        browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    void copy_to_mem() override;
    void empty_file() override;

    // Shows the history of the cheque `number`.
    void show_history(const QString& number);

    QLineEdit *mbarg = nullptr, *person_list = nullptr, *mbabat = nullptr, *moein_list = nullptr,
              *moein_list_vagozar = nullptr, *pos_list = nullptr;
    QLineEdit *mgharar = nullptr, *sorat_list = nullptr, *center_list = nullptr, *projeh_list = nullptr;
    QLineEdit *mdollar_res = nullptr, *mdollar_change = nullptr, *mNO_DOLLAR = nullptr;
    QLineEdit *mperson = nullptr, *mperson_code = nullptr, *mno_person = nullptr, *mcenter = nullptr,
              *mcenter_code = nullptr, *mprojeh = nullptr, *mprojeh_code = nullptr, *msorat = nullptr,
              *mpos = nullptr, *mpos_code = nullptr;
    QLabel* sum_money = nullptr;
    QLabel* image1 = nullptr;
    QTabWidget* SSTab3 = nullptr;
    ui::item_grid *SSDBGrid1 = nullptr, *SSDBGrid2 = nullptr, *SSDBGrid7 = nullptr, *SSDBGrid8 = nullptr;

private:
    void build();
    void build_cheque_grid(QWidget* page);
    void build_history_grid(QWidget* page);
    // The current cheque's history rows, kept for SSDBGrid2 until its page
    // is first shown.
    void show_history_rows(std::vector<QStringList> rows);
    void show_cheque_invoices();
    // Fills each invoice grid made since the load from what the load read
    // (cleared and locked for the empty view); a grid is filled once.
    void show_invoice_grids();
    void recompute_total();
    void open_voucher(int row);

    lazy_page* history_page_ = nullptr;
    bank_accounts accounts_;
    // What the invoice grids SSDBGrid4, 5, 7 and 8 show (the payer's
    // invoices in the first two, the transferees' in the others), kept for
    // their pages until these are first shown.
    QStringList cheque_numbers_;
    std::vector<QStringList> history_rows_;
    std::vector<settled_invoice> payer_invoices_, transferee_invoices_;
    std::array<bool, 4> shown_invoices_ = {};
    db::decimal dollar_res_, dollar_change_;
};

}  // namespace viewers::cash
