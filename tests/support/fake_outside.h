#pragma once

// Stand-ins for what the senders talk to: a GSM modem on a pseudo-terminal,
// an SMTP server and an HTTPS SMS gateway on 127.0.0.1. Each runs on a
// thread of its own, because the senders wait for their answers on the
// test's thread.

#include <QByteArray>
#include <QFile>
#include <QDir>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QThread>
#include <atomic>
#include <optional>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

namespace test_support {

inline QString tls_certificate_file() {
    return QStringLiteral(TOLID_TEST_TLS_FOLDER "/test_localhost.pem");
}

inline QSslConfiguration server_tls() {
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    QFile cert(tls_certificate_file());
    QFile key(QStringLiteral(TOLID_TEST_TLS_FOLDER "/test_localhost.key"));
    cert.open(QIODevice::ReadOnly);
    key.open(QIODevice::ReadOnly);
    c.setLocalCertificate(QSslCertificate(cert.readAll()));
    c.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    return c;
}

// A certificate authority of the test's own, made at run time with the
// openssl program in `folder`: its certificate (ca_file, the PEM an
// installation lists as a trusted authority) and a server certificate for
// 127.0.0.1 and localhost that it signed, with the server's key. Nothing
// when openssl is not installed or fails.
struct private_authority {
    QString ca_file;
    QSslConfiguration server;
};

inline std::optional<private_authority> make_private_authority(const QString& folder) {
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        return std::nullopt;
    const QDir dir(folder);
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.start(openssl, args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    {
        QFile ext(dir.filePath(QStringLiteral("server.ext")));
        if (!ext.open(QIODevice::WriteOnly))
            return std::nullopt;
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                  "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    }
    if (!run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
              "-subj", "/CN=tolid test authority", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
              "keyUsage=critical,keyCertSign,cRLSign"}) ||
        !run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj",
              "/CN=localhost"}) ||
        !run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
              "server.pem", "-days", "2", "-extfile", "server.ext"}))
        return std::nullopt;
    QFile cert(dir.filePath(QStringLiteral("server.pem")));
    QFile key(dir.filePath(QStringLiteral("server.key")));
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return std::nullopt;
    private_authority a;
    a.ca_file = dir.filePath(QStringLiteral("ca.pem"));
    a.server = QSslConfiguration::defaultConfiguration();
    a.server.setLocalCertificate(QSslCertificate(cert.readAll()));
    a.server.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    a.server.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (a.server.localCertificate().isNull() || a.server.privateKey().isNull())
        return std::nullopt;
    return a;
}

// A listening socket that hands over the accepted connection's descriptor,
// for a TLS socket to take it.
class descriptor_server : public QTcpServer {
public:
    qintptr take() {
        const qintptr d = last_;
        last_ = -1;
        return d;
    }

protected:
    void incomingConnection(qintptr descriptor) override { last_ = descriptor; }

private:
    qintptr last_ = -1;
};

// A GSM modem: answers OK to commands, "> " to a number command, and OK
// (or ERROR for the message numbered `refuse_message`, from 1) after a text
// ended by Ctrl-Z. Everything written to it is kept in `heard`. It falls
// silent, hearing on and answering nothing, where `silent` says: at every
// command, at a number command, or after a text.
class fake_modem {
public:
    enum class silence { none, always, at_prompt, at_answer };
    std::atomic<int> refuse_message{0};
    std::atomic<silence> silent{silence::none};

    fake_modem() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master_);
        unlockpt(master_);
        slave_ = QString::fromLocal8Bit(ptsname(master_));
        // Held open so the line stays up between the sender's opens.
        keep_ = ::open(slave_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        worker_ = std::thread([this] { run(); });
    }
    ~fake_modem() {
        stop_ = true;
        worker_.join();
        ::close(keep_);
        ::close(master_);
    }
    QString port() const { return slave_; }
    QByteArray heard() {
        QMutexLocker lock(&mutex_);
        return heard_;
    }

private:
    void answer(const char* text) { [[maybe_unused]] auto n = ::write(master_, text, strlen(text)); }
    void run() {
        QByteArray pending;
        int messages = 0;
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            char buffer[512];
            const auto n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            {
                QMutexLocker lock(&mutex_);
                heard_.append(buffer, n);
            }
            pending.append(buffer, n);
            while (true) {
                const int ctrl_z = pending.indexOf('\x1A');
                const int line = pending.indexOf("\r\n");
                const silence quiet = silent;
                if (ctrl_z >= 0 && (line < 0 || ctrl_z < line)) {
                    pending.remove(0, ctrl_z + 1);
                    ++messages;
                    if (quiet != silence::always && quiet != silence::at_answer)
                        answer(messages == refuse_message ? "\r\nERROR\r\n" : "\r\n+CMGS: 1\r\n\r\nOK\r\n");
                } else if (line >= 0) {
                    const QByteArray command = pending.left(line);
                    pending.remove(0, line + 2);
                    const bool number = command.contains("AT+CMGS=");
                    if (quiet != silence::always && !(quiet == silence::at_prompt && number))
                        answer(number ? "\r\n> " : "\r\nOK\r\n");
                } else {
                    break;
                }
            }
        }
    }
    int master_ = -1, keep_ = -1;
    QString slave_;
    std::atomic<bool> stop_{false};
    QMutex mutex_;
    QByteArray heard_;
    std::thread worker_;
};

// One SMTP session at a time on 127.0.0.1; STARTTLS when `offer_tls`, AUTH
// PLAIN offered once the line is encrypted (or at once without TLS).
class fake_smtp : public QThread {
public:
    struct mail {
        QByteArray from;
        QList<QByteArray> to;
        QByteArray data;
        bool authenticated = false;
        bool encrypted = false;
    };
    explicit fake_smtp(bool offer_tls, QSslConfiguration tls = server_tls())
        : offer_tls_(offer_tls), tls_(std::move(tls)) {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port_ = probe.serverPort();
        probe.close();
        start();
        while (!listening_)
            QThread::msleep(1);
    }
    ~fake_smtp() override {
        stop_ = true;
        wait();
        // Qt tells of the thread's end under a lock of its own: what the
        // thread kept is dropped after its last hold of this one.
        QMutexLocker lock(&mutex_);
    }
    quint16 port() const { return port_; }
    QList<mail> mails() {
        QMutexLocker lock(&mutex_);
        return mails_;
    }

protected:
    void run() override {
        descriptor_server server;
        server.listen(QHostAddress::LocalHost, port_);
        listening_ = true;
        while (!stop_) {
            if (!server.waitForNewConnection(50))
                continue;
            const qintptr descriptor = server.take();
            if (descriptor < 0)
                continue;
            QSslSocket socket;
            socket.setSocketDescriptor(descriptor);
            socket.setSslConfiguration(tls_);
            session(socket);
        }
    }

private:
    static QByteArray line_of(QSslSocket& s) {
        while (!s.canReadLine())
            if (!s.waitForReadyRead(5000))
                return {};
        return s.readLine();
    }
    static void say(QSslSocket& s, const QByteArray& text) {
        s.write(text);
        s.waitForBytesWritten(5000);
    }
    void session(QSslSocket& s) {
        mail m;
        say(s, "220 fake ESMTP\r\n");
        while (true) {
            const QByteArray line = line_of(s);
            if (line.isEmpty())
                return;
            const QByteArray upper = line.toUpper();
            if (upper.startsWith("EHLO") || upper.startsWith("HELO")) {
                QByteArray reply = "250-fake\r\n";
                if (offer_tls_ && !s.isEncrypted())
                    reply += "250-STARTTLS\r\n";
                if (!offer_tls_ || s.isEncrypted())
                    reply += "250-AUTH PLAIN\r\n";
                reply += "250 SIZE 10000000\r\n";
                say(s, reply);
            } else if (upper.startsWith("STARTTLS")) {
                say(s, "220 go ahead\r\n");
                s.startServerEncryption();
                if (!s.waitForEncrypted(5000))
                    return;
                m.encrypted = true;
            } else if (upper.startsWith("AUTH")) {
                if (line.trimmed().split(' ').size() < 3) {
                    say(s, "334 \r\n");
                    if (line_of(s).isEmpty())
                        return;
                }
                m.authenticated = true;
                say(s, "235 ok\r\n");
            } else if (upper.startsWith("MAIL FROM")) {
                m.from = line.trimmed();
                say(s, "250 ok\r\n");
            } else if (upper.startsWith("RCPT TO")) {
                m.to << line.mid(8).trimmed();
                say(s, "250 ok\r\n");
            } else if (upper.startsWith("DATA")) {
                say(s, "354 go\r\n");
                QByteArray data;
                while (!data.endsWith("\r\n.\r\n")) {
                    const QByteArray l = line_of(s);
                    if (l.isEmpty())
                        return;
                    data += l;
                }
                m.data = data;
                {
                    QMutexLocker lock(&mutex_);
                    mails_ << m;
                }
                say(s, "250 queued\r\n");
            } else if (upper.startsWith("QUIT")) {
                say(s, "221 bye\r\n");
                s.disconnectFromHost();
                return;
            } else {
                say(s, "250 ok\r\n");
            }
        }
    }
    bool offer_tls_;
    QSslConfiguration tls_;
    quint16 port_ = 0;
    std::atomic<bool> listening_{false}, stop_{false};
    QMutex mutex_;
    QList<mail> mails_;
};

// An HTTPS server on 127.0.0.1 that answers every request with `status`
// and keeps each request's first line and body.
class fake_gateway : public QThread {
public:
    struct request {
        QByteArray line, content_type, body;
    };
    // Set by the test between requests, read by the server's thread; the
    // socket between them orders the two, but through Qt, out of the
    // thread checker's sight.
    std::atomic<int> status{200};
    fake_gateway() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port_ = probe.serverPort();
        probe.close();
        start();
        while (!listening_)
            QThread::msleep(1);
    }
    ~fake_gateway() override {
        stop_ = true;
        wait();
        // Qt tells of the thread's end under a lock of its own: what the
        // thread kept is dropped after its last hold of this one.
        QMutexLocker lock(&mutex_);
    }
    QString address() const { return QStringLiteral("https://127.0.0.1:%1").arg(port_); }
    QList<request> requests() {
        QMutexLocker lock(&mutex_);
        return requests_;
    }

protected:
    void run() override {
        descriptor_server server;
        server.listen(QHostAddress::LocalHost, port_);
        listening_ = true;
        while (!stop_) {
            if (!server.waitForNewConnection(50))
                continue;
            const qintptr descriptor = server.take();
            if (descriptor < 0)
                continue;
            QSslSocket s;
            s.setSocketDescriptor(descriptor);
            s.setSslConfiguration(server_tls());
            s.startServerEncryption();
            if (!s.waitForEncrypted(5000))
                continue;
            QByteArray head;
            while (!head.contains("\r\n\r\n") && s.waitForReadyRead(5000))
                head += s.readAll();
            const int end = head.indexOf("\r\n\r\n");
            if (end < 0)
                continue;
            QByteArray body = head.mid(end + 4);
            head.truncate(end);
            request r;
            r.line = head.left(head.indexOf("\r\n"));
            qsizetype length = 0;
            for (const QByteArray& h : head.split('\n')) {
                const QByteArray l = h.trimmed();
                if (l.toLower().startsWith("content-length:"))
                    length = l.mid(15).trimmed().toLongLong();
                if (l.toLower().startsWith("content-type:"))
                    r.content_type = l.mid(13).trimmed();
            }
            while (body.size() < length && s.waitForReadyRead(5000))
                body += s.readAll();
            r.body = body;
            {
                QMutexLocker lock(&mutex_);
                requests_ << r;
            }
            s.write("HTTP/1.1 " + QByteArray::number(status.load()) + " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
            s.waitForBytesWritten(5000);
            s.disconnectFromHost();
            if (s.state() != QAbstractSocket::UnconnectedState)
                s.waitForDisconnected(1000);
        }
    }

private:
    quint16 port_ = 0;
    std::atomic<bool> listening_{false}, stop_{false};
    QMutex mutex_;
    QList<request> requests_;
};

}  // namespace test_support
