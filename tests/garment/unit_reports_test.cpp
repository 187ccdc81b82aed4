/*
 * Seeds cutting, sewing, repair and finishing sheets straight into the database, opens the report
 * windows over them and checks grids, total labels, print previews and opened sheets against
 * numbers worked out by hand. A test normally inserts its rows, opens the window, sets filters,
 * computes and then reads the result. Rows usually have to come before the opening, because the
 * window takes its two dates from the sheets at that moment. The second fixture extends the first,
 * so its tests can cut batches too. The recorded notices and the sheet number to show are shared
 * state that some tests reset between steps.
 */
#include "garment_report_fixture.h"

#include "garment/stage/stage_tables.h"
#include "garment/unit_reports/unit_report_prints.h"
#include "garment/unit_reports/unit_reports.h"
#include "garment/tree/report_tree.h"
#include "main_window/print/print_dispatch.h"
#include "platform/report/number_format.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "support/typed_meanwhile.h"

#include <QComboBox>
#include <QTableView>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <tuple>

using namespace garment;

namespace {

// Products P1 and P2 and fabric M1; cutters C1 and C2, worker W1; sizes S
// and M, workshop "کارگاه 1"; the garment tables.
class unit_reports_test : public garment_report_test {
protected:
    // The sizes get radif 11 and 12, as the counter starts at 10 and is raised before each insert.
    // The helpers below write P1, M1, W1 and the workshop's name into their SQL as fixed texts, so
    // a code renamed here has to be renamed there as well.
    void SetUp() override {
        production_reports_test::SetUp();
        put_garment({"P1", "P2", "M1"}, {{"C1", "برشکار1"}, {"C2", "برشکار2"}, {"W1", "دوزنده"}});
        int radif = 10;
        for (const char* size : {"S", "M"})
            list_entry(90, size, ++radif);
        conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (83, 1, '1', ?, '')"),
                    {QStringLiteral("کارگاه 1")});
    }

    // A cutting sheet of P1 in batch `batch`: its sizes, cutters (code, fee)
    // and one fabric line.
    void cut(int serial, int batch, std::vector<std::pair<const char*, int>> sizes,
             std::vector<std::pair<const char*, int>> cutters, int batel = 0, const char* date = "1402/01/05") {
        // The sheet's own quantity is the sum of its size lines, so the two agree: S 60 and M 40
        // give 100.
        int quantity = 0;
        for (const auto& s : sizes)
            quantity += s.second;
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, company, date, serial_boresh, part, quantity, "
                                   "cargah, batel) VALUES (?, 1, ?, ?, 'P1', ?, ?, ?)"),
                    {serial, QString::fromLatin1(date), batch, quantity, QStringLiteral("کارگاه 1"), batel});
        // One counter numbers the sizes and then the cutters, so two sizes and two cutters get 1,
        // 2, 3 and 4. An empty cutter list adds no person rows.
        int radif = 0;
        for (const auto& [size, q] : sizes)
            conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh_size (serial, company, radif, size, quantity) "
                                       "VALUES (?, 1, ?, ?, ?)"),
                        {serial, ++radif, QString::fromLatin1(size), q});
        for (const auto& [person, fee] : cutters)
            conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh_person (serial, company, radif, person, fee) "
                                       "VALUES (?, 1, ?, ?, ?)"),
                        {serial, ++radif, QString::fromLatin1(person), fee});
        // The fabric line is the same for every sheet, whatever its sizes. Its fraction matters to
        // the totals: the window shows 12.5 and the printed page total 13.
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh_cloth (serial, company, radif, part, color, meter, money) "
                                   "VALUES (?, 1, 1, 'M1', 'آبي', 12.5, 1000)"),
                    {serial});
    }
    // Adds one operation to the routing of P1. line2 is the operation's weight in the progress tab
    // and comes as text, so that 0.5 is stored as written.
    void routing(int radif, const char* line2) {
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_dokht_riz (serial, company, part, radif, dokht, money, line2, "
                                   "batel) VALUES (1, 1, 'P1', ?, ?, 10, ?, 0)"),
                    {radif, QStringLiteral("عمليات %1").arg(radif), QString::fromLatin1(line2)});
    }
    // Serves the sewing and the repair table, which share these columns. The fee is fixed at 10
    // and the money follows from it, so 200 pieces are stored with 2000. riz names the operation
    // by its radif in the routing, and the default batch 12 is the one the sewing tests cut.
    void sew(const QString& table, int serial, int riz, int quantity, int batel = 0, int batch = 12) {
        conn().exec(QStringLiteral("INSERT INTO ") + table +
                        QStringLiteral(" (serial, company, date, part, person, riz, quantity, fee, money, batel, "
                                       "serial_boresh) VALUES (?, 1, '1402/02/01', 'P1', 'W1', ?, ?, 10, ?, ?, ?)"),
                    {serial, QString::number(riz), quantity, quantity * 10, batel, batch});
    }

    // Shows the window by its form name and then looks up the loaded window under the same name. A
    // test that asserts on the pointer stops there instead of going on with a null one.
    ui::report_form* open(report_unit unit) {
        startup::show_form(unit_report_form(unit));
        return startup::loaded_form_as<ui::report_form>(unit_report_form(unit));
    }
    static QTabWidget* tabs(ui::report_form& form) { return form.findChild<QTabWidget*>(QStringLiteral("SSTab1")); }
    // A grid's rows as the fields' cells joined with '|', numbers without
    // trailing zeros.
    static QStringList rows(const ui::report_form& form, int grid, QStringList fields) {
        // Columns are found by field name, so a test names just the cells it needs and does not
        // depend on the order of the columns. Text that is no number, such as C1, passes
        // unchanged, and an empty grid gives an empty list.
        QStringList out;
        ui::item_grid* g = form.grid(grid);
        for (int r = 0; r < g->data_row_count(); ++r) {
            QStringList cells;
            for (const QString& f : fields) {
                const QString text = g->cell(r, g->column_of(f));
                const auto d = db::decimal::parse(text);
                cells << (d ? d->to_string() : text);
            }
            out << cells.join(u'|');
        }
        return out;
    }
};

const QStringList size_fields{QStringLiteral("person"), QStringLiteral("size"), QStringLiteral("quantity")};
const QStringList wage_fields{QStringLiteral("person"), QStringLiteral("quantity"), QStringLiteral("fee"),
                              QStringLiteral("sum")};

TEST_F(unit_reports_test, each_window_opens_from_its_tree_leaf_on_an_empty_company_and_finds_nothing) {
    for (report_unit unit : {report_unit::cutting, report_unit::sewing, report_unit::repair}) {
        SCOPED_TRACE(unit_report_form(unit).toStdString());
        // Each comparison adds 0 or 1, so this counts the tree nodes that open the window: 0 would
        // leave it out of reach from the tree, 2 would offer it twice.
        int entries = 0;
        for (const garment::tree_node& n : garment::tree_nodes())
            entries += unit_report_form(unit) == n.form;
        EXPECT_EQ(entries, 1);
        ui::report_form* form = open(unit);
        ASSERT_NE(form, nullptr);
        // Without a sheet there is no first or last date to offer, so both boxes hold the empty
        // date.
        EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), calendar::empty_date);
        EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), calendar::empty_date);
        // The search is started with the space key on the button, as a user with the focus there
        // would do it, and not by calling calculate.
        QTest::keyClick(form->m_calc, Qt::Key_Space);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        for (int g = 0; g < int(form->declaration().grids.size()); ++g)
            EXPECT_EQ(form->grid(g)->data_row_count(), 0);
        namespace print = main_window::print;
        EXPECT_TRUE(print::choose_layouts(form->objectName(), print::state_of(*form)).isEmpty());
    }
}

TEST_F(unit_reports_test, each_window_opens_on_the_first_and_last_sheet_date_of_its_own_company) {
    // The three units keep their sheets in different tables, but the columns inserted below exist
    // in all of them, so one loop covers them.
    const std::pair<report_unit, const char*> units[] = {{report_unit::cutting, "tolid_cloth_boresh"},
                                                         {report_unit::sewing, "tolid_cloth_dokht"},
                                                         {report_unit::repair, "tolid_cloth_tamir"}};
    for (const auto& [unit, table] : units) {
        SCOPED_TRACE(table);
        // Another company's sheets lie before and after the company's own.
        const std::tuple<int, int, const char*> sheets[] = {
            {1, 1, "1402/03/10"}, {2, 1, "1402/01/20"}, {3, 1, "1402/07/02"}, {1, 2, "1401/01/01"}, {2, 2, "1403/12/29"}};
        // The earliest date of company 1 is on serial 2, so a range that began at the lowest
        // serial would start at 1402/03/10 and fail. Serials 1 and 2 occur again under company 2,
        // whose dates would widen the range if the company were ignored.
        for (const auto& [serial, company, date] : sheets)
            conn().exec(QStringLiteral("INSERT INTO ") + QString::fromLatin1(table) +
                            QStringLiteral(" (serial, company, date, part) VALUES (?, ?, ?, 'P1')"),
                        {serial, company, QString::fromLatin1(date)});
        ui::report_form* form = open(unit);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1402/01/20"));
        EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1402/07/02"));
    }
}

// A cutter is credited with the whole sheet, not with a share: the 100 pieces of sheet 1 count
// once for C1 and once for C2, so the total is 200. The wages are 100 times 150 and 100 times 100,
// together 25,000. Counting the void sheet would add 500 pieces to C1.
TEST_F(unit_reports_test, the_cutting_report_credits_every_cutter_with_the_sheets_pieces_and_leaves_void_sheets_out) {
    cut(1, 12, {{"S", 60}, {"M", 40}}, {{"C1", 150}, {"C2", 100}});
    cut(2, 12, {{"S", 500}}, {{"C1", 150}}, 1);  // void: in no tab
    ui::report_form* form = open(report_unit::cutting);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش واحد برشكاري & توليد "));
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1402/01/05"));
    compute(*form);
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("serial"), QStringLiteral("size"), QStringLiteral("quantity")}),
              (QStringList{"1|S|60", "1|M|40"}));
    // These rows are ordered by cutter and then by size, M before S, while tab 0 keeps the order
    // of the sheet's lines, S before M.
    EXPECT_EQ(rows(*form, 1, size_fields), (QStringList{"C1|M|40", "C1|S|60", "C2|M|40", "C2|S|60"}));
    EXPECT_EQ(label(*form, "quantity2"), QStringLiteral("200"));
    EXPECT_EQ(rows(*form, 2, wage_fields), (QStringList{"C1|100|150|15000", "C2|100|100|10000"}));
    EXPECT_EQ(label(*form, "amount3"), QStringLiteral("25,000"));
    EXPECT_EQ(label(*form, "size3"), QStringLiteral("200"));
    EXPECT_EQ(rows(*form, 3, {QStringLiteral("part"), QStringLiteral("meter"), QStringLiteral("money")}),
              QStringList{"M1|12.5|1000"});
    EXPECT_EQ(label(*form, "quantity4"), QStringLiteral("12.5"));

    // The size filter narrows tabs 0 and 1 only; the cutter filter 1 and 2 only.
    form->list(QStringLiteral("msize"))->setEditText(QStringLiteral("S"));
    compute(*form);
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("serial"), QStringLiteral("size"), QStringLiteral("quantity")}),
              QStringList{"1|S|60"});
    EXPECT_EQ(rows(*form, 1, size_fields), (QStringList{"C1|S|60", "C2|S|60"}));
    // The wages stay whole under the size filter: they are still worked out from 100 pieces for
    // each cutter, not from the 60 of size S.
    EXPECT_EQ(label(*form, "amount3"), QStringLiteral("25,000"));
    EXPECT_EQ(form->grid(3)->data_row_count(), 1);
    // The size has to be cleared before the cutter is picked, or both filters would act together
    // and tab 0 would stay at one row.
    form->list(QStringLiteral("msize"))->setEditText(QString());
    pick(form->list(QStringLiteral("list_person")), QStringLiteral("برشکار1 خانواده"));
    compute(*form);
    EXPECT_EQ(form->grid(0)->data_row_count(), 2);
    EXPECT_EQ(rows(*form, 1, size_fields), (QStringList{"C1|M|40", "C1|S|60"}));
    EXPECT_EQ(rows(*form, 2, wage_fields), QStringList{"C1|100|150|15000"});
    EXPECT_EQ(form->grid(3)->data_row_count(), 1);

    // A date range that misses the sheet finds nothing.
    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1402/01/06"));
    // The sheet is dated 1402/01/05, one day before the new lower bound. The fabric tab obeys the
    // dates as well, although neither the size nor the cutter narrowed it.
    compute(*form);
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ(form->grid(g)->data_row_count(), 0) << g;
}

// The weights 1, 1 and 0.5 make 2.5 units for a finished piece, so 200 cut pieces plan 500 units,
// shown as sum_quantity. Sewn are 200 times 1, 200 times 1 and 100 times 0.5, together 450 as
// sum_dokht, which leaves 50 as mandeh. The void sheet's 50 pieces of operation 1 would bring the
// sewn units to 500 and leave nothing.
TEST_F(unit_reports_test, the_sewing_progress_weighs_the_sewn_pieces_by_the_routing_against_the_planned) {
    for (const auto& [radif, line2] : {std::pair{1, "1"}, std::pair{2, "1"}, std::pair{3, "0.5"}})
        routing(radif, line2);
    cut(1, 12, {{"S", 200}}, {{"C1", 10}});
    const QString sewing = QStringLiteral("tolid_cloth_dokht");
    sew(sewing, 1, 1, 200);
    sew(sewing, 1, 2, 200);
    sew(sewing, 2, 3, 100);
    sew(sewing, 3, 1, 50, 1);  // void
    ui::report_form* form = open(report_unit::sewing);
    ASSERT_NE(form, nullptr);
    compute(*form);
    EXPECT_EQ(rows(*form, 0,
                   {QStringLiteral("serial"), QStringLiteral("quantity"), QStringLiteral("sum_quantity"),
                    QStringLiteral("sum_dokht"), QStringLiteral("mandeh")}),
              QStringList{"1|200|500|450|50"});
    // The worker's name is joined in opposite orders: here it begins with خانواده, in the wage tab
    // below with دوزنده. The texts are compared exactly, so the two must not be unified in one
    // place alone.
    EXPECT_EQ(rows(*form, 1, {QStringLiteral("serial"), QStringLiteral("riz"), QStringLiteral("dokht"),
                              QStringLiteral("quantity"), QStringLiteral("person_name")}),
              (QStringList{"1|1|عمليات 1|200|خانواده دوزنده", "1|2|عمليات 2|200|خانواده دوزنده",
                           "2|3|عمليات 3|100|خانواده دوزنده"}));
    EXPECT_EQ(rows(*form, 2, {QStringLiteral("person"), QStringLiteral("person_name"), QStringLiteral("quantity"),
                              QStringLiteral("amount")}),
              QStringList{"W1|دوزنده خانواده|500|5000"});
    // This 500 counts pieces sewn, 200 and 200 and 100, and equals the planned units of the
    // progress tab only through the numbers chosen. The wage tab pays the pieces without their
    // weights, 500 times 10.
    EXPECT_EQ(label(*form, "quantity2"), QStringLiteral("500"));
    EXPECT_EQ(label(*form, "amount3"), QStringLiteral("5,000"));

    // The routing line picked narrows the lines; the planned units stay the batch's.
    QComboBox* line = form->list(QStringLiteral("khat_dokht"));
    ASSERT_NE(line, nullptr);
    line->showPopup();
    line->hidePopup();
    ASSERT_EQ(line->count(), 3);
    line->setCurrentIndex(2);
    // Qt emits activated when a user picks an item, not when the index is set by code, so the test
    // sends the signal itself. The pick then fills in the operation's number and its product.
    line->activated(2);
    EXPECT_EQ(form->box(QStringLiteral("mradif"))->text(), QStringLiteral("3"));
    EXPECT_EQ(form->box(QStringLiteral("mpart"))->text(), QStringLiteral("P1"));
    compute(*form);
    // With operation 3 alone the sewn units fall to 100 times 0.5, which is 50. The plan stays at
    // 200 times 2.5, which is 500, and does not shrink to the 100 units of that one operation.
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("sum_quantity"), QStringLiteral("sum_dokht")}), QStringList{"500|50"});
    EXPECT_EQ(form->grid(1)->data_row_count(), 1);
}

// The sewing report over many sewn lines, inside the main window: a key the
// user types into another window as "محاسبه" is pressed is handled before
// every line is listed, and then the list comes whole.
TEST_F(unit_reports_test, a_key_is_handled_while_the_sewing_report_lists_many_lines) {
    // The number has to be high enough for the listing to outlast the handling of one key. With a
    // few lines the list could be complete before the key gets its turn, and the check on the rows
    // listed would fail.
    constexpr int lines = 6000;
    routing(1, "1");
    cut(1, 12, {{"S", lines}}, {{"C1", 10}});
    // One statement makes all the lines inside the database: the recursive query counts i from 1
    // to 6000, and each i becomes a sheet of its own with one piece of operation 1. Calling sew
    // would take 6000 separate inserts.
    conn().exec(QStringLiteral("INSERT INTO tolid_cloth_dokht (serial, company, date, part, person, riz, quantity, fee, "
                               "money, batel, serial_boresh) "
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "SELECT i, 1, '1402/02/01', 'P1', 'W1', '1', 1, 10, 10, 0, 12 FROM n"),
                {lines});
    ui::report_form* form = open(report_unit::sewing);
    ASSERT_NE(form, nullptr);
    // The probe is given a function that reads how many rows are listed so far, so it can note
    // that number when its key is handled. It is set going before compute, because afterwards it
    // could say nothing about the listing that compute starts.
    test_support::typed_meanwhile key([&] { return form->grid(1)->data_row_count(); }, area);
    key.press();
    compute(*form);
    EXPECT_TRUE(key.handled());
    EXPECT_GE(key.listed_when_handled(), 0);
    EXPECT_LT(key.listed_when_handled(), lines) << "the key waited for every line";
    // Rows may still be arriving when compute returns, so the full count is checked only after
    // this wait. One piece for each line at weight 1 gives 6000 sewn units.
    form->wait_for_listing();
    EXPECT_EQ(form->grid(1)->data_row_count(), lines);
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("serial"), QStringLiteral("sum_dokht")}),
              QStringList{QStringLiteral("1|%1").arg(lines)});
    EXPECT_EQ(label(*form, "quantity2"), QStringLiteral("6,000"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Only the open sheet counts: 3 pieces at a fee of 10 give 30. The 7 void pieces would bring the
// amount to 100.
TEST_F(unit_reports_test, the_repair_report_lists_its_lines_and_wages_without_a_progress_tab) {
    const QString repair = QStringLiteral("tolid_cloth_tamir");
    sew(repair, 1, 1, 3);
    sew(repair, 2, 1, 7, 1);  // void
    ui::report_form* form = open(report_unit::repair);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(tabs(*form)->count(), 2);
    compute(*form);
    // Grid numbers count from the window's own first tab. Without a progress tab, grid 0 is the
    // grid of the lines here, while in the sewing window grid 0 is the progress grid, so an index
    // does not mean the same tab in both.
    EXPECT_EQ(form->grid(0)->objectName(), QStringLiteral("SSDBGrid2"));
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("serial"), QStringLiteral("quantity"), QStringLiteral("money")}),
              QStringList{"1|3|30"});
    EXPECT_EQ(label(*form, "amount3"), QStringLiteral("30"));
}

// The batch drop-downs read the cutting sheets when they first drop down,
// not at the window's opening: then every batch of the company is listed,
// one cut after the window opened too; a void sheet is not. Their table of
// columns is made then too, with the columns' captions.
TEST_F(unit_reports_test, the_batch_drop_downs_list_every_batch_when_opened) {
    cut(1, 12, {{"S", 10}}, {});
    cut(2, 13, {{"S", 4}}, {});
    cut(3, 15, {{"S", 4}}, {}, 1);  // void
    // The order of the two windows matters: batch 14 is cut during the sewing pass, and the
    // cutting pass expects to find it. With the cutting window first, its list would hold 12 and
    // 13 alone.
    for (report_unit unit : {report_unit::sewing, report_unit::cutting}) {
        ui::report_form* form = open(unit);
        ASSERT_NE(form, nullptr);
        for (const char* name : {"mserial1", "mserial2"}) {
            // Both boxes are checked while they are still closed. After showPopup they hold items
            // and a table view, so these checks cannot move further down.
            EXPECT_EQ(form->list_box(QString::fromLatin1(name))->count(), 0) << name;
            EXPECT_EQ(form->list_box(QString::fromLatin1(name))->findChild<QTableView*>(), nullptr) << name;
        }
        if (unit == report_unit::sewing)
            cut(4, 14, {{"M", 2}}, {});
        for (const char* name : {"mserial1", "mserial2"}) {
            SCOPED_TRACE(name);
            QComboBox* batch = form->list_box(QString::fromLatin1(name));
            batch->showPopup();
            QStringList listed;
            for (int r = 0; r < batch->count(); ++r)
                listed << batch->itemText(r);
            auto* table = qobject_cast<QTableView*>(batch->view());
            ASSERT_NE(table, nullptr);
            // Visibility and captions are read while the list is down, since hidePopup makes the
            // table invisible again.
            EXPECT_TRUE(table->isVisible());
            EXPECT_FALSE(table->model()->headerData(0, Qt::Horizontal).toString().isEmpty());
            batch->hidePopup();
            EXPECT_EQ(listed, (QStringList{"12", "13", "14"}));
        }
        startup::unload_form(form);
    }
}

TEST_F(unit_reports_test, a_batch_typed_and_not_in_the_list_is_refused_and_keeps_the_focus_and_one_in_it_is_taken) {
    cut(1, 12, {{"S", 10}}, {});
    ui::report_form* form = open(report_unit::cutting);
    QComboBox* batch = form->list(QStringLiteral("mserial1"));
    batch->setEditText(QStringLiteral("99"));
    // calculate returns false when an entry is refused, and no search runs: the grid stays without
    // rows although batch 12 exists.
    EXPECT_FALSE(form->calculate());
    // value(0) yields an empty text when no notice was recorded, so a missing message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(shown.value(0), QStringLiteral("msg_box|") + text_input::invalid_entry_text.trimmed());
    // The box keeps the focus within its window.
    QWidget* focused = form->focusWidget();
    // Either widget counts as the batch box, because an editable combo box has a line edit inside
    // it that can hold the focus.
    EXPECT_TRUE(focused == batch || focused == batch->lineEdit());
    EXPECT_EQ(form->grid(0)->data_row_count(), 0);
    // The batch of the list typed is that batch picked, as a pick is.
    shown.clear();
    batch->setEditText(QStringLiteral("12"));
    EXPECT_TRUE(form->calculate());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(form->grid(0)->data_row_count(), 1);
    pick(batch, QStringLiteral("12"));
    EXPECT_EQ(batch->currentText(), QStringLiteral("12"));
    EXPECT_TRUE(form->calculate());
    EXPECT_EQ(form->grid(0)->data_row_count(), 1);
}

TEST_F(unit_reports_test, the_sheet_button_opens_the_rows_cutting_sheet_and_an_open_sheet_only_comes_to_the_front) {
    cut(1, 12, {{"S", 10}}, {});
    cut(2, 12, {{"S", 20}}, {});
    int opened = 0;
    // opened rises when the sheet's form is opened anew but not when a loaded one is brought to
    // the front, which is how the checks below tell the two apart.
    stand_in_form(QStringLiteral("tolid_cloth_boresh"), opened);
    ui::report_form* form = open(report_unit::cutting);
    auto* sheet = form->findChild<QPushButton*>(QStringLiteral("m_sanad"));
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet, Qt::LeftButton);  // before any search: nothing
    EXPECT_EQ(opened, 0);
    compute(*form);
    // Rows count from 0, so row 1 is the sheet with serial 2. The button hands that serial over in
    // boresh_to_show.
    form->grid(0)->setCurrentCell(1, 0);
    QTest::mouseClick(sheet, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(startup::to_show().boresh_to_show, 2.0);
    QWidget* window = startup::loaded_form(QStringLiteral("tolid_cloth_boresh"));
    ASSERT_NE(window, nullptr);
    // Another window is made active first. Otherwise the sheet would still be in front from the
    // click before, and the last check would hold even if the button did nothing.
    area->setActiveSubWindow(area->subWindowList().first());
    form->grid(0)->setCurrentCell(0, 0);
    QTest::mouseClick(sheet, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(area->activeSubWindow()->widget(), window);

    // From the sewing report's progress tab the cutting sheet opens too; on the wage tab nothing.
    routing(1, "1");
    sew(QStringLiteral("tolid_cloth_dokht"), 1, 1, 5);
    // The loaded sheet has to go before the next part. If it stayed, the button would just bring
    // it forward, and opened could not reach 2.
    startup::unload_form(window);
    ui::report_form* sewing = open(report_unit::sewing);
    compute(*sewing);
    // A row of the wage tab sums the lines of a worker and so belongs to no single cutting sheet.
    tabs(*sewing)->setCurrentIndex(2);
    QTest::mouseClick(sewing->findChild<QPushButton*>(QStringLiteral("m_sanad")), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    tabs(*sewing)->setCurrentIndex(0);
    QTest::mouseClick(sewing->findChild<QPushButton*>(QStringLiteral("m_sanad")), Qt::LeftButton);
    EXPECT_EQ(opened, 2);
}

// The totals follow from the sheets below. Three operations of weight 1 plan 100 times 3, or 300
// units, and 20 sewn pieces leave the 280 of the progress page. The cutter's wage is 100 times
// 150, or 15,000, and 20 pieces at 10 make the 200 of sewing and of repair.
TEST_F(unit_reports_test, each_tab_previews_its_layout_with_its_title_dates_and_totals) {
    for (int r = 1; r <= 3; ++r)
        routing(r, "1");
    cut(1, 12, {{"S", 60}, {"M", 40}}, {{"C1", 150}});
    sew(QStringLiteral("tolid_cloth_dokht"), 1, 1, 20);
    sew(QStringLiteral("tolid_cloth_tamir"), 1, 1, 20);
    // One printout and what has to stand on it. title, caption and from are read as UTF-8, but
    // layout, total and text as Latin-1, so a Persian text in one of those three would come out
    // garbled.
    struct case_ {
        report_unit unit;
        int tab;
        const char* layout;
        const char* title;
        const char* total;  // a page total's control and its text
        const char* text;
        const char* caption;  // the preview window's
        const char* from;     // the from date's caption
    };
    const char* const one_blank = ": از تاريخ";
    const char* const two_blanks = ":  از تاريخ";
    // The texts are compared letter by letter, and the two Unicode forms of kaf differ: the window
    // caption of the cutting wages has ک in برشکاري where the other cutting captions have ك.
    const case_ cases[] = {
        {report_unit::cutting, 0, "tolid_cloth_boresh_list1_rep", "گزارش ريز عملكرد در واحد برشكاري", "sum_quantity_page", "100",
         "گزارش ريز عملكرد در واحد برشكاري", one_blank},
        {report_unit::cutting, 1, "tolid_cloth_boresh_list2_rep", "گزارش عملكرد برشكار", "sum_quantity_page", "100",
         "گزارش عملكرد در واحد برشكاري", two_blanks},
        {report_unit::cutting, 2, "tolid_cloth_boresh_list3_rep", "گزارش دستمزد", "sum_sum_report", "15,000",
         "گزارش دستمزد واحد برشکاري", two_blanks},
        {report_unit::cutting, 3, "tolid_cloth_boresh_list4_rep", "گزارش مصرف پارچه در واحد برشكاري", "sum_meter_page", "13",
         "گزارش مصرف پارچه در واحد برشكاري", two_blanks},
        {report_unit::sewing, 0, "tolid_cloth_dokht_list1_rep", "گزارش عملكرد واحد دوخت", "sum_mandeh_page", "280",
         "گزارش واحد دوخت", two_blanks},
        {report_unit::sewing, 1, "tolid_cloth_dokht_list2_rep", "گزارش ريز عملكرد دوزنده", "sum_money_page", "200",
         "گزارش واحد دوخت", two_blanks},
        {report_unit::sewing, 2, "tolid_cloth_dokht_list3_rep", "گزارش دستمزد واحد دوخت", "sum_quantity_report", "20",
         "گزارش واحد دوخت", two_blanks},
        {report_unit::repair, 0, "tolid_cloth_tamir_list2_rep", "گزارش ريز عملكرد در واحد تعميرات", "sum_quantity_page", "20",
         "گزارش واحد تعميرات", two_blanks},
        {report_unit::repair, 1, "tolid_cloth_tamir_list3_rep", "گزارش دستمزد واحد تعميرات", "sum_amount_page", "200",
         "گزارش واحد تعميرات", two_blanks},
    };
    // The 21 are the nine layouts above, four for cutting, three for sewing and two for repair,
    // and the twelve in the table of the finishing windows further down. A new layout changes this
    // number and needs a case in one of the two tables.
    ASSERT_EQ(unit_report_layouts().size(), 21);
    for (const case_& c : cases) {
        SCOPED_TRACE(c.layout);
        ui::report_form* form = open(c.unit);
        ASSERT_NE(form, nullptr);
        tabs(*form)->setCurrentIndex(c.tab);
        compute(*form);
        // The dates as they stand at print time.
        form->date(QStringLiteral("mdate2"))->set_date_text(QStringLiteral("1402/12/29"));
        const report::rendered_document& doc = print(*form, QString::fromLatin1(c.layout));
        ASSERT_FALSE(doc.pages.empty());
        const report::rendered_page& page = doc.pages.front();
        EXPECT_EQ(printed(page, QStringLiteral("Label11")), QStringList{QString::fromUtf8(c.title)});
        EXPECT_EQ(printed(page, QStringLiteral("MDATE2")), QStringList{QStringLiteral("1402/12/29")});
        EXPECT_EQ(printed(page, QString::fromLatin1(c.total)), QStringList{QString::fromLatin1(c.text)});
        EXPECT_EQ(printed(page, QStringLiteral("radif")).value(0), QStringLiteral("1"));
        EXPECT_EQ(last_preview()->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(last_preview()->objectName(), QString::fromLatin1(c.layout));
        // The caption of the to-date is derived from that of the from-date: with از replaced by
        // تا, ": از تاريخ" becomes ": تا تاريخ". The blanks are kept, so both captions of a layout
        // have to be spaced alike.
        QString to = QString::fromUtf8(c.from);
        to.replace(QStringLiteral("از"), QStringLiteral("تا"));
        EXPECT_EQ(printed(page, QStringLiteral("MDATE1_caption")), QStringList{QString::fromUtf8(c.from)});
        EXPECT_EQ(printed(page, QStringLiteral("MDATE2_caption")), QStringList{to});
    }
}

TEST_F(unit_reports_test, a_three_page_print_ends_with_the_windows_total) {
    // One sheet gets ninety lines of size S with the quantities 1 to 90, which add up to 90 times
    // 91 / 2, or 4095. Lines of the same size are not merged, so there are ninety rows to spread
    // over the pages.
    std::vector<std::pair<const char*, int>> sizes;
    for (int i = 1; i <= 90; ++i)
        sizes.emplace_back("S", i);
    cut(1, 12, sizes, {});
    ui::report_form* form = open(report_unit::cutting);
    compute(*form);
    ASSERT_EQ(label(*form, "quantity1"), QStringLiteral("4,095"));
    const report::rendered_document& doc = print(*form, QStringLiteral("tolid_cloth_boresh_list1_rep"));
    // Three pages give at least one page that is neither first nor last. Adding up the row numbers
    // printed on the pages then shows a row lost or doubled at a page break.
    ASSERT_GE(doc.pages.size(), 3u);
    int printed_rows = 0;
    for (const report::rendered_page& p : doc.pages)
        printed_rows += int(printed(p, QStringLiteral("radif")).size());
    EXPECT_EQ(printed_rows, 90);
    EXPECT_EQ(printed(doc.pages.back(), QStringLiteral("sum_quantity_report")), QStringList{QStringLiteral("4,095")});
}

}  // namespace

// --- the finishing units' reports -------------------------------------------

namespace {

// Keeps the helpers of the unit reports at hand, as some tests here also need batches from cutting
// sheets, and adds one that writes a line into the table of whichever finishing stage it is given.
class stage_reports_test : public unit_reports_test {
protected:
    // A line of a finishing sheet of W1 on P1 in batch 12.
    void line(const QString& table, int serial, const char* quantity, const char* fee, int money, int batel = 0,
              int final = 0, const char* type = "", const char* date = "1402/03/01") {
        // The stage record supplies the table's name and the name of its type column, which may be
        // empty. The table passed in has to be one that stage_of knows, since the result is used
        // at once.
        const garment::stage* s = garment::stage_of(table);
        QString columns = QStringLiteral("serial, company, date, part, person, cargah, color, size, quantity, fee, money, "
                                         "batel, final, radif, serial_boresh");
        // Quantity and fee come as text, so a fraction such as 2.5 is passed on as written. The
        // money is given on its own and need not be quantity times fee, which lets a test tell a
        // stored amount from a computed one.
        QVariantList values{serial, QString::fromLatin1(date), QStringLiteral("P1"), QStringLiteral("W1"),
                            QStringLiteral("کارگاه 1"), QStringLiteral("آبي"), QStringLiteral("S"),
                            QString::fromLatin1(quantity), QString::fromLatin1(fee), money, batel, final, ++radif, 12};
        // For a stage without a type column the type argument is ignored. Column and value have to
        // be added together, or the values after them would no longer match their columns.
        if (!s->type_column.isEmpty()) {
            columns += QStringLiteral(", ") + s->type_column;
            values << QString::fromUtf8(type);
        }
        // The company is the fixed 1 in second place, so there is one value fewer than there are
        // columns. The first mark is the serial's, and the loop therefore starts at 1: 14 values
        // give that mark, the 1 and 13 more marks, enough for the 15 columns.
        QString marks = QStringLiteral("?, 1");
        for (int i = 1; i < values.size(); ++i)
            marks += QStringLiteral(", ?");
        conn().exec(QStringLiteral("INSERT INTO ") + s->table + QStringLiteral(" (") + columns +
                        QStringLiteral(") VALUES (") + marks + u')',
                    values);
    }
    ui::report_form* open_stage(const char* form) {
        startup::show_form(QString::fromLatin1(form));
        return startup::loaded_form_as<ui::report_form>(QString::fromLatin1(form));
    }
    // Numbers the lines through one test. Each test gets a new fixture object, so the count starts
    // again at 0.
    int radif = 0;
};

// tolid_cloth_color_list opens and searches like the other four, but it has no printout, so the
// preview test handles it apart from them.
const char* const stage_forms[] = {"tolid_cloth_wash_list", "tolid_cloth_color_list", "tolid_cloth_oto_list",
                                   "tolid_cloth_qc_list", "tolid_cloth_box_list"};

}  // namespace

namespace {

TEST_F(stage_reports_test, each_finishing_window_opens_from_its_tree_leaf_on_an_empty_company_and_finds_nothing) {
    for (const char* name : stage_forms) {
        SCOPED_TRACE(name);
        int entries = 0;
        for (const garment::tree_node& n : garment::tree_nodes())
            entries += n.form == QString::fromLatin1(name);
        EXPECT_EQ(entries, 1);
        ui::report_form* form = open_stage(name);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), calendar::empty_date);
        QTest::keyClick(form->m_calc, Qt::Key_Space);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        // These windows have three tabs each, unlike the cutting window with its four grids and
        // the repair window with its two tabs.
        EXPECT_EQ(tabs(*form)->count(), 3);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(form->grid(g)->data_row_count(), 0);
    }
}

TEST_F(stage_reports_test, the_detail_shows_the_stored_amounts_and_the_wage_quantity_times_fee_void_sheets_left_out) {
    const QString wash = QStringLiteral("tolid_cloth_wash");
    line(wash, 1, "2.5", "100", 301);
    line(wash, 2, "1.2", "50", 50, 0, 1);   // final: counts like an open sheet
    line(wash, 3, "9", "100", 900, 1);      // void: on no tab
    ui::report_form* form = open_stage("tolid_cloth_wash_list");
    ASSERT_NE(form, nullptr);
    compute(*form);
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("serial"), QStringLiteral("quantity"), QStringLiteral("amount")}),
              (QStringList{"1|2.5|301", "2|1.2|50"}));
    EXPECT_EQ(label(*form, "amount1"), QStringLiteral("351"));
    // The quantity labels show whole numbers, so 2.5 and 1.2, together 3.7, appear as 4. The grid
    // cells checked below keep the 3.7.
    EXPECT_EQ(label(*form, "quantity1"), QStringLiteral("4"));
    EXPECT_EQ(label(*form, "fee1"), QString());
    EXPECT_EQ(rows(*form, 1, {QStringLiteral("part"), QStringLiteral("quantity")}), QStringList{"P1|3.7"});
    EXPECT_EQ(label(*form, "quantity2"), QStringLiteral("4"));
    EXPECT_EQ(rows(*form, 2, {QStringLiteral("person"), QStringLiteral("quantity"), QStringLiteral("amount")}),
              QStringList{"W1|3.7|310"});
    EXPECT_EQ(label(*form, "amount3"), QStringLiteral("310"));
}

TEST_F(stage_reports_test, the_date_range_bounds_every_tab_the_empty_dates_included) {
    const QString wash = QStringLiteral("tolid_cloth_wash");
    line(wash, 1, "2", "10", 20, 0, 0, "", "1402/03/01");
    line(wash, 2, "3", "10", 30, 0, 0, "", "1402/05/01");
    ui::report_form* form = open_stage("tolid_cloth_wash_list");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1402/03/01"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1402/05/01"));
    // An empty from-date cuts nothing off at the lower end. Up to 1402/04/01 the line of
    // 1402/03/01 with 2 pieces counts, and the one of 1402/05/01 with 3 does not.
    form->date(QStringLiteral("mdate1"))->set_date_text(calendar::empty_date);
    form->date(QStringLiteral("mdate2"))->set_date_text(QStringLiteral("1402/04/01"));
    compute(*form);
    EXPECT_EQ(label(*form, "quantity1"), QStringLiteral("2"));
    EXPECT_EQ(label(*form, "quantity3"), QStringLiteral("2"));
    // An empty to-date admits only the lines dated with the empty date.
    form->date(QStringLiteral("mdate2"))->set_date_text(calendar::empty_date);
    compute(*form);
    EXPECT_EQ(form->grid(0)->data_row_count(), 0);
    EXPECT_EQ(form->grid(2)->data_row_count(), 0);
}

TEST_F(stage_reports_test, a_quality_control_type_restricts_all_three_tabs) {
    list_entry(99, "Q1", 1);
    list_entry(99, "Q2", 2);
    const QString qc = QStringLiteral("tolid_cloth_qc");
    line(qc, 1, "4", "10", 40, 0, 0, "Q1");
    line(qc, 2, "6", "10", 60, 0, 0, "Q2");
    ui::report_form* form = open_stage("tolid_cloth_qc_list");
    ASSERT_NE(form, nullptr);
    compute(*form);
    EXPECT_EQ(label(*form, "quantity1"), QStringLiteral("10"));
    QComboBox* type = form->list(QStringLiteral("mno_qc"));
    ASSERT_NE(type, nullptr);
    // The item is looked for by its beginning, so it is found even if more text follows the code.
    // findText returns -1 when nothing matches, and the assertion stops that from being used as an
    // index.
    const int at = type->findText(QStringLiteral("Q1"), Qt::MatchStartsWith);
    ASSERT_GE(at, 0);
    type->setCurrentIndex(at);
    // With Q1 picked, 4 of the 10 pieces remain, and the wage becomes 4 times 10, or 40, where
    // both types together would give 100.
    compute(*form);
    EXPECT_EQ(label(*form, "quantity1"), QStringLiteral("4"));
    EXPECT_EQ(label(*form, "quantity2"), QStringLiteral("4"));
    EXPECT_EQ(label(*form, "quantity3"), QStringLiteral("4"));
    EXPECT_EQ(label(*form, "amount3"), QStringLiteral("40"));
}

TEST_F(stage_reports_test, the_sheet_button_opens_the_detail_rows_sheet_whatever_tab_is_in_front) {
    line(QStringLiteral("tolid_cloth_wash"), 3, "2", "10", 20);
    ui::report_form* form = open_stage("tolid_cloth_wash_list");
    ASSERT_NE(form, nullptr);
    auto* sheet = form->findChild<QPushButton*>(QStringLiteral("m_sanad"));
    ASSERT_NE(sheet, nullptr);
    // The number to show lives outside the window. Starting from 0, a 0 after the first click
    // proves that the click asked for no sheet.
    startup::to_show().wash_to_show = 0;
    QTest::mouseClick(sheet, Qt::LeftButton);  // before any search: nothing
    EXPECT_EQ(startup::to_show().wash_to_show, 0);
    compute(*form);
    // With the wage tab in front the button still takes serial 3 from the detail grid. In the
    // sewing report the same button opens nothing from the wage tab.
    tabs(*form)->setCurrentIndex(2);
    QTest::mouseClick(sheet, Qt::LeftButton);
    EXPECT_EQ(startup::to_show().wash_to_show, 3);
    EXPECT_NE(startup::loaded_form(QStringLiteral("tolid_cloth_wash")), nullptr);
}

TEST_F(stage_reports_test, each_finishing_tab_previews_its_layout_and_dyeing_prints_nothing) {
    // Each line below has quantity 2, fee 150 and money 300, so the stored amount and the computed
    // wage are equal, and 300 is the money total of the detail and the wage layouts alike.
    list_entry(99, "Q1", 1);
    for (const char* table : {"tolid_cloth_wash", "tolid_cloth_oto", "tolid_cloth_qc", "tolid_cloth_box", "tolid_cloth_color"})
        line(QString::fromLatin1(table), 1, "2", "150", 300);
    struct case_ {
        const char* form;
        int tab;
        const char* layout;
        const char* title;
        const char* heading;  // a heading control and its text
        const char* text;
        const char* total;  // a page or report total
        const char* sum;
    };
    // The headings are matched letter by letter too: for h_person_name the first oto layout has
    // کار with ک and the third كار with ك.
    const case_ cases[] = {
        {"tolid_cloth_wash_list", 0, "tolid_cloth_wash_list1_rep", "گزارش اطلاعات ريز عملكرد واحد شستشو", "h_no_wash", "نوع شستشو",
         "sum_money_page", "300"},
        {"tolid_cloth_wash_list", 1, "tolid_cloth_wash_list2_rep", "گزارش اطلاعات محصولات واحد شستشو", "h_no_machine", "نوع ماشين",
         "sum_quantity_page", "2"},
        {"tolid_cloth_wash_list", 2, "tolid_cloth_wash_list3_rep", "گزارش اطلاعات دستمزد واحد شستشو", "h_person", "كد مسئول",
         "sum_amount_report", "300"},
        {"tolid_cloth_oto_list", 0, "tolid_cloth_oto_list1_rep", "گزارش اطلاعات ريز عملكرد واحد اتو کاري", "h_person_name",
         "نام اتو کار", "sum_quantity_page", "2"},
        {"tolid_cloth_oto_list", 1, "tolid_cloth_oto_list2_rep", "گزارش اطلاعات محصولات واحد اتو کاري", "h_no_machine",
         "نوع ماشين", "sum_quantity_report", "2"},
        {"tolid_cloth_oto_list", 2, "tolid_cloth_oto_list3_rep", "گزارش اطلاعات دستمزد واحد اتو کاري", "h_person_name",
         "نام اتو كار", "sum_amount_page", "300"},
        {"tolid_cloth_qc_list", 0, "tolid_cloth_qc_list1_rep", "گزارش اطلاعات ريز عملكرد واحد كنترل كيفيت", "h_no_qc", "نوع كنترل",
         "sum_money_report", "300"},
        {"tolid_cloth_qc_list", 1, "tolid_cloth_qc_list2_rep", "گزارش اطلاعات محصولات واحد كنترل كيفيت", "h_no_qc", "نوع كنترل",
         "sum_quantity_page", "2"},
        {"tolid_cloth_qc_list", 2, "tolid_cloth_qc_list3_rep", "گزارش اطلاعات دستمزد واحد كنترل كيفيت", "h_person", "كد مسئول",
         "sum_quantity_page", "2"},
        {"tolid_cloth_box_list", 0, "tolid_cloth_box_list1_rep", "گزارش اطلاعات ريز عملكرد واحد بسته بندي", "h_no_box",
         "نوع بسته بندي", "sum_money_page", "300"},
        {"tolid_cloth_box_list", 1, "tolid_cloth_box_list2_rep", "گزارش اطلاعات محصولات واحد بسته بندي", "h_no_box",
         "نوع بسته بندي", "sum_quantity_page", "2"},
        {"tolid_cloth_box_list", 2, "tolid_cloth_box_list3_rep", "گزارش اطلاعات دستمزد واحد بسته بندي", "h_person_name",
         "نام مسئول", "sum_amount_page", "300"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.layout);
        ui::report_form* form = open_stage(c.form);
        ASSERT_NE(form, nullptr);
        tabs(*form)->setCurrentIndex(c.tab);
        compute(*form);
        const report::rendered_document& doc = print(*form, QString::fromLatin1(c.layout));
        ASSERT_FALSE(doc.pages.empty());
        const report::rendered_page& page = doc.pages.front();
        EXPECT_EQ(printed(page, QStringLiteral("Label11")), QStringList{QString::fromUtf8(c.title)});
        EXPECT_EQ(printed(page, QString::fromLatin1(c.heading)), QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(printed(page, QString::fromLatin1(c.total)), QStringList{QString::fromLatin1(c.sum)});
        // Each layout has a single row to print, so the whole list of row numbers is compared and
        // a second row would fail the check.
        EXPECT_EQ(printed(page, QStringLiteral("radif")), QStringList{QStringLiteral("1")});
        // Unloading gives the next case a new window, whose tab, dates and filters are those of a
        // first opening.
        startup::unload_form(form);
    }
    namespace print = main_window::print;
    ui::report_form* dyeing = open_stage("tolid_cloth_color_list");
    ASSERT_NE(dyeing, nullptr);
    compute(*dyeing);
    // The row has to be there: with an empty grid, the missing layouts below would say nothing
    // about dyeing itself.
    ASSERT_EQ(dyeing->grid(0)->data_row_count(), 1);
    for (int tab = 0; tab < 3; ++tab) {
        tabs(*dyeing)->setCurrentIndex(tab);
        EXPECT_TRUE(print::choose_layouts(dyeing->objectName(), print::state_of(*dyeing)).isEmpty());
    }
    // An empty grid prints nothing either.
    ui::report_form* washing = open_stage("tolid_cloth_wash_list");
    // Both bounds lie after the line's date of 1402/03/01, so the search leaves the washing grid
    // empty although its layouts exist.
    washing->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/01"));
    washing->date(QStringLiteral("mdate2"))->set_date_text(QStringLiteral("1403/01/01"));
    compute(*washing);
    EXPECT_TRUE(print::choose_layouts(washing->objectName(), print::state_of(*washing)).isEmpty());
}

TEST_F(stage_reports_test, a_three_page_washing_detail_prints_page_and_running_sums_that_end_at_the_windows_totals) {
    // The lines carry 1 to 60 pieces at a fee of 10, which makes 60 times 61 / 2, or 1830 pieces,
    // and 18,300 in money. The byte array with the quantity is a temporary that lasts until the
    // call ends, which is enough because line copies the text.
    for (int i = 1; i <= 60; ++i)
        line(QStringLiteral("tolid_cloth_wash"), i, QByteArray::number(i).constData(), "10", i * 10);
    ui::report_form* form = open_stage("tolid_cloth_wash_list");
    ASSERT_NE(form, nullptr);
    compute(*form);
    ASSERT_EQ(label(*form, "quantity1"), QStringLiteral("1,830"));
    ASSERT_EQ(label(*form, "amount1"), QStringLiteral("18,300"));
    const report::rendered_document& doc = print(*form, QStringLiteral("tolid_cloth_wash_list1_rep"));
    ASSERT_GE(doc.pages.size(), 3u);
    int first_row = 1;
    long long running = 0;
    const QString whole = QStringLiteral("###,###");
    // Row numbers and running sums go on from page to page, while the page sum starts anew. If the
    // first page held rows 1 to 25, both of its quantity sums would be 325 and its running money
    // 3,250, and the next page would have to begin with row 26.
    for (const report::rendered_page& p : doc.pages) {
        const QStringList numbers = printed(p, QStringLiteral("radif"));
        // front() below needs a list that is not empty, and a page without rows would be an error
        // in itself.
        ASSERT_FALSE(numbers.isEmpty());
        // Line i carries i pieces: a page's sum is the sum of its row numbers.
        long long page_sum = 0;
        for (const QString& n : numbers)
            page_sum += n.toLongLong();
        EXPECT_EQ(numbers.front().toInt(), first_row);
        first_row += int(numbers.size());
        running += page_sum;
        EXPECT_EQ(printed(p, QStringLiteral("sum_quantity_page")),
                  QStringList{report::format_value(QString::number(page_sum), whole)});
        EXPECT_EQ(printed(p, QStringLiteral("sum_quantity_report")),
                  QStringList{report::format_value(QString::number(running), whole)});
        EXPECT_EQ(printed(p, QStringLiteral("sum_money_report")),
                  QStringList{report::format_value(QString::number(running * 10), whole)});
        // The footer's page number stands without "از" and the page count.
        EXPECT_EQ(printed(p, QStringLiteral("Page")), QStringList{QStringLiteral("صفحه")});
        EXPECT_TRUE(printed(p, QStringLiteral("from")).isEmpty());
    }
    // 61 is one past the last row, so the pages together held exactly sixty lines.
    EXPECT_EQ(first_row, 61);
    // The last running sums have to be the same text as the window's labels, separators included,
    // not just the same number.
    EXPECT_EQ(printed(doc.pages.back(), QStringLiteral("sum_quantity_report")), QStringList{label(*form, "quantity1")});
    EXPECT_EQ(printed(doc.pages.back(), QStringLiteral("sum_money_report")), QStringList{label(*form, "amount1")});
}

TEST_F(stage_reports_test, a_from_batch_above_the_to_batch_finds_nothing_and_leaves_the_totals_empty) {
    // The cutting sheets are here for the batch boxes, which list the batches that were cut. The
    // washing line lies in batch 12, and no batch can be at least 13 and at most 12.
    cut(1, 12, {{"S", 10}}, {});
    cut(2, 13, {{"S", 10}}, {});
    line(QStringLiteral("tolid_cloth_wash"), 1, "2", "10", 20);
    ui::report_form* form = open_stage("tolid_cloth_wash_list");
    ASSERT_NE(form, nullptr);
    compute(*form);
    EXPECT_EQ(label(*form, "quantity1"), QStringLiteral("2"));
    pick(form->list(QStringLiteral("mserial1")), QStringLiteral("13"));
    pick(form->list(QStringLiteral("mserial2")), QStringLiteral("12"));
    compute(*form);
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(form->grid(g)->data_row_count(), 0);
    // An empty result clears the labels that the first search filled, and does not show 0 in them.
    for (const char* total : {"amount1", "fee1", "quantity1", "quantity2", "amount3", "quantity3"})
        EXPECT_EQ(label(*form, total), QString()) << total;
}

TEST_F(stage_reports_test, a_worker_typed_naming_none_or_a_wrong_date_is_refused_with_its_notice_and_keeps_the_focus) {
    line(QStringLiteral("tolid_cloth_wash"), 1, "2", "10", 20);
    ui::report_form* form = open_stage("tolid_cloth_wash_list");
    ASSERT_NE(form, nullptr);
    QComboBox* worker = form->list(QStringLiteral("list_person"));
    ASSERT_NE(worker, nullptr);
    // A name that is no worker's is refused.
    worker->setEditText(QStringLiteral("دوزنده ناشناس"));
    EXPECT_FALSE(form->calculate());
    EXPECT_EQ(shown.value(0), QStringLiteral("msg_box|") + text_input::invalid_entry_text.trimmed());
    QWidget* focused = form->focusWidget();
    EXPECT_TRUE(focused == worker || focused == worker->lineEdit());
    EXPECT_EQ(form->grid(0)->data_row_count(), 0);
    // The worker is cleared and the notices are emptied before the date is tried. Otherwise the
    // first notice on record would still be the one about the worker.
    worker->setEditText(QString());
    shown.clear();
    // There is no month 13, so the refusal comes with the notice about the range of months, and
    // again no search runs.
    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1402/13/01"));
    EXPECT_FALSE(form->calculate());
    EXPECT_EQ(shown.value(0), QStringLiteral("msg_box|") + calendar::month_range_notice.trimmed());
    EXPECT_EQ(form->grid(0)->data_row_count(), 0);
    // Another worker's exact name typed is that worker picked.
    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1402/01/01"));
    shown.clear();
    worker->setEditText(QStringLiteral("دوزنده خانواده"));
    EXPECT_TRUE(form->calculate());
    EXPECT_TRUE(shown.isEmpty());
}

// The sheet reads wash_to_show when it is loaded, not when it comes to the front. The click stores
// 3 while the open sheet shows 7, so 7 stays on the screen, and 3 appears only after the sheet has
// been unloaded and opened anew.
TEST_F(stage_reports_test, an_open_washing_sheet_only_comes_to_the_front_and_shows_the_rows_sheet_when_opened_again) {
    const QString wash = QStringLiteral("tolid_cloth_wash");
    line(wash, 3, "2", "10", 20);
    line(wash, 7, "4", "10", 40);
    startup::to_show().wash_to_show = 7;
    startup::show_form(wash);
    QWidget* sheet = startup::loaded_form(wash);
    ASSERT_NE(sheet, nullptr);
    // The window is looked up on each call and not kept, because the test unloads the sheet and
    // opens another. Without a loaded sheet, or without its serial box, the result is an empty
    // text, which equals no expected serial.
    auto serial_shown = [&wash] {
        QWidget* w = startup::loaded_form(wash);
        auto* box = w ? w->findChild<QLineEdit*>(QStringLiteral("mserial")) : nullptr;
        return box ? box->text().trimmed() : QString();
    };
    EXPECT_EQ(serial_shown(), QStringLiteral("7"));
    ui::report_form* form = open_stage("tolid_cloth_wash_list");
    ASSERT_NE(form, nullptr);
    compute(*form);
    ASSERT_EQ(rows(*form, 0, {QStringLiteral("serial")}), (QStringList{"3", "7"}));
    form->grid(0)->setCurrentCell(0, 0);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("m_sanad")), Qt::LeftButton);
    EXPECT_EQ(startup::loaded_form(wash), sheet);
    EXPECT_EQ(area->activeSubWindow()->widget(), sheet);
    EXPECT_EQ(serial_shown(), QStringLiteral("7"));
    startup::unload_form(sheet);
    // The sheet is opened from its tree node here, and the test sets no number before that, so the
    // 3 it shows can only be the one the report's button left behind.
    for (const garment::tree_node& n : garment::tree_nodes())
        if (n.form == wash)
            startup::show_form(n.form);
    ASSERT_NE(startup::loaded_form(wash), nullptr);
    EXPECT_EQ(serial_shown(), QStringLiteral("3"));
}
}  // namespace
