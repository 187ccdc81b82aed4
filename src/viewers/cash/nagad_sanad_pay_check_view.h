#pragma once

// The paid-cheque view `nagad_sanad_pay_check_view` ("اسناد پرداخت چك &
// نقدينگي "): one paid cheque referred to the user — the cheque with its
// payee, due date, number, amount and account, its fate at the bank (cashed
// or returned, with the date, statement and voucher), its currency figures,
// the invoices it settles, its scanned page and its referrals — and the
// reply to its referral. Of the document the user changes only the
// handed-over mark "تحويل شده" and the two review marks, each written at
// once with the cash log's row; whatever else is ticked or typed stays on
// the screen.

#include "platform/db/decimal.h"
#include "viewers/cash/cash_viewer.h"

class QGroupBox;
class QPlainTextEdit;

namespace viewers::cash {

class nagad_sanad_pay_check_view : public cash_viewer {
public:
    explicit nagad_sanad_pay_check_view(db::connection* conn = nullptr,
                                        browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    void copy_to_mem() override;
    void empty_file() override;

    QGroupBox *SSFrame5 = nullptr, *SSFrame6 = nullptr;  // the cheque, its cashing
    QLineEdit *mbarg = nullptr, *person_list = nullptr, *mbabat = nullptr, *mnumber_check = nullptr,
              *mmoney_pay = nullptr, *bank_list = nullptr;
    ui::date_box *mresead_date = nullptr, *mvosol_date = nullptr;
    QCheckBox *mhamel = nullptr, *mvosol = nullptr, *mreturn = nullptr, *mtahvil = nullptr, *mother = nullptr;
    QLineEdit *msorat_bank = nullptr, *list_hasab_sanad1 = nullptr;
    QLineEdit *mNO_DOLLAR = nullptr, *mdollar_change = nullptr, *mdollar_pay = nullptr, *moein_list = nullptr,
              *mdaftar = nullptr;
    QPlainTextEdit* mattach = nullptr;
    QLabel* attach = nullptr;  // the remarks picture
    QLineEdit *sorat_list = nullptr, *center_list = nullptr, *mgharar = nullptr, *projeh_list = nullptr;
    // The codes and names behind the shown ones.
    QLineEdit *mperson_code = nullptr, *MPERSON = nullptr, *mno_person = nullptr, *mbank_code = nullptr,
              *MBANK = nullptr, *msorat = nullptr, *MCENTER = nullptr, *mcenter_code = nullptr, *MPROJEH = nullptr,
              *mprojeh_code = nullptr;

private:
    void build();
    void build_cheque_frames();
    void build_pages();

    // The amounts as loaded, which the boxes show grouped or plain.
    db::decimal money_pay_, dollar_pay_, dollar_change_;
};

}  // namespace viewers::cash
