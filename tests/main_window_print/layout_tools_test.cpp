#include "main_window/commands.h"
#include "main_window/print/layout_tools.h"
#include "main_window/print/main_window_print.h"
#include "main_window/print/texts.h"
#include "platform/ui/grid/item_grid.h"
#include "tools/tools_fixture.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace main_window::print;

namespace {

class main_window_print_layouts : public tools_test {
protected:
    void SetUp() override {
        tools_test::SetUp();
        register_main_window_print();
        startup::login_state_mut().layout_report_folder = QDir(folder()).filePath("grids");
        startup::login_state_mut().layout_print_folder = QDir(folder()).filePath("prints");
        QDir().mkpath(startup::login_state().layout_report_folder);
        QDir().mkpath(startup::login_state().layout_print_folder);
    }
    QWidget* open_child(const QString& name) {
        auto* w = new QWidget;
        w->setObjectName(name);
        QMdiSubWindow* sub = area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area->setActiveSubWindow(sub);
        return w;
    }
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
    QString print_file(const QString& name) const {
        return QDir(startup::login_state().layout_print_folder).filePath(name);
    }
    static void touch(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
};

}  // namespace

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
        if (!c.file.isEmpty())
            EXPECT_TRUE(QFile::exists(grid_file(c.file))) << c.grid.toStdString();
        area->closeAllSubWindows();
        settle();
    }
    EXPECT_FALSE(QFile::exists(grid_file("file_amal8.grd")));
}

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
    EXPECT_EQ(main_window::active_child(), nullptr);
}

TEST_F(main_window_print_layouts, clearing_without_a_file_leaves_the_window_open) {
    QWidget* w = open_child("file_amal");
    focused_grid(w, "SSDBGrid9");
    EXPECT_FALSE(press_clear_attrib_grid());
    settle();
    EXPECT_EQ(main_window::active_child(), w);
    touch(grid_file("file_amal8.grd"));
    EXPECT_TRUE(press_clear_attrib_grid());
    EXPECT_FALSE(QFile::exists(grid_file("file_amal8.grd")));
}

TEST_F(main_window_print_layouts, designer_asks_before_deleting_the_print_layout) {
    open_child("tolid_book");
    touch(print_file("tolid_book_rep.rpx"));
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
    shown.clear();
    main_window::run_toolbar_command("designer");
    EXPECT_FALSE(QFile::exists(print_file("tolid_book_rep.rpx")));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().endsWith(print_layout_deleted.trimmed()));
}

TEST_F(main_window_print_layouts, designer_without_a_file_or_designer_says_so) {
    for (const char* name : {"tolid_generate", "tolid_barg_rep"}) {
        if (QString(name) == "tolid_barg_rep")
            touch(print_file("tolid_barg_rep.rpx"));
        open_child(name);
        QStringList boxed;
        answer = [&boxed](QWidget* form) {
            if (auto* m = dynamic_cast<startup::msg_box*>(form))
                boxed << m->label->text();
        };
        main_window::run_toolbar_command("designer");
        EXPECT_EQ(boxed, QStringList{no_print_layout_file}) << name;
    }
}
