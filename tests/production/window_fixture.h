#pragma once

#include "production/production_fixture.h"
#include "support/grid_typing.h"
#include "support/main_area.h"
#include "support/preview_texts.h"

#include "main_window/lookup_lists.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/report_setup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <memory>

// Where a box shows its text on the screen, the window's direction applied.
inline Qt::Alignment on_screen(const QLineEdit* box) {
    return QStyle::visualAlignment(box->layoutDirection(), box->alignment()) & Qt::AlignHorizontal_Mask &
           ~Qt::AlignAbsolute;
}

// A production window in a widget test: opened through show_form inside a
// main window's area and active there, its questions answered by the
// recorded prompts, the user holding the production rights.
class production_window_test : public production_db_test, public test_support::recorded_prompts {
protected:
    void SetUp() override {
        production_db_test::SetUp();
        main_window::forget_cached_lists();
        auto& s = startup::login_state_mut();
        s.right_tolid_updateable = true;
        s.right_tolid_control_red = true;
        s.right_tolid_control_green = true;
    }
    template <class W>
    std::unique_ptr<W> shown(std::unique_ptr<W> w) {
        main_area().open(w.get());
        return w;
    }
    // The main window the windows open in (made at the first window).
    test_support::main_area& main_area() {
        if (!main_)
            main_ = std::make_unique<test_support::main_area>();
        return *main_;
    }
    // Typing a cell and clicking a record selector as the user does, shared
    // with the other areas' window tests.
    static void type_cell(ui::item_grid* grid, int row, int column, const QString& text, Qt::Key leave = Qt::Key_Tab) {
        test_support::type_cell(grid, row, column, text, leave);
    }
    static void click_row_header(ui::item_grid* grid, int row) { test_support::click_row_header(grid, row); }
    // Opens a drop-down cell's editor with F2: its drop-down, null when the
    // cell is none.
    static ui::data_combo* open_cell_list(ui::item_grid* grid, int row, int column) {
        grid->setFocus();
        grid->setCurrentCell(row, column);
        QTest::keyClick(grid, Qt::Key_F2);
        return dynamic_cast<ui::data_combo*>(grid->cell_editor());
    }
    // Opens a drop-down's list and clicks its row `row` with the mouse.
    static void click_list_row(QComboBox* box, int row) {
        box->showPopup();
        QTest::qWait(20);
        QAbstractItemView* view = box->view();
        ASSERT_TRUE(view->isVisible());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 0)).center());
        QTest::qWait(20);
    }
    // A print test: the prints read through a shared connection of their
    // own into the test's print folder, for fiscal year 1403, with the page
    // set-up as at start; stop_printing closes the previews they opened.
    void start_printing() {
        db::install_shared(second_connection());
        auto& s = startup::login_state_mut();
        s.layout_print_folder = folder() + QStringLiteral("/print");
        s.fiscal_year = QStringLiteral("1403");
        QDir().mkpath(s.layout_print_folder);
        startup::current_page_setup() = startup::page_setup{};
    }
    static void stop_printing() {
        test_support::close_previews();
        db::install_shared(nullptr);
    }
    // A window's run button follows the production update right at its
    // activation, either way: the user switches to another window and back,
    // and the main window comes back to the front. The right is left off.
    void expect_run_follows_update_right(QWidget* window, QWidget* run) {
        const bool in_area = test_support::main_area::frame_of(window) != nullptr;
        struct step {
            bool right;
            bool by_switch;  // else the main window comes back to the front
        };
        for (const step& s : {step{true, true}, step{false, true}, step{true, false}, step{false, false}}) {
            const bool right = s.right;
            startup::login_state_mut().right_tolid_updateable = right;
            run->setEnabled(!right);  // what the activation must put right
            if (s.by_switch || !in_area)
                main_area().switch_away_and_back(window);
            else
                main_area().main_window_back_in_front();
            EXPECT_EQ(run->isEnabled(), right) << window->objectName().toStdString();
        }
    }

private:
    std::unique_ptr<test_support::main_area> main_;
};
