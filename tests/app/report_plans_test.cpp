#include "first_start_fixture.h"
#include "platform/db/db_error.h"
#include "support/query_plans.h"

namespace {

// Every report window of the program calculated as it opens, on a new
// company with every area's tables and indexes: no statement it runs reads
// a large table once for each row of another. The embedded database plans
// alike over few rows and many (it keeps no statistics unless ANALYZE wrote
// them); the server plans by its statistics, which a new company gives
// few rows, so that there the garment units' check at size stands for it.
TEST_F(app_first_start, every_report_window_reads_its_rows_by_key) {
    // A step read again for every row of another that stays small whatever
    // the year holds: the unabsorbed costs read their one balance per
    // account for each of the few accounts the purpose names.
    const std::map<QString, QString> bounded{{QStringLiteral("tolid_anheraf_expense"), QStringLiteral("SCAN V LEFT-JOIN")}};
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    dialog_ = [](QWidget*) {};
    int reports = 0;
    for (const QString& name : startup::registered_forms(startup::form_kind::child)) {
        auto* form = dynamic_cast<ui::report_form*>(startup::load_form(name));
        if (!form)
            continue;
        // The calculation as the window runs it, on the connection watched
        // rather than on one of its own.
        const ui::report_declaration& d = form->declaration();
        if (d.compute || d.form_compute) {
            ++reports;
            test_support::plan_watch watch(db::shared());
            try {
                if (d.form_compute)
                    d.form_compute(*form)(db::shared());
                else
                    d.compute(form->filters(), db::shared());
            } catch (const db::db_exception& e) {
                ADD_FAILURE() << name.toStdString() << ": " << e.what();
            }
            QStringList scans = watch.per_row_scans();
            if (const auto allowed = bounded.find(name); allowed != bounded.end())
                scans.removeIf([&](const QString& step) { return step.startsWith(allowed->second + QStringLiteral(" in: ")); });
            EXPECT_TRUE(scans.isEmpty()) << name.toStdString() << ":\n" << scans.join(u'\n').toStdString();
        }
        startup::unload_form(form);
        QApplication::processEvents();
    }
    EXPECT_GT(reports, 50);
}

}  // namespace
