/*
 * Keeps one row per kind code that says how an item is opened: the form, the test that its
 * document exists and the notice for when it does not. The first access through rows() fills in
 * the standard rows, and register_item_kind then replaces rows one code at a time. The lookups
 * return pointers into this shared map, and form_of settles the form for a particular item.
 */
#include "automation/cartable/core/item_registry.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/item_kinds.h"
#include "platform/db/connection.h"

#include <map>

namespace cartable {

namespace {

// The bare map, without the filling step. put() and fill_standard_rows() have to use this one:
// calling rows() while its static is still being initialised would re-enter that initialisation,
// which C++ leaves undefined.
std::map<int, item_kind>& raw_rows() {
    static std::map<int, item_kind> registry;
    return registry;
}

// A row without a name takes the one of the received list, the only list that names kind 30. A row
// already stored under the same code is overwritten.
void put(item_kind row) {
    if (row.name.isEmpty())
        row.name = kind_name(row.code, shown_in::received);
    raw_rows()[row.code] = std::move(row);
}

void fill_standard_rows();

// The registry, holding the standard rows from its first use, so an area's
// registration replaces them whatever the order of start-up.
std::map<int, item_kind>& rows() {
    // The comma expression runs the fill for its effect and yields true. As a static it runs once,
    // so later calls do not write the standard rows over registered ones.
    static const bool filled = (fill_standard_rows(), true);
    (void)filled;
    return raw_rows();
}

using to_show = startup::records_to_show;

// The common shape of rows whose document has its own viewer. entry is a pointer to member: it
// names a field of records_to_show without needing an object yet. The label set here is a default
// that a caller may change before put().
item_kind viewer(int code, existence_test test, const QString& missing, double to_show::*entry, const QString& form) {
    item_kind row;
    row.code = code;
    row.how = opening::viewer;
    row.exists = std::move(test);
    row.missing_notice = missing;
    row.label = QStringLiteral(" شماره سريال ");
    row.entry = entry;
    row.form = form;
    return row;
}

item_kind view(int code, const QString& form) {
    item_kind row;
    row.code = code;
    row.how = opening::view;
    row.form = form;
    return row;
}

}  // namespace

void register_item_kind(item_kind row) {
    // Makes sure the standard fill is already done; if it ran after this registration it would
    // overwrite the new row.
    rows();
    // A form is registered here only when the row brings both a maker and a fixed form name; a row
    // that has just form_for registers none. put() comes last because it moves the row away.
    if (row.make && !row.form.isEmpty())
        startup::register_form(row.form, row.how == opening::viewer ? startup::form_kind::child : startup::form_kind::modal,
                               row.make);
    put(std::move(row));
}

// The pointer stays valid while other kinds are registered, because std::map does not move its
// nodes. Registering the same code changes the row behind it, and register_standard_kinds() leaves
// it dangling.
const item_kind* find_item_kind(int code) {
    const auto it = rows().find(code);
    return it == rows().end() ? nullptr : &it->second;
}

// The map is ordered by code, so if two rows bear the same name the lower code is found. Empty
// text is turned away because a row registered for a nameless code such as 8 would match it.
const item_kind* find_item_kind(const QString& name) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    for (const auto& [code, row] : rows())
        if (row.name == wanted)
            return &row;
    return nullptr;
}

// form_for takes precedence over the fixed form and may return an empty string, so a caller has to
// expect an item without a form.
QString form_of(const item_kind& row, const current_item& item) {
    return row.form_for ? row.form_for(item) : row.form;
}

// The condition must hold exactly one placeholder, for the number, as company is bound first. With
// sale_book and "no_sanad = 1 AND serial = ?" the query is SELECT 1 FROM sale_book WHERE company =
// ? AND no_sanad = 1 AND serial = ? LIMIT 1. The lambda keeps its own copy of the statement
// because it outlives this call.
existence_test row_exists(const QString& table, const QString& condition) {
    const QString statement =
        QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE company = ? AND ") + condition;
    return [statement](db::connection& conn, int company, qint64 number) {
        return conn.query(statement + QStringLiteral(" LIMIT 1"), {company, number}).record_count() > 0;
    };
}

void register_standard_kinds() {
    // Uses up the one-time fill before clearing, so that it cannot run again at a later access on
    // top of what is set here. Clearing also drops the rows that other areas registered.
    rows();
    raw_rows().clear();
    fill_standard_rows();
}

namespace {

// Gives a row to each code declared in the kind namespace; 8 is not among them, so looking it up
// yields nullptr. The helpers' rows are adjusted before put(), which stores a copy.
void fill_standard_rows() {
    for (int code : {kind::message, kind::message_item}) {
        item_kind row;
        row.code = code;
        row.how = opening::message;
        row.form = QStringLiteral("dabir_auto_sanad_payam");
        put(row);
    }
    {
        item_kind row;
        row.code = kind::notebook;
        row.how = opening::notebook;
        // The document buttons open nothing for a reminder.
        row.opens_from_lookback = false;
        put(row);
    }
    put(view(kind::letter_in, QStringLiteral("dabir_auto_sanad_nameh_in")));
    put(view(kind::letter_out, QStringLiteral("dabir_auto_sanad_nameh_out")));
    {
        item_kind row = view(kind::letter_internal, {});
        // The status decides between the referral and the copy form: "1 " is trimmed and opens the
        // referral, while an empty or different status gives no form.
        row.form_for = [](const current_item& item) {
            const QString status = item.status.trimmed();
            if (status == QLatin1String("1"))
                return QStringLiteral("dabir_auto_sanad_nameh_int_arja");
            if (status == QLatin1String("2"))
                return QStringLiteral("dabir_auto_sanad_nameh_int_copy");
            return QString();
        };
        put(row);
    }
    put(view(kind::archive, QStringLiteral("dabir_auto_sanad_baygan")));
    put(view(kind::workflow, QStringLiteral("dabir_auto_sanad_car")));
    put(view(kind::fax, QStringLiteral("dabir_auto_sanad_fax")));
    put(view(kind::email, QStringLiteral("dabir_auto_sanad_email")));
    put(view(kind::salary_slip, QStringLiteral("dabir_auto_sanad_fish")));
    put(view(kind::drafted_letter, QStringLiteral("dabir_auto_sanad_nameh")));

    {
        // Vouchers are looked up by paygir instead of serial, which is why the label is replaced
        // as well.
        item_kind row = viewer(kind::voucher, row_exists(QStringLiteral("hasab_sanad"), QStringLiteral("paygir = ?")),
                               QStringLiteral(" اين شماره پيگيري سند حسابداري وجود ندارد "),
                               &to_show::hasab_sanad_to_show, QStringLiteral("hasab_sanad_view"));
        row.label = QStringLiteral(" شماره پيگيري ");
        put(row);
    }
    // The four cash and cheque kinds share one table and differ by no_sanad, 1 to 4. Without that
    // condition a receipt's number would also be found by a payment with the same serial.
    const QString nagad = QStringLiteral("nagad_sanad");
    put(viewer(kind::cash_receipt, row_exists(nagad, QStringLiteral("no_sanad = 1 AND serial = ?")),
                              QStringLiteral(" اين شماره سريال دريافت نقدي وجود ندارد "), &to_show::res_nagad_to_show,
                              QStringLiteral("nagad_sanad_res_nagad_view")));
    put(viewer(kind::cash_payment, row_exists(nagad, QStringLiteral("no_sanad = 2 AND serial = ?")),
                              QStringLiteral(" اين شماره سريال پرداخت نقدي وجود ندارد "), &to_show::pay_nagad_to_show,
                              QStringLiteral("nagad_sanad_pay_nagad_view")));
    put(viewer(kind::cheque_receipt, row_exists(nagad, QStringLiteral("no_sanad = 3 AND serial = ?")),
                              QStringLiteral(" اين شماره سريال دريافت چک وجود ندارد "), &to_show::res_check_to_show,
                              QStringLiteral("nagad_sanad_res_check_view")));
    put(viewer(kind::cheque_payment, row_exists(nagad, QStringLiteral("no_sanad = 4 AND serial = ?")),
                              QStringLiteral(" اين شماره سريال پرداخت چک وجود ندارد "), &to_show::pay_check_to_show,
                              QStringLiteral("nagad_sanad_pay_check_view")));
    const QString stock = QStringLiteral("stock_book");
    put(viewer(kind::store_receipt, row_exists(stock, QStringLiteral("no_sanad = 1 AND serial = ?")),
                              QStringLiteral(" اين شماره سريال رسيد انبار وجود ندارد "), &to_show::resid_to_show,
                              QStringLiteral("stock_resid_view")));
    put(viewer(kind::store_issue, row_exists(stock, QStringLiteral("no_sanad = 2 AND serial = ?")),
                              QStringLiteral(" اين شماره سريال حواله وجود ندارد "), &to_show::haval_to_show,
                              QStringLiteral("stock_haval_view")));
    {
        item_kind row = viewer(kind::goods_request, row_exists(QStringLiteral("stock_request"), QStringLiteral("serial = ?")),
                               QStringLiteral(" اين شماره سريال درخواست وجود ندارد "),
                               &to_show::stock_request_to_show, QStringLiteral("stock_request_view"));
        row.opens_from_lookback = false;
        put(row);
    }
    // Purchases, sales and pro formas share this table, again told apart by no_sanad. Each kind of
    // return covers two values, 6 and 8 for purchases, 5 and 7 for sales, and uses the same
    // records_to_show field as its invoice.
    const QString sale = QStringLiteral("sale_book");
    put(viewer(kind::purchase_invoice, row_exists(sale, QStringLiteral("no_sanad = 2 AND serial = ?")),
                              QStringLiteral(" اين شماره سريال خريد وجود ندارد "), &to_show::kharid_sanad_to_show,
                              QStringLiteral("kharid_sanad_view")));
    put(viewer(kind::purchase_return,
                              row_exists(sale, QStringLiteral("no_sanad IN (6, 8) AND serial = ?")),
                              QStringLiteral(" اين شماره سريال مرجوع خريد وجود ندارد "), &to_show::kharid_sanad_to_show,
                              QStringLiteral("kharid_return_view")));
    {
        item_kind row =
            viewer(kind::purchase_request, row_exists(QStringLiteral("kharid_request"), QStringLiteral("serial = ?")),
                   QStringLiteral(" اين شماره سريال درخواست خريد وجود ندارد "), &to_show::kharid_request_to_show,
                   QStringLiteral("kharid_request_view"));
        row.opens_from_lookback = false;
        put(row);
    }
    put(viewer(kind::sales_invoice, row_exists(sale, QStringLiteral("no_sanad = 1 AND serial = ?")),
                              QStringLiteral(" اين شماره سريال فروش وجود ندارد "), &to_show::sale_sanad_to_show,
                              QStringLiteral("sale_sanad_view")));
    put(viewer(kind::sales_return, row_exists(sale, QStringLiteral("no_sanad IN (5, 7) AND serial = ?")),
                              QStringLiteral(" اين شماره سريال مرجوع فروش وجود ندارد "), &to_show::sale_sanad_to_show,
                              QStringLiteral("sale_return_view")));
    put(viewer(kind::customer_request,
                              row_exists(QStringLiteral("sale_request"), QStringLiteral("serial = ?")),
                              QStringLiteral(" اين شماره سريال درخواست خريد مشتري وجود ندارد "),
                              &to_show::sale_request_to_show, QStringLiteral("sale_request_view")));
    put(viewer(kind::pro_forma, row_exists(sale, QStringLiteral("no_sanad = 3 AND serial = ?")),
                              QStringLiteral(" اين شماره سريال پيش فروش وجود ندارد "), &to_show::pish_sanad_to_show,
                              QStringLiteral("sale_sanad_pish_view")));
    // These kinds open nothing, yet they have rows so that a lookup by code or name finds them and
    // can tell them from an unknown kind.
    for (int code : {kind::service_request, kind::service_sheet, kind::contracts}) {
        item_kind row;
        row.code = code;
        row.how = opening::nothing;
        row.opens_from_lookback = false;
        put(row);
    }
}

}  // namespace

}  // namespace cartable
