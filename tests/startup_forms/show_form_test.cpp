/*
 * Checks how show_form loads, enlarges, places and unloads child and modal forms. Each test
 * registers a factory under a name of its own, shows or loads the form by that name, and then
 * looks at the main window's area, the list of loaded forms and a count of factory runs. A child
 * stays loaded until it is closed, so showing it again only activates it, while a modal form is
 * unloaded when its show returns. The sizes expected under zoom all start from the same 1000 by
 * 600 form.
 */
#include "forms_fixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

using startup::form_kind;

// A form of 1000 by 600 with one button, counting its loads.
QWidget* make_fixture(QWidget* form, int* loads) {
    // Runs once for each load, so `loads` tells a fresh form from one that was only brought
    // forward.
    ++*loads;
    form->resize(1000, 600);
    auto* button = new QPushButton(form);
    button->setObjectName(QStringLiteral("m_exit"));
    button->setGeometry(100, 40, 200, 30);
    return form;
}

class startup_forms_show_form_test : public forms_test {
protected:
    // Each test registers forms of its own names, so no test sees another's.
    QString child_named(const QString& name) {
        // The factory captures this fixture to reach `loads`, so the name may be shown or loaded
        // only while its test is running.
        startup::register_form(name, form_kind::child, [this] { return make_fixture(new QWidget, &loads); });
        return name;
    }
    QString modal_named(const QString& name) {
        // Makes a QDialog and not a plain widget, which a test relies on when it casts the form to
        // accept it.
        startup::register_form(name, form_kind::modal, [this] { return make_fixture(new QDialog, &loads); });
        return name;
    }
    int loads = 0;
};

TEST_F(startup_forms_show_form_test, a_child_shown_twice_loads_once_and_is_enlarged_once) {
    set_zoom(25);
    const QString name = child_named(QStringLiteral("test_child_twice"));
    startup::show_form(name);
    // The second show finds the form loaded: no new load, no second sub-window and no second
    // enlargement.
    startup::show_form(name);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(area->subWindowList().size(), 1);
    QWidget* form = startup::loaded_form(name);
    ASSERT_NE(form, nullptr);
    // A zoom of 25 makes the width 1000 * 1.25 = 1250; enlarged twice it would be about 1562. The
    // height grows a little less, by 23 percent: 600 becomes 738.
    EXPECT_EQ(form->width(), 1250);
    EXPECT_EQ(form->height(), 738);
    EXPECT_TRUE(startup::is_marked_resized(form));
    // Controls inside grow with the form: the button's 200 becomes 250.
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("m_exit"))->width(), 250);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(area->activeSubWindow()->widget(), form);
}

TEST_F(startup_forms_show_form_test, an_open_child_is_only_brought_to_the_front) {
    const QString first = child_named(QStringLiteral("test_child_first"));
    const QString second = child_named(QStringLiteral("test_child_second"));
    startup::show_form(first);
    startup::show_form(second);
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), second);
    // `first` is still loaded behind `second`, so this only activates it and the load count stays
    // at 2.
    startup::show_form(first);
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), first);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(area->subWindowList().size(), 2);
}

TEST_F(startup_forms_show_form_test, a_closed_child_loads_again_at_the_next_show) {
    set_zoom(25);
    const QString name = child_named(QStringLiteral("test_child_closed"));
    startup::show_form(name);
    area->subWindowList().first()->close();
    // Closing only posts the deletion. With no event loop running it has to be carried out here,
    // or the form would still count as loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(startup::loaded_form(name), nullptr);
    startup::show_form(name);
    EXPECT_EQ(loads, 2);
    // The new form starts from 1000 again and is enlarged once, which gives 1250.
    EXPECT_EQ(startup::loaded_form(name)->width(), 1250);
}

TEST_F(startup_forms_show_form_test, zoom_zero_changes_nothing) {
    const QString name = child_named(QStringLiteral("test_child_no_zoom"));
    startup::show_form(name);
    QWidget* form = startup::loaded_form(name);
    EXPECT_EQ(form->size(), QSize(1000, 600));
    // With a zoom of 0 the background setting is left alone too, not just the size.
    EXPECT_FALSE(form->autoFillBackground());
}

// A modal form is built anew for each show, so it has to be enlarged each time.
TEST_F(startup_forms_show_form_test, a_modal_form_is_enlarged_at_every_show) {
    set_zoom(12);
    const QString name = modal_named(QStringLiteral("test_modal_every_show"));
    std::vector<QSize> sizes;
    std::vector<bool> modal;
    answer = [&](QWidget* form) {
        sizes.push_back(form->size());
        // A widget that is its own window() is a top-level window and not a child placed in the
        // area.
        modal.push_back(form->isVisible() && form->window() == form);
    };
    startup::show_form(name);
    startup::show_form(name);
    ASSERT_EQ(sizes.size(), 2u);
    // A zoom of 12 turns 1000 into 1120 and 600 into 666. The second show gives the same size and
    // not 1254, because it starts from a new form.
    EXPECT_EQ(sizes[0], QSize(1120, 666));
    EXPECT_EQ(sizes[1], QSize(1120, 666));
    EXPECT_EQ(modal, (std::vector<bool>{true, true}));
    // Closed, the modal form is unloaded.
    EXPECT_EQ(startup::loaded_form(name), nullptr);
}

TEST_F(startup_forms_show_form_test, the_modal_show_returns_when_the_form_closes) {
    const QString name = modal_named(QStringLiteral("test_modal_returns"));
    bool closed_inside = false;
    answer = [&](QWidget* form) {
        // Accepting hides the dialog at once, so its visibility can be read on the next line.
        static_cast<QDialog*>(form)->accept();
        closed_inside = !form->isVisible();
    };
    startup::show_form(name);
    EXPECT_TRUE(closed_inside);
}

TEST_F(startup_forms_show_form_test, loaded_forms_are_listed_in_load_order) {
    const QString a = child_named(QStringLiteral("test_order_a"));
    const QString b = modal_named(QStringLiteral("test_order_b"));
    const QString c = child_named(QStringLiteral("test_order_c"));
    // Loaded in the order c, b, a, the reverse of how they were registered, so the list can't be
    // following registration or name.
    startup::show_form(c);
    // Loading without showing is enough to put a form on the list.
    startup::load_form(b);
    startup::load_form(a);
    // Keeps only this test's names, so other loaded forms can't upset the comparison.
    auto names = [] {
        QStringList result;
        for (QWidget* w : startup::loaded_forms())
            if (w->objectName().startsWith(QLatin1String("test_order_")))
                result << w->objectName();
        return result;
    };
    EXPECT_EQ(names(), (QStringList{c, b, a}));
    startup::unload_form(startup::loaded_form(b));
    EXPECT_EQ(names(), (QStringList{c, a}));
    // An unknown name gives null and raises nothing.
    EXPECT_EQ(startup::load_form(QStringLiteral("test_never_registered")), nullptr);
}

}  // namespace

namespace {

// A child window is sized first and then placed where its load put it, kept
// wholly inside the area: moved in from an edge it would cross, shrunk when
// larger than the area; it carries the program's icon.
TEST_F(startup_forms_show_form_test, a_child_window_lies_wholly_inside_the_area_and_carries_the_icon) {
    // The size the factory gives the form and the place it moves it to, before show_form puts it
    // into the area.
    struct case_ {
        const char* name;
        QSize size;
        QPoint placed;  // where the form's load moved it
    };
    // The main window is 1800 by 1200. One form fits, one would reach 1500 + 1000 = 2500 across,
    // one 1100 + 500 = 1600 down, one starts left of and above the area, and one is larger than
    // the area both ways.
    const case_ cases[] = {
        {"test_place_inside", {400, 300}, {100, 50}},
        {"test_place_right", {1000, 600}, {1500, 0}},
        {"test_place_low", {500, 500}, {0, 1100}},
        {"test_place_left", {500, 300}, {-300, -20}},
        {"test_place_huge", {2600, 1600}, {0, 0}},
    };
    for (const case_& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // Captures the case by value, because the registered factory is kept beyond this turn of
        // the loop.
        startup::register_form(name, form_kind::child, [c] {
            auto* form = new QWidget;
            form->resize(c.size);
            form->move(c.placed);
            return form;
        });
        startup::show_form(name);
        QWidget* form = startup::loaded_form(name);
        ASSERT_NE(form, nullptr) << c.name;
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        ASSERT_NE(sub, nullptr) << c.name;
        const QRect room(QPoint(0, 0), area->viewport()->size());
        EXPECT_TRUE(room.contains(sub->geometry())) << c.name;
        // The exact place is required only where the whole sub-window fits there; elsewhere it is
        // enough that it lies inside.
        if (room.contains(QRect(c.placed, sub->size()))) {
            EXPECT_EQ(sub->pos(), c.placed) << c.name;
        }
        EXPECT_FALSE(sub->windowIcon().isNull()) << c.name;
        // Empties the area again, so each case is placed on its own.
        startup::unload_form(form);
    }
}

}  // namespace
