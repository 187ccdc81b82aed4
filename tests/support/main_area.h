#pragma once

#include "startup/forms/show_form.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace test_support {

// The main window's area as a user meets it, for a widget test: a main
// window whose multiple-document area is the one show_form opens child
// windows in, shown and in front. A window the test made opens in it
// through show_form, the opener every menu item and tree leaf uses, so its
// activation, placement and rights run as they do in the program.
//
//     test_support::main_area main;
//     auto w = std::make_unique<my_window>(...);
//     main.open(w.get());               // inside the area, active
//     main.switch_away_and_back(w.get());
//     main.main_window_back_in_front();
//
// The test keeps owning the windows it opened: they are taken out of their
// child windows when the area goes.
// A window standing alone (or shown over the main window) becomes the
// active window again as a user makes it: another window of the program
// comes in front and goes. A window not shown yet is opened.
inline void activate_again(QWidget* form) {
    if (!form->isVisible()) {
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return;
    }
    {
        QWidget other;
        other.resize(200, 150);
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    QApplication::processEvents();
}

class main_area {
public:
    main_area() {
        startup::init_forms();
        area = new QMdiArea(&window);
        window.setCentralWidget(area);
        window.resize(1400, 900);
        previous_area_ = startup::mdi_area();
        startup::set_mdi_area(area);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ~main_area() {
        for (const QPointer<QWidget>& form : owned_)
            if (form) {
                form->hide();
                form->setParent(nullptr);
            }
        startup::set_mdi_area(previous_area_);
    }
    main_area(const main_area&) = delete;
    main_area& operator=(const main_area&) = delete;

    // Opens `form` by the kind of its name: a child window through
    // show_form inside the area, the main window in front; a modal form as
    // a window of its own, shown and active without a loop of its own (the
    // test goes on while it is open). A name the test's areas did not
    // register is a modal form for a dialog and a child window otherwise.
    template <class W>
    W* open(W* form) {
        const QString name = form->objectName();
        owned_.push_back(form);
        std::optional<startup::form_kind> kind = startup::kind_of(name);
        if (!kind)
            kind = qobject_cast<QDialog*>(form) ? startup::form_kind::modal : startup::form_kind::child;
        if (*kind == startup::form_kind::modal) {
            form->show();
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            return form;
        }
        if (!startup::is_registered(name))
            startup::register_form(name, startup::form_kind::child, {});
        startup::show_form(form);
        if (QMdiSubWindow* sub = frame_of(form))
            sub->setAttribute(Qt::WA_DeleteOnClose, false);  // the test deletes the window
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
        return form;
    }

    static QMdiSubWindow* frame_of(const QWidget* form) {
        return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    }

    // The user switches to another child window of the area and back to the
    // child window of `form`; for a form over the main window, to another
    // window of the program and back.
    void switch_away_and_back(QWidget* form) {
        if (!frame_of(form)) {
            activate_again(form);
            return;
        }
        if (!other_) {
            auto* plain = new QWidget;
            plain->setObjectName(QStringLiteral("another_window"));
            other_ = area->addSubWindow(plain);
            other_->resize(200, 150);
        }
        other_->show();
        area->setActiveSubWindow(other_);
        EXPECT_EQ(area->activeSubWindow(), other_.data());
        QApplication::processEvents();
        QMdiSubWindow* sub = frame_of(form);
        ASSERT_NE(sub, nullptr) << form->objectName().toStdString() << " is not inside the area";
        area->setActiveSubWindow(sub);
        EXPECT_EQ(area->activeSubWindow(), sub);
        QApplication::processEvents();
    }

    // Another window of the program comes in front of the main window and
    // goes; the main window is in front again.
    void main_window_back_in_front() {
        QWidget other;
        other.setObjectName(QStringLiteral("another_top_window"));
        other.resize(200, 150);
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        other.hide();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
    }

    QMainWindow window;
    QMdiArea* area = nullptr;

private:
    QPointer<QMdiArea> previous_area_;
    std::vector<QPointer<QWidget>> owned_;
    QPointer<QMdiSubWindow> other_;
};

}  // namespace test_support
