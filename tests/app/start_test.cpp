#include "app/areas.h"
#include "app/start.h"
#include "schema/catalogue.h"
#include "main_window/main_tolid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"

#include <QApplication>
#include <QLabel>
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
