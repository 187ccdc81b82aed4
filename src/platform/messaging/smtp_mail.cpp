#include "platform/messaging/smtp_mail.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <curl/curl.h>
#include <mutex>

namespace messaging {

namespace {

void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A header value of non-ASCII text in the encoded-word form.
QByteArray header_text(const QString& text) {
    bool ascii = true;
    for (const QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32)
            ascii = false;
    if (ascii)
        return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

QByteArray address_list(const QStringList& addresses) {
    return addresses.join(QStringLiteral(", ")).toUtf8();
}

bool line_safe(const QString& text) {
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

}  // namespace

QStringList split_addresses(const QString& text) {
    QStringList out;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[;,]"))))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

QString text_body_html(const QString& text) {
    QString body;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!t.isEmpty())
        for (const QString& piece : t.split(QLatin1Char('\n')))
            body += QStringLiteral("<p DIR=\"RTL\">") + piece.toHtmlEscaped() + QStringLiteral("</p>");
    return (QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>")).trimmed();
}

mail_result send_mail(const smtp_account& account, const mail_message& message, QString* detail,
                      const std::atomic<bool>* stop) {
    global_init();
    for (const QString& path : message.attachments)
        if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
            return mail_result::attachment_unreadable;
    // Addresses and the subject go into header lines: a line break in them
    // would let a typed text add headers of its own.
    for (const QStringList* list : {&message.to, &message.cc, &message.bcc})
        for (const QString& a : *list)
            if (!line_safe(a))
                return mail_result::failed;
    if (!line_safe(message.subject) || !line_safe(account.from_address) || !line_safe(account.display_name))
        return mail_result::failed;

    CURL* curl = curl_easy_init();
    if (!curl)
        return mail_result::failed;
    char error[CURL_ERROR_SIZE] = {0};
    const QByteArray url = (account.ssl ? QByteArray("smtps://") : QByteArray("smtp://")) + account.server.toUtf8() +
                           ':' + QByteArray::number(account.port);
    const bool auth = !account.user.isEmpty();
    const QByteArray user = account.user.toUtf8();
    const QByteArray password = account.password.toUtf8();
    const QByteArray from = '<' + account.from_address.toUtf8() + '>';
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(account.timeout_seconds));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (stop) {
        // The library asks about once a second, waiting or not; non-zero aborts.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stop);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION,
                         +[](void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
                             return static_cast<const std::atomic<bool>*>(data)->load() ? 1 : 0;
                         });
    }
    if (!account.ssl)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(auth ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!account.ca_file.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, account.ca_file.toLocal8Bit().constData());
    if (auth) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_slist* recipients = nullptr;
    for (const QStringList* list : {&message.to, &message.cc, &message.bcc})
        for (const QString& a : *list)
            recipients = curl_slist_append(recipients, ('<' + a.toUtf8() + '>').constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);

    curl_slist* headers = nullptr;
    const QByteArray from_header = "From: " + header_text(account.display_name) + " <" +
                                   account.from_address.toUtf8() + '>';
    headers = curl_slist_append(headers, from_header.constData());
    if (!message.to.isEmpty())
        headers = curl_slist_append(headers, ("To: " + address_list(message.to)).constData());
    if (!message.cc.isEmpty())
        headers = curl_slist_append(headers, ("Cc: " + address_list(message.cc)).constData());
    headers = curl_slist_append(headers, ("Subject: " + header_text(message.subject)).constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    curl_mime* mime = curl_mime_init(curl);
    curl_mimepart* body = curl_mime_addpart(mime);
    const QByteArray html = message.html_body.toUtf8();
    curl_mime_data(body, html.constData(), static_cast<size_t>(html.size()));
    curl_mime_type(body, "text/html; charset=UTF-8");
    curl_mime_encoder(body, "base64");
    for (const QString& path : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_filedata(part, QFile::encodeName(path).constData());
        curl_mime_filename(part, QFileInfo(path).fileName().toUtf8().constData());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);

    const CURLcode code = curl_easy_perform(curl);
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (detail)
        *detail = QString::fromUtf8(*error ? error : curl_easy_strerror(code));
    if (code == CURLE_OK)
        return mail_result::sent;
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return mail_result::cancelled;
    if (auth && !account.ssl && code == CURLE_USE_SSL_FAILED)
        return mail_result::plain_auth_refused;
    return mail_result::failed;
}

}  // namespace messaging
