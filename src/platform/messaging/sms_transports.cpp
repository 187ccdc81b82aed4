#include "platform/messaging/sms_transports.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace messaging {

QString serial_port_name(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('/')))
        return t;
    bool ok = false;
    const double value = t.toDouble(&ok);
    const long long n = ok ? qRound64(value) : 0;
    if (n <= 0 || n > 256)
        return {};
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(n);
#else
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
#endif
}

at_modem::at_modem() = default;
at_modem::~at_modem() {
    close();
}

bool at_modem::open(const QString& port_name) {
    if (port_.isOpen() || port_name.isEmpty())
        return false;
    port_.setPortName(port_name);
    if (!port_.open(QIODevice::ReadWrite))
        return false;
    // A line that refuses a setting (a pseudo-terminal has no handshake
    // lines) still carries the commands.
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setParity(QSerialPort::NoParity);
    port_.setDataBits(QSerialPort::Data8);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::HardwareControl);
    port_.setDataTerminalReady(true);
    port_.clearError();
    return true;
}

bool at_modem::is_open() const {
    return port_.isOpen();
}

void at_modem::close() {
    if (port_.isOpen())
        port_.close();
}

QByteArray at_modem::ucs2_hex(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 4);
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out;
}

namespace {

// How long one wait of the port lasts at most before a cancel is looked at.
constexpr qint64 cancel_look_ms = 20;

bool stopped(const std::atomic<bool>* cancelled) {
    return cancelled && cancelled->load();
}

// The next wait of the port: up to the deadline, in pieces short enough for
// a cancel to be heard at once when there is one to hear.
int next_wait(const QDeadlineTimer& deadline, const std::atomic<bool>* cancelled) {
    qint64 ms = qMax<qint64>(1, deadline.remainingTime());
    if (cancelled)
        ms = qMin(ms, cancel_look_ms);
    return static_cast<int>(ms);
}

void throw_when_stopped(const std::atomic<bool>* cancelled) {
    if (stopped(cancelled))
        throw sms_failure("the send was cancelled");
}

}  // namespace

at_modem::port_hold::port_hold(QSerialPort& port, QThread* during, QThread* after) : port_(port), after_(after) {
    port_.moveToThread(during);
}

at_modem::port_hold::~port_hold() {
    port_.moveToThread(after_);
}

at_modem::port_hold at_modem::lend() {
    return port_hold(port_, nullptr, QThread::currentThread());
}

at_modem::port_hold at_modem::borrow() {
    return port_hold(port_, QThread::currentThread(), nullptr);
}

QByteArray at_modem::wait_for(const QByteArray& wanted, int wait_ms, const std::atomic<bool>* cancelled) {
    QByteArray seen;
    QDeadlineTimer deadline(wait_ms);
    while (true) {
        seen += port_.readAll();
        if (seen.contains("ERROR"))
            throw sms_failure("the modem refused the command");
        if (seen.contains(wanted))
            return seen;
        throw_when_stopped(cancelled);
        if (deadline.hasExpired() || !port_.isOpen())
            throw sms_failure("the modem did not answer in time");
        port_.waitForReadyRead(next_wait(deadline, cancelled));
    }
}

void at_modem::command(const QByteArray& line, int wait_ms, const std::atomic<bool>* cancelled) {
    if (!port_.isOpen())
        throw sms_failure("the modem port is not open");
    throw_when_stopped(cancelled);
    port_.readAll();
    QDeadlineTimer deadline(wait_ms);
    if (port_.write(line) != line.size())
        throw sms_failure("the modem port took no command");
    while (port_.bytesToWrite() > 0) {
        if (deadline.hasExpired())
            throw sms_failure("the modem port took no command");
        if (!port_.waitForBytesWritten(next_wait(deadline, cancelled)) && port_.error() != QSerialPort::NoError &&
            port_.error() != QSerialPort::TimeoutError)
            throw sms_failure("the modem port took no command");
        throw_when_stopped(cancelled);
    }
}

void at_modem::begin_run(const std::atomic<bool>* cancelled) {
    command("AT+CMGF=1\r\n", waits_.text_mode_ms, cancelled);
    wait_for("OK", waits_.text_mode_ms, cancelled);
    command("AT+CSCS=\"UCS2\"\r\n", waits_.text_mode_ms, cancelled);
    wait_for("OK", waits_.text_mode_ms, cancelled);
}

void at_modem::send(const QString& number, const QString& text, const std::atomic<bool>* cancelled) {
    try {
        command("AT+CMGS=\"" + ucs2_hex(number.trimmed()) + "\"\r\n", waits_.prompt_ms, cancelled);
        wait_for(">", waits_.prompt_ms, cancelled);
        command(ucs2_hex(text.trimmed()) + char(26), waits_.answer_ms, cancelled);
        wait_for("OK", waits_.answer_ms, cancelled);
    } catch (const sms_failure&) {
        // A modem left at its text prompt would take the next run's
        // commands for the message: ESC abandons it.
        if (stopped(cancelled) && port_.isOpen()) {
            port_.write("\x1B", 1);
            port_.waitForBytesWritten(static_cast<int>(cancel_look_ms));
        }
        throw;
    }
}

void write_modem_file(const QString& path, const std::vector<modem_file_row>& rows) {
    auto quoted = [](const QString& t) {
        return QLatin1Char('"') + QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    };
    QString text = QStringLiteral("\"Name\",\"Mobile\"\r\n");
    for (const modem_file_row& r : rows)
        text += quoted(r.name.trimmed()) + QLatin1Char(',') + quoted(QLatin1Char('\'') + r.number.trimmed()) +
                QStringLiteral(",\"\"\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    if (QSysInfo::ByteOrder == QSysInfo::BigEndian)
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            std::swap(bytes[i], bytes[i + 1]);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw sms_failure("the modem program's file cannot be written");
}

web_gateway::web_gateway(const QString& address, int timeout_ms)
    : address_(address.trimmed()), timeout_ms_(timeout_ms) {}

web_gateway::~web_gateway() = default;

bool web_gateway::plain() const {
    return QUrl(address_).scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

QByteArray web_gateway::form_body(const QString& user, const QString& password, const QString& number,
                                  const QString& text) {
    auto field = [](const char* name, const QString& value) {
        return QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
    };
    return field("username", user) + '&' + field("password", password) + '&' + field("to", number) + '&' +
           field("text", text);
}

void web_gateway::send(const QString& user, const QString& password, const QString& number, const QString& text,
                       const std::atomic<bool>* cancelled) {
    QUrl url(address_);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw sms_failure("the gateway's address is not a web address");
    url.setPath(QStringLiteral("/API/SendSMS.aspx"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(timeout_ms_);
    if (!trusted_.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(trusted_);
        request.setSslConfiguration(tls);
    }
    // Made here, so that it belongs to the thread that waits for the answer.
    QNetworkAccessManager network;
    QNetworkReply* reply = network.post(request, form_body(user, password, number, text));
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    QTimer::singleShot(timeout_ms_, &wait, [reply] { reply->abort(); });
    QTimer watch;
    if (cancelled) {
        QObject::connect(&watch, &QTimer::timeout, &wait, [reply, cancelled] {
            if (*cancelled)
                reply->abort();
        });
        watch.start(20);
    }
    if (!reply->isFinished() && !(cancelled && *cancelled))
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    watch.stop();
    if (cancelled && *cancelled) {
        reply->abort();
        delete reply;
        throw sms_failure("the send was cancelled");
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    reply->readAll();
    delete reply;
    if (!ok)
        throw sms_failure("the gateway did not take the message");
}

}  // namespace messaging
