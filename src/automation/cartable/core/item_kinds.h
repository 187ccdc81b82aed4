#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace cartable {

// The kind codes of cartable items: `no` of Dabir_inbox holds the code as
// decimal text, the lists show the kind's Persian name in its place.
namespace kind {
inline constexpr int message = 0;           // "پيام": also the reply notice
inline constexpr int letter_in = 1;         // "نامه وارده"
inline constexpr int letter_out = 2;        // "نامه صادره"
inline constexpr int letter_internal = 3;   // "نامه داخلي": status "1" referral, "2" copy
inline constexpr int archive = 4;           // "بايگاني و آرشيو"
inline constexpr int workflow = 5;          // "گردش كار"
inline constexpr int fax = 6;               // "مديريت فكس"
inline constexpr int message_item = 7;      // "مديريت پيام": text in dabir_auto_payam
inline constexpr int notebook = 9;          // "دفتر يادداشت": the notebook reminder
inline constexpr int email = 10;            // "مديريت ايميل"
inline constexpr int salary_slip = 11;      // "فيش حقوق"
inline constexpr int drafted_letter = 12;   // "تحرير نامه"
inline constexpr int voucher = 13;          // "سند حسابداري"
inline constexpr int cash_receipt = 14;     // "دريافت نقدي"
inline constexpr int cash_payment = 15;     // "پرداخت نقدي"
inline constexpr int cheque_receipt = 16;   // "دريافت چک"
inline constexpr int cheque_payment = 17;   // "پرداخت چک"
inline constexpr int store_receipt = 18;    // "رسيد انبار"
inline constexpr int store_issue = 19;      // "حواله انبار"
inline constexpr int goods_request = 20;    // "درخواست کالا"
inline constexpr int purchase_invoice = 21; // "فاکتور خريد"
inline constexpr int purchase_return = 22;  // "مرجوع خريد"
inline constexpr int purchase_request = 23; // "درخواست خريد"
inline constexpr int sales_invoice = 24;    // "فاکتور فروش"
inline constexpr int sales_return = 25;     // "مرجوع فروش"
inline constexpr int customer_request = 26; // "درخواست خريد مشتري"
inline constexpr int pro_forma = 27;        // "پيش فاکتور"
inline constexpr int service_request = 28;  // "درخواست خدمات"
inline constexpr int service_sheet = 29;    // "برگه خدمات"
inline constexpr int contracts = 30;        // "قراردادها": named in the received list only
}  // namespace kind

// Which list shows a code: only the received list names kind 30.
enum class shown_in { received, other_lists };

// The Persian name of a kind code (empty for 8 and codes outside 0 to 30;
// kind 30 only in the received list).
QString kind_name(int code, shown_in list = shown_in::other_lists);
// What a list's `no` cell shows for a stored code: its name, or the stored
// text trimmed where the code names no kind there.
QString kind_shown(const QString& stored_code, shown_in list);
// The code of a name, for the kind filters and the dispatch (kind 30's name
// included); none for a text that names no kind.
std::optional<int> kind_code(const QString& name);
// The twenty-nine names of the kind filters of the answered and sent lists,
// in their order.
const QStringList& filter_kind_names();

}  // namespace cartable
