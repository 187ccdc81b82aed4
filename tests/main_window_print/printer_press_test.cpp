/*
 * Presses the toolbar's "printer" command with different child windows open and checks what prints
 * and which window ends up in front. The fixture registers recorders as the layout builders of two
 * reports, so a print shows up as the string "report|window" in `printed` and no page is rendered.
 * A press prints only once report titles are saved, which is why the printing tests call
 * give_titles first. The last test puts a real framed report behind the same name and follows
 * broken layout files from disk to the notice.
 */
#include "main_window/commands.h"
#include "main_window/print/main_window_print.h"
#include "main_window/print/print_dispatch.h"
#include "tools/report_titles.h"
#include "tools/tools_fixture.h"
#include "platform/ui/grid/item_grid.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>

#include "platform/report/preview_window.h"
#include "tools/report_frame.h"
#include "tools/texts.h"

using namespace main_window::print;

namespace {

class main_window_print_press : public tools_test {
protected:
    void SetUp() override {
        tools_test::SetUp();
        register_main_window_print();
        register_layout_builder("tolid_barg_rep", [this](QWidget& w) { printed << "tolid_barg_rep|" + w.objectName(); });
        register_layout_builder("tolid_zarib_rep", [this](QWidget& w) { printed << "tolid_zarib_rep|" + w.objectName(); });
    }
    // The recorders capture `this` and sit in a registry that outlives the fixture, so empty
    // builders must replace them before it is destroyed. This also drops the builder of the
    // broken-layout test, which holds references to that test's locals under the same report name.
    void TearDown() override {
        register_layout_builder("tolid_barg_rep", {});
        register_layout_builder("tolid_zarib_rep", {});
        tools_test::TearDown();
    }
    void give_titles() { tools::save_titles(conn(), 1, tools::default_title_rows()); }
    QStringList printed;
};

}  // namespace

namespace {

TEST_F(main_window_print_press, without_titles_the_titles_window_comes_and_nothing_prints) {
    open_child("tolid_generate");
    // The command reports itself as handled even though the missing titles stop the print.
    ASSERT_TRUE(main_window::run_toolbar_command("printer"));
    settle();
    ASSERT_NE(startup::loaded_form("tittle_report"), nullptr);
    EXPECT_EQ(main_window::active_child(), startup::loaded_form("tittle_report"));
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(main_window_print_press, without_titles_and_without_window_the_titles_window_comes) {
    main_window::run_toolbar_command("printer");
    EXPECT_NE(startup::loaded_form("tittle_report"), nullptr);
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(main_window_print_press, with_titles_the_active_window_prints_and_the_date_is_set) {
    give_titles();
    QWidget* card = open_child("tolid_generate");
    main_window::run_toolbar_command("printer");
    // The window's object name selects the report: tolid_generate leads to tolid_barg_rep, and the
    // builder receives the window itself.
    EXPECT_EQ(printed, QStringList{"tolid_barg_rep|tolid_generate"});
    EXPECT_FALSE(startup::print_date_text().isEmpty());
    EXPECT_EQ(startup::loaded_form("tittle_report"), nullptr);
    (void)card;
}

TEST_F(main_window_print_press, the_grid_named_by_the_row_must_hold_rows) {
    give_titles();
    QWidget* w = open_child("tolid_zarib");
    // The grid is found by its object name among the window's children. With columns but no rows
    // the press prints nothing; after one appended row the same press prints once.
    auto* grid = new ui::item_grid(w);
    grid->setObjectName("SSDBGrid1");
    grid->set_columns({{"a", "a"}});
    main_window::run_toolbar_command("printer");
    EXPECT_TRUE(printed.isEmpty());
    grid->append_row({"1"});
    main_window::run_toolbar_command("printer");
    EXPECT_EQ(printed, QStringList{"tolid_zarib_rep|tolid_zarib"});
}

TEST_F(main_window_print_press, a_preview_or_an_unknown_window_prints_nothing) {
    // Titles are saved so that an empty `printed` can only come from the window's name, not from
    // the titles check.
    give_titles();
    for (const char* name : {"tolid_barg_rep", "payam"}) {
        open_child(name);
        main_window::run_toolbar_command("printer");
        EXPECT_TRUE(printed.isEmpty()) << name;
    }
}

namespace {

// ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
// calling test. The file is closed, and so flushed, when `f` goes out of scope.
void write_text(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

TEST_F(main_window_print_press, a_broken_layout_file_is_told_and_every_window_stays_as_it_was) {
    give_titles();
    QDir().mkpath(folder());
    // A report whose edited file holds a wrong value: the built-in frame prints in its place.
    write_text(QDir(folder()).filePath("report_frame_rep.rpx"),
               "<report version=\"1\" name=\"report_frame_rep\">\n  <detail name=\"detail\" height=\"tall\"/>\n</report>\n");
    // A report of its own whose file is cut off and which has no built-in layout: nothing prints.
    write_text(QDir(folder()).filePath("own_rep.rpx"), "<report version=\"1\" name=\"own_rep\">\n  <detail name=");
    report::preview_window* preview = nullptr;
    QString layout_name = "report_frame_rep";
    // Registering the name again replaces the fixture's recorder. Because `layout_name` is
    // captured by reference, assigning it later switches the layout file without another
    // registration.
    register_layout_builder("tolid_barg_rep", [&](QWidget&) {
        auto r = tools::open_framed_report(conn(), layout_name, "tolid_book");
        preview = tools::show_preview(r.render(report::row_table({"serial"}, {{1}, {2}})));
    });
    QWidget* card = open_child("tolid_generate");
    QMdiSubWindow* card_window = area->activeSubWindow();
    // Picks the "wait|" entries out of everything shown so far. `shown` is not cleared between the
    // presses, so the count goes from 1 to 2.
    auto notices = [this] {
        QStringList out;
        for (const QString& s : shown)
            if (s.startsWith("wait|"))
                out << s;
        return out;
    };
    main_window::run_toolbar_command("printer");
    settle();
    ASSERT_EQ(notices().size(), 1) << shown.join(" / ").toStdString();
    EXPECT_TRUE(notices()[0].contains(tools::faulty_layout_notice.trimmed()));
    EXPECT_TRUE(notices()[0].contains("report_frame_rep.rpx, line 2")) << notices()[0].toStdString();
    ASSERT_NE(preview, nullptr);  // the built-in frame printed the rows
    EXPECT_EQ(preview->document().page_count(), 1);

    preview = nullptr;
    layout_name = "own_rep";
    // The first press left its preview open, so the card's window has to be made active again to
    // be the one that prints.
    area->setActiveSubWindow(card_window);
    // Counted after the first preview has opened, so that window belongs to the number that must
    // not change.
    const int windows = area->subWindowList().size();
    main_window::run_toolbar_command("printer");
    settle();
    ASSERT_EQ(notices().size(), 2) << shown.join(" / ").toStdString();
    EXPECT_TRUE(notices()[1].contains(tools::unreadable_layout_notice.trimmed()));
    EXPECT_TRUE(notices()[1].contains("own_rep.rpx, line 2")) << notices()[1].toStdString();
    EXPECT_EQ(preview, nullptr);
    // Every window stays as it was; the broken files are kept for mending.
    EXPECT_EQ(area->subWindowList().size(), windows);
    EXPECT_EQ(area->activeSubWindow(), card_window);
    EXPECT_FALSE(card->isHidden());
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath("own_rep.rpx")));
}
}  // namespace
