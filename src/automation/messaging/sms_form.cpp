#include "automation/messaging/sms_form.h"

#include "automation/messaging/sender_tables.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/messaging/messaging_settings.h"
#include "platform/text/persian_date.h"
#include "platform/ui/busy.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/own_connection_work.h"
#include "startup/installation.h"
#include "startup/login_state.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace automation {

namespace {

const QString sms_log = QStringLiteral("SMS_carbar_control");
const QString gateway_secret = QStringLiteral("gateway");

QString log_text(const messaging::recipient& r) {
    return QStringLiteral(" متن ارسالي : ") + r.text.trimmed() + QStringLiteral(" ارسال بشماره : ") + r.address.trimmed() +
           QStringLiteral(" به شرکت : ") + r.name.trimmed();
}

// The log keeps 500 characters of a row's description: a longer one is
// refused before its message goes out, so no message leaves unlogged.
constexpr int log_attach_size = 500;

}  // namespace

const QStringList& sms_transports() {
    static const QStringList all = {
        QStringLiteral("Gsm روش اول"),          QStringLiteral("Gsm روش دوم"),          QStringLiteral("Gsm روش سوم"),
        QStringLiteral("اينترنت - Persian"),      QStringLiteral("اينترنت - ArianSMS"),    QStringLiteral("اينترنت - PayamakPars"),
        QStringLiteral("اينترنت - Payamresun"),   QStringLiteral("اينترنت - RightSMS"),    QStringLiteral("اينترنت - PanaSMS"),
        QStringLiteral("اينترنت - IranSMSPanel")};
    return all;
}

sms_form::sms_form(db::connection* conn, browse::prompts ask, QWidget* parent)
    : sender_window(conn, messaging::list_kind::sms, QStringLiteral("sms_form"), sms_form_caption, std::move(ask), parent) {
    auto* v = new QVBoxLayout(settings_page);
    auto* top = new QFormLayout;
    mselect_sms = new QComboBox(settings_page);
    mselect_sms->setObjectName(QStringLiteral("mselect_sms"));
    mselect_sms->addItem(QString());
    mselect_sms->addItems(sms_transports());
    top->addRow(QStringLiteral("انتخاب روش ارسال اس ام اس"), mselect_sms);
    msubject = sender_box("msubject", 200, settings_page);
    top->addRow(QStringLiteral("متن نمونه"), msubject);
    v->addLayout(top);

    SSTab2 = new QTabWidget(settings_page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    auto* page1 = new QWidget(SSTab2);
    auto* f1 = new QFormLayout(page1);
    mMode = new QComboBox(page1);
    mMode->setObjectName(QStringLiteral("mMode"));
    mMode->addItems({QStringLiteral("Serial"), QStringLiteral("Infrared"), QStringLiteral("Bluetooth"), QStringLiteral("Usb mode")});
    mProtocol = new QComboBox(page1);
    mProtocol->setObjectName(QStringLiteral("mProtocol"));
    mProtocol->addItems({QStringLiteral("AT Command"), QStringLiteral("Nokia Command"), QStringLiteral("Nokia FBUS"),
                         QStringLiteral("Nokia MBUS")});
    mParameter = sender_box("mParameter", 30, page1);
    cmdConnect1 = new QPushButton(QStringLiteral("ايجاد ارتباط"), page1);
    cmdConnect1->setObjectName(QStringLiteral("cmdConnect1"));
    f1->addRow(QStringLiteral("Mode"), mMode);
    f1->addRow(QStringLiteral("Protocol"), mProtocol);
    f1->addRow(QStringLiteral("Parameter"), mParameter);
    f1->addRow(QString(), cmdConnect1);
    auto* page2 = new QWidget(SSTab2);
    auto* f2 = new QFormLayout(page2);
    // A device path may be longer than the settings row holds (see the close).
    mport = sender_box("mport", 0, page2);
    SSCommand1 = new QPushButton(QStringLiteral("ايجاد ارتباط"), page2);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    f2->addRow(QStringLiteral("شماره پورت"), mport);
    f2->addRow(QString(), SSCommand1);
    auto* page3 = new QWidget(SSTab2);
    auto* page4 = new QWidget(SSTab2);
    auto* v4 = new QVBoxLayout(page4);
    SSTab3 = new QTabWidget(page4);
    SSTab3->setObjectName(QStringLiteral("SSTab3"));
    auto* persian = new QWidget(SSTab3);
    auto* fp = new QFormLayout(persian);
    mcarbar1 = sender_box("mcarbar1", 20, persian);
    mpassword1 = sender_box("mpassword1", 50, persian);
    mpassword1->setEchoMode(QLineEdit::Password);
    fp->addRow(QStringLiteral("نام کاربري"), mcarbar1);
    fp->addRow(QStringLiteral("رمز عبور"), mpassword1);
    SSTab3->addTab(persian, QStringLiteral("Persian"));
    // The further services have their boxes but send nothing; their boxes
    // are neither stored nor read.
    for (const char* service : {"ArianSMS", "PayamakPars", "Payamresun", "RightSMS", "PanaSMS", "IranSMSPanel"}) {
        auto* page = new QWidget(SSTab3);
        auto* f = new QFormLayout(page);
        f->addRow(QStringLiteral("شماره خط"), sender_box("", 20, page));
        f->addRow(QStringLiteral("نام کاربري"), sender_box("", 20, page));
        QLineEdit* secret = sender_box("", 20, page);
        secret->setEchoMode(QLineEdit::Password);
        f->addRow(QStringLiteral("رمز عبور"), secret);
        SSTab3->addTab(page, QString::fromLatin1(service));
    }
    v4->addWidget(SSTab3);
    SSTab2->addTab(page1, QStringLiteral("Gsm روش اول"));
    SSTab2->addTab(page2, QStringLiteral("Gsm روش دوم"));
    SSTab2->addTab(page3, QStringLiteral("Gsm روش سوم"));
    SSTab2->addTab(page4, QStringLiteral("اينترنت"));
    v->addWidget(SSTab2, 1);

    auto* extra = new QHBoxLayout;
    SSCommand2 = sender_button("SSCommand2", QStringLiteral("کپي متن"), QStringLiteral("متن ارسالي بخش تنظيمات به متن ارسالي ليست شرکتها کپي ميگردد"), send_page);
    SSCommand3 = sender_button("SSCommand3", QStringLiteral("اضافه کردن متن"), QStringLiteral("متن ارسالي بخش تنظيمات به متن ارسالي ليست شرکتها اضافه ميگردد"), send_page);
    extra->addWidget(SSCommand2);
    extra->addWidget(SSCommand3);
    extra->addStretch();
    send_buttons->addLayout(extra);

    log = send_log_tab::fill(reports_page, conn ? *conn : db::shared(), sms_log, {}, objectName(), ask_);

    connect(m_calc, &QPushButton::clicked, this, [this] { send(); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { open_port(); });
    connect(SSCommand2, &QPushButton::clicked, this, [this] { copy_template(); });
    connect(SSCommand3, &QPushButton::clicked, this, [this] { append_template(); });
    connect(cmdConnect1, &QPushButton::clicked, this, [this] { ask_.short_notice(feature_missing_notice); });
    place();

    // The load: the company's settings row, then the opener's recipients.
    browse::run_reported(ask_, [this] {
        const QVariantMap s = read_setup(this->conn(), QStringLiteral("sms_setup"), startup::login_state().active_company);
        const int at = mselect_sms->findText(s.value(QStringLiteral("select_sms")).toString().trimmed());
        mselect_sms->setCurrentIndex(at < 0 ? 0 : at);
        const int mode = mMode->findText(s.value(QStringLiteral("mode")).toString().trimmed());
        mMode->setCurrentIndex(mode < 0 ? 0 : mode);
        const int protocol = mProtocol->findText(s.value(QStringLiteral("protocol")).toString().trimmed());
        mProtocol->setCurrentIndex(protocol < 0 ? 0 : protocol);
        const QString parameter = s.value(QStringLiteral("parameter")).toString().trimmed();
        mParameter->setText(parameter.isEmpty() ? QStringLiteral("COM3, 9600") : parameter);
        const QString port = s.value(QStringLiteral("port")).toString().trimmed();
        mport->setText(port.isEmpty() ? messaging::settings_file(startup::installation_folder()).modem_port() : port);
        mcarbar1->setText(s.value(QStringLiteral("carbar1")).toString().trimmed());
        msubject->setText(s.value(QStringLiteral("subject")).toString().trimmed());
        const int page = qBound(1, s.value(QStringLiteral("no_sms")).toInt(), 4);
        SSTab2->setCurrentIndex(page - 1);
    });
    if (messaging::settings_file(startup::installation_folder()).has_secret(gateway_secret,
                                                                             startup::login_state().active_company))
        mpassword1->setPlaceholderText(messaging::secret_set_text);
    fill_from_handover();
}

sms_form::~sms_form() = default;

void sms_form::closeEvent(QCloseEvent* event) {
    // A run under way holds the modem's port: the bar's cancel ends it first.
    if (sending_) {
        event->ignore();
        return;
    }
    save_settings();
    modem_.close();
    QWidget::closeEvent(event);
}

void sms_form::save_settings() {
    const int company = startup::login_state().active_company;
    // A port text the row cannot hold (a device path such as /dev/ttyUSB0)
    // is the workstation's own: it stays in the installation's settings.
    const QString port = mport->text().trimmed();
    const bool row_port = db::typed_value_refusal(QStringLiteral("sms_setup"), QStringLiteral("port"), port).isEmpty();
    messaging::settings_file(startup::installation_folder()).set_modem_port(row_port ? QString() : port);
    const QVariantMap values{{QStringLiteral("mode"), mMode->currentText().trimmed()},
                             {QStringLiteral("protocol"), mProtocol->currentText().trimmed()},
                             {QStringLiteral("parameter"), mParameter->text().trimmed()},
                             {QStringLiteral("port"), row_port ? port : QString()},
                             {QStringLiteral("carbar1"), mcarbar1->text().trimmed()},
                             {QStringLiteral("subject"), msubject->text().trimmed()},
                             {QStringLiteral("no_sms"), SSTab2->currentIndex() + 1},
                             {QStringLiteral("select_sms"), mselect_sms->currentText()}};
    browse::run_reported(ask_, [&] {
        const QString refusal = write_setup(conn(), QStringLiteral("sms_setup"), company, values);
        if (!refusal.isEmpty())
            ask_.notice(refusal);
    });
    // A typed password replaces the stored one; an empty box keeps it.
    if (!mpassword1->text().isEmpty() &&
        !messaging::settings_file(startup::installation_folder()).set_secret(gateway_secret, company, mpassword1->text()))
        ask_.short_notice(save_failed_notice);
}

void sms_form::open_port() {
    if (sending_) {
        ask_.short_notice(port_not_opened_notice);  // the open port is in use
        return;
    }
    const QString name = messaging::serial_port_name(mport->text());
    ask_.short_notice(!name.isEmpty() && modem_.open(name) ? port_opened_notice : port_not_opened_notice);
}

void sms_form::copy_template() {
    if (!ask_.ask(sure_question))
        return;
    SSDBGrid1->finish_editing();
    for (int r = 0; r < SSDBGrid1->data_row_count(); ++r)
        SSDBGrid1->set_cell(r, 0, msubject->text().trimmed());
}

void sms_form::append_template() {
    if (!ask_.ask(sure_question))
        return;
    SSDBGrid1->finish_editing();
    for (int r = 0; r < SSDBGrid1->data_row_count(); ++r)
        SSDBGrid1->set_cell(r, 0, SSDBGrid1->cell(r, 0) + QLatin1Char(' ') + msubject->text().trimmed());
}

void sms_form::send() {
    // The window answers during a run: a second press waits for the first.
    if (sending_)
        return;
    SSDBGrid1->finish_editing();
    const std::vector<messaging::recipient> rows = recipients();
    if (rows.empty()) {
        ask_.notice(sms_empty_list_notice);
        return;
    }
    const QString transport = mselect_sms->currentText();
    if (transport.trimmed().isEmpty()) {
        ask_.notice(sms_no_transport_notice);
        return;
    }
    if (!ask_.ask(sure_question))
        return;
    const QStringList& all = sms_transports();
    ui::busy_spell busy;
    const QScopedValueRollback<bool> sending(sending_, true);
    if (transport == all.at(2)) {
        write_modem_program_file(rows);
    } else if (transport == all.at(0) || transport == all.at(1) || transport == all.at(3)) {
        // The method-1 device control is not part of this program: with the
        // modem port open its messages go by AT commands.
        if (transport == all.at(0) && !modem_.is_open()) {
            ask_.notice(feature_missing_notice);
            return;
        }
        QString stamp;
        if (!browse::run_reported(ask_, [&] { stamp = calendar::server_date_time(conn()); }))
            return;
        if (transport == all.at(3))
            send_by_gateway(rows, stamp);
        else
            send_by_modem(rows, stamp);
    }
    if (SSDBGrid1->data_row_count() > 0)
        SSDBGrid1->setCurrentCell(0, 0);
}

sms_form::sms_run sms_form::send_aside(const std::vector<messaging::recipient>& rows,
                                       const std::function<void(const std::atomic<bool>&)>& begin,
                                       const std::function<void(const messaging::recipient&, const std::atomic<bool>&)>& one) {
    // The exchange runs beside the window behind a bar with a cancel: a
    // transport that does not answer holds up nothing.
    sms_run run;
    run.finished = ui::run_with_progress(this, sms_sending_caption, [&](const std::atomic<bool>& cancelled) {
        try {
            if (begin)
                begin(cancelled);
            for (const messaging::recipient& r : rows) {
                if (cancelled)
                    return;
                const QString text = log_text(r);
                if (text.size() > log_attach_size)
                    throw messaging::sms_failure("the log cannot hold the row");
                one(r, cancelled);
                run.sent.push_back(text);
            }
        } catch (const std::exception&) {
            run.failed = true;
        }
    });
    return run;
}

void sms_form::finish_run(const sms_run& run, const QString& stamp) {
    // The messages that went are logged once the run ended; the one
    // cancelled or refused, and those after it, are not.
    if (!browse::run_reported(ask_, [&] {
            for (const QString& text : run.sent)
                write_send_log(conn(), sms_log, stamp, sms_action_word, text);
        }))
        return;
    if (!run.finished)
        return;  // the user stopped it
    ask_.short_notice(run.failed ? sms_failed_notice : sms_done_notice);
}

void sms_form::send_by_modem(const std::vector<messaging::recipient>& rows, const QString& stamp) {
    modem_.set_waits(messaging::settings_file(startup::installation_folder()).modem_waits());
    sms_run run;
    {
        // The port goes with the run's thread and comes back before the log.
        const auto lent = modem_.lend();
        run = send_aside(
            rows,
            [this](const std::atomic<bool>& cancelled) {
                const auto here = modem_.borrow();
                modem_.begin_run(&cancelled);
            },
            [this](const messaging::recipient& r, const std::atomic<bool>& cancelled) {
                const auto here = modem_.borrow();
                modem_.send(r.address, r.text, &cancelled);
            });
    }
    finish_run(run, stamp);
}

void sms_form::send_by_gateway(const std::vector<messaging::recipient>& rows, const QString& stamp) {
    const messaging::settings_file settings(startup::installation_folder());
    messaging::web_gateway gateway(settings.gateway_address());
    if (gateway.plain() && !ask_.ask(plain_gateway_question))
        return;
    if (!settings.gateway_ca_file().isEmpty())
        gateway.add_trusted(QSslCertificate::fromPath(settings.gateway_ca_file()));
    // The boxes as typed, trimmed: a password typed now goes with this
    // send even before the window's close keeps it; an empty box (the
    // stored one is never shown) sends the one kept.
    const QString typed = mpassword1->text().trimmed();
    const QString password =
        typed.isEmpty() ? settings.secret(gateway_secret, startup::login_state().active_company) : typed;
    const QString user = mcarbar1->text().trimmed();
    finish_run(send_aside(rows, {},
                          [&](const messaging::recipient& r, const std::atomic<bool>& cancelled) {
                              gateway.send(user, password, r.address, r.text, &cancelled);
                          }),
               stamp);
}

void sms_form::write_modem_program_file(const std::vector<messaging::recipient>& rows) {
    const QString folder = startup::login_state().export_place_folder.trimmed();
    if (folder.isEmpty()) {
        ask_.short_notice(no_export_folder_notice);
        return;
    }
    const QString path =
        QDir(folder).filePath(QString::number(startup::login_state().user_serial) + QStringLiteral("_sms.CSV"));
    std::vector<messaging::modem_file_row> lines;
    lines.reserve(rows.size());
    for (const messaging::recipient& r : rows)
        lines.push_back({r.name, r.address});
    try {
        QDir().mkpath(folder);
        messaging::write_modem_file(path, lines);
    } catch (const std::exception&) {
        ask_.short_notice(sms_failed_notice);
        return;
    }
    ask_.short_notice(file_word + QDir::toNativeSeparators(path) + sms_file_made_tail);
}

}  // namespace automation
