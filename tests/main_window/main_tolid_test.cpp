/*
 * Drives the main window through its widgets and checks the results in the widgets, the folder on
 * disk and the database. Two fixtures share the base main_window_test: one suite covers menus,
 * toolbar, notices, captions and exit, the other the background picture. A window goes through
 * before_login, the login and after_login in that order, and tests that need to change state
 * between those steps call them by hand instead of using open_window. Forms that come up are
 * recorded in shown, as the form's name, a bar and its text, so a test can compare the whole list.
 * The login state, the shared database connection and the help database name outlive a single
 * window, which is why several tests set them anew for each case.
 */
#include "main_window/background.h"
#include "main_window/commands.h"
#include "main_window/menu_table.h"
#include "main_window/texts.h"
#include "main_window_fixture.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login/login_controller.h"
#include "startup/login_state.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using main_window::main_tolid;

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own beside
// main_window_background.
class main_window_frame : public main_window_test {};

// The title is checked twice because it has two stages: after login it holds the company and the
// user, and activated() puts the program's name in front of them.
TEST_F(main_window_frame, first_login_makes_the_folders_offers_the_exports_and_writes_the_captions) {
    open_window();
    for (const char* folder : {"layout_report", "layout_print", "backup_place", "export_place"})
        EXPECT_TRUE(QFileInfo(QDir(home.path()).filePath(QString::fromLatin1(folder))).isDir()) << folder;
    QStringList entries;
    for (int i = 0; i < window->report_export->count(); ++i)
        entries << window->report_export->itemText(i);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Excel"), QStringLiteral("HTML"), QStringLiteral("Text"),
                                    QStringLiteral("TIFF"), QStringLiteral("XML"), QStringLiteral("Save Report"),
                                    QStringLiteral("Load Report"), QStringLiteral("Send To Auto")}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" شرکت نمونه - مدير"));
    EXPECT_EQ(window->active_year->text(), QStringLiteral("1403"));
    EXPECT_EQ(startup::picked_date(), calendar::empty_date);

    window->activated();
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" نرم افزار توليد و قيمت تمام شده - شرکت نمونه - مدير"));

    // A second load in the same folder leaves the folders as they are.
    QFile marker(QDir(home.path()).filePath(QStringLiteral("export_place/keep.txt")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    // A second window runs the folder step over folders that already exist. The marker file would
    // be gone if export_place were emptied or made anew.
    main_tolid again;
    again.before_login();
    EXPECT_TRUE(marker.exists());
}

TEST_F(main_window_frame, password_file_hides_the_company_and_year_change) {
    // The pass without the file has to come first: password.txt stays in the folder once written,
    // so the reverse order would find it in both passes.
    for (const bool with_file : {false, true}) {
        if (with_file) {
            // The file object lives only in this block, so it is flushed and closed before the
            // window below is built.
            QFile f(QDir(home.path()).filePath(QStringLiteral("password.txt")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("1");
        }
        main_tolid w;
        w.before_login();
        for (const char* name : {"menu_amkan_company_change", "menu_amkan_new_daftar"}) {
            ASSERT_NE(w.menu_item(QString::fromLatin1(name)), nullptr) << name;
            EXPECT_EQ(w.menu_item(QString::fromLatin1(name))->isVisible(), !with_file) << name;
        }
        // An item outside the pair stays visible in both passes, which shows that the file hides
        // those two and not the whole menu.
        EXPECT_TRUE(w.menu_item(QStringLiteral("menu_amkan_carbar"))->isVisible());
    }
}

TEST_F(main_window_frame, every_menu_item_and_toolbar_control_is_found_by_its_name) {
    main_tolid w;
    // Walks the same table that describes the menus, so a new entry is checked without touching
    // the test. Entries with an empty name can't be looked up and are skipped. Level 0 entries are
    // menus of the bar itself and are found as QMenu; deeper ones go through menu_item.
    for (const main_window::menu_entry& e : main_window::menu_entries()) {
        const QString name = QString::fromUtf8(e.name);
        if (name.isEmpty())
            continue;
        if (e.level == 0)
            EXPECT_NE(w.menuBar()->findChild<QMenu*>(name), nullptr) << e.name;
        else
            EXPECT_NE(w.menu_item(name), nullptr) << e.name;
    }
    for (const main_window::toolbar_entry& e : main_window::toolbar_entries()) {
        QWidget* control = w.toolbar_control(QString::fromUtf8(e.name));
        ASSERT_NE(control, nullptr) << e.name;
        EXPECT_EQ(control->toolTip(), QString::fromUtf8(e.tooltip));
    }
    // Sub-menus hold their items; the exit item ends the menu bar.
    QMenu* tamam = w.menuBar()->findChild<QMenu*>(QStringLiteral("menu_tolid_tamam"));
    ASSERT_NE(tamam, nullptr);
    EXPECT_TRUE(tamam->actions().contains(w.menu_item(QStringLiteral("menu_tolid_tamam_doreh"))));
    // The exit item is an action directly on the bar, so it is looked for among the bar's own
    // actions and must be the last of them.
    EXPECT_EQ(w.menuBar()->actions().back()->objectName(), QStringLiteral("end"));
    EXPECT_EQ(w.menuBar()->actions().back()->text(), main_window::exit_caption);
}

TEST_F(main_window_frame, a_menu_item_whose_child_window_is_open_brings_it_to_the_front) {
    register_child(QStringLiteral("tolid_generate"));
    register_child(QStringLiteral("tolid_program"));
    open_window();
    // The count is taken after open_window, so a form made while the window opens doesn't disturb
    // it. Two triggers of the same item must then raise it by exactly one.
    const int made = made_count(QStringLiteral("tolid_generate"));
    window->menu_item(QStringLiteral("menu_tolid_tolid"))->trigger();
    window->menu_item(QStringLiteral("menu_tolid_program"))->trigger();
    EXPECT_EQ(window->mdi->currentSubWindow()->widget()->objectName(), QStringLiteral("tolid_program"));
    // tolid_program is in front at this point, so the second trigger has something to change: it
    // must bring the existing tolid_generate forward, leaving two sub-windows and not three.
    window->menu_item(QStringLiteral("menu_tolid_tolid"))->trigger();
    EXPECT_EQ(made_count(QStringLiteral("tolid_generate")), made + 1);
    EXPECT_EQ(window->mdi->subWindowList().size(), 2);
    EXPECT_EQ(window->mdi->currentSubWindow()->widget()->objectName(), QStringLiteral("tolid_generate"));
}

// With a child window maximized, a window opened from a menu (or brought
// back) is the active one, on top, maximized as the area shows it.
TEST_F(main_window_frame, a_window_opened_while_another_is_maximized_comes_to_the_front) {
    register_child(QStringLiteral("tolid_generate"));
    register_child(QStringLiteral("tolid_program"));
    open_window();
    // The window has to be really shown here, since activation, stacking and keyboard focus are
    // all checked below.
    window->show();
    QApplication::processEvents();
    window->menu_item(QStringLiteral("menu_tolid_tolid"))->trigger();
    QMdiSubWindow* first = window->mdi->currentSubWindow();
    ASSERT_NE(first, nullptr);
    first->showMaximized();
    QApplication::processEvents();
    // Events are processed first so that pending activation and focus changes have taken effect.
    // An ASSERT inside the lambda leaves only the lambda, and the test goes on with its next step.
    auto expect_in_front = [&](const QString& name) {
        QApplication::processEvents();
        QMdiSubWindow* active = window->mdi->activeSubWindow();
        ASSERT_NE(active, nullptr) << name.toStdString();
        EXPECT_EQ(active->widget()->objectName(), name);
        // In stacking order the last sub-window of the list is the topmost one.
        EXPECT_EQ(window->mdi->subWindowList(QMdiArea::StackingOrder).last(), active) << name.toStdString();
        EXPECT_TRUE(active->isMaximized()) << name.toStdString();
        for (QMdiSubWindow* other : window->mdi->subWindowList()) {
            if (other != active) {
                // The maximized state has to move with the activation: the window that was
                // maximized before goes back to normal size when another takes the front.
                EXPECT_FALSE(other->isMaximized()) << other->widget()->objectName().toStdString();
            }
        }
        QWidget* focus = QApplication::focusWidget();
        // Focus may rest on the sub-window's frame or on a widget inside it; both count as being
        // in front.
        EXPECT_TRUE(focus && (focus == active || active->isAncestorOf(focus))) << name.toStdString();
    };
    window->menu_item(QStringLiteral("menu_tolid_program"))->trigger();
    expect_in_front(QStringLiteral("tolid_program"));
    // Repeats the check for a window that already exists, where the item brings it back instead of
    // making it.
    window->menu_item(QStringLiteral("menu_tolid_tolid"))->trigger();
    expect_in_front(QStringLiteral("tolid_generate"));
}

TEST_F(main_window_frame, placeholders_and_forms_not_yet_built_do_nothing) {
    open_window();
    for (const char* name : {"menu_tolid_daily_casting", "menu_tolid_daily_food", "menu_tolid_report_modir",
                             "menu_monshi_caller_id", "menu_amkan_new_server"}) {
        // Triggering a disabled action does nothing in Qt, so without this line the test would
        // pass even if an item had a form behind it.
        window->menu_item(QString::fromLatin1(name))->setEnabled(true);
        window->menu_item(QString::fromLatin1(name))->trigger();
    }
    // Both ways of reacting are ruled out: no child window was opened, and no notice or modal form
    // was recorded.
    EXPECT_TRUE(window->mdi->subWindowList().isEmpty());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char(';')).toStdString();
}

// One click on a toolbar button, with the rights and the replication switch in force at that
// moment. The expected text is one of three words for a notice, or names the form that must open.
struct right_case {
    const char* button;
    bool replication_right, certificate_right, dashbord_right, replication_on;
    const char* expected;  // "form:" + a form shown, or the notice
};

TEST_F(main_window_frame, buttons_that_test_a_right_refuse_or_act) {
    register_child(QStringLiteral("hasab_dashbord"));
    register_child(QStringLiteral("replication_form"));
    const QString refused = QStringLiteral("wait|\r") + main_window::no_access_notice;
    // The refused rows for replication and dashbord grant the other two rights, so a button that
    // tested the wrong right would fail. Replication has a second condition behind its right: with
    // the right but the switch off it gives the notice, and with both it opens its form. Holding
    // the certificate right leads to the missing certificate notice.
    const right_case cases[] = {
        {"replication", false, true, true, true, "refused"},
        {"replication", true, false, false, false, "no replication"},
        {"replication", true, false, false, true, "form:replication_form"},
        {"Certificate", false, false, false, false, "refused"},
        {"Certificate", false, true, false, false, "no certificate"},
        {"dashbord", true, true, false, false, "refused"},
        {"dashbord", false, false, true, false, "form:hasab_dashbord"},
    };
    open_window();
    for (const right_case& c : cases) {
        // Forms and notices of the previous case are cleared, or a form left loaded could pass for
        // the result of this click.
        unload_all_forms();
        shown.clear();
        // The rights change while the window is already open, so the buttons have to read the
        // login state at the click and not keep what they saw at login.
        auto& s = startup::login_state_mut();
        s.right_amkan_replication = c.replication_right;
        s.right_amkan_certificate = c.certificate_right;
        s.right_amkan_dashbord = c.dashbord_right;
        s.replication_on = c.replication_on;
        qobject_cast<QAbstractButton*>(window->toolbar_control(QString::fromLatin1(c.button)))->click();
        const QString expected = QString::fromLatin1(c.expected);
        const std::string label = std::string(c.button) + " " + c.expected;
        if (expected == QLatin1String("refused")) {
            EXPECT_EQ(shown, QStringList{refused}) << label;
        } else if (expected == QLatin1String("no replication")) {
            EXPECT_EQ(shown, QStringList{QStringLiteral("wait|\r") + main_window::no_replication_notice}) << label;
        } else if (expected == QLatin1String("no certificate")) {
            EXPECT_EQ(shown, QStringList{QStringLiteral("msg_box|") + main_window::certificate_missing +
                                         QStringLiteral("\r\r") + main_window::call_the_vendor})
                << label;
        } else {
            EXPECT_TRUE(shown.isEmpty()) << label;
            // Dropping the first five characters removes the prefix: "form:replication_form"
            // becomes "replication_form".
            QWidget* form = startup::loaded_form(expected.mid(5));
            EXPECT_TRUE(form && form->isVisible()) << label;
        }
    }
}

TEST_F(main_window_frame, sms_email_and_fax_only_say_the_feature_is_absent) {
    register_child(QStringLiteral("tolid_generate"));
    open_window();
    // The second pass opens a child window and leaves it open, to show that the answer doesn't
    // depend on an active form. Comparing the whole list also proves that the notice comes once
    // per click.
    for (const bool child_open : {false, true}) {
        if (child_open)
            startup::show_form(QStringLiteral("tolid_generate"));
        for (const char* button : {"sms", "email", "fax"}) {
            shown.clear();
            qobject_cast<QAbstractButton*>(window->toolbar_control(QString::fromLatin1(button)))->click();
            EXPECT_EQ(shown, QStringList{QStringLiteral("wait|\r") + main_window::feature_absent_notice}) << button;
        }
    }
}

TEST_F(main_window_frame, help_names_the_active_child_or_the_general_help) {
    register_modal(QStringLiteral("help_system"));
    // The caption has blanks at both ends on purpose; the help caption checked at the end of the
    // test must come without them.
    register_child(QStringLiteral("help_probe"), QStringLiteral("  برنامه توليد "));
    open_window();
    auto* help = qobject_cast<QAbstractButton*>(window->toolbar_control(QStringLiteral("help")));
    help->click();
    // With no child window open, the form name falls back to "main" and the caption to the general
    // one.
    EXPECT_EQ(startup::help_form_name(), QStringLiteral("main"));
    EXPECT_EQ(startup::help_caption(), main_window::general_help_caption);
    EXPECT_TRUE(shown.contains(QStringLiteral("help_system|")));

    startup::show_form(QStringLiteral("help_probe"));
    help->click();
    EXPECT_EQ(startup::help_form_name(), QStringLiteral("help_probe"));
    EXPECT_EQ(startup::help_caption(), QStringLiteral("برنامه توليد"));
}

TEST_F(main_window_frame, the_dashboard_shows_once_per_user) {
    register_child(QStringLiteral("hasab_dashbord"));
    // The steps of open_window are written out because the dashboard flags must be changed after
    // the login and before after_login reads them.
    window = std::make_unique<main_tolid>();
    window->show();
    window->before_login();
    log_in();
    db::shared().exec(QStringLiteral("UPDATE carbar SET dashbord = 0"));
    add_user_row(2, 1, QStringLiteral("menu_tolid"), 0);
    add_user_row(1, 2, QStringLiteral("menu_tolid"), 0);  // another user keeps his
    window->after_login();
    QWidget* dashboard = startup::loaded_form(QStringLiteral("hasab_dashbord"));
    ASSERT_NE(dashboard, nullptr);
    EXPECT_TRUE(dashboard->isVisible());
    // User 1 has two rows by now and both must be marked, not just the one for the active company.
    // The row of user 2 keeps its 0, so his own first start still shows the dashboard.
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT count(*) FROM carbar WHERE serial = 1 AND dashbord = 1")).toInt(), 2);
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT dashbord FROM carbar WHERE serial = 2")).toInt(), 0);

    // The next start, in any company, shows nothing.
    unload_all_forms();
    startup::login_state_mut().active_company = 2;
    main_tolid next;
    next.after_login();
    EXPECT_EQ(startup::loaded_form(QStringLiteral("hasab_dashbord")), nullptr);
}

TEST_F(main_window_frame, one_start_in_ten_reminds_of_the_zoom_and_the_certificate) {
    struct draw_case {
        double draw;
        int zoom;
        int notices;
    };
    open_window();
    for (const draw_case c : {draw_case{0.05, 0, 0}, draw_case{0.15, 0, 2}, draw_case{0.19, 25, 1},
                              draw_case{0.2, 0, 0}}) {
        main_window::set_random_draw([&c] { return c.draw; });
        startup::login_state_mut().zoom_percent = c.zoom;
        shown.clear();
        window->after_login();
        // Inside the band, zoom 0 gives both notices. Zoom 25 drops the one about the zoom and
        // leaves the certificate's, hence 1.
        EXPECT_EQ(shown.size(), c.notices) << c.draw << " " << c.zoom;
        if (c.notices == 2) {
            // With two notices the order is fixed as well: the zoom reminder comes first.
            EXPECT_EQ(shown.front(), QStringLiteral("msg_box|") + main_window::zoom_zero_notice);
        }
    }
}

// Checks the zoom steps in twips, at 15 twips to a pixel. The year box starts at 60 and moves by
// 100 at zoom 50 and by 300 at zoom 75, while 12 and 25 leave the design alone.
TEST_F(main_window_frame, the_toolbar_grows_only_at_zoom_50_and_75) {
    struct zoom_case {
        int zoom;
        int year_left_twips;  // designed left is 60
    };
    for (const zoom_case c : {zoom_case{12, 60}, zoom_case{25, 60}, zoom_case{50, 160}, zoom_case{75, 360}}) {
        // A new window for each case, so that one enlargement isn't applied on top of another.
        main_tolid w;
        w.before_login();
        // Measured before after_login, which is the step that applies the zoom.
        const QSize design = w.rec_no->size();
        startup::login_state_mut().zoom_percent = c.zoom;
        w.after_login();
        const QVariant zoomed = w.active_year->property("zoom_left");
        // A toolbar that wasn't enlarged may carry no zoom_left property at all; the designed 60
        // then stands in for it.
        EXPECT_EQ(zoomed.isValid() ? zoomed.toInt() : 60, c.year_left_twips) << c.zoom;
        if (c.zoom >= 50) {
            // The record boxes widen by half, other controls by 1.3.
            EXPECT_NEAR(w.rec_no->width(), 495 * 1.5 / 15, 1);
            // The record boxes' font goes from 11 to 12 pixels at zoom 50 and to 13 at zoom 75,
            // while the year box has 12 at both.
            EXPECT_EQ(w.rec_no->font().pixelSize(), 11 + (c.zoom == 50 ? 1 : 2));
            EXPECT_EQ(w.active_year->font().pixelSize(), 12);
            // 375 twips times 1.3 are 487.5, or 32.5 pixels.
            EXPECT_NEAR(w.toolbar_control(QStringLiteral("sum"))->width(), 375 * 1.3 / 15, 1);
            // Each control stands 100 twips after the one before it.
            const QWidget* sortup = w.toolbar_control(QStringLiteral("sortup"));
            const QWidget* rec_count = w.toolbar_control(QStringLiteral("rec_count"));
            // 100 twips are about 6.7 pixels. Both edges of the gap are rounded to whole pixels,
            // so the tolerance is wider here.
            EXPECT_NEAR(rec_count->x() - (sortup->x() + sortup->width()), 100 / 15.0, 1.5);
        } else {
            EXPECT_EQ(w.rec_no->size(), design);
        }
    }
}

// Where each toolbar control stands in the window, left to right.
std::vector<QRect> toolbar_places(const main_tolid& w) {
    std::vector<QRect> places;
    for (const main_window::toolbar_entry& e : main_window::toolbar_entries()) {
        const QWidget* control = w.toolbar_control(QString::fromUtf8(e.name));
        // Positions are mapped into the window's coordinates, because x() alone is relative to the
        // parent widget. The result follows the order of toolbar_entries, so an index fits both
        // lists.
        places.emplace_back(control->mapTo(&w, QPoint(0, 0)), control->size());
    }
    return places;
}

TEST_F(main_window_frame, at_1024_by_768_every_toolbar_control_lies_inside_the_window) {
    for (const int zoom : {0, 12, 25, 50, 75}) {
        main_tolid w;
        w.before_login();
        startup::login_state_mut().zoom_percent = zoom;
        w.after_login();
        w.resize(1024, 768);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // If the window couldn't be made this narrow, the checks below would say nothing about a
        // 1024 pixel screen, so the test stops here.
        ASSERT_EQ(w.width(), 1024);
        const std::vector<QRect> places = toolbar_places(w);
        const auto entries = main_window::toolbar_entries();
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_TRUE(w.rect().contains(places[i])) << entries[i].name << " at zoom " << zoom;
            // Keeps the toolbar from fitting by squeezing a control down to almost nothing.
            EXPECT_GT(places[i].width(), 10) << entries[i].name << " at zoom " << zoom;
            // In their designed order, none over another.
            if (i > 0) {
                // QRect::right() is the last pixel inside the rectangle: a control at 10 that is
                // 25 wide ends at 34, and the next may start at 35. Touching is allowed,
                // overlapping is not.
                EXPECT_GT(places[i].left(), places[i - 1].right()) << entries[i].name << " at zoom " << zoom;
            }
        }
    }
}

TEST_F(main_window_frame, a_wide_window_keeps_the_designed_toolbar_and_gets_it_back_after_a_narrow_one) {
    main_tolid w;
    w.before_login();
    w.after_login();
    w.resize(1600, 768);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Taken at the wide size and used as the reference for both later comparisons.
    const std::vector<QRect> designed = toolbar_places(w);
    const QWidget* sortup = w.toolbar_control(QStringLiteral("sortup"));
    const QWidget* rec_count = w.toolbar_control(QStringLiteral("rec_count"));
    EXPECT_EQ(rec_count->x() - (sortup->x() + sortup->width()), 7);  // 105 twips
    EXPECT_EQ(sortup->width(), 25);                                   // 375 twips

    w.resize(1024, 768);
    QCoreApplication::processEvents();
    // Proves that the narrow size really moved something; otherwise the return to the design below
    // would be no test.
    EXPECT_NE(toolbar_places(w), designed);
    w.resize(1600, 768);
    QCoreApplication::processEvents();
    // The places must match exactly, so a narrow layout may not leave rounding or shrinkage behind
    // when the window widens again.
    EXPECT_EQ(toolbar_places(w), designed);
}

TEST_F(main_window_frame, active_forms_box_lists_loaded_forms_and_ignores_hidden_ones) {
    register_child(QStringLiteral("tolid_generate"), QStringLiteral("كارت توليد"));
    register_child(QStringLiteral("tolid_program"), QStringLiteral("برنامه توليد"));
    register_child(QStringLiteral("carbar"));
    open_window();
    startup::show_form(QStringLiteral("tolid_generate"));
    startup::show_form(QStringLiteral("carbar"));
    startup::show_form(QStringLiteral("tolid_program"));
    QWidget* program = startup::loaded_form(QStringLiteral("tolid_program"));
    // Hides the sub-window around the form, which stays loaded. That is the case of interest:
    // loaded but not visible.
    program->parentWidget()->hide();

    // The popup is opened once all three forms are loaded, and the entries are read after that.
    window->list_form->showPopup();
    window->list_form->hidePopup();
    QStringList names;
    for (int i = 0; i < window->list_form->count(); ++i)
        names << window->list_form->itemData(i).toString();
    EXPECT_FALSE(names.contains(QStringLiteral("carbar")));
    EXPECT_FALSE(names.contains(QStringLiteral("main_tolid")));
    ASSERT_TRUE(names.contains(QStringLiteral("tolid_generate")));
    ASSERT_TRUE(names.contains(QStringLiteral("tolid_program")));  // hidden, still listed
    EXPECT_LT(names.indexOf(QStringLiteral("tolid_generate")), names.indexOf(QStringLiteral("tolid_program")));

    // carbar isn't in the list but can be active. With it in front, choosing tolid_generate has to
    // change the active window for the last check to hold.
    window->mdi->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(startup::loaded_form(QStringLiteral("carbar"))->parentWidget()));
    // Calling the signal stands for the user's choice of an entry. Choosing the hidden form must
    // leave it hidden.
    window->list_form->activated(names.indexOf(QStringLiteral("tolid_program")));
    EXPECT_FALSE(program->isVisible());
    window->list_form->activated(names.indexOf(QStringLiteral("tolid_generate")));
    EXPECT_EQ(window->mdi->currentSubWindow()->widget()->objectName(), QStringLiteral("tolid_generate"));
}

TEST_F(main_window_frame, record_boxes_discard_typing_and_show_what_forms_write) {
    open_window();
    main_window::show_record_position(QStringLiteral("3"), QStringLiteral("12"));
    // Neither typed text may leave a trace: a box that accepted it would hold the 99 together with
    // the 3.
    QTest::keyClicks(window->rec_no, QStringLiteral("99"));
    QTest::keyClicks(window->rec_count, QStringLiteral("7"));
    EXPECT_EQ(window->rec_no->text(), QStringLiteral("3"));
    EXPECT_EQ(window->rec_count->text(), QStringLiteral("12"));
}

TEST_F(main_window_frame, the_close_box_never_closes_and_exit_asks_first) {
    open_window();
    window->show();
    // close() returns false when the window refuses the close event, and the window must then
    // still be visible.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    // Counts the rows of the activity log that record an exit.
    const auto exit_rows = [] {
        return db::shared().scalar(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ?"),
                                   {QStringLiteral("خروج")}).toInt();
    };
    // The hook is handed the form that comes up and presses a button on it; the cast lets forms
    // other than the question pass untouched.
    answer = [](QWidget* form) {
        if (auto* question = dynamic_cast<startup::msg_yesno*>(form))
            question->m_cancel->click();
    };
    window->end->trigger();
    // Cancelling must leave no trace: no row in the log and no end of the process.
    EXPECT_EQ(exit_rows(), 0);
    EXPECT_EQ(process_ends, 0);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.back(), QStringLiteral("msg_yesno|") + startup::exit_question_first + QStringLiteral("\r\r") +
                                startup::exit_question_last);

    answer = [](QWidget* form) {
        if (auto* question = dynamic_cast<startup::msg_yesno*>(form))
            question->m_ok->click();
    };
    window->end->trigger();
    // The end of the process is counted instead of carried out, so the test can go on to look at
    // what the exit left behind.
    EXPECT_EQ(process_ends, 1);
    EXPECT_FALSE(db::shared().is_open());
    // The exit has closed the shared connection, so it is opened again to read the log. The row
    // found there was written before the closing.
    db::shared().open_database(database_);
    EXPECT_EQ(exit_rows(), 1);
}

// --- the background -----------------------------------------------------------

class main_window_background : public main_window_test {
protected:
    void SetUp() override {
        main_window_test::SetUp();
        // Keeps a copy of the name, because tests here assign through the reference that
        // help_database_name() returns.
        help_name_ = main_window::help_database_name();
    }
    void TearDown() override {
        if (help_) {
            // The test's own connection goes first, since an open one can keep a database in use.
            // An error from the drop is swallowed so that the name is still restored and the base
            // teardown still runs.
            help_->close();
            help_.reset();
            db::connection admin(settings());
            try {
                admin.drop_database(main_window::help_database_name());
            } catch (...) {
            }
        }
        main_window::help_database_name() = help_name_;
        main_window_test::TearDown();
    }
    void set_background(int value) {
        db::shared().exec(QStringLiteral("UPDATE carbar SET background = ?"), {value});
    }
    // A help database of this test's own with `count` pictures, numbered 1 up.
    void make_help_database(int count) {
        // The name is changed before anything is opened, so the seeding connection and the
        // window's lookup both go to this test's database.
        main_window::help_database_name() = test_support::own_database_name(QStringLiteral("help_t"));
        help_ = std::make_unique<db::connection>(settings(), QStringLiteral("help_seed"));
        help_->open_database(main_window::help_database_name(), true);
        test_support::mark_own_database(settings(), main_window::help_database_name());
        schema::catalogue cat;
        cat.add(schema::table(QStringLiteral("background"))
                    .col(QStringLiteral("radif"), db::types::int_())
                    .col(QStringLiteral("picture"), db::types::binary()));
        schema::ensure_schema(*help_, cat);
        for (int i = 1; i <= count; ++i) {
            // The width is the picture's mark: number 1 is 11 pixels wide, number 2 is 12, and so
            // on. JPEG may alter colours but keeps the size.
            QImage image(10 + i, 10, QImage::Format_RGB32);
            image.fill(Qt::red);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPG");
            help_->exec(QStringLiteral("INSERT INTO background (radif, picture) VALUES (?, ?)"), {i, bytes});
        }
    }
    int picture_width() {
        main_tolid w;
        w.activated();
        // If the second call chose again, three rotating pictures would give widths 12, 11, 13, 12
        // over four starts instead of 11, 12, 13, 11.
        w.activated();  // only the first activation of the run chooses
        return w.background().isNull() ? 0 : w.background().width();
    }

    std::unique_ptr<db::connection> help_;
    QString help_name_;
};

TEST_F(main_window_background, own_picture_built_in_or_none) {
    log_in();
    const int built_in = main_window::built_in_background().width();
    set_background(2);
    EXPECT_EQ(picture_width(), built_in);
    set_background(1);  // tarvo.bmp is missing: no picture at all
    EXPECT_EQ(picture_width(), 0);
    // 33 pixels is the width expected back, so the picture from the folder can be told from the
    // other outcomes.
    QImage own(33, 20, QImage::Format_RGB32);
    own.fill(Qt::blue);
    ASSERT_TRUE(own.save(QDir(home.path()).filePath(QStringLiteral("tarvo.bmp")), "BMP"));
    EXPECT_EQ(picture_width(), 33);
    set_background(0);  // rotating, but there is no help database
    main_window::help_database_name() = QStringLiteral("help_none_here");
    EXPECT_EQ(picture_width(), built_in);
    // With no row left there is no setting to read, and the built-in picture is used.
    db::shared().exec(QStringLiteral("DELETE FROM carbar"));
    EXPECT_EQ(picture_width(), built_in);
}

TEST_F(main_window_background, around_the_picture_the_window_shows_its_light_grey) {
    log_in();
    struct colour_case {
        int background;
        bool picture;
    };
    for (const colour_case c : {colour_case{2, true}, colour_case{1, false}}) {
        set_background(c.background);  // 1: tarvo.bmp is missing, no picture
        main_tolid w;
        w.resize(1024, 768);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.activated();
        const QBrush brush = w.mdi->background();
        // Without a picture the brush is a plain colour and has no texture; with one, the grey is
        // part of the texture itself.
        if (!c.picture) {
            EXPECT_TRUE(brush.texture().isNull());
            EXPECT_EQ(brush.color(), QColor(0xC0, 0xC0, 0xC0));
            continue;
        }
        const QImage shown = brush.texture().toImage();
        // The texture covers the whole viewport, with the picture drawn into it. A smaller one
        // would be tiled by the brush and repeat the picture.
        ASSERT_EQ(shown.size(), w.mdi->viewport()->size());
        // The built-in picture is narrower than the area: the corners are bare.
        ASSERT_LT(main_window::built_in_background().width(), shown.width());
        for (const QPoint corner : {QPoint(0, 0), QPoint(shown.width() - 1, shown.height() - 1)})
            EXPECT_EQ(shown.pixelColor(corner), QColor(0xC0, 0xC0, 0xC0)) << corner.x() << "," << corner.y();
        // The centre differs from the grey, which shows that the picture was drawn there and the
        // corners aren't grey merely because all of it is.
        EXPECT_NE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0xC0, 0xC0, 0xC0));
    }
}

TEST_F(main_window_background, rotating_pictures_come_in_turn) {
    log_in();
    make_help_database(3);
    set_background(0);
    // The rotation is kept on the user's rows of the activity log, which
    // every login writes.
    db::shared().exec(QStringLiteral("INSERT INTO carbar_control (datetime, serial, name, amal, company) "
                                     "VALUES ('1403/01/01', 1, ?, ?, 1)"),
                      {QStringLiteral("مدير"), QStringLiteral("ورود")});
    QList<int> widths;
    // Four starts with three pictures, so the last one must wrap round to the first.
    for (int start = 0; start < 4; ++start)
        widths << picture_width();
    EXPECT_EQ(widths, (QList<int>{11, 12, 13, 11}));
    help_->exec(QStringLiteral("DELETE FROM background"));
    // An empty picture table gives no picture at all, unlike a missing help database, which falls
    // back to the built-in one.
    EXPECT_EQ(picture_width(), 0);
}

// --- what the window looks like -------------------------------------------------

TEST_F(main_window_frame, screenshot_after_login) {
    QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 9));
    open_window();
    window->resize(1100, 600);
    window->show();
    window->activated();
    // Enabled by hand so that the menu is drawn as usable in the picture, whatever the login
    // allows.
    window->menuBar()->findChild<QMenu*>(QStringLiteral("menu_tolid"))->menuAction()->setEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    QString folder = qEnvironmentVariable("TOLID_TEST_OUTPUT");
    // Without the variable, the picture goes to test-output two levels above the program's folder;
    // mkpath makes the folders that are missing.
    if (folder.isEmpty())
        folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../../test-output"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage shot = window->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("main_window.png"))));
}

}  // namespace

namespace {

TEST_F(main_window_frame, the_export_box_takes_a_typed_word_once_and_a_listed_entry_once) {
    open_window();
    QStringList choices;
    // The handler collects each text it is given, so a choice delivered twice would show up as an
    // extra entry.
    main_window::register_toolbar_command(QStringLiteral("report_export"),
                                          [&](const QString& text) { choices << text; });
    // A disabled box would ignore the key presses below.
    window->report_export->setEnabled(true);
    QLineEdit* typed = window->report_export->lineEdit();
    ASSERT_NE(typed, nullptr);
    typed->setText(QStringLiteral("PDF"));
    QTest::keyClick(typed, Qt::Key_Return);
    // Excel is in the list and PDF isn't. On Return an editable combo box also reports a listed
    // text as activated, so this is the case where one key press could be heard twice.
    typed->setText(QStringLiteral("Excel"));
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(choices, (QStringList{QStringLiteral("PDF"), QStringLiteral("Excel")}));
    // The handler refers to the local list, so it is replaced by an empty one before that list
    // goes out of scope.
    main_window::register_toolbar_command(QStringLiteral("report_export"), {});
}

}  // namespace
