#include "startup/startup_tables.h"

#include "platform/db/connection.h"
#include "schema/catalogue.h"

using namespace db::types;
using schema::table;

namespace startup {
namespace {

// The save histories share one shape: which document, which kind, who did
// what and when.
table save_history(const QString& name) {
    return table(name)
        .req(QStringLiteral("sanad"), bigint(), 0)
        .req(QStringLiteral("no_sanad"), int_(), 0)
        .col(QStringLiteral("carbar"), varchar(50))
        .col(QStringLiteral("amal"), varchar(20))
        .col(QStringLiteral("datetime"), varchar(50))
        .req(QStringLiteral("company"), tinyint(), 0)
        .idx(QStringLiteral("no_sanad"), {QStringLiteral("no_sanad")});
}

}  // namespace

void declare_startup_tables(schema::catalogue& cat) {
    // The last change of a cached list's table, per company; the change time
    // is text, compared only for equality.
    cat.add(table(QStringLiteral("tables_status"))
                .req(QStringLiteral("table_name"), varchar(50), QString())
                .req(QStringLiteral("date_time"), varchar(50), QString())
                .req(QStringLiteral("company"), tinyint(), 0)
                .idx(QStringLiteral("table_company"), {QStringLiteral("table_name"), QStringLiteral("company")},
                     true));

    // Page set-up per company and report layout; the row "main" serves every
    // layout without its own.
    cat.add(table(QStringLiteral("printer_driver"))
                .col(QStringLiteral("printer_no_form"), int_())
                .col(QStringLiteral("printer_no_paper"), int_())
                .col(QStringLiteral("printer_topmargin"), int_())
                .col(QStringLiteral("printer_bottommargin"), int_())
                .col(QStringLiteral("printer_leftmargin"), int_())
                .col(QStringLiteral("printer_rightmargin"), int_())
                .col(QStringLiteral("printer_height"), int_())
                .col(QStringLiteral("printer_width"), int_())
                .req(QStringLiteral("report_name"), varchar(50), QString())
                // A table from before per-report set-up held one row for all
                // reports: it becomes the general row.
                .fill_in([](db::connection& conn) {
                    conn.exec(QStringLiteral("UPDATE printer_driver SET report_name = ?"), {QStringLiteral("main")});
                })
                .req(QStringLiteral("carbar_name"), varchar(50), QString())
                .req(QStringLiteral("print_date_time"), int_(), 0)
                .req(QStringLiteral("company"), tinyint(), 0));

    // Report titles per company: the default title and the user's own.
    cat.add(table(QStringLiteral("tittle_report"))
                .req(QStringLiteral("company"), tinyint(), 0)
                .req(QStringLiteral("name1"), varchar(50), QString())
                .req(QStringLiteral("name2"), varchar(50), QString())
                .req(QStringLiteral("name3"), varchar(50), QString())
                .req(QStringLiteral("category"), varchar(50), QString())
                .req(QStringLiteral("radif"), int_(), 0));

    cat.add(save_history(QStringLiteral("file_sanad_save")));
    cat.add(save_history(QStringLiteral("stock_sanad_save")));
    cat.add(save_history(QStringLiteral("kharid_sanad_save")));
    cat.add(save_history(QStringLiteral("forosh_sanad_save")));
}

}  // namespace startup
