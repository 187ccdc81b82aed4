/*
 * Drives the window that turns production cost means into receipt fees through its real widgets,
 * then checks the outcome in the database. Cards and receipts are inserted first, because the
 * window fills its date boxes as it opens. A calculation averages the cards into the grid, and the
 * write then carries those means to the receipt lines, so the two clicks must come in that order.
 * Prompts are not answered by hand: the fixture records them in the notices, questions and errors
 * lists, and takes replies from answers.
 */
#include "production/window_typing.h"

#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "production/cards/card_window.h"
#include "production/area/production_area.h"
#include "production/costing/receipt_valuing.h"
#include "production/costing/windows/set_rial_window.h"
#include "production/settings/tolid_setup.h"
#include "schema/catalogue.h"
#include "startup/forms/show_form.h"

#include <QComboBox>
#include <QPushButton>

using namespace production;

namespace {

// These texts are compared whole with the recorded prompts, so the leading and trailing spaces and
// the dots count too.
const QString no_product = QStringLiteral(" محصولي مشخص نشده است .... ادامه امكان پذير نيست ");
const QString undo_question = QStringLiteral(
    " توجه داشته باشيد عمل فوق غير قابل بازگشت ميباشد در صورت لزوم حتما قبل از تاييد يك فايل پشتيبان از اطلاعات تهيه "
    "نماييد ..... ادامه ");
const QString sure_question = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");

class set_rial_window_test : public sheet_window_test {
protected:
    void SetUp() override {
        // The base setup runs first because the insert relies on conn() and company. Center 101 is
        // the one that put_card writes on its cards.
        sheet_window_test::SetUp();
        conn().exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (?, '101', ?)"),
                    {company, QStringLiteral("مركز يك")});
    }
    std::unique_ptr<tolid_set_rial> open() { return open_window<tolid_set_rial>(); }

    // Only tamam gets a value and the other three cost columns stay 0, so just the first valuation
    // basis can give a mean other than 0. The defaults describe a card that counts: final, not
    // void, in store 002. The quantity is fixed at 10, so these tests can't tell a plain mean from
    // one weighted by quantity.
    void put_card(int serial, const char* part, const char* date, const char* tamam, const char* stock = "002",
                  int final = 1, int batel = 0) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final, batel, "
                                   "stock, center, tamam, tamam_r, tamam_doreh, tamam_doreh_r) "
                                   "VALUES (?, ?, ?, ?, ?, 10, ?, ?, ?, '101', ?, 0, 0, 0)"),
                    {serial, serial, company, QString::fromLatin1(date), QString::fromLatin1(part), final, batel,
                     QString::fromLatin1(stock), db::decimal::from_text(QString::fromLatin1(tamam)).to_variant()});
    }
    // The fee and amount both start at 1 whatever the quantity, so a later 1.00 shows that the
    // line was left alone. The kind goes into no_sanad; 1 is a receipt and 2 an issue, and both
    // may share a serial.
    void put_receipt(int serial, int kind, const char* date, const char* part, const char* quantity, int in_company) {
        conn().exec(QStringLiteral("INSERT INTO stock_book (serial, no_sanad, date, stock, company) VALUES (?, ?, ?, '001', ?)"),
                    {serial, kind, QString::fromLatin1(date), in_company});
        conn().exec(QStringLiteral("INSERT INTO stock_book_radif (serial, no_sanad, part, center, quantity, fee, amount, "
                                   "I_quantity, I_fee, I_amount, company) VALUES (?, ?, ?, '', ?, 1, 1, ?, 1, 1, ?)"),
                    {serial, kind, QString::fromLatin1(part), QString::fromLatin1(quantity),
                     QString::fromLatin1(quantity), in_company});
    }
    // The lookup doesn't filter by company, so a test must not reuse a serial and kind in two
    // companies.
    QString fee_of(int serial, int kind) {
        return db::decimal::from_variant(
                   conn().scalar(QStringLiteral("SELECT fee FROM stock_book_radif WHERE serial = ? AND no_sanad = ?"),
                                 {serial, kind}))
            .to_string(2);
    }
    QString amount_of(int serial) {
        return db::decimal::from_variant(
                   conn().scalar(QStringLiteral("SELECT amount FROM stock_book_radif WHERE serial = ? AND no_sanad = 1"),
                                 {serial}))
            .to_string(2);
    }
    // Empty cells keep their separators: a row starting with "|||" has its first three columns
    // blank.
    static QStringList grid_rows(const tolid_set_rial& w) {
        QStringList out;
        for (const QStringList& r : w.SSDBGrid1->data_rows())
            out << r.join(QLatin1Char('|'));
        return out;
    }
};

TEST_F(set_rial_window_test, without_cards_the_dates_are_empty_and_a_write_stops_at_the_no_product_notice) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ريالي نمودن رسيد انبارها  & توليد"));
    for (ui::date_box* d : {w->MDATE1, w->MDATE2, w->MDATE3, w->MDATE4})
        EXPECT_EQ(d->date_text(), calendar::empty_date);
    EXPECT_EQ(w->mnum_part->text(), QStringLiteral("%"));
    EXPECT_EQ(w->list_rial->count(), 4);
    EXPECT_EQ(w->list_rial->currentText(), valuation_basis_texts()[0]);
    QStringList headings;
    for (int c = 0; c < w->SSDBGrid1->columnCount(); ++c)
        headings << w->SSDBGrid1->horizontalHeaderItem(c)->text();
    // The grid lists the bases in reverse, so the first basis sits in the fourth column, just
    // before the name and the code.
    EXPECT_EQ(headings, (QStringList{valuation_basis_texts()[3], valuation_basis_texts()[2], valuation_basis_texts()[1],
                                     valuation_basis_texts()[0], QStringLiteral("نام محصول"), QStringLiteral("كد محصول")}));

    // Calculating with no cards is silent. The write then stops at its notice before asking either
    // question.
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 0);
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(notices, QStringList{no_product});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// The setting moves only the start of each range; MDATE2 and MDATE4 hold the last date in both
// cases. With 1 the card range is 1402/03/01 to 1402/05/01, and with 2 it shrinks to the single
// day 1402/05/01. Cards and receipts use different months, so a mix-up of the two sources would
// show.
TEST_F(set_rial_window_test, the_date_setting_chooses_the_first_or_the_last_document_date) {
    put_card(1, "P1", "1402/03/01", "10");
    put_card(2, "P1", "1402/05/01", "10");
    put_receipt(1, 1, "1402/04/02", "P1", "1", company);
    put_receipt(2, 1, "1402/06/02", "P1", "1", company);
    struct {
        int date_report;
        const char *first, *receipt_first;
    } cases[] = {{1, "1402/03/01", "1402/04/02"}, {2, "1402/05/01", "1402/06/02"}};
    for (const auto& c : cases) {
        // The old row goes first so that each pass has one setting, and a new window is opened
        // because the dates are read at load.
        conn().exec(QStringLiteral("DELETE FROM tolid_setup"));
        conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, date_report) VALUES (?, ?)"),
                    {company, c.date_report});
        auto w = open();
        EXPECT_EQ(w->MDATE1->date_text(), QString::fromLatin1(c.first)) << c.date_report;
        EXPECT_EQ(w->MDATE2->date_text(), QStringLiteral("1402/05/01"));
        EXPECT_EQ(w->MDATE3->date_text(), QString::fromLatin1(c.receipt_first)) << c.date_report;
        EXPECT_EQ(w->MDATE4->date_text(), QStringLiteral("1402/06/02"));
    }
}

TEST_F(set_rial_window_test, the_means_fill_the_grid_and_a_confirmed_write_sets_the_receipt_fees) {
    put_store(QStringLiteral("002"), QStringLiteral("انبار محصول"));
    put_card(1, "P1", "1402/05/01", "1000");
    put_card(2, "P1", "1402/05/02", "1469.134");
    // Counting even one of the two 9999 cards would lift the P1 mean from 1234.57 to about
    // 4156.04.
    put_card(3, "P1", "1402/05/03", "9999", "002", 0);     // not final
    put_card(4, "P1", "1402/05/03", "9999", "002", 1, 1);  // void
    put_card(5, "P2", "1402/05/03", "0");
    put_card(6, "P3", "1402/05/03", "7", "001");
    // All receipts share one date, so the range loaded into MDATE3 and MDATE4 covers them
    // whichever end the setting picks.
    put_receipt(1, 1, "1402/05/10", "P1", "3", company);
    put_receipt(1, 2, "1402/05/10", "P1", "3", company);  // an issue under the same number
    put_receipt(2, 1, "1402/05/10", "P2", "3", company);
    put_receipt(3, 1, "1402/05/10", "P1", "3", company + 1);

    auto w = open();
    w->MDATE1->set_date_text(QStringLiteral("1402/05/01"));
    QTest::mouseClick(w->SSCommand6, Qt::LeftButton);  // "تا": the to date takes the from date
    EXPECT_EQ(w->MDATE2->date_text(), QStringLiteral("1402/05/01"));
    // The end date is widened again, otherwise the cards of 05/02 and 05/03 would fall outside the
    // range.
    w->MDATE2->set_date_text(QStringLiteral("1402/05/31"));
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    // P1 is (1000 + 1469.134) / 2 = 1234.567, shown as 1,234.57. P2 still gets a row although its
    // mean is 0.
    EXPECT_EQ(grid_rows(*w), (QStringList{QStringLiteral("|||1,234.57|نام P1|P1"), QStringLiteral("|||0|نام P2|P2"),
                                          QStringLiteral("|||7|نام P3|P3")}));
    EXPECT_EQ(w->SSDBGrid1->currentRow(), 0);

    // The product store narrows the cards.
    w->stock_list_tolid->showPopup();
    w->stock_list_tolid->hidePopup();
    const int row = w->stock_list_tolid->findText(QStringLiteral("انبار محصول"));
    ASSERT_GE(row, 0);
    w->stock_list_tolid->setCurrentIndex(row);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    w->stock_list_tolid->activated(row);
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    // P3 drops out because its only card is in store 001.
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 2);

    // Either question refused: nothing changes.
    for (bool first : {false, true}) {
        clear();
        // A refusal of the first question ends the write, so the second is asked only when the
        // first was accepted.
        answers = {first, false};
        QTest::mouseClick(w->m_update, Qt::LeftButton);
        EXPECT_EQ(questions.size(), first ? 2 : 1);
        EXPECT_EQ(fee_of(1, 1), QStringLiteral("1.00"));
    }
    clear();
    // With answers left empty after clear(), both questions count as accepted.
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(questions, (QStringList{undo_question, sure_question}));
    EXPECT_EQ(fee_of(1, 1), QStringLiteral("1234.57"));
    // The amount uses the rounded fee: 3 × 1234.57 = 3703.71, whereas 3 × 1234.567 would give
    // 3703.70.
    EXPECT_EQ(amount_of(1), QStringLiteral("3703.71"));
    EXPECT_EQ(fee_of(1, 2), QStringLiteral("1.00"));  // the issue
    EXPECT_EQ(fee_of(2, 1), QStringLiteral("1.00"));  // a mean of 0 keeps the fee
    EXPECT_EQ(fee_of(3, 1), QStringLiteral("1.00"));  // another company
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(short_notices.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The grid keeps its rows; a basis whose means are all 0 writes nothing.
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 2);
    // The basis changes without a new calculation. The fee must stay at the value just written,
    // neither zeroed nor returned to 1.
    w->list_rial->setCurrentIndex(2);
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(fee_of(1, 1), QStringLiteral("1234.57"));
}

TEST_F(set_rial_window_test, the_basis_takes_no_typed_key_and_a_store_not_in_its_list_is_refused) {
    auto w = open();
    w->list_rial->setFocus();
    QTest::keyClicks(w->list_rial, QStringLiteral("xyz"));
    EXPECT_EQ(w->list_rial->currentIndex(), 0);

    w->stock_list->setFocus();
    w->stock_list->setEditText(QStringLiteral("no such store"));
    // Leaving the box triggers the check of the typed text. Focus may come back only after further
    // events have run, hence the retrying check.
    w->mnum_part->setFocus();
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    QTRY_VERIFY(w->stock_list->hasFocus());
}

TEST_F(set_rial_window_test, writing_needs_the_update_right_at_load_and_at_each_activation) {
    // The right is cleared before opening because the window reads it at load. Calculating stays
    // available without it.
    startup::login_state_mut().right_tolid_updateable = false;
    auto w = open();
    EXPECT_FALSE(w->m_update->isEnabled());
    EXPECT_TRUE(w->m_calc->isEnabled());
    startup::login_state_mut().right_tolid_updateable = true;
    // The window must first lose activation to another one, since activating a window that is
    // already active would bring no new activation event.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_TRUE(w->m_update->isEnabled());
}

TEST_F(set_rial_window_test, the_settings_button_opens_the_window) {
    schema::catalogue c;
    register_production_area(c);
    ASSERT_TRUE(startup::is_registered(QStringLiteral("tolid_set_rial")));
    // The test hands its connection to the settings window directly but passes none to the window
    // behind the button, so a shared one is installed before the click.
    db::install_shared(second_connection());
    tolid_setup setup(&conn(), prompts());
    setup.SSCommand20->click();
    auto* w = startup::loaded_form_as<tolid_set_rial>(QStringLiteral("tolid_set_rial"));
    ASSERT_NE(w, nullptr);
    // The window was opened through the startup registry, so it is closed there too and w must not
    // be used afterwards.
    startup::unload_form(w);
}

}  // namespace
