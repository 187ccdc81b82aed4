#include "main_window/main_tolid.h"

#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_controller.h"
#include "startup/login/pass_word.h"
#include "startup/login_state.h"

#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMenuBar>

namespace main_window {

void create_working_folders(const QString& installation_folder) {
    const QDir home(installation_folder);
    for (const char* folder : {"layout_report", "layout_print", "backup_place", "export_place"})
        home.mkpath(QString::fromLatin1(folder));
}

main_tolid::main_tolid(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("main_tolid"));
    setLayoutDirection(Qt::RightToLeft);
    mdi = new QMdiArea(this);
    mdi->setObjectName(QStringLiteral("mdi"));
    mdi->setBackground(QColor(0xC0, 0xC0, 0xC0));
    setCentralWidget(mdi);
    startup::set_mdi_area(mdi);

    menu_amkan = menuBar()->addMenu(QStringLiteral("امکانات"));
    menu_amkan->setObjectName(QStringLiteral("menu_amkan"));
    end = menuBar()->addAction(exit_caption);
    end->setObjectName(QStringLiteral("end"));
    connect(end, &QAction::triggered, this, [] { startup::exit_command(); });
    resize(1024, 700);
}

bool main_tolid::load(startup::login_controller& controller) {
    create_working_folders(startup::installation_folder());
    startup::reset_login_state();
    startup::picked_date() = startup::empty_date;
    startup::to_show().sale_sanad_to_show = 0;

    startup::pass_word login(controller, this);
    login.exec();
    if (!login.logged_in())
        return false;
    set_login_caption();
    return true;
}

void main_tolid::set_login_caption() {
    const auto& s = startup::login_state();
    setWindowTitle(QStringLiteral(" ") + s.active_company_name + QStringLiteral(" - ") + s.active_user_name);
}

void main_tolid::set_active_caption() {
    const auto& s = startup::login_state();
    if (s.active_user_name.isEmpty())
        return;
    setWindowTitle(active_caption_prefix + s.active_company_name + QStringLiteral(" - ") + s.active_user_name);
}

void main_tolid::closeEvent(QCloseEvent* event) {
    // Only the exit item ends the program.
    event->ignore();
}

void main_tolid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        set_active_caption();
    QMainWindow::changeEvent(event);
}

}  // namespace main_window
