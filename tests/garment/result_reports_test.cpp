/*
 * Checks the piece wage, cost per piece, programme control, accessories and outside piecework
 * reports against figures worked out by hand. The tests write sheets and lines straight into the
 * garment tables, open a window, compute it, and compare the grids' results, the total labels or a
 * printed page. Rows go in before the window opens, because the cost and outside windows take
 * their first date from the data, while the wage window takes its range from the fiscal year. The
 * second fixture builds on the first and adds deductions, additions, workers and outside
 * piecework.
 */
#include "garment_report_fixture.h"

#include "garment/results/result_reports.h"
#include "garment/tree/report_tree.h"
#include "main_window/print/print_dispatch.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace garment;

// Readable failures of text rows.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Products P1 and P2, accessories A1 and A2; workers W1 and W2; the
// workshop "کارگاه 1" of list 83; the fiscal year 1403; the garment tables.
class result_reports_test : public garment_report_test {
protected:
    void SetUp() override {
        production_reports_test::SetUp();
        put_garment({"P1", "P2", "A1", "A2"}, {{"W1", "نام W1"}, {"W2", "نام W2"}});
        list_entry(83, "کارگاه 1", 1);
        // Has to be set before a wage window opens: its opening range and the ranges of its months
        // are built in this year.
        startup::login_state_mut().fiscal_year = QStringLiteral("1403");
    }

    // A cutting sheet of `product` cutting `pieces` in batch `batch`, its
    // size lines, cutters (code, fee) and fabric money.
    void cut(int serial, int batch, const char* product, int pieces, std::vector<int> sizes,
             std::vector<std::pair<const char*, const char*>> cutters, const char* fabric = "0", int batel = 0,
             const char* cargah = "کارگاه 1", const char* date = "1403/01/05") {
        // The sheet's quantity and its size lines are stored apart and nothing here compares them,
        // so the caller passes sizes that add up to `pieces`, such as 40 and 60 for 100.
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, company, date, serial_boresh, part, quantity, "
                                   "cargah, batel) VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                    {serial, QString::fromLatin1(date), batch, QString::fromLatin1(product), pieces,
                     QString::fromUtf8(cargah), batel});
        // One counter numbers the size lines and then the cutters: with two sizes, the first
        // cutter gets 3. The numbers stay distinct within each table, though the cutters' do not
        // start at 1.
        int radif = 0;
        for (int q : sizes)
            conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh_size (serial, company, radif, size, quantity) "
                                       "VALUES (?, 1, ?, 'S', ?)"),
                        {serial, ++radif, q});
        // The fee is per piece and each cutter is paid for the whole sheet: 100 pieces at 100 and
        // at 50 cost 10,000 + 5,000 = 15,000.
        for (const auto& [person, fee] : cutters)
            conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh_person (serial, company, radif, person, fee) "
                                       "VALUES (?, 1, ?, ?, ?)"),
                        {serial, ++radif, QString::fromLatin1(person), QString::fromLatin1(fee)});
        // Wrapped in a QByteArray to compare the characters and not the pointers. A fabric of "0"
        // writes no fabric line at all, instead of a line without money.
        if (QByteArray(fabric) != "0")
            conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh_cloth (serial, company, radif, part, color, meter, "
                                       "money) VALUES (?, 1, 1, 'M1', 'آبي', 1, ?)"),
                        {serial, QString::fromLatin1(fabric)});
    }
    // A line of a finishing or sewing sheet.
    void line(const char* table, int batch, const char* product, const char* quantity, const char* money, int batel = 0,
              const char* person = "W1", const char* date = "1403/01/10") {
        // The table name is joined into the text because a placeholder cannot stand for it. The
        // fee is stored as 0, so a report can get the expected amounts only from `money`, not from
        // quantity times fee.
        conn().exec(QStringLiteral("INSERT INTO ") + QString::fromLatin1(table) +
                        QStringLiteral(" (serial, company, date, part, person, quantity, fee, money, batel, serial_boresh) "
                                       "VALUES (1, 1, ?, ?, ?, ?, 0, ?, ?, ?)"),
                    {QString::fromLatin1(date), QString::fromLatin1(product), QString::fromLatin1(person),
                     QString::fromLatin1(quantity), QString::fromLatin1(money), batel, batch});
    }
    // An accessories line of item `item` for `product`.
    void accessory(const char* item, const char* quantity, const char* fee, const char* money, int batel = 0,
                   int batch = 1, const char* product = "P1", const char* date = "1403/01/10") {
        // Workshop, colour and size are the same on every line, so a filter on another colour must
        // find nothing. Here the fee matters, as the report groups by it; `money` is not worked
        // out from it, so the caller keeps the two in step.
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_malzom (serial, company, date, part, malzom, quantity, fee, money, "
                                   "batel, serial_boresh, cargah, color, size) VALUES (1, 1, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "'کارگاه 1', 'آبي', 'S')"),
                    {QString::fromLatin1(date), QString::fromLatin1(product), QString::fromLatin1(item),
                     QString::fromLatin1(quantity), QString::fromLatin1(fee), QString::fromLatin1(money), batel, batch});
    }

    ui::report_form* open(result_report report) {
        startup::show_form(result_report_form(report));
        return startup::loaded_form_as<ui::report_form>(result_report_form(report));
    }
    // Null for a window without tabs, so call it only for a report known to have them.
    static QTabWidget* tabs(ui::report_form& form) { return form.findChild<QTabWidget*>(QStringLiteral("SSTab1")); }
    // A result's rows as the fields' values joined with '|', numbers exact
    // without trailing zeros.
    static QStringList rows(const ui::report_form& form, int grid, const QStringList& fields) {
        // Reads the computed result and not the grid's cells, so a zero appears here as 0 where
        // the grid shows an empty cell.
        QStringList out;
        const db::row_set& r = form.result(grid);
        for (const QVariantList& row : r.rows()) {
            QStringList cells;
            for (const QString& f : fields) {
                const QVariant v = row.value(r.column_index(f));
                // Whatever parses as a number is written back from the decimal, so 3.50 and 3.5
                // compare equal on every database. Codes made of digits pass this way too; other
                // text is only trimmed.
                const auto d = db::decimal::parse(v.toString());
                cells << (d ? d->to_string() : v.toString().trimmed());
            }
            out << cells.join(u'|');
        }
        return out;
    }
    // Each case's window computed on its tab and previewed: the title, one
    // total and the first row number as printed.
    struct layout_case {
        result_report report;
        // Index of the tab to bring to the front, or -1 to leave the window as it opened.
        int tab;
        const char* layout;
        const char* title;
        // Name of the printed field that holds the total; `text` is what it must show.
        const char* total;
        const char* text;
    };
    // A failed ASSERT returns from this helper only: the cases after it are skipped and the
    // calling test goes on.
    void preview_each(const std::vector<layout_case>& cases) {
        for (const layout_case& c : cases) {
            SCOPED_TRACE(c.layout);
            ui::report_form* form = open(c.report);
            ASSERT_NE(form, nullptr);
            if (c.tab >= 0)
                tabs(*form)->setCurrentIndex(c.tab);
            compute(*form);
            const report::rendered_document& doc = print(*form, QString::fromLatin1(c.layout));
            ASSERT_FALSE(doc.pages.empty());
            // Only the first page is read, so the data of a case has to fit on it.
            const report::rendered_page& page = doc.pages.front();
            EXPECT_EQ(printed(page, QStringLiteral("Label11")), QStringList{QString::fromUtf8(c.title)});
            EXPECT_EQ(printed(page, QString::fromLatin1(c.total)), QStringList{QString::fromLatin1(c.text)});
            EXPECT_EQ(printed(page, QStringLiteral("radif")).value(0), QStringLiteral("1"));
            // The next case may use the same report on another tab, so the window is unloaded to
            // let that case begin with a fresh one.
            startup::unload_form(form);
        }
    }
};

// The order of the parts in the expected rows: batch, product, cut quantity, then the money of
// fabric, cutting, accessories, sewing and washing, and last the sum.
const QStringList cost_fields{QStringLiteral("serial_boresh"), QStringLiteral("part"),   QStringLiteral("quantity"),
                              QStringLiteral("cloth"),         QStringLiteral("boresh"), QStringLiteral("malzom"),
                              QStringLiteral("dokht"),         QStringLiteral("wash"),   QStringLiteral("sum")};

}  // namespace

TEST_F(result_reports_test, each_window_opens_from_its_tree_leaf_on_an_empty_company_and_prints_nothing_when_empty) {
    for (result_report report : {result_report::wage, result_report::cost, result_report::programme,
                                 result_report::accessories, result_report::outside}) {
        SCOPED_TRACE(result_report_form(report).toStdString());
        int entries = 0;
        // Adds 1 for each tree node that names this form, so the check below fails both for a
        // missing leaf and for a form listed twice.
        for (const garment::tree_node& n : garment::tree_nodes())
            entries += result_report_form(report) == n.form;
        EXPECT_EQ(entries, 1);
        ui::report_form* form = open(report);
        ASSERT_NE(form, nullptr);
        QTest::keyClick(form->m_calc, Qt::Key_Space);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        for (int g = 0; g < int(form->declaration().grids.size()); ++g)
            EXPECT_EQ(form->grid(g)->data_row_count(), 0);
        namespace print = main_window::print;
        // An empty result offers no layout to choose, which is how printing is held back.
        EXPECT_TRUE(print::choose_layouts(form->objectName(), print::state_of(*form)).isEmpty());
        startup::unload_form(form);
    }
}

TEST_F(result_reports_test, the_cost_per_piece_divides_each_batch_total_by_its_cut_quantity_and_rounds_each_once) {
    // Batch 1: cutters 100 and 50 on 100 pieces in sizes 40 and 60.
    cut(1, 1, "P1", 100, {40, 60}, {{"W1", "100"}, {"W2", "50"}});
    // Batch 2: accessories 1,001 for 2 pieces; the void line adds nothing.
    cut(2, 2, "P1", 2, {2}, {});
    accessory("A1", "1", "1001", "1001", 0, 2);
    accessory("A1", "1", "5000", "5000", 1, 2);
    // Batch 3: fabric 100 and accessories 100 for 3 pieces, on two sheets
    // of one product (1 and 2 pieces) that make one row.
    cut(3, 3, "P2", 1, {1}, {}, "60");
    // Together with the sheet before it this makes 3 pieces and 60 + 40 = 100 of fabric, which
    // must come out as a single row for batch 3.
    cut(4, 3, "P2", 2, {2}, {}, "40");
    accessory("A1", "1", "100", "100", 0, 3, "P2");
    // A void cutting sheet and one of quantity 0 give no row.
    cut(5, 4, "P1", 10, {10}, {}, "0", 1);
    // A batch of quantity 0 would have nothing to divide its cost by.
    cut(6, 5, "P1", 0, {}, {});
    ui::report_form* form = open(result_report::cost);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش قيمت تمام شده محصولات & توليد "));
    // The window opens with the date of the sheets as its lower bound, not with the first day of
    // the year.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/05"));
    compute(*form);
    // Grid 1 holds the batch totals: 100 × (100 + 50) = 15,000 for batch 1, and 100 of fabric plus
    // 100 of accessories for batch 3.
    EXPECT_EQ(rows(*form, 1, cost_fields),
              (QStringList{"1|P1|100|0|15000|0|0|0|15000", "2|P1|2|0|0|1001|0|0|1001", "3|P2|3|100|0|100|0|0|200"}));
    // Grid 0 holds the cost per piece. Batch 2 gives 1,001 / 2 = 500.5, so 501. In batch 3 fabric
    // and accessories are 100 / 3, so 33 each, but the sum is 200 / 3, so 67: it is rounded from
    // the batch total and not added up from the rounded cells, which would give 66.
    EXPECT_EQ(rows(*form, 0, cost_fields),
              (QStringList{"1|P1|100|0|150|0|0|0|150", "2|P1|2|0|0|501|0|0|501", "3|P2|3|33|0|33|0|0|67"}));
    // Zero cells show empty, totals "###,###"; per piece the totals add the rounded rows.
    EXPECT_EQ(form->grid(0)->cell(0, form->grid(0)->column_of(QStringLiteral("cloth"))), QString());
    // 150 + 501 + 67 = 718; adding before rounding would give 717.
    EXPECT_EQ(label(*form, "sum1"), QStringLiteral("718"));
    EXPECT_EQ(label(*form, "boresh2"), QStringLiteral("15,000"));
    EXPECT_EQ(label(*form, "dokht2"), QString());
    EXPECT_EQ(label(*form, "quantity2"), QStringLiteral("105"));

    // The batch bounds compare numbers; the product narrows the sheets.
    form->list(QStringLiteral("mserial1"))->setEditText(QStringLiteral("2"));
    compute(*form);
    // Batches 2 and 3 remain; only batch 1 lies below the bound.
    EXPECT_EQ(form->grid(1)->data_row_count(), 2);
    // The bound is cleared so that the product filter is checked alone.
    form->list(QStringLiteral("mserial1"))->setEditText(QString());
    form->list(QStringLiteral("part_list"))->setEditText(QStringLiteral("P2"));
    compute(*form);
    EXPECT_EQ(rows(*form, 1, {QStringLiteral("part")}), QStringList{"P2"});
}

TEST_F(result_reports_test, a_half_per_piece_rounds_away_from_zero) {
    struct case_ {
        const char* money;
        int pieces;
        const char* per_piece;
    };
    // The exact halves tell the rounding rules apart: 500.5 becomes 501, where rounding to even
    // gives 500, and -2.5 becomes -3, where rounding halves up gives -2. The thirds, 333.33 and
    // 0.33, simply go to the nearest whole number.
    const case_ cases[] = {{"1001", 2, "501"}, {"1000", 3, "333"}, {"-5", 2, "-3"}, {"1", 3, "0"}};
    int serial = 0;
    for (const case_& c : cases) {
        ++serial;
        // The counter serves as sheet and batch number alike, so each case gets a row of its own
        // and the rows come out in the order of the cases.
        cut(serial, serial, "P1", c.pieces, {c.pieces}, {});
        // Sewing money is the only cost of the batch, so the sum per piece must equal the sewing
        // cell.
        line("tolid_cloth_dokht", serial, "P1", "1", c.money);
    }
    ui::report_form* form = open(result_report::cost);
    compute(*form);
    QStringList expected;
    for (const case_& c : cases)
        expected << QString::fromLatin1(c.per_piece) + u'|' + QString::fromLatin1(c.per_piece);
    // The last case is expected as 0 and not as an empty text, since `rows` reads the result
    // behind the grid.
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("dokht"), QStringLiteral("sum")}), expected);
}

TEST_F(result_reports_test, the_programme_control_sets_the_cut_quantity_against_the_stages_newest_batch_first) {
    cut(1, 1, "P1", 200, {200}, {});
    // Two lines of one stage are added together: 120 + 80 = 200, the whole cut quantity.
    line("tolid_cloth_wash", 1, "P1", "120", "0");
    line("tolid_cloth_wash", 1, "P1", "80", "0");
    line("tolid_cloth_wash", 1, "P1", "500", "0", 1);  // void: nothing
    // It carries the batch number of the P1 sheet, yet that row's `box` must stay 0: stage lines
    // are matched by product as well as batch.
    line("tolid_cloth_box", 1, "P2", "9", "0");        // another product
    cut(2, 7, "P1", 50, {50}, {}, "0", 0, "کارگاه 2");
    line("tolid_cloth_qc", 7, "P1", "30", "0");
    ui::report_form* form = open(result_report::programme);
    ASSERT_NE(form, nullptr);
    compute(*form);
    const QStringList fields{QStringLiteral("serial_boresh"), QStringLiteral("quantity"), QStringLiteral("dokht"),
                             QStringLiteral("wash"), QStringLiteral("qc"), QStringLiteral("oto"), QStringLiteral("box")};
    // Batch 7 stands before batch 1. A stage without lines counts as 0 and does not remove the
    // row.
    EXPECT_EQ(rows(*form, 0, fields), (QStringList{"7|50|0|0|30|0|0", "1|200|0|200|0|0|0"}));
    EXPECT_EQ(label(*form, "wash1"), QStringLiteral("200"));
    EXPECT_EQ(label(*form, "dokht1"), QString());
    // Row 1 is batch 1, which has no `oto` line, so its cell is shown empty.
    EXPECT_EQ(form->grid(0)->cell(1, form->grid(0)->column_of(QStringLiteral("oto"))), QString());

    // The workshop and batch boxes take what is typed, a number or a text.
    form->list(QStringLiteral("mcargah"))->setEditText(QStringLiteral("کارگاه 2"));
    compute(*form);
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("serial_boresh")}), QStringList{"7"});
    form->list(QStringLiteral("mcargah"))->setEditText(QString());
    form->list(QStringLiteral("mserial2"))->setEditText(QStringLiteral("5"));
    compute(*form);
    // Unlike the product box, these boxes raise no message for an entry typed by hand.
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    // The upper bound 5 leaves out batch 7.
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("serial_boresh")}), QStringList{"1"});
}

TEST_F(result_reports_test, the_accessories_report_lists_each_item_per_unit_price_and_leaves_void_lines_out) {
    accessory("A1", "2.5", "1000", "2500");
    accessory("A1", "1", "1000", "1000");
    // The same item at another unit price, which must make a second row and not join the two lines
    // at 1,000.
    accessory("A1", "1", "1200", "1200");
    accessory("A2", "4", "10", "40");
    accessory("A2", "7", "10", "70", 1);  // void
    accessory("A2", "3", "10", "30", 0, 0);  // without a batch
    ui::report_form* form = open(result_report::accessories);
    ASSERT_NE(form, nullptr);
    compute(*form);
    const QStringList fields{QStringLiteral("part"), QStringLiteral("fee"), QStringLiteral("quantity"), QStringLiteral("sum")};
    // A1 at 1,000 has 2.5 + 1 = 3.5 pieces for 3,500. A2 has 4 + 3 = 7 for 70, so the line without
    // a batch counts as long as no batch bound is set.
    EXPECT_EQ(rows(*form, 0, fields), (QStringList{"A1|1000|3.5|3500", "A1|1200|1|1200", "A2|10|7|70"}));
    // 3,500 + 1,200 + 70 = 4,770.
    EXPECT_EQ(label(*form, "sum1"), QStringLiteral("4,770"));
    // The quantities add up to 3.5 + 1 + 7 = 11.5, and the label shows them as a whole number.
    EXPECT_EQ(label(*form, "mos1"), QStringLiteral("12"));
    // Only the last batch: the lines without a batch count too.
    form->list(QStringLiteral("mserial2"))->setEditText(QStringLiteral("0"));
    compute(*form);
    // Batch 0 is compared like other numbers, so an upper bound of 0 keeps only the A2 line of 3
    // pieces.
    EXPECT_EQ(rows(*form, 0, fields), QStringList{"A2|10|3|30"});
    // A colour no line has finds nothing.
    form->list(QStringLiteral("mserial2"))->setEditText(QString());
    form->list(QStringLiteral("mcolor"))->setEditText(QStringLiteral("قرمز"));
    compute(*form);
    EXPECT_EQ(form->grid(0)->data_row_count(), 0);
    // With no rows the total label is empty, not 0.
    EXPECT_EQ(label(*form, "sum1"), QString());
}

TEST_F(result_reports_test, a_product_typed_by_hand_is_refused_and_keeps_the_focus_in_every_window) {
    for (result_report report : {result_report::wage, result_report::cost, result_report::programme,
                                 result_report::accessories, result_report::outside}) {
        SCOPED_TRACE(result_report_form(report).toStdString());
        shown.clear();
        ui::report_form* form = open(report);
        ASSERT_NE(form, nullptr);
        // The wage window has no product box; its list of workers is held to the same rule.
        const QString box = report == result_report::wage ? QStringLiteral("list_person") : QStringLiteral("part_list");
        QComboBox* list = form->list(box);
        ASSERT_NE(list, nullptr);
        // Puts in text that is no entry of the list, as typing does, without picking an item.
        list->setEditText(QStringLiteral("نوشته"));
        EXPECT_FALSE(form->calculate());
        EXPECT_EQ(shown.value(0), QStringLiteral("msg_box|") + text_input::invalid_entry_text.trimmed());
        QWidget* focused = form->focusWidget();
        // An editable combo box hands the focus to its inner line edit, so either widget counts as
        // the box having it.
        EXPECT_TRUE(focused == list || focused == list->lineEdit());
        startup::unload_form(form);
    }
}

TEST_F(result_reports_test, each_layout_previews_its_tab_with_its_title_and_totals) {
    // Batch 1 costs 100 × 3 = 300 for cutting, 400 for washing and 100 for accessories: 800 in
    // all, or 8 per piece, the two totals expected of the cost layouts below.
    cut(1, 1, "P1", 100, {100}, {{"W1", "3"}});
    line("tolid_cloth_wash", 1, "P1", "100", "400");
    accessory("A1", "2", "50", "100");
    preview_each({
        {result_report::cost, 0, "tolid_cloth_product_list1_rep", "گزارش قيمت تمام شده", "sum_sum_page", "8"},
        {result_report::cost, 1, "tolid_cloth_product_list2_rep", "گزارش هزينه", "sum_sum_report", "800"},
        {result_report::programme, -1, "tolid_cloth_program_list1_rep", "گزارش كنترلي برنامه توليد", "sum_wash_page", "100"},
        {result_report::accessories, -1, "tolid_cloth_malzom_list1_rep", "گزارش ليست مصرف ملزومات", "sum_sum_page", "100"},
    });
}

// --- the piece wage and the outside piecework -------------------------------

namespace {

// Adds the rows that only the wage and outside reports need; cutting, stage lines and the preview
// loop come from the base fixture.
class wage_reports_test : public result_reports_test {
protected:
    // `adding` is 1 for money the worker gets and 0 for money taken off. The item's name decides
    // the column as well: "دستمزد ثابت" goes to `hogog` and "مساعده" to `mos`, while other items
    // go to `adding` or `menus` by the flag.
    void menus(const char* person, const char* item, int adding, const char* money, int batel = 0,
               const char* date = "1403/01/10") {
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_menus (serial, company, date, person, menus, adding, money, batel) "
                                   "VALUES (1, 1, ?, ?, ?, ?, ?, ?)"),
                    {QString::fromLatin1(date), QString::fromLatin1(person), QString::fromUtf8(item), adding,
                     QString::fromLatin1(money), batel});
    }
    // For codes other than W1 and W2, which SetUp has already entered.
    void worker(const char* code) {
        conn().exec(QStringLiteral("INSERT INTO person_person (company, name, family, person, active) VALUES (1, 'ن', 'خ', ?, 1)"),
                    {QString::fromLatin1(code)});
    }
    // An outside piecework line.
    void outside(int serial, const char* product, int batch, const char* contractor, const char* operation,
                 const char* quantity, const char* money, int batel = 0, const char* date = "1403/02/01") {
        // As with the stage lines, the fee is 0 and the money is taken as given. The product code
        // is not checked here, which lets a test enter a part that does not exist.
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_mozd (serial, company, date, part, color, size, no_amal, girandeh, "
                                   "quantity, fee, money, serial_boresh, batel) VALUES (?, 1, ?, ?, 'آبي', 'S', ?, ?, ?, 0, "
                                   "?, ?, ?)"),
                    {serial, QString::fromLatin1(date), QString::fromLatin1(product), QString::fromUtf8(operation),
                     QString::fromUtf8(contractor), QString::fromLatin1(quantity), QString::fromLatin1(money), batch, batel});
    }
};

// The order of the wage rows: piece money, fixed wage, additions, advances, other deductions and
// the net, which is the first three less the next two.
const QStringList wage_fields{QStringLiteral("person"), QStringLiteral("sum"),   QStringLiteral("hogog"),
                              QStringLiteral("adding"), QStringLiteral("mos"),   QStringLiteral("menus"),
                              QStringLiteral("sum_sum")};

}  // namespace

TEST_F(wage_reports_test, the_piece_wage_adds_the_sheets_money_and_the_additions_and_takes_the_deductions) {
    // Worth 100 × 150 = 15,000 to W1.
    cut(1, 1, "P1", 100, {100}, {{"W1", "150"}});
    cut(2, 1, "P1", 100, {100}, {{"W1", "999"}}, "0", 1);  // void sheet: no cutter is paid
    line("tolid_cloth_dokht", 1, "P1", "1", "12600");
    line("tolid_cloth_wash", 1, "P1", "1", "301");
    line("tolid_cloth_wash", 1, "P1", "1", "7000", 1);                    // void line
    line("tolid_cloth_qc", 1, "P1", "1", "7000", 0, "W1", "1403/02/01");  // outside the range
    menus("W1", "دستمزد ثابت", 1, "20000");
    menus("W1", "پاداش", 1, "1000");
    menus("W1", "مساعده", 0, "5000");
    menus("W1", "بيمه", 0, "500");
    menus("W1", "بيمه", 0, "800", 1);  // void
    menus("W2", "مساعده", 0, "3000");
    ui::report_form* form = open(result_report::wage);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش دستمزد & توليد "));
    // The window opens on the first month, whose 31 days set both date boxes below; the line dated
    // 1403/02/01 therefore falls outside.
    EXPECT_EQ(form->list(QStringLiteral("mah"))->currentText(), QStringLiteral("فروردين"));
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/01"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/01/31"));
    compute(*form);
    // W1's piece money is 15,000 + 12,600 + 301 = 27,901, and the net is 27,901 + 20,000 + 1,000 -
    // 5,000 - 500 = 43,401. W2 has an advance only, and is still listed, with a net below zero.
    EXPECT_EQ(rows(*form, 0, wage_fields),
              (QStringList{"W1|27901|20000|1000|5000|500|43401", "W2|0|0|0|3000|0|-3000"}));
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("person_name")}), (QStringList{"خانواده نام W1", "خانواده نام W2"}));
    // 43,401 - 3,000 = 40,401: a negative net lowers the total.
    EXPECT_EQ(label(*form, "sum1"), QStringLiteral("40,401"));
    EXPECT_EQ(label(*form, "mos1"), QStringLiteral("8,000"));
    EXPECT_EQ(label(*form, "mah1"), QStringLiteral("20,000"));
    EXPECT_EQ(form->grid(0)->cell(1, form->grid(0)->column_of(QStringLiteral("sum"))), QString());

    // A unit keeps the workers who ever worked in it, with all their money.
    form->list(QStringLiteral("vahead"))->setCurrentText(QStringLiteral("دوخت"));
    compute(*form);
    // W1 keeps the full 43,401 and not just the 12,600 earned in sewing. W2 drops out, having no
    // line in that unit.
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("person"), QStringLiteral("sum_sum")}), QStringList{"W1|43401"});
    form->list(QStringLiteral("vahead"))->setCurrentText(QStringLiteral("رنگ"));
    compute(*form);
    EXPECT_EQ(form->grid(0)->data_row_count(), 0);
}

TEST_F(wage_reports_test, a_month_picked_sets_its_range_in_the_fiscal_year) {
    ui::report_form* form = open(result_report::wage);
    ASSERT_NE(form, nullptr);
    QComboBox* month = form->list(QStringLiteral("mah"));
    // The cases cover a month of 30 days, one of 31, and the last month, which has 30 days here
    // because 1403 is a leap year.
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
        {"مهر", {"1403/07/01", "1403/07/30"}}, {"شهريور", {"1403/06/01", "1403/06/31"}}, {"اسفند", {"1403/12/01", "1403/12/30"}}};
    for (const auto& [name, range] : cases) {
        SCOPED_TRACE(name);
        const int index = month->findText(QString::fromUtf8(name));
        ASSERT_GE(index, 0);
        month->setCurrentIndex(index);
        // Setting the index from code does not emit `activated`, which Qt keeps for a choice made
        // by the user, so the test emits it.
        month->activated(index);
        EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QString::fromLatin1(range.first));
        EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QString::fromLatin1(range.second));
    }
}

TEST_F(wage_reports_test, worker_codes_compare_as_text) {
    for (const char* code : {"2", "25", "3", "9"}) {
        worker(code);
        menus(code, "پاداش", 1, "10");
    }
    ui::report_form* form = open(result_report::wage);
    form->box(QStringLiteral("person1"))->setText(QStringLiteral("2"));
    form->box(QStringLiteral("person2"))->setText(QStringLiteral("3"));
    compute(*form);
    // As text "25" lies between "2" and "3", and "9" after them. Compared as numbers, 25 would be
    // left out.
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("person")}), (QStringList{"2", "25", "3"}));
}

TEST_F(wage_reports_test, the_outside_piecework_counts_valid_lines_in_three_views) {
    outside(1, "P1", 9, "پيمانكار 1", "دوخت", "10", "1000");
    outside(2, "P1", 9, "پيمانكار 1", "دوخت", "5", "500");
    outside(3, "P2", 12, "پيمانكار 2", "اتو", "4", "80");
    outside(4, "P1", 9, "پيمانكار 1", "دوخت", "99", "9900", 1);  // void
    outside(5, "X9", 9, "پيمانكار 1", "دوخت", "2", "20");        // no such part
    ui::report_form* form = open(result_report::outside);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/02/01"));
    compute(*form);
    // The first view lists single lines. The void line is missing, and so is the one whose part
    // does not exist.
    EXPECT_EQ(rows(*form, 0, {QStringLiteral("serial"), QStringLiteral("quantity"), QStringLiteral("amount")}),
              (QStringList{"1|10|1000", "2|5|500", "3|4|80"}));
    // Grouped by product and contractor: 10 + 5 = 15 for P1.
    EXPECT_EQ(rows(*form, 1, {QStringLiteral("part"), QStringLiteral("girandeh"), QStringLiteral("quantity")}),
              (QStringList{"P1|پيمانكار 1|15", "P2|پيمانكار 2|4"}));
    // Grouped by contractor and operation, without regard to the part, so the X9 line counts here:
    // 10 + 5 + 2 = 17 pieces and 1,000 + 500 + 20 = 1,520.
    EXPECT_EQ(rows(*form, 2, {QStringLiteral("girandeh"), QStringLiteral("no_amal"), QStringLiteral("quantity"),
                              QStringLiteral("amount")}),
              (QStringList{"پيمانكار 1|دوخت|17|1520", "پيمانكار 2|اتو|4|80"}));
    // The total of the first view, without X9: 1,000 + 500 + 80. The third view's quantity,
    // checked below, includes it: 17 + 4 = 21.
    EXPECT_EQ(label(*form, "amount1"), QStringLiteral("1,580"));
    EXPECT_EQ(label(*form, "fee1"), QString());
    EXPECT_EQ(label(*form, "quantity3"), QStringLiteral("21"));

    // The batch bounds compare numbers: 2 to 10 holds 9, not 12.
    ui::report_filters f = form->filters();
    f.set_text(QStringLiteral("mserial1"), QStringLiteral("2"));
    f.set_text(QStringLiteral("mserial2"), QStringLiteral("10"));
    // Computed straight from the filters, without the window. Compared as text, "9" would come
    // after "10" and batch 9 would be lost.
    const ui::report_results r = compute_result_report(result_report::outside, f, conn());
    EXPECT_EQ(r[0].record_count(), 2);
    // What is left belongs to one contractor and one operation, hence one group.
    EXPECT_EQ(r[2].record_count(), 1);
}

TEST_F(wage_reports_test, the_sheet_button_opens_the_first_tabs_line_whichever_tab_is_in_front) {
    outside(1, "P1", 9, "پيمانكار 1", "دوخت", "10", "1000");
    outside(2, "P1", 9, "پيمانكار 1", "دوخت", "5", "500");
    int opened = 0;
    // Takes the place of the real sheet window and counts how often it is opened.
    stand_in_form(QStringLiteral("tolid_cloth_mozd"), opened);
    ui::report_form* form = open(result_report::outside);
    ASSERT_NE(form, nullptr);
    auto* sheet = form->findChild<QPushButton*>(QStringLiteral("m_sanad"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->toolTip(), QStringLiteral("برگه توليد"));
    QTest::mouseClick(sheet, Qt::LeftButton);  // nothing computed: nothing opens
    EXPECT_EQ(opened, 0);
    compute(*form);
    // Row 1 is the second line, serial 2. Its grid is then hidden behind the third tab, yet the
    // button must still go by this row.
    form->grid(0)->setCurrentCell(1, 0);
    tabs(*form)->setCurrentIndex(2);
    QTest::mouseClick(sheet, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    // The serial is handed to the sheet window through this shared state, as a floating-point
    // number.
    EXPECT_EQ(startup::to_show().mozd_to_show, 2.0);
}

TEST_F(wage_reports_test, the_wage_and_outside_layouts_preview_their_tabs) {
    cut(1, 1, "P1", 100, {100}, {{"W1", "3"}});
    menus("W1", "مساعده", 0, "50");
    outside(1, "P1", 9, "پيمانكار 1", "دوخت", "10", "1000");
    // The wage total is 100 × 3 = 300 for cutting less the advance of 50. The three outside
    // layouts all print the same single line, by money or by quantity.
    preview_each({
        {result_report::wage, -1, "tolid_cloth_person_list1_rep", "گزارش دستمزد", "sum_sum_sum_page", "250"},
        {result_report::outside, 0, "tolid_cloth_mozd_list1_rep", "گزارش اطلاعات ريز عملكرد كارمزدي", "sum_amount_page", "1,000"},
        {result_report::outside, 1, "tolid_cloth_mozd_list2_rep", "گزارش اطلاعات محصولات ", "sum_quantity_report", "10"},
        {result_report::outside, 2, "tolid_cloth_mozd_list3_rep", "گزارش اطلاعات دستمزد كارمزدي", "sum_amount_page", "1,000"},
    });
}
