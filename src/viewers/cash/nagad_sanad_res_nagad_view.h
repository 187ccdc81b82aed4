#pragma once

// The cash-receipt view `nagad_sanad_res_nagad_view` (" اسناد دريافت نقدي &
// نقدينگي "): one cash receipt referred to the user, read-only — who paid,
// how much and into which bank or cash box, its currency figures, cost
// centre, project, voucher and account finding, the invoices it settles, its
// scanned page and its referrals — and the reply to its referral.

#include "platform/db/decimal.h"
#include "viewers/cash/cash_viewer.h"

class QPlainTextEdit;

namespace viewers::cash {

class nagad_sanad_res_nagad_view : public cash_viewer {
public:
    explicit nagad_sanad_res_nagad_view(db::connection* conn = nullptr,
                                        browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    void copy_to_mem() override;
    void empty_file() override;

    QLineEdit *mbarg = nullptr, *person_list = nullptr, *mbabat = nullptr, *mmoney_res = nullptr, *bank_list = nullptr;
    QLineEdit *mDOLLAR_res = nullptr, *mdollar_change = nullptr, *mNO_DOLLAR = nullptr;
    QLineEdit *center_list = nullptr, *projeh_list = nullptr, *mfish = nullptr, *mdaftar = nullptr, *moein_list = nullptr;
    QLineEdit *mgharar = nullptr, *sorat_list = nullptr;
    QPlainTextEdit* mattach = nullptr;
    QLabel* attach = nullptr;  // the remarks picture

private:
    void build();

    // The amounts as loaded, which the boxes show grouped or plain.
    db::decimal money_res_, dollar_res_, dollar_change_;
};

}  // namespace viewers::cash
