#pragma once

#include "administration/company_use.h"
#include "base_data/list_tables.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/ui/report/report_form.h"
#include "platform/report/preview_window.h"
#include "platform/ui/beep.h"
#include "production/costing/production_tables.h"
#include "production_reports/area/production_reports_area.h"
#include "production_reports/hub/report_hub.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/report_setup.h"
#include "startup/startup_tables.h"
#include "support/main_window_rig.h"
#include "support/test_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <functional>
#include <memory>

// The report tables, the database as the program's shared connection, a
// main window whose area show_form uses, modal dialogs answered by `answer`
// and recorded in `shown`, and the error notices.
class production_reports_test : public test_support::db_test,
                                protected test_support::main_window_rig,
                                protected test_support::recorded_dialogs {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue cat;
        startup::declare_startup_tables(cat);
        startup::declare_login_tables(cat);
        administration::declare_company_use_tables(cat);
        production_reports::declare_production_reports_tables(cat);
        schema::ensure_schema(conn(), cat);
        db::install_shared(second_connection());
        startup::reset_login_state();
        // A list cached by an earlier test within the same second of the
        // stock table's stamp would stand for this test's list.
        main_window::forget_cached_lists();
        auto& s = startup::login_state_mut();
        s.active_company = 1;
        s.user_serial = 7;
        s.zoom_percent = 0;
        s.login_date = QStringLiteral("1403/02/10");
        s.layout_print_folder = folder() + QStringLiteral("/print");
        s.layout_report_folder = folder() + QStringLiteral("/grids");
        QDir().mkpath(s.layout_report_folder);
        startup::current_page_setup() = startup::page_setup{};
        open_main_window({1400, 900}, production_reports::register_production_reports_forms);
        record_dialogs(box_texts::with_notice_box);
    }
    void TearDown() override {
        stop_recording_dialogs();
        close_main_window();
        settle();
        db::install_shared(nullptr);
        startup::reset_login_state();
        db_test::TearDown();
    }

    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void grant(int user, const QString& report, int company = 1, const QString& area = QStringLiteral("tolid")) {
        conn().exec(QStringLiteral("INSERT INTO carbar_report (serial, company, name_report, pass_word, name_latin) "
                                   "VALUES (?, ?, ?, '', ?)"),
                    {user, company, report, area});
    }

    // The main window's and the production tables, for the reports over them.
    void add_production_tables() {
        schema::catalogue cat;
        main_window::declare_main_window_tables(cat);
        production::declare_production_tables(cat);
        schema::ensure_schema(conn(), cat);
    }
    // The production and base tables, the classes T1 and T2 and the groups
    // B1 and B2, for the reports over parts.
    void add_part_tables() {
        add_production_tables();
        schema::catalogue cat;
        base_data::declare_base_data_tables(cat);
        schema::ensure_schema(conn(), cat);
        int radif = 0;
        for (const char* t : {"T1", "T2"})
            list_entry(15, t, ++radif);
        for (const char* b : {"B1", "B2"})
            list_entry(16, b, ++radif);
    }
    // A part of the master (unit "عدد") and a class (15) or group (16) entry.
    void part(int company, const char* number, const char* name, const char* tabag, const char* band) {
        conn().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit, tabag, band) "
                                   "VALUES (?, ?, ?, 'عدد', ?, ?)"),
                    {company, QString::fromLatin1(number), QString::fromUtf8(name), QString::fromLatin1(tabag),
                     QString::fromLatin1(band)});
    }
    void list_entry(int code, const char* text, int radif) {
        conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (?, 1, ?, ?, '')"),
                    {code, QString::number(radif), QString::fromLatin1(text) + QStringLiteral("  ")});
    }
    // The report hub's node `caption` clicked by the user holding its right;
    // the form it opened, null when none.
    QWidget* open_from_hub(const QString& caption, const QString& form) {
        grant(startup::login_state().user_serial, caption);
        startup::show_form(QStringLiteral("tolid_report"));
        auto* hub = startup::loaded_form_as<production_reports::tolid_report>(QStringLiteral("tolid_report"));
        if (!hub)
            return nullptr;
        const auto found = hub->TreeView1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            return nullptr;
        hub->node_clicked(found.first());
        return startup::loaded_form(form);
    }
    // A stand-in form `name`; `opened` counts its openings.
    static void stand_in_form(const QString& name, int& opened) {
        startup::register_form(name, startup::form_kind::child, [name, &opened] {
            ++opened;
            auto* w = new QWidget;
            w->setObjectName(name);
            return w;
        });
    }
    // A stand-in card form `tolid_generate`.
    static void stand_in_card_form(int& opened) { stand_in_form(QStringLiteral("tolid_generate"), opened); }
    // The last report preview the area shows.
    report::preview_window* last_preview() const {
        report::preview_window* preview = nullptr;
        for (QMdiSubWindow* sub : area->subWindowList())
            if (auto* p = dynamic_cast<report::preview_window*>(sub->widget()))
                preview = p;
        return preview;
    }
    // A report grid column's cells, numbers without trailing zeros.
    static QStringList column(const ui::report_form& form, const QString& field) {
        QStringList out;
        const int c = form.grid()->column_of(field);
        for (int r = 0; r < form.grid()->data_row_count(); ++r) {
            const QString text = form.grid()->cell(r, c);
            const auto d = db::decimal::parse(text);
            out << (d ? d->to_string() : text);
        }
        return out;
    }
    // What a print of a report's preview placed, by control name.
    static QStringList printed(const report::rendered_page& page, const QString& control) {
        QStringList out;
        for (const auto& item : page.items)
            if (item.control_name == control)
                out << item.text;
        return out;
    }
};
