/*
 * Checks the texts that the three kinds of sales document use when a referral is viewed and
 * answered. A minimal viewer carries just the reply side, so the logging and the answering run
 * without any real sales view. For each kind the test seeds a pending item, opens the viewer on
 * it, refuses the document and then reads the log, the sender's inbox and the referral row.
 */
#include "proforma/proforma_fixture.h"

#include "platform/db/connection.h"
#include "viewers/kit/viewer_frame.h"
#include "viewers/proforma/sales_referrals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace viewers::proforma;

namespace {

// A viewer of the row's kind showing document 31: the referral side alone.
class row_viewer : public viewers::viewer_frame {
public:
    // The reply controls are built before finish_load, so they exist when the load settles whether
    // the referral can be answered.
    explicit row_viewer(const viewers::viewer_row& row) : viewer_frame(nullptr, row, browse::prompts::standard()) {
        auto* tabs = new QTabWidget(this);
        reply.build(tabs, *this);
        finish_load(31);
    }

protected:
    // Has to agree with the number given to finish_load above, since the log and the notices are
    // expected to name 31.
    qint64 shown_number() const override { return 31; }
};

class sales_referrals_test : public proforma_test {};

TEST_F(sales_referrals_test, each_sales_document_logs_notifies_and_answers_with_its_own_texts) {
    struct row {
        sales_document which;
        int kind;
        QString viewed, notice, answered;
    };
    // The texts differ in small ways that matter, because the queries compare them exactly. The
    // customer request's notice lacks the leading space of its log texts, and the return's notice
    // and answer carry a word that its viewing text does not.
    const row rows[] = {
        {sales_document::pro_forma, 27, QStringLiteral(" پيش فاکتور فروش به شماره سريال "),
         QStringLiteral(" پيش فاکتور فروش به شماره سريال "), QStringLiteral(" پيش فاکتور فروش به شماره سريال ")},
        {sales_document::customer_request, 26, QStringLiteral(" درخواست خريد مشتري به شماره سريال "),
         QStringLiteral("درخواست خريد مشتري به شماره سريال "), QStringLiteral(" درخواست خريد مشتري به شماره سريال ")},
        {sales_document::sales_return, 25, QStringLiteral(" مرجوع فروش به شماره سريال "),
         QStringLiteral("فاکتور مرجوعي فروش به شماره سريال "), QStringLiteral(" فاکتور مرجوعي فروش به شماره سريال ")},
    };
    qint64 inbox = 40;
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        inbox += 10;  // clear of the reply notices the answers number
        pending_item(r.kind, 31, inbox);
        cartable_on(0, inbox);
        const viewers::viewer_row kit_row = sales_viewer_row(r.which);
        EXPECT_EQ(kit_row.referral_kind, r.kind);
        // The answer may destroy the viewer, so a guarded pointer holds it and turns null when
        // that happens.
        QPointer<row_viewer> v = new row_viewer(kit_row);
        // The stored text ends in a space and " 31" begins with one, so the log has two spaces
        // before the number. The notice below adds a plain "31" and has one.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ? AND attach = ?"),
                        {QStringLiteral("رويت"), r.viewed + QStringLiteral(" 31") + QStringLiteral(" ارجاع شده از ") +
                                                     QStringLiteral("A")}),
                  1);
        ASSERT_TRUE(v->reply.m_save->isEnabled());
        QTest::mouseClick(v->reply.not_ok, Qt::LeftButton);
        QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE girandeh = 'A' AND aghdam = ?"),
                        {r.notice + QStringLiteral("31") + QStringLiteral(" پاسخ داده شد ")}),
                  1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ? AND attach = ?"),
                        {QStringLiteral("پاسخ"), r.answered + QStringLiteral(" 31") + QStringLiteral(" ارسال شده از ") +
                                                     QStringLiteral("A")}),
                  1);
        // Refusing stores ok = 0 together with a fixed reply text, though nothing was typed.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE ") +
                            db::identifier(QStringLiteral("no")) + QStringLiteral(" = ? AND ok = 0 AND pasokh = ?"),
                        {r.kind, QStringLiteral("عدم تاييد سند")}),
                  1);
        // Runs any deferred deletion first. After that the pointer is either null, which delete
        // ignores, or a viewer that is still alive and has to be freed here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete v.data();
    }
}

}  // namespace
