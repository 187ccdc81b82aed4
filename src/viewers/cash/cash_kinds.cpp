#include "viewers/cash/cash_kinds.h"

namespace viewers::cash {

const cash_kind& cash_receipt() {
    static const cash_kind k{1, QStringLiteral("دريافت نقدي"), QStringLiteral("نقد"), "money_res", "dollar_res", 2, 14,
                             QStringLiteral(" سند دريافت نقدي به شماره "), "bank", "res_nagad"};
    return k;
}

const cash_kind& cash_payment() {
    static const cash_kind k{2, QStringLiteral("پرداخت نقدي"), QStringLiteral("نقد"), "money_pay", "dollar_pay", 3, 15,
                             QStringLiteral(" سند پرداخت نقدي به شماره "), "bank", "pay_nagad"};
    return k;
}

const cash_kind& cheque_receipt() {
    static const cash_kind k{3, QStringLiteral("دريافت چک"), QStringLiteral("چک"), "money_res", "dollar_res", 4, 16,
                             QStringLiteral(" سند دريافت چک به شماره "), "pos", "res_check"};
    return k;
}

const cash_kind& cheque_payment() {
    static const cash_kind k{4, QStringLiteral("پرداخت چک"), QStringLiteral("چک"), "money_pay", "dollar_pay", 5, 17,
                             QStringLiteral(" سند پرداخت چک به شماره "), "bank", "pay_check"};
    return k;
}

const cash_kind* cash_kind_of(int no_sanad) {
    for (const cash_kind* k : {&cash_receipt(), &cash_payment(), &cheque_receipt(), &cheque_payment()})
        if (k->no_sanad == no_sanad)
            return k;
    return nullptr;
}

}  // namespace viewers::cash
