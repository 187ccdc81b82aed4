/*
 * Checks a report that groups production cards by product and expiry date on one tab and by
 * product and lot on the other. The fixture stores a handful of cards, and the tests set the
 * shared filter boxes, calculate and compare each grid row as one joined string together with the
 * totals. A calculation fills only the tab in front, and the print choice depends on that tab as
 * well, so the order of switching, calculating and printing matters. The unit fee is the summed
 * amount divided by the summed quantity of the group.
 */
#include "production_reports/fixture.h"

#include "base_data/list_tables.h"
#include "main_window/print/print_dispatch.h"
#include "platform/report/preview_window.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QTest>

namespace {

// Three products (two codes starting with 12), two stores (01 and 2), cards
// of several expiry dates and lots, a void card, a card not final and a card
// of another company.
class expiry_report_test : public production_reports_test {
protected:
    void SetUp() override {
        production_reports_test::SetUp();
        add_part_tables();
        for (int co : {1, 2}) {
            // The last two values are what the mtabag and mgroup filters look for: T1 covers 120
            // and P3, B2 covers P3 alone. The blanks around the first name tell the two tabs
            // apart, since one trims it and the other does not.
            part(co, "120", " شير ", "T1", "B1");
            part(co, "121", "ماست", "T2", "B1");
            part(co, "P3", "كره", "T1", "B2");
        }
        // The two parts share one mix name, so choosing that name must bring both products and
        // leave out 120.
        for (const char* p : {"121", "P3"})
            conn().exec(QStringLiteral("INSERT INTO stock_part_mix (serial, company, part, name) VALUES (4, 1, ?, 'منتخب')"),
                        {QString::fromLatin1(p)});
        conn().exec(QStringLiteral("INSERT INTO stock_stock (company, serial, name) VALUES (1, '01', 'انبار يك'), "
                                   "(1, '2', 'انبار دو')"));
        // A date without figures, as the date box shows it when empty. Card 3 stores it in this
        // form, and the grid must show it as an empty cell.
        const char* empty = "    /  /  ";
        //   serial date         part   stock expiry        lot    qty   pert amount final batel company
        card(1, "1403/01/05", "120", "1", "1404/01/01", "A1", 10, 1, "1000");
        // Store "01" here and "1" on card 1 mean the same store: filtering by its name must return
        // 10 + 30 = 40 units. A plain text comparison of the codes would lose card 1.
        card(2, "1403/01/10", "120", "01", "1404/01/01", "B7", 30, 0, "3600");
        // The amount of 0 gives a fee of zero, which the grid leaves blank. The lot "10" sorts
        // before "A1" because lots are compared as text.
        card(3, "1403/01/15", "120", "2", empty, "10", 5, 2, "0");
        // 2500.5 / 1250 = 2.0004, shown as a fee of 2. The lot "0" is a real lot number and must
        // not be blanked as a zero figure would be.
        card(4, "1403/01/20", "121", "2", "1404/06/01", "0", 1250, 0, "2500.5");
        // The negative amount gives a fee of −10, which covers the red colour for values below
        // zero.
        card(5, "1403/02/01", "P3", "2", "1404/06/01", "A1", 3, 0, "-30");
        // This void card, the card not final and the one of the other company each carry 100
        // units, so any of them slipping into a result shows at once in the quantity total.
        card(6, "1403/01/25", "120", "2", "1404/01/01", "A1", 100, 0, "100", 1, 1);
        card(7, "1403/02/05", "120", "2", "1404/01/01", "A1", 100, 0, "100", 0, 0);
        card(8, "1403/01/05", "120", "2", "1404/01/01", "A1", 100, 0, "100", 1, 0, 2);
    }
    // The defaults describe a final, valid card of company 1. The order at the end is final,
    // batel, company, so a card of another company has to spell out the two before it.
    void card(int serial, const char* date, const char* part, const char* stock, const char* expiry, const char* lot,
              int quantity, int pert, const char* amount, int final = 1, int batel = 0, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, stock, expire_date, "
                                   "lot_number, quantity, pert, amount, final, batel) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {serial, serial, company, QString::fromLatin1(date), QString::fromLatin1(part),
                     QString::fromLatin1(stock), QString::fromLatin1(expiry), QString::fromLatin1(lot), quantity, pert,
                     db::decimal::from_text(QString::fromLatin1(amount)).to_variant(), final, batel});
    }
    ui::report_form* open() {
        startup::show_form(QStringLiteral("tolid_part_expire"));
        return startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_part_expire"));
    }
    // The tab in front decides which grid a calculation fills, so tests reach the tab widget to
    // switch pages.
    static QTabWidget* tabs(ui::report_form& form) { return form.findChild<QTabWidget*>(QStringLiteral("SSTab1")); }
    // A grid's rows as "part|key|quantity|fee".
    static QStringList rows(const ui::report_form& form, int grid, const QString& key) {
        // Grid 0 is keyed by expire_date and grid 1 by lot_number. Columns are looked up by name,
        // so their order on screen does not matter. A blank cell leaves nothing between the bars,
        // as in "120||5|".
        QStringList out;
        ui::item_grid* g = form.grid(grid);
        for (int r = 0; r < g->data_row_count(); ++r)
            out << QStringList{g->cell(r, g->column_of(QStringLiteral("part"))), g->cell(r, g->column_of(key)),
                               g->cell(r, g->column_of(QStringLiteral("quantity"))),
                               g->cell(r, g->column_of(QStringLiteral("fee")))}
                       .join(QLatin1Char('|'));
        return out;
    }
    // No layout on offer means there is nothing to print for the tab in front.
    static bool prints_nothing(ui::report_form& form) {
        namespace print = main_window::print;
        return print::choose_layouts(form.objectName(), print::state_of(form)).isEmpty();
    }
    // Requires the given layout to be the only one offered, prints it and returns the first page
    // of the preview. The reference points into that preview's document, so anything needed after
    // the next print should be copied, as title is below.
    const report::rendered_page& print_form(ui::report_form& form, const QString& layout) {
        namespace print = main_window::print;
        EXPECT_EQ(print::choose_layouts(form.objectName(), print::state_of(form)), QStringList{layout});
        EXPECT_TRUE(print::show_layout(layout, form));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QLatin1Char('/') + layout +
                                  QStringLiteral(".rpx")));
        return last_preview()->document().pages.at(0);
    }
};

// One line of filter values and the result they must give. Store and mix hold Persian names in
// UTF-8, the others plain ASCII, which is why they are converted differently in the loop. An empty
// string or an empty date leaves that filter open.
struct filter_case {
    const char* from;
    const char* to;
    const char* store;
    const char* code;
    const char* tabag;
    const char* group;
    const char* mix;
    const char* lot1;
    const char* lot2;
    const char* expiry1;
    const char* expiry2;
    QStringList rows;  // part|expiry|quantity|fee
    QString total;
};

TEST_F(expiry_report_test, the_filters_select_the_cards_of_the_expiry_rows) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    // Both boxes open on the date of the latest final card, card 5. Card 7 is later, but it is not
    // final and does not count.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/02/01"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/02/01"));
    EXPECT_EQ(form->box(QStringLiteral("mnum_part"))->text(), QStringLiteral("%"));
    EXPECT_EQ(form->date(QStringLiteral("mexpire_date1"))->date_text(), calendar::empty_date);
    const QString grids = startup::login_state().layout_report_folder + QLatin1Char('/');
    // Opening the form is enough to have a layout file for each of the two grids in the report
    // folder.
    EXPECT_TRUE(QFile::exists(grids + QStringLiteral("tolid_part_expire1.grd")));
    EXPECT_TRUE(QFile::exists(grids + QStringLiteral("tolid_part_expire2.grd")));

    const char* e = "    /  /  ";
    // Rows of the unfiltered result. main_120 joins cards 1 and 2: 10 + 30 = 40 units and (1000 +
    // 3600) / 40 = 115. all_120 is the undated card 3 alone.
    const QString all_120 = QStringLiteral("120||5|"), main_120 = QStringLiteral("120|1404/01/01|40|115"),
                  row_121 = QStringLiteral("121|1404/06/01|1250|2"), row_p3 = QStringLiteral("P3|1404/06/01|3|-10");
    // Bounds are inclusive and may cut through a group: from 1403/01/06 to 1403/01/15 only card 2
    // is left of main_120, so its fee becomes 3600 / 30 = 120. Lots compare as text: from "A"
    // drops "10" and "0", up to "A9" drops B7. An expiry bound of 1404/01/01 on both sides leaves
    // out the undated card. An empty code selects as much as "%". Rows come in order of part, then
    // expiry, with the empty date first.
    const filter_case cases[] = {
        {e, e, "", "%", "", "", "", "", "", e, e, {all_120, main_120, row_121, row_p3}, "1,298.0"},
        {e, e, "", "", "", "", "", "", "", e, e, {all_120, main_120, row_121, row_p3}, "1,298.0"},
        {e, "1403/01/10", "", "%", "", "", "", "", "", e, e, {main_120}, "40.0"},
        {"1403/01/15", e, "", "%", "", "", "", "", "", e, e, {all_120, row_121, row_p3}, "1,258.0"},
        {"1403/01/06", "1403/01/15", "", "%", "", "", "", "", "", e, e, {all_120, "120|1404/01/01|30|120"}, "35.0"},
        {e, e, "", "12%", "", "", "", "", "", e, e, {all_120, main_120, row_121}, "1,295.0"},
        {e, e, "انبار يك", "%", "", "", "", "", "", e, e, {main_120}, "40.0"},
        {e, e, "", "%", "T1", "", "", "", "", e, e, {all_120, main_120, row_p3}, "48.0"},
        {e, e, "", "%", "", "B2", "", "", "", e, e, {row_p3}, "3.0"},
        {e, e, "", "%", "", "", "منتخب", "", "", e, e, {row_121, row_p3}, "1,253.0"},
        {e, e, "", "%", "", "", "", "A", "", e, e, {main_120, "P3|1404/06/01|3|-10"}, "43.0"},
        {e, e, "", "%", "", "", "", "", "A9", e, e, {all_120, "120|1404/01/01|10|100", row_121, row_p3}, "1,268.0"},
        {e, e, "", "%", "", "", "", "", "", "1404/01/01", "1404/01/01", {main_120}, "40.0"},
        {e, e, "", "%", "", "", "", "", "", "1404/02/01", e, {row_121, row_p3}, "1,253.0"},
        {e, e, "", "X%", "", "", "", "", "", e, e, {}, "0"},
    };
    for (const filter_case& c : cases) {
        // The trace names the filters of the failing case, since all cases share the same
        // assertions.
        SCOPED_TRACE(std::string(c.from) + "|" + c.to + "|" + c.store + "|" + c.code + "|" + c.tabag + "|" + c.group +
                     "|" + c.mix + "|" + c.lot1 + "|" + c.lot2 + "|" + c.expiry1 + "|" + c.expiry2);
        // The same form serves all cases, so each pass sets every box, the empty ones too. A box
        // passed over would keep its filter from the case before.
        form->date(QStringLiteral("mdate1"))->set_date_text(QString::fromLatin1(c.from));
        form->date(QStringLiteral("mdate2"))->set_date_text(QString::fromLatin1(c.to));
        // The text is set as if typed, without choosing a list entry, so the form has to find the
        // store by its name.
        form->list(QStringLiteral("stock_list"))->setEditText(QString::fromUtf8(c.store));
        form->box(QStringLiteral("mnum_part"))->setText(QString::fromLatin1(c.code));
        form->list(QStringLiteral("mtabag"))->setEditText(QString::fromLatin1(c.tabag));
        form->list(QStringLiteral("mgroup"))->setEditText(QString::fromLatin1(c.group));
        form->list(QStringLiteral("part_mix_list"))->setEditText(QString::fromUtf8(c.mix));
        form->box(QStringLiteral("mlot1"))->setText(QString::fromLatin1(c.lot1));
        form->box(QStringLiteral("mlot2"))->setText(QString::fromLatin1(c.lot2));
        form->date(QStringLiteral("mexpire_date1"))->set_date_text(QString::fromLatin1(c.expiry1));
        form->date(QStringLiteral("mexpire_date2"))->set_date_text(QString::fromLatin1(c.expiry2));
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(rows(*form, 0, QStringLiteral("expire_date")), c.rows);
        EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), c.total);
    }

    // A store typed that is not in the list is refused.
    form->list(QStringLiteral("stock_list"))->setEditText(QStringLiteral("انبار نه"));
    // calculate() is called directly here because its return value tells whether the input was
    // accepted, which a click on the button would not.
    EXPECT_FALSE(form->calculate());
    EXPECT_EQ(shown.value(0), QStringLiteral("msg_box|") + text_input::invalid_entry_text.trimmed());
}

TEST_F(expiry_report_test, each_page_keeps_its_own_rows_totals_colours_and_print) {
    ui::report_form* form = open();
    // The dates are emptied because the form opens on 1403/02/01 for both, which would leave only
    // card 5 in the list.
    for (const char* box : {"mdate1", "mdate2"})
        form->date(QString::fromLatin1(box))->set_date_text(calendar::empty_date);
    ASSERT_NE(tabs(*form), nullptr);
    EXPECT_TRUE(prints_nothing(*form));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    ui::item_grid* expiry = form->grid(0);
    EXPECT_EQ(expiry->objectName(), QStringLiteral("SSDBGrid2"));
    // 1 from card 1 and 2 from card 3 make 3.
    EXPECT_EQ(form->total_label(QStringLiteral("sum_pert"))->text(), QStringLiteral("3.0"));
    // The lot tab has not been calculated and must stay empty.
    EXPECT_EQ(form->grid(1)->data_row_count(), 0);
    // Trimmed names; a zero waste and a zero average blank; the average blue
    // above zero and red otherwise.
    EXPECT_EQ(expiry->cell(0, expiry->column_of(QStringLiteral("part_name"))), QStringLiteral("شير"));
    EXPECT_EQ(expiry->cell(1, expiry->column_of(QStringLiteral("pert"))), QStringLiteral("1"));
    EXPECT_EQ(expiry->cell(2, expiry->column_of(QStringLiteral("pert"))), QString());
    const int fee = expiry->column_of(QStringLiteral("fee"));
    // In row order the fees are blank, 115, 2 and −10, so the blank zero counts as red.
    const QColor colours[] = {Qt::red, Qt::blue, Qt::blue, Qt::red};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(expiry->item(r, fee)->foreground().color(), colours[r]) << r;

    const report::rendered_page& page = print_form(*form, QStringLiteral("tolid_part_expire_rep"));
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(printed(page, QStringLiteral("quantity")), (QStringList{"5", "40", "1,250", "3"}));
    EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_page")), QStringList{QStringLiteral("1,298")});
    EXPECT_EQ(printed(page, QStringLiteral("sum_pert_report")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(printed(page, QStringLiteral("MDATE2")), QStringList{calendar::empty_date});
    // Kept as a copy, because the print of the lot tab further down must carry the same title.
    const QString title = printed(page, QStringLiteral("Label11")).value(0);
    EXPECT_TRUE(title.startsWith(QStringLiteral(" گزارش ")));

    // The lot page: its own rows and totals, the lot 0 shown; the expiry page
    // stays as it was, and the print follows the page in front.
    form->box(QStringLiteral("mnum_part"))->setText(QStringLiteral("12%"));
    tabs(*form)->setCurrentIndex(1);
    // The expiry tab still has its rows, but the lot tab is now in front and has none, so there is
    // nothing to print yet.
    EXPECT_TRUE(prints_nothing(*form));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows(*form, 1, QStringLiteral("lot_number")),
              (QStringList{"120|10|5|", "120|A1|10|100", "120|B7|30|120", "121|0|1250|2"}));
    // With the code 12% product P3 is left out: 5 + 10 + 30 + 1250 = 1295. The expiry total below
    // stays at 1,298.0 because that tab was not calculated again.
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity1"))->text(), QStringLiteral("1,295.0"));
    EXPECT_EQ(form->total_label(QStringLiteral("sum_pert1"))->text(), QStringLiteral("3.0"));
    EXPECT_EQ(expiry->data_row_count(), 4);
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("1,298.0"));
    EXPECT_EQ(form->grid(1)->cell(0, form->grid(1)->column_of(QStringLiteral("part_name"))), QStringLiteral(" شير "));

    const report::rendered_page& lots = print_form(*form, QStringLiteral("tolid_part_expire1_rep"));
    EXPECT_EQ(printed(lots, QStringLiteral("lot_number")), (QStringList{"10", "A1", "B7", "0"}));
    EXPECT_EQ(printed(lots, QStringLiteral("radif")), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(printed(lots, QStringLiteral("Label11")).value(0), title);

    // An empty lot result: no rows, totals 0, nothing to print on this page.
    form->box(QStringLiteral("mnum_part"))->setText(QStringLiteral("X%"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity1"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(prints_nothing(*form));
    tabs(*form)->setCurrentIndex(0);
    // The expiry tab can be printed again although the code box now reads X%: the print goes by
    // the rows already in the grid, not by the filters.
    EXPECT_FALSE(prints_nothing(*form));

    // The "تا" buttons copy the from boxes.
    form->box(QStringLiteral("mlot1"))->setText(QStringLiteral("B7"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("SSCommand5")), Qt::LeftButton);
    EXPECT_EQ(form->box(QStringLiteral("mlot2"))->text(), QStringLiteral("B7"));
    form->date(QStringLiteral("mexpire_date1"))->set_date_text(QStringLiteral("1404/01/01"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("SSCommand3")), Qt::LeftButton);
    EXPECT_EQ(form->date(QStringLiteral("mexpire_date2"))->date_text(), QStringLiteral("1404/01/01"));
}

}  // namespace
