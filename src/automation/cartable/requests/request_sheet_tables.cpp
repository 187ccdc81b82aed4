/*
 * Declares the tables behind the request sheets in a schema catalogue. Two helpers hold the
 * columns that pairs of personnel requests share: one for leave and mission, counted in days,
 * hours and minutes, one for advance and loan, which carry an amount. The declaring function takes
 * in the workflow and goods tables through their own declarers, then adds the request tables, the
 * action log and the table the mission kinds come from.
 */
#include "automation/cartable/requests/request_sheet_tables.h"

#include "automation/workflow/workflow_send.h"
#include "platform/text/persian_date.h"
#include "schema/action_log.h"
#include "schema/catalogue.h"
#include "schema/request_tables.h"

namespace cartable::requests {

using namespace db::types;
using schema::table;

namespace {

// A leave or a mission: the kind column differs.
table duration_request(const QString& name, const QString& kind, int kind_width) {
    // The text, number and request date columns carry a default (empty text, 0 or the empty date),
    // while serial and company have none. Both requests get the same indexes, on serial and on
    // person.
    return table(name)
        .col(QStringLiteral("serial"), int_())
        .req(QStringLiteral("person"), varchar(20), QString())
        .req(kind, varchar(kind_width), QString())
        .req(QStringLiteral("date1"), char_(10), calendar::empty_date)
        .req(QStringLiteral("date2"), char_(10), calendar::empty_date)
        .req(QStringLiteral("day"), bigint(), 0)
        .req(QStringLiteral("clock"), bigint(), 0)
        .req(QStringLiteral("minute"), bigint(), 0)
        .col(QStringLiteral("company"), tinyint())
        .req(QStringLiteral("attach"), varchar(1000), QString())
        .req(QStringLiteral("time_request"), varchar(50), QString())
        .req(QStringLiteral("date_request"), char_(10), calendar::empty_date)
        .req(QStringLiteral("auto_arja"), bigint(), 0)
        .idx(QStringLiteral("serial"), {QStringLiteral("serial")})
        .idx(QStringLiteral("person"), {QStringLiteral("person")});
}

// An advance or a loan.
table amount_request(const QString& name, const QString& kind) {
    // The builder is returned by value, so a caller can chain the columns that belong to one
    // request alone after these shared ones.
    return table(name)
        .req(QStringLiteral("serial"), int_(), 0)
        .col(QStringLiteral("person"), varchar(20), QString())
        .col(kind, varchar(20), QString())
        .col(QStringLiteral("date"), char_(10), calendar::empty_date)
        .col(QStringLiteral("money"), numeric(12), 0)
        .col(QStringLiteral("company"), tinyint())
        .col(QStringLiteral("attach"), varchar(1000), QString())
        .col(QStringLiteral("time_request"), varchar(50), QString())
        .col(QStringLiteral("date_request"), char_(10), calendar::empty_date)
        .col(QStringLiteral("auto_arja"), bigint(), 0)
        .idx(QStringLiteral("serial"), {QStringLiteral("serial")})
        .idx(QStringLiteral("person"), {QStringLiteral("person")});
}

}  // namespace

void declare_request_sheet_tables(schema::catalogue& tables) {
    automation::workflow::declare_workflow_tables(tables);
    schema::declare_request_tables(tables);
    // The kind columns differ in width because their sources do: leave kinds come from a fixed
    // list, while a mission kind is a name from person_add_work, which may have 30 characters and
    // would not fit in 10.
    tables.add(duration_request(QStringLiteral("person_mor_request"), QStringLiteral("mor"), 10));
    tables.add(duration_request(QStringLiteral("person_mar_request"), QStringLiteral("mar"), 50));
    // The advance page has no boxes for these three further columns; their defaults are empty text
    // and 0.
    tables.add(amount_request(QStringLiteral("person_mos_request"), QStringLiteral("mos"))
                   .col(QStringLiteral("mah"), varchar(10), QString())
                   .col(QStringLiteral("moein"), varchar(20), QString())
                   .col(QStringLiteral("tafkik"), int_(), 0));
    // The loan page's box for agsat takes three digits, so 999 is the largest value typed there.
    tables.add(amount_request(QStringLiteral("person_vam_request"), QStringLiteral("vam"))
                   .col(QStringLiteral("agsat"), int_(), 0));
    // Written out in full because it shares neither helper's shape: it has centre, project and
    // contract columns, no kind and no index on person. The amount is a bigint since the page
    // accepts twelve digits, and 999,999,999,999 is far beyond a 32-bit integer.
    tables.add(table(QStringLiteral("person_money_request"))
                   .col(QStringLiteral("serial"), int_())
                   .req(QStringLiteral("person"), varchar(100), QString())
                   .req(QStringLiteral("money"), bigint(), 0)
                   .req(QStringLiteral("center"), varchar(10), QString())
                   .req(QStringLiteral("projeh"), varchar(10), QString())
                   .req(QStringLiteral("gharar"), varchar(20), QString())
                   .col(QStringLiteral("company"), tinyint())
                   .req(QStringLiteral("attach"), varchar(1000), QString())
                   .req(QStringLiteral("time_request"), varchar(50), QString())
                   .req(QStringLiteral("date_request"), char_(10), calendar::empty_date)
                   .req(QStringLiteral("auto_arja"), bigint(), 0)
                   .req(QStringLiteral("mozoh"), varchar(100), QString())
                   .idx(QStringLiteral("serial"), {QStringLiteral("serial")}));
    tables.add(schema::action_log_table(QStringLiteral("person_carbar_control")));
    // The payroll's additions and deductions; those of no_work 1 are the
    // kinds of mission.
    tables.add(table(QStringLiteral("person_add_work"))
                   .col(QStringLiteral("serial"), int_())
                   .req(QStringLiteral("name"), varchar(30), QString())
                   .req(QStringLiteral("no_work"), bigint(), 0)
                   .col(QStringLiteral("company"), tinyint()));
}

}  // namespace cartable::requests
