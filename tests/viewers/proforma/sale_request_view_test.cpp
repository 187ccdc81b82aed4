/*
 * Loads the customer request form against a test database and checks what its boxes, grid, totals
 * and tabs show. Each test seeds its rows first, because the view reads them while loading, and
 * then opens the form either from the cartable's pending list or by a serial placed in the shared
 * startup::to_show() state. Edits are made with simulated keys and clicks, and moving the focus
 * out of the grid is what recalculates the totals. What is typed or recalculated stays in the
 * grid, so the stored lines can still be compared with their seeded values at the end.
 */
#include "proforma/proforma_fixture.h"

#include "platform/db/connection.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/show_form.h"
#include "support/grid_typing.h"
#include "platform/imaging/image_view.h"
#include "viewers/kit/page_tab.h"
#include "viewers/proforma/sale_request_view.h"
#include "viewers/totals/figures.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using viewers::proforma::sale_request_view;

namespace {

const QString form = QStringLiteral("sale_request_view");

class sale_request_view_test : public proforma_test {
protected:
    // The tests fill this by position, so the field order matters: two discounts follow the
    // amount, the company's first. Figures are text, so "1.5" is passed on exactly as written. The
    // carton count comes last with a default of 2, so only a test about cartons has to give it.
    struct request_line {
        int radif;
        QString part, quantity, amount, takhfif_s, takhfif;
        QString carton = QStringLiteral("2");
    };
    // Writes the header and its lines but neither the partners nor the parts they name. A test
    // that wants a line shown must also call part() for its number, as the view drops lines with
    // unknown parts. The buyer is fixed at 101, the fee at 0 and the company at 1; attach and
    // description carry outer blanks so that trimming can be checked.
    void customer_request(qint64 serial, const std::vector<request_line>& lines, const QString& agent = QStringLiteral("102")) {
        db().exec(QStringLiteral("INSERT INTO sale_request (serial, date, person, person_sale, attach, tayid, batel, "
                                 "control_red, control_green, factor, tasvihe1, tasvihe2, tasvihe3, final, company) "
                                 "VALUES (?, '1403/01/09', '101', ?, ' براي بهار ', 1, 0, 1, 0, 0, 'چک', 'فوري', "
                                 "'كارخانه', 1, 1)"),
                  {serial, agent});
        for (const request_line& l : lines)
            db().exec(QStringLiteral("INSERT INTO sale_request_radif (serial, radif, part, quantity, carton, fee, "
                                     "amount, takhfif_s, takhfif, center, projeh, gharar, description, company) "
                                     "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, 'C1', 'J1', 'G1', ' شرح ', 1)"),
                      {serial, l.radif, l.part, l.quantity, l.carton, l.amount, l.takhfif_s, l.takhfif});
    }
    // Registers the number for company 1, the same company customer_request() writes. The name is
    // a fixed word followed by the number, so P1 shows as كالاي P1.
    void part(const QString& number) {
        db().exec(QStringLiteral("INSERT INTO stock_part (company, number, name) VALUES (1, ?, ?)"),
                  {number, QStringLiteral("كالاي ") + number});
    }
    // Gives null once the form is no longer loaded, which is how the tests see that it has closed.
    sale_request_view* view() { return startup::loaded_form_as<sale_request_view>(form); }
    // The serial travels as a double in shared state and has to be set before show_form(), because
    // the request is read during the load. No cartable item is chosen here; a test that needs one
    // selects it beforehand.
    sale_request_view* open_directly(qint64 serial) {
        startup::to_show().sale_request_to_show = double(serial);
        startup::show_form(form);
        return view();
    }
    // Returns the text colour as a #rrggbb name, so expected colours go through QColor::name() as
    // well.
    QString colour_of(QLabel* l) { return l->palette().color(QPalette::WindowText).name(); }
};

// Two of the three seeded lines count: quantity 1.5 + 2 = 3.5, amount 150,000 + 20,000 = 170,000,
// company discount 0 + 500 = 500 and discount 2,500 + 1,000 = 3,500. The final total is 170,000 -
// 500 - 3,500 = 166,000. Counting GONE as well would raise the amount to 1,070,000.
TEST_F(sale_request_view_test, a_referred_request_shows_its_known_lines_in_order_its_totals_and_is_answered) {
    partner(QStringLiteral("101"), QStringLiteral("احمدي"), QStringLiteral("علي"), QStringLiteral("آقاي"));
    partner(QStringLiteral("102"), QStringLiteral("رضايي"), QStringLiteral("حسن"), QString(), 2);
    part(QStringLiteral("P1"));
    part(QStringLiteral("P2"));
    // Seeded as radif 3, 1, 2, so that insertion order cannot pass for the radif order the grid
    // must show.
    customer_request(14, {{3, QStringLiteral("P2"), QStringLiteral("2"), QStringLiteral("20000"),
                           QStringLiteral("500"), QStringLiteral("1000")},
                          {1, QStringLiteral("P1"), QStringLiteral("1.5"), QStringLiteral("150000"),
                           QStringLiteral("0"), QStringLiteral("2500")},
                          // A part the company does not know: neither shown nor counted.
                          {2, QStringLiteral("GONE"), QStringLiteral("9"), QStringLiteral("900000"),
                           QStringLiteral("0"), QStringLiteral("0")}});
    // Inbox item 41 refers request 14. It has to be written before the cartable opens, so that row
    // 0 of the pending list is this item.
    pending_item(26, 14, 41);
    open_cartable();
    run_pending_row(0);
    sale_request_view* v = view();
    ASSERT_NE(v, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("درخواست خريد مشتري & فروش "));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("14"));
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("1403/01/09"));
    EXPECT_EQ(v->mattach->toPlainText(), QStringLiteral("براي بهار"));
    EXPECT_EQ(v->person_list->text(), QStringLiteral("احمدي علي آقاي"));
    EXPECT_EQ(v->mperson.kind, QStringLiteral("1"));
    // Agent 102 has no title, and here the name ends without a trailing blank, unlike in the
    // pro-forma view. Kind 2 comes from the last argument of partner(); 101 was written without it
    // and has kind 1.
    EXPECT_EQ(v->person_sale_list->text(), QStringLiteral("رضايي حسن"));
    EXPECT_EQ(v->mperson_sale.code, QStringLiteral("102"));
    EXPECT_EQ(v->mperson_sale.kind, QStringLiteral("2"));
    EXPECT_TRUE(v->mtayid->isChecked());
    // The tick shows the stored state only; the box is locked against changes.
    EXPECT_FALSE(v->mtayid->isEnabled());
    EXPECT_TRUE(v->mcontrol_red->isChecked());
    EXPECT_EQ(v->mfactor->text(), QStringLiteral("0"));
    EXPECT_EQ(v->mtasvihe2->text(), QStringLiteral("فوري"));
    ui::item_grid* g = v->SSDBGRID1;
    // columnCount() includes hidden columns, so the number does not depend on which ones the
    // settings hide.
    EXPECT_EQ(g->columnCount(), 12);
    // A fatal check, because the cell reads below need both rows to exist.
    ASSERT_EQ(g->data_row_count(), 2);
    EXPECT_EQ(cell(g, 0, "part"), QStringLiteral("P1"));
    EXPECT_EQ(cell(g, 0, "part_name"), QStringLiteral("كالاي P1"));
    EXPECT_EQ(cell(g, 1, "part"), QStringLiteral("P2"));
    EXPECT_EQ(cell(g, 0, "amount"), QStringLiteral("150,000"));
    EXPECT_EQ(cell(g, 0, "description"), QStringLiteral("شرح"));
    EXPECT_EQ(v->sum_quantity->text(), QStringLiteral("3.5"));
    EXPECT_EQ(v->sum_amount->text(), QStringLiteral("170,000"));
    EXPECT_EQ(v->sum_takhfif_s->text(), QStringLiteral("500"));
    EXPECT_EQ(v->sum_takhfif->text(), QStringLiteral("3,500"));
    EXPECT_EQ(v->sum_final->text(), QStringLiteral("166,000"));
    EXPECT_EQ(colour_of(v->sum_final), QColor(0, 0, 255).name());
    // The log text has a blank of its own before the number, on top of the one that ends the
    // phrase, whereas the notice checked after the answer has a single blank there. Both are
    // compared in full, so a change of spacing fails the test.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ? AND attach = ?"),
                    {QStringLiteral("رويت"), QStringLiteral(" درخواست خريد مشتري به شماره سريال ") +
                                                 QStringLiteral(" 14") + QStringLiteral(" ارجاع شده از ") +
                                                 QStringLiteral("A")}),
              1);
    // The order matters as well as the wording, because the answer step below picks the approval
    // page by its index, 4.
    const QStringList lower{QStringLiteral("توضيحات"), QStringLiteral("اطلاعات تکميلي"), QStringLiteral("اطلاعات ثبت"),
                            QStringLiteral("اتوماسيون"), QStringLiteral("تاييد سند")};
    ASSERT_EQ(v->SSTab2->count(), lower.size());
    for (int i = 0; i < lower.size(); ++i)
        EXPECT_EQ(v->SSTab2->tabText(i), lower[i]) << i;
    EXPECT_EQ(v->SSTab1->tabText(1), QStringLiteral(" تصوير "));

    ASSERT_TRUE(v->reply.m_save->isEnabled());
    v->SSTab2->setCurrentIndex(4);
    // The choice is made before saving, since the save stores it: the referral row is expected
    // with ok = 1.
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    // A deferred deletion is carried out by an event loop, and the test body does not return to
    // one. Sending these events by hand lets the closed form go before view() looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view(), nullptr);
    // A, who referred the request, gets exactly one notice of the answer.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE girandeh = 'A' AND aghdam = ?"),
                    {QStringLiteral("درخواست خريد مشتري به شماره سريال ") + QStringLiteral("14") +
                     QStringLiteral(" پاسخ داده شد ")}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE ok = 1 AND daftar_num = 14")), 1);
    // The request is unchanged.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sale_request_radif WHERE serial = 14")), 3);
}

// Three ways to have nothing to show: serial 0, request 14 whose only part is unknown, and request
// 15 which is not stored. Each runs with the cartable on a pending item, so the disabled reply
// comes from the empty display and not from the lack of a referral.
TEST_F(sale_request_view_test, a_missing_request_shows_the_empty_display_without_a_message_and_cannot_be_answered) {
    // Lines of unknown parts only: as if there were no request.
    customer_request(14, {{1, QStringLiteral("GONE"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"),
                           QStringLiteral("0")}});
    pending_item(26, 14, 41);
    pending_item(26, 15, 42);
    // Request 0 opened while the cartable shows the referral of 14.
    for (auto [serial, inbox] : {std::pair<qint64, qint64>{0, 41}, {14, 41}, {15, 42}}) {
        SCOPED_TRACE(serial);
        cartable_on(0, inbox);
        // Counted before opening, so that a message raised by this load is noticed whatever was
        // shown earlier.
        const auto notices = shown.size();
        sale_request_view* v = open_directly(serial);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(shown.size(), notices);
        EXPECT_EQ(v->mserial->text(), QStringLiteral("0"));
        EXPECT_FALSE(v->mserial->isEnabled());
        EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("    /  /  "));
        EXPECT_FALSE(v->mbatel->isEnabled());
        EXPECT_TRUE(v->SSDBGRID1->isEnabled());
        EXPECT_EQ(v->mperson.code, QStringLiteral("0"));
        // With no lines the quantity total still reads 0.0, whereas the money totals below are
        // blank.
        EXPECT_EQ(v->sum_quantity->text(), QStringLiteral("0.0"));
        for (QLabel* l : {v->sum_amount, v->sum_takhfif_s, v->sum_takhfif, v->sum_final})
            EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();
        EXPECT_FALSE(v->reply.m_save->isEnabled());
        // Counts over the whole table, so a view logged in an earlier round would show up here
        // too.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ?"),
                        {QStringLiteral("رويت")}),
                  0);
        // The next serial needs a freshly loaded form, as the request is read during the load.
        unload_all_forms();
    }
}

TEST_F(sale_request_view_test, the_settings_shape_the_grid_over_the_layout_file_and_the_totals_follow_edits) {
    part(QStringLiteral("P1"));
    customer_request(14, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("100"),
                           QStringLiteral("200")}});
    sale_request_view* v = open_directly(14);
    ASSERT_NE(v, nullptr);
    const QString layout = home.path() + QStringLiteral("/sale_request_view.grd");
    // Opening the form is enough to create the layout file.
    ASSERT_TRUE(QFile::exists(layout));
    ui::item_grid* g = v->SSDBGRID1;
    // Captures g by reference, so after each reopening it looks at the new grid as soon as g is
    // reassigned.
    auto hidden = [&g](const char* field) { return g->isColumnHidden(g->column_of(QString::fromLatin1(field))); };
    for (const char* c : {"center", "projeh", "gharar", "takhfif_s"})
        EXPECT_TRUE(hidden(c)) << c;
    // The hidden company discount still counts.
    EXPECT_EQ(v->sum_final->text(), QStringLiteral("700"));
    // Saves the opposite of the settings: the file now says these four columns are visible.
    // Finding them hidden after the reopening shows that the settings have the last word over the
    // layout.
    for (const char* c : {"center", "projeh", "gharar", "takhfif_s"})
        g->setColumnHidden(g->column_of(QString::fromLatin1(c)), false);
    ASSERT_TRUE(g->save_layout(layout));
    unload_all_forms();
    v = open_directly(14);
    g = v->SSDBGRID1;
    for (const char* c : {"center", "projeh", "gharar", "takhfif_s"})
        EXPECT_TRUE(hidden(c)) << c;
    unload_all_forms();
    // An UPDATE needs an existing settings row, so it comes after the form has been opened. A
    // value of 1 shows a column, but for fee_edit_request a 1 locks the price.
    db().exec(QStringLiteral("UPDATE sale_setup SET center = 1, projeh = 1, gharar = 1, takhfif_s = 1, "
                             "fee_edit_request = 1, title_red = 'قرمز'"));
    v = open_directly(14);
    g = v->SSDBGRID1;
    for (const char* c : {"center", "projeh", "gharar", "takhfif_s"})
        EXPECT_FALSE(hidden(c)) << c;
    EXPECT_EQ(v->mcontrol_red->text(), QStringLiteral("قرمز"));
    const int fee = g->column_of(QStringLiteral("fee"));
    EXPECT_FALSE(g->model()->flags(g->model()->index(0, fee)) & Qt::ItemIsEditable);

    // A larger discount typed in: leaving the grid turns the final total
    // red; the company discount is then the rules' (none here).
    activate(v);
    // Typing changes the cell only. The total stays at 1,000 - 100 - 200 = 700 until the focus
    // leaves the grid.
    test_support::type_cell(g, 0, g->column_of(QStringLiteral("takhfif")), QStringLiteral("5000"));
    EXPECT_EQ(v->sum_final->text(), QStringLiteral("700"));
    // The click takes the focus out of the grid and so triggers the recalculation. No rule grants
    // a company discount, so the stored 100 is dropped and the total is 1,000 - 5,000 = -4,000;
    // keeping it would give -4,100.
    QTest::mouseClick(v->mattach, Qt::LeftButton);
    EXPECT_EQ(v->sum_takhfif->text(), QStringLiteral("5,000"));
    EXPECT_EQ(v->sum_takhfif_s->text(), QString());
    EXPECT_EQ(v->sum_final->text(), QStringLiteral("-4,000"));
    EXPECT_EQ(colour_of(v->sum_final), QColor(255, 0, 0).name());
    // Nothing typed is stored.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT takhfif FROM sale_request_radif WHERE serial = 14")).toInt(), 200);
}

// The stored company discount, 1,000, differs from the rule's 1,500, so each total tells which
// source it used: 100,000 - 1,000 = 99,000 at the load and 100,000 - 1,500 = 98,500 after leaving
// the grid.
TEST_F(sale_request_view_test, leaving_the_grid_asks_the_rules_for_the_company_discounts_and_colours_by_sign) {
    part(QStringLiteral("P1"));
    customer_request(14, {{1, QStringLiteral("P1"), QStringLiteral("100"), QStringLiteral("100000"),
                           QStringLiteral("1000"), QStringLiteral("0")}});
    company_discount_rule(QStringLiteral("P1"), QStringLiteral("15"));
    // The rule names the agent, who must be a partner to be asked with.
    partner(QStringLiteral("102"), QStringLiteral("رضايي"), QStringLiteral("حسن"), QString(), 2);
    sale_request_view* v = open_directly(14);
    ASSERT_NE(v, nullptr);
    ui::item_grid* g = v->SSDBGRID1;
    const int takhfif_s = g->column_of(QStringLiteral("takhfif_s"));
    // The load draws the stored figures.
    EXPECT_EQ(cell(g, 0, "takhfif_s"), QStringLiteral("1,000"));
    EXPECT_EQ(v->sum_final->text(), QStringLiteral("99,000"));
    // In and out of the grid without typing: the rule's 100 × 15.
    activate(v);
    // Item views take clicks on their viewport, so the point is the centre of the cell within it.
    // The grid has to gain the focus first, or leaving it would trigger nothing.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
    ASSERT_TRUE(g->hasFocus());
    QTest::mouseClick(v->mattach, Qt::LeftButton);
    EXPECT_EQ(g->cell(0, takhfif_s), QStringLiteral("1,500"));
    EXPECT_EQ(v->sum_takhfif_s->text(), QStringLiteral("1,500"));
    EXPECT_EQ(v->sum_final->text(), QStringLiteral("98,500"));
    EXPECT_EQ(colour_of(v->sum_final), QColor(0, 0, 255).name());
    // A discount typed as a percentage of the amount turns the total negative: red.
    ASSERT_TRUE(test_support::type_cell_keys(g, 0, g->column_of(QStringLiteral("takhfif")), QStringLiteral("200%")));
    // The percentage becomes an amount once the cell is finished, before the focus leaves the
    // grid: 200% of 100,000 is 200,000. The total then becomes 100,000 - 1,500 - 200,000 =
    // -101,500.
    EXPECT_EQ(cell(g, 0, "takhfif"), QStringLiteral("200,000"));
    QTest::mouseClick(v->mattach, Qt::LeftButton);
    EXPECT_EQ(v->sum_final->text(), QStringLiteral("-101,500"));
    EXPECT_EQ(colour_of(v->sum_final), QColor(255, 0, 0).name());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT takhfif_s FROM sale_request_radif WHERE serial = 14")).toInt(), 1000);
}

TEST_F(sale_request_view_test, a_zero_carton_count_shows_empty_at_the_load_as_after_an_edit) {
    part(QStringLiteral("P1"));
    part(QStringLiteral("P2"));
    // The last value of each line replaces the default carton count: 0 for P1 and 3 for P2.
    customer_request(14, {{1, QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("1000"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0")},
                          {2, QStringLiteral("P2"), QStringLiteral("1"), QStringLiteral("500"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("3")}});
    pending_item(26, 14, 41);
    open_cartable();
    run_pending_row(0);
    sale_request_view* v = view();
    ASSERT_NE(v, nullptr);
    ui::item_grid* g = v->SSDBGRID1;
    EXPECT_EQ(cell(g, 0, "carton"), QString());
    EXPECT_EQ(cell(g, 1, "carton"), QStringLiteral("3"));
    // Edited: the first row's quantity, the second row's cartons to 0.
    activate(v);
    // The edited quantity leaves the cartons alone, and the row's update must not bring a 0 back.
    // In the second row the 0 is typed over the 3 and has to show as blank in the same way.
    ASSERT_TRUE(test_support::type_cell_keys(g, 0, g->column_of(QStringLiteral("quantity")), QStringLiteral("4")));
    ASSERT_TRUE(test_support::type_cell_keys(g, 1, g->column_of(QStringLiteral("carton")), QStringLiteral("0")));
    EXPECT_EQ(cell(g, 0, "carton"), QString());
    EXPECT_EQ(cell(g, 1, "carton"), QString());
}

TEST_F(sale_request_view_test, the_request_page_shows_its_lowest_numbered_page_once_the_view_is_active) {
    part(QStringLiteral("P1"));
    customer_request(14, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"),
                           QStringLiteral("0")}});
    // No page 1 is stored, so the lowest is page 2. The images are told apart by width, 12 against
    // 14.
    page(37, 14, 2, png_bytes(Qt::red, 12));
    page(37, 14, 3, png_bytes(Qt::green, 14));
    sale_request_view* v = open_directly(14);
    ASSERT_NE(v, nullptr);
    activate(v);
    v->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(v->pages->ImgEdit1->image().width(), 12);
    // Page 3 is stored as well, yet no button leads to it in this view.
    EXPECT_FALSE(v->pages->picture_next->isVisible());
}

}  // namespace
