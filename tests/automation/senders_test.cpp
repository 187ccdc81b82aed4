#include "automation/messaging/email_form.h"
#include "automation/messaging/fax_form.h"
#include "automation/messaging/messaging_area.h"
#include "automation/messaging/sender_tables.h"
#include "automation/messaging/sms_form.h"
#include "platform/db/connection.h"
#include "platform/messaging/messaging_settings.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/ensure_schema.h"
#include "startup/installation.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/fake_outside.h"
#include "support/login_tables.h"
#include "support/progress_cancel.h"
#include "support/recorded_prompts.h"
#include "support/test_db.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QProgressDialog>
#include <QTcpServer>
#include <QTimer>
#include <memory>

namespace {

using namespace automation;
using messaging::list_kind;

class automation_senders : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        test_support::make_login_tables(conn(), declare_messaging_tables);
        auto& s = startup::login_state_mut();
        s.active_company = 1;
        s.user_serial = 12;
        s.active_user_name = QStringLiteral("كاربر");
        s.login_date = calendar::server_date(conn());
        s.export_place_folder = QDir(folder()).filePath(QStringLiteral("export"));
        startup::installation_folder() = folder();
    }
    void TearDown() override {
        startup::reset_login_state();
        startup::installation_folder().clear();
        db_test::TearDown();
    }
    qint64 count(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toLongLong(); }
    void three_partners(list_kind kind, const QString& a, const QString& c) {
        messaging::write_handover(conn(), kind,
                                  {{"2", QStringLiteral("شرکت ب"), a}, {"1", QStringLiteral("شرکت الف"), c},
                                   {"3", QStringLiteral("شرکت ج"), QString()}});
    }
    static void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
    // Presses `send` of `form` and, once the bar captioned `caption` stands,
    // a key on its cancel button: whether the bar took it.
    static bool send_cancelled_from_the_bar(QWidget* form, QPushButton* send, const QString& caption) {
        bool cancelled = false;
        QObject test_scope;  // the timer goes with the send
        test_support::press_cancel_when_shown(form, &test_scope, caption, cancelled);
        QTest::mouseClick(send, Qt::LeftButton);
        return cancelled;
    }

    test_support::recorded_prompts said;
};

TEST_F(automation_senders, sms_lists_the_handed_over_partners_and_refuses_an_empty_list_or_no_transport) {
    three_partners(list_kind::sms, QStringLiteral("0912"), QStringLiteral("0935"));
    auto f = std::make_unique<sms_form>(&conn(), said.prompts());
    ASSERT_EQ(f->SSDBGrid1->data_row_count(), 2);
    EXPECT_EQ(f->SSDBGrid1->data_rows()[0], (QStringList{QString(), "0935", QStringLiteral("شرکت الف"), "1"}));
    EXPECT_EQ(f->SSDBGrid1->data_rows()[1], (QStringList{QString(), "0912", QStringLiteral("شرکت ب"), "2"}));
    EXPECT_EQ(f->mParameter->text(), QStringLiteral("COM3, 9600"));
    QTest::mouseClick(f->m_calc, Qt::LeftButton);
    EXPECT_EQ(said.notices, QStringList{sms_no_transport_notice});
    f->SSDBGrid1->clear_rows();
    said.clear();
    QTest::mouseClick(f->m_calc, Qt::LeftButton);
    EXPECT_EQ(said.notices, QStringList{sms_empty_list_notice});
    // A new company got its settings row.
    EXPECT_EQ(count("SELECT count(*) FROM sms_setup WHERE company = 1"), 1);
}

TEST_F(automation_senders, sms_by_modem_logs_each_row_with_one_stamp_and_a_refusal_stops_the_run) {
    three_partners(list_kind::sms, QStringLiteral("0912"), QStringLiteral("0935"));
    test_support::fake_modem modem;
    auto f = std::make_unique<sms_form>(&conn(), said.prompts());
    f->msubject->setText(QStringLiteral("سلام"));
    QTest::mouseClick(f->SSCommand2, Qt::LeftButton);
    EXPECT_EQ(f->SSDBGrid1->cell(1, 0), QStringLiteral("سلام"));
    f->mport->setText(modem.port());
    QTest::mouseClick(f->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(said.short_notices.last(), port_opened_notice);
    choose(f->mselect_sms, QStringLiteral("Gsm روش دوم"));
    said.clear();
    QTest::mouseClick(f->m_calc, Qt::LeftButton);
    EXPECT_EQ(said.short_notices, QStringList{sms_done_notice});
    const QByteArray heard = modem.heard();
    EXPECT_TRUE(heard.startsWith("AT+CMGF=1\r\n"));
    EXPECT_EQ(heard.count("AT+CMGS="), 2);
    EXPECT_EQ(heard.count('\x1A'), 2);
    EXPECT_EQ(count("SELECT count(*) FROM sms_carbar_control"), 2);
    EXPECT_EQ(count("SELECT count(DISTINCT datetime) FROM sms_carbar_control"), 1);
    EXPECT_EQ(conn().scalar("SELECT attach FROM sms_carbar_control ORDER BY attach").toString(),
              QStringLiteral(" متن ارسالي : سلام ارسال بشماره : 0912 به شرکت : شرکت ب"));
    EXPECT_EQ(conn().scalar("SELECT amal FROM sms_carbar_control").toString(), sms_action_word);

    modem.refuse_message = 4;  // the second row of the next run
    said.clear();
    QTest::mouseClick(f->m_calc, Qt::LeftButton);
    EXPECT_EQ(said.short_notices, QStringList{sms_failed_notice});
    EXPECT_EQ(count("SELECT count(*) FROM sms_carbar_control"), 3);
}

TEST_F(automation_senders, sms_method_three_writes_the_users_modem_program_file) {
    three_partners(list_kind::sms, QStringLiteral("0912"), QStringLiteral("0935"));
    auto f = std::make_unique<sms_form>(&conn(), said.prompts());
    choose(f->mselect_sms, QStringLiteral("Gsm روش سوم"));
    QTest::mouseClick(f->m_calc, Qt::LeftButton);
    const QString path = QDir(startup::login_state().export_place_folder).filePath(QStringLiteral("12_sms.CSV"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(said.short_notices, QStringList{file_word + QDir::toNativeSeparators(path) + sms_file_made_tail});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 3);
    EXPECT_TRUE(text.startsWith(QStringLiteral("\"Name\",\"Mobile\"\r\n\"شرکت الف\",\"'0935\",\"\"")));
    EXPECT_EQ(count("SELECT count(*) FROM sms_carbar_control"), 0);
}

TEST_F(automation_senders, sms_by_gateway_posts_once_per_row_with_the_stored_secret) {
    test_support::fake_gateway gateway;
    messaging::settings_file settings(folder());
    settings.set_gateway_address(gateway.address());
    settings.set_gateway_ca_file(test_support::tls_certificate_file());
    settings.set_secret(QStringLiteral("gateway"), 1, QStringLiteral("pw"));
    three_partners(list_kind::sms, QStringLiteral("0912"), QStringLiteral("0935"));
    auto f = std::make_unique<sms_form>(&conn(), said.prompts());
    EXPECT_TRUE(f->mpassword1->text().isEmpty());
    f->mcarbar1->setText(QStringLiteral("me"));
    choose(f->mselect_sms, QStringLiteral("اينترنت - Persian"));
    QTest::mouseClick(f->m_calc, Qt::LeftButton);
    EXPECT_EQ(said.short_notices, QStringList{sms_done_notice});
    ASSERT_EQ(gateway.requests().size(), 2);
    EXPECT_TRUE(gateway.requests()[0].body.startsWith("username=me&password=pw&to=0935&text="));
    EXPECT_EQ(count("SELECT count(*) FROM sms_carbar_control"), 2);

    // The other services send nothing and log nothing.
    choose(f->mselect_sms, QStringLiteral("اينترنت - ArianSMS"));
    said.clear();
    QTest::mouseClick(f->m_calc, Qt::LeftButton);
    EXPECT_TRUE(said.short_notices.isEmpty());
    EXPECT_EQ(gateway.requests().size(), 2);

    // The close keeps the page and the transport, never the password in the table.
    f->SSTab2->setCurrentIndex(3);
    f->mpassword1->setText(QStringLiteral("new"));
    f->close();
    f.release();
    EXPECT_EQ(count("SELECT no_sms FROM sms_setup WHERE company = 1"), 4);
    EXPECT_EQ(conn().scalar("SELECT select_sms FROM sms_setup WHERE company = 1").toString(),
              QStringLiteral("اينترنت - ArianSMS"));
    EXPECT_EQ(conn().scalar("SELECT password1 FROM sms_setup WHERE company = 1").toString(), QString());
    EXPECT_EQ(messaging::settings_file(folder()).secret(QStringLiteral("gateway"), 1), QStringLiteral("new"));
}

TEST_F(automation_senders, sms_by_gateway_sends_the_boxes_as_typed_the_password_included) {
    test_support::fake_gateway gateway;
    messaging::settings_file settings(folder());
    settings.set_gateway_address(gateway.address());
    settings.set_gateway_ca_file(test_support::tls_certificate_file());
    three_partners(list_kind::sms, QStringLiteral("0912"), QStringLiteral("0935"));
    auto f = std::make_unique<sms_form>(&conn(), said.prompts());
    f->mcarbar1->setText(QStringLiteral(" me "));
    choose(f->mselect_sms, QStringLiteral("اينترنت - Persian"));
    // Nothing stored yet, then a stored secret replaced by a typed one.
    struct step {
        const char* stored;
        const char* typed;
        const char* sent;
    };
    for (const step& s : {step{nullptr, " first ", "password=first&"}, step{"old", "changed", "password=changed&"},
                          step{"kept", "", "password=kept&"}}) {
        if (s.stored)
            settings.set_secret(QStringLiteral("gateway"), 1, QString::fromLatin1(s.stored));
        f->mpassword1->setText(QString::fromLatin1(s.typed));
        const qsizetype before = gateway.requests().size();
        said.clear();
        QTest::mouseClick(f->m_calc, Qt::LeftButton);
        EXPECT_EQ(said.short_notices, QStringList{sms_done_notice}) << s.typed;
        ASSERT_EQ(gateway.requests().size(), before + 2) << s.typed;
        EXPECT_TRUE(gateway.requests()[before].body.startsWith(QByteArray("username=me&") + s.sent))
            << gateway.requests()[before].body.toStdString();
    }
}

TEST_F(automation_senders, an_sms_gateway_that_does_not_answer_leaves_the_window_answering_and_the_send_cancelled) {
    QTcpServer silent;  // takes the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    messaging::settings_file settings(folder());
    settings.set_gateway_address(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
    three_partners(list_kind::sms, QStringLiteral("0912"), QStringLiteral("0935"));
    auto f = std::make_unique<sms_form>(&conn(), said.prompts());
    f->show();
    f->mcarbar1->setText(QStringLiteral("me"));
    choose(f->mselect_sms, QStringLiteral("اينترنت - Persian"));
    // While the gateway is silent the window answers: the bar shows and a
    // key pressed on its cancel button is heard.
    EXPECT_TRUE(send_cancelled_from_the_bar(f.get(), f->m_calc, QStringLiteral("در حال ارسال اس ام اس ...")));
    EXPECT_TRUE(said.short_notices.isEmpty()) << said.short_notices.join(u'\n').toStdString();
    // Not sent: nothing in the log of the messages sent.
    EXPECT_EQ(count("SELECT count(*) FROM sms_carbar_control"), 0);
}

TEST_F(automation_senders, clearing_the_log_keeps_other_companies_and_leaves_one_clearing_row) {
    for (int company : {1, 1, 2})
        conn().exec("INSERT INTO sms_carbar_control (datetime, serial, name, amal, attach, company) "
                    "VALUES ('1400/01/01  10:00:00 ', 1, 'x', 'a', 'b', ?)",
                    {company});
    auto f = std::make_unique<sms_form>(&conn(), said.prompts());
    QTest::mouseClick(f->log->m_delete, Qt::LeftButton);
    EXPECT_EQ(said.short_notices.last(), cleared_notice);
    EXPECT_EQ(count("SELECT count(*) FROM sms_carbar_control WHERE company = 2"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM sms_carbar_control WHERE company = 1"), 1);
    EXPECT_EQ(conn().scalar("SELECT attach FROM sms_carbar_control WHERE company = 1").toString(), clearing_text);
    ASSERT_EQ(f->log->SSDBGrid2->data_row_count(), 1);
    EXPECT_EQ(f->log->SSDBGrid2->cell(0, 0), clearing_text);
    // A typed name that is no user is refused.
    f->log->list_carbar->setEditText(QStringLiteral("هيچکس"));
    EXPECT_FALSE(f->log->check_user_box());
    EXPECT_EQ(said.notices.last(), text_input::invalid_entry_text);
}

TEST_F(automation_senders, a_saved_list_loads_back_and_another_kinds_list_is_refused) {
    three_partners(list_kind::mail, QStringLiteral("b@x.ir"), QStringLiteral("a@x.ir"));
    auto mail = std::make_unique<email_form>(&conn(), said.prompts());
    ASSERT_EQ(mail->SSDBGrid1->data_row_count(), 2);
    QTest::mouseClick(mail->update, Qt::LeftButton);
    const QStringList files = QDir(startup::login_state().export_place_folder).entryList({"email_file*.xml"});
    ASSERT_EQ(files.size(), 1);
    const QString path = QDir(startup::login_state().export_place_folder).filePath(files[0]);
    EXPECT_EQ(said.short_notices.last(), file_word + QDir::toNativeSeparators(path) + saved_word);
    auto again = std::make_unique<email_form>(&conn(), said.prompts());
    EXPECT_EQ(again->SSDBGrid1->data_row_count(), 0);
    again->load_list(path);
    ASSERT_EQ(again->SSDBGrid1->data_row_count(), 2);
    EXPECT_EQ(again->SSDBGrid1->data_rows()[0], (QStringList{"a@x.ir", QStringLiteral("شرکت الف"), QString()}));
    EXPECT_EQ(said.short_notices.last(), moved_notice);
    auto fax = std::make_unique<fax_form>(&conn(), said.prompts());
    fax->load_list(path);
    EXPECT_EQ(said.short_notices.last(), load_failed_notice);
    EXPECT_EQ(fax->SSDBGrid1->data_row_count(), 0);
}

TEST_F(automation_senders, an_email_goes_to_the_list_with_the_typed_cc_and_files) {
    test_support::fake_smtp smtp(true);
    three_partners(list_kind::mail, QStringLiteral("b@x.ir"), QStringLiteral("a@x.ir"));
    auto f = std::make_unique<email_form>(&conn(), said.prompts());
    f->set_ca_file(test_support::tls_certificate_file());
    f->mmail_address->setText(QStringLiteral("me@x.ir"));
    f->muser_name->setText(QStringLiteral("me"));
    f->mpass_word->setText(QStringLiteral("pw"));
    f->mmail_server->setText(QStringLiteral("127.0.0.1"));
    f->mmail_port->setText(QString::number(smtp.port()));
    f->mbody->setPlainText(QStringLiteral("خط اول\nخط دوم"));
    f->mcc_text->setText(QStringLiteral("c@x.ir"));
    QLineEdit* boxes[] = {f->mfile_attach1, f->mfile_attach2, f->mfile_attach3};
    for (int i = 0; i < 3; ++i) {
        QFile file(QDir(folder()).filePath(QStringLiteral("a%1.txt").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        boxes[i]->setText(file.fileName());
    }
    QTest::mouseClick(f->m_calc, Qt::LeftButton);
    EXPECT_EQ(said.notices, QStringList{mail_no_subject_notice});
    f->msubject->setText(QStringLiteral("موضوع"));
    said.clear();
    QTest::mouseClick(f->m_calc, Qt::LeftButton);
    EXPECT_EQ(said.notices, QStringList{mail_sent_notice});
    ASSERT_EQ(smtp.mails().size(), 1);
    const auto m = smtp.mails()[0];
    EXPECT_EQ(m.to.size(), 3);
    EXPECT_TRUE(m.data.contains("To: a@x.ir, b@x.ir"));
    EXPECT_TRUE(m.data.contains("Cc: c@x.ir"));
    EXPECT_EQ(m.data.count("filename="), 3);
    EXPECT_EQ(f->message().html_body,
              QStringLiteral("<html><body><p DIR=\"RTL\">خط اول</p><p DIR=\"RTL\">خط دوم</p></body></html>"));
    f->msent->setChecked(true);
    QTest::mouseClick(f->m_calc1, Qt::LeftButton);
    EXPECT_EQ(f->SSDBGrid2->data_row_count(), 1);
    f->moutbox->setChecked(true);
    QTest::mouseClick(f->m_calc1, Qt::LeftButton);
    EXPECT_EQ(f->SSDBGrid2->data_row_count(), 0);
    // The password never reaches the settings table.
    said.answer = true;
    QTest::mouseClick(f->update1, Qt::LeftButton);
    EXPECT_EQ(said.notices.last(), mail_saved_notice);
    EXPECT_EQ(conn().scalar("SELECT pass_word FROM mail_setup WHERE company = 1").toString(), QString());
    EXPECT_EQ(messaging::settings_file(folder()).secret(QStringLiteral("smtp"), 1), QStringLiteral("pw"));
}

TEST_F(automation_senders, a_mail_server_that_does_not_answer_leaves_the_window_answering_and_the_send_cancelled) {
    QTcpServer silent;  // takes the connection and never greets
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    three_partners(list_kind::mail, QStringLiteral("b@x.ir"), QStringLiteral("a@x.ir"));
    auto f = std::make_unique<email_form>(&conn(), said.prompts());
    f->show();
    f->mmail_address->setText(QStringLiteral("me@x.ir"));
    f->muser_name->setText(QStringLiteral("me"));
    f->mpass_word->setText(QStringLiteral("pw"));
    f->mmail_server->setText(QStringLiteral("127.0.0.1"));
    f->mmail_port->setText(QString::number(silent.serverPort()));
    f->msubject->setText(QStringLiteral("موضوع"));
    // While the server is silent the window answers: the bar shows and a key
    // pressed on its cancel button is heard.
    EXPECT_TRUE(send_cancelled_from_the_bar(f.get(), f->m_calc, QStringLiteral("در حال ارسال ايميل ...")));
    EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(u'\n').toStdString();
    // The user is told it was not sent, and the log lists it with the failed ones.
    EXPECT_EQ(said.short_notices, QStringList{QStringLiteral(" ارسال ايميل لغو شد و ايميل ارسال نشد ")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM mail_carbar_control WHERE sent_status = 'failed'")), 1);
}

// The company's mail server holds a certificate of the installation's own
// authority: listed as smtp_ca in messaging.ini the mail is sent; without it
// the send is refused with the notice and nothing reaches the server.
TEST_F(automation_senders, a_mail_server_of_a_private_authority_is_trusted_through_smtp_ca) {
    QTemporaryDir keys;
    const auto authority = test_support::make_private_authority(keys.path());
    if (!authority)
        GTEST_SKIP() << "no openssl program to make the test's authority";
    test_support::fake_smtp smtp(true, authority->server);
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed);
        // The list the partner card hands over; each opening takes it.
        three_partners(list_kind::mail, QStringLiteral("b@x.ir"), QStringLiteral("a@x.ir"));
        messaging::settings_file(folder()).set_smtp_ca_file(listed ? authority->ca_file : QString());
        auto f = std::make_unique<email_form>(&conn(), said.prompts());
        f->mmail_address->setText(QStringLiteral("me@x.ir"));
        f->muser_name->setText(QStringLiteral("me"));
        f->mpass_word->setText(QStringLiteral("pw"));
        f->mmail_server->setText(QStringLiteral("127.0.0.1"));
        f->mmail_port->setText(QString::number(smtp.port()));
        f->msubject->setText(QStringLiteral("موضوع"));
        f->mbody->setPlainText(QStringLiteral("متن"));
        said.clear();
        said.answer = true;
        QTest::mouseClick(f->m_calc, Qt::LeftButton);
        if (listed) {
            EXPECT_EQ(said.notices, QStringList{mail_sent_notice});
            EXPECT_TRUE(said.short_notices.isEmpty());
        } else {
            EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(said.short_notices, QStringList{mail_failed_notice});
        }
        EXPECT_EQ(smtp.mails().size(), 1);
    }
    // A name without a folder is the installation folder's file.
    messaging::settings_file(folder()).set_smtp_ca_file(QStringLiteral("ca.pem"));
    EXPECT_EQ(messaging::settings_file(folder()).smtp_ca_file(), QDir(folder()).filePath(QStringLiteral("ca.pem")));
}

TEST_F(automation_senders, the_users_own_mail_settings_stand_in_for_the_companys_until_cleared) {
    // The user's two rights rows, and another user's row that stays as it is.
    for (const auto& [serial, radif] : {std::pair{12, 1}, std::pair{12, 2}, std::pair{13, 1}})
        conn().exec(QStringLiteral("INSERT INTO carbar (serial, radif, company, name) VALUES (?, ?, 1, 'u')"), {serial, radif});
    auto f = std::make_unique<email_form>(&conn(), said.prompts());
    f->mdisplay_name->setText(QStringLiteral("شرکت"));
    f->mmail_address->setText(QStringLiteral("co@x.ir"));
    f->muser_name->setText(QStringLiteral("co"));
    f->mpass_word->setText(QStringLiteral("company-pw"));
    f->mmail_server->setText(QStringLiteral("smtp.x.ir"));
    said.answer = true;
    QTest::mouseClick(f->update1, Qt::LeftButton);
    EXPECT_EQ(said.notices.last(), mail_saved_notice);

    // Saved as the user's own: every row of the user, the password as the
    // user's secret only.
    f->mdisplay_name->setText(QStringLiteral("من"));
    f->mmail_address->setText(QStringLiteral("me@x.ir"));
    f->mpass_word->setText(QStringLiteral("my-pw"));
    f->mssl->setChecked(true);
    QTest::mouseClick(f->update2, Qt::LeftButton);
    EXPECT_EQ(said.notices.last(), mail_saved_notice);
    EXPECT_EQ(count("SELECT count(*) FROM carbar WHERE serial = 12 AND mail_address = 'me@x.ir' AND mail_ssl = 1 "
                    "AND mail_server = 'smtp.x.ir' AND mail_pass_word = ''"),
              2);
    EXPECT_EQ(count("SELECT count(*) FROM carbar WHERE serial = 13 AND mail_address = ''"), 1);
    const messaging::settings_file secrets(folder());
    EXPECT_EQ(secrets.secret(QStringLiteral("smtp"), 1), QStringLiteral("company-pw"));
    EXPECT_EQ(secrets.secret(QStringLiteral("smtp_user12"), 1), QStringLiteral("my-pw"));
    EXPECT_EQ(conn().scalar("SELECT mail_address FROM mail_setup WHERE company = 1").toString(), QStringLiteral("co@x.ir"));

    // Opened again, the window shows the user's own; a value too long for
    // its column is refused and changes nothing.
    auto again = std::make_unique<email_form>(&conn(), said.prompts());
    EXPECT_EQ(again->mmail_address->text(), QStringLiteral("me@x.ir"));
    EXPECT_EQ(again->mdisplay_name->text(), QStringLiteral("من"));
    EXPECT_TRUE(again->mssl->isChecked());
    EXPECT_EQ(again->mpass_word->placeholderText(), messaging::secret_set_text);
    again->mfile_attach1->setText(QString(201, QLatin1Char('s')));
    said.clear();
    said.answer = true;
    QTest::mouseClick(again->update2, Qt::LeftButton);
    ASSERT_EQ(said.notices.size(), 1);
    EXPECT_NE(said.notices.last(), mail_saved_notice);
    EXPECT_EQ(count("SELECT count(*) FROM carbar WHERE serial = 12 AND mail_file_attach1 = ''"), 2);

    // Cleared, the user's rows are emptied and the next opening shows the
    // company's settings.
    said.clear();
    said.answer = false;
    QTest::mouseClick(again->mdelete2, Qt::LeftButton);
    EXPECT_EQ(count("SELECT count(*) FROM carbar WHERE serial = 12 AND mail_address = 'me@x.ir'"), 2);
    said.answer = true;
    QTest::mouseClick(again->mdelete2, Qt::LeftButton);
    EXPECT_EQ(said.notices.last(), QStringLiteral(" حذف انجام گرديد "));
    EXPECT_EQ(count("SELECT count(*) FROM carbar WHERE serial = 12 AND mail_display_name = '' AND mail_address = '' "
                    "AND mail_ssl = 0"),
              2);
    EXPECT_EQ(messaging::settings_file(folder()).secret(QStringLiteral("smtp_user12"), 1), QString());
    auto third = std::make_unique<email_form>(&conn(), said.prompts());
    EXPECT_EQ(third->mmail_address->text(), QStringLiteral("co@x.ir"));
    EXPECT_FALSE(third->mssl->isChecked());
}

TEST_F(automation_senders, a_fax_of_twenty_numbers_is_one_job_and_a_failing_one_leaves_no_row) {
    std::vector<messaging::handover_row> partners;
    for (int i = 0; i < 20; ++i)
        partners.push_back({QString::number(i), QStringLiteral("شرکت %1").arg(i, 2, 10, QLatin1Char('0')),
                            QStringLiteral("021880%1,").arg(i, 2, 10, QLatin1Char('0'))});
    messaging::write_handover(conn(), list_kind::fax, partners);
    messaging::settings_file(folder()).set_fax_spool_folder(QDir(folder()).filePath(QStringLiteral("spool")));
    auto f = std::make_unique<fax_form>(&conn(), said.prompts());
    ASSERT_EQ(f->SSDBGrid1->data_row_count(), 20);
    EXPECT_EQ(f->SSDBGrid1->cell(0, 0), QStringLiteral("02188000"));
    f->mfile_attach1->setText(QDir(folder()).filePath(QStringLiteral("missing.tif")));
    QTest::mouseClick(f->m_calc, Qt::LeftButton);
    EXPECT_EQ(said.short_notices, QStringList{fax_failed_notice});
    EXPECT_EQ(count("SELECT count(*) FROM fax_carbar_control"), 0);

    QFile page(QDir(folder()).filePath(QStringLiteral("page.tif")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("page");
    page.close();
    f->mfile_attach1->setText(page.fileName());
    f->mssl->setText(QStringLiteral("9"));
    said.clear();
    QTest::mouseClick(f->m_calc, Qt::LeftButton);
    EXPECT_EQ(said.short_notices, QStringList{fax_done_notice});
    const QStringList jobs = QDir(QDir(folder()).filePath(QStringLiteral("spool"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(jobs.size(), 1);
    QFile list(QDir(QDir(folder()).filePath(QStringLiteral("spool/") + jobs[0])).filePath(QStringLiteral("recipients.txt")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll().count('\n'), 20);
    EXPECT_EQ(count("SELECT count(*) FROM fax_carbar_control"), 20);
    EXPECT_EQ(count("SELECT count(DISTINCT datetime) FROM fax_carbar_control"), 1);
    EXPECT_EQ(conn().scalar("SELECT attach FROM fax_carbar_control ORDER BY attach").toString(),
              QStringLiteral(" ارسال بشماره : 02188000 به شرکت : شرکت 00"));
    QTest::mouseClick(f->log->m_calc1, Qt::LeftButton);
    EXPECT_EQ(f->log->SSDBGrid2->data_row_count(), 20);
    f->close();
    f.release();
    EXPECT_EQ(conn().scalar("SELECT mail_port FROM fax_setup WHERE company = 1").toString(), QStringLiteral("9"));
}

}  // namespace
