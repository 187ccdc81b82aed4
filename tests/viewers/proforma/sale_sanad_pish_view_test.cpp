/*
 * Loads the pro-forma form against a test database and follows it from opening to answering. Tests
 * seed their rows first, then open the form by number or, through open_referred(), from the
 * receiver's pending list; that second route is what gets the view logged and allows an answer.
 * Settings and the saved grid layout take effect at the load, so a test that changes them unloads
 * the form and opens it again. The approval test traces one answer through the referral, the
 * sender's inbox, the log and the row in the cartable.
 */
#include "proforma/proforma_fixture.h"

#include "automation/cartable/payam.h"
#include "platform/db/connection.h"
#include "platform/imaging/image_view.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "support/grid_typing.h"
#include "viewers/kit/page_tab.h"
#include "viewers/proforma/sale_sanad_pish_view.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using viewers::proforma::sale_sanad_pish_view;

namespace {

// Common opening of the log and notice texts. Its outer blanks count: the log adds the number with
// another blank in front, so two stand there, while the notice adds the number directly.
const QString head = QStringLiteral(" پيش فاکتور فروش به شماره سريال ");

class sale_sanad_pish_view_test : public proforma_test {
protected:
    // Pro-forma 9 referred by A to B (item 41), opened from B's pending list.
    sale_sanad_pish_view* open_referred(const QStringList& more_partners = {}) {
        pro_forma(9,
                  {{2, QStringLiteral("P2"), QStringLiteral("2"), QStringLiteral("2000")},
                   {1, QStringLiteral("P1"), QStringLiteral("1.5"), QStringLiteral("1250000"), QStringLiteral("4"),
                    QStringLiteral("C7")}},
                  more_partners);
        pending_item(27, 9, 41);
        open_cartable();
        run_pending_row(0);
        return view();
    }
    // Counts the log rows of one action, such as رويت for a view or پاسخ for an answer.
    int log_rows(const QString& amal) {
        return count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ?"), {amal});
    }
    // The query sets no order, so the result is only clear for an action logged once in the test.
    QString log_attach(const QString& amal) {
        return db().scalar(QStringLiteral("SELECT attach FROM dabir_carbar_control WHERE amal = ?"), {amal}).toString();
    }
    static bool hidden(ui::item_grid* g, const char* field) {
        return g->isColumnHidden(g->column_of(QString::fromLatin1(field)));
    }
};

TEST_F(sale_sanad_pish_view_test, a_referred_pro_forma_shows_its_lines_in_order_its_partners_and_is_logged) {
    partner(QStringLiteral("101"), QStringLiteral("احمدي"), QStringLiteral("علي"), QStringLiteral("آقاي"));
    partner(QStringLiteral("102"), QStringLiteral("رضايي"), QStringLiteral("حسن"), QString(), 2);
    partner(QStringLiteral("103"), QStringLiteral("كريمي"), QStringLiteral("مريم"), QStringLiteral("خانم"));
    partner(QStringLiteral("105"), QStringLiteral("بانك"), QStringLiteral("ملي"), QStringLiteral("شعبه"), 2);
    partner(QStringLiteral("106"), QStringLiteral("صندوق"), QStringLiteral("شرکت"), QString());
    details(9);
    // The second agent, the third as "0", the fourth naming nobody, then the
    // agent's and the buyer's credit places.
    sale_sanad_pish_view* v = open_referred({QStringLiteral("103"), QStringLiteral("0"), QStringLiteral("999"),
                                             QStringLiteral("105"), QStringLiteral("106")});
    ASSERT_NE(v, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("پيش فاكتور فروش & فروش "));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("9"));
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("1403/01/05"));
    EXPECT_EQ(v->mattach->toPlainText(), QStringLiteral("شرح"));
    EXPECT_TRUE(v->mtayid->isChecked());
    EXPECT_EQ(v->mrequest->text(), QString());
    EXPECT_EQ(v->mrequest_stock->text(), QString());
    EXPECT_EQ(v->person_list->text(), QStringLiteral("احمدي علي آقاي"));
    EXPECT_EQ(v->mperson.code, QStringLiteral("101"));
    EXPECT_EQ(v->mperson.kind, QStringLiteral("1"));
    // An empty title leaves the blank before it in place, here and in the buyer's credit place
    // below. The request view shows the same name without that blank.
    EXPECT_EQ(v->person_sale_list->text(), QStringLiteral("رضايي حسن "));
    EXPECT_EQ(v->mperson_sale.kind, QStringLiteral("2"));
    EXPECT_EQ(v->person_sale_list2->text(), QStringLiteral("كريمي مريم خانم"));
    EXPECT_EQ(v->mperson_sale2.code, QStringLiteral("103"));
    // Code "0" counts as no agent and becomes an empty code. The fourth code, 999, matches no
    // stored partner, so its name stays blank.
    EXPECT_EQ(v->person_sale_list3->text(), QString());
    EXPECT_EQ(v->mperson_sale3.code, QString());
    EXPECT_EQ(v->person_sale_list4->text(), QString());
    EXPECT_EQ(v->person_sale_list_atabar->toPlainText(), QStringLiteral("بانك ملي شعبه"));
    EXPECT_EQ(v->mperson_sale_atabar.kind, QStringLiteral("2"));
    EXPECT_EQ(v->person_list_atabar->toPlainText(), QStringLiteral("صندوق شرکت "));
    EXPECT_EQ(v->mcenter_code, QStringLiteral("C9"));

    ui::item_grid* g = v->SSDBGRID1;
    // Hidden columns are included in this number, so it does not change with the settings.
    EXPECT_EQ(g->columnCount(), 17);
    ASSERT_EQ(g->data_row_count(), 2);
    EXPECT_EQ(cell(g, 0, "part"), QStringLiteral("P1"));
    EXPECT_EQ(cell(g, 1, "part"), QStringLiteral("P2"));
    EXPECT_EQ(cell(g, 0, "quantity"), QStringLiteral("1.5"));
    EXPECT_EQ(cell(g, 0, "amount"), QStringLiteral("1,250,000"));
    EXPECT_EQ(cell(g, 0, "carton"), QStringLiteral("4"));
    // A line written without cartons or centre shows blank text instead of a 0 or a default, and a
    // date without a value shows the bare mask with its slashes.
    EXPECT_EQ(cell(g, 1, "carton"), QString());
    EXPECT_EQ(cell(g, 0, "center"), QStringLiteral("C7"));
    EXPECT_EQ(cell(g, 1, "center"), QString());
    EXPECT_EQ(cell(g, 1, "expire_date"), QStringLiteral("    /  /  "));
    // Quantities add up to 1.5 + 2 = 3.5 and amounts to 1,250,000 + 2,000 = 1,252,000.
    EXPECT_EQ(v->sum_quantity->text(), QStringLiteral("3.5"));
    EXPECT_EQ(v->sum_amount->text(), QStringLiteral("1,252,000"));

    EXPECT_EQ(v->mno_pish->text(), QStringLiteral("نقد"));
    EXPECT_EQ(v->mplace_pish->text(), QStringLiteral("انبار"));
    EXPECT_EQ(v->matabar_pish->text(), QStringLiteral("سه ماه"));
    // Shown as plain digits, without the thousands separators that the amounts in the grid have.
    EXPECT_EQ(v->mmoney_pish->text(), QStringLiteral("1500000"));
    EXPECT_EQ(v->mhaml_pish->date_text(), QStringLiteral("1403/02/10"));

    // One opening gives one log row, which also makes the text read next unambiguous.
    EXPECT_EQ(log_rows(QStringLiteral("رويت")), 1);
    EXPECT_EQ(log_attach(QStringLiteral("رويت")),
              head + QStringLiteral(" 9") + QStringLiteral(" ارجاع شده از ") + QStringLiteral("A"));
    EXPECT_TRUE(v->reply.m_save->isEnabled());

    // Captions are compared with their outer blanks. The last one, index 7, is the page the
    // approval test selects.
    const QStringList lower{QStringLiteral("ملاحظات"), QStringLiteral("عوارض"),      QStringLiteral("تكميلي 1"),
                            QStringLiteral("تكميلي 2"), QStringLiteral("ثبت "),     QStringLiteral(" اعتبار"),
                            QStringLiteral("اتوماسيون"), QStringLiteral("تاييد سند")};
    ASSERT_EQ(v->SSTab2->count(), lower.size());
    for (int i = 0; i < lower.size(); ++i)
        EXPECT_EQ(v->SSTab2->tabText(i), lower[i]) << i;
    EXPECT_EQ(v->SSTab1->tabText(1), QStringLiteral("تصوير پيش فاکتور"));
    EXPECT_EQ(v->SSTab1->tabText(2), QStringLiteral("تصوير درخواست "));
}

TEST_F(sale_sanad_pish_view_test, the_link_numbers_show_and_the_chain_and_history_are_of_the_pro_forma) {
    // The last two arguments are the link numbers, expected below as 14 in mrequest and 6 in
    // mrequest_stock. A pro-forma written without them shows both boxes empty.
    pro_forma(9, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}}, {}, 14, 6);
    db().exec(QStringLiteral("UPDATE sale_book SET factor = 'F-77' WHERE serial = 9"));
    // The later referral is written first, so the chain has to be sorted: D's item 39 of the first
    // day comes before C's item 40 of the next. The third row carries number 9 too, but under kind
    // 26, and must not join the chain of a document of kind 27.
    referral_row(27, 9, 40, QStringLiteral("1403/01/02  08:00:00"), QStringLiteral("C"), QStringLiteral("A"),
                 QStringLiteral(" قبول "), 1);
    referral_row(27, 9, 39, QStringLiteral("1403/01/01  08:00:00"), QStringLiteral("D"), QStringLiteral("C"),
                 QStringLiteral("رد"), 0);
    referral_row(26, 9, 38, QStringLiteral("1403/01/01  07:00:00"), QStringLiteral("X"), QStringLiteral("Y"));
    // History rows are matched by kind as well as by number. Both rows carry number 9, but only
    // the one of kind 23, entered by A, is listed.
    for (auto [kind, who] : {std::pair{23, "A"}, std::pair{22, "Z"}})
        db().exec(QStringLiteral("INSERT INTO forosh_sanad_save (no_sanad, sanad, carbar, amal, datetime, company) "
                                 "VALUES (?, 9, ?, 'ثبت', '1403/01/01  09:00:00', 1)"),
                  {kind, QString::fromLatin1(who)});
    sale_sanad_pish_view* v = open_directly(9);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->MFACTOR->text(), QStringLiteral("F-77"));
    EXPECT_EQ(v->mrequest->text(), QStringLiteral("14"));
    EXPECT_EQ(v->mrequest_stock->text(), QStringLiteral("6"));
    ui::item_grid* chain = v->history.SSDBGrid_auto;
    ASSERT_EQ(chain->data_row_count(), 2);
    EXPECT_EQ(chain->cell(0, 0), QStringLiteral("D"));
    // The answer appears in two tick columns: column 7 is ticked for a stored ok of 0, column 6
    // for an ok of 1.
    EXPECT_EQ(chain->item(0, 7)->checkState(), Qt::Checked);
    // Stored with outer blanks and shown without them.
    EXPECT_EQ(chain->cell(1, 3), QStringLiteral("قبول"));
    EXPECT_EQ(chain->item(1, 6)->checkState(), Qt::Checked);
    ASSERT_EQ(v->history.history->data_row_count(), 1);
    EXPECT_EQ(v->history.history->cell(0, 0), QStringLiteral("A"));
    // Opened without the cartable: nothing logged, no answer.
    EXPECT_EQ(log_rows(QStringLiteral("رويت")), 0);
    EXPECT_FALSE(v->reply.m_save->isEnabled());
    // A digit box lets no letter in.
    const int before = beeps;
    // The refused key is seen in two ways: one more beep than just before, and a box that is still
    // empty.
    QTest::keyClick(v->mmoney_pish, Qt::Key_A);
    EXPECT_EQ(beeps, before + 1);
    EXPECT_EQ(v->mmoney_pish->text(), QString());
}

TEST_F(sale_sanad_pish_view_test, a_missing_pro_forma_says_so_and_shows_the_empty_display_without_log_or_answer) {
    // The cartable stands on a referral of number 9, but no such pro-forma is stored. Logging and
    // answering must therefore depend on the document having been found, not on the referral
    // alone.
    pending_item(27, 9, 41);
    cartable_on(0, 41);
    sale_sanad_pish_view* v = open_directly(9);
    ASSERT_NE(v, nullptr);
    // The request view opens empty in silence, whereas this one reports the number it could not
    // find, with the same extra blank before it as in the log.
    EXPECT_TRUE(shown.contains(QStringLiteral("msg_box|") + QStringLiteral(" شماره سند ") + QStringLiteral(" 9") +
                               QStringLiteral(" وجود ندارد ")));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("0"));
    EXPECT_FALSE(v->mserial->isEnabled());
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("    /  /  "));
    EXPECT_FALSE(v->MDATE->isEnabled());
    EXPECT_FALSE(v->final->isEnabled());
    for (QLineEdit* b : {v->mno_pish, v->mdate_pish, v->mplace_pish, v->matabar_pish, v->mmoney_pish}) {
        EXPECT_EQ(b->text(), QString()) << b->objectName().toStdString();
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_EQ(v->mhaml_pish->date_text(), QStringLiteral("    /  /  "));
    // The grid stays enabled while the boxes around it are locked; it simply has no rows.
    EXPECT_TRUE(v->SSDBGRID1->isEnabled());
    EXPECT_EQ(v->SSDBGRID1->data_row_count(), 0);
    EXPECT_EQ(v->mperson.code, QStringLiteral("0"));
    EXPECT_EQ(log_rows(QStringLiteral("رويت")), 0);
    EXPECT_FALSE(v->reply.m_save->isEnabled());
}

TEST_F(sale_sanad_pish_view_test, without_details_the_boxes_are_empty_and_the_shipping_date_is_the_empty_date) {
    pro_forma(9, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}});
    // Another company's details of the same number are not these.
    db().exec(QStringLiteral("INSERT INTO sale_pish_add (serial, no_pish, company) VALUES (9, 'نقد', 2)"));
    sale_sanad_pish_view* v = open_directly(9);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mserial->text(), QStringLiteral("9"));
    // A lookup by number alone would find company 2's row and fill mno_pish with نقد.
    for (QLineEdit* b : {v->mno_pish, v->mdate_pish, v->mplace_pish, v->matabar_pish, v->mmoney_pish})
        EXPECT_EQ(b->text(), QString()) << b->objectName().toStdString();
    EXPECT_EQ(v->mhaml_pish->date_text(), QStringLiteral("    /  /  "));
    // The pro-forma itself was found, so its controls are enabled, in contrast to the display for
    // an unknown number.
    EXPECT_TRUE(v->final->isEnabled());
}

TEST_F(sale_sanad_pish_view_test, the_settings_hide_columns_over_the_layout_file_lock_the_price_and_caption_the_labels) {
    pro_forma(9, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}});
    sale_sanad_pish_view* v = open_directly(9);
    ASSERT_NE(v, nullptr);
    // The row the view made holds the defaults: optional columns hidden, captions empty.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sale_setup WHERE company = 1")), 1);
    EXPECT_EQ(v->mtakmil[0]->text(), QString());
    // This box has a caption even though the settings give none, whereas the mtakmil labels stay
    // blank.
    EXPECT_EQ(v->mcontrol_red->text(), QStringLiteral("کروانت"));
    const QString layout = home.path() + QStringLiteral("/sale_sanad_pish_view.grd");
    ASSERT_TRUE(QFile::exists(layout));
    // Seven columns depend on five settings, because dollar alone switches dollar, no_dollar and
    // dollar_convert. The column takhfif_s has a setting of its own and is checked beside this
    // list.
    const char* optional[] = {"expire_date", "dollar", "no_dollar", "dollar_convert", "gharar", "center", "projeh"};
    ui::item_grid* g = v->SSDBGRID1;
    for (const char* c : optional)
        EXPECT_TRUE(hidden(g, c)) << c;
    EXPECT_TRUE(hidden(g, "takhfif_s"));
    // A layout saved with every column shown.
    for (const char* c : optional)
        g->setColumnHidden(g->column_of(QString::fromLatin1(c)), false);
    g->setColumnHidden(g->column_of(QStringLiteral("takhfif_s")), false);
    // The file now contradicts the settings, which still hide these columns. After the reopening
    // the settings must win.
    ASSERT_TRUE(g->save_layout(layout));
    unload_all_forms();
    // Caption settings count from 1 and the label array from 0: takmil11 goes to mtakmil[0] and
    // takmil71 to mtakmil[6]. For fee_edit_pish a 1 locks the price and a 0 frees it.
    db().exec(QStringLiteral("UPDATE sale_setup SET takmil11 = 'پرداخت', takmil71 = 'ويزيتور', title_green = 'سبز', "
                             "fee_edit_pish = 1"));
    // v and g belong to the unloaded form, so both are taken anew before anything is read from
    // them.
    v = open_directly(9);
    g = v->SSDBGRID1;
    for (const char* c : optional)
        EXPECT_TRUE(hidden(g, c)) << c;
    EXPECT_TRUE(hidden(g, "takhfif_s"));
    // An ordinary column is still visible, so the checks above do not pass merely because
    // everything is hidden.
    EXPECT_FALSE(hidden(g, "part"));
    EXPECT_EQ(v->mtakmil[0]->text(), QStringLiteral("پرداخت"));
    EXPECT_EQ(v->mtakmil[6]->text(), QStringLiteral("ويزيتور"));
    EXPECT_EQ(v->mtakmil[9]->text(), QString());
    EXPECT_EQ(v->mcontrol_green->text(), QStringLiteral("سبز"));
    // The price is locked, the amount is not.
    const int fee = g->column_of(QStringLiteral("fee"));
    const int amount = g->column_of(QStringLiteral("amount"));
    EXPECT_FALSE(g->model()->flags(g->model()->index(0, fee)) & Qt::ItemIsEditable);
    EXPECT_TRUE(g->model()->flags(g->model()->index(0, amount)) & Qt::ItemIsEditable);
    unload_all_forms();
    // Turns the case around: every optional column is switched on and the price lock is taken off.
    db().exec(QStringLiteral("UPDATE sale_setup SET expire_date = 1, dollar = 1, gharar = 1, center = 1, projeh = 1, "
                             "takhfif_s = 1, fee_edit_pish = 0"));
    v = open_directly(9);
    g = v->SSDBGRID1;
    for (const char* c : optional)
        EXPECT_FALSE(hidden(g, c)) << c;
    EXPECT_FALSE(hidden(g, "takhfif_s"));
    // A column brought back must also have its width. The expected value goes through the same
    // conversion as the form's units, so it does not rest on a fixed number of pixels.
    EXPECT_EQ(g->columnWidth(g->column_of(QStringLiteral("gharar"))), ui::twips_to_pixels(2000));
    // fee was looked up on the previous grid, so this relies on the columns having the same
    // indexes at each load.
    EXPECT_TRUE(g->model()->flags(g->model()->index(0, fee)) & Qt::ItemIsEditable);
}

TEST_F(sale_sanad_pish_view_test, approving_answers_the_referral_notifies_the_sender_logs_and_closes) {
    sale_sanad_pish_view* v = open_referred();
    ASSERT_NE(v, nullptr);
    // Index 7 is the approval page, brought forward before its controls are clicked.
    v->SSTab2->setCurrentIndex(7);
    // Neither box ticked: refused, nothing written.
    const int before = answer_rows();
    // A reply is typed so that the lack of a choice between approval and refusal is the only
    // reason left for turning the save down. The form then stays open for another try.
    v->reply.mpasokh->setText(QStringLiteral("متن"));
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") +
                                QStringLiteral(" گزينه تاييد سند و يا عدم تاييد سند بايد انتخاب گردد ") +
                                QStringLiteral("\r\r") + QStringLiteral("  ثبت امكان پذير نيست"));
    EXPECT_EQ(answer_rows(), before);
    ASSERT_NE(view(), nullptr);

    // Ticking ok replaces the typed متن with the standard sentence, and that sentence is what the
    // referral stores and the cartable shows.
    QTest::mouseClick(v->reply.ok, Qt::LeftButton);
    EXPECT_EQ(v->reply.mpasokh->text(), QStringLiteral("سند تاييد شد"));
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    // The closed form goes away by a deferred deletion, which has to be sent by hand because no
    // event loop runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view(), nullptr);

    const db::row_set arja = db().query(QStringLiteral("SELECT pasokh, ok FROM dabir_auto_arja"));
    ASSERT_EQ(arja.record_count(), 1);
    EXPECT_EQ(arja.rows()[0].value(0).toString(), QStringLiteral("سند تاييد شد"));
    EXPECT_EQ(arja.rows()[0].value(1).toInt(), 1);
    // Inbox row 41 is the referral being answered. With it left out, the notice to A is the single
    // row that remains.
    const db::row_set notice =
        db().query(QStringLiteral("SELECT girandeh, aghdam, pasokh FROM dabir_inbox WHERE serial <> 41"));
    ASSERT_EQ(notice.record_count(), 1);
    EXPECT_EQ(notice.rows()[0].value(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(notice.rows()[0].value(1).toString(),
              head + QStringLiteral("9") + QStringLiteral(" پاسخ داده شد "));
    EXPECT_EQ(log_attach(QStringLiteral("پاسخ")),
              head + QStringLiteral(" 9") + QStringLiteral(" ارسال شده از ") + QStringLiteral("A"));
    // The cartable's row shows the reply.
    auto* cartable_window = startup::loaded_form_as<cartable::payam>(QStringLiteral("payam"));
    ASSERT_NE(cartable_window, nullptr);
    const int reply_column = cartable_window->SSDBGrid10->column_of(QStringLiteral("pasokh"));
    EXPECT_EQ(cartable_window->SSDBGrid10->cell(0, reply_column), QStringLiteral("سند تاييد شد"));
}

TEST_F(sale_sanad_pish_view_test, the_request_pages_go_one_by_one_and_stop_at_either_end_or_an_empty_page) {
    pro_forma(9, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}});
    // Widths tell the pages apart: 10, 20 and 30 for those under 27, shown on tab 2, and 5 for the
    // one under 18, shown on tab 1.
    page(27, 9, 1, png_bytes(Qt::red, 10));
    page(27, 9, 2, png_bytes(Qt::green, 20));
    page(27, 9, 3, png_bytes(Qt::blue, 30));
    page(18, 9, 1, png_bytes(Qt::black, 5));
    sale_sanad_pish_view* v = open_directly(9);
    ASSERT_NE(v, nullptr);
    activate(v);
    ASSERT_TRUE(v->viewer_activated());
    v->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(v->pages->ImgEdit1->image().width(), 5);
    v->SSTab1->setCurrentIndex(2);
    // Both picture tabs are of the same class, so the member is called ImgEdit1 in each, and only
    // the object name distinguishes the second image.
    viewers::page_tab* t = v->request_pages;
    EXPECT_EQ(t->ImgEdit1->objectName(), QStringLiteral("ImgEdit2"));
    EXPECT_EQ(t->ImgEdit1->image().width(), 10);
    // The first picture is already shown while the page counter is still 0. The first press of
    // next therefore leads to page 1 and the same picture, the second and third to widths 20 and
    // 30, and the fourth stays on page 3.
    EXPECT_EQ(t->current_page(), 0);
    for (int expected : {10, 20, 30, 30}) {
        QTest::mouseClick(t->picture_next, Qt::LeftButton);
        EXPECT_EQ(t->ImgEdit1->image().width(), expected);
    }
    EXPECT_EQ(t->current_page(), 3);
    QTest::mouseClick(t->picture_pre, Qt::LeftButton);
    QTest::mouseClick(t->picture_pre, Qt::LeftButton);
    EXPECT_EQ(t->current_page(), 1);
    // Page 1 is the lower limit: going back from it does not return to the initial 0.
    QTest::mouseClick(t->picture_pre, Qt::LeftButton);
    EXPECT_EQ(t->current_page(), 1);
    EXPECT_EQ(t->ImgEdit1->image().width(), 10);
    // A page without bytes stops the way forward there.
    db().exec(QStringLiteral("UPDATE pictures SET picture = ? WHERE no_sanad = 27 AND radif = 2"), {QByteArray()});
    // Pressed twice to catch a counter that moves on unseen: if the first press had stepped onto
    // the empty page 2, the second would reach page 3, which still has its picture.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(t->picture_next, Qt::LeftButton);
        EXPECT_EQ(t->current_page(), 1);
        EXPECT_EQ(t->ImgEdit1->image().width(), 10);
    }
}

TEST_F(sale_sanad_pish_view_test, the_passing_boxes_keep_no_focus_the_small_grids_follow_the_zoom_and_esc_closes) {
    pro_forma(9, {{1, QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("10")}});
    // Set before opening, so that the form is built with it. At 25 percent the three small grids
    // are expected to have rows of 250 twips.
    startup::login_state_mut().zoom_percent = 25;
    sale_sanad_pish_view* v = open_directly(9);
    ASSERT_NE(v, nullptr);
    activate(v);
    for (ui::item_grid* g : {v->SSDBGrid3, v->history.history, v->history.SSDBGrid_auto})
        EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), ui::twips_to_pixels(250)) << g->objectName().toStdString();
    // The login state outlives the form, so the zoom is put back to 0 once the heights have been
    // read.
    startup::login_state_mut().zoom_percent = 0;
    const bool ticked = v->mbatel->isChecked();
    // Compared with the state before the click, so the check holds whichever way the box was
    // ticked.
    QTest::mouseClick(v->mbatel, Qt::LeftButton);
    EXPECT_EQ(v->mbatel->isChecked(), ticked);
    // Showing a form that is already loaded gives back the same window and does not read the new
    // number, so 9 stays. This is why the tests call unload_all_forms() before they open it again.
    EXPECT_EQ(open_directly(10), v);
    EXPECT_EQ(v->mserial->text(), QStringLiteral("9"));
    // The key is sent to a box inside the form, yet the whole form closes.
    QTest::keyClick(v->mattach, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view(), nullptr);
}

}  // namespace
