#pragma once

#include <QString>
#include <QStringList>
#include <atomic>

// E-mail by SMTP. The protocol, TLS, AUTH and MIME are libcurl's: this layer
// only builds the message and says how it went.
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
    // Stopped by the user before the server took it.
    cancelled,
};

// Sends the message; `detail` gets the library's words for the log (never
// the password). Setting `stop` (from another thread) ends the exchange
// within a second or so, a server that does not answer included.
mail_result send_mail(const smtp_account& account, const mail_message& message, QString* detail = nullptr,
                      const std::atomic<bool>* stop = nullptr);

// The body as the window sends a Text-form message: each line a right-to-left
// paragraph, the whole inside "<html><body>" and "</body></html>"; the
// characters < > & of the text are written as entities.
QString text_body_html(const QString& text);

// Splits a typed address field at ";" and ",", dropping blanks.
QStringList split_addresses(const QString& text);

}  // namespace messaging
