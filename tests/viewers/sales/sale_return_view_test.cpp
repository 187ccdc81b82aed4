/*
 * Seeds a test database with sales returns, opens the return viewer on them and checks what the
 * screen shows, computes and leaves unstored. Rows go in first, then a number is put where the
 * form looks for it or a cartable item is opened, and the widgets are read back. Amounts are
 * stored negative and shown positive, so most figures are checked across that change of sign.
 * Edits and totals stay on the screen, and several tests query the tables again at the end to
 * prove it. The last tests follow the links between a return, its store receipt and its voucher.
 */
#include "purchase/purchase_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/open_item.h"
#include "platform/db/connection.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "support/grid_typing.h"
#include "viewers/sales/sale_return_view.h"
#include "viewers/accounting/voucher_viewer.h"
#include "viewers/stock/stock_viewer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using viewers::sales::sale_return_view;

namespace sale_return_view_cases {

// One name both opens the form and looks it up afterwards, so the two cannot drift apart within
// these tests.
const QString form = QStringLiteral("sale_return_view");

// Adds the rows of a return and the ways to open one to the purchase fixture, which supplies the
// database, the grid readers and the recorded messages and beeps used below.
class sale_return_view_test : public purchase_test {
protected:
    // One line of a return, with its figures as text so that a value such as "-12.5" is handed
    // over as written. The last three fields have defaults, so a test may leave them out from the
    // end.
    struct returned {
        int radif;
        QString part;
        QString quantity;  // as stored: negative
        QString fee;
        QString amount;    // as stored: negative
        QString takhfif = QStringLiteral("0");
        QString carton = QStringLiteral("0");
        QString dollar = QStringLiteral("0");
    };
    // Sales return `serial` of `kind` (5 or 7) of buyer "11".
    void sales_return(qint64 serial, int kind, const std::vector<returned>& lines, qint64 sanad_stock = 0) {
        // The header is given blanks around the factor and the in_out text, so that a test can see
        // them trimmed. It also has hasab 0, pos 1 and batel 1, which the first test reads back as
        // an empty voucher number and two ticked boxes.
        db().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company, factor, date, final, person, "
                                 "person_sale, stock, in_out, attach, by_pass, sanad_stock, hasab, moein, pish_par, "
                                 "pos, batel) VALUES (?, ?, 1, ' R-3 ', '1403/01/20', 0, '11', '21', 'S1', "
                                 "' برگشت ', ' شرح ', 0, ?, 0, '4101', 25000, 1, 1)"),
                  {serial, kind, sanad_stock});
        // Lines carry the same serial and kind as the header, since that pair ties them together.
        // They are inserted in the order given, which lets a test pass them unsorted and check the
        // order on the screen.
        for (const returned& l : lines)
            db().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, radif, part, quantity, "
                                     "fee, amount, takhfif, takhfif_s, carton, center, dollar, amtiyaz) "
                                     "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, 0, ?, '0', ?, 0)"),
                      {serial, kind, l.radif, l.part, l.quantity, l.fee, l.amount, l.takhfif, l.carton, l.dollar});
    }
    // The number must be set before show_form, because the form is given no argument and finds its
    // document through to_show(). Callers assert that the result is not null before they use it.
    sale_return_view* open_return(qint64 number) {
        startup::to_show().sale_sanad_to_show = double(number);
        startup::show_form(form);
        return startup::loaded_form_as<sale_return_view>(form);
    }
    // cartable_on has to run first, as the next line dereferences the current item. The item is
    // copied into a local before the form opens. `inbox` is the number the test also passed to
    // refer().
    sale_return_view* open_from_cartable(qint64 inbox) {
        cartable_on(0, inbox);
        cartable::current_item item = *cartable::current().item();
        cartable::open_cartable_item(db(), cartable::cartable_tab::received, item, {});
        return startup::loaded_form_as<sale_return_view>(form);
    }
    // Reads the text logged for one kind of action. A test should have a single row for that
    // action, as the query sets no order between several.
    QString log_attach(const QString& amal) {
        return db().scalar(QStringLiteral("SELECT attach FROM dabir_carbar_control WHERE amal = ?"), {amal}).toString();
    }
    // Clicking another box moves the focus out of the grid, and that is what makes the viewer
    // compute its totals again. Without this step the totals keep the figures from before the
    // typing.
    void leave_grid(sale_return_view* v) {
        activate(v);
        QTest::mouseClick(v->mattach, Qt::LeftButton);
    }
    // The two lines of the totals' cases: a subject part and one that is not.
    void two_lines(qint64 serial) {
        // Part S gives 10 × 1,000 = 10,000 with a discount of 500, and part N gives 5 × 2,000 =
        // 10,000 with none. The gross is therefore 20,000, the net 19,500, and the share of S
        // 10,000 gross or 9,500 net.
        part(QStringLiteral("S"), 0);
        part(QStringLiteral("N"), 1);
        sales_return(serial, 7,
                     {{1, QStringLiteral("S"), QStringLiteral("-10"), QStringLiteral("1000"), QStringLiteral("-10000"),
                       QStringLiteral("500")},
                      {2, QStringLiteral("N"), QStringLiteral("-5"), QStringLiteral("2000"), QStringLiteral("-10000")}});
    }
};

// Follows one return of kind 5 from the cartable to the answer. It checks the header, the lines
// with their signs turned, the totals, the tab captions and the two log entries, and at the end
// that the return itself was left alone.
TEST_F(sale_return_view_test, a_referred_return_opens_from_the_cartable_with_its_signs_turned_and_is_answered) {
    sales_return(31, 5,
                 {{2, QStringLiteral("P2"), QStringLiteral("-3"), QStringLiteral("50000"), QStringLiteral("-150000"),
                   QStringLiteral("-40"), QStringLiteral("-1"), QStringLiteral("-12.5")},
                  {1, QStringLiteral("P1"), QStringLiteral("-1"), QStringLiteral("10"), QStringLiteral("-10")},
                  {3, QStringLiteral("P3"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")}},
                 88);
    // The serials of P2 are inserted out of order, B with radif 2 before A with radif 1, to show
    // that they are joined by radif. The third row has kind 1 and the same serial and part, so it
    // would show up as "sale" if the kind were ignored.
    db().exec(QStringLiteral("INSERT INTO sale_book_serial (company, no_sanad, part, serial, radif_sale, radif, "
                             "serial_in, quantity) VALUES (1, 5, 'P2', 31, 2, 2, 'B', 1), (1, 5, 'P2', 31, 2, 1, 'A', 2), "
                             "(1, 1, 'P2', 31, 2, 3, 'sale', 1)"));
    refer(25, 31, 61);
    // Set before the reply is sent, so that a yes/no question met on the way is answered at once
    // with its OK button. Other dialogs are left alone by this handler.
    answer = [](QWidget* f) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(f))
            q->m_ok->click();
    };
    sale_return_view* v = open_from_cartable(61);
    ASSERT_NE(v, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("مرجوع فاكتور فروش & فروش "));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("31"));
    EXPECT_EQ(v->mfactor->text(), QStringLiteral("R-3"));
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("1403/01/20"));
    // Kind 5 ticks this box; the next test shows kind 7 leaving it clear.
    EXPECT_TRUE(v->old_year->isChecked());
    EXPECT_TRUE(v->mbatel->isChecked());
    EXPECT_EQ(v->min_out->text(), QStringLiteral("برگشت"));
    EXPECT_EQ(v->MPISH_PAR->text(), QStringLiteral("25,000"));
    EXPECT_TRUE(v->mpos->isChecked());
    EXPECT_EQ(v->Label5->text(), QStringLiteral("رسيد انبار"));
    EXPECT_EQ(v->msanad_stock->text(), QStringLiteral("88"));
    EXPECT_EQ(v->MHASAB->text(), QString());

    ui::item_grid* g = v->SSDBGRID1;
    EXPECT_EQ(g->columnCount(), 33);
    EXPECT_EQ(column(g, "takhfif_s"), -1);
    EXPECT_TRUE(g->isColumnHidden(column(g, "takhfif")));
    ASSERT_EQ(g->data_row_count(), 2);  // the line of quantity 2 is no returned line
    // The line with radif 1 was inserted second, so P1 in the first row shows that lines are
    // sorted by radif.
    EXPECT_EQ(cell(g, 0, "part"), QStringLiteral("P1"));
    // Quantity, amount and dollar lose their minus sign: -3 becomes 3 and -12.5 becomes 12.5.
    // Carton and takhfif keep the stored sign, and quantity_first keeps the stored quantity, here
    // -3.
    EXPECT_EQ(cell(g, 1, "quantity"), QStringLiteral("3"));
    EXPECT_EQ(cell(g, 1, "amount"), QStringLiteral("150,000"));
    EXPECT_EQ(cell(g, 1, "dollar"), QStringLiteral("12.5"));
    EXPECT_EQ(cell(g, 1, "fee"), QStringLiteral("50,000"));
    EXPECT_EQ(cell(g, 1, "carton"), QStringLiteral("-1"));
    EXPECT_EQ(cell(g, 1, "takhfif"), QStringLiteral("-40"));
    EXPECT_EQ(cell(g, 1, "quantity_first"), QStringLiteral("-3"));
    EXPECT_EQ(cell(g, 1, "serial_in"), QStringLiteral("A;B"));
    EXPECT_EQ(cell(g, 0, "serial_in"), QString());
    // 1 + 3 = 4 for the quantity and 10 + 150,000 = 150,010 for the amounts. The discount is -40,
    // and taking it off adds 40, which gives the final 150,050. The line of P3 counts in none of
    // them.
    EXPECT_EQ(v->sums.sum_quantity->text(), QStringLiteral("4.0"));
    EXPECT_EQ(v->sums.SUM_AMOUNT->objectName(), QStringLiteral("sum_amount"));
    EXPECT_EQ(v->sums.SUM_AMOUNT->text(), QStringLiteral("150,010"));
    EXPECT_EQ(v->sums.sum_final->text(), QStringLiteral("150,050"));

    const QStringList tabs{QStringLiteral("ملاحظات"),  QStringLiteral("عوارض"),    QStringLiteral("اطلاعات ثبت"),
                           QStringLiteral("تكميلي 1"), QStringLiteral("تكميلي 2"), QStringLiteral("اتوماسيون"),
                           QStringLiteral("تاييد سند")};
    ASSERT_EQ(v->SSTab2->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(v->SSTab2->tabText(i), tabs[i]);
    EXPECT_EQ(v->SSTab1->tabText(0), QStringLiteral(" ورود اطلاعات "));
    EXPECT_EQ(v->SSTab1->tabText(1), QStringLiteral(" تصوير  "));

    // The number in the log text has a blank before it, in addition to the blank that ends the
    // words. Both are part of the expected text.
    EXPECT_EQ(log_attach(QStringLiteral("رويت")), QStringLiteral(" مرجوع فروش به شماره سريال ") + QStringLiteral(" 31") +
                                                      QStringLiteral(" ارجاع شده از ") + QStringLiteral("A"));
    ASSERT_TRUE(v->reply.m_save->isEnabled());
    EXPECT_EQ(v->history.SSDBGrid_auto->data_row_count(), 1);
    // The approval tab must be in front before its buttons can be clicked. The choice is made
    // first and then saved.
    v->SSTab2->setCurrentIndex(6);
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    // A widget released with deleteLater is destroyed only when its deferred event is handled, and
    // the test has no running event loop to do it. Sending those events here lets the next line
    // check that the form is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(startup::loaded_form(form), nullptr);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ok FROM dabir_auto_arja")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT aghdam FROM dabir_inbox WHERE girandeh = 'A'")).toString(),
              QStringLiteral("فاکتور مرجوعي فروش به شماره سريال ") + QStringLiteral("31") +
                  QStringLiteral(" پاسخ داده شد "));
    EXPECT_EQ(log_attach(QStringLiteral("پاسخ")), QStringLiteral(" فاکتور مرجوعي فروش به شماره سريال ") +
                                                      QStringLiteral(" 31") + QStringLiteral(" ارسال شده از ") +
                                                      QStringLiteral("A"));
    // Nothing of the return is changed.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT batel FROM sale_book WHERE serial = 31")).toInt(), 1);
}

// The counterpart of the kind 5 case: kind 7 leaves the box clear. Ticking it by hand must not
// turn the stored 7 into another kind.
TEST_F(sale_return_view_test, a_return_of_this_year_leaves_the_earlier_year_box_clear) {
    sales_return(32, 7, {{1, QStringLiteral("P1"), QStringLiteral("-1"), QStringLiteral("10"), QStringLiteral("-10")}});
    sale_return_view* v = open_return(32);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mserial->text(), QStringLiteral("32"));
    EXPECT_FALSE(v->old_year->isChecked());
    // The box can be ticked on the screen; nothing is stored.
    activate(v);
    QTest::mouseClick(v->old_year, Qt::LeftButton);
    EXPECT_TRUE(v->old_year->isChecked());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_sanad FROM sale_book WHERE serial = 32")).toInt(), 7);
}

// Runs the additions of a return through five cases. The final total is the gross less the line
// discounts plus the signed sum of the additions: in the first case 20,000 - 500 - 2,000 = 17,500,
// and in the third 19,500 - 773 = 18,727. The deduction does not lower the gross tax base, but it
// lowers the net one by its full 2,000.
TEST_F(sale_return_view_test, the_totals_take_the_amounts_less_the_line_discounts_and_no_company_discount) {
    struct totals_case {
        const char* name;
        int mabna_takhfif;  // the deduction's base: 1 the amounts, 0 the amounts less the discounts
        const char* fixed;  // the fixed addition, none when null
        int mabna;          // the tax row's base, none when -1
        const char* deduction;
        const char* tax;
        const char* sayer;
        const char* final_total;
        bool sayer_blue;
    };
    // G = 20,000, D = 500, SG = 10,000, SN = 9,500.
    const totals_case cases[] = {
        {"deduction of the amounts", 1, nullptr, -1, "-2,000", nullptr, "-2,000", "17,500", false},
        {"deduction of the net", 0, nullptr, -1, "-1,950", nullptr, "-1,950", "17,550", false},
        // VB = 10,000 + 300, 9 % = 927; A = -2,000 + 300 + 927.
        {"tax on the gross", 1, "300", 0, "-2,000", "927", "-773", "18,727", false},
        // VN = 9,500 - 2,000 + 300, 9 % = 702.
        {"tax on the net", 1, "300", 1, "-2,000", "702", "-998", "18,502", false},
        // 9 % of 10,050 = 904.5: the cell 904, A = -1,045.5 shown -1,046, F 18,454.5 shown 18,455.
        {"a half", 1, "50", 0, "-2,000", "904", "-1,046", "18,455", false},
    };
    qint64 serial = 40;
    for (const totals_case& c : cases) {
        // A new serial for each case keeps the additions applied to one return apart from those of
        // the next.
        ++serial;
        two_lines(serial);
        // The definitions are shared by all returns and use the same serials 1 to 3 in each case,
        // so the previous ones must go before new ones are added.
        db().exec(QStringLiteral("DELETE FROM sale_add_menus"));
        // With 0 as its fourth argument a definition is subtracted, and with 1, as in the two
        // below, it is added. This one takes 10 percent.
        definition(QStringLiteral("1"), QStringLiteral("تخفيف"), QStringLiteral("10"), 0, 0);
        db().exec(QStringLiteral("UPDATE sale_add_menus SET mabna_takhfif = ? WHERE serial = '1'"), {c.mabna_takhfif});
        applied(serial, QStringLiteral("1"), QStringLiteral("0"), 0, 7);
        if (c.fixed) {
            definition(QStringLiteral("2"), QStringLiteral("حمل"), QStringLiteral("0"), 1, 0);
            applied(serial, QStringLiteral("2"), QString::fromLatin1(c.fixed), 0, 7);
        }
        if (c.mabna >= 0) {
            definition(QStringLiteral("3"), QStringLiteral("ارزش افزوده"), QStringLiteral("9"), 1, 1);
            db().exec(QStringLiteral("UPDATE sale_add_menus SET mabna = ? WHERE serial = '3'"), {c.mabna});
            applied(serial, QStringLiteral("3"), QStringLiteral("0"), 0, 7);
        }
        sale_return_view* v = open_return(serial);
        ASSERT_NE(v, nullptr) << c.name;
        EXPECT_EQ(v->sums.sum_quantity->text(), QStringLiteral("15.0")) << c.name;
        EXPECT_EQ(v->sums.SUM_AMOUNT->text(), QStringLiteral("20,000")) << c.name;
        EXPECT_EQ(v->sums.sum_takhfif->text(), QStringLiteral("500")) << c.name;
        EXPECT_EQ(cell(v->SSDBGrid3, 0, "amount"), QString::fromLatin1(c.deduction)) << c.name;
        if (c.tax) {
            // The tax is applied last and stands in the last row, whose index depends on how many
            // additions the case has. In the half case the cell shows 904, yet the final total
            // follows 904.5: with 904 it would be exactly 18,454 and not 18,455.
            EXPECT_EQ(cell(v->SSDBGrid3, v->SSDBGrid3->data_row_count() - 1, "amount"), QString::fromLatin1(c.tax))
                << c.name;
        }
        EXPECT_EQ(v->sums.sum_sayer->text(), QString::fromLatin1(c.sayer)) << c.name;
        // A negative sum of the additions is red; the final total, positive in each case, is blue.
        EXPECT_EQ(v->sums.sum_sayer->palette().color(QPalette::WindowText),
                  c.sayer_blue ? QColor(0, 0, 255) : QColor(255, 0, 0))
            << c.name;
        EXPECT_EQ(v->sums.sum_final->text(), QString::fromLatin1(c.final_total)) << c.name;
        EXPECT_EQ(v->sums.sum_final->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << c.name;
        unload_all_forms();
    }
    // Nothing of it is stored.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sale_sanad_add_menus WHERE amount <> 0 AND serial <> '2'")), 0);
}

// With no additions the sum box is empty and red, and the final total is 20,000 - 500 = 19,500.
// The rule added below gives 20 a unit for S; if it counted, the ten units would take off another
// 200.
TEST_F(sale_return_view_test, without_additions_the_final_total_is_the_amounts_less_the_discounts) {
    two_lines(50);
    // A discount rule for the part plays no part in a return.
    db().exec(QStringLiteral("INSERT INTO sale_takhfif (company, batel, part, person, person_sale, quantity1, quantity2, "
                             "money1, money2, date1, date2, fee, darsad, ") +
              db::identifier(QStringLiteral("date")) +
              QStringLiteral(", serial) VALUES (1, 0, 'S', '', '', 0, 0, 0, 0, '    /  /  ', '    /  /  ', 20, 0, "
                             "'1403/01/01', 1)"));
    sale_return_view* v = open_return(50);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->sums.sum_sayer->text(), QString());
    EXPECT_EQ(v->sums.sum_sayer->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(v->sums.sum_takhfif->text(), QStringLiteral("500"));
    EXPECT_EQ(v->sums.sum_final->text(), QStringLiteral("19,500"));
}

// Typing into a line works out its other figures at once, while the totals wait until the focus
// leaves the grid. The steps build on each other, so their order matters.
TEST_F(sale_return_view_test, the_line_grid_works_amounts_without_price_rules_and_the_totals_follow_on_leaving) {
    two_lines(60);
    sales_return(61, 7, {{1, QStringLiteral("Z"), QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("0")}});
    // A price rule for the part is never asked.
    db().exec(QStringLiteral("INSERT INTO sale_price (company, batel, part, person, person_sale, quantity1, quantity2, "
                             "date1, date2, fee, ") +
              db::identifier(QStringLiteral("date")) +
              QStringLiteral(", serial) VALUES (1, 0, 'S', '', '', 0, 0, '    /  /  ', '    /  /  ', 777, "
                             "'1403/01/01', 1)"));
    sale_return_view* v = open_return(60);
    ASSERT_NE(v, nullptr);
    ui::item_grid* g = v->SSDBGRID1;
    activate(v);
    // 3 × 1,000 = 3,000, by the line's own price. At the rule's 777 the amount would be 2,331.
    ASSERT_TRUE(test_support::type_cell_keys(g, 0, column(g, "quantity"), QStringLiteral("3")));
    EXPECT_EQ(cell(g, 0, "amount"), QStringLiteral("3,000"));
    EXPECT_EQ(cell(g, 0, "fee"), QStringLiteral("1,000"));
    EXPECT_EQ(v->sums.SUM_AMOUNT->text(), QStringLiteral("20,000"));  // until the focus leaves the grid
    leave_grid(v);
    // 3,000 from the edited line and 10,000 from the other make 13,000, and the quantities make 3
    // + 5 = 8. The discount of 500 stays, so the final total is 12,500.
    EXPECT_EQ(v->sums.SUM_AMOUNT->text(), QStringLiteral("13,000"));
    EXPECT_EQ(v->sums.sum_quantity->text(), QStringLiteral("8.0"));
    EXPECT_EQ(v->sums.sum_final->text(), QStringLiteral("12,500"));

    // Each row reads: line, field typed into, text, field checked, expected text. The line starts
    // with quantity 5 and keeps what each step leaves. Amounts round half to even, so 2.5 × 1
    // gives 2 and 3.5 × 1 gives 4. An amount typed in works back to the price: 1,000 / 3.5 =
    // 285.71. With quantity 0 there is nothing to divide by, so the price stays.
    test_support::type_cases(g, {
                                    {1, "fee", "1", "amount", "5"},
                                    {1, "quantity", "2.5", "amount", "2"},
                                    {1, "quantity", "3.5", "amount", "4"},
                                    {1, "amount", "1000", "fee", "285.71"},
                                    {1, "quantity", "0", "amount", ""},
                                    {1, "amount", "70", "fee", "285.71"},  // a quantity of 0 leaves the price
                                });
    // A letter in the quantity beeps and is not entered; the description takes it.
    const int before = beeps;
    // The digit typed before the letter is kept, so the cell ends as 7 and one beep is counted.
    ASSERT_TRUE(test_support::type_cell_keys(g, 0, column(g, "quantity"), QStringLiteral("7a")));
    EXPECT_EQ(beeps, before + 1);
    EXPECT_EQ(cell(g, 0, "quantity"), QStringLiteral("7"));
    ASSERT_TRUE(test_support::type_cell_keys(g, 0, column(g, "description"), QStringLiteral("a%")));
    EXPECT_EQ(beeps, before + 1);
    EXPECT_EQ(cell(g, 0, "description"), QStringLiteral("a%"));
    // Nothing is stored.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT quantity FROM sale_book_radif WHERE serial = 60 AND radif = 1")).toInt(),
              -10);
}

// A return counts as found only with the right kind and at least one line below zero. Otherwise
// the viewer reports the number and still opens, with empty or zero fields and no way to save a
// reply.
TEST_F(sale_return_view_test, a_missing_return_says_so_and_shows_the_empty_screen) {
    struct missing_case {
        const char* name;
        int kind;           // of a document of serial 31, none when 0
        const char* quantity;
    };
    // The invoice has a negative line, so it is the kind that rules it out. The last case has a
    // header of kind 7, but its line has quantity 0.
    const missing_case cases[] = {
        {"no document", 0, nullptr}, {"an invoice", 1, "-2"}, {"no line below zero", 7, "0"}};
    for (const missing_case& c : cases) {
        // Each case uses serial 31, so the rows of the case before would otherwise be found again.
        db().exec(QStringLiteral("DELETE FROM sale_book"));
        db().exec(QStringLiteral("DELETE FROM sale_book_radif"));
        if (c.kind != 0)
            sales_return(31, c.kind, {{1, QStringLiteral("P1"), QString::fromLatin1(c.quantity), QStringLiteral("1"),
                                       QStringLiteral("-1")}});
        // Messages pile up over the cases. Without this, the message of an earlier case would
        // satisfy the check for a later one.
        shown.clear();
        sale_return_view* v = open_return(31);
        ASSERT_NE(v, nullptr) << c.name;
        EXPECT_TRUE(shown.contains(QStringLiteral("msg_box|") + QStringLiteral(" شماره سند ") + QStringLiteral(" 31") +
                                   QStringLiteral(" وجود ندارد ")))
            << c.name;
        EXPECT_EQ(v->mserial->text(), QStringLiteral("0")) << c.name;
        EXPECT_FALSE(v->mserial->isEnabled()) << c.name;
        EXPECT_EQ(v->MPISH_PAR->text(), QStringLiteral("0")) << c.name;
        EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("    /  /  ")) << c.name;
        EXPECT_FALSE(v->old_year->isChecked()) << c.name;
        EXPECT_EQ(v->SSDBGRID1->data_row_count(), 0) << c.name;
        EXPECT_TRUE(v->SSDBGRID1->isEnabled()) << c.name;
        EXPECT_EQ(v->sums.sum_final->text(), QString()) << c.name;
        EXPECT_FALSE(v->reply.m_save->isEnabled()) << c.name;
        unload_all_forms();
    }
}

// The button needs both the number and the type of the stored document. Number 125 exists first as
// an issue, type 2, and is refused; once a receipt, type 1, has the same number, the receipt
// viewer opens on it.
TEST_F(sale_return_view_test, the_receipt_button_opens_the_store_receipt_of_the_return) {
    sales_return(71, 7, {{1, QStringLiteral("P1"), QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("-1")}}, 125);
    store_document(2, 125, {QStringLiteral("1")});
    sale_return_view* v = open_return(71);
    ASSERT_NE(v, nullptr);
    // An issue of that number is no receipt.
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    // The last recorded message is compared, since the click has just produced it.
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" اين شماره سند وجود ندارد "));
    store_document(1, 125, {QStringLiteral("1")});
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    auto* receipt = startup::loaded_form_as<viewers::stock::stock_viewer>(QStringLiteral("stock_resid_view"));
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->mserial->text(), QStringLiteral("125"));
}

// Goes the other way: the receipt viewer's button leads back to the return.
TEST_F(sale_return_view_test, the_store_receipt_of_a_return_opens_the_return) {
    sales_return(33, 5, {{1, QStringLiteral("P1"), QStringLiteral("-2"), QStringLiteral("5"), QStringLiteral("-10")}},
                 126);
    store_document(1, 126, {QStringLiteral("2")});
    // Links receipt 126 to document 33. This must be done before the receipt is opened, so that
    // the form has the link to follow.
    db().exec(QStringLiteral("UPDATE stock_book SET kharid_forosh = 33, no_kharid_forosh = 1 WHERE serial = 126"));
    startup::to_show().resid_to_show = 126;
    startup::show_form(QStringLiteral("stock_resid_view"));
    auto* receipt = startup::loaded_form_as<viewers::stock::stock_viewer>(QStringLiteral("stock_resid_view"));
    ASSERT_NE(receipt, nullptr);
    QTest::mouseClick(receipt->SSCommand1, Qt::LeftButton);
    sale_return_view* v = startup::loaded_form_as<sale_return_view>(form);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mserial->text(), QStringLiteral("33"));
    // The receipt's row holds the number 33 but not the kind 5. The ticked box shows that the
    // return was opened as the kind stored in sale_book.
    EXPECT_TRUE(v->old_year->isChecked());
    EXPECT_EQ(cell(v->SSDBGRID1, 0, "quantity"), QStringLiteral("2"));
}

// The return holds a tracking number, not the serial of the voucher. The two differ here, 12 and
// 7, so that a search by the wrong column could not pass.
TEST_F(sale_return_view_test, the_voucher_button_finds_the_voucher_by_its_tracking_number) {
    sales_return(72, 7, {{1, QStringLiteral("P1"), QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("-1")}});
    // The helper writes hasab as 0, which the screen shows as empty, so the number is set
    // afterwards and before the form opens.
    db().exec(QStringLiteral("UPDATE sale_book SET hasab = 12 WHERE serial = 72"));
    db().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, paygir, company, date, final, station, copy) "
                             "VALUES (7, 12, 1, '1403/01/20', '1', 'عمومي', 1)"));
    db().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, company, radif, debit, credit, explain) "
                             "VALUES (7, 1, 1, 10, 0, 'برگشت')"));
    sale_return_view* v = open_return(72);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->MHASAB->text(), QStringLiteral("12"));
    QTest::mouseClick(v->SSCommand4, Qt::LeftButton);
    auto* voucher = startup::loaded_form_as<viewers::accounting::voucher_viewer>(QStringLiteral("hasab_sanad_view"));
    ASSERT_NE(voucher, nullptr);
    EXPECT_EQ(voucher->mserial->text(), QStringLiteral("7"));
}

}  // namespace sale_return_view_cases
