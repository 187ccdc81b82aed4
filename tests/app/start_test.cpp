#include "app/areas.h"
#include "app/start.h"
#include "schema/catalogue.h"
#include "main_window/commands.h"
#include "main_window/main_tolid.h"
#include "platform/ui/grid/active_grid.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "tools/dialogs/search_boxes.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(app_start, without_server_file_a_notice_and_no_main_window) {
    QTemporaryDir home;
    QStringList notices;
    const auto old = startup::set_modal_runner([&notices](QWidget* form) {
        if (auto* box = dynamic_cast<startup::msg_box*>(form)) {
            notices << box->label->text();
            box->m_ok->click();
        }
    });
    std::unique_ptr<main_window::main_tolid> window;
    EXPECT_EQ(app::start_program(home.path(), window), 2);
    startup::set_modal_runner(old);
    EXPECT_EQ(notices, QStringList{app::missing_server_file_notice});
    EXPECT_EQ(window, nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("main_tolid"));
}

}  // namespace

namespace {

// Every area's declarations of a shared table must agree on its columns'
// types: a disagreement is an error at start.
TEST(app_start, every_area_declares_its_tables_without_conflict) {
    schema::global_catalogue().clear();
    EXPECT_NO_THROW(register_areas());
    EXPECT_NE(schema::global_catalogue().find(QStringLiteral("carbar")), nullptr);
    schema::global_catalogue().clear();
}

}  // namespace

namespace {

// The small dialogs stand below the main window and learn from it, at the
// program's start, which grid is active: the filter tool opens its box over
// the focused grid of the active child window, and a report preview's grid
// is none.
TEST(app_start, the_tools_below_the_main_window_act_on_its_active_grid) {
    schema::global_catalogue().clear();
    register_areas();
    QMainWindow window;
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.show();
    startup::set_mdi_area(area);
    auto grid_in = [area](const QString& name) {
        auto* child = new QWidget;
        child->setObjectName(name);
        QMdiSubWindow* sub = area->addSubWindow(child);
        sub->show();
        area->setActiveSubWindow(sub);
        auto* grid = new ui::item_grid(child);
        grid->set_columns({{QStringLiteral("name"), QStringLiteral("نام"), 2000}});
        grid->append_row({QStringLiteral("پيچ")});
        grid->show();
        grid->setFocus();
        grid->selectColumn(0);
        return grid;
    };
    QStringList shown;
    const auto old = startup::set_modal_runner([&shown](QWidget* form) {
        shown << form->objectName();
        if (auto* box = dynamic_cast<tools::search_box*>(form))
            box->press_cancel();
    });

    ui::item_grid* grid = grid_in(QStringLiteral("tolid_list"));
    EXPECT_EQ(ui::active_grid(), grid);
    EXPECT_EQ(ui::active_window(), grid->parentWidget());
    main_window::run_toolbar_command(QStringLiteral("filter"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("filter_string")});

    grid_in(QStringLiteral("tolid_book_rep"));
    EXPECT_EQ(ui::active_grid(), nullptr);

    startup::set_modal_runner(old);
    for (QWidget* form : startup::loaded_forms())
        startup::unload_form(form);
    startup::set_mdi_area(nullptr);
    schema::global_catalogue().clear();
}

}  // namespace
