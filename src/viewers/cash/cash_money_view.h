#pragma once

// The view of one cash receipt or cash payment referred to the user,
// read-only: who paid or was paid, how much and from or into which bank or
// cash box, its currency figures, cost centre, project, voucher and account
// finding, the invoices it settles, its scanned page and its referrals, and
// the reply to its referral. The two views differ in the amount columns,
// the caption of the place, the look of the currency kind and the invoice
// cells, and in what the empty view clears.

#include "platform/db/decimal.h"
#include "viewers/cash/cash_viewer.h"

#include <vector>

class QPlainTextEdit;

namespace viewers::cash {

class cash_money_view : public cash_viewer {
public:
    void copy_to_mem() override;
    void empty_file() override;

    QLineEdit *mbarg = nullptr, *person_list = nullptr, *mbabat = nullptr, *bank_list = nullptr;
    QLineEdit *mdollar_change = nullptr, *mNO_DOLLAR = nullptr;
    QLineEdit *center_list = nullptr, *projeh_list = nullptr, *mfish = nullptr, *mdaftar = nullptr, *moein_list = nullptr;
    QLineEdit *mgharar = nullptr, *sorat_list = nullptr;
    QPlainTextEdit* mattach = nullptr;
    QLabel* attach = nullptr;  // the remarks picture

protected:
    struct shape {
        const cash_view& view;
        const char* money_box;    // of the kind's amount column
        const char* dollar_box;   // of its currency column
        const char* place_caption;
        // The currency kind through "###,###" (a number grouped, 0 empty,
        // any other text as stored) rather than as stored.
        bool groups_currency_kind = false;
        invoice_cells invoices = invoice_cells::numbers;
    };
    cash_money_view(const shape& s, db::connection* conn, browse::prompts ask, QWidget* parent);

    // The boxes of the amount and of the currency amount.
    QLineEdit *money_box = nullptr, *dollar_box = nullptr;

    // The boxes the empty view clears and disables besides the common ones.
    virtual std::vector<QLineEdit*> also_emptied() const = 0;

private:
    void build();

    const shape shape_;
    // The amounts as loaded, which the boxes show grouped or plain.
    db::decimal money_, dollar_, dollar_change_;
};

}  // namespace viewers::cash
