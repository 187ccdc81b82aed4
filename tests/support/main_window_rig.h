#pragma once

#include "platform/ui/beep.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

namespace test_support {

// A fixture's main window: shown, its multiple-document area the one
// show_form opens child windows in. A fixture derives from it beside its
// test base and opens the window in its SetUp, closes it in its TearDown.
class main_window_rig {
protected:
    // Makes and shows the window (at `size` when one is given), readies the
    // forms' register and runs `register_forms` (the fixture's areas' forms)
    // when one is given, and gives the area to show_form.
    void open_main_window(QSize size = {}, const std::function<void()>& register_forms = {}) {
        window = std::make_unique<QMainWindow>();
        area = new QMdiArea(window.get());
        window->setCentralWidget(area);
        if (size.isValid())
            window->resize(size);
        window->show();
        if (register_forms) {
            startup::init_forms();
            register_forms();
        }
        startup::set_mdi_area(area);
    }
    // Unloads the forms still loaded (unless told not to), takes the area
    // from show_form and drops the window.
    void close_main_window(bool unload_forms = true) {
        if (unload_forms)
            for (QWidget* form : startup::loaded_forms())
                startup::unload_form(form);
        startup::set_mdi_area(nullptr);
        window.reset();
    }
    // A plain child window `name` in the area, active, gone when closed.
    QWidget* open_child(const QString& name) {
        auto* w = new QWidget;
        w->setObjectName(name);
        QMdiSubWindow* sub = area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area->setActiveSubWindow(sub);
        return w;
    }

    std::unique_ptr<QMainWindow> window;
    QMdiArea* area = nullptr;
};

// The modal forms a fixture's program shows, recorded instead of waited on:
// `shown` gets each one's name|text trimmed (the text of a wait box and of a
// question box, and of a notice box when asked for), `answer` (when set)
// answers it; beeps are silenced and the error notices recorded in `errors`.
class recorded_dialogs {
protected:
    enum class box_texts { wait_and_question, with_notice_box };

    void record_dialogs(box_texts texts) {
        old_runner_ = startup::set_modal_runner([this, texts](QWidget* form) {
            QString text;
            if (auto* w = dynamic_cast<startup::wait*>(form))
                text = w->label->text();
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                text = q->label->text();
            if (texts == box_texts::with_notice_box)
                if (auto* b = dynamic_cast<startup::msg_box*>(form))
                    text = b->label->text();
            shown.push_back(form->objectName() + QLatin1Char('|') + text.trimmed());
            if (answer)
                answer(form);
        });
        old_beep_ = ui::set_beep_hook([] {});
        startup::set_notice_hook([this](const QString& text) { errors << text; });
    }
    // Puts back the notice hook, the beep and the modal runner.
    void stop_recording_dialogs() {
        startup::set_notice_hook({});
        ui::set_beep_hook(old_beep_);
        startup::set_modal_runner(old_runner_);
    }

    std::function<void(QWidget*)> answer;
    QStringList shown;   // the modal forms shown: name|text trimmed
    QStringList errors;  // the error notices

private:
    startup::modal_runner old_runner_;
    ui::beep_function old_beep_;
};

}  // namespace test_support
