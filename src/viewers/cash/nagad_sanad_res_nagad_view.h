#pragma once

// The cash-receipt view `nagad_sanad_res_nagad_view` (" اسناد دريافت نقدي &
// نقدينگي "): one cash receipt referred to the user, on the cash document
// view (cash_money_view).

#include "viewers/cash/cash_money_view.h"

namespace viewers::cash {

class nagad_sanad_res_nagad_view : public cash_money_view {
public:
    explicit nagad_sanad_res_nagad_view(db::connection* conn = nullptr,
                                        browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    QLineEdit*& mmoney_res = money_box;
    QLineEdit*& mDOLLAR_res = dollar_box;

protected:
    std::vector<QLineEdit*> also_emptied() const override;
};

}  // namespace viewers::cash
