#include "platform/text/text_input.h"
#include "production/window_fixture.h"
#include "support/grid_typing.h"

#include "production/formulas/fee_change.h"
#include "production/formulas/fee_change_window.h"
#include "platform/ui/data_combo.h"

#include <QPushButton>

using namespace production;

namespace {

class fee_change_window_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        // M1 at fee 1000, quantity 2, in the formulas of P1 and P2.
        for (int i = 1; i <= 2; ++i) {
            formula_screen f;
            f.part_code = QStringLiteral("P%1").arg(i);
            f.materials = {line("M1", "2", "1000"), line("M2", "1", "10")};
            write_formula(conn(), product_formula(), f, i, company);
        }
    }
    std::unique_ptr<fee_change_window> open() { return shown(std::make_unique<fee_change_window>(&conn(), prompts())); }
    QString fee_of(int serial, const char* part) {
        return db::plain_text(db::decimal::from_variant(conn().scalar(
            QStringLiteral("SELECT fee FROM tolid_product_mavad WHERE serial = ? AND part = ?"), {serial, QString::fromLatin1(part)})));
    }
    QString mavad_of(int serial) {
        return db::plain_text(
            db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT mavad FROM tolid_product WHERE serial = ?"), {serial})));
    }
};

TEST_F(fee_change_window_test, a_raise_reaches_every_formula_and_an_equal_fee_only_the_listed_one) {
    auto w = open();
    type_cell(w->SSDBGrid1, 0, 0, QStringLiteral("M1"));
    EXPECT_EQ(w->SSDBGrid1->cell(0, 1), QStringLiteral("نام M1"));
    type_cell(w->SSDBGrid1, 0, 2, fee_raise);
    type_cell(w->SSDBGrid1, 0, 3, QStringLiteral("100"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{fee_change_question});
    EXPECT_EQ(short_notices, QStringList{fee_change_done});
    for (int serial : {1, 2}) {
        EXPECT_EQ(fee_of(serial, "M1"), QStringLiteral("1100"));
        EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(
                      QStringLiteral("SELECT amount FROM tolid_product_mavad WHERE serial = ? AND part = 'M1'"), {serial}))),
                  QStringLiteral("2200"));
        EXPECT_EQ(mavad_of(serial), QStringLiteral("2210"));
    }

    // The grids stay; the row now sets the fee, for P1's formula only.
    type_cell(w->SSDBGrid1, 0, 2, fee_set);
    type_cell(w->SSDBGrid1, 0, 3, QStringLiteral("1,500"));
    type_cell(w->SSDBGrid2, 0, 1, QStringLiteral("نام P1"));
    EXPECT_EQ(w->SSDBGrid2->cell(0, 0), QStringLiteral("P1"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(fee_of(1, "M1"), QStringLiteral("1500"));
    EXPECT_EQ(fee_of(2, "M1"), QStringLiteral("1100"));
    EXPECT_EQ(mavad_of(1), QStringLiteral("3010"));
    EXPECT_EQ(fee_of(1, "M2"), QStringLiteral("10"));
}

TEST_F(fee_change_window_test, incomplete_rows_and_unknown_parts_are_refused_and_change_nothing) {
    auto w = open();
    type_cell(w->SSDBGrid1, 0, 0, QStringLiteral("M1"));
    type_cell(w->SSDBGrid1, 0, 2, fee_raise);
    type_cell(w->SSDBGrid1, 1, 0, QStringLiteral("M2"));
    type_cell(w->SSDBGrid1, 1, 3, QStringLiteral("5"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(notices, QStringList{fee_change_no_amount});
    EXPECT_EQ(w->SSDBGrid1->currentRow(), 0);
    type_cell(w->SSDBGrid1, 0, 3, QStringLiteral("5"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(notices.value(1), fee_change_no_choice);
    EXPECT_EQ(w->SSDBGrid1->currentRow(), 1);
    EXPECT_TRUE(questions.isEmpty());

    // Declined, nothing changes either.
    type_cell(w->SSDBGrid1, 1, 2, fee_lower);
    answers = {false};
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(fee_of(1, "M1"), QStringLiteral("1000"));
    EXPECT_TRUE(short_notices.isEmpty());

    // An unknown material, product or choice is refused with the notice
    // and " 1 ", the cell keeping its old text and its editor the typed one.
    const struct {
        ui::item_grid* grid;
        int row, column;
        QString typed, kept;
    } refused[] = {
        {w->SSDBGrid1, 0, 0, QStringLiteral("P9"), QStringLiteral("M1")},
        {w->SSDBGrid1, 1, 1, QStringLiteral("نام P9"), QStringLiteral("نام M2")},
        {w->SSDBGrid1, 0, 2, QStringLiteral("x"), fee_raise},
        {w->SSDBGrid2, 0, 0, QStringLiteral("M9"), QString()},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed.toStdString());
        notices.clear();
        type_cell(r.grid, r.row, r.column, r.typed);
        QTest::qWait(50);
        EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text + QStringLiteral(" 1 ")});
        test_support::abandon_refused(r.grid);
        EXPECT_EQ(r.grid->cell(r.row, r.column), r.kept);
    }
}

// The choice is picked from its list of three with the mouse.
TEST_F(fee_change_window_test, the_choice_is_picked_from_its_three_entries) {
    auto w = open();
    ui::item_grid* g = w->SSDBGrid1;
    type_cell(g, 0, 1, QStringLiteral("نام M2"));
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("M2"));
    ui::data_combo* list = open_cell_list(g, 0, 2);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->row_count(), 3);
    EXPECT_EQ((QStringList{list->cell(0, 0), list->cell(1, 0), list->cell(2, 0)}),
              (QStringList{fee_lower, fee_raise, fee_set}));
    click_list_row(list, 2);
    ASSERT_TRUE(g->finish_editing());
    EXPECT_EQ(g->cell(0, 2), fee_set);
    type_cell(g, 0, 3, QStringLiteral("25"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(fee_of(1, "M2"), QStringLiteral("25"));
    EXPECT_EQ(fee_of(2, "M2"), QStringLiteral("25"));
    EXPECT_TRUE(notices.isEmpty());
}

}  // namespace
