#include "garment/area/garment_area.h"
#include "garment/stage/stage_tables.h"
#include "garment/unit_reports/stage_unit_reports.h"
#include "garment/unit_reports/unit_reports.h"
#include "main_window/lookup_lists.h"
#include "production/costing/production_tables.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "stock/stock_tables.h"
#include "support/query_plans.h"
#include "support/test_db.h"
#include "unit_report_company.h"

#include <functional>

using namespace garment;

namespace {

// A company of the size where a plan that reads a table once per row of
// another never ends: 20,000 parts, 1,000 workers, 10,000 lines in each
// unit's sheets, 1,000 cutting sheets and 2,000 routing rows. The server
// plans from its statistics of them.
class report_plans_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        startup::declare_startup_tables(c);
        stock::declare_stock_tables(c);
        production::declare_production_tables(c);
        main_window::declare_main_window_tables(c);
        declare_garment_tables(c);
        schema::ensure_schema(conn(), c);
        startup::login_state_mut().active_company = 1;
        unit_report_company company;
        company.lines = 10000;
        company.sheets = 1000;
        company.fill(conn());
    }

    static ui::report_filters year() {
        ui::report_filters f;
        f.set_text(QStringLiteral("mdate1"), QStringLiteral("1402/01/01"));
        f.set_text(QStringLiteral("mdate2"), QStringLiteral("1402/12/29"));
        return f;
    }

    // The report computed with its statements' plans watched: each seen,
    // none with a step that reads per row.
    void expect_planned_for_size(const QString& report, const std::function<void()>& compute, const char* when) {
        test_support::plan_watch watch(conn());
        compute();
        EXPECT_GT(watch.seen(), 0) << report.toStdString();
        const QStringList scans = watch.per_row_scans();
        EXPECT_TRUE(scans.isEmpty()) << report.toStdString() << when << ":\n" << scans.join(u'\n').toStdString();
    }
};

TEST_F(report_plans_test, every_unit_report_reads_its_lines_by_key) {
    const ui::report_filters f = year();
    // The embedded database plans as it does without statistics, then
    // again with those ANALYZE writes; the server has its own.
    for (const char* when : {"", " after ANALYZE"}) {
        if (*when && conn().kind() != db::backend::sqlite)
            break;
        if (*when)
            conn().exec_direct(QStringLiteral("ANALYZE"));
        for (const stage& s : stages())
            expect_planned_for_size(stage_report_form(s), [&] { compute_stage_report(s, f, conn()); }, when);
        for (report_unit unit : {report_unit::cutting, report_unit::sewing, report_unit::repair})
            expect_planned_for_size(unit_report_form(unit), [&] { compute_unit_report(unit, f, conn()); }, when);
    }
}

// The check itself, of a statement given and of one watched: a product
// looked up for every line (of one sheet) by its name, which no index
// holds, is caught on both back ends.
TEST_F(report_plans_test, a_lookup_without_an_index_is_caught) {
    const db::sent_statement scan{
        QStringLiteral("SELECT B.serial, (SELECT max(P.number) FROM stock_part P WHERE P.name = B.part) "
                       "FROM tolid_cloth_wash B WHERE B.company = ? AND B.serial = ?"),
        {1, 1}};
    EXPECT_FALSE(test_support::per_row_scans(conn(), scan).isEmpty());
    test_support::plan_watch watch(conn());
    conn().query(scan.sql, scan.params);
    EXPECT_EQ(watch.seen(), 1);
    EXPECT_FALSE(watch.per_row_scans().isEmpty());
}

}  // namespace
