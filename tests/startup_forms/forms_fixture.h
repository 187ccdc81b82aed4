#pragma once

#include "platform/ui/beep.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QMainWindow>
#include <QMdiArea>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A main window with its multiple-document area given to show_form, modal
// forms answered by `answer` instead of the user, and beeps counted.
class forms_test : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QMainWindow>();
        area = new QMdiArea(window.get());
        window->setCentralWidget(area);
        window->resize(1800, 1200);
        window->show();
        startup::set_mdi_area(area);
        old_runner_ = startup::set_modal_runner([this](QWidget* form) {
            if (answer)
                answer(form);
        });
        old_beep_ = ui::set_beep_hook([this] { ++beeps; });
        saved_zoom_ = startup::login_state().zoom_percent;
        startup::login_state_mut().zoom_percent = 0;
    }
    void TearDown() override {
        startup::login_state_mut().zoom_percent = saved_zoom_;
        ui::set_beep_hook(old_beep_);
        startup::set_modal_runner(old_runner_);
        startup::set_mdi_area(nullptr);
        window.reset();
    }
    void set_zoom(int zoom) { startup::login_state_mut().zoom_percent = zoom; }

    std::unique_ptr<QMainWindow> window;
    QMdiArea* area = nullptr;
    std::function<void(QWidget*)> answer;
    int beeps = 0;

private:
    startup::modal_runner old_runner_;
    ui::beep_function old_beep_;
    int saved_zoom_ = 0;
};
