/*
 * Drives the window that shows what a project has in the other programs' tables, with one subject
 * on each tab. A test fills the tables, opens the window on a project, selects a tab and presses
 * m_calc, then reads that tab's grid and total labels. The tab index ties these together: grids
 * and totals are both indexed by it, and subject_tab holds the same numbers. The period boxes are
 * shared by the tabs, while rows and column settings belong to a single tab. Calculating also puts
 * back a grid's saved layout, which is why the column tests look at the state both before and
 * after it.
 */
#include "project_fixture.h"

#include "partners/projects/project_texts.h"
#include "partners/projects/projeh_amal.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "partners/projects/projects_area.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace projects;

namespace {

class projeh_amal_test : public project_db_test {
protected:
    // The base has to set up the database first, because put_project writes through its
    // connection.
    void SetUp() override {
        project_db_test::SetUp();
        put_project(QStringLiteral("001"), QStringLiteral("tower"));
        put_project(QStringLiteral("002"), QStringLiteral("bridge"));
    }
    // Binds the company to every question mark, so SQL passed here may use them for nothing else.
    // An insert of four rows with one mark each gets the list 3, 3, 3, 3. A mark inside a quoted
    // text would be counted too.
    void exec(const char* sql) {
        const QString s = QString::fromUtf8(sql);
        conn().exec(s, QVariantList(s.count(QLatin1Char('?')), company));
    }
    std::unique_ptr<projeh_amal> open_on(const QString& code) {
        auto f = std::make_unique<projeh_amal>(&conn(), said.prompts());
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // the window; a failed choice is recorded here and the test goes on.
        EXPECT_TRUE(f->choose(code));
        return f;
    }
    // Gives the label texts in the order the window keeps them, so the expected lists depend on
    // that order as well as on the number format.
    QStringList totals_of(projeh_amal& f, int tab) {
        QStringList out;
        for (QLabel* l : f.totals[tab])
            out << l->text();
        return out;
    }
    void calc(projeh_amal& f, activity::subject_tab tab) {
        // The button works on the current tab, so the tab has to be selected before the click.
        f.SSTab1->setCurrentIndex(static_cast<int>(tab));
        f.m_calc->click();
    }
};

TEST_F(projeh_amal_test, calculating_without_a_project_says_so_and_reads_nothing) {
    auto f = std::make_unique<projeh_amal>(&conn(), said.prompts());
    f->show();
    f->activateWindow();
    // A widget reports focus only while its window is active, so without this wait the focus check
    // below could fail for reasons of timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->m_calc->click();
    EXPECT_EQ(said.notices, QStringList{amal_no_project});
    EXPECT_TRUE(f->projeh_list->hasFocus());
    EXPECT_EQ(f->grids[0]->data_row_count(), 0);
    EXPECT_EQ(totals_of(*f, 0), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    // The asset totals show nothing until calculated.
    EXPECT_EQ(totals_of(*f, 10), (QStringList{QString(), QString(), QString()}));
}

TEST_F(projeh_amal_test, the_assets_of_one_part_make_one_row_with_a_whole_unit_price) {
    exec("INSERT INTO stock_part (number, name, unit, company) VALUES ('M1', 'crane', 'u', ?)");
    // A1 to A3 belong to project 001 and share the part M1; A4 has the same part but belongs to
    // 002, and would make the quantity 4 if the project were ignored.
    exec("INSERT INTO amval_sanad (part, label, kharid_price, tamam, date, projeh, company) VALUES "
         "('M1', 'A1', 100, 10, '1402/01/01', '001', ?), ('M1', 'A2', 100, 20, '1402/01/01', '001', ?), "
         "('M1', 'A3', 101, 30, '1402/01/01', '001', ?), ('M1', 'A4', 999, 9, '1402/01/01', '002', ?)");
    auto f = open_on(QStringLiteral("001"));
    calc(*f, activity::subject_tab::assets);
    ui::item_grid* g = f->grids[10];
    ASSERT_EQ(g->data_row_count(), 1);
    EXPECT_EQ(g->cell(0, g->column_of(QStringLiteral("quantity"))), QStringLiteral("3"));
    // The prices add up to 301, and 301 / 3 = 100.33 is shown as 100. The price total below stays
    // 301 and is not rebuilt as 3 x 100; the last total is 10 + 20 + 30 = 60.
    EXPECT_EQ(g->cell(0, g->column_of(QStringLiteral("fee"))), QStringLiteral("100"));
    EXPECT_EQ(totals_of(*f, 10), (QStringList{QStringLiteral("3"), QStringLiteral("301"), QStringLiteral("60")}));
}

TEST_F(projeh_amal_test, each_tab_reads_the_projects_own_final_documents_with_their_totals) {
    exec("INSERT INTO hasab_sanad (serial, final, date, company) VALUES (1, '1', '1402/01/05', ?), "
         "(2, '0', '1402/01/05', ?)");
    // Of these three lines just the first may appear: the second belongs to project 002, and the
    // third to voucher 2, which is not final.
    exec("INSERT INTO hasab_sanad_radif (serial, projeh, debit, credit, company) VALUES (1, '001', 0, 500, ?), "
         "(1, '002', 7, 0, ?), (2, '001', 9, 9, ?)");
    exec("INSERT INTO sale_book (serial, no_sanad, factor, final, date, company) VALUES (5, 1, 'F5', 1, '1402/02/02', ?)");
    // The quantities make 1234.5 and the amounts 2,469,000. Both lines come to 2000 a unit, and so
    // does the middle total, 2,469,000 / 1234.5.
    exec("INSERT INTO sale_book_radif (serial, no_sanad, projeh, quantity, amount, company) VALUES "
         "(5, 1, '001', 1000, 2000000, ?), (5, 1, '001', 234.5, 469000, ?)");
    exec("INSERT INTO person_person (person, name, family, projeh, company) VALUES ('P1', 'a', 'y', '001', ?), "
         "('P2', 'b', 'x', '002', ?)");
    auto f = open_on(QStringLiteral("001"));
    // The period takes in both the voucher date and the invoice date, so what is left out below is
    // left out for its project or its final mark.
    f->mdate1->set_date_text(QStringLiteral("1402/01/01"));
    f->mdate2->set_date_text(QStringLiteral("1402/12/29"));
    calc(*f, activity::subject_tab::vouchers);
    EXPECT_EQ(f->grids[0]->data_row_count(), 1);
    // Only credit lines: the debit total shows nothing.
    EXPECT_EQ(totals_of(*f, 0), (QStringList{QString(), QStringLiteral("500")}));
    calc(*f, activity::subject_tab::sales);
    EXPECT_EQ(totals_of(*f, 6),
              (QStringList{QStringLiteral("1,234.5"), QStringLiteral("2,000.0"), QStringLiteral("2,469,000")}));
    // A tab that finds nothing shows its totals 0.
    calc(*f, activity::subject_tab::purchases);
    EXPECT_EQ(totals_of(*f, 5), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    // The personnel ignore the period; the first tab kept its rows.
    f->mdate1->set_date_text(QStringLiteral("1500/01/01"));
    // The period now starts long after the documents and even after its own end, so a tab that
    // used it would come back empty. P1 still appears, and P2 is missing because it belongs to
    // project 002.
    calc(*f, activity::subject_tab::staff);
    ASSERT_EQ(f->grids[9]->data_row_count(), 1);
    EXPECT_EQ(f->grids[9]->cell(0, f->grids[9]->column_of(QStringLiteral("person"))), QStringLiteral("P1"));
    EXPECT_EQ(f->grids[0]->data_row_count(), 1);
}

TEST_F(projeh_amal_test, the_account_switch_turns_the_columns_to_codes_and_back) {
    exec("INSERT INTO hasab_sanad (serial, final, date, company) VALUES (1, '1', '1402/01/05', ?)");
    // Different values in number4 and number5 show which one lands in which column: number5 goes
    // to column 4 and number4 to column 5.
    exec("INSERT INTO hasab_sanad_radif (serial, projeh, number4, number5, debit, credit, company) VALUES "
         "(1, '001', '1101', 'T9', 5, 0, ?)");
    auto f = open_on(QStringLiteral("001"));
    calc(*f, activity::subject_tab::vouchers);
    ui::item_grid* g = f->grids[0];
    ASSERT_EQ(g->data_row_count(), 1);
    // The button's caption names the view that the next press will bring, not the current one:
    // while the codes are shown it offers the account name.
    f->SSCommand2->click();
    EXPECT_EQ(g->horizontalHeaderItem(4)->text(), QStringLiteral("كد تفصيلي"));
    EXPECT_EQ(g->horizontalHeaderItem(5)->text(), QStringLiteral("كد حساب"));
    EXPECT_EQ(g->cell(0, 4), QStringLiteral("T9"));
    EXPECT_EQ(g->cell(0, 5), QStringLiteral("1101"));
    EXPECT_EQ(f->SSCommand2->text(), QStringLiteral("نام حساب"));
    f->SSCommand2->click();
    EXPECT_EQ(g->horizontalHeaderItem(4)->text(), QStringLiteral("نام تفصيلي"));
    EXPECT_EQ(f->SSCommand2->text(), QStringLiteral("كد حساب"));
    // Calculating puts the saved layout back; the mode stays.
    f->SSCommand2->click();
    calc(*f, activity::subject_tab::vouchers);
    EXPECT_EQ(g->horizontalHeaderItem(4)->text(), QStringLiteral("نام تفصيلي"));
    EXPECT_EQ(f->SSCommand2->text(), QStringLiteral("نام حساب"));
}

TEST_F(projeh_amal_test, the_store_boxes_show_and_hide_their_columns_on_each_store_tab) {
    auto f = open_on(QStringLiteral("001"));
    struct box_case {
        QCheckBox* box;
        int tab;
        const char* column;
        // Also gives the expected column state, since a ticked box means a shown column.
        bool ticked_at_load;
        int width_twips;  // when shown; 0: as the layout has it
    };
    // The same three boxes exist for tabs 3 and 4. Those for in_out start ticked; those for part
    // and person_code start clear and set a width when they show their column.
    const box_case cases[] = {
        {f->in_out, 3, "in_out", true, 0},       {f->part, 3, "part", false, 1500},
        {f->code_person, 3, "person_code", false, 700}, {f->in_out1, 4, "in_out", true, 0},
        {f->part1, 4, "part", false, 1500},      {f->code_person1, 4, "person_code", false, 700}};
    for (const box_case& c : cases) {
        ui::item_grid* g = f->grids[c.tab];
        const int column = g->column_of(QString::fromLatin1(c.column));
        ASSERT_GE(column, 0) << c.column;
        EXPECT_EQ(c.box->isChecked(), c.ticked_at_load) << c.column << c.tab;
        EXPECT_EQ(g->isColumnHidden(column), !c.ticked_at_load) << c.column << c.tab;
        ui::item_grid* other = f->grids[c.tab == 3 ? 4 : 3];
        // Taken before the click, because both store grids have these columns and a box wired to
        // the wrong grid would show up as a change here.
        const bool other_hidden = other->isColumnHidden(column);
        c.box->click();
        EXPECT_EQ(g->isColumnHidden(column), c.ticked_at_load) << c.column << c.tab;
        if (c.width_twips > 0) {
            EXPECT_EQ(g->columnWidth(column), ui::twips_to_pixels(c.width_twips)) << c.column << c.tab;
        }
        EXPECT_EQ(other->isColumnHidden(column), other_hidden) << c.column << c.tab;  // its own tab only
        // The second click must undo the first, which also returns the grid to its state at load
        // before the next case.
        c.box->click();
        EXPECT_EQ(g->isColumnHidden(column), !c.ticked_at_load) << c.column << c.tab;
    }
}

TEST_F(projeh_amal_test, calculating_a_store_tab_puts_back_the_saved_columns_and_leaves_the_boxes) {
    // The folder has to be set before the window opens, since the layout is saved into it at load
    // and read back when calculating.
    startup::login_state_mut().layout_report_folder = folder() + QStringLiteral("/grids");
    QDir().mkpath(startup::login_state().layout_report_folder);
    auto f = open_on(QStringLiteral("001"));
    ui::item_grid* g = f->grids[3];
    const int part = g->column_of(QStringLiteral("part")), in_out = g->column_of(QStringLiteral("in_out"));
    // The boxes are flipped in opposite directions, one showing a column and the other hiding one,
    // so that putting the layout back is checked both ways.
    f->part->click();
    f->in_out->click();
    // Without these two checks, boxes that did nothing would leave the columns as saved and the
    // test would pass for the wrong reason.
    ASSERT_FALSE(g->isColumnHidden(part));
    ASSERT_TRUE(g->isColumnHidden(in_out));
    calc(*f, activity::subject_tab::store_in);
    // The file saved at load holds the columns as the boxes set them then.
    EXPECT_TRUE(g->isColumnHidden(part));
    EXPECT_FALSE(g->isColumnHidden(in_out));
    // Just the columns go back. The boxes keep their ticks, so after calculating they no longer
    // agree with what the grid shows.
    EXPECT_TRUE(f->part->isChecked());
    EXPECT_FALSE(f->in_out->isChecked());
}

TEST_F(projeh_amal_test, the_project_menu_opens_the_window) {
    // Registration comes first because kind_of is asked about the name it registers.
    register_projects_forms();
    EXPECT_EQ(startup::kind_of(QStringLiteral("projeh_amal")), startup::form_kind::child);
    const projeh_amal f(&conn(), said.prompts());
    EXPECT_EQ(f.objectName(), QStringLiteral("projeh_amal"));
    EXPECT_EQ(f.windowTitle(), amal_caption);
}

}  // namespace
