#include "automation/messaging/email_form.h"

#include "automation/messaging/sender_tables.h"
#include "platform/db/connection.h"
#include "platform/messaging/messaging_settings.h"
#include "platform/text/persian_date.h"
#include "platform/ui/busy.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/own_connection_work.h"
#include "startup/installation.h"
#include "startup/login_state.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace automation {

namespace {

const QString smtp_secret = QStringLiteral("smtp");
const QString save_tail = QStringLiteral(" .... ذخيره امكان پذير نيست ");
const QString deleted_notice = QStringLiteral(" حذف انجام گرديد ");
// The personal settings' password: one secret per user and company.
QString user_secret() { return QStringLiteral("smtp_user%1").arg(startup::login_state().user_serial); }
// The columns of the personal settings in the users table.
const char* const user_columns[] = {"display_name", "user_name",    "mail_server",  "mail_address", "mail_port",
                                    "ssl",          "file_attach1", "file_attach2", "file_attach3", "subject",
                                    "body"};
QString user_column(const QString& column) {
    return column.startsWith(QStringLiteral("mail_")) ? column : QStringLiteral("mail_") + column;
}

QRadioButton* choice(const char* name, const QString& text, QButtonGroup* group, QWidget* parent) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    group->addButton(b);
    return b;
}

const QStringList log_columns = {"send_request_date", "sent_date", "sent_status",  "recipients",  "copy_recipients",
                                 "blind_copy_recipients", "subject", "body", "body_format", "file_attachments"};

}  // namespace

email_form::email_form(db::connection* conn, browse::prompts ask, QWidget* parent)
    : sender_window(conn, messaging::list_kind::mail, QStringLiteral("email_form"), email_form_caption, std::move(ask),
                    parent) {
    secret_name_ = smtp_secret;
    auto* v = new QVBoxLayout(settings_page);
    auto* SSPanel1 = new QGroupBox(settings_page);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    auto* f1 = new QFormLayout(SSPanel1);
    mdisplay_name = sender_box("mdisplay_name", 64, SSPanel1);
    mmail_address = sender_box("mmail_address", 64, SSPanel1);
    muser_name = sender_box("muser_name", 64, SSPanel1);
    mpass_word = sender_box("mpass_word", 64, SSPanel1);
    mpass_word->setEchoMode(QLineEdit::Password);
    mmail_server = sender_box("mmail_server", 64, SSPanel1);
    mmail_port = sender_box("mmail_port", 5, SSPanel1);
    mmail_port->setValidator(nullptr);
    mssl = new QCheckBox(QStringLiteral("سرور نيازمند ارتباط امن از نوع SSL ميباشد"), SSPanel1);
    mssl->setObjectName(QStringLiteral("mssl"));
    update1 = sender_button("update1", QStringLiteral("ذخيره"), QStringLiteral("ذخيره در تنظيمات عمومي"), SSPanel1);
    f1->addRow(QStringLiteral("نام فرستنده"), mdisplay_name);
    f1->addRow(QStringLiteral("آدرس ايميل فرستنده"), mmail_address);
    f1->addRow(QStringLiteral("نام کاربري"), muser_name);
    f1->addRow(QStringLiteral("کلمه عبور"), mpass_word);
    f1->addRow(QStringLiteral(" سرور SMTP"), mmail_server);
    f1->addRow(QStringLiteral("SMTP Port"), mmail_port);
    f1->addRow(QString(), mssl);
    update2 = sender_button("update2", QStringLiteral("ذخيره شخصي"), QStringLiteral("ذخيره در تنظيمات شخصي "), SSPanel1);
    mdelete2 = sender_button("mdelete2", QStringLiteral("حذف شخصي"), QStringLiteral("حذف تنظيمات شخصي "), SSPanel1);
    auto* saves = new QHBoxLayout;
    for (QPushButton* b : {update1, update2, mdelete2})
        saves->addWidget(b);
    f1->addRow(QString(), saves);
    v->addWidget(SSPanel1);

    auto* SSPanel2 = new QGroupBox(settings_page);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    auto* f2 = new QFormLayout(SSPanel2);
    msubject = sender_box("msubject", 64, SSPanel2);
    f2->addRow(QStringLiteral("Subject"), msubject);
    mbody = new QPlainTextEdit(SSPanel2);
    mbody->setObjectName(QStringLiteral("mbody"));
    f2->addRow(QStringLiteral("Body"), mbody);
    auto* forms = new QButtonGroup(this);
    auto* form_row = new QHBoxLayout;
    mtext = choice("mtext", QStringLiteral("Text"), forms, SSPanel2);
    mhtml = choice("mhtml", QStringLiteral("HTML"), forms, SSPanel2);
    form_row->addWidget(mtext);
    form_row->addWidget(mhtml);
    f2->addRow(QString(), form_row);
    QLineEdit** boxes[] = {&mfile_attach1, &mfile_attach2, &mfile_attach3};
    QPushButton** finds[] = {&mfind1, &mfind2, &mfind3};
    const char* box_names[] = {"mfile_attach1", "mfile_attach2", "mfile_attach3"};
    const char* find_names[] = {"mfind1", "mfind2", "mfind3"};
    for (int i = 0; i < 3; ++i) {
        *boxes[i] = sender_box(box_names[i], 1000, SSPanel2);
        *finds[i] = sender_button(find_names[i], QStringLiteral("..."), QStringLiteral("انتخاب"), SSPanel2);
        auto* row = new QHBoxLayout;
        row->addWidget(*boxes[i]);
        row->addWidget(*finds[i]);
        f2->addRow(i == 0 ? QStringLiteral("Files attach") : QString(), row);
        QLineEdit* target = *boxes[i];
        connect(*finds[i], &QPushButton::clicked, this, [this, target] { choose_attachment(target); });
    }
    v->addWidget(SSPanel2, 1);

    auto* SSPanel3 = new QGroupBox(QStringLiteral("انتخاب کنيد .. آدرس ايميل به کدام يک از موارد ذيل منتقل گردد"), send_page);
    SSPanel3->setObjectName(QStringLiteral("SSPanel3"));
    auto* g3 = new QGridLayout(SSPanel3);
    auto* fields = new QButtonGroup(this);
    mTO = choice("mTO", QStringLiteral("TO"), fields, SSPanel3);
    mCC = choice("mCC", QStringLiteral("CC"), fields, SSPanel3);
    mBCC = choice("mBCC", QStringLiteral("BCC"), fields, SSPanel3);
    mto_text = sender_box("mto_text", 200, SSPanel3);
    mcc_text = sender_box("mcc_text", 200, SSPanel3);
    mbcc_text = sender_box("mbcc_text", 200, SSPanel3);
    g3->addWidget(mTO, 0, 0);
    g3->addWidget(mto_text, 0, 1);
    g3->addWidget(mCC, 1, 0);
    g3->addWidget(mcc_text, 1, 1);
    g3->addWidget(mBCC, 2, 0);
    g3->addWidget(mbcc_text, 2, 1);
    send_buttons->addWidget(SSPanel3);

    auto* r = new QVBoxLayout(reports_page);
    auto* SSPanel4 = new QGroupBox(reports_page);
    SSPanel4->setObjectName(QStringLiteral("SSPanel4"));
    auto* h4 = new QHBoxLayout(SSPanel4);
    auto* views = new QButtonGroup(this);
    moutbox = choice("moutbox", QStringLiteral("OUT BOX"), views, SSPanel4);
    msent = choice("msent", QStringLiteral("ارسال شده"), views, SSPanel4);
    munsent = choice("munsent", QStringLiteral("ارسال نشده"), views, SSPanel4);
    m_calc1 = sender_button("m_calc1", QStringLiteral("محاسبه"), QStringLiteral("محاسبه"), SSPanel4);
    m_delete = sender_button("m_delete", QStringLiteral("حذف اطلاعات"), QStringLiteral("حذف اطلاعات"), SSPanel4);
    for (QWidget* w : std::initializer_list<QWidget*>{moutbox, msent, munsent, m_calc1, m_delete})
        h4->addWidget(w);
    h4->addStretch();
    r->addWidget(SSPanel4);
    SSDBGrid2 = new ui::item_grid(reports_page);
    SSDBGrid2->setObjectName(QStringLiteral("SSDBGrid2"));
    std::vector<ui::grid_column> columns;
    for (const QString& c : log_columns)
        columns.push_back({c, c, 1800});
    SSDBGrid2->set_columns(std::move(columns));
    SSDBGrid2->set_view_only();
    SSDBGrid2->set_reports_position(true);
    ui::use_grid_layout_file(*SSDBGrid2, objectName(), 2);
    r->addWidget(SSDBGrid2, 1);

    mTO->setChecked(true);
    moutbox->setChecked(true);
    mtext->setChecked(true);
    field_chosen();
    connect(fields, &QButtonGroup::buttonToggled, this, [this] { field_chosen(); });
    connect(m_calc, &QPushButton::clicked, this, [this] { send(); });
    connect(update1, &QPushButton::clicked, this, [this] { save_company_settings(); });
    connect(update2, &QPushButton::clicked, this, [this] { save_user_settings(); });
    connect(mdelete2, &QPushButton::clicked, this, [this] { clear_user_settings(); });
    connect(m_calc1, &QPushButton::clicked, this, [this] { browse::run_reported(ask_, [this] { list_log(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { clear_log(); });
    place();

    browse::run_reported(ask_, [this] {
        const QVariantMap s = read_setup(this->conn(), QStringLiteral("mail_setup"), startup::login_state().active_company);
        auto t = [&](const char* c) { return s.value(QString::fromLatin1(c)).toString().trimmed(); };
        mdisplay_name->setText(t("display_name"));
        mmail_address->setText(t("mail_address"));
        muser_name->setText(t("user_name"));
        mmail_server->setText(t("mail_server"));
        mmail_port->setText(t("mail_port"));
        mssl->setChecked(s.value(QStringLiteral("ssl")).toInt() == 1);
        mfile_attach1->setText(t("file_attach1"));
        mfile_attach2->setText(t("file_attach2"));
        mfile_attach3->setText(t("file_attach3"));
        msubject->setText(t("subject"));
        mbody->setPlainText(s.value(QStringLiteral("body")).toString());
        // The user's own settings, when they name a sender, stand in for
        // the company's (the first of the user's rows holds them).
        QStringList columns;
        for (const char* c : user_columns)
            columns << user_column(QString::fromLatin1(c));
        const db::row_set own = this->conn().query(
            QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM carbar WHERE company = ? AND serial = ? ORDER BY radif"),
            {startup::login_state().active_company, startup::login_state().user_serial});
        if (own.record_count() == 0)
            return;
        const QVariantList& row = own.rows().front();
        auto u = [&](const char* c) { return row.value(own.column_index(user_column(QString::fromLatin1(c)))).toString(); };
        if (u("display_name").trimmed().isEmpty())
            return;
        mdisplay_name->setText(u("display_name").trimmed());
        mmail_address->setText(u("mail_address").trimmed());
        muser_name->setText(u("user_name").trimmed());
        mmail_server->setText(u("mail_server").trimmed());
        mmail_port->setText(u("mail_port").trimmed());
        mssl->setChecked(u("ssl").toInt() == 1);
        mfile_attach1->setText(u("file_attach1").trimmed());
        mfile_attach2->setText(u("file_attach2").trimmed());
        mfile_attach3->setText(u("file_attach3").trimmed());
        msubject->setText(u("subject").trimmed());
        mbody->setPlainText(u("body"));
        secret_name_ = user_secret();
    });
    if (messaging::settings_file(startup::installation_folder()).has_secret(secret_name_,
                                                                             startup::login_state().active_company))
        mpass_word->setPlaceholderText(messaging::secret_set_text);
    fill_from_handover();
}

void email_form::field_chosen() {
    mto_text->setEnabled(!mTO->isChecked());
    mcc_text->setEnabled(!mCC->isChecked());
    mbcc_text->setEnabled(!mBCC->isChecked());
}

void email_form::choose_attachment(QLineEdit* target) {
    // The file is read where it lies when the message goes: nothing on
    // disk is renamed or copied.
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("لطفا يک فايل انتخاب کنيد"),
                                                      startup::last_file_folder(),
                                                      QStringLiteral("All files (*.*)"));
    if (path.isEmpty())
        return;
    target->setText(QDir::toNativeSeparators(path));
    startup::last_file_folder() = QFileInfo(path).absolutePath();
}

bool email_form::check_account(const QString& tail) {
    const bool has_secret = messaging::settings_file(startup::installation_folder())
                                .has_secret(secret_name_, startup::login_state().active_company);
    const struct {
        QLineEdit* box;
        bool empty;
        const char* text;
    } checks[] = {{mmail_address, mmail_address->text().isEmpty(), " آدرس ايميل فرستنده وارد نشده است"},
                  {muser_name, muser_name->text().isEmpty(), " نام کاربري وارد نشده است"},
                  {mpass_word, mpass_word->text().isEmpty() && !has_secret, " رمز عبور وارد نشده است"},
                  {mmail_server, mmail_server->text().isEmpty(), " سرورSMTP وارد نشده است"}};
    for (const auto& c : checks)
        if (c.empty) {
            ask_.notice(QString::fromUtf8(c.text) + tail);
            c.box->setFocus();
            return false;
        }
    return true;
}

QVariantMap email_form::account_values() const {
    return {{QStringLiteral("display_name"), mdisplay_name->text().trimmed()},
            {QStringLiteral("user_name"), muser_name->text().trimmed()},
            {QStringLiteral("mail_server"), mmail_server->text().trimmed()},
            {QStringLiteral("mail_address"), mmail_address->text().trimmed()},
            {QStringLiteral("mail_port"), mmail_port->text().trimmed()},
            {QStringLiteral("ssl"), mssl->isChecked() ? 1 : 0},
            {QStringLiteral("file_attach1"), mfile_attach1->text().trimmed()},
            {QStringLiteral("file_attach2"), mfile_attach2->text().trimmed()},
            {QStringLiteral("file_attach3"), mfile_attach3->text().trimmed()},
            {QStringLiteral("subject"), msubject->text().trimmed()},
            {QStringLiteral("body"), mbody->toPlainText().trimmed()}};
}

bool email_form::keep_password(const QString& name) {
    const int company = startup::login_state().active_company;
    messaging::settings_file settings(startup::installation_folder());
    const QString password = mpass_word->text().isEmpty() ? settings.secret(secret_name_, company) : mpass_word->text().trimmed();
    if (!settings.set_secret(name, company, password)) {
        ask_.short_notice(save_failed_notice);
        return false;
    }
    if (!mpass_word->text().isEmpty()) {
        mpass_word->clear();
        mpass_word->setPlaceholderText(messaging::secret_set_text);
    }
    return true;
}

void email_form::save_company_settings() {
    if (!check_account(save_tail) || !ask_.ask(sure_question))
        return;
    const int company = startup::login_state().active_company;
    bool written = false;
    browse::run_reported(ask_, [&] {
        const QString refusal = write_setup(conn(), QStringLiteral("mail_setup"), company, account_values());
        if (!refusal.isEmpty())
            ask_.notice(refusal);
        else
            written = true;
    });
    // The password is kept as the company's secret, never in the table.
    if (!written || !keep_password(smtp_secret))
        return;
    ask_.notice(mail_saved_notice);
}

void email_form::save_user_settings() {
    if (!check_account(save_tail) || !ask_.ask(sure_question))
        return;
    const auto& s = startup::login_state();
    QVariantMap values;
    const QVariantMap account = account_values();
    for (auto it = account.begin(); it != account.end(); ++it)
        values.insert(user_column(it.key()), it.value());
    bool written = false;
    browse::run_reported(ask_, [&] {
        const QString refusal = write_setup(conn(), QStringLiteral("carbar"), s.active_company, values, s.user_serial);
        if (!refusal.isEmpty())
            ask_.notice(refusal);
        else
            written = true;
    });
    // The password is kept as the user's own secret, never in the table.
    if (!written || !keep_password(user_secret()))
        return;
    secret_name_ = user_secret();
    ask_.notice(mail_saved_notice);
}

void email_form::clear_user_settings() {
    if (!ask_.ask(sure_question))
        return;
    const auto& s = startup::login_state();
    QVariantMap values;
    for (const char* c : user_columns)
        values.insert(user_column(QString::fromLatin1(c)), QString());
    values.insert(QStringLiteral("mail_ssl"), 0);
    bool written = false;
    browse::run_reported(ask_, [&] {
        write_setup(conn(), QStringLiteral("carbar"), s.active_company, values, s.user_serial);
        written = true;
    });
    if (!written)
        return;
    if (!messaging::settings_file(startup::installation_folder()).set_secret(user_secret(), s.active_company, {})) {
        ask_.short_notice(save_failed_notice);
        return;
    }
    // The boxes keep what they show; the password comes from the company's
    // secret again.
    secret_name_ = smtp_secret;
    ask_.notice(deleted_notice);
}

messaging::mail_message email_form::message() const {
    messaging::mail_message m;
    QStringList list;
    for (const messaging::recipient& r : recipients())
        list << r.address;
    m.to = mTO->isChecked() ? list : messaging::split_addresses(mto_text->text());
    m.cc = mCC->isChecked() ? list : messaging::split_addresses(mcc_text->text());
    m.bcc = mBCC->isChecked() ? list : messaging::split_addresses(mbcc_text->text());
    m.subject = msubject->text().trimmed();
    m.html_body = mtext->isChecked() ? messaging::text_body_html(mbody->toPlainText()) : mbody->toPlainText().trimmed();
    for (const QLineEdit* b : {mfile_attach1, mfile_attach2, mfile_attach3}) {
        const QString path = b->text().trimmed();
        // A box holding a folder attaches nothing.
        if (!path.isEmpty() && !QFileInfo(path).isDir())
            m.attachments << path;
    }
    return m;
}

void email_form::send() {
    SSDBGrid1->finish_editing();
    if (recipients().empty()) {
        ask_.notice(mail_empty_list_notice);
        return;
    }
    if (msubject->text().isEmpty()) {
        ask_.notice(mail_no_subject_notice);
        msubject->setFocus();
        return;
    }
    if (!check_account(not_possible_tail) || !ask_.ask(sure_question))
        return;
    const int company = startup::login_state().active_company;
    const messaging::settings_file settings(startup::installation_folder());
    messaging::smtp_account account;
    account.server = mmail_server->text().trimmed();
    account.port = mmail_port->text().trimmed().toInt();
    if (account.port <= 0)
        account.port = mssl->isChecked() ? 465 : 25;
    account.ssl = mssl->isChecked();
    account.user = muser_name->text().trimmed();
    account.password = mpass_word->text().isEmpty() ? settings.secret(secret_name_, company) : mpass_word->text().trimmed();
    account.from_address = mmail_address->text().trimmed();
    account.display_name = mdisplay_name->text().trimmed();
    // The mail server's own authority from messaging.ini, unless one was set here.
    account.ca_file = ca_file_.isEmpty() ? settings.smtp_ca_file() : ca_file_;
    const messaging::mail_message m = message();
    ui::busy_spell busy;
    // The message waits in the OUT BOX while it is handed to the server.
    QString stamp;
    if (!browse::run_reported(ask_, [&] {
            stamp = calendar::server_date_time(conn());
            conn().exec(QStringLiteral("INSERT INTO mail_carbar_control (recipients, copy_recipients, blind_copy_recipients, "
                                       "subject, body, body_format, file_attachments, send_request_date, sent_date, "
                                       "sent_status, company) VALUES (?, ?, ?, ?, ?, 'HTML', ?, ?, '', 'unsent', ?)"),
                        {m.to.join(QLatin1Char(';')), m.cc.join(QLatin1Char(';')), m.bcc.join(QLatin1Char(';')),
                         m.subject, m.html_body, m.attachments.join(QLatin1Char(';')), stamp, company});
        }))
        return;
    // The exchange runs beside the window behind a bar with a cancel: a
    // server that does not answer holds up nothing.
    messaging::mail_result result = messaging::mail_result::cancelled;
    ui::run_with_progress(this, mail_sending_caption, [&](const std::atomic<bool>& cancelled) {
        result = messaging::send_mail(account, m, nullptr, &cancelled);
    });
    const bool sent = result == messaging::mail_result::sent;
    browse::run_reported(ask_, [&] {
        // The row of this message: another workstation's message handed over
        // in the same second differs in its recipients or subject.
        conn().exec(QStringLiteral("UPDATE mail_carbar_control SET sent_status = ?, sent_date = ? WHERE company = ? AND "
                                   "send_request_date = ? AND sent_status = 'unsent' AND recipients = ? AND "
                                   "copy_recipients = ? AND blind_copy_recipients = ? AND subject = ?"),
                    {sent ? QStringLiteral("sent") : QStringLiteral("failed"), calendar::server_date_time(conn()),
                     company, stamp, m.to.join(QLatin1Char(';')), m.cc.join(QLatin1Char(';')),
                     m.bcc.join(QLatin1Char(';')), m.subject});
    });
    switch (result) {
    case messaging::mail_result::sent: ask_.notice(mail_sent_notice); break;
    case messaging::mail_result::plain_auth_refused: ask_.notice(mail_plain_auth_notice); break;
    case messaging::mail_result::attachment_unreadable: ask_.short_notice(mail_attachment_notice); break;
    case messaging::mail_result::failed: ask_.short_notice(mail_failed_notice); break;
    // Stopped before the server had it whole: the log says failed.
    case messaging::mail_result::cancelled: ask_.short_notice(mail_cancelled_notice); break;
    }
    if (SSDBGrid1->data_row_count() > 0)
        SSDBGrid1->setCurrentCell(0, 0);
}

void email_form::list_log() {
    ui::busy_spell busy;
    const QString status = moutbox->isChecked() ? QStringLiteral("unsent")
                           : msent->isChecked() ? QStringLiteral("sent")
                                                : QStringLiteral("failed");
    QStringList names;
    for (const QString& c : log_columns)
        names << c;
    const db::row_set found =
        conn().query(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM mail_carbar_control WHERE company = ? AND sent_status = ? "
                                        "ORDER BY send_request_date DESC"),
                     {startup::login_state().active_company, status});
    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(found.record_count()));
    for (const QVariantList& row : found.rows()) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << v.toString();
        rows.push_back(std::move(cells));
    }
    ui::use_grid_layout_file(*SSDBGrid2, objectName(), 2);
    SSDBGrid2->set_rows(rows);
}

void email_form::clear_log() {
    if (!ask_.ask(clear_question))
        return;
    if (browse::run_reported(ask_, [this] {
            conn().exec(QStringLiteral("DELETE FROM mail_carbar_control WHERE company = ?"),
                        {startup::login_state().active_company});
        }))
        ask_.short_notice(cleared_notice);
}

}  // namespace automation
