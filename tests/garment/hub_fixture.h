#pragma once

#include "garment/garment_fixture.h"

#include "base_data/base_data_area.h"
#include "garment/area/garment_area.h"
#include "platform/ui/beep.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/startup_tables.h"
#include "support/main_area.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

// The garment area's windows as the program opens them: the database as the
// shared connection, a main window's area for show_form (in front), the garment and
// list-editor forms registered, and every modal form recorded in `shown` as
// "name|text" instead of being run.
class garment_hub_test : public garment_db_test {
protected:
    void SetUp() override {
        garment_db_test::SetUp();
        schema::catalogue cat;
        startup::declare_startup_tables(cat);
        schema::ensure_schema(conn(), cat);
        db::install_shared(second_connection());
        auto& s = startup::login_state_mut();
        s.layout_report_folder = folder() + QStringLiteral("/grids");
        main = std::make_unique<test_support::main_area>();
        area = main->area;
        base_data::register_base_data_forms();
        garment::register_garment_forms();
        old_runner_ = startup::set_modal_runner([this](QWidget* form) {
            QString text;
            if (auto* w = dynamic_cast<startup::wait*>(form))
                text = w->label->text();
            if (auto* b = dynamic_cast<startup::msg_box*>(form))
                text = b->label->text();
            shown.push_back(form->objectName() + QLatin1Char('|') + text.trimmed());
        });
        old_beep_ = ui::set_beep_hook([] {});
    }
    void TearDown() override {
        ui::set_beep_hook(old_beep_);
        startup::set_modal_runner(old_runner_);
        for (QWidget* form : startup::loaded_forms())
            startup::unload_form(form);
        main.reset();
        QCoreApplication::processEvents();
        db::install_shared(nullptr);
        garment_db_test::TearDown();
    }
    // The child windows of the area showing the form.
    int copies(const QString& form) const {
        int n = 0;
        for (QMdiSubWindow* w : area->subWindowList())
            if (w->widget() && w->widget()->objectName() == form)
                ++n;
        return n;
    }

    std::unique_ptr<test_support::main_area> main;
    QMdiArea* area = nullptr;
    QStringList shown;

private:
    startup::modal_runner old_runner_;
    ui::beep_function old_beep_;
};
