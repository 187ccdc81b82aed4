/*
 * Tests two estimates that start from a typed production plan: one sums the materials and expenses
 * the plan needs and sets them against stock, the other works out how much of each product the
 * stock allows. The fixture fills products, formulas, expenses and store documents with small
 * numbers, so that results can be followed by hand. A test types the plan into the plan grid,
 * presses m_calc and compares the cells as displayed text. In the needs form grid 0 holds
 * materials, grid 1 expenses by kind and grid 2 expenses by name; the producible form writes its
 * result into the plan's own quantity column.
 */
#include "production_reports/fixture.h"

#include "main_window/print/print_dispatch.h"
#include "platform/db/decimal.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/report_form.h"
#include "production_reports/hub/stock_estimates.h"
#include "support/cancelled_calculation.h"
#include "support/grid_typing.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QTest>

using namespace production_reports;

namespace {

const QString needs_form = QStringLiteral("tolid_quantity_part");
const QString producible_form = QStringLiteral("tolid_quantity_tolid");
// Shown when a plan row has no quantity; the needs estimate then does not run.
const QString no_quantity = QStringLiteral("ميزان توليد مشخص نشده است ... محاسبه امكان پذير نيست");

// Two products with formulas (one also at the stage "برش"), one without;
// materials with stock on final store lines, on a line of a document not
// final and of another company; expenses of three kinds, one of them no
// kind of the five.
class stock_estimates_test : public production_reports_test {
protected:
    void SetUp() override {
        production_reports_test::SetUp();
        // The part tables must exist before part() fills them.
        add_part_tables();
        // Both companies get the same part numbers. Company 2 also has a formula with 1000 of M1
        // and an expense of 999, so a query that forgot the company would show in the sums at
        // once.
        for (int co : {1, 2}) {
            part(co, "A1", "ميز", "T1", "B1");
            part(co, "A2", "صندلي", "T1", "B1");
            part(co, "A3", "كمد", "T1", "B1");
            // The spaces around the name are deliberate: the result grid must show it trimmed.
            part(co, "M1", " چوب ", "T2", "B2");
            part(co, "M2", "پيچ", "T2", "B2");
            part(co, "M3", "رنگ", "T2", "B2");
        }
        // The stages are inserted against their code order and with stray spaces, and one belongs
        // to company 2. The stage list must sort them, trim them and leave the last one out.
        exec("INSERT INTO list_group (code, company, radif, explain, number) VALUES "
             "(57, 1, '2', 'مونتاژ  ', ''), (57, 1, '1', ' برش', ''), (57, 2, '0', 'ديگر', '')");
        // In company 1, serial 1 is A1 and serial 2 is A2. A3 gets no row and so has no formula.
        exec("INSERT INTO tolid_product (serial, company, part) VALUES (1, 1, 'A1'), (2, 1, 'A2'), (1, 2, 'A1')");
        exec("INSERT INTO tolid_product_doreh (serial, company, part, doreh) VALUES (1, 1, 'A1', 'برش')");
        // A1 uses M2 on two lines, and a material the master does not know.
        for (const auto& [serial, company, material, quantity] :
             {std::tuple{1, 1, "M1", "4"}, {1, 1, "M2", "5"}, {1, 1, "M2", "5"}, {1, 1, "MX", "1"},
              {2, 1, "M1", "2"}, {2, 1, "M3", "1"}, {1, 2, "M1", "1000"}})
            conn().exec(QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, quantity) VALUES (?, ?, ?, ?)"),
                        {serial, company, QString::fromLatin1(material), dec(quantity)});
        // At its stage A1 needs 1 of M1, against 4 in its own formula, so the sums tell which
        // formula was used.
        exec("INSERT INTO tolid_product_mavad_doreh (serial, company, part, quantity) VALUES (1, 1, 'M1', 1)");
        exec("INSERT INTO tolid_expense (serial, company, name) VALUES (1, 1, 'دستمزد'), (2, 1, 'برق'), (3, 1, 'اجاره'), "
             "(1, 2, 'ديگر')");
        // The last column is the kind. Kind 9 lies outside 1 to 5: its 7 must appear among the
        // expenses by name and stay out of those by kind.
        exec("INSERT INTO tolid_product_expense (serial, company, expense, amount, no_expense) VALUES "
             "(1, 1, 1, 100, 1), (1, 1, 2, 30, 2), (1, 1, 3, 7, 9), (2, 1, 1, 50, 1), (1, 2, 1, 999, 1)");
        exec("INSERT INTO tolid_product_expense_doreh (serial, company, expense, amount, no_expense) VALUES (1, 1, 2, 11, 2)");
        // Stock: M1 15 and M2 3 on final documents; M3 none. A void final
        // document moves nothing.
        exec("INSERT INTO stock_book (serial, company, no_sanad, final, batel) VALUES (1, 1, 1, 1, 0), (2, 1, 1, 0, 0), "
             "(1, 2, 1, 1, 0), (1, 1, 2, 1, 0), (3, 1, 1, 1, 1)");
        // M1 comes to 20 - 5 = 15 and M2 to 3. The 1000 is on a document not final, the 500 in
        // company 2, and the 700 and 40 on a void one, so M3 is left without stock.
        exec("INSERT INTO stock_book_radif (serial, company, no_sanad, part, i_quantity, o_quantity) VALUES "
             "(1, 1, 1, 'M1', 20, 5), (1, 1, 2, 'M2', 3, 0), (2, 1, 1, 'M1', 1000, 0), (1, 2, 1, 'M1', 500, 0), "
             "(3, 1, 1, 'M1', 700, 0), (3, 1, 1, 'M3', 40, 0)");
    }
    // The SQL literals carry Persian text, hence the reading as UTF-8.
    void exec(const char* sql) { conn().exec(QString::fromUtf8(sql)); }
    // Builds the bound value from text through db::decimal, so a quantity is not rounded by way of
    // a double.
    static QVariant dec(const char* text) { return db::decimal::from_text(QString::fromLatin1(text)).to_variant(); }

    ui::report_form* open(const QString& name) {
        startup::show_form(name);
        return startup::loaded_form_as<ui::report_form>(name);
    }
    // The plan typed row by row: product name, stage, quantity.
    struct planned {
        const char* name;
        const char* stage;
        const char* quantity;
    };
    // Clears the plan and types each row through the cell editor, as a user would, so that the
    // form's own handling fills in the product code. An empty stage or quantity is not typed at
    // all.
    static void type_plan(ui::report_form& form, std::initializer_list<planned> rows) {
        ui::item_grid* g = plan_grid(form);
        g->clear_rows();
        int r = 0;
        for (const planned& p : rows) {
            test_support::type_cell(g, r, g->column_of(QStringLiteral("part_name")), QString::fromUtf8(p.name));
            if (*p.stage)
                test_support::type_cell(g, r, g->column_of(QStringLiteral("doreh")), QString::fromUtf8(p.stage));
            const int quantity = g->column_of(QStringLiteral("quantity"));
            // The producible form's quantity column is read-only, so the same plan can be typed
            // into both forms and its quantity is skipped there.
            if (*p.quantity && !g->grid_columns()[static_cast<std::size_t>(quantity)].read_only)
                test_support::type_cell(g, r, quantity, QString::fromLatin1(p.quantity));
            ++r;
        }
    }
    // Gives one column of a result grid as displayed, top to bottom. An empty cell comes back as
    // an empty string, which differs from "0" in the comparisons.
    static QStringList cells(const ui::report_form& form, int grid, const char* field) {
        QStringList out;
        ui::item_grid* g = form.grid(grid);
        for (int r = 0; r < g->data_row_count(); ++r)
            out << g->cell(r, g->column_of(QString::fromLatin1(field)));
        return out;
    }
    // The same for the plan, which is reached through plan_grid and not by a grid number.
    static QStringList plan_column(const ui::report_form& form, const char* field) {
        QStringList out;
        ui::item_grid* g = plan_grid(form);
        for (int r = 0; r < g->data_row_count(); ++r)
            out << g->cell(r, g->column_of(QString::fromLatin1(field)));
        return out;
    }
};

TEST_F(stock_estimates_test, the_hub_opens_both_estimates_and_neither_prints) {
    for (const auto& [caption, name] : {std::pair{QStringLiteral("برآورد موجودي بر اساس ميزان توليد"), needs_form},
                                        {QStringLiteral("برآورد توليد بر اساس موجودي مواد اوليه"), producible_form}}) {
        SCOPED_TRACE(name.toStdString());
        auto* form = dynamic_cast<ui::report_form*>(open_from_hub(caption, name));
        ASSERT_NE(form, nullptr);
        ASSERT_NE(plan_grid(*form), nullptr);
        EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("m_product"))->toolTip(), QStringLiteral("اطلاعات محصول"));
        // A plan is typed and calculated first, so the empty list of print layouts does not come
        // from an empty form.
        type_plan(*form, {{"ميز", "", "1"}});
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        namespace print = main_window::print;
        EXPECT_TRUE(print::choose_layouts(form->objectName(), print::state_of(*form)).isEmpty());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const QString folder = startup::login_state().layout_report_folder + QLatin1Char('/');
    // Four layout files carry the needs form's name and one the producible form's. They are looked
    // for after both forms have been opened.
    for (const char* file : {"tolid_quantity_part.grd", "tolid_quantity_part1.grd", "tolid_quantity_part2.grd",
                             "tolid_quantity_part3.grd", "tolid_quantity_tolid.grd"})
        EXPECT_TRUE(QFile::exists(folder + QString::fromLatin1(file))) << file;
}

TEST_F(stock_estimates_test, the_plan_takes_listed_products_and_stages_only) {
    ui::report_form* form = open(needs_form);
    ASSERT_NE(form, nullptr);
    ui::item_grid* g = plan_grid(*form);
    const int name = g->column_of(QStringLiteral("part_name"));
    const int stage = g->column_of(QStringLiteral("doreh"));
    // Only products with a formula, by name; the stages in their code order
    // and the empty entry of the own formula.
    const auto& columns = g->grid_columns();
    // A2 stands before A1 because its name sorts first. A3 is a known part, but without a formula
    // it is not offered.
    EXPECT_EQ(columns[static_cast<std::size_t>(name)].list->rows(),
              (std::vector<QStringList>{{"A2", "صندلي", "عدد"}, {"A1", "ميز", "عدد"}}));
    EXPECT_EQ(columns[static_cast<std::size_t>(stage)].list->rows(),
              (std::vector<QStringList>{{"برش"}, {"مونتاژ"}, {""}}));

    // Typed with spaces, the name still matches its entry; the cell keeps the trimmed text and the
    // code column follows.
    test_support::type_cell(g, 0, name, QStringLiteral(" ميز "));
    EXPECT_EQ(g->cell(0, name), QStringLiteral("ميز"));
    EXPECT_EQ(g->cell(0, g->column_of(QStringLiteral("part"))), QStringLiteral("A1"));
    // A name not in the list stays out without a word; the cell keeps its text.
    test_support::type_cell(g, 0, name, QStringLiteral("كمد"));
    // Lets the event loop run, so that a message or change that comes late would be seen by the
    // checks below.
    QTest::qWait(20);
    EXPECT_EQ(g->cell(0, name), QStringLiteral("ميز"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    // After the refusal the editor may still be open. Escape drops its text, so the next typing
    // starts from a closed cell.
    if (g->editing())
        QTest::keyClick(g->cell_editor(), Qt::Key_Escape);
    // Emptying the name empties the code.
    test_support::type_cell(g, 0, name, QString());
    EXPECT_EQ(g->cell(0, g->column_of(QStringLiteral("part"))), QString());

    // With no stages kept the stage column offers nothing.
    startup::unload_form(form);
    // The stages are deleted while the form is closed, and the new opening reads the list afresh.
    settle();
    conn().exec(QStringLiteral("DELETE FROM list_group WHERE code = 57"));
    form = open(needs_form);
    g = plan_grid(*form);
    // Even the empty entry is gone, not just the named stages.
    EXPECT_TRUE(g->grid_columns()[static_cast<std::size_t>(stage)].list->rows().empty());
}

TEST_F(stock_estimates_test, the_needs_are_summed_per_material_against_the_stock_of_final_documents_not_void) {
    ui::report_form* form = open(needs_form);
    ASSERT_NE(form, nullptr);
    // Mixes an own formula, a fractional quantity and a stage formula, with A1 in two rows, so
    // that sums must run across rows as well as across formula lines.
    type_plan(*form, {{"ميز", "", "2"}, {"صندلي", "", "1.5"}, {"ميز", "برش", "1"}});
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // After the calculation the plan stands on its first row again.
    EXPECT_EQ(plan_grid(*form)->currentRow(), 0);
    // M1 = 4 x 2 + 2 x 1.5 + 1 x 1; M2 = (5 + 5) x 2; M3 = 1 x 1.5; MX is no part.
    EXPECT_EQ(cells(*form, 0, "part"), (QStringList{"M1", "M2", "M3"}));
    EXPECT_EQ(cells(*form, 0, "part_name"), (QStringList{"چوب", "پيچ", "رنگ"}));
    EXPECT_EQ(cells(*form, 0, "quantity"), (QStringList{"12.0", "20.0", "1.5"}));
    // M3 has no stock line that counts, so its stock cell is empty, yet the rest is still worked
    // out as 0 - 1.5.
    EXPECT_EQ(cells(*form, 0, "quantity_sum"), (QStringList{"15.0", "3.0", ""}));
    EXPECT_EQ(cells(*form, 0, "mandeh"), (QStringList{"3.0", "-17.0", "-1.5"}));
    const QColor red(255, 0, 0);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // Red marks a negative rest: M1 has 3 left, M2 and M3 fall short.
        EXPECT_EQ(form->grid(0)->item(r, 0)->foreground().color() == red, r > 0);
    }
    // Per expense name; the kinds 1 to 5 only, by their labels.
    EXPECT_EQ(cells(*form, 2, "name"), (QStringList{"اجاره", "برق", "دستمزد"}));
    // Rent is 7 x 2 = 14, electricity 30 x 2 + 11 x 1 = 71 with the stage's 11, wages 100 x 2 + 50
    // x 1.5 = 275.
    EXPECT_EQ(cells(*form, 2, "amount"), (QStringList{"14", "71", "275"}));
    EXPECT_EQ(form->total_label(QStringLiteral("sum_expense1"))->text(), QStringLiteral("360"));
    EXPECT_EQ(cells(*form, 1, "name"), (QStringList{"هزينه هاي سربار", "هزينه هاي عملياتي"}));
    EXPECT_EQ(cells(*form, 1, "amount"), (QStringList{"71", "275"}));
    // 71 + 275 = 346; the total by name is larger by the 14 of kind 9.
    EXPECT_EQ(form->total_label(QStringLiteral("sum_expense2"))->text(), QStringLiteral("346"));

    // A stage without a semi-finished formula brings nothing, even for a
    // product with a formula of its own; an exact stock shows an empty rest.
    type_plan(*form, {{"صندلي", "برش", "1"}, {"ميز", "", "0.3"}});
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(cells(*form, 0, "part"), (QStringList{"M1", "M2"}));
    // Only the second row counts: M1 4 x 0.3 = 1.2 and M2 10 x 0.3 = 3, which uses up its stock
    // exactly.
    EXPECT_EQ(cells(*form, 0, "quantity"), (QStringList{"1.2", "3.0"}));
    EXPECT_EQ(cells(*form, 0, "mandeh"), (QStringList{"13.8", ""}));
    // A rest of zero is not a shortage, so the row stays uncoloured.
    EXPECT_NE(form->grid(0)->item(1, 0)->foreground().color(), QColor(255, 0, 0));
    type_plan(*form, {{"صندلي", "برش", "1"}});
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // A plan that yields nothing clears the earlier results, and the totals become empty text
    // instead of 0.
    EXPECT_EQ(form->grid(0)->data_row_count(), 0);
    EXPECT_EQ(form->total_label(QStringLiteral("sum_expense1"))->text(), QString());
    EXPECT_EQ(form->total_label(QStringLiteral("sum_expense2"))->text(), QString());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(stock_estimates_test, a_row_without_quantity_stops_the_estimate_and_keeps_the_last_results) {
    ui::report_form* form = open(needs_form);
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);  // an empty plan: nothing at all
    EXPECT_TRUE(shown.isEmpty());
    type_plan(*form, {{"ميز", "", "1"}});
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(cells(*form, 0, "part"), (QStringList{"M1", "M2"}));
    // The expenses page is filled as well, though the materials page is in front.
    EXPECT_EQ(form->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex(), 0);
    // One A1 brings its expenses unchanged: 7, 30 and 100.
    EXPECT_EQ(cells(*form, 2, "amount"), (QStringList{"7", "30", "100"}));

    // The first row is complete and the second lacks its quantity. The whole estimate must stop:
    // had the first row been worked out, M3 would appear below.
    type_plan(*form, {{"صندلي", "", "2"}, {"ميز", "", ""}});
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{QStringLiteral("msg_box|") + no_quantity});
    EXPECT_EQ(cells(*form, 0, "part"), (QStringList{"M1", "M2"}));
    // A quantity that reads as no number is refused in its cell.
    ui::item_grid* g = plan_grid(*form);
    // The text has two decimal points. After the refusal the cell is still empty, as type_plan
    // left it.
    test_support::type_cell(g, 1, g->column_of(QStringLiteral("quantity")), QStringLiteral("1.2.3"));
    QTest::qWait(20);
    EXPECT_EQ(g->cell(1, g->column_of(QStringLiteral("quantity"))), QString());
}

TEST_F(stock_estimates_test, the_product_button_opens_the_rows_formula_or_its_stage_formula) {
    int own = 0, staged = 0;
    stand_in_form(QStringLiteral("tolid_product"), own);
    stand_in_form(QStringLiteral("tolid_product_doreh"), staged);
    ui::report_form* form = open(needs_form);
    auto* m_product = form->findChild<QPushButton*>(QStringLiteral("m_product"));
    QTest::mouseClick(m_product, Qt::LeftButton);  // no rows: nothing
    // The counters start at 0 and run through the whole test, so this sum shows that neither form
    // was built.
    EXPECT_EQ(own + staged, 0);
    type_plan(*form, {{"صندلي", "", "1"}, {"ميز", "برش", "1"}, {"صندلي", "مونتاژ", "1"}});
    struct {
        int row;
        int own, staged;
        double product, doreh;
    } cases[] = {{0, 1, 0, 2, 0}, {1, 1, 1, 2, 1}, {2, 1, 2, 2, 0}};
    // The expected counts add up over the cases. Row 0 has no stage and opens the product form
    // with serial 2. Row 1 opens the stage form with stage formula 1, while product_to_show keeps
    // the 2 from before. Row 2 names a stage at which A2 has no formula: the stage form opens all
    // the same, with 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The forms of the case before are unloaded so that the next click has to build one and is
        // counted.
        for (QWidget* f : startup::loaded_forms())
            if (f != form)
                startup::unload_form(f);
        settle();
        // The button works on the plan's current row.
        plan_grid(*form)->setCurrentCell(c.row, 0);
        QTest::mouseClick(m_product, Qt::LeftButton);
        EXPECT_EQ(own, c.own);
        EXPECT_EQ(staged, c.staged);
        EXPECT_EQ(startup::to_show().product_to_show, c.product);
        EXPECT_EQ(startup::to_show().product_doreh_to_show, c.doreh);
    }
}

// A row's result is the smallest of stock divided by need over its materials. With M1 48 and M2
// 70, A1 gives min(48 / 4, 70 / 10) = 7. Each row is reckoned against the full stock: all three
// rows draw on the same 48 of M1 and nothing is shared out between them. A negative stock gives a
// negative result, as M3 -3 does for A2.
TEST_F(stock_estimates_test, the_producible_quantity_is_limited_by_the_scarcest_material) {
    ui::report_form* form = open(producible_form);
    ASSERT_NE(form, nullptr);
    ui::item_grid* g = plan_grid(*form);
    struct {
        const char* m1;
        const char* m2;
        const char* m3;
        QStringList results;
    } cases[] = {
        // A1 needs 4 M1 and 10 M2 (two lines), A2 2 M1 and 1 M3; MX does not limit.
        {"10", "70", "0", {"2.5", "0", "10"}},
        {"48", "70", "9", {"7", "9", "48"}},
        {"48", "120", "9", {"12", "9", "48"}},
        {"48", "120", "-3", {"12", "-3", "48"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m1);
        // This estimate takes its stock from f_quantity of the part, so the test sets it there and
        // leaves the store documents alone.
        for (const auto& [material, stock] : {std::pair{"M1", c.m1}, {"M2", c.m2}, {"M3", c.m3}})
            conn().exec(QStringLiteral("UPDATE stock_part SET f_quantity = ? WHERE company = 1 AND number = ?"),
                        {dec(stock), QString::fromLatin1(material)});
        // A quantity already in a row is never taken.
        type_plan(*form, {{"ميز", "", ""}, {"صندلي", "", ""}, {"ميز", "برش", ""}});
        // Written directly, since the column takes no typing. The estimate must replace the 999
        // and not reckon with it.
        g->set_cell(0, g->column_of(QStringLiteral("quantity")), QStringLiteral("999"));
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        // Thousands separators are removed and the numbers brought to one form, so that the
        // comparison is of values and not of the grid's formatting.
        QStringList results = plan_column(*form, "quantity");
        for (QString& r : results)
            r = db::decimal::from_text(r.remove(QLatin1Char(','))).to_string();
        EXPECT_EQ(results, c.results);
    }
    // A stage the product has no formula at gives 0, and so does no product.
    type_plan(*form, {{"صندلي", "برش", ""}, {"ميز", "", ""}});
    // Leaves the second row in the plan with no product. It still gets a result, 0, instead of
    // being passed over.
    test_support::type_cell(g, 1, g->column_of(QStringLiteral("part_name")), QString());
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(plan_column(*form, "quantity"), (QStringList{"0", "0"}));
    EXPECT_EQ(g->currentRow(), 0);
}

// Both estimates work on a copy of the plan, on a connection of their own:
// a cancel leaves the plan, the quantities the last estimate wrote into it
// and the result grids as they were, and the next estimate runs as usual.
TEST_F(stock_estimates_test, a_cancelled_estimate_leaves_plan_and_results_as_they_were) {
    for (const QString& name : {needs_form, producible_form}) {
        SCOPED_TRACE(name.toStdString());
        ui::report_form* form = open(name);
        ASSERT_NE(form, nullptr);
        const bool needs = name == needs_form;
        // With 10 of each material the producible form gives 1 for A1, limited by M2 at 10 / 10,
        // and 5 for A2, limited by M1 at 10 / 2.
        conn().exec(QStringLiteral("UPDATE stock_part SET f_quantity = 10 WHERE company = 1"));
        type_plan(*form, {{"ميز", "", "2"}, {"صندلي", "", "1.5"}});
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        const QStringList plan = plan_column(*form, "quantity");
        // A local list of the material quantities before the cancel; within this loop it hides the
        // fixture's shown, which holds messages.
        const QStringList shown = needs ? cells(*form, 0, "quantity") : QStringList();
        ASSERT_EQ(plan.size(), 2);
        // Makes a finished run tell itself apart from a cancelled one: the producible form would
        // now give 100 and 500. The needs quantities do not depend on stock, so for that form the
        // plan is changed instead.
        conn().exec(QStringLiteral("UPDATE stock_part SET f_quantity = 1000 WHERE company = 1"));
        if (needs)
            type_plan(*form, {{"صندلي", "", "7"}});
        // Taken after the change. For the producible form these are still the quantities its last
        // estimate wrote.
        const QStringList typed = plan_column(*form, "quantity");
        const test_support::cancelled_calculation run = test_support::calculate_and_cancel(*form);
        EXPECT_TRUE(run.cancelled);
        EXPECT_FALSE(run.calculated);
        EXPECT_EQ(plan_column(*form, "quantity"), typed);
        if (needs) {
            // The grid must still show the needs of the first plan, though the plan now asks for
            // seven of A2.
            EXPECT_EQ(cells(*form, 0, "quantity"), shown);
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        // The form's connection goes on; the estimate of the plan as typed.
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tolid_product")).toInt(), 3);
        // Run again without a cancel, the needs come to 2 x 7 = 14 of M1 and 1 x 7 = 7 of M3, and
        // the producible quantities move away from those of the first run.
        EXPECT_TRUE(form->calculate());
        if (needs)
            EXPECT_EQ(cells(*form, 0, "quantity"), (QStringList{"14.0", "7.0"}));
        else
            EXPECT_NE(plan_column(*form, "quantity"), plan);
        // Closed before the loop opens the other estimate.
        form->close();
    }
}

}  // namespace
