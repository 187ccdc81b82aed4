/*
 * Checks two grids of the person card: the list, whose thirty index columns follow one check box,
 * and the index grid, whose type column is locked. Rows are inserted before the card opens, so
 * that it finds them when it loads.
 */
#include "person_card_fixture.h"

#include "support/grid_typing.h"

using namespace partners;
using namespace partners_testing;

namespace {

using partners_person_indices = partners_person_card;

// Takes one flag per column in column order, so two snapshots compare the whole grid at once and a
// change in an unrelated column shows too.
std::vector<bool> hidden_columns(const ui::item_grid& g) {
    std::vector<bool> hidden;
    for (int c = 0; c < g.columnCount(); ++c)
        hidden.push_back(g.isColumnHidden(c));
    return hidden;
}

TEST_F(partners_person_indices, the_index_box_shows_and_hides_all_thirty_columns_and_the_others_change_nothing) {
    conn().exec(QStringLiteral("INSERT INTO list_group (code, explain, radif, company) VALUES (72, 'رتبه', '1', 1)"));
    add_person(QStringLiteral("00007"));
    auto f = open();
    ui::item_grid& g = *f->SSDBGrid3;
    const int first = g.column_of(QStringLiteral("shakhes1"));
    const std::vector<bool> designed = hidden_columns(g);
    // The start state has to be hidden and unchecked, or the first click on the box would not be
    // the one that shows the columns.
    ASSERT_TRUE(designed[first]);
    ASSERT_FALSE(f->shakhes->isChecked());
    for (QCheckBox* b : {f->city, f->tabag, f->post, f->memail}) {
        b->click();
        EXPECT_EQ(hidden_columns(g), designed) << b->objectName().toStdString();
    }
    f->shakhes->click();
    std::vector<bool> shown = designed;
    // Counts on the thirty index columns standing side by side from shakhes1 on.
    for (int i = 0; i < 30; ++i)
        shown[first + i] = false;
    EXPECT_EQ(hidden_columns(g), shown);
    EXPECT_EQ(g.horizontalHeaderItem(first)->text(), QStringLiteral("رتبه"));
    f->shakhes->click();
    EXPECT_EQ(hidden_columns(g), designed);
}

TEST_F(partners_person_indices, the_index_type_is_locked_and_enter_moves_on) {
    add_person(QStringLiteral("00007"));
    conn().exec(QStringLiteral("INSERT INTO file_shakhes (person, shakhes, description, company) VALUES ('00007', 'رتبه', 'يك', 1)"));
    auto f = open();
    f->show();
    ui::item_grid* g = f->SSDBGrid_shakhes;
    EXPECT_TRUE(g->grid_columns()[0].read_only);
    g->setFocus();
    g->setCurrentCell(0, 1);
    test_support::type_cell(g, 0, 1, QStringLiteral("two"), Qt::Key_Return);
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("two"));
    // Return moves down to the second row, though only one index was stored for this person.
    EXPECT_EQ(g->currentRow(), 1);
}

}  // namespace
