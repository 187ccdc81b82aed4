/*
 * Shared base for the form tests: it opens a main window, replaces the modal loop and the beep
 * with hooks, and sets the zoom to 0, so a test only has to fill in `answer`.
 */
#pragma once

#include "platform/ui/beep.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "support/main_window_rig.h"

#include <QMainWindow>
#include <QMdiArea>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A main window with its multiple-document area given to show_form, modal
// forms answered by `answer` instead of the user, and beeps counted.
class forms_test : public ::testing::Test, protected test_support::main_window_rig {
protected:
    void SetUp() override {
        open_main_window({1800, 1200});
        old_runner_ = startup::set_modal_runner([this](QWidget* form) {
            // With no `answer` set the runner returns at once, as if the form had been left
            // without a reply.
            if (answer)
                answer(form);
        });
        old_beep_ = ui::set_beep_hook([this] { ++beeps; });
        saved_zoom_ = startup::login_state().zoom_percent;
        startup::login_state_mut().zoom_percent = 0;
    }
    // Puts back the saved zoom and hooks before closing the window, since both hooks capture this
    // fixture.
    void TearDown() override {
        startup::login_state_mut().zoom_percent = saved_zoom_;
        ui::set_beep_hook(old_beep_);
        startup::set_modal_runner(old_runner_);
        close_main_window(false);
    }
    void set_zoom(int zoom) { startup::login_state_mut().zoom_percent = zoom; }

    std::function<void(QWidget*)> answer;
    int beeps = 0;

private:
    startup::modal_runner old_runner_;
    ui::beep_function old_beep_;
    int saved_zoom_ = 0;
};
