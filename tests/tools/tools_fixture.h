#pragma once

#include "platform/db/connection.h"
#include "platform/ui/beep.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login_state.h"
#include "startup/report_setup.h"
#include "startup/startup_tables.h"
#include "support/main_window_rig.h"
#include "support/test_db.h"
#include "tools/tools_area.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <functional>
#include <memory>

// A database with the print set-up tables, a second connection to it as the
// program's shared one, a main window whose area show_form uses, modal
// dialogs answered by `answer`, and the notices the program showed.
class tools_test : public test_support::db_test,
                   protected test_support::main_window_rig,
                   protected test_support::recorded_dialogs {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue cat;
        startup::declare_startup_tables(cat);
        schema::ensure_schema(conn(), cat);
        db::install_shared(second_connection());
        startup::reset_login_state();
        startup::login_state_mut().zoom_percent = 0;
        startup::login_state_mut().layout_print_folder = folder();
        startup::current_page_setup() = startup::page_setup{};
        startup::print_date_text().clear();
        // A failed save writes the engine's words to Error.txt: in this
        // test's own folder, never in the folder the suite was started from.
        startup::installation_folder() = folder();
        open_main_window({1600, 1000}, tools::register_tools_forms);
        record_dialogs(box_texts::wait_and_question);
    }
    void TearDown() override {
        stop_recording_dialogs();
        close_main_window();
        db::install_shared(nullptr);
        startup::reset_login_state();
        startup::current_page_setup() = startup::page_setup{};
        startup::installation_folder().clear();
        db_test::TearDown();
    }

    // Lets closed windows go as the event loop would.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void page_row(int company, const QString& name, int form, int paper, int top, int date_off = 0,
                  int left = 11) {
        conn().exec(QStringLiteral("INSERT INTO printer_driver (printer_no_form, printer_no_paper, printer_topmargin, "
                                   "printer_bottommargin, printer_leftmargin, printer_rightmargin, printer_height, "
                                   "printer_width, report_name, carbar_name, print_date_time, company) "
                                   "VALUES (?, ?, ?, 12, ?, 14, 2000, 3000, ?, '', ?, ?)"),
                    {form, paper, top, left, name, date_off, company});
    }
    void title_row(int company, const QString& id, const QString& name2, const QString& name3, int radif = 0) {
        conn().exec(QStringLiteral("INSERT INTO tittle_report (company, name1, name2, name3, category, radif) "
                                   "VALUES (?, ?, ?, ?, '', ?)"),
                    {company, id, name2, name3, radif});
    }

    // Makes every insert into `table` fail (refused = false: lets them
    // through again), so that a save fails while it writes.
    void refuse_inserts(const QString& table, bool refused = true) {
        if (conn().kind() == db::backend::postgres) {
            if (!refused) {
                conn().exec_direct(QStringLiteral("DROP TRIGGER refuse_insert ON ") + table);
                conn().exec_direct(QStringLiteral("DROP FUNCTION refuse_insert()"));
                return;
            }
            conn().exec_direct(QStringLiteral("CREATE FUNCTION refuse_insert() RETURNS trigger LANGUAGE plpgsql AS "
                                              "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
            conn().exec_direct(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON ") + table +
                               QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION refuse_insert()"));
        } else if (refused) {
            conn().exec_direct(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON ") + table +
                               QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        } else {
            conn().exec_direct(QStringLiteral("DROP TRIGGER refuse_insert"));
        }
    }
};
