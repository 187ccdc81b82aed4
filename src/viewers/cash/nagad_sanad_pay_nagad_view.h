#pragma once

// The cash-payment view `nagad_sanad_pay_nagad_view` (" اسناد پرداخت نقدي &
// نقدينگي "): one cash payment referred to the user, on the cash document
// view (cash_money_view). Its review marks are locked, as the receipts' are.

#include "viewers/cash/cash_money_view.h"

namespace viewers::cash {

class nagad_sanad_pay_nagad_view : public cash_money_view {
public:
    explicit nagad_sanad_pay_nagad_view(db::connection* conn = nullptr,
                                        browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    QLineEdit*& mmoney_pay = money_box;
    QLineEdit*& mDOLLAR_pay = dollar_box;

protected:
    std::vector<QLineEdit*> also_emptied() const override;
};

}  // namespace viewers::cash
