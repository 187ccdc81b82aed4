/*
 * Sets up and takes down what a main window test runs in. SetUp puts recorders in place of the
 * process-wide hooks for modal forms, beeps and the process end, and TearDown puts back the hooks
 * it found. open_window makes the window and runs log_in between before_login and after_login, so
 * the shared connection and the login state are ready for the second half of the load. The free
 * functions register plain forms by name and count how often each is made.
 */
#include "main_window_fixture.h"

#include "main_window/lookup_lists.h"
#include "platform/ui/beep.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_controller.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QLabel>

namespace {
startup::modal_runner old_runner;
ui::beep_function old_beep;
startup::process_ender old_ender;

// The boxes show a carriage return as a line break; the record keeps the
// system's text.
QString label_text(QWidget* form);
QString label_of(QWidget* form) {
    return label_text(form).replace(QLatin1Char('\n'), QLatin1Char('\r'));
}
QString label_text(QWidget* form) {
    // The casts go by type, not by object name, so a box named msg_box_big can be read as well.
    if (auto* box = dynamic_cast<startup::msg_box*>(form))
        return box->label->text();
    if (auto* box = dynamic_cast<startup::wait*>(form))
        return box->label->text();
    if (auto* box = dynamic_cast<startup::msg_yesno*>(form))
        return box->label->text();
    // Any other form has no text here and is recorded as its name and a bare bar, such as
    // "BACKUP_system|".
    return {};
}
}  // namespace

int& made_count(const QString& name) {
    // The counts last as long as the process, so a count includes forms made by earlier tests. An
    // unseen name is added with 0, and adding another name may invalidate a reference still held.
    static QHash<QString, int> counts;
    return counts[name];
}

void register_child(const QString& name, const QString& caption) {
    // Registrations outlive a test: a second call with another caption changes nothing.
    if (startup::is_registered(name))
        return;
    startup::register_form(name, startup::form_kind::child, [name, caption] {
        ++made_count(name);
        auto* w = new QWidget;
        w->setObjectName(name);
        w->setWindowTitle(caption.isEmpty() ? name : caption);
        w->resize(300, 200);
        return w;
    });
}

void register_modal(const QString& name) {
    if (startup::is_registered(name))
        return;
    startup::register_form(name, startup::form_kind::modal, [name] {
        ++made_count(name);
        auto* d = new QDialog;
        d->setObjectName(name);
        return d;
    });
}

void unload_all_forms() {
    for (QWidget* form : startup::loaded_forms())
        if (form->objectName() != QLatin1String("main_form"))
            startup::unload_form(form);
    // An object given to deleteLater goes only when its DeferredDelete event is delivered, so the
    // events are sent here without waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void main_window_test::SetUp() {
    db_test::SetUp();
    ASSERT_TRUE(home.isValid());
    startup::installation_folder() = home.path();
    old_runner = startup::set_modal_runner([this](QWidget* form) {
        // Recorded before the answer runs, since an answer may press a button that closes the
        // form.
        shown << form->objectName() + QStringLiteral("|") + label_of(form);
        if (answer)
            answer(form);
    });
    old_beep = ui::set_beep_hook([this] { ++beeps; });
    old_ender = startup::set_process_ender([this](int) { ++process_ends; });
    main_window::forget_cached_lists();
    // The start-up notices of one start in ten stay out of the other tests.
    main_window::set_random_draw([] { return 0.0; });
}

void main_window_test::TearDown() {
    // Forms, window, shared connection, test database: each goes while what it may still use is
    // there.
    unload_all_forms();
    window.reset();
    if (db::has_shared()) {
        // The data form points at the shared connection: point it back at
        // the test's own before the shared one goes.
        startup::data_form().set_connection(conn());
        db::install_shared(nullptr);
    }
    main_window::set_random_draw({});
    startup::set_process_ender(old_ender);
    ui::set_beep_hook(old_beep);
    startup::set_modal_runner(old_runner);
    startup::reset_login_state();
    db_test::TearDown();
}

void main_window_test::log_in() {
    db::connection_settings workstation = settings();
    if (configured_timeout_seconds > 0)
        workstation.timeout_seconds = configured_timeout_seconds;
    auto shared = std::make_unique<db::connection>(workstation, QStringLiteral("shared"));
    shared->open_database(database_);
    db::install_shared(std::move(shared));
    schema::catalogue cat;
    startup::declare_startup_tables(cat);
    startup::declare_login_tables(cat);
    main_window::declare_main_window_tables(cat);
    schema::ensure_schema(db::shared(), cat);
    db::connection& c = db::shared();
    // Rows are added only to empty tables, so rows a test wrote beforehand are kept.
    if (c.scalar(QStringLiteral("SELECT count(*) FROM company")).toInt() == 0)
        c.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?)"), {QStringLiteral("شرکت نمونه")});
    if (c.scalar(QStringLiteral("SELECT count(*) FROM carbar")).toInt() == 0)
        add_user_row(1, 1);
    auto& s = startup::login_state_mut();
    s.active_company = 1;
    s.active_company_name = QStringLiteral("شرکت نمونه");
    s.user_serial = 1;
    // Must match the name in add_user_row letter for letter.
    s.active_user_name = QStringLiteral("مدير");
    s.fiscal_year = QStringLiteral("1403");
    s.zoom_percent = 0;
    s.alarm_counter = 1;
}

void main_window_test::add_user_row(int company, int serial, const QString& menu_ability, int dashbord) {
    // Writes through the shared connection, so it works only once log_in has installed one.
    db::shared().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, menu_ability, dashbord) "
                                     "VALUES (?, ?, ?, '1', 1, ?, ?)"),
                      {serial, company, QStringLiteral("مدير"), menu_ability, dashbord});
}

void main_window_test::open_window() {
    window = std::make_unique<main_window::main_tolid>();
    window->before_login();
    log_in();
    window->after_login();
    window->show();
}
