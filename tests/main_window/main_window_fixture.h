#pragma once

#include "main_window/main_tolid.h"
#include "support/test_db.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// A logged-in main window on a fresh database: the shared connection on the
// test database with the start-up, login and main window tables, the login
// state filled for the user `مدير` (serial 1) of company 1, a fresh
// installation folder, modal forms answered by `answer` and recorded with
// their text, and the process end caught.
class main_window_test : public test_support::db_test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the window and runs its load around a login done here.
    void open_window();
    // The login's part of the load: the shared connection and the login state.
    void log_in();
    void add_user_row(int company, int serial, const QString& menu_ability = {}, int dashbord = 1);

    // The forms shown modally, as "name|text" (text: the label of a notice box).
    QStringList shown;
    std::function<void(QWidget*)> answer;
    int process_ends = 0;
    int beeps = 0;
    // The workstation's configured time-out in seconds for the connection
    // the login opens, where a test sets one (0: the suite's generous one).
    int configured_timeout_seconds = 0;

    QTemporaryDir home;
    std::unique_ptr<main_window::main_tolid> window;
};

// Registers a plain child window under `name` (once); returns how many times
// it has been made.
int& made_count(const QString& name);
void register_child(const QString& name, const QString& caption = {});
void register_modal(const QString& name);
// Unloads every loaded form and lets Qt destroy them.
void unload_all_forms();
