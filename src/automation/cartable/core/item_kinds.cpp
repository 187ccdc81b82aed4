/*
 * Translates between stored kind codes and their Persian names over one table indexed by code.
 * kind_name and kind_shown go from code to name, kind_code searches the same table backwards, and
 * filter_kind_names draws its entries through kind_name. Both tables are built on first use and
 * not changed afterwards.
 */
#include "automation/cartable/core/item_kinds.h"

#include <array>

namespace cartable {

namespace {

// The kind table, written once: code to the name every list shows. Code 8
// has no name; the letters are those the other programs of the family store.
const std::array<QString, 31>& names() {
    // A name's position is its code, so the empty entry at 8 has to stay: without it the notebook
    // would slide from 9 to 8 and the later names with it. The spelling matters too, because
    // kind_code compares exactly and the entries use two forms of kaf, one in the fax name and
    // another in the cheque names.
    static const std::array<QString, 31> table = {
        QStringLiteral("پيام"),
        QStringLiteral("نامه وارده"),
        QStringLiteral("نامه صادره"),
        QStringLiteral("نامه داخلي"),
        QStringLiteral("بايگاني و آرشيو"),
        QStringLiteral("گردش كار"),
        QStringLiteral("مديريت فكس"),
        QStringLiteral("مديريت پيام"),
        QString(),
        QStringLiteral("دفتر يادداشت"),
        QStringLiteral("مديريت ايميل"),
        QStringLiteral("فيش حقوق"),
        QStringLiteral("تحرير نامه"),
        QStringLiteral("سند حسابداري"),
        QStringLiteral("دريافت نقدي"),
        QStringLiteral("پرداخت نقدي"),
        QStringLiteral("دريافت چک"),
        QStringLiteral("پرداخت چک"),
        QStringLiteral("رسيد انبار"),
        QStringLiteral("حواله انبار"),
        QStringLiteral("درخواست کالا"),
        QStringLiteral("فاکتور خريد"),
        QStringLiteral("مرجوع خريد"),
        QStringLiteral("درخواست خريد"),
        QStringLiteral("فاکتور فروش"),
        QStringLiteral("مرجوع فروش"),
        QStringLiteral("درخواست خريد مشتري"),
        QStringLiteral("پيش فاکتور"),
        QStringLiteral("درخواست خدمات"),
        QStringLiteral("برگه خدمات"),
        QStringLiteral("قراردادها"),
    };
    return table;
}

}  // namespace

QString kind_name(int code, shown_in list) {
    // The range is tested before indexing, since the array's operator[] does not check it.
    if (code < 0 || code > kind::contracts)
        return {};
    if (code == kind::contracts && list != shown_in::received)
        return {};
    return names()[static_cast<std::size_t>(code)];
}

QString kind_shown(const QString& stored_code, shown_in list) {
    const QString code = stored_code.trimmed();
    bool digits = !code.isEmpty();
    for (const QChar c : code)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // Only one or two plain digits are converted, so signs and longer numbers stay text. " 5 "
    // gives the name of kind 5, while "8", "31" and "-1" come back as they are.
    if (digits && code.size() <= 2) {
        const QString name = kind_name(code.toInt(), list);
        if (!name.isEmpty())
            return name;
    }
    return code;
}

std::optional<int> kind_code(const QString& name) {
    const QString wanted = name.trimmed();
    // An empty text would otherwise match the nameless entry and return 8.
    if (wanted.isEmpty())
        return std::nullopt;
    for (int code = 0; code <= kind::contracts; ++code)
        if (names()[static_cast<std::size_t>(code)] == wanted)
            return code;
    return std::nullopt;
}

// The calls rely on kind_name's default list, where kind 30 has no name; adding contracts in the
// same way would put an empty entry into the filter.
const QStringList& filter_kind_names() {
    static const QStringList list = {
        kind_name(kind::letter_in),        kind_name(kind::letter_out),      kind_name(kind::letter_internal),
        kind_name(kind::archive),          kind_name(kind::workflow),        kind_name(kind::fax),
        kind_name(kind::email),            kind_name(kind::message_item),    kind_name(kind::drafted_letter),
        kind_name(kind::salary_slip),      kind_name(kind::message),         kind_name(kind::notebook),
        kind_name(kind::voucher),          kind_name(kind::cash_receipt),    kind_name(kind::cash_payment),
        kind_name(kind::cheque_receipt),   kind_name(kind::cheque_payment),  kind_name(kind::store_receipt),
        kind_name(kind::store_issue),      kind_name(kind::goods_request),   kind_name(kind::purchase_invoice),
        kind_name(kind::purchase_return),  kind_name(kind::purchase_request), kind_name(kind::sales_invoice),
        kind_name(kind::sales_return),     kind_name(kind::customer_request), kind_name(kind::pro_forma),
        kind_name(kind::service_request),  kind_name(kind::service_sheet),
    };
    return list;
}

}  // namespace cartable
