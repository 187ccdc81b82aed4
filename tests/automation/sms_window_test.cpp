#include "automation/messaging/messaging_area.h"
#include "automation/messaging/sms_form.h"
#include "main_window/main_window_fixture.h"
#include "platform/db/connection.h"
#include "platform/messaging/messaging_settings.h"
#include "platform/messaging/recipients.h"
#include "platform/ui/browse/browse_controller.h"
#include "schema/ensure_schema.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "support/fake_outside.h"
#include "support/progress_cancel.h"
#include "support/recorded_prompts.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtGlobal>

namespace {

using namespace automation;
using silence = test_support::fake_modem::silence;

// The warnings Qt gives while it runs, for those of an object used from a
// thread it does not belong to (the modem's port and its notifiers).
QStringList thread_warnings;
QtMessageHandler kept_handler = nullptr;
void keep_thread_warnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String("thread"), Qt::CaseInsensitive))
        thread_warnings << text;
    if (kept_handler)
        kept_handler(type, context, text);
}

// The SMS sender opened inside the logged-in main window as the partner
// cards open it, over two handed-over partners, its questions answered yes
// and its notices recorded in `said`.
class sms_window_test : public main_window_test {
protected:
    void SetUp() override {
        main_window_test::SetUp();
        if (!startup::is_registered(QStringLiteral("sms_form")))
            register_messaging_forms();
        open_window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        schema::catalogue c;
        declare_messaging_tables(c);
        schema::ensure_schema(db::shared(), c);
        kept_prompts_ = browse::prompts::standard();
        browse::set_standard_prompts(said.prompts());
        messaging::write_handover(db::shared(), messaging::list_kind::sms,
                                  {{"2", QStringLiteral("شرکت ب"), "0912"}, {"1", QStringLiteral("شرکت الف"), "0935"}});
        thread_warnings.clear();
        kept_handler = qInstallMessageHandler(keep_thread_warnings);
    }
    void TearDown() override {
        qInstallMessageHandler(kept_handler);
        unload_all_forms();
        browse::set_standard_prompts(kept_prompts_);
        main_window_test::TearDown();
    }
    sms_form* open_sender() {
        startup::show_form(QStringLiteral("sms_form"));
        QCoreApplication::processEvents();
        return startup::loaded_form_as<sms_form>(QStringLiteral("sms_form"));
    }
    qint64 logged() { return db::shared().scalar(QStringLiteral("SELECT count(*) FROM sms_carbar_control")).toLongLong(); }
    // Presses the send button and, once the bar stands, a key on its cancel
    // button: whether the bar took it.
    static bool send_cancelled_from_the_bar(sms_form* f) {
        bool cancelled = false;
        QObject scope;  // the timer goes with the send
        test_support::press_cancel_when_shown(f, &scope, sms_sending_caption, cancelled);
        QTest::mouseClick(f->m_calc, Qt::LeftButton);
        return cancelled;
    }

    test_support::recorded_prompts said;

private:
    browse::prompts kept_prompts_;
};

TEST_F(sms_window_test, a_modem_that_stops_answering_leaves_the_window_answering_and_a_cancel_sends_and_logs_nothing) {
    test_support::fake_modem modem;
    // A device path longer than the settings row's port holds.
    const QString port = home.filePath(QStringLiteral("gsm-modem-line"));
    ASSERT_TRUE(QFile::link(modem.port(), port));
    // Waits so long that only the cancel ends a silent exchange.
    messaging::settings_file(home.path()).set_modem_waits({600000, 600000, 600000});
    sms_form* f = open_sender();
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->mport, Qt::LeftButton);
    QTest::keyClicks(f->mport, port);
    QTest::mouseClick(f->SSCommand1, Qt::LeftButton);
    ASSERT_EQ(said.short_notices, QStringList{port_opened_notice});
    f->mselect_sms->setCurrentIndex(f->mselect_sms->findText(QStringLiteral("Gsm روش دوم")));

    // Where the modem falls silent, and what it last heard before the
    // cancel: the first command; a message's number, then ESC, which takes
    // the modem out of its text prompt; a message's text, then ESC.
    const struct {
        silence where;
        QByteArray heard_last;
    } cases[] = {{silence::always, "AT+CMGF=1\r\n"},
                 {silence::at_prompt, "\"\r\n\x1B"},
                 {silence::at_answer, "\x1A\x1B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard_last.toHex().toStdString());
        modem.silent = c.where;
        said.clear();
        // While the modem is silent the window answers: the bar shows and a
        // key pressed on its cancel button is heard.
        EXPECT_TRUE(send_cancelled_from_the_bar(f));
        EXPECT_TRUE(said.short_notices.isEmpty()) << said.short_notices.join(u'\n').toStdString();
        EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(u'\n').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return modem.heard().endsWith(c.heard_last); }))
            << modem.heard().right(40).toHex().toStdString();
        // Not known to have gone: nothing in the log of the messages sent.
        EXPECT_EQ(logged(), 0);
    }

    // Answering again, the port still open sends each message once and
    // logs each once, under one stamp.
    modem.silent = silence::none;
    said.clear();
    const qsizetype before = modem.heard().size();
    QTest::mouseClick(f->m_calc, Qt::LeftButton);
    EXPECT_EQ(said.short_notices, QStringList{sms_done_notice});
    const QByteArray heard = modem.heard().mid(before);
    EXPECT_TRUE(heard.startsWith("AT+CMGF=1\r\n")) << heard.left(20).toStdString();
    EXPECT_EQ(heard.count("AT+CMGS="), 2);
    EXPECT_EQ(heard.count('\x1A'), 2);
    EXPECT_EQ(logged(), 2);
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT count(DISTINCT attach) FROM sms_carbar_control")).toInt(), 2);
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT count(DISTINCT datetime) FROM sms_carbar_control")).toInt(), 1);
    EXPECT_TRUE(thread_warnings.isEmpty()) << thread_warnings.join(u'\n').toStdString();

    // The close keeps the long device path beside the program, and the
    // window opens on it again.
    f->close();
    EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(u'\n').toStdString();
    unload_all_forms();
    f = open_sender();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->mport->text(), port);
}

}  // namespace
