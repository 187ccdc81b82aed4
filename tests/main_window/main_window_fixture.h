#pragma once

#include "main_window/main_tolid.h"
#include "platform/db/transaction.h"
#include "support/test_db.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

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

// A test of a write that waits for a row another workstation holds. Such a
// write that takes a write lock first (an answer, a recall) waits on the
// embedded database for the database itself, under the workstation's
// configured time-out: here a short one. On the server the held row is
// waited for briefly whatever the time-out.
template <class window_test>
class with_held_rows : public window_test {
protected:
    with_held_rows() {
        if (test_support::test_backend() == db::backend::sqlite)
            this->configured_timeout_seconds = 3;
    }
    // The message boxes shown so far (a question is none).
    qsizetype message_boxes() const {
        qsizetype n = 0;
        for (const QString& s : this->shown)
            n += s.startsWith(QStringLiteral("msg_box|")) ? 1 : 0;
        return n;
    }
    // Runs `press` while another workstation holds what `hold` writes. A
    // timer of `window` runs `meanwhile` during the wait (typing into the
    // window); returns the message boxes shown just before and after it
    // (empty: the timer never ran during the wait).
    std::vector<qsizetype> press_while_held(const QString& hold, QObject* window, const std::function<void()>& press,
                                            const std::function<void()>& meanwhile) {
        std::vector<qsizetype> boxes;
        auto other = this->second_connection();
        db::transaction holding(*other);
        other->exec(hold);
        QTimer::singleShot(300, window, [&] {
            boxes.push_back(message_boxes());
            meanwhile();
            boxes.push_back(message_boxes());
        });
        press();
        holding.rollback();
        return boxes;
    }
};

// Registers a plain child window under `name` (once); returns how many times
// it has been made.
int& made_count(const QString& name);
void register_child(const QString& name, const QString& caption = {});
void register_modal(const QString& name);
// Unloads every loaded form and lets Qt destroy them.
void unload_all_forms();
