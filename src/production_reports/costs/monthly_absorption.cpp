/*
 * Spreads the ledger's cost lines over the twelve months, with one row per cost kind or one per
 * account; the monthly_absorption value chooses between them. selected_lines builds the shared
 * condition with its bound values, month_columns the shared sums, and by_kind or by_account joins
 * them into a query. The names made by month(n), together with sum_end, then link the result to
 * the grid, the year label and the two-line print columns. Registration runs once over both
 * variants and fills the centre and project captions at printing.
 */
#include "production_reports/costs/monthly_absorption.h"

#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "platform/text/persian_date.h"
#include "production/costing/cost_elements.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "production/reporting/row_figures.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

namespace production_reports {

namespace {

int company() { return startup::login_state().active_company; }

const QString money = QStringLiteral("###,###");

// Gives month1 to month12. The same name serves as SQL alias, result field, grid column and print
// field, so it is made in this one place.
QString month(int n) { return QStringLiteral("month%1").arg(n); }

// The cost kinds in the order of the rows: account-finding purpose and row name.
constexpr std::pair<int, const char*> cost_kinds[] = {
    {7, "هزينه هاي عملياتي"}, {8, "هزينه هاي سربار"},       {10, "هزينه هاي استهلاك"},
    {11, "هزينه هاي ساير"},   {9, "هزينه هاي مالي و اداري"}, {6, "هزينه مواد"},
};

// The production centres (list 3) with their names, by name.
db::row_set production_centres(db::connection& conn) {
    // Both tables are held to the company; otherwise a centre's name could come from another
    // company's centre with the same code.
    return conn.query(QStringLiteral("SELECT c.center_code, c.center_name FROM center_list_tolid l "
                                     "JOIN center c ON c.center_code = l.center "
                                     "WHERE l.no = 3 AND l.company = ? AND c.company = ? ORDER BY ") +
                          conn.sql().code(QStringLiteral("c.center_name")),
                      {company(), company()});
}

db::row_set projects(db::connection& conn) { return main_window::current_list(conn, QStringLiteral("list_projeh")).to_row_set(); }

// The twelve months' absolute net amounts and the year's signed net amount
// of the selected lines (`sr`), each null without any line.
QString month_columns() {
    QString sql;
    // ELSE 0 gives a month without lines the figure 0 as long as the selection has lines in other
    // months. abs applies to a month's net, after its debits and credits are offset.
    for (int n = 1; n <= 12; ++n)
        sql += QStringLiteral("abs(sum(CASE WHEN %1 THEN sr.debit - sr.credit ELSE 0 END)) AS %2, ")
                   .arg(in_month_sql(QStringLiteral("s.date"), n), month(n));
    // Summed without abs and without a date test, so it need not equal the total of the month
    // columns. With nets of -100 in month 1 and 40 in month 2 the months show 100 and 40, while
    // sum_end is -60.
    return sql + QStringLiteral("sum(sr.debit - sr.credit) AS sum_end");
}

// The final lines of the company on an account of `purposes`, under the
// chosen centre and project.
QString selected_lines(const ui::report_filters& f, db::connection& conn, const QString& purposes,
                       QVariantList& values) {
    const QString account =
        conn.sql().concat({QStringLiteral("sr.number3"), QStringLiteral("'/'"), QStringLiteral("sr.number4")});
    // Conditions and their values are gathered in one object, so a test added here brings its
    // value along at the matching position.
    ui::condition c;
    c.add(QStringLiteral("s.final = '1' AND s.company = ? AND sr.company = ?"), {company(), company()});
    c.add_key(QStringLiteral("sr.center"), f, QStringLiteral("center_list"));
    c.add_key(QStringLiteral("sr.projeh"), f, QStringLiteral("projeh_list"));
    // `purposes` is SQL text set after x.no_sanad, such as "= 7", and not a bound value; both
    // callers build it from integers. The IN test keeps a ledger line from being counted again
    // when its account is listed under several purposes.
    c.add(account + QStringLiteral(" IN (SELECT trim(x.moein) FROM hasab_finding x WHERE x.company = ? AND x.no_sanad ") +
              purposes + QStringLiteral(")"),
          {company()});
    // Replaces whatever the caller's list held, so a caller appends its own values after this
    // call, as by_account does.
    values = c.params();
    return c.where();
}

ui::report_results by_kind(const ui::report_filters& f, db::connection& conn) {
    std::vector<QVariantList> rows;
    for (const auto& [purpose, name] : cost_kinds) {
        QVariantList values;
        const QString where = selected_lines(f, conn, QStringLiteral("= ") + QString::number(purpose), values);
        const db::row_set sums = conn.query(
            QStringLiteral("SELECT ") + month_columns() +
                QStringLiteral(" FROM hasab_sanad s JOIN hasab_sanad_radif sr ON sr.serial = s.serial WHERE ") + where,
            values);
        // An aggregate query without GROUP BY returns one row even when no line matches. front()
        // therefore has a row to read, and a kind without lines stays in the report with null
        // figures.
        QVariantList row = sums.rows().front();
        row << QString::fromUtf8(name);
        rows.push_back(std::move(row));
    }
    // The fields repeat the order of the row: months 1 to 12 and sum_end as month_columns selects
    // them, then the name appended last.
    QStringList fields;
    for (int n = 1; n <= 12; ++n)
        fields << month(n);
    fields << QStringLiteral("sum_end") << QStringLiteral("name");
    return {db::row_set::of(fields, std::move(rows))};
}

ui::report_results by_account(const ui::report_filters& f, db::connection& conn) {
    QVariantList values;
    // Takes the span of purposes in a single query. BETWEEN includes its upper bound, so one is
    // subtracted to leave unabsorbed_purpose itself out.
    const QString where = selected_lines(f, conn,
                                         QStringLiteral("BETWEEN %1 AND %2")
                                             .arg(production::first_finding_purpose)
                                             .arg(production::unabsorbed_purpose - 1),
                                         values);
    const QString account =
        conn.sql().concat({QStringLiteral("sr.number3"), QStringLiteral("'/'"), QStringLiteral("sr.number4")});
    // The test on h.company follows the shared condition in the query text, so its value has to
    // come last in the list.
    values << company();
    // The inner join and the grouping give rows just for accounts with selected lines, unlike
    // by_kind, which keeps empty kinds. The join conditions bind no values, so the values of the
    // shared condition remain first in line.
    return {conn.query(QStringLiteral("SELECT ") + month_columns() +
                           QStringLiteral(", h.name AS moein_name, h.number FROM hasab_sanad s "
                                          "JOIN hasab_sanad_radif sr ON sr.serial = s.serial JOIN hasab_hasab h ON h.number = ") +
                           account + QStringLiteral(" AND h.level_hasab = 4 WHERE ") + where +
                           QStringLiteral(" AND h.company = ? GROUP BY h.name, h.number ORDER BY ") +
                           conn.sql().code(QStringLiteral("h.number")),
                       values)};
}

QString layout_of(monthly_absorption m) { return monthly_absorption_form(m) + QStringLiteral("_rep"); }

// The year's signed net: whole for the kinds, with places for the accounts.
QString year_format(monthly_absorption m) {
    return m == monthly_absorption::kinds ? money : QStringLiteral("###,##0.0#");
}

}  // namespace

// This name is also the stem of the layout name, and registration uses it to tie the print to its
// form.
QString monthly_absorption_form(monthly_absorption m) {
    return m == monthly_absorption::kinds ? QStringLiteral("tolid_scale_expense") : QStringLiteral("tolid_scale_expense_riz");
}

ui::report_declaration monthly_absorption_declaration(monthly_absorption m) {
    const bool kinds = m == monthly_absorption::kinds;
    ui::report_declaration d;
    d.name = monthly_absorption_form(m);
    d.caption = kinds ? QStringLiteral("مقايسه ماهيانه جذب هزينه ها & توليد ")
                      : QStringLiteral("مقايسه ماهيانه جذب هزينه ها بريز حسابها & توليد ");
    // The two column indexes are swapped between the filters because production_centres returns
    // the code first, while the project list, by its headings, has the name first.
    d.filters = {ui::list_filter(QStringLiteral("center_list"), QStringLiteral("مركز"), production_centres, 0, 1,
                                 {QStringLiteral("مركز"), QStringLiteral("نام")}),
                 ui::list_filter(QStringLiteral("projeh_list"), QStringLiteral("پروژه"), projects, 1, 0,
                                 {QStringLiteral("نام"), QStringLiteral("پروژه")})};
    // The first half of the year beside the row's name, the second beside
    // its code (the kind's name again for the kinds).
    ui::grid_spec g;
    // Months are added in descending order: month6 to month1, then moein_name for the accounts,
    // then month12 to month7. In the second round, with half = 1, n runs from 12 down to 7.
    for (int half = 0; half < 2; ++half) {
        for (int n = 6 * half + 6; n > 6 * half; --n) {
            g.columns.push_back({month(n), calendar::month_name(n), 1300});
            g.formats[month(n)] = money;
            g.blank_zero << month(n);
        }
        if (half == 0 && !kinds)
            g.columns.push_back({QStringLiteral("moein_name"), QStringLiteral("نام معين"), 2500});
    }
    g.columns.push_back(kinds ? ui::result_column{QStringLiteral("name"), QStringLiteral("مجموع هزينه"), 2500}
                              : ui::result_column{QStringLiteral("number"), QStringLiteral("كد معين"), 1500});
    // The year's figure, kept beside the months, is grouped as they are and
    // as the year label under the grid shows it.
    g.columns.push_back({QStringLiteral("sum_end"), QString(), 0, true});
    g.formats[QStringLiteral("sum_end")] = year_format(m);
    d.grids = {g};
    // by_kind returns `name`, by_account returns `moein_name` and `number`; the choice has to
    // agree with the columns picked by `kinds` above.
    d.compute = kinds ? by_kind : by_account;
    return d;
}

ui::report_form* make_monthly_absorption_form(monthly_absorption m) {
    auto* form = new ui::report_form(monthly_absorption_declaration(m));
    // The label draws on sum_end, which the declaration keeps as a column of width 0, and uses the
    // same year_format as that column.
    show_row_figures(*form, QStringLiteral("جمع هزينه هاي ساليانه "),
                     {{QStringLiteral("sum_quantity"), QStringLiteral("sum_end"), year_format(m)}});
    return form;
}

report::layout monthly_absorption_layout(monthly_absorption m) {
    const bool kinds = m == monthly_absorption::kinds;
    list_print l;
    l.layout = layout_of(m);
    l.print_width = 13425;
    l.header_height = 3135;
    // Room for two printed lines per row, since a month column carries two fields, one above the
    // other.
    l.detail_height = 795;
    l.footer_height = 1575;
    l.company_x = (13425 - 5955) / 2;
    l.title_x = (13425 - 3540) / 2;
    // There are no date filters in this report; the months are its columns.
    l.with_dates = false;
    l.radif_x = 12889;
    l.title_text = kinds ? QStringLiteral("مقايسه ماهيانه جذب هزينه ها  ")
                         : QStringLiteral("مقايسه ماهيانه جذب هزينه ها بريز حسابها ");
    // The values are set under these same two names by the callback in the registration.
    l.captions = {{QStringLiteral("Mcenter_list"), QStringLiteral(":نام مركز"), 9000, 1800, 2800, 11900, 850},
                  {QStringLiteral("Mprojeh_list"), QStringLiteral(":نام پروژه"), 9000, 2100, 2800, 11900, 850}};
    // Ends at 9639 + 3250 = 12889, which is radif_x, so the two positions move together.
    list_column name = column(kinds ? QStringLiteral("name") : QStringLiteral("moein_name"),
                              kinds ? QStringLiteral("مجموع هزينه") : QStringLiteral("نام معين"), 9639, 3250);
    // The account's number under its name; a kind's name spans both lines.
    if (!kinds) {
        name.field2 = QStringLiteral("number");
        name.caption2 = QStringLiteral("كد معين");
    }
    l.columns.push_back(name);
    // Widths of the columns for months 1 to 6. x starts at the left edge of the name column and
    // moves left by each width: month 1 starts at 9639 - 1710 = 7929, month 2 at 6219 and month 6
    // at 203. The widths add up to 9436, so they can grow by 203 in total before the last column
    // passes the left edge.
    const int widths[] = {1710, 1710, 1710, 1428, 1450, 1428};
    int x = 9639;
    for (int n = 1; n <= 6; ++n) {
        x -= widths[n - 1];
        list_column c = column(month(n), calendar::month_name(n), x, widths[n - 1], QStringLiteral("###,###.##"));
        // Month n + 6 prints below month n: month 1 shares its column with month 7, and month 6
        // with month 12.
        c.field2 = month(n + 6);
        c.caption2 = calendar::month_name(n + 6);
        c.format2 = money;
        c.total = true;
        c.total_format = QStringLiteral("###,###.##");
        c.total_format2 = money;
        l.columns.push_back(c);
    }
    // Spans exactly the name column, so the caption stands beside the total of month 1, which ends
    // at 9639.
    l.total_caption_x = 9639;
    l.total_caption_width = 3250;
    l.page_x = 12400;
    l.page_y = 1450;
    return list_print_layout(l);
}

void register_monthly_absorption() {
    for (monthly_absorption m : {monthly_absorption::kinds, monthly_absorption::accounts}) {
        // A factory is registered here instead of the bare declaration because
        // make_monthly_absorption_form also attaches the year label. `m` is captured by value,
        // since the function can be called after the loop has ended.
        startup::register_form(monthly_absorption_form(m), startup::form_kind::child,
                               [m] { return make_monthly_absorption_form(m); });
        QStringList first_half;
        for (int n = 1; n <= 6; ++n)
            first_half << month(n);
        register_report_print({layout_of(m), monthly_absorption_form(m), 0, {}, first_half,
                               [](tools::report_frame& frame, const ui::report_form& form) {
                                   // Read from the form when the callback runs, so the captions
                                   // show the centre and project chosen at that moment. The second
                                   // argument of filter_text is the wording for all centres and,
                                   // below, for all projects.
                                   const ui::report_filters f = form.filters();
                                   frame.set_filter(QStringLiteral("Mcenter_list"),
                                                    tools::filter_text(f.text(QStringLiteral("center_list")),
                                                                       QStringLiteral("تمامي مراكز")));
                                   frame.set_filter(QStringLiteral("Mprojeh_list"),
                                                    tools::filter_text(f.text(QStringLiteral("projeh_list")),
                                                                       QStringLiteral("تمامي پروژه ها")));
                               }},
                              [m] { return monthly_absorption_layout(m); });
    }
}

}  // namespace production_reports
