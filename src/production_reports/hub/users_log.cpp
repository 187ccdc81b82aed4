/*
 * Declares a report over tolid_carbar_control for the active company, narrowed by a date range and
 * a user and sorted by time, together with its print description. The two functions are tied by
 * names: mdate1, mdate2 and list_carbar feed both the query and the print fields, so a rename has
 * to cover both.
 */
#include "production_reports/hub/users_log.h"

#include "platform/db/connection.h"
#include "production/reporting/report_print.h"
#include "startup/login_state.h"

namespace production_reports {

ui::report_declaration users_log_declaration() {
    ui::report_declaration d;
    d.name = QStringLiteral("tolid_carbar_control");
    d.caption = users_log_caption;
    // carbar holds one row per user and right, hence the distinct.
    d.filters = {ui::date_range(),
                 ui::list_filter(QStringLiteral("list_carbar"), QStringLiteral("نام كاربر"),
                                 [](db::connection& conn) {
                                     return conn.query(QStringLiteral("SELECT DISTINCT serial, name, company FROM carbar "
                                                                      "WHERE company = ? ORDER BY serial, name"),
                                                       {startup::login_state().active_company});
                                 },
                                 0, 1, {QStringLiteral("سريال"), QStringLiteral("نام")})};
    d.default_dates = ui::login_date_defaults;
    ui::grid_spec g;
    g.columns = {{QStringLiteral("attach"), QStringLiteral("توضيح"), 4500},
                 {QStringLiteral("amal"), QStringLiteral("نوع عمل"), 1400},
                 {QStringLiteral("serial"), QStringLiteral("serial"), 800},
                 {QStringLiteral("name"), QStringLiteral("نام كاربر"), 1800},
                 {QStringLiteral("datetime"), QStringLiteral("تاريخ / ساعت"), 2200}};
    g.trimmed = {QStringLiteral("attach"), QStringLiteral("amal"), QStringLiteral("serial")};
    d.grids = {g};
    d.compute = [](const ui::report_filters& f, db::connection& conn) {
        // Conditions and their values are added together, which keeps placeholders and parameters
        // in step. Cutting off the time keeps the last day whole: as full text, 1402/05/09 14:30
        // sorts after 1402/05/09 and would drop out of the range. Text order equals date order as
        // long as both sides are written year first with leading zeros.
        ui::condition c;
        c.add(QStringLiteral("company = ?"), {startup::login_state().active_company});
        // Whole days, compared as text: the date is the first ten characters.
        c.add(QStringLiteral("substr(datetime, 1, 10) BETWEEN ? AND ?"), {f.text("mdate1"), f.text("mdate2")});
        c.add_key(QStringLiteral("serial"), f, QStringLiteral("list_carbar"));
        return ui::report_results{conn.query(
            QStringLiteral("SELECT datetime, serial, name, amal, attach, company FROM tolid_carbar_control WHERE ") +
                c.where() + QStringLiteral(" ORDER BY datetime"),
            c.params())};
    };
    // The log is never deleted from here.
    d.buttons = {{QStringLiteral("mm_delete"), QStringLiteral("حذف اطلاعات"), {}}};
    return d;
}

const report_print& users_log_print() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The pairs link a print field to the filter that supplies it, MDATE1 to mdate1 for
    // example.
    static const report_print p{QStringLiteral("tolid_CARBAR_CONTROL_REP"),
                                QStringLiteral("tolid_carbar_control"),
                                0,
                                {{QStringLiteral("MDATE1"), QStringLiteral("mdate1")},
                                 {QStringLiteral("MDATE2"), QStringLiteral("mdate2")},
                                 {QStringLiteral("mcarbar"), QStringLiteral("list_carbar")}},
                                {},
                                {}};
    return p;
}

}  // namespace production_reports
