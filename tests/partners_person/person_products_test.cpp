/*
 * Checks how the products grid of a partner card pairs a row's code with its name, and how F9
 * narrows the name list. The fixture stores three active parts and one inactive part, opens a card
 * on the products page and keeps a pointer to its grid. The tests put rows straight into the grid,
 * send it cell text or a key, and then read back the row, the notices or the list.
 */
#include "person_card_fixture.h"

#include "platform/text/text_input.h"
#include "support/grid_typing.h"

#include <QKeyEvent>

using namespace partners;
using namespace partners_testing;

namespace {

class partners_person_products : public partners_person_card {
protected:
    void SetUp() override {
        partners_person_card::SetUp();
        add_person(QStringLiteral("00007"));
        // P1 begins two of these codes but equals none, and two of the three names share their
        // first word; the tests below lean on both.
        for (const char* part : {"P10|پارچه نخي", "P2|دكمه", "P11|پارچه پشمي"}) {
            const QStringList p = QString::fromUtf8(part).split(QLatin1Char('|'));
            conn().exec(QStringLiteral("INSERT INTO stock_part (number, name, unit, active, company) VALUES (?, ?, 'عدد', 1, 1)"),
                        {p[0], p[1]});
        }
        conn().exec(QStringLiteral("INSERT INTO stock_part (number, name, unit, active, company) VALUES ('P3', 'قديمي', 'عدد', 0, 1)"));
        reopen();
    }
    // Assigning the new card to f destroys the old one together with its grid, so g has to be
    // fetched again here or it would dangle.
    void reopen() {
        f = open();
        f->show();
        f->SSTab1->setCurrentIndex(0);
        f->SSTab2->setCurrentIndex(1);
        f->SSTab3->setCurrentWidget(f->SSDBGrid_part->parentWidget());
        g = f->SSDBGrid_part;
    }
    QStringList row(int r) { return g->data_rows().at(r).mid(0, 2); }
    std::unique_ptr<FILE_unreal> f;
    ui::item_grid* g = nullptr;
};

TEST_F(partners_person_products, a_code_or_name_fills_the_other_and_an_unknown_one_is_refused) {
    struct typed_case {
        int column;  // 0 code, 1 name
        const char* typed;
        QStringList row;
        bool refused;
    };
    const typed_case cases[] = {
        {0, " P2 ", {QStringLiteral("P2"), QStringLiteral("دكمه")}, false},
        {1, "پارچه پشمي", {QStringLiteral("P11"), QStringLiteral("پارچه پشمي")}, false},
        {0, "P9", {QStringLiteral("P11"), QStringLiteral("پارچه پشمي")}, true},
        {0, "P1", {QStringLiteral("P11"), QStringLiteral("پارچه پشمي")}, true},  // a beginning is no code
        {0, "P3", {QStringLiteral("P11"), QStringLiteral("پارچه پشمي")}, true},  // not active
        {1, "", {QString(), QString()}, false},
        {0, "", {QString(), QString()}, false},
    };
    for (const typed_case& c : cases) {
        SCOPED_TRACE(c.typed);
        said.clear();
        reopen();
        // The row starts as a valid P11 pair, so a refused entry leaves P11 standing, while
        // clearing either cell must empty both.
        g->set_rows({{QStringLiteral("P11"), QStringLiteral("پارچه پشمي"), QString(), QString()}});
        test_support::type_cell(g, 0, c.column, QString::fromUtf8(c.typed));
        QApplication::processEvents();
        EXPECT_EQ(said.notices, c.refused ? QStringList{text_input::invalid_entry_text} : QStringList{});
        EXPECT_EQ(row(0), c.row);
        // A refused cell keeps the cursor for the user to correct.
        EXPECT_EQ(g->editing(), c.refused);
    }
}

TEST_F(partners_person_products, f9_narrows_the_name_list_to_names_holding_the_rows_name) {
    const auto& names = g->grid_columns()[1].list;
    ASSERT_TRUE(names);
    // Three rather than four, because the inactive P3 is not offered.
    EXPECT_EQ(names->rows().size(), 3u);
    g->set_rows({{QString(), QStringLiteral("پارچه"), QString(), QString()}});
    g->setCurrentCell(0, 1);
    QTest::keyClick(g, Qt::Key_F9);
    std::vector<QStringList> narrowed = names->rows();
    ASSERT_EQ(narrowed.size(), 2u);
    for (const QStringList& p : narrowed)
        EXPECT_TRUE(p.value(1).startsWith(QStringLiteral("پارچه")));
    // An empty name brings the full list back, so an earlier narrowing does not stick.
    g->set_rows({{QString(), QString(), QString(), QString()}});
    g->setCurrentCell(0, 1);
    QTest::keyClick(g, Qt::Key_F9);
    EXPECT_EQ(names->rows().size(), 3u);
    EXPECT_EQ(g->grid_columns()[0].list->positioning, ui::list_position::prefix);
}

}  // namespace
