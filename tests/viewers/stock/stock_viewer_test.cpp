/*
 * Opens the stock document viewer the way the program does, with a number left in
 * startup::to_show() followed by startup::show_form, and checks the widgets, database rows and
 * message boxes that result. One class serves two screens: stock_resid_view for receipts and
 * stock_haval_view for issues. The fixture stores receipt 125 and refers it to the user, and the
 * tests add the further rows they need before opening the viewer. A form that is already loaded
 * comes back as it stands, so a test that wants a fresh load has to unload the old one first.
 */
#include "viewer_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/open_item.h"
#include "platform/db/connection.h"
#include "platform/imaging/image_view.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "production/cards/card_view.h"
#include "production/costing/production_tables.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "viewers/kit/page_tab.h"
#include "viewers/kit/viewer_texts.h"
#include "viewers/stock/stock_viewer.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using viewers::stock::stock_viewer;

namespace {

// The tests lean on fixed numbers: receipt 125 has three lines and reaches the user through inbox
// row 41.
class stock_viewer_test : public viewer_test {
protected:
    void SetUp() override {
        viewer_test::SetUp();
        // The quantities add up to 15.5; the 0.5 shows that a fraction survives both in its cell
        // and in the total.
        store_document(1, 125, {QStringLiteral("12"), QStringLiteral("0.5"), QStringLiteral("3")});
        // Three serial entries belong to the first line, the second with an empty outgoing serial.
        // The viewer joins them with semicolons and the empty one has to keep its place, which
        // gives A;;C and not A;C.
        for (auto [entry, out] : {std::pair{1, "A"}, std::pair{2, ""}, std::pair{3, "C"}})
            serial_entry(1, 125, QStringLiteral("L1"), 1, entry, QString::fromLatin1(out));
        // Kind 18 is what the viewer matches with a receipt; an item of kind 19 with the same
        // number is not taken for it.
        refer(18, 125, 41);
    }
    // What the cartable's "رويت فايل" does for its current item.
    stock_viewer* open_from_cartable(int tab = 0) {
        // This has to come first: it publishes the item that the next line dereferences without a
        // check, so inbox row 41 must exist.
        cartable_on(tab, 41);
        cartable::current_item item = *cartable::current().item();
        cartable::open_cartable_item(db(), static_cast<cartable::cartable_tab>(tab), item, {});
        return startup::loaded_form_as<stock_viewer>(QStringLiteral("stock_resid_view"));
    }
    // What another viewer's link does.
    stock_viewer* open_receipt(qint64 number) {
        // The number travels through shared state and not as an argument, so it is set before
        // show_form. When the viewer is already loaded the number has no effect and the old
        // document stays.
        startup::to_show().resid_to_show = double(number);
        startup::show_form(QStringLiteral("stock_resid_view"));
        return startup::loaded_form_as<stock_viewer>(QStringLiteral("stock_resid_view"));
    }
    // The program's card view behind the card button, on the cards' tables.
    void use_card_view() {
        // A second catalogue is brought into the database after the fixture's own. Call this
        // before any statement on tolid_generate and before the card button is expected to open
        // the card view.
        schema::catalogue c;
        production::declare_production_tables(c);
        schema::ensure_schema(db(), c);
        startup::register_form(QStringLiteral("tolid_generate_view"), startup::form_kind::child,
                               [] { return static_cast<QWidget*>(new production::tolid_generate_view()); });
    }
    // The viewer logs one such row when the document it opens is the cartable's current item in a
    // list tab, so 0 means that the opening was not matched with the item.
    int viewed_rows() {
        return count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ?"), {QStringLiteral("رويت")});
    }
};

TEST_F(stock_viewer_test, a_receipt_referred_to_the_user_opens_from_the_pending_list_logged_and_answerable) {
    stock_viewer* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    // A sub window as parent shows that the viewer opened inside the main window's MDI area and
    // not as a window of its own.
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("اسناد وارده & انبارداري "));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("125"));
    ASSERT_EQ(v->SSDBGRID1->data_row_count(), 3);
    const int quantity = v->SSDBGRID1->column_of(QStringLiteral("quantity"));
    EXPECT_EQ(v->SSDBGRID1->cell(0, quantity), QStringLiteral("12"));
    EXPECT_EQ(v->SSDBGRID1->cell(1, quantity), QStringLiteral("0.5"));
    // 12 + 0.5 + 3.
    EXPECT_EQ(v->sum_quantity->text(), QStringLiteral("15.5"));
    EXPECT_EQ(v->Label_person->text(), QStringLiteral("فروشنده"));
    EXPECT_EQ(v->SSDBGRID1->cell(0, v->SSDBGRID1->column_of(QStringLiteral("serial_out"))), QStringLiteral("A;;C"));
    // The joined serials stay in the row although their column is hidden, so the text is read
    // through the grid.
    EXPECT_TRUE(v->SSDBGRID1->isColumnHidden(v->SSDBGRID1->column_of(QStringLiteral("serial_out"))));
    EXPECT_EQ(viewed_rows(), 1);
    // The log text names the document and the sender of the referral, here A; its leading and
    // inner blanks belong to the stored value.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT attach FROM dabir_carbar_control WHERE amal = ?"),
                          {QStringLiteral("رويت")}).toString(),
              QStringLiteral(" رسيد انبار به شماره سريال ") + QStringLiteral("125") + QStringLiteral(" ارجاع شده از ") +
                  QStringLiteral("A"));
    EXPECT_TRUE(v->reply.m_save->isEnabled());
    ASSERT_EQ(v->history.SSDBGrid_auto->data_row_count(), 1);
    EXPECT_EQ(v->history.SSDBGrid_auto->item(0, 6)->checkState(), Qt::Unchecked);
    EXPECT_EQ(v->history.SSDBGrid_auto->item(0, 7)->checkState(), Qt::Unchecked);

    // A second opening only brings it forward, on the receipt it loaded.
    store_document(1, 126, {QStringLiteral("1")});
    EXPECT_EQ(open_receipt(126), v);
    EXPECT_EQ(v->mserial->text(), QStringLiteral("125"));
    EXPECT_EQ(viewed_rows(), 1);

    // Esc closes it; the next opening starts afresh.
    QTest::keyClick(v->mattach, Qt::Key_Escape);
    // The deletion is posted as an event; it is delivered here so that the next lookup finds the
    // form gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(startup::loaded_form(QStringLiteral("stock_resid_view")), nullptr);
    EXPECT_EQ(open_receipt(126)->mserial->text(), QStringLiteral("126"));
}

TEST_F(stock_viewer_test, the_reply_is_offered_only_for_the_referred_receipt_from_a_pending_list) {
    struct row {
        const char* what;
        int tab;         // -1: the cartable closed
        int current_kind;
        bool logged, offered;
    };
    // Logging and answering are decided separately. Logging needs this very receipt as the current
    // item of a list tab; the reply also needs a list of pending items. Tab 3 gives both, as tab 0
    // does in the test above, tabs 1 and 2 log without offering a reply, and tab 6 does neither.
    const row rows[] = {
        {"answered list", 1, 18, true, false},
        {"sent list", 2, 18, true, false},
        {"substitute list", 3, 18, true, true},
        {"cartable closed", -1, 18, false, false},
        {"an issue of the same number current", 0, 19, false, false},
        {"the notebook tab", 6, 18, false, false},
    };
    // Inbox row 42 refers an issue that is also numbered 125, so matching by number alone would
    // fail the kind 19 row.
    refer(19, 125, 42);
    // With an answer stored on row 41, the reply box tells the tabs apart: 1 and 2 show the stored
    // text, while tab 3, where a reply can be written, starts empty.
    db().exec(QStringLiteral("UPDATE dabir_inbox SET pasokh = 'قبلي' WHERE serial = 41"));
    for (const row& r : rows) {
        // Emptied for each row, so that the count covers this opening alone.
        db().exec(QStringLiteral("DELETE FROM dabir_carbar_control"));
        if (r.tab >= 0)
            cartable_on(r.tab, r.current_kind == 18 ? 41 : 42);
        else
            cartable::current().closed();
        stock_viewer* v = open_receipt(125);
        ASSERT_NE(v, nullptr) << r.what;
        EXPECT_EQ(viewed_rows(), r.logged ? 1 : 0) << r.what;
        EXPECT_EQ(v->reply.m_save->isEnabled(), r.offered) << r.what;
        EXPECT_EQ(v->reply.mpasokh->text(), r.tab == 1 || r.tab == 2 ? QStringLiteral("قبلي") : QString()) << r.what;
        // Without this the next open_receipt would get the loaded viewer back, and the checks
        // would read the previous row's state.
        unload_all_forms();
    }
}

TEST_F(stock_viewer_test, a_missing_receipt_says_so_and_shows_the_empty_screen) {
    // The current item stays receipt 125 while 999 is asked for, so neither a log row nor a reply
    // may be taken from the item.
    cartable_on(0, 41);
    stock_viewer* v = open_receipt(999);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(shown.contains(QStringLiteral("msg_box|") + QStringLiteral(" شماره سند ") + QStringLiteral("999") +
                               QStringLiteral(" وجود ندارد ")));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("0"));
    // An empty date still shows the separators of its mask, so the text is not an empty string.
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("    /  /  "));
    EXPECT_EQ(v->sum_quantity->text(), QStringLiteral("0"));
    EXPECT_FALSE(v->final->isEnabled());
    EXPECT_FALSE(v->mserial->isEnabled());
    EXPECT_EQ(v->SSDBGRID1->data_row_count(), 0);
    EXPECT_EQ(viewed_rows(), 0);
    EXPECT_FALSE(v->reply.m_save->isEnabled());
}

TEST_F(stock_viewer_test, the_settings_row_is_made_and_wins_over_the_layout_file) {
    stock_viewer* v = open_receipt(125);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_setup WHERE company = 1")), 1);
    EXPECT_EQ(v->mtakmil[0]->text(), QString());
    const QString layout = home.path() + QStringLiteral("/stock_resid_view.grd");
    // SetUp points layout_report_folder at the home folder, which is why the file appears there
    // after the first opening.
    EXPECT_TRUE(QFile::exists(layout));
    // The index is read once and used again after each reload, so the test relies on the columns
    // keeping their order.
    const int dish = v->SSDBGRID1->column_of(QStringLiteral("dish"));
    EXPECT_TRUE(v->SSDBGRID1->isColumnHidden(dish));
    EXPECT_FALSE(v->SSDBGRID1->isColumnHidden(v->SSDBGRID1->column_of(QStringLiteral("center_name"))));
    // A layout saved with the container columns shown: still hidden where the
    // company's setting says so; their captions are the settings'.
    v->SSDBGRID1->setColumnHidden(dish, false);
    ASSERT_TRUE(v->SSDBGRID1->save_layout(layout));
    unload_all_forms();
    db().exec(QStringLiteral("UPDATE stock_setup SET dish_name = 'ظرف', takmil1 = 'پخش', title_red = 'قرمز'"));
    v = open_receipt(125);
    EXPECT_TRUE(v->SSDBGRID1->isColumnHidden(dish));
    EXPECT_EQ(v->SSDBGRID1->horizontalHeaderItem(dish)->text(), QStringLiteral("ظرف"));
    EXPECT_EQ(v->mtakmil[0]->text(), QStringLiteral("پخش"));
    EXPECT_EQ(v->mcontrol_red->text(), QStringLiteral("قرمز"));
    // The opposite case: the saved layout shows the column and the setting now allows it, so it
    // has to appear.
    db().exec(QStringLiteral("UPDATE stock_setup SET dish = 1"));
    unload_all_forms();
    v = open_receipt(125);
    EXPECT_FALSE(v->SSDBGRID1->isColumnHidden(dish));
}

TEST_F(stock_viewer_test, the_issue_viewer_makes_the_sales_settings_row_and_links_back_to_an_existing_receipt) {
    store_document(2, 300, {QStringLiteral("2")});
    db().exec(QStringLiteral("UPDATE stock_book SET ataf = 777 WHERE no_sanad = 2"));
    startup::to_show().haval_to_show = 300;
    startup::show_form(QStringLiteral("stock_haval_view"));
    auto* issue = startup::loaded_form_as<stock_viewer>(QStringLiteral("stock_haval_view"));
    ASSERT_NE(issue, nullptr);
    EXPECT_EQ(issue->windowTitle(), QStringLiteral("اسناد صادره & انبارداري"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sale_setup WHERE company = 1")), 1);
    EXPECT_EQ(issue->mataf->text(), QStringLiteral("777"));
    // No receipt 777 is stored, so the button has to answer with a message and leave the receipt
    // viewer unloaded.
    QTest::mouseClick(issue->SSCommand8, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + viewers::texts::no_such_document);
    EXPECT_EQ(startup::loaded_form(QStringLiteral("stock_resid_view")), nullptr);
    db().exec(QStringLiteral("UPDATE stock_book SET ataf = 125 WHERE no_sanad = 2"));
    // The stored row and the box both change to 125, so the result does not depend on which of
    // them the button reads.
    issue->mataf->setText(QStringLiteral("125"));
    QTest::mouseClick(issue->SSCommand8, Qt::LeftButton);
    auto* receipt = startup::loaded_form_as<stock_viewer>(QStringLiteral("stock_resid_view"));
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->mserial->text(), QStringLiteral("125"));
}

TEST_F(stock_viewer_test, the_card_and_invoice_buttons_need_the_viewing_right_and_an_existing_document) {
    use_card_view();
    // The receipt points at card 5 and invoice 8 before either is stored, so the first click
    // reports the missing card.
    db().exec(QStringLiteral("UPDATE stock_book SET tolid = 5, kharid_forosh = 8 WHERE serial = 125"));
    stock_viewer* v = open_receipt(125);
    ASSERT_NE(v, nullptr);
    QTest::mouseClick(v->SSCommand4, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" اين شماره کارت توليد وجود ندارد "));
    db().exec(QStringLiteral("INSERT INTO tolid_generate (serial, company) VALUES (5, 1)"));
    // Card 5 exists by now, which leaves the missing right as the reason for the refusal.
    startup::login_state_mut().right_amkan_royat = false;
    QTest::mouseClick(v->SSCommand4, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" رويت سند امكان پذير نيست ") +
                                QStringLiteral("\r\r") + QStringLiteral("براي انجام اين عمل دسترسي لازم را نداريد"));
    // The invoice is stored before the click, so that the refusal comes from the right and not
    // from a missing row.
    db().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company) VALUES (8, 2, 1)"));
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + viewers::texts::no_viewing_right);
    startup::login_state_mut().right_amkan_royat = true;
    QTest::mouseClick(v->SSCommand4, Qt::LeftButton);
    auto* card = startup::loaded_form_as<production::tolid_generate_view>(QStringLiteral("tolid_generate_view"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->mserial->text(), QStringLiteral("5"));
    QTest::mouseClick(v->SSCommand1, Qt::LeftButton);
    // The invoice number is handed on through to_show(), just as open_receipt passes its own.
    EXPECT_EQ(startup::to_show().kharid_sanad_to_show, 8);
    EXPECT_NE(startup::loaded_form(QStringLiteral("kharid_sanad_view")), nullptr);
}

// The issue's card is checked by its serial; the view shows that card even
// where its number differs, and another card carries the serial as its number.
TEST_F(stock_viewer_test, the_issues_card_button_shows_the_card_it_checked_whatever_its_number) {
    use_card_view();
    store_document(2, 300, {QStringLiteral("1")});
    db().exec(QStringLiteral("UPDATE stock_book SET tolid = 5 WHERE serial = 300 AND no_sanad = 2"));
    // The two cards cross their keys: serial 5 has number 7, and serial 9 has number 5. A view
    // that looked up 5 as a number would show the card with quantity 90.
    db().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, date, quantity, company) "
                             "VALUES (5, 7, '1403/01/02', 40, 1)"));
    db().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, date, quantity, company) "
                             "VALUES (9, 5, '1403/01/03', 90, 1)"));
    startup::to_show().haval_to_show = 300;
    startup::show_form(QStringLiteral("stock_haval_view"));
    auto* issue = startup::loaded_form_as<stock_viewer>(QStringLiteral("stock_haval_view"));
    ASSERT_NE(issue, nullptr);
    EXPECT_EQ(issue->mtolid->text(), QStringLiteral("5"));
    QTest::mouseClick(issue->SSCommand4, Qt::LeftButton);
    auto* card = startup::loaded_form_as<production::tolid_generate_view>(QStringLiteral("tolid_generate_view"));
    ASSERT_NE(card, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(card->parentWidget()), nullptr);
    EXPECT_EQ(card->mserial->text(), QStringLiteral("5"));
    EXPECT_EQ(card->mtolid->text(), QStringLiteral("7"));
    EXPECT_EQ(card->MDATE->date_text(), QStringLiteral("1403/01/02"));
    // Its other openers still name a card by its number.
    startup::unload_form(card);
    // The old card has to be gone before the next show_form, which would otherwise bring it
    // forward with serial 5 still on it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    startup::to_show().tolid_to_show = 5;
    startup::show_form(QStringLiteral("tolid_generate_view"));
    card = startup::loaded_form_as<production::tolid_generate_view>(QStringLiteral("tolid_generate_view"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->mserial->text(), QStringLiteral("9"));
    EXPECT_EQ(card->mtolid->text(), QStringLiteral("5"));
    // viewer_test::SetUp clears several of these numbers but not this one, so it is put back by
    // hand.
    startup::to_show().tolid_to_show = 0;
}

TEST_F(stock_viewer_test, the_page_tab_fetches_once_activated_and_shows_the_receipts_own_pages) {
    // The widths tell the pictures apart. The third has the same document number under picture
    // kind 9 and must not turn up among the receipt's pages.
    page(8, 125, 1, png_bytes(Qt::red, 10));
    page(8, 125, 2, png_bytes(Qt::red, 20));
    page(9, 125, 1, png_bytes(Qt::red, 30));
    stock_viewer* v = open_receipt(125);
    ASSERT_NE(v, nullptr);
    // Fetching waits for activation, so this comes before the switch to the page tab.
    activate(v);
    ASSERT_TRUE(v->viewer_activated());
    v->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(v->pages->current_page(), 1);
    EXPECT_EQ(v->pages->ImgEdit1->image().width(), 10);
    QTest::mouseClick(v->pages->picture_next, Qt::LeftButton);
    // This click goes past the last page; the viewer has to stay on page 2.
    QTest::mouseClick(v->pages->picture_next, Qt::LeftButton);
    EXPECT_EQ(v->pages->current_page(), 2);
    EXPECT_EQ(v->pages->ImgEdit1->image().width(), 20);
}

TEST_F(stock_viewer_test, the_receipts_line_grid_totals_on_screen_edits_and_stores_nothing) {
    stock_viewer* v = open_receipt(125);
    ASSERT_NE(v, nullptr);
    ui::item_grid* g = v->SSDBGRID1;
    const int quantity = g->column_of(QStringLiteral("quantity"));
    // The cell is edited through the keyboard, since the total has to follow what a user types and
    // not a value set by code.
    g->setFocus();
    g->setCurrentCell(0, quantity);
    QTest::keyClick(g, Qt::Key_F2);
    QWidget* editor = g->cell_editor();
    ASSERT_NE(editor, nullptr);
    auto* box = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("14"));
    QTest::keyClick(box, Qt::Key_Tab);
    // The cell keeps a trailing point after a whole number, and the total still reads it as 14: 14
    // + 0.5 + 3 = 17.5.
    EXPECT_EQ(g->cell(0, quantity), QStringLiteral("14."));
    EXPECT_EQ(v->sum_quantity->text(), QStringLiteral("17.5"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_book_radif WHERE i_quantity = 14")), 0);
}

}  // namespace
