#include "app/areas.h"
#include "app/start.h"
#include "platform/attachments/stored_files.h"
#include "schema/catalogue.h"
#include "main_window/commands.h"
#include "main_window/main_tolid.h"
#include "platform/ui/grid/active_grid.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "tools/dialogs/search_boxes.h"
#include "startup/login/pass_word.h"
#include "startup/login/server_file.h"
#include "startup/installation.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A folder whose settings are there but whose SERVER.txt went: nothing is
// made up in its place.
QString home_without_server_file(const QTemporaryDir& home) {
    startup::write_default_settings(home.path());
    return home.path();
}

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
    EXPECT_EQ(app::start_program(home_without_server_file(home), window), 2);
    startup::set_modal_runner(old);
    EXPECT_EQ(notices, QStringList{app::missing_server_file_notice});
    EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("SERVER.txt"))));
    EXPECT_EQ(window, nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("main_tolid"));
}

// A fresh installation folder, however the program is started (from a
// shell, not the desktop entry): its first start writes the embedded
// defaults and goes on to the login.
TEST(app_start, a_fresh_folder_gets_the_embedded_defaults_at_its_first_start) {
    QTemporaryDir home;
    QStringList notices, forms;
    const auto old = startup::set_modal_runner([&](QWidget* form) {
        forms << form->objectName();
        if (auto* box = dynamic_cast<startup::msg_box*>(form)) {
            notices << box->label->text();
            box->m_ok->click();
        }
    });
    // The login form shows: the start got past the settings; it is left.
    bool login_seen = false;
    QTimer::singleShot(0, [&] {
        if (auto* login = dynamic_cast<startup::pass_word*>(QApplication::activeModalWidget())) {
            login_seen = true;
            login->reject();
        }
    });
    std::unique_ptr<main_window::main_tolid> window;
    const int status = app::start_program(home.path(), window);
    startup::set_modal_runner(old);
    window.reset();
    EXPECT_TRUE(login_seen);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(notices.contains(app::missing_server_file_notice));
    EXPECT_TRUE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("SERVER.txt"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("tolid.ini"))));
    EXPECT_TRUE(startup::read_server_file(home.path()).has_value());
}

// The work folders under the temporary folder, by name.
QStringList work_folders(const QString& temp) {
    return QDir(temp).entryList({QStringLiteral("tolid-work-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                QDir::Name);
}

TEST(app_start, the_work_folders_of_an_ended_process_go_at_the_next_start_and_a_running_instances_stay) {
    QTemporaryDir temp;
    const QByteArray old_temp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());

    // An instance that ended abruptly with a voice note open: nothing of it
    // ran its windows' ends.
    const pid_t ended = fork();
    if (ended == 0) {
        attachments::work_folder folder;
        _exit(folder.write("RIFF voice", QStringLiteral(".wav")).isEmpty() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(ended, &status, 0), ended);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Another instance that still runs, and this one, each with a folder.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t running = fork();
    if (running == 0) {
        attachments::work_folder folder;
        const bool made = !folder.write("note", QStringLiteral(".txt")).isEmpty();
        char c = made ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(0);
    }
    char made = 0;
    ASSERT_EQ(read(ready[0], &made, 1), 1);
    ASSERT_EQ(made, 'y');
    attachments::work_folder own;
    const QString own_file = own.write("own", QStringLiteral(".txt"));
    ASSERT_FALSE(own_file.isEmpty());
    const QStringList before = work_folders(temp.path());
    ASSERT_EQ(before.size(), 3);

    // The next start (which ends here for want of SERVER.txt).
    QTemporaryDir home;
    const auto old = startup::set_modal_runner([](QWidget* form) {
        if (auto* box = dynamic_cast<startup::msg_box*>(form))
            box->m_ok->click();
    });
    std::unique_ptr<main_window::main_tolid> window;
    EXPECT_EQ(app::start_program(home_without_server_file(home), window), 2);

    const QStringList after = work_folders(temp.path());
    EXPECT_EQ(after.size(), 2);
    EXPECT_TRUE(after.contains(QFileInfo(QFileInfo(own_file).path()).fileName()));
    EXPECT_TRUE(QFileInfo::exists(own_file));
    char c = 'x';
    (void)!write(release[1], &c, 1);
    ASSERT_EQ(waitpid(running, &status, 0), running);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
    // Its instance gone too, the folder goes at the start after.
    EXPECT_EQ(app::start_program(home.path(), window), 2);
    EXPECT_EQ(work_folders(temp.path()), QStringList{QFileInfo(QFileInfo(own_file).path()).fileName()});
    startup::set_modal_runner(old);
    own.remove();
    if (old_temp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", old_temp);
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
