/*
 * Tests the logic behind the rights form: stored rights and reports become ticks on a sheet, and
 * the ticks are turned back into lists for saving. Tests start from a blank sheet, fill it from
 * stored values or directly, and then count ticks or read the chosen lists. The sheet holds one
 * row of flags per area, so its indexes have to come from the matching catalogue.
 */
#include "users/forms/carbar_logic.h"
#include "users/forms/report_rights_catalogue.h"
#include "users/rights_catalogue.h"

#include <gtest/gtest.h>

using namespace users_forms;

namespace {

int ticked(const std::vector<bool>& v) { return static_cast<int>(std::count(v.begin(), v.end(), true)); }

TEST(users_forms_report_catalogue, thirteen_areas_of_574_labels) {
    const auto& areas = report_areas();
    ASSERT_EQ(areas.size(), 13u);
    QStringList words;
    size_t labels = 0;
    for (const auto& a : areas) {
        words << a.area_word;
        labels += a.labels.size();
    }
    // The order is not that of the rights grids: person is fourth here but fourteenth there, so an
    // index from one catalogue must not be used in the other.
    EXPECT_EQ(words.join(QLatin1Char(',')),
              QStringLiteral("hasab,bojeh,nagad,person,stock,anbar,kharid,sale,tolid,amval,dabir,gharar,auto"));
    EXPECT_EQ(labels, 574u);
    EXPECT_EQ(areas[8].grid, QStringLiteral("SSDBGrid_tolid1"));
    EXPECT_EQ(areas[8].labels.size(), 58u);
    EXPECT_EQ(areas[11].grid, QStringLiteral("ssdbgrid_gharar1"));
}

// Where a stored identifier is shown ticked.
TEST(users_forms_ticks, stored_identifiers_tick_the_rows_of_their_prefix_grids) {
    struct row {
        QString identifier;
        QString grid;  // empty: ticks nothing
        int rows;
    };
    const row cases[] = {
        {QStringLiteral("menu_hasab_sorat"), QStringLiteral("SSDBGrid_sorat"), 1},
        {QStringLiteral(" menu_tolid_program "), QStringLiteral("SSDBGrid_tolid"), 1},
        {QStringLiteral("menu_anbar_setup"), QStringLiteral("SSDBGrid_anbar"), 2},
        {QStringLiteral("MENU_TOLID_PROGRAM"), QString(), 0},  // letter case counts here
        {QStringLiteral("menu_stock_part"), QString(), 0},     // in the catalogue, on no grid row
        {QStringLiteral("menu_unknown"), QString(), 0},
    };
    for (const auto& c : cases) {
        tick_sheet t = tick_sheet::blank();
        // Blanks around an identifier are ignored, but capitals are not, unlike in the rights
        // engine.
        tick_rights(t, {c.identifier});
        int total = 0;
        for (const auto& g : t.rights)
            total += ticked(g);
        // The total over all grids shows that no other grid was ticked: menu_hasab_sorat must tick
        // SSDBGrid_sorat and nothing in SSDBGrid_hasab.
        EXPECT_EQ(total, c.rows) << c.identifier.toStdString();
        if (!c.grid.isEmpty()) {
            EXPECT_EQ(ticked(t.rights[rights_area_of_grid(c.grid)]), c.rows) << c.identifier.toStdString();
        }
    }
    // An office-automation right goes to its own grid, not the secretariat's.
    const auto& auto_rows = users::rights_areas()[rights_area_of_grid(QStringLiteral("SSDBGrid_auto"))].rows;
    tick_sheet t = tick_sheet::blank();
    tick_rights(t, {auto_rows.front().identifier});
    EXPECT_EQ(ticked(t.rights[rights_area_of_grid(QStringLiteral("SSDBGrid_auto"))]), 1);
    EXPECT_EQ(ticked(t.rights[rights_area_of_grid(QStringLiteral("SSDBGrid_dabir"))]), 0);
}

TEST(users_forms_ticks, report_labels_match_with_either_kaf_and_per_area) {
    const auto& tolid = report_areas()[8];
    // The first label written with the Arabic kaf in the catalogue.
    const auto it = std::find_if(tolid.labels.begin(), tolid.labels.end(),
                                 [](const QString& l) { return l.contains(QChar(0x0643)); });
    // Asserted because the iterator is dereferenced just below.
    ASSERT_NE(it, tolid.labels.end());
    const int row = static_cast<int>(it - tolid.labels.begin());
    const QString label = *it;
    QString persian = label;
    persian.replace(QChar(0x0643), QChar(0x06A9));
    tick_sheet t = tick_sheet::blank();
    // The stored label differs from the catalogue's by its kaf and a leading blank and must still
    // match. The second entry names an unknown area, so its correct label ticks nothing.
    tick_reports(t, {{QStringLiteral("tolid"), QStringLiteral(" ") + persian},
                     {QStringLiteral("nowhere"), label}});
    EXPECT_TRUE(t.reports[8][row]);
    int total = 0;
    for (const auto& g : t.reports)
        total += ticked(g);
    EXPECT_EQ(total, 1);
    // The label comes back in the catalogue's spelling, not in the stored one.
    EXPECT_EQ(chosen_reports(t), (std::vector<report_right>{{QStringLiteral("tolid"), label}}));
}

TEST(users_forms_ticks, chosen_rights_follow_the_save_order) {
    tick_sheet t = tick_sheet::blank();
    const int tolid = rights_area_of_grid(QStringLiteral("SSDBGrid_tolid"));
    const int hasab = rights_area_of_grid(QStringLiteral("SSDBGrid_hasab"));
    const int bojeh = rights_area_of_grid(QStringLiteral("SSDBGrid_bojeh"));
    const int nagad = rights_area_of_grid(QStringLiteral("SSDBGrid_nagad"));
    // The third accounting row is ticked to show that the row index is kept, not just the area.
    t.rights[tolid][0] = t.rights[bojeh][0] = t.rights[nagad][0] = t.rights[hasab][2] = true;
    const auto& areas = users::rights_areas();
    const auto chosen = chosen_rights(t);
    ASSERT_EQ(chosen.size(), 4u);
    // Accounting, cash, then financial controls, production last.
    EXPECT_EQ(chosen[0].identifier, areas[hasab].rows[2].identifier);
    EXPECT_EQ(chosen[1].identifier, areas[nagad].rows[0].identifier);
    EXPECT_EQ(chosen[2].identifier, areas[bojeh].rows[0].identifier);
    EXPECT_EQ(chosen[3].identifier, areas[tolid].rows[0].identifier);
    EXPECT_EQ(chosen[3].label, areas[tolid].rows[0].label);

    grant_everything(t);
    size_t rights = 0;
    for (const auto& a : areas)
        rights += a.rows.size();
    // One entry for each ticked row, so menu_anbar_setup appears twice.
    EXPECT_EQ(chosen_rights(t).size(), rights);
    EXPECT_EQ(chosen_reports(t).size(), 574u);
}

}  // namespace
