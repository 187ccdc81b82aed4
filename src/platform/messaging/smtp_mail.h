#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

// E-mail by SMTP. The protocol, TLS and AUTH are libcurl's: this layer
// builds the message itself, so that every mail server and reader takes it,
// and says how it went.
namespace messaging {

struct smtp_account {
    QString server;
    int port = 25;
    // The server speaks TLS from the first byte (SMTPS). Otherwise STARTTLS
    // is used whenever the server offers it.
    bool ssl = false;
    QString user;
    QString password;
    QString from_address;
    QString display_name;
    // Extra certificate authorities (a PEM file), for an installation's own CA.
    QString ca_file;
    int timeout_seconds = 60;
};

struct mail_message {
    QStringList to, cc, bcc;
    QString subject;
    QString html_body;
    QStringList attachments;  // paths, read where they lie
};

enum class mail_result {
    sent,
    // A user name was given and the server offers no TLS: the password
    // would go in the clear, so nothing is sent.
    plain_auth_refused,
    // An attachment that cannot be read.
    attachment_unreadable,
    failed,
    // Stopped by the user before the whole message was handed to the
    // server: it was not sent.
    cancelled,
};

// The whole message as it goes to the server, lines ended by CRLF and none
// longer than 78 characters: Date (RFC 5322, at `now`), a Message-ID unique
// to this message and of the sender's domain, From, To, Cc, Subject (any
// text not plain ASCII as RFC 2047 encoded words of at most 75 characters,
// folded), MIME-Version; the HTML body and each attachment in base64, an
// attachment's name in the RFC 2231 form (filename*=UTF-8''...) with an RFC
// 2047 name beside it for older readers. Nothing when an attachment cannot
// be read.
std::optional<QByteArray> mail_text(const smtp_account& account, const mail_message& message, const QDateTime& now);

// Sends the message; `detail` gets the library's words for the log (never
// the password). Setting `stop` (from another thread) ends the exchange
// within a second or so, a server that does not answer included, as long as
// the message is not yet all handed to the server; once it is, the server's
// answer decides (sent or failed), so a cancelled send was never delivered.
mail_result send_mail(const smtp_account& account, const mail_message& message, QString* detail = nullptr,
                      const std::atomic<bool>* stop = nullptr);

// The body as the window sends a Text-form message: each line a right-to-left
// paragraph, the whole inside "<html><body>" and "</body></html>"; the
// characters < > & of the text are written as entities.
QString text_body_html(const QString& text);

// Splits a typed address field at ";" and ",", dropping blanks.
QStringList split_addresses(const QString& text);

}  // namespace messaging
