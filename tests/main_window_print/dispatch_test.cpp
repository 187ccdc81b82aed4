/*
 * Checks which report layouts are chosen for a window, with no real window or database behind it.
 * fake_window holds the grids that have rows, the current tab and the ticked boxes, and state()
 * offers them as the callbacks choose_layouts asks. One test runs a table of such states; the
 * others check the dispatch table itself and the rule for preview names.
 */
#include "main_window/print/print_dispatch.h"

#include <gtest/gtest.h>
#include <QSet>

using namespace main_window::print;

namespace {

struct fake_window {
    // Names must be entered in upper case: state() raises the name it is asked for, so a
    // lower-case entry would never be found and the grid would seem empty.
    QSet<QString> grids_with_rows;  // upper case
    int tab = -1;
    QSet<QString> ticked{};           // upper case

    // The callbacks keep a pointer to this object, so it must outlive the returned state. In the
    // loop below it does, as the cases stay in their vector.
    window_state state() const {
        window_state s;
        s.grid_rows = [this](const QString& g) { return grids_with_rows.contains(g.toUpper()) ? 3 : 0; };
        s.tab = [this] { return tab; };
        s.ticked = [this](const QString& b) { return ticked.contains(b.toUpper()); };
        return s;
    }
};

// `expected` is compared as a whole list, so the order and the letter case of the layout names
// count too.
struct dispatch_case {
    const char* what;
    QString window;
    fake_window state;
    QStringList expected;
};

}  // namespace

TEST(main_window_print_dispatch, chooses_the_layouts_of_the_window_state) {
    // Used where rows must not be the reason: an empty result then comes from the tab or the
    // window.
    const QSet<QString> all_grids = {"SSDBGRID1", "SSDBGRID2", "SSDBGRID3", "SSDBGRID4", "SSDBGRID5"};
    // Tabs count from 0, so for file_amal tab 3 goes with SSDBGRID4 and tab 15 with SSDBGRID16.
    // Several ticks do not act alike everywhere: TAMAM with PERIOD gives one layout, TEL with DESC
    // gives two.
    const std::vector<dispatch_case> cases = {
        {"plain window with rows", "tolid_zarib", {{"SSDBGRID1"}}, {"tolid_zarib_rep"}},
        {"plain window, empty grid", "tolid_zarib", {{}}, {}},
        {"name compared without case", "TOLID_PRODUCT", {{"SSDBGRID1"}}, {"tolid_product_REP"}},
        {"detail grid decides", "tolid_center_tahlil", {{"SSDBGRID1"}}, {}},
        {"detail grid with rows", "tolid_center_tahlil", {{"SSDBGRID2"}}, {"tolid_center_tahlil_rep"}},
        {"production card with empty grids", "tolid_generate", {{}}, {"tolid_barg_rep"}},
        {"activity tab 3 with rows", "file_amal", {{"SSDBGRID4"}, 3}, {"file_amal_PAR_REP"}},
        {"activity tab 3 empty, others full", "file_amal", {{"SSDBGRID1", "SSDBGRID2", "SSDBGRID3"}, 3}, {}},
        {"activity last tab", "file_amal", {{"SSDBGRID16"}, 15}, {"file_amal_request_REP"}},
        {"sheet list tab prints nothing", "tolid_cloth_dokht", {all_grids, 2}, {}},
        {"accessories list tab", "tolid_cloth_malzom", {all_grids, 2}, {"tolid_cloth_malzom_rep"}},
        {"sheet first tab", "tolid_cloth_oto", {all_grids, 0}, {"tolid_cloth_oto_barg1_rep"}},
        {"book, nothing ticked", "tolid_book", {{"SSDBGRID1"}}, {"tolid_book_rep"}},
        {"book, machine ticked", "tolid_book", {{"SSDBGRID1"}, -1, {"MACHINE"}}, {"tolid_book3_rep"}},
        {"product book, only matris", "tolid_product_book", {{"SSDBGRID1"}, -1, {"MATRIS"}}, {"tolid_product_book_rep"}},
        {"product book, first box decides", "tolid_product_book", {{"SSDBGRID1"}, -1, {"TAMAM", "PERIOD"}},
         {"tolid_product_book2_rep"}},
        {"half year, nothing ticked", "tolid_scale_center", {{"SSDBGRID1"}}, {"tolid_scale_center1_REP"}},
        {"half year, first ticked", "tolid_scale_center", {{"SSDBGRID1"}, -1, {"MONTH_FIRST"}}, {"tolid_scale_center_REP"}},
        {"partners, nothing ticked", "FILE_real", {{"SSDBGRID3"}}, {"file_real1_REP"}},
        {"legal partners, nothing ticked", "file_unreal", {{"SSDBGRID3"}}, {"file_unreal1_REP"}},
        {"partners, column groups", "FILE_real", {{"SSDBGRID3"}, -1, {"MEMAIL", "CITY", "TABAG"}}, {"file_real16_REP"}},
        {"partners, label with a group", "FILE_real", {{"SSDBGRID3"}, -1, {"LABEL", "MEMAIL"}}, {"file_real_label_REP"}},
        {"partners, tel and desc", "FILE_unreal", {{"SSDBGRID3"}, -1, {"TEL", "DESC"}},
         {"file_unreal_tel_REP", "file_unreal_desc_REP"}},
        {"partners, empty list", "FILE_real", {{"SSDBGRID1"}}, {}},
        {"window without report", "tolid_quantity_tolid", {all_grids}, {}},
    };
    for (const dispatch_case& c : cases)
        EXPECT_EQ(choose_layouts(c.window, c.state.state()), c.expected) << c.what;
}

TEST(main_window_print_dispatch, every_layout_belongs_to_one_window) {
    std::map<QString, QString> owner;
    for (const dispatch_row& row : dispatch_table()) {
        // emplace leaves an existing entry alone and returns it, so `it` holds the window of the
        // layout's first row. A layout may fill several rows as long as they name the same window.
        auto [it, added] = owner.emplace(row.layout.toUpper(), row.window.toUpper());
        EXPECT_TRUE(added || it->second == row.window.toUpper()) << row.layout.toStdString();
    }
}

TEST(main_window_print_dispatch, preview_names_end_in_rep) {
    // The ending counts in either letter case; "rep" at the start of a name does not.
    EXPECT_TRUE(is_preview_name("tolid_book_rep"));
    EXPECT_TRUE(is_preview_name("file_real1_REP"));
    EXPECT_FALSE(is_preview_name("tolid_book"));
    EXPECT_FALSE(is_preview_name("rep_tolid"));
}
