/*
 * Opens the cash payment view on a seeded payment and compares its boxes, grids, review marks, log
 * rows and reply with what was stored. The payment is reached in two ways: through the cartable,
 * which brings the referral and its reply page along, or directly by number. Each test starts from
 * the rows that SetUp inserts, and some change them before opening, because the view has to find
 * the changed values when it loads.
 */
#include "cash_view_fixture.h"

#include "platform/db/connection.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "viewers/cash/nagad_sanad_pay_nagad_view.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

using viewers::cash::nagad_sanad_pay_nagad_view;

namespace {

const QString cash_payment_form = QStringLiteral("nagad_sanad_pay_nagad_view");

// Seeds one payment, number 8, with its bank, center and projeh rows, three settled invoices and a
// referral. The codes 7, C1 and J1 in the payment must match those rows, since the view is
// expected to show their names and not the codes.
class cash_payment_view_test : public cash_view_test {
protected:
    void SetUp() override {
        // The base goes first, because the inserts that follow already use its database.
        cash_view_test::SetUp();
        db().exec(QStringLiteral("INSERT INTO nagad_bank (serial, bank, no_hasab, company) VALUES (7, 'بانك ملت', 1, 1)"));
        db().exec(QStringLiteral("INSERT INTO center (center_code, center_name, company) VALUES ('C1', 'توليد', 1)"));
        db().exec(QStringLiteral("INSERT INTO projeh (projeh_code, projeh_name, company) VALUES ('J1', 'سوله', 1)"));
        // Several values are chosen for their display: babat has spaces around it to be trimmed,
        // hasab and the dollar amounts are zero, and control_red is set while control_green is
        // left out.
        db().exec(QStringLiteral("INSERT INTO nagad_sanad (serial, no_sanad, company, date, person, bank, center, "
                                 "projeh, money_pay, money_res, dollar_pay, dollar_change, no_dollar, babat, barg, fish, "
                                 "daftar, hasab, control_red, ") +
                  db::identifier(QStringLiteral("no")) +
                  QStringLiteral(", final, radif) VALUES (8, 2, 1, '1403/01/20', 'P1', 7, 'C1', 'J1', 2500000, 0, 0, 0, "
                                 "'دلار', ' كرايه ', 3, 'F-1', 4, 0, 1, 'نقد', '1', 0)"));
        // The values are forosh, kharid, amount, year flag and return flag. The first row names
        // both sides, the second neither and the third only a purchase, so one sales row and two
        // purchase rows are expected.
        const QVariantList invoices[] = {
            {QStringLiteral("F5"), QStringLiteral("21"), 1200, -1, 0},
            {QString(), QString(), 300, 0, 0},
            {QString(), QStringLiteral("22"), 400, 0, -1},
        };
        for (const QVariantList& r : invoices)
            db().exec(QStringLiteral("INSERT INTO nagad_sanad_factor (serial, no_sanad, forosh, kharid, amount, ") +
                          db::identifier(QStringLiteral("year")) +
                          QStringLiteral(", no_kharid_forosh, company) VALUES (8, 2, ?, ?, ?, ?, ?, 1)"),
                      r);
        refer(15, 8, 41);
    }
    // The member pointer names the field that carries a payment's number to the form, so the
    // shared helper can serve other cash forms with their own fields.
    nagad_sanad_pay_nagad_view* open_payment(qint64 number) {
        return open_number<nagad_sanad_pay_nagad_view>(cash_payment_form, &startup::records_to_show::pay_nagad_to_show,
                                                       number);
    }
    // Reads the year flag and then the return flag as one text: "x-" is a row with only the year
    // flag ticked. Both cells must exist, since the items are used without a null check.
    static QString ticks(const ui::item_grid* g, int row) {
        QString out;
        for (int c : {2, 3})
            out += g->item(row, c)->checkState() == Qt::Checked ? u'x' : u'-';
        return out;
    }
};

TEST_F(cash_payment_view_test, a_payment_referred_to_the_user_opens_from_the_cartable_in_full) {
    auto* v = open_from_cartable<nagad_sanad_pay_nagad_view>(cash_payment_form);
    ASSERT_NE(v, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral(" اسناد پرداخت نقدي & نقدينگي "));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("8"));
    EXPECT_EQ(v->mdate->date_text(), QStringLiteral("1403/01/20"));
    EXPECT_EQ(v->person_list->text(), QStringLiteral("رضايي علي"));
    EXPECT_EQ(v->mbabat->text(), QStringLiteral("كرايه"));
    EXPECT_EQ(v->mmoney_pay->text(), QStringLiteral("2,500,000"));
    EXPECT_EQ(v->bank_list->text(), QStringLiteral("بانك ملت"));
    EXPECT_EQ(v->center_list->text(), QStringLiteral("توليد"));
    EXPECT_EQ(v->projeh_list->text(), QStringLiteral("سوله"));
    // Zero shows differently by box: no voucher and a zero rate leave theirs empty, while the
    // currency amount shows 0.0.
    EXPECT_EQ(v->list_hasab_sanad->text(), QString());
    EXPECT_EQ(v->mDOLLAR_pay->text(), QStringLiteral("0.0"));
    EXPECT_EQ(v->mdollar_change->text(), QString());
    EXPECT_EQ(v->mNO_DOLLAR->text(), QStringLiteral("دلار"));
    EXPECT_EQ(v->mdaftar->text(), QStringLiteral("4"));
    EXPECT_TRUE(v->final->isEnabled());

    // The row naming both invoices is in both grids, the row naming none in
    // neither; amounts grouped, the flags ticked.
    ui::item_grid* sales = v->SSDBGrid4;
    ui::item_grid* purchases = v->SSDBGrid5;
    ASSERT_EQ(sales->data_row_count(), 1);
    EXPECT_EQ(sales->cell(0, 0), QStringLiteral("F5"));
    EXPECT_EQ(sales->cell(0, 1), QStringLiteral("1,200"));
    // F5 is stored with year -1 and return 0, hence "x-"; invoice 22 has them the other way round
    // and gives "-x" below.
    EXPECT_EQ(ticks(sales, 0), QStringLiteral("x-"));
    ASSERT_EQ(purchases->data_row_count(), 2);
    EXPECT_EQ(purchases->cell(0, 0), QStringLiteral("21"));
    EXPECT_EQ(purchases->cell(1, 0), QStringLiteral("22"));
    EXPECT_EQ(ticks(purchases, 1), QStringLiteral("-x"));

    // Opening from the cartable writes one view entry. Its text has two spaces before the number,
    // one from each part, and a leading space; the notice sent on answering has neither.
    EXPECT_EQ(log_rows("dabir_carbar_control", QStringLiteral("رويت")),
              QStringList{QStringLiteral(" سند پرداخت نقدي به شماره سريال ") + QStringLiteral(" 8") +
                          QStringLiteral(" ارجاع شده از ") + QStringLiteral("A")});
    click_tab(v->SSTab2, v->SSTab2->count() - 1);  // the reply page, made as it is first shown
    EXPECT_TRUE(v->reply.m_save->isEnabled());
    ASSERT_EQ(v->history.SSDBGrid_auto->data_row_count(), 1);

    // The review marks show the stored values and cannot be changed.
    activate(v);
    EXPECT_TRUE(v->mcontrol_red->isChecked());
    for (QCheckBox* mark : {v->mcontrol_red, v->mcontrol_green}) {
        EXPECT_FALSE(mark->isEnabled());
        click_check(mark);
    }
    // Red was stored as 1 and green as 0, so a click that got through would flip one of them. The
    // counts that follow check that nothing reached the payment row or the review log either.
    EXPECT_TRUE(v->mcontrol_red->isChecked());
    EXPECT_FALSE(v->mcontrol_green->isChecked());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_sanad WHERE control_red = 1 AND control_green = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_carbar_control")), 0);
}

TEST_F(cash_payment_view_test, answering_sends_the_payment_notice_and_closes) {
    auto* v = open_from_cartable<nagad_sanad_pay_nagad_view>(cash_payment_form);
    ASSERT_NE(v, nullptr);
    // Answering closes the view, so v must not be used after this call.
    answer_referral(v, true);
    EXPECT_FALSE(is_open(cash_payment_form));
    EXPECT_EQ(sent_notice(), QStringLiteral("سند پرداخت نقدي به شماره سريال ") + QStringLiteral("8") + QStringLiteral(" پاسخ داده شد "));
    EXPECT_EQ(log_rows("dabir_carbar_control", QStringLiteral("پاسخ")),
              QStringList{QStringLiteral(" سند پرداخت نقدي به شماره سريال ") + QStringLiteral(" 8") +
                          QStringLiteral(" ارسال شده از ") + QStringLiteral("A")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ok FROM dabir_auto_arja")).toInt(), 1);
}

// The currency kind is free text that may hold a number: "0" empties the box, "12000" is grouped
// to 12,000, and a word stays as it is.
TEST_F(cash_payment_view_test, zero_figures_show_empty_boxes_and_a_currency_kind_that_is_a_number_is_grouped) {
    struct row {
        const char* no_dollar;
        const char* shown;
    } rows[] = {{"0", ""}, {"12000", "12,000"}, {"يورو", "يورو"}};
    for (const row& r : rows) {
        // Without a WHERE clause this changes every payment, which is enough here because the test
        // opens just the seeded one.
        db().exec(QStringLiteral("UPDATE nagad_sanad SET money_pay = 0, dollar_change = 0, hasab = 51, no_dollar = ?"),
                  {QString::fromUtf8(r.no_dollar)});
        nagad_sanad_pay_nagad_view* v = open_payment(8);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->mNO_DOLLAR->text(), QString::fromUtf8(r.shown)) << r.no_dollar;
        EXPECT_EQ(v->mmoney_pay->text(), QString());
        EXPECT_EQ(v->mdollar_change->text(), QString());
        EXPECT_EQ(v->list_hasab_sanad->text(), QStringLiteral("51"));
        // The view must be gone before the next pass. One that is still open would be brought
        // forward with its old values, and the updated row would not be read.
        QTest::keyClick(v->mserial, Qt::Key_Escape);
        ASSERT_FALSE(is_open(cash_payment_form));
    }
}

// No payment 99 is seeded, so the view reports the number, then still opens with serial 0 and a
// blank date mask. Its boxes are disabled apart from mbarg, and no view is logged.
TEST_F(cash_payment_view_test, a_missing_payment_shows_the_empty_view_keeping_the_sheet_number_box) {
    nagad_sanad_pay_nagad_view* v = open_payment(99);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(shown.contains(QStringLiteral("msg_box|") + QStringLiteral(" شماره سند ") + QStringLiteral("99") +
                               QStringLiteral(" وجود ندارد ")));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("0"));
    EXPECT_EQ(v->mdate->date_text(), QStringLiteral("    /  /  "));
    // The list type is spelled out because the elements are pointers to different widget classes,
    // from which no common type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{v->final, v->mmoney_pay, v->mdaftar, v->mfish, v->bank_list,
                                                       v->SSDBGrid4, v->mcontrol_green})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(v->mbarg->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")), 0);
}

}  // namespace
