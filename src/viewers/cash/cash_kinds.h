#pragma once

// The four kinds of cash document the family's cash program keeps in
// `nagad_sanad` (its `no_sanad`), with what each kind fixes in the document
// and in the tables around it: its name, means of payment, amount columns,
// page kind, referral kind and the start of its rows in the cash log. Kinds
// 5 to 8 of the same table are no business of this program.

#include <QString>

namespace viewers::cash {

struct cash_kind {
    int no_sanad = 0;
    QString name;              // "دريافت نقدي"; also the kind of a voucher line's source
    QString means;             // `no`: "نقد" cash, "چک" cheque
    const char* amount_column = "";    // in the company's money; the other direction's is 0
    const char* currency_column = "";  // the currency amount ("ارز")
    int page_kind = 0;         // `no_sanad` of its pages in `pictures`
    int referral_kind = 0;     // `no` of its referrals in `dabir_auto_arja`
    QString log_text;          // the cash log's `attach` starts with it
    const char* sheet_place_column = "";    // the sheets are counted per this place
    const char* first_number_column = "";   // of nagad_setup and of nagad_bank
};

// Kind 1 cash receipt, 2 cash payment, 3 received cheques, 4 paid cheque.
const cash_kind& cash_receipt();
const cash_kind& cash_payment();
const cash_kind& cheque_receipt();
const cash_kind& cheque_payment();
// The kind of a `no_sanad`; nullptr for any other code.
const cash_kind* cash_kind_of(int no_sanad);

}  // namespace viewers::cash
