/*
 * Presses the link buttons of the sales viewers against a seeded database and checks what follows:
 * a notice, another view, or nothing. SetUp stores documents whose links lead somewhere, lead
 * nowhere or are unset, plus near matches that a lookup by the wrong column, kind or company would
 * find. The button constants tie a view, a button and a target together through pointers to
 * members of records_to_show, the shared state that tells a view which document to load. The open
 * helper writes that entry value before showing the form, and a link does the same for its target.
 */
#include "proforma/proforma_fixture.h"

#include "platform/db/connection.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "viewers/kit/viewer_texts.h"
#include "viewers/proforma/sale_request_view.h"
#include "viewers/proforma/sale_sanad_pish_view.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using startup::records_to_show;

namespace {

// Form names as show_form and loaded_form take them. The button constants and the checks share
// these strings, so a link's target is looked up under the name it is opened by.
const QString pro_forma_view = QStringLiteral("sale_sanad_pish_view");
const QString request_view = QStringLiteral("sale_request_view");
const QString return_view = QStringLiteral("sale_return_view");
const QString invoice_view = QStringLiteral("sale_sanad_view");
const QString goods_view = QStringLiteral("stock_request_view");
const QString receipt_view = QStringLiteral("stock_resid_view");
const QString voucher_view = QStringLiteral("hasab_sanad_view");

// Holds the seeding helpers and the two ways the tests reach a view: open, which loads it by entry
// value, and serial_shown, which reads back the document it displays.
class sales_links_test : public proforma_test {
protected:
    // The documents the links name, and the three kinds of sales document
    // that name them.
    void SetUp() override {
        proforma_test::SetUp();
        db().exec(QStringLiteral("INSERT INTO stock_part (company, number, name) VALUES (1, 'P1', 'كالا')"));
        // Pro-forma 40 names request 14, goods request 55 and invoice number
        // "77"; 41 names documents that are not there; 42 names none; 43
        // the invoice number "077", which is not "77".
        const std::vector<line> one{{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("100")}};
        // The last two arguments are the request and the goods request. Requests 15 and 56, named
        // by 41, must stay absent from the seed below: the rows for missing documents depend on
        // it.
        pro_forma(40, one, {}, 14, 55);
        pro_forma(41, one, {}, 15, 56);
        pro_forma(42, one);
        pro_forma(43, one);
        // These updates match on the serial alone, so serials 40 to 43 have to belong to
        // pro-formas and to no other sales document at this point.
        db().exec(QStringLiteral("UPDATE sale_book SET factor = '77' WHERE serial = 40"));
        db().exec(QStringLiteral("UPDATE sale_book SET factor = '88' WHERE serial = 41"));
        db().exec(QStringLiteral("UPDATE sale_book SET factor = '077' WHERE serial = 43"));
        // The invoices are numbered apart from their serials: number "77" is
        // invoice 120, invoice 77 carries another number, and the only
        // invoice numbered "88" is another company's.
        invoice(120, QStringLiteral("77"));
        // A lookup that took the invoice number for a serial would open this one from pro-forma
        // 40, where 120 is expected.
        invoice(77, QStringLiteral("500"));
        // Stored under company 2. A lookup that left the company out would find it for pro-forma
        // 41, whose row expects nothing to open.
        invoice(121, QStringLiteral("88"), 2);
        // Request 14 names pro-forma 40, 16 the serial of an invoice (no
        // pro-forma), 17 none.
        customer_request(14, 40);
        // Serial 120 does exist in sale_book, as kind 1, so the link from request 16 has to test
        // the kind of document as well as the serial.
        customer_request(16, 120);
        customer_request(17, 0);
        request(true, 55, {{1, QStringLiteral("P1"), QStringLiteral("1")}});
        // Return 60 names receipt 125 and the voucher tracked as 12 (serial
        // 7); 61 an issue's number and a voucher serial that tracks another
        // number; 62 neither.
        sales_return(60, 125, 12);
        // Both numbers of return 61 exist in some form: 126 is a store document of the other kind,
        // and 13 is a voucher's serial but not its tracking number. A link that checked less would
        // open them.
        sales_return(61, 126, 13);
        sales_return(62, 0, 0);
        // The first argument is the kind of store document: 1 for a receipt, 2 for an issue.
        store_document(1, 125, {QStringLiteral("1")});
        store_document(2, 126, {QStringLiteral("1")});
        // The serial comes first, the tracking number second. They differ in both vouchers so that
        // a mix-up of the two shows.
        voucher(7, 12);
        voucher(13, 99);
    }
    // Stores an invoice as kind 1 of sale_book, with one line. The factor is the invoice number as
    // text, the value the link from a pro-forma searches by; the serial is what the opened view
    // shows.
    void invoice(qint64 serial, const QString& factor, int company = 1) {
        db().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company, factor, date, final, person, "
                                 "person_sale, stock) VALUES (?, 1, ?, ?, '1403/01/06', 0, '101', '102', 'S1')"),
                  {serial, company, factor});
        sale_line(serial, 1, company);
    }
    // A document is shown with its lines: one each, a return's negative.
    void sale_line(qint64 serial, int kind, int company = 1) {
        // Kind 7, a sales return, gets quantity -1 and amount -100; other kinds get 1 and 100. The
        // fee stays 100 for both.
        const int sign = kind == 7 ? -1 : 1;
        // Serial, kind and company together tie the line to its head, so documents that share a
        // serial keep their lines apart.
        db().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, radif, part, quantity, "
                                 "amount, fee, carton, takhfif, takhfif_s) VALUES (?, ?, ?, 1, 'P1', ?, ?, 100, 0, "
                                 "0, 0)"),
                  {serial, kind, company, sign, sign * 100});
    }
    // Customer requests live in tables of their own, not in sale_book. The factor here is the
    // serial of a pro-forma, with 0 for none, unlike the invoice number that the same column name
    // holds in sale_book.
    void customer_request(qint64 serial, qint64 factor) {
        db().exec(QStringLiteral("INSERT INTO sale_request (serial, date, person, person_sale, tayid, batel, factor, "
                                 "final, company) VALUES (?, '1403/01/04', '101', '102', 1, 0, ?, 0, 1)"),
                  {serial, factor});
        db().exec(QStringLiteral("INSERT INTO sale_request_radif (serial, radif, part, quantity, carton, fee, amount, "
                                 "takhfif_s, takhfif, company) VALUES (?, 1, 'P1', 1, 0, 100, 100, 0, 0, 1)"),
                  {serial});
    }
    // Stores a return as kind 7 with one negative line. The argument sanad_stock is the receipt's
    // number and hasab the voucher's tracking number; 0 leaves a link unset.
    void sales_return(qint64 serial, qint64 sanad_stock, qint64 hasab) {
        db().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company, factor, date, final, person, "
                                 "person_sale, stock, by_pass, sanad_stock, hasab) "
                                 "VALUES (?, 7, 1, '', '1403/01/20', 0, '101', '102', 'S1', 0, ?, ?)"),
                  {serial, sanad_stock, hasab});
        sale_line(serial, 7);
    }
    // Stores a voucher with one line. The links find it by paygir, while its own view shows the
    // serial.
    void voucher(qint64 serial, qint64 paygir) {
        db().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, paygir, company, date, final, station, copy) "
                                 "VALUES (?, ?, 1, '1403/01/20', '1', 'عمومي', 1)"),
                  {serial, paygir});
        db().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, company, radif, debit, credit, explain) "
                                 "VALUES (?, 1, 1, 10, 0, 'برگشت')"),
                  {serial});
    }
    // The view opened as a link or the cartable opens it: its entry value
    // set, then shown.
    QWidget* open(const QString& form, double records_to_show::*entry, qint64 serial) {
        // The pointer to member picks the entry field, so one helper serves all the views here.
        // The value has to be written before show_form, since the view takes its document from it.
        // The entry fields are doubles, hence the conversion.
        startup::to_show().*entry = double(serial);
        startup::show_form(form);
        // The result is null when the form did not load, so callers assert on it before use.
        return startup::loaded_form(form);
    }
    // Finds the serial box by its object name, which lets it read views of different classes. A
    // null form or a missing box gives "(none)", which equals no serial, so the comparison fails
    // with a readable text instead of a crash.
    static QString serial_shown(QWidget* form) {
        auto* box = form ? form->findChild<QLineEdit*>(QStringLiteral("mserial")) : nullptr;
        return box ? box->text() : QStringLiteral("(none)");
    }
};

// One view, one of its link buttons and what the link opens.
struct button {
    QString view;
    // The field the view itself is loaded from; target_entry below is the field the link must
    // fill. They differ in all six constants, so clearing the target's value leaves the view's own
    // untouched.
    double records_to_show::*view_entry;
    const char* name;
    QString target;
    double records_to_show::*target_entry;
};

const button invoice_button{pro_forma_view, &records_to_show::pish_sanad_to_show, "SSCommand20", invoice_view,
                            &records_to_show::sale_sanad_to_show};
const button request_button{pro_forma_view, &records_to_show::pish_sanad_to_show, "SSCommand19", request_view,
                            &records_to_show::sale_request_to_show};
const button goods_button{pro_forma_view, &records_to_show::pish_sanad_to_show, "SSCommand21", goods_view,
                          &records_to_show::stock_request_to_show};
const button pro_forma_button{request_view, &records_to_show::sale_request_to_show, "SSCommand20", pro_forma_view,
                              &records_to_show::pish_sanad_to_show};
// The return view is loaded through sale_sanad_to_show, the same field that serves as the invoice
// view's entry.
const button receipt_button{return_view, &records_to_show::sale_sanad_to_show, "SSCommand1", receipt_view,
                            &records_to_show::resid_to_show};
// The value this link hands on is the voucher's tracking number: return 60 leaves 12 in the entry
// field, and the view then shows serial 7.
const button voucher_button{return_view, &records_to_show::sale_sanad_to_show, "SSCommand4", voucher_view,
                            &records_to_show::hasab_sanad_to_show};

// Runs one click per row on a freshly opened view and checks four results: the notice, the
// target's entry value, whether the target is loaded, and the serial it shows.
TEST_F(sales_links_test, each_button_tests_existence_and_the_right_in_its_order_and_opens_its_document) {
    const QString missing = viewers::texts::no_such_document;
    const QString refused = viewers::texts::no_viewing_right;
    struct row {
        const char* name;
        const button* b;
        qint64 document;  // the document the view shows
        bool right;
        QString notice;   // empty: none
        qint64 value;     // the target's entry value; 0: nothing opens
        QString shown;    // the serial the opened target shows
    };
    // The rows without the right reveal the order of the tests. The request button on 41 reports
    // the missing document, so existence comes first; on 42 no number is set, existence is not
    // tested and the right is refused. The invoice button on 41 reports the refusal, so there the
    // right comes first, and with the right an unknown number is passed over in silence.
    const row rows[] = {
        {"request", &request_button, 40, true, {}, 14, QStringLiteral("14")},
        {"request without the right", &request_button, 40, false, refused, 0, {}},
        {"missing request without the right", &request_button, 41, false, missing, 0, {}},
        {"missing request", &request_button, 41, true, missing, 0, {}},
        {"no request", &request_button, 42, true, {}, 0, {}},
        {"no request without the right", &request_button, 42, false, refused, 0, {}},
        {"goods request", &goods_button, 40, true, {}, 55, QStringLiteral("55")},
        {"goods request without the right", &goods_button, 40, false, refused, 0, {}},
        {"missing goods request without the right", &goods_button, 41, false, missing, 0, {}},
        {"no goods request", &goods_button, 42, true, {}, 0, {}},
        // The invoice by its number, the right first.
        {"invoice", &invoice_button, 40, true, {}, 120, QStringLiteral("120")},
        {"invoice without the right", &invoice_button, 40, false, refused, 0, {}},
        {"invoice number another company's", &invoice_button, 41, true, {}, 0, {}},
        {"invoice number compared as text", &invoice_button, 43, true, {}, 0, {}},
        {"invoice number unknown, without the right", &invoice_button, 41, false, refused, 0, {}},
        {"no invoice", &invoice_button, 42, true, {}, 0, {}},
        {"no invoice without the right", &invoice_button, 42, false, refused, 0, {}},
        {"pro-forma", &pro_forma_button, 14, true, {}, 40, QStringLiteral("40")},
        {"pro-forma without the right", &pro_forma_button, 14, false, refused, 0, {}},
        {"an invoice's serial is no pro-forma", &pro_forma_button, 16, false, missing, 0, {}},
        {"no pro-forma", &pro_forma_button, 17, true, {}, 0, {}},
        {"receipt", &receipt_button, 60, true, {}, 125, QStringLiteral("125")},
        {"receipt without the right", &receipt_button, 60, false, refused, 0, {}},
        {"an issue's number is no receipt", &receipt_button, 61, false, missing, 0, {}},
        {"no receipt", &receipt_button, 62, true, {}, 0, {}},
        // The voucher by its tracking number, not its serial.
        {"voucher", &voucher_button, 60, true, {}, 12, QStringLiteral("7")},
        {"voucher without the right", &voucher_button, 60, false, refused, 0, {}},
        {"a voucher serial is no tracking number", &voucher_button, 61, true, missing, 0, {}},
        {"no voucher without the right", &voucher_button, 62, false, refused, 0, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The right is granted while the view opens and takes the row's value just before the
        // click, so a refusal can come from the button alone.
        startup::login_state_mut().right_amkan_royat = true;
        QWidget* view = open(r.b->view, r.b->view_entry, r.document);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(serial_shown(view), QString::number(r.document));
        auto* pressed = view->findChild<QPushButton*>(QString::fromLatin1(r.b->name));
        ASSERT_NE(pressed, nullptr);
        // The entry values outlive a row. Without this reset, the 14 left by the first row would
        // still stand where a later one expects 0.
        startup::to_show().*r.b->target_entry = 0;
        startup::login_state_mut().right_amkan_royat = r.right;
        // Drops whatever was recorded while the view opened, so the list below holds the click's
        // notices alone.
        shown.clear();
        QTest::mouseClick(pressed, Qt::LeftButton);
        // Comparing whole lists also catches a second notice, or one where none is due.
        EXPECT_EQ(shown, r.notice.isEmpty() ? QStringList{} : QStringList{QStringLiteral("msg_box|") + r.notice});
        // For a refused or missing document this expects 0: the button may not write the entry
        // value until its tests have passed.
        EXPECT_EQ(startup::to_show().*r.b->target_entry, double(r.value));
        QWidget* target = startup::loaded_form(r.b->target);
        if (r.value == 0) {
            EXPECT_EQ(target, nullptr);
        } else {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(serial_shown(target), r.shown);
            // The view with the button stays open behind it.
            EXPECT_EQ(startup::loaded_form(r.b->view), view);
        }
        // The next row relies on this: a target left loaded would fail a row that expects none,
        // and a view left open would keep its old document.
        unload_all_forms();
    }
}

// Hovers over the six link buttons in turn and reads the tip that appears.
TEST_F(sales_links_test, each_link_button_names_the_document_it_opens) {
    struct row {
        const button* b;
        qint64 shown;
        const char* tip;
    };
    const row rows[] = {
        {&invoice_button, 40, "فاكتور فروش"},   {&request_button, 40, "درخواست خريد"},
        {&goods_button, 40, "درخواست کالا"},    {&pro_forma_button, 14, "پيش فاکتور"},
        {&receipt_button, 60, "رسيد انبار"},     {&voucher_button, 60, "سند حسابداري"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.b->name);
        // Views stay open between these rows, so rows that share a view have to name the same
        // document: 40 for the pro-forma view, 60 for the return view.
        QWidget* view = open(r.b->view, r.b->view_entry, r.shown);
        ASSERT_NE(view, nullptr);
        auto* b = view->findChild<QPushButton*>(QString::fromLatin1(r.b->name));
        ASSERT_NE(b, nullptr);
        const QPoint at = b->rect().center();
        // The tooltip event is sent straight to the button, which avoids waiting for the hover
        // delay. It needs the position both in the button's own and in screen coordinates.
        QHelpEvent hover(QEvent::ToolTip, at, b->mapToGlobal(at));
        QApplication::sendEvent(b, &hover);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(r.tip));
        QToolTip::hideText();
    }
    // The button kept out of sight carries its tip too.
    QWidget* view = open(pro_forma_view, &records_to_show::pish_sanad_to_show, 40);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->findChild<QPushButton*>(QStringLiteral("SSCommand2"))->toolTip(), QStringLiteral("دفتر حسابداري"));
}

// Goes from pro-forma 42 to request 14 and on to pro-forma 40 while 42 is still open. The view
// that is already loaded is raised as it stands and does not switch to 40.
TEST_F(sales_links_test, an_open_pro_forma_view_comes_to_the_front_unchanged) {
    using viewers::proforma::sale_request_view;
    using viewers::proforma::sale_sanad_pish_view;
    // Request 14 names pro-forma 40; pro-forma 42 is the one open.
    db().exec(QStringLiteral("UPDATE sale_book SET request = 14 WHERE serial = 42"));
    // The cast relies on the form name matching the class. A null result stays null through it, so
    // the assertion still works.
    auto* pro_forma = static_cast<sale_sanad_pish_view*>(open(pro_forma_view, &records_to_show::pish_sanad_to_show, 42));
    ASSERT_NE(pro_forma, nullptr);
    QTest::mouseClick(pro_forma->SSCommand19, Qt::LeftButton);
    auto* request = startup::loaded_form_as<sale_request_view>(request_view);
    ASSERT_NE(request, nullptr);
    // Confirms the precondition: the request names 40, another document than the open 42.
    EXPECT_EQ(request->mfactor->text(), QStringLiteral("40"));
    ASSERT_NE(window->mdi->activeSubWindow(), nullptr);
    EXPECT_EQ(window->mdi->activeSubWindow()->widget(), request);
    QTest::mouseClick(request->SSCommand20, Qt::LeftButton);
    // The link did hand over 40, so the unchanged view below is not the result of a click that did
    // nothing.
    EXPECT_EQ(startup::to_show().pish_sanad_to_show, 40);
    // The same pointer as before: the form was neither closed nor built anew.
    EXPECT_EQ(startup::loaded_form(pro_forma_view), pro_forma);
    ASSERT_NE(window->mdi->activeSubWindow(), nullptr);
    EXPECT_EQ(window->mdi->activeSubWindow()->widget(), pro_forma);
    EXPECT_EQ(pro_forma->mserial->text(), QStringLiteral("42"));
    EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
