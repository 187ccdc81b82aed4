#include "production_reports/costs/unabsorbed_costs.h"

#include "platform/db/connection.h"
#include "platform/ui/date_box.h"
#include "production/costing/cost_elements.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QComboBox>

namespace production_reports {

namespace {

const QString form_name = QStringLiteral("tolid_anheraf_expense");

// The range the boxes open with: from the first card's year "/01/01" to the
// last card's year "/01/31"; the first month of an empty year without cards.
std::pair<QString, QString> opening_range(db::connection& conn) {
    const card_range cards = tolid_max_min_date(conn, startup::login_state().active_company);
    const QString from = cards.min_date.value_or(calendar::empty_date);
    const QString to = cards.max_date.value_or(calendar::empty_date);
    return {from.left(5) + QStringLiteral("01/01"), to.left(5) + QStringLiteral("01/31")};
}

// Without a month picked, the calculation covers the fiscal year up to the
// 29th of its last month, and the boxes keep that range.
void fiscal_year_without_month(ui::report_form& form) {
    if (!form.list(QStringLiteral("mah"))->currentText().trimmed().isEmpty())
        return;
    const QString year = startup::login_state().fiscal_year;
    form.date(QStringLiteral("mdate1"))->set_date_text(year + QStringLiteral("/01/01"));
    form.date(QStringLiteral("mdate2"))->set_date_text(year + QStringLiteral("/12/29"));
}

// Each account under the unabsorbed purpose with its balance over the final
// vouchers of the range; the unabsorbed share is its percentage, fixed at 0,
// of that balance.
ui::report_results unabsorbed(const ui::report_filters& f, db::connection& conn) {
    const int co = startup::login_state().active_company;
    const QString account =
        conn.sql().concat({QStringLiteral("r.number3"), QStringLiteral("'/'"), QStringLiteral("r.number4")});
    // The balances are summed once per account over the range's vouchers and
    // joined, not summed again over every voucher for each account.
    return {conn.query(
        QStringLiteral("SELECT 0 AS mandeh, 0 AS tolid, coalesce(V.balance, 0) AS tolid_month, h.name AS part_name "
                       "FROM hasab_finding x JOIN hasab_hasab h ON h.number = x.moein LEFT JOIN (SELECT ") +
            account +
            QStringLiteral(" AS number, sum(r.debit - r.credit) AS balance FROM hasab_sanad_radif r JOIN hasab_sanad s "
                           "ON s.serial = r.serial AND s.company = r.company WHERE s.final = '1' AND s.company = ? "
                           "AND r.company = ? AND s.date BETWEEN ? AND ? GROUP BY ") +
            account +
            QStringLiteral(") V ON V.number = h.number "
                           "WHERE x.no_sanad = ? AND x.company = ? AND h.company = ? ORDER BY ") +
            conn.sql().code(QStringLiteral("h.number")),
        {co, co, f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2")), production::unabsorbed_purpose,
         co, co})};
}

}  // namespace

ui::report_declaration unabsorbed_costs_declaration() {
    ui::report_declaration d;
    d.name = form_name;
    d.caption = QStringLiteral("گزارش هزينه هاي جذب نشده & توليد ");
    ui::filter_spec dates = ui::date_range();
    dates.hidden = true;
    dates.validated = false;
    d.filters = {dates, ui::month_picker(same_year_month, false)};
    d.default_dates = opening_range;
    d.before_calculation = fiscal_year_without_month;
    ui::grid_spec g;
    g.columns = {{QStringLiteral("mandeh"), QStringLiteral("هزينه هاي جذب نشده"), 1800},
                 {QStringLiteral("tolid"), QStringLiteral("درصد"), 800},
                 {QStringLiteral("tolid_month"), QStringLiteral("کل هزينه جذب شده"), 1800},
                 {QStringLiteral("part_name"), QStringLiteral("نام حساب"), 3500}};
    ui::total_spec share{QStringLiteral("mandeh"), QStringLiteral("sum_mandeh"), QStringLiteral("###,###")};
    ui::total_spec percent{QStringLiteral("tolid"), QStringLiteral("sum_tolid"), QStringLiteral("0")};
    ui::total_spec balance{QStringLiteral("tolid_month"), QStringLiteral("sum_tolid_month"), QStringLiteral("###,###")};
    for (ui::total_spec* t : {&share, &percent, &balance})
        t->format_empty = true;
    g.totals = {share, percent, balance};
    d.grids = {g};
    d.compute = unabsorbed;
    return d;
}

void register_unabsorbed_costs() {
    register_report_form(form_name, unabsorbed_costs_declaration);
}

}  // namespace production_reports
