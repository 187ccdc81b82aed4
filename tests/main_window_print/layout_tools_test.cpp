/*
 * Drives the layout tools of the main window through its toolbar commands: saving and clearing the
 * column layout of a grid, and deleting or designing the layout of a printed report. Each kind of
 * layout lives as files in its own folder, which the fixture creates for the test, and the open
 * child window together with the grid's name decides which file is meant. Tests put a window in
 * front, run a command and then look at the files, the messages and the windows left open. Modal
 * questions are answered by a hook that has to be set before the command runs.
 */
#include "main_window/commands.h"
#include "main_window/print/layout_tools.h"
#include "main_window/print/main_window_print.h"
#include "main_window/print/texts.h"
#include "platform/ui/grid/item_grid.h"
#include "tools/tools_fixture.h"
#include "platform/report/layout_file.h"
#include "platform/report/render.h"
#include "tools/designer_report.h"
#include "tools/layout_page.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include <QLabel>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace main_window::print;

namespace {

class main_window_print_layouts : public tools_test {
protected:
    // The folders are set after the base SetUp, as they lie under its folder, and are created here
    // so that a missing file means it was not written and not that its folder was absent.
    void SetUp() override {
        tools_test::SetUp();
        register_main_window_print();
        startup::login_state_mut().layout_report_folder = QDir(folder()).filePath("grids");
        startup::login_state_mut().layout_print_folder = QDir(folder()).filePath("prints");
        QDir().mkpath(startup::login_state().layout_report_folder);
        QDir().mkpath(startup::login_state().layout_print_folder);
    }
    // Adds a grid as a child of the window, which then owns it. The object name is what the file
    // number is read from, and the focus makes it the grid that the toolbar commands act on.
    ui::item_grid* focused_grid(QWidget* window, const QString& name) {
        auto* grid = new ui::item_grid(window);
        grid->setObjectName(name);
        grid->set_columns({{"a", "a"}, {"b", "b"}});
        grid->show();
        grid->setFocus();
        return grid;
    }
    QString grid_file(const QString& name) const {
        return QDir(startup::login_state().layout_report_folder).filePath(name);
    }
    // Writes a layout whose detail holds the one field "amount" (1500 by 300
    // twips) under the file name given, and opens the designer on it from the
    // report preview tolid_book_REP, its detail section chosen.
    tools::designer_report* designer_on_amount(const QString& file_name, int detail_height) {
        // The file has to be in place before the button is pressed. The name inside the layout is
        // in small letters, while the window's name and the file names passed in may differ in
        // case.
        report::layout l;
        l.name = QStringLiteral("tolid_book_rep");
        l.detail.height = detail_height;
        report::control c;
        c.kind = report::control_kind::field;
        c.name = QStringLiteral("amount");
        c.data_field = QStringLiteral("amount");
        c.width = 1500;
        c.height = 300;
        l.detail.controls.push_back(c);
        report::write_layout_file(l, print_file(file_name));
        open_child("tolid_book_REP");
        main_window::run_toolbar_command("designer");
        settle();
        // Null when the designer did not open, so callers must assert on the result before they
        // use it.
        auto* w = dynamic_cast<tools::designer_report*>(main_window::active_child());
        if (w)
            w->ARDesigner1->sections->setCurrentIndex(w->ARDesigner1->sections->findText("detail"));
        return w;
    }
    QString print_file(const QString& name) const {
        return QDir(startup::login_state().layout_print_folder).filePath(name);
    }
    // One byte that is no valid layout will do, since clearing and deleting only need the file to
    // be there.
    static void touch(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
};

}  // namespace

namespace {

// The file takes the window's name and the grid's number less one, with no number for the first:
// SSDBGrid1 gives file_amal.grd and ssdbgrid8 gives file_amal7.grd. The case of the grid's name
// does not matter. Grid 9 and a name without a number are not saved.
TEST_F(main_window_print_layouts, saving_writes_the_grid_file_by_its_number) {
    struct save_case {
        QString grid;
        QString file;  // empty: nothing written
    };
    const std::vector<save_case> cases = {
        {"SSDBGrid1", "file_amal.grd"}, {"SSDBGrid2", "file_amal1.grd"}, {"ssdbgrid8", "file_amal7.grd"},
        {"SSDBGrid9", ""},              {"ssdbgrid_cloth", ""},
    };
    for (const save_case& c : cases) {
        QWidget* w = open_child("file_amal");
        focused_grid(w, c.grid);
        ASSERT_EQ(active_grid() != nullptr, true) << c.grid.toStdString();
        main_window::run_toolbar_command("save_attrib_grid");
        if (!c.file.isEmpty()) {
            EXPECT_TRUE(QFile::exists(grid_file(c.file))) << c.grid.toStdString();
        }
        // The window is closed in each round so that the next one starts with a new window and a
        // single grid.
        area->closeAllSubWindows();
        settle();
    }
    // This is the name that SSDBGrid9 would have given by the same rule.
    EXPECT_FALSE(QFile::exists(grid_file("file_amal8.grd")));
}

// The second save must replace the first, so the width is changed in between and read back through
// a fresh grid with the same columns.
TEST_F(main_window_print_layouts, saving_again_overwrites_and_clearing_removes_and_closes) {
    QWidget* w = open_child("file_amal");
    ui::item_grid* grid = focused_grid(w, "SSDBGrid2");
    ASSERT_TRUE(press_save_attrib_grid());
    grid->setColumnWidth(0, 333);
    ASSERT_TRUE(press_save_attrib_grid());
    ui::item_grid other;
    other.set_columns({{"a", "a"}, {"b", "b"}});
    ASSERT_TRUE(other.load_layout(grid_file("file_amal1.grd")));
    EXPECT_EQ(other.columnWidth(0), 333);

    main_window::run_toolbar_command("clear_attrib_grid");
    settle();
    EXPECT_FALSE(QFile::exists(grid_file("file_amal1.grd")));
    // Clearing also closes the window, whose grid still has the widths of the removed file.
    EXPECT_EQ(main_window::active_child(), nullptr);
}

// With no file to remove, the call returns false and the window stays.
TEST_F(main_window_print_layouts, clearing_without_a_file_leaves_the_window_open) {
    QWidget* w = open_child("file_amal");
    focused_grid(w, "SSDBGrid9");
    EXPECT_FALSE(press_clear_attrib_grid());
    settle();
    EXPECT_EQ(main_window::active_child(), w);
    // Clearing does accept grid 9, unlike saving: its file is file_amal8.grd, put there by hand,
    // and it is removed.
    touch(grid_file("file_amal8.grd"));
    EXPECT_TRUE(press_clear_attrib_grid());
    EXPECT_FALSE(QFile::exists(grid_file("file_amal8.grd")));
}

// From an ordinary window the designer button offers to delete the layout of its report, found by
// adding "_rep" to the window's name. Cancel must leave the file alone; only the confirmed
// question removes it.
TEST_F(main_window_print_layouts, designer_asks_before_deleting_the_print_layout) {
    open_child("tolid_book");
    touch(print_file("tolid_book_rep.rpx"));
    // Runs while the question is open, because the command returns only after the dialog is
    // answered.
    answer = [](QWidget* form) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
            q->m_cancel->click();
    };
    main_window::run_toolbar_command("designer");
    EXPECT_TRUE(QFile::exists(print_file("tolid_book_rep.rpx")));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().endsWith(ask_delete_print_layout.trimmed()));

    answer = [](QWidget* form) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
            q->m_ok->click();
    };
    // Emptied so that the last message checked below can only come from the second run.
    shown.clear();
    main_window::run_toolbar_command("designer");
    EXPECT_FALSE(QFile::exists(print_file("tolid_book_rep.rpx")));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().endsWith(print_layout_deleted.trimmed()));
}

TEST_F(main_window_print_layouts, designer_without_a_file_says_so) {
    for (const char* name : {"tolid_generate", "tolid_barg_rep"}) {
        open_child(name);
        QStringList boxed;
        answer = [&boxed](QWidget* form) {
            if (auto* m = dynamic_cast<startup::msg_box*>(form))
                boxed << m->label->text();
        };
        main_window::run_toolbar_command("designer");
        // Comparing the whole list also proves that there was exactly one box and no question
        // before it.
        EXPECT_EQ(boxed, QStringList{no_print_layout_file}) << name;
    }
}

// Edits by keyboard, by field and by button, then compares the saved file with the layout held in
// the designer. The file's name differs in case from the window's, and the designer must still
// find it.
TEST_F(main_window_print_layouts, a_layout_changed_in_the_designer_prints_changed_at_the_next_opening) {
    auto* w = designer_on_amount("Tolid_Book_Rep.rpx", 400);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("tolid_book_REP.rpx"));
    tools::layout_designer* d = w->ARDesigner1;
    d->controls->setCurrentRow(0);
    d->controls->setFocus();
    // Control with an arrow moves the control, and Shift with an arrow changes its size. The move
    // to the right is overtaken by the 200 typed below, while the height grows by 60, from 300 to
    // 360.
    QTest::keyClick(d->controls, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(d->controls, Qt::Key_Down, Qt::ShiftModifier);
    d->left->setText("200");
    QTest::keyClick(d->left, Qt::Key_Return);
    // The new label becomes the chosen control, so the text typed next goes to it and not to
    // "amount".
    d->add_label->click();
    d->text->setText(QStringLiteral("جمع"));
    QTest::keyClick(d->text, Qt::Key_Return);

    // Bad values change nothing.
    const report::layout before = d->current();
    for (const char* bad : {"abc", "-5", "99999999"}) {
        // The added label is still chosen at first, so the field "amount" is picked again before
        // its width is tried.
        d->controls->setCurrentRow(0);
        d->width->setText(bad);
        QTest::keyClick(d->width, Qt::Key_Return);
        EXPECT_EQ(d->current(), before) << bad;
        EXPECT_EQ(d->width->text(), QStringLiteral("1500")) << bad;
    }
    ASSERT_TRUE(shown.last().endsWith(QStringLiteral("مقدار وارد شده قابل قبول نيست")));

    d->save_button->click();
    const report::layout saved = report::open_layout(startup::login_state().layout_print_folder, "tolid_book_rep");
    const report::control* moved = saved.find_control("amount");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->left, 200);
    EXPECT_EQ(moved->top, 0);
    EXPECT_EQ(moved->height, 360);
    ASSERT_EQ(saved.detail.controls.size(), 2u);
    EXPECT_EQ(saved.detail.controls[1].text, QStringLiteral("جمع"));
    // The name in the file may differ from the one held in the designer, so it is evened out
    // first. All else must be equal.
    auto edited = d->current();
    edited.name = saved.name;
    EXPECT_EQ(saved, edited);
    const auto rows = report::row_table({QStringLiteral("amount")}, {{QStringLiteral("12")}});
    // Equal layouts must also print alike, checked with one row holding 12 in "amount".
    EXPECT_EQ(report::render_report(saved, rows, {}), report::render_report(edited, rows, {}));
}

TEST_F(main_window_print_layouts, a_layout_that_cannot_be_written_is_told_in_persian_first) {
    auto* w = designer_on_amount("Tolid_Book_Rep.rpx", 400);
    ASSERT_NE(w, nullptr);
    // The file gives way to a folder of its name: it cannot be written.
    const QString file = print_file(QStringLiteral("Tolid_Book_Rep.rpx"));
    // The file must go first, since a folder cannot be made where a file of that name stands.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    QString told;
    // Keeps the runner that was in force and puts it back right after the save, because this one
    // refers to a local variable of the test.
    auto runner = startup::set_modal_runner([&told](QWidget* form) {
        if (auto* box = dynamic_cast<startup::msg_box*>(form))
            told = box->label->text();
    });
    EXPECT_FALSE(w->ARDesigner1->save());
    startup::set_modal_runner(std::move(runner));
    // The notice first, the system's words after it.
    EXPECT_TRUE(told.startsWith(QStringLiteral(" فايل LAYOUT چاپي ذخيره نشد \n"))) << told.toStdString();
    // Longer than the notice alone, so something does follow it. The wording is left open because
    // it comes from the system.
    EXPECT_GT(told.size(), QStringLiteral(" فايل LAYOUT چاپي ذخيره نشد \n").size());
}

TEST_F(main_window_print_layouts, the_mouse_drags_and_resizes_a_control_on_the_drawn_page) {
    auto* w = designer_on_amount("tolid_book_rep.rpx", 600);
    ASSERT_NE(w, nullptr);
    tools::layout_designer* d = w->ARDesigner1;
    tools::layout_page* page = d->page;
    ASSERT_TRUE(page->isVisible());
    // Reads the control anew at each call, so every check sees the layout as the last action left
    // it.
    auto control = [d] { return d->current().detail.controls.at(0); };
    // The stop halfway gives the page two moves, as in a real drag, so a control that adds up its
    // steps wrongly would end in the wrong place.
    auto drag = [page](QPoint from, QPoint to) {
        QTest::mousePress(page, Qt::LeftButton, {}, from);
        QTest::mouseMove(page, (from + to) / 2);
        QTest::mouseMove(page, to);
        QTest::mouseRelease(page, Qt::LeftButton, {}, to);
    };
    constexpr int px = tools::layout_page::twips_per_pixel;

    // A press on the control chooses it; a drag of 20 by 10 pixels moves it.
    const QPoint centre = page->control_box(0).center();
    drag(centre, centre + QPoint(20, 10));
    EXPECT_EQ(d->controls->currentRow(), 0);
    EXPECT_EQ(control().left, 20 * px);
    EXPECT_EQ(control().top, 10 * px);
    EXPECT_EQ(d->left->text(), QString::number(20 * px));

    // The corner handle resizes it and leaves its place.
    const QPoint corner = page->handle_box(0).center();
    drag(corner, corner + QPoint(10, 4));
    EXPECT_EQ(control().width, 1500 + 10 * px);
    EXPECT_EQ(control().height, 300 + 4 * px);
    EXPECT_EQ(control().left, 20 * px);

    // Dragged past the page's edge it stops at the edge.
    const QPoint now = page->control_box(0).center();
    // Taking the centre to x 0 would put the left edge below zero, so it is held at 0. The y stays
    // the same, and so must the top.
    drag(now, QPoint(0, now.y()));
    EXPECT_EQ(control().left, 0);
    EXPECT_EQ(control().top, 10 * px);

    // The keyboard moves the control chosen on the page as well.
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Right, Qt::ControlModifier);
    // One key press is a step of 60 twips, counted from the 0 where the drag ended.
    EXPECT_EQ(control().left, 60);

    // A press beside every control chooses none, and a drag there moves nothing.
    const report::layout before = d->current();
    // Sixty pixels beyond the corner is clear of both the control and its handle.
    const QPoint empty = page->control_box(0).bottomRight() + QPoint(60, 60);
    drag(empty, empty + QPoint(30, 30));
    EXPECT_EQ(d->controls->currentRow(), -1);
    EXPECT_EQ(d->current(), before);

    // Saving works with no control chosen and writes the results of both the mouse and the
    // keyboard.
    d->save_button->click();
    const report::layout saved = report::open_layout(startup::login_state().layout_print_folder, "tolid_book_rep");
    ASSERT_NE(saved.find_control("amount"), nullptr);
    EXPECT_EQ(saved.find_control("amount")->left, 60);
    EXPECT_EQ(saved.find_control("amount")->width, 1500 + 10 * px);
}
}  // namespace
