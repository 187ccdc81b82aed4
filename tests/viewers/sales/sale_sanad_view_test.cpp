/*
 * Seeds a test database with sales invoices, opens the invoice viewer on them and checks the
 * screen, the computed figures and the links to other forms. Settings, discount rules and
 * additions are written before the form opens, because they decide captions, locked columns and
 * totals. Some tests change a rule while the form is open, and the change counts once the focus
 * leaves the line grid. Computed discounts, taxes and totals belong to the screen, and the tax
 * test also checks that the stored amount stays 0.
 */
#include "purchase/purchase_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/open_item.h"
#include "platform/db/connection.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/show_form.h"
#include "support/grid_typing.h"
#include "viewers/sales/sale_sanad_view.h"
#include "viewers/totals/grid_figures.h"
#include "viewers/stock/stock_viewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using viewers::sales::sale_sanad_view;

namespace sale_sanad_view_cases {

// Used both to open the form and to find it again once it is loaded.
const QString form = QStringLiteral("sale_sanad_view");

// Extends the purchase fixture with invoice rows, partners, settings and a discount rule. Each
// helper writes straight to the tables, so it has to be called before the step that reads them.
class sale_sanad_view_test : public purchase_test {
protected:
    // One invoice line, with its figures as text so that fractions such as "1.5" are passed on
    // unchanged. Unlike the lines of a return, these are positive.
    struct sold {
        int radif;
        QString part;
        QString quantity;
        QString fee;
        QString amount;
        QString takhfif = QStringLiteral("0");
    };
    // Sales invoice `serial` (kind 1) of buyer "11" and agent "21".
    void sales_invoice(qint64 serial, const std::vector<sold>& lines, const QString& inp = QString(), int by_pass = 0,
                       qint64 sanad_stock = 0) {
        // The partner codes are chosen as edge cases: ' 22 ' has blanks around it, '0' and ''
        // stand for none, and '99' has no partner row in these tests. The by_pass value decides
        // whether the stock button is about an issue or a receipt.
        db().exec(QStringLiteral(
                      "INSERT INTO sale_book (serial, no_sanad, company, factor, date, final, person, person_sale, "
                      "person_sale2, person_sale3, person_sale4, person_atabar, person_sale_atabar, stock, in_out, "
                      "attach, by_pass, sanad_stock, hasab, moein, taxid, inp, inty, tasviyeh, pish_par, shoab, pos, "
                      "tayid, tax_gharar, num_gomrok) VALUES (?, 1, 1, ' F-7 ', '1403/01/10', 0, '11', '21', ' 22 ', "
                      "'0', '99', '23', '', 'S1', ' فروش داخلي ', ' شرح ', ?, ?, '0', '4101', 'T-9', ?, 'نوع 1', "
                      "' نقد ', 2500000, 'B7', 1, 0, 'G-5', 'N-1')"),
                  {serial, by_pass, sanad_stock, inp});
        // takhfif_s, the company discount, is stored as 0 for each line. A figure seen in that
        // column therefore comes from a rule or from typing, not from the table.
        for (const sold& l : lines)
            db().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, radif, part, quantity, "
                                     "fee, amount, takhfif, takhfif_s, carton, center, amtiyaz) "
                                     "VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?, 0, 0, '0', 0)"),
                      {serial, l.radif, l.part, l.quantity, l.fee, l.amount, l.takhfif});
    }
    // The names are Persian and need fromUtf8, while the code is plain digits. The title is left
    // empty on purpose, as it shows up as a blank at the end of some full names.
    void partner(const char* serial, const char* family, const char* name) {
        db().exec(QStringLiteral("INSERT INTO file_person (serial, company, family, name, laghab) VALUES (?, 1, ?, ?, '')"),
                  {QString::fromLatin1(serial), QString::fromUtf8(family), QString::fromUtf8(name)});
    }
    // Adds the settings row and then fills it, so a test names just the columns it cares about.
    // The update has no condition and reaches every row of the table. Call it before the invoice
    // is opened.
    void settings(const QString& assignments) {
        db().exec(QStringLiteral("INSERT INTO sale_setup (company) VALUES (1)"));
        db().exec(QStringLiteral("UPDATE sale_setup SET ") + assignments);
    }
    // The form takes its number from to_show(), so that has to be set before show_form. A test
    // that opens several invoices unloads the forms in between.
    sale_sanad_view* open_invoice(qint64 number) {
        startup::to_show().sale_sanad_to_show = double(number);
        startup::show_form(form);
        return startup::loaded_form_as<sale_sanad_view>(form);
    }
    // Makes the referred item current, copies it and opens it from the received tab. The
    // dereference relies on cartable_on having set a current item.
    sale_sanad_view* open_from_cartable(qint64 inbox) {
        cartable_on(0, inbox);
        cartable::current_item item = *cartable::current().item();
        cartable::open_cartable_item(db(), cartable::cartable_tab::received, item, {});
        return startup::loaded_form_as<sale_sanad_view>(form);
    }
    // The rule of agent 21 for the buyer on part P1, for every quantity,
    // amount and date: `fee` a unit, or else `darsad` percent.
    void buyer_discount_rule(const QString& fee, const QString& darsad) {
        // The zeros and empty dates put no limit on the rule. When both values are given, the
        // amount per unit wins: with fee 20 and darsad 5, three units at 100 get 60 and not 15.
        db().exec(QStringLiteral("INSERT INTO sale_takhfif (company, batel, part, person, person_sale, quantity1, "
                                 "quantity2, money1, money2, date1, date2, fee, darsad, ") +
                      db::identifier(QStringLiteral("date")) +
                      QStringLiteral(", serial) VALUES (1, 0, 'P1', '11', '21', 0, 0, 0, 0, '    /  /  ', "
                                     "'    /  /  ', ?, ?, '1403/01/01', 1)"),
                  {fee, darsad});
    }
    // The focus leaves the line grid, as a click on another box takes it.
    void leave_grid(sale_sanad_view* v) {
        activate(v);
        QTest::mouseClick(v->mattach, Qt::LeftButton);
    }
};

// Opens one full invoice from the cartable and checks its header, partners, lines, totals,
// histories and tab captions. The lines are inserted out of order, and one has quantity 0, to show
// the sorting and the filtering.
TEST_F(sale_sanad_view_test, a_referred_invoice_opens_from_the_cartable_with_its_partners_lines_and_histories) {
    sales_invoice(301, {{2, QStringLiteral("P2"), QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("100")},
                        {1, QStringLiteral("P1"), QStringLiteral("1.5"), QStringLiteral("1000"),
                         QStringLiteral("1500"), QStringLiteral("25")},
                        {3, QStringLiteral("P3"), QStringLiteral("0"), QStringLiteral("9"), QStringLiteral("0")}});
    part(QStringLiteral("P1"), 0);
    partner("11", "رضايي", "علي");
    partner("21", "احمدي", "حسن");
    partner("22", "كريمي", "مينا");
    partner("23", "بانك", "ملت");
    // P1 has two serials of this invoice, inserted in reverse, and one row of another kind. The
    // texts below are joined in radif order, and the row marked purchase must stay out.
    db().exec(QStringLiteral("INSERT INTO sale_book_serial (company, no_sanad, part, serial, radif_sale, radif, "
                             "serial_in, quantity) VALUES (1, 1, 'P1', 301, 1, 2, 'B', 2), "
                             "(1, 1, 'P1', 301, 1, 1, 'A', 1.5), (1, 2, 'P1', 301, 1, 3, 'purchase', 1)"));
    db().exec(QStringLiteral("INSERT INTO forosh_sanad_save (company, no_sanad, sanad, datetime, carbar, amal) "
                             "VALUES (1, 20, 301, '1403/01/11 09:00', 'A', 'ثبت')"));
    refer(24, 301, 61);
    sale_sanad_view* v = open_from_cartable(61);
    ASSERT_NE(v, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("فاكتور فروش & فروش "));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("301"));
    EXPECT_EQ(v->mfactor->text(), QStringLiteral("F-7"));
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("1403/01/10"));
    // The names of the buyer and the first agent end without a blank, while the partners checked
    // further down keep the one left by the empty title.
    EXPECT_EQ(v->person_list->text(), QStringLiteral("رضايي علي"));
    EXPECT_EQ(v->person_sale_list->text(), QStringLiteral("احمدي حسن"));
    // A code with blanks around is trimmed; "0" and a code without a partner
    // show nothing. The full name joins the three parts, the empty title too.
    EXPECT_EQ(v->person_sale_list2->text(), QStringLiteral("كريمي مينا "));
    EXPECT_EQ(v->person_sale_list3->text(), QString());
    EXPECT_EQ(v->person_sale_list4->text(), QString());
    EXPECT_EQ(v->person_list_atabar->text(), QStringLiteral("بانك ملت "));
    EXPECT_EQ(v->person_sale_list_atabar->text(), QString());
    EXPECT_EQ(v->mperson_code->text(), QStringLiteral("11"));
    EXPECT_EQ(v->mperson_code_sale->text(), QStringLiteral("21"));
    EXPECT_EQ(v->min_out->text(), QStringLiteral("فروش داخلي"));
    EXPECT_EQ(v->mtasviyeh->currentText(), QStringLiteral("نقد"));
    EXPECT_EQ(v->minty->currentText(), QStringLiteral("نوع 1"));
    EXPECT_EQ(v->MPISH_PAR->text(), QStringLiteral("2,500,000"));
    EXPECT_EQ(v->mtax_gharar->text(), QStringLiteral("G-5"));
    EXPECT_TRUE(v->mpos->isChecked());
    EXPECT_FALSE(v->mtayid->isChecked());
    EXPECT_EQ(v->Label5->text(), QStringLiteral("حواله انبار"));
    EXPECT_EQ(v->MHASAB->text(), QString());

    ui::item_grid* g = v->SSDBGRID1;
    EXPECT_EQ(g->columnCount(), 34);
    ASSERT_EQ(g->data_row_count(), 2);  // the line of quantity 0 is no document row
    EXPECT_EQ(cell(g, 0, "part"), QStringLiteral("P1"));
    EXPECT_EQ(cell(g, 0, "quantity"), QStringLiteral("1.5"));
    EXPECT_EQ(cell(g, 0, "amount"), QStringLiteral("1,500"));
    EXPECT_EQ(cell(g, 0, "takhfif"), QStringLiteral("25"));
    // Both texts use the same order, so the parts match by position: A goes with 1.5 and B with 2.
    EXPECT_EQ(cell(g, 0, "serial_in"), QStringLiteral("A;B"));
    EXPECT_EQ(cell(g, 0, "quantity_serial"), QStringLiteral("1.5;2"));
    EXPECT_EQ(cell(g, 1, "serial_in"), QString());
    EXPECT_EQ(cell(g, 0, "amtiyaz"), QStringLiteral(" 0"));
    EXPECT_TRUE(g->isColumnHidden(column(g, "serial_in")));
    // 1.5 + 2 = 3.5 units and 1,500 + 100 = 1,600 for the amounts. Less the discount of 25, the
    // final total is 1,575.
    EXPECT_EQ(v->sums.sum_quantity->text(), QStringLiteral("3.5"));
    EXPECT_EQ(v->sums.SUM_AMOUNT->text(), QStringLiteral("1,600"));
    EXPECT_EQ(v->sums.sum_takhfif->text(), QStringLiteral("25"));
    EXPECT_EQ(v->sums.sum_final->text(), QStringLiteral("1,575"));

    // Opening the referred invoice logs exactly one viewing entry.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ?"), {QStringLiteral("رويت")}), 1);
    EXPECT_TRUE(v->reply.m_save->isEnabled());
    // One row in each history: the referral in the first, and in the second the saved action that
    // the test inserted for this invoice.
    EXPECT_EQ(v->history.SSDBGrid_auto->data_row_count(), 1);
    EXPECT_EQ(v->history.history->data_row_count(), 1);
    const QStringList tabs{QStringLiteral("ملاحظات"), QStringLiteral("عوارض"), QStringLiteral("تكميلي 1"),
                           QStringLiteral("تكميلي 2"), QStringLiteral("سامانه"), QStringLiteral("اتوماسيون"),
                           QStringLiteral("ثبت "), QStringLiteral("تاييد سند")};
    ASSERT_EQ(v->SSTab2->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(v->SSTab2->tabText(i), tabs[i]);
}

// The pictures are fetched when their tab is first selected, not when the form opens. Each page
// has its own width, so the width tells which one is shown.
TEST_F(sale_sanad_view_test, the_picture_tab_shows_the_invoices_lowest_page_alone_once_selected) {
    sales_invoice(405, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10")}});
    page(17, 405, 3, png_bytes(Qt::blue, 30));
    page(17, 405, 2, png_bytes(Qt::green, 20));
    // This page has the lowest number and the same document number, 405. It would be shown, with
    // width 10, if the kind of document were ignored.
    page(14, 405, 1, png_bytes(Qt::red, 10));  // a purchase invoice's page
    sale_sanad_view* v = open_invoice(405);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->SSTab1->count(), 2);
    EXPECT_EQ(v->SSTab1->tabText(0), QStringLiteral(" ورود اطلاعات "));
    EXPECT_EQ(v->SSTab1->tabText(1), QStringLiteral(" تصوير "));
    // No page document is set yet, which shows that opening the invoice did not load its pictures.
    EXPECT_EQ(v->pages->page_document(), 0);  // nothing fetched at the opening
    activate(v);
    click_tab(v->SSTab1, 1);
    EXPECT_EQ(v->pages->ImgEdit1->image().width(), 20);
    EXPECT_FALSE(v->pages->picture_next->isVisible());
    EXPECT_FALSE(v->pages->picture_pre->isVisible());
    // Back to the lines and again: the page kept, not read again.
    db().exec(QStringLiteral("DELETE FROM pictures"));
    // With the table now empty, a second read could find nothing. Width 20 after coming back
    // therefore proves that the loaded page was kept.
    click_tab(v->SSTab1, 0);
    click_tab(v->SSTab1, 1);
    EXPECT_EQ(v->pages->ImgEdit1->image().width(), 20);
}

// The setting mabna chooses the base of the tax. With 1 the line discount comes off first: 950,000
// × 9 % = 85,500. With 0 the tax is on the gross: 1,000,000 × 9 % = 90,000.
TEST_F(sale_sanad_view_test, the_tax_row_is_worked_on_the_net_or_the_gross_taxable_base) {
    struct tax_case {
        int mabna;
        const char* tax;
        const char* final_total;
    };
    // One taxable line of 1,000,000 with a line discount of 50,000; 9 %.
    const tax_case cases[] = {{1, "85,500", "1,035,500"}, {0, "90,000", "1,040,000"}};
    // The part has to be marked as taxable, here with 0, for its line to enter the tax base.
    part(QStringLiteral("S"), 0);
    definition(QStringLiteral("1"), QStringLiteral("ماليات ارزش افزوده"), QStringLiteral("9"), 1, 1);
    sales_invoice(401, {{1, QStringLiteral("S"), QStringLiteral("1"), QStringLiteral("1000000"),
                         QStringLiteral("1000000"), QStringLiteral("50000")}});
    // The addition is applied with amount 0. The figures seen later are computed by the viewer,
    // and the last check relies on this 0 still being stored.
    applied(401, QStringLiteral("1"), QStringLiteral("0"), 0, 1);
    for (const tax_case& c : cases) {
        // The same invoice is used for both cases, so the base is changed between two openings.
        db().exec(QStringLiteral("UPDATE sale_add_menus SET mabna = ?"), {c.mabna});
        sale_sanad_view* v = open_invoice(401);
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(v->SSDBGrid3->data_row_count(), 1);
        EXPECT_EQ(cell(v->SSDBGrid3, 0, "amount"), QString::fromLatin1(c.tax)) << c.mabna;
        EXPECT_EQ(v->sums.sum_sayer->text(), QString::fromLatin1(c.tax)) << c.mabna;
        EXPECT_EQ(v->sums.sum_takhfif->text(), QStringLiteral("50,000"));
        // The final total is the gross less the discount plus the tax: 1,000,000 - 50,000 + 85,500
        // = 1,035,500, or 1,040,000 with the tax of 90,000.
        EXPECT_EQ(v->sums.sum_final->text(), QString::fromLatin1(c.final_total)) << c.mabna;
        EXPECT_EQ(v->sums.sum_final->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        unload_all_forms();
    }
    // Nothing of it is stored.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT amount FROM sale_sanad_add_menus")).toInt(), 0);
}

// 10 percent of 1,000,005 is 100,000.5, exactly halfway. Half to even gives 100,000, where the
// usual rounding up would give 100,001.
TEST_F(sale_sanad_view_test, a_percentage_deduction_of_the_gross_total_rounds_half_to_even) {
    sales_invoice(402, {{1, QStringLiteral("E"), QStringLiteral("1"), QStringLiteral("1000005"),
                         QStringLiteral("1000005")}});
    definition(QStringLiteral("2"), QStringLiteral("تخفيف فاكتور"), QStringLiteral("10"), 0, 0);
    // With 1 the percentage is taken of the amounts before discounts. This must be set before the
    // invoice is opened.
    db().exec(QStringLiteral("UPDATE sale_add_menus SET mabna_takhfif = 1"));
    applied(402, QStringLiteral("2"), QStringLiteral("0"), 0, 1);
    sale_sanad_view* v = open_invoice(402);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(cell(v->SSDBGrid3, 0, "amount"), QStringLiteral("-100,000"));
    EXPECT_EQ(v->sums.sum_sayer->text(), QStringLiteral("-100,000"));
    EXPECT_EQ(v->sums.sum_sayer->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // 1,000,005 - 100,000 = 900,005.
    EXPECT_EQ(v->sums.sum_final->text(), QStringLiteral("900,005"));
}

// The discount is not kept from the opening: the rule is read again each time the totals are
// computed.
TEST_F(sale_sanad_view_test, the_company_discounts_are_looked_up_afresh_at_every_computation) {
    sales_invoice(403, {{1, QStringLiteral("P1"), QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("300")}});
    // Agent 21's rule for the buyer: 20 a unit.
    buyer_discount_rule(QStringLiteral("20"), QStringLiteral("5"));
    sale_sanad_view* v = open_invoice(403);
    ASSERT_NE(v, nullptr);
    // Three units at 20 make 60, taken off 300 to give 240. The stored discount is 0, so the 60
    // can come from nowhere but the rule.
    EXPECT_EQ(cell(v->SSDBGRID1, 0, "takhfif_s"), QStringLiteral("60"));
    EXPECT_EQ(v->sums.sum_takhfif->text(), QStringLiteral("60"));
    EXPECT_EQ(v->sums.sum_final->text(), QStringLiteral("240"));
    // A changed rule counts at the next computation: the focus leaving the grid.
    db().exec(QStringLiteral("UPDATE sale_takhfif SET fee = 0, darsad = 10"));
    activate(v);
    // Typing into the grid is part of the check, since leaving the grid is what starts the next
    // computation. The rule has already changed at this point, to 10 percent.
    test_support::type_cell(v->SSDBGRID1, 0, column(v->SSDBGRID1, "amount"), QStringLiteral("350"));
    leave_grid(v);
    // 10 percent of the newly typed 350 is 35, and 350 - 35 = 315. Both the new rule and the new
    // amount must have been used.
    EXPECT_EQ(cell(v->SSDBGRID1, 0, "takhfif_s"), QStringLiteral("35"));
    EXPECT_EQ(v->sums.SUM_AMOUNT->text(), QStringLiteral("350"));
    EXPECT_EQ(v->sums.sum_final->text(), QStringLiteral("315"));
}

// A discount cell whose text stays is still written when its figure
// changed: 2.5 a unit of 3 (7.5, shown "8") becomes 2 % of 400 (8).
TEST_F(sale_sanad_view_test, a_company_discount_changed_behind_the_same_shown_text_counts) {
    // The amount is 400 although 3 × 100 is 300. The viewer keeps the stored amount, and 400 is
    // what makes 2 percent come to exactly 8.
    sales_invoice(405, {{1, QStringLiteral("P1"), QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("400")}});
    buyer_discount_rule(QStringLiteral("2.5"), QStringLiteral("0"));
    sale_sanad_view* v = open_invoice(405);
    ASSERT_NE(v, nullptr);
    const int takhfif_s = column(v->SSDBGRID1, "takhfif_s");
    EXPECT_EQ(cell(v->SSDBGRID1, 0, "takhfif_s"), QStringLiteral("8"));
    // The cell text is rounded, so the exact figure behind it has to be read separately. The
    // totals use that figure: 400 - 7.5 = 392.5, shown as 393.
    EXPECT_EQ(viewers::totals::figure_at(*v->SSDBGRID1, 0, takhfif_s), db::decimal::from_text(u"7.5"));
    EXPECT_EQ(v->sums.sum_final->text(), QStringLiteral("393"));  // 392.5
    // The same figure again leaves the cell and the totals as they were.
    const int amount = column(v->SSDBGRID1, "amount");
    activate(v);
    // Typing the same amount again changes nothing but still leads to a computation when the focus
    // leaves.
    test_support::type_cell(v->SSDBGRID1, 0, amount, QStringLiteral("400"));
    leave_grid(v);
    EXPECT_EQ(cell(v->SSDBGRID1, 0, "takhfif_s"), QStringLiteral("8"));
    EXPECT_EQ(v->sums.sum_final->text(), QStringLiteral("393"));
    db().exec(QStringLiteral("UPDATE sale_takhfif SET fee = 0, darsad = 2"));
    activate(v);
    test_support::type_cell(v->SSDBGRID1, 0, amount, QStringLiteral("400"));
    leave_grid(v);
    EXPECT_EQ(cell(v->SSDBGRID1, 0, "takhfif_s"), QStringLiteral("8"));
    // The text is "8" before and after, so the check on the cell alone could not tell the two
    // apart. The figure and the final total, 400 - 8 = 392, show that the new value was written.
    EXPECT_EQ(viewers::totals::figure_at(*v->SSDBGRID1, 0, takhfif_s), db::decimal(8));
    EXPECT_EQ(v->sums.sum_final->text(), QStringLiteral("392"));
}

// Covers what typing into one cell does to the others, and which characters each column accepts.
TEST_F(sale_sanad_view_test, the_line_grid_works_percent_discounts_prices_and_refuses_letters) {
    // The first line has a price, and 10 percent of its amount is 12,345.6, shown as 12,346. The
    // second has price 0, which makes the viewer look for a price rule.
    sales_invoice(404, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("123456"),
                         QStringLiteral("123456")},
                        {2, QStringLiteral("P2"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}});
    // The price rule of P2 for the buyer.
    db().exec(QStringLiteral("INSERT INTO sale_price (company, batel, part, person, person_sale, quantity1, quantity2, "
                             "date1, date2, fee, ") +
              db::identifier(QStringLiteral("date")) +
              QStringLiteral(", serial) VALUES (1, 0, 'P2', '11', '21', 1, 100, '1403/01/01', '1403/12/29', 1250.5, "
                             "'1403/01/01', 1)"));
    sale_sanad_view* v = open_invoice(404);
    ASSERT_NE(v, nullptr);
    // The cases run on one open form and build on each other. The rule covers quantities 1 to 100
    // and the year 1403, so a quantity of 3 on 1403/01/10 falls within it.
    ui::item_grid* g = v->SSDBGRID1;
    struct typed_case {
        int row;
        const char* field;
        const char* text;
        const char* result_field;
        const char* result;
    };
    // The percent sign may stand before or after the number, and 0 percent empties the cell. The
    // fetched price shows as 1,251 but counts as 1,250.5: with the rounded price the amount would
    // be 3,753. An amount typed in works back to the price, 1,000 / 3 = 333.33.
    const typed_case cases[] = {
        {0, "takhfif", "10%", "takhfif", "12,346"},
        {0, "takhfif", "%10", "takhfif", "12,346"},
        {0, "takhfif_s", "%0", "takhfif_s", ""},
        // The price of 0 is fetched from the rule: 3 × 1,250.5 = 3,751.5, to the even 3,752.
        {1, "quantity", "3", "fee", "1,251"},
        {1, "quantity", "3", "amount", "3,752"},
        {1, "amount", "1000", "fee", "333.33"},
    };
    for (const typed_case& c : cases) {
        ASSERT_TRUE(test_support::type_cell_keys(g, c.row, column(g, c.field), QString::fromLatin1(c.text)))
            << c.field;
        EXPECT_EQ(cell(g, c.row, c.result_field), QString::fromLatin1(c.result)) << c.field << " " << c.text;
    }
    // A letter in the price beeps and is not entered; "%" only in the discounts.
    const int before = beeps;
    ASSERT_TRUE(test_support::type_cell_keys(g, 0, column(g, "fee"), QStringLiteral("7a")));
    EXPECT_EQ(beeps, before + 1);
    EXPECT_EQ(cell(g, 0, "fee"), QStringLiteral("7"));
    // The percent sign is refused in the quantity, with a second beep, and the digit before it
    // stays.
    ASSERT_TRUE(test_support::type_cell_keys(g, 0, column(g, "quantity"), QStringLiteral("2%")));
    EXPECT_EQ(beeps, before + 2);
    EXPECT_EQ(cell(g, 0, "quantity"), QStringLiteral("2"));
}

// The typing and its checks are in the fixture's routine; this test supplies an invoice with one
// line and the settings that go with those columns.
TEST_F(sale_sanad_view_test, the_masked_line_columns_take_only_what_their_masks_let_in) {
    sales_invoice(406, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10")}});
    settings(QStringLiteral("expire_date = 1, gharar = 1, dabir = 1, dollar = 1"));
    sale_sanad_view* v = open_invoice(406);
    ASSERT_NE(v, nullptr);
    // The form must be active before keys are sent to its grid.
    activate(v);
    type_into_masked_columns(v->SSDBGRID1, 0);
}

// The pattern stored with the invoice decides four captions. The other patterns put their own set
// in place too, so the settings' texts are replaced in each of these cases.
TEST_F(sale_sanad_view_test, the_seventh_pattern_captions_the_customs_fields) {
    struct pattern_case {
        QString inp;
        QStringList captions;  // mtakmil4, mtakmil1, mtakmil6, mtakmil5
    };
    // Both lists follow the order noted in the struct, not the order of the numbers, and the label
    // array below must match it.
    const QStringList customs{QStringLiteral("شماره پروانه"), QStringLiteral("گمرک محل اظهار"),
                              QStringLiteral("شماره کوتاژ"), QStringLiteral("تاريخ کوتاژ")};
    const QStringList plain{QStringLiteral("شماره گمرکي"), QStringLiteral("شماره بارنامه"),
                            QStringLiteral("شماره خودرو"), QStringLiteral("تاريخ پخش")};
    // The second case is the seventh pattern with a blank at the end. It gets the plain captions,
    // so the comparison is exact and does not trim.
    const pattern_case cases[] = {{QStringLiteral("الگوي هفتم"), customs},
                                  {QStringLiteral("الگوي هفتم "), plain},
                                  {QStringLiteral("الگوي اول"), plain},
                                  {QString(), plain}};
    settings(QStringLiteral("takmil4 = 'X4', takmil1 = 'X1', takmil6 = 'X6', takmil5 = 'X5', takmil2 = 'X2'"));
    qint64 serial = 500;
    for (const pattern_case& c : cases) {
        sales_invoice(++serial, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}},
                      c.inp);
        sale_sanad_view* v = open_invoice(serial);
        ASSERT_NE(v, nullptr);
        // The array counts from 0, so index 3 is mtakmil4, index 0 is mtakmil1, and so on.
        QLabel* labels[4] = {v->mtakmil[3], v->mtakmil[0], v->mtakmil[5], v->mtakmil[4]};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(labels[i]->text(), c.captions[i]) << c.inp.toStdString() << " " << i;
        EXPECT_EQ(v->mtakmil[1]->text(), QStringLiteral("X2"));  // the others keep the settings' captions
        unload_all_forms();
    }
    // No invoice: the settings' captions stay.
    sale_sanad_view* v = open_invoice(999);
    ASSERT_NE(v, nullptr);
    // The settings' caption is still there, which shows that the replacement depends on an invoice
    // having been found, not on the form opening.
    EXPECT_EQ(v->mtakmil[3]->text(), QStringLiteral("X4"));
}

// The settings must win over a layout file from an earlier opening, both for hiding the discount
// column and for locking the price.
TEST_F(sale_sanad_view_test, the_settings_hide_the_company_discount_and_lock_the_price_whatever_the_layout_file) {
    sales_invoice(601, {{1, QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("20")}});
    // A saved layout that shows every column.
    sale_sanad_view* v = open_invoice(601);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->SSDBGRID1->isColumnHidden(column(v->SSDBGRID1, "takhfif_s")));  // a new settings row: 0
    unload_all_forms();
    {
        QFile f(home.path() + QStringLiteral("/sale_sanad_view.grd"));
        // Makes sure that a layout file is there. Without one, the cases below would not show
        // which of the two wins.
        ASSERT_TRUE(f.exists());
    }
    struct lock_case {
        const char* assignments;
        bool discount_shown;
        bool fee_locked;
    };
    const lock_case cases[] = {{"takhfif_s = 1, fee_edit_sale = 1", true, true},
                               {"takhfif_s = 0, fee_edit_sale = 0", false, false}};
    for (const lock_case& c : cases) {
        // The two cases run in opposite directions, first showing and locking, then hiding and
        // unlocking. The second must therefore undo what the first left behind.
        db().exec(QStringLiteral("UPDATE sale_setup SET ") + QString::fromLatin1(c.assignments));
        v = open_invoice(601);
        ASSERT_NE(v, nullptr);
        ui::item_grid* g = v->SSDBGRID1;
        EXPECT_EQ(!g->isColumnHidden(column(g, "takhfif_s")), c.discount_shown) << c.assignments;
        EXPECT_FALSE(g->isColumnHidden(column(g, "fee"))) << c.assignments;
        // The typing helper reports false when the cell does not take the input, so its result is
        // inverted to mean locked.
        EXPECT_EQ(!test_support::type_cell_keys(g, 0, column(g, "fee"), QStringLiteral("5")), c.fee_locked)
            << c.assignments;
        // Checks the content as well: a locked price keeps the stored 10, an open one takes the
        // typed 5.
        EXPECT_EQ(cell(g, 0, "fee"), c.fee_locked ? QStringLiteral("10") : QStringLiteral("5")) << c.assignments;
        unload_all_forms();
    }
}

// The label and the button must agree. With by_pass 0 both mean an issue, type 2, and with 1 a
// receipt, type 1.
TEST_F(sale_sanad_view_test, the_stock_button_opens_the_document_its_label_names) {
    sales_invoice(701, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}}, {}, 0,
                  125);
    store_document(1, 125, {QStringLiteral("1")});
    sale_sanad_view* v = open_invoice(701);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Label5->text(), QStringLiteral("حواله انبار"));
    // A receipt of that number is no issue.
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    // Number 125 exists, but as a receipt, and so it is refused for this invoice.
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" اين شماره سند وجود ندارد "));
    store_document(2, 125, {QStringLiteral("1")});
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    auto* issue = startup::loaded_form_as<viewers::stock::stock_viewer>(QStringLiteral("stock_haval_view"));
    ASSERT_NE(issue, nullptr);
    EXPECT_EQ(issue->mserial->text(), QStringLiteral("125"));
    unload_all_forms();

    // At this point both a receipt and an issue have number 125. By_pass 1 alone decides that the
    // receipt is opened.
    sales_invoice(702, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}}, {}, 1,
                  125);
    v = open_invoice(702);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Label5->text(), QStringLiteral("رسيد انبار"));
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    auto* receipt = startup::loaded_form_as<viewers::stock::stock_viewer>(QStringLiteral("stock_resid_view"));
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->mserial->text(), QStringLiteral("125"));
}

// An invoice whose lines all have quantity 0 is treated as missing. The viewer reports the number
// and opens empty, with the reply switched off.
TEST_F(sale_sanad_view_test, a_missing_invoice_says_so_and_shows_the_empty_screen) {
    sales_invoice(801, {{1, QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}});
    sale_sanad_view* v = open_invoice(801);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(shown.contains(QStringLiteral("msg_box|") + QStringLiteral(" شماره سند ") + QStringLiteral(" 801") +
                               QStringLiteral(" وجود ندارد ")));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("0"));
    EXPECT_FALSE(v->mserial->isEnabled());
    // The stored header names buyer 11, but the screen shows 0: nothing of the header is taken
    // over when no line counts.
    EXPECT_EQ(v->mperson_code->text(), QStringLiteral("0"));
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("    /  /  "));
    EXPECT_EQ(v->SSDBGRID1->data_row_count(), 0);
    // The quantity total shows 0.0 while the final total is empty, so the two boxes treat nothing
    // differently. The empty total is red.
    EXPECT_EQ(v->sums.sum_quantity->text(), QStringLiteral("0.0"));
    EXPECT_EQ(v->sums.sum_final->text(), QString());
    EXPECT_EQ(v->sums.sum_final->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_FALSE(v->reply.m_save->isEnabled());
}

}  // namespace sale_sanad_view_cases
