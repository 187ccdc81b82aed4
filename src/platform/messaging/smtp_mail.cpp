#include "platform/messaging/smtp_mail.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <curl/curl.h>
#include <mutex>

namespace messaging {

namespace {

void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// RFC 5322 lines: at most 78 characters before the CRLF; an RFC 2047
// encoded word at most 75.
constexpr qsizetype line_limit = 78;
constexpr qsizetype word_limit = 75;
const QByteArray crlf = QByteArrayLiteral("\r\n");

bool plain_ascii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32)
            return false;
    return true;
}

// The text as RFC 2047 encoded words ("=?UTF-8?B?...?="), each of whole
// characters: the first no longer than `first_room`, the others than
// `room`, and none than an encoded word may be.
QByteArrayList encoded_words(const QString& text, qsizetype first_room, qsizetype room) {
    QByteArrayList words;
    QByteArray pending;
    const auto word = [](const QByteArray& bytes) { return "=?UTF-8?B?" + bytes.toBase64() + "?="; };
    const auto fits = [&](qsizetype bytes) {
        const qsizetype limit = std::min(word_limit, words.isEmpty() ? first_room : room);
        return 12 + 4 * ((bytes + 2) / 3) <= limit;
    };
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(i, n).toUtf8();
        if (!pending.isEmpty() && !fits(pending.size() + character.size())) {
            words << word(pending);
            pending.clear();
        }
        pending += character;
        i += n;
    }
    if (!pending.isEmpty() || words.isEmpty())
        words << word(pending);
    return words;
}

// "Name: " and the tokens, a blank between two, a line folded before a
// token that would run past the line's limit.
QByteArray folded(const QByteArray& name, const QByteArrayList& tokens) {
    QByteArray out = name + ':';
    qsizetype line = out.size();
    for (const QByteArray& t : tokens) {
        if (line + 1 + t.size() > line_limit && line > name.size() + 1) {
            out += crlf;
            line = 0;
        }
        out += ' ' + t;
        line += 1 + t.size();
    }
    return out + crlf;
}

// A header of free text: as it is when plain ASCII and short, else encoded
// words folded one to a line as they fill it.
QByteArray text_header(const QByteArray& name, const QString& text) {
    if (plain_ascii(text) && name.size() + 2 + text.size() <= line_limit)
        return name + ": " + text.toLatin1() + crlf;
    return folded(name, encoded_words(text, line_limit - name.size() - 2, line_limit - 1));
}

QByteArray quoted(const QString& ascii) {
    QByteArray q = ascii.toLatin1();
    q.replace('\\', "\\\\");
    q.replace('"', "\\\"");
    return '"' + q + '"';
}

QByteArray address_header(const QByteArray& name, const QStringList& addresses) {
    QByteArrayList tokens;
    for (qsizetype i = 0; i < addresses.size(); ++i)
        tokens << addresses[i].toUtf8() + (i + 1 < addresses.size() ? "," : "");
    return folded(name, tokens);
}

QByteArray from_header(const smtp_account& account) {
    const QByteArray address = '<' + account.from_address.toUtf8() + '>';
    if (account.display_name.isEmpty())
        return folded("From", {address});
    QByteArrayList tokens = plain_ascii(account.display_name)
                                ? QByteArrayList{quoted(account.display_name)}
                                : encoded_words(account.display_name, line_limit - 6, line_limit - 1);
    tokens << address;
    return folded("From", tokens);
}

// The date as RFC 5322 writes it, in English whatever the locale:
// "Sat, 19 Dec 2026 12:50:13 +0330".
QByteArray rfc5322_date(const QDateTime& when) {
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = when.date();
    const QTime t = when.time();
    const int offset = when.offsetFromUtc() / 60;
    const int minutes = offset < 0 ? -offset : offset;
    return QString::asprintf("%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", days[d.dayOfWeek() - 1], d.day(),
                             months[d.month() - 1], d.year(), t.hour(), t.minute(), t.second(),
                             offset < 0 ? '-' : '+', minutes / 60, minutes % 60)
        .toLatin1();
}

// The sender's domain as a Message-ID takes it (an international name in
// its ASCII form); the mail server's name when the address has none.
QByteArray sender_domain(const smtp_account& account) {
    const qsizetype at = account.from_address.lastIndexOf(QLatin1Char('@'));
    QString domain = at >= 0 ? account.from_address.mid(at + 1).trimmed() : account.server.trimmed();
    QByteArray ace = QUrl::toAce(domain);
    for (const char c : std::as_const(ace))
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'))
            return QByteArrayLiteral("localhost");
    return ace.isEmpty() ? QByteArrayLiteral("localhost") : ace;
}

// A name as RFC 2231 writes it, one piece per character: attribute
// characters as they are, any other byte as %XX.
QByteArrayList percent_encoded(const QString& text) {
    QByteArrayList out;
    static const QByteArray kept = QByteArrayLiteral("!#$&+-.^_`|~");
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QByteArray piece;
        for (const char c : text.mid(i, n).toUtf8()) {
            const auto u = static_cast<unsigned char>(c);
            if ((std::isalnum(u) && u < 128) || kept.contains(c))
                piece += c;
            else
                piece += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        }
        out << piece;
        i += n;
    }
    return out;
}

// The character set of a text file's bytes, for a reader that shows it:
// its byte-order mark, else ASCII or UTF-8 when the bytes are that; empty
// when they are neither (the reader then guesses, as it would anyway).
QByteArray text_charset(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QByteArrayLiteral("UTF-8");
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QByteArrayLiteral("UTF-16");
    bool ascii = true;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 128) {
            ascii = false;
            break;
        }
    if (ascii)
        return QByteArrayLiteral("us-ascii");
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);  // the decoding runs as the text is made
    return utf8.hasError() ? QByteArray() : QByteArrayLiteral("UTF-8");
}

// An attachment's part headers: its type (a text's with its character
// set) with the name in RFC 2047 form for older readers, its disposition
// with the name in RFC 2231 form, continued over lines as it needs. A name
// of plain ASCII that fits a line goes as it is: every reader takes it.
QByteArray attachment_headers(const QString& path, const QByteArray& bytes) {
    const QString name = QFileInfo(path).fileName();
    QByteArray type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
    if (type.isEmpty() || type.contains(' '))
        type = QByteArrayLiteral("application/octet-stream");
    if (type.startsWith("text/"))
        if (const QByteArray charset = text_charset(bytes); !charset.isEmpty())
            type += "; charset=" + charset;
    QByteArray out;
    // " filename=" and the quoted name on a line of their own.
    const QByteArray name_quoted = plain_ascii(name) ? quoted(name) : QByteArray();
    if (!name_quoted.isEmpty() && 10 + name_quoted.size() <= line_limit) {
        out += "Content-Type: " + type + ";" + crlf + " name=" + name_quoted + crlf;
        out += "Content-Disposition: attachment;" + crlf + " filename=" + name_quoted + crlf;
    } else {
        out += "Content-Type: " + type + ";" + crlf;
        // name="word word ...", the words folded inside the quotes (the
        // closing quote counted on every line).
        const QByteArrayList words = encoded_words(name, line_limit - 8, line_limit - 2);
        out += " name=\"";
        for (qsizetype i = 0; i < words.size(); ++i)
            out += (i > 0 ? crlf + ' ' : QByteArray()) + words[i];
        out += "\"" + crlf;
        // filename*0*=UTF-8''...; filename*1*=...; each on a line of its own,
        // of whole characters, since a reader decodes each piece alone.
        constexpr qsizetype piece_limit = 56;
        QByteArrayList pieces{"UTF-8''"};
        for (const QByteArray& character : percent_encoded(name)) {
            if (pieces.back().size() + character.size() > piece_limit && pieces.back() != "UTF-8''")
                pieces << QByteArray();
            pieces.back() += character;
        }
        out += "Content-Disposition: attachment";
        for (qsizetype i = 0; i < pieces.size(); ++i)
            out += ';' + crlf + " filename*" + QByteArray::number(i) + "*=" + pieces[i];
        out += crlf;
    }
    out += "Content-Transfer-Encoding: base64" + crlf;
    return out;
}

// Bytes in base64 lines of 76 characters.
QByteArray base64_lines(const QByteArray& bytes) {
    const QByteArray b = bytes.toBase64();
    QByteArray out;
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype at = 0; at < b.size(); at += 76)
        out += b.mid(at, 76) + crlf;
    return out;
}

// The message handed to the library piece by piece; once all of it is
// handed the cancel is no longer heard, so that a cancelled send is one the
// server never had whole.
struct upload {
    QByteArray text;
    qsizetype at = 0;
    bool handed = false;
    const std::atomic<bool>* stop = nullptr;
    bool stopped() const { return !handed && stop && stop->load(); }
};

size_t read_upload(char* buffer, size_t size, size_t count, void* data) {
    auto* u = static_cast<upload*>(data);
    if (u->stopped())
        return CURL_READFUNC_ABORT;
    const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(size * count), u->text.size() - u->at);
    std::memcpy(buffer, u->text.constData() + u->at, static_cast<size_t>(n));
    u->at += n;
    if (n == 0)
        u->handed = true;
    return static_cast<size_t>(n);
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

std::optional<QByteArray> mail_text(const smtp_account& account, const mail_message& message, const QDateTime& now) {
    const QByteArray unique = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    QByteArray out;
    out += "Date: " + rfc5322_date(now) + crlf;
    out += "Message-ID: <" + unique + '.' + QByteArray::number(now.toMSecsSinceEpoch()) + '@' + sender_domain(account) +
           '>' + crlf;
    out += from_header(account);
    if (!message.to.isEmpty())
        out += address_header("To", message.to);
    if (!message.cc.isEmpty())
        out += address_header("Cc", message.cc);
    out += text_header("Subject", message.subject);
    out += "MIME-Version: 1.0" + crlf;
    const QByteArray body_headers =
        "Content-Type: text/html; charset=UTF-8" + crlf + "Content-Transfer-Encoding: base64" + crlf;
    const QByteArray body = base64_lines(message.html_body.toUtf8());
    if (message.attachments.isEmpty())
        return out + body_headers + crlf + body;
    const QByteArray boundary = "=_tolid_" + unique;
    out += "Content-Type: multipart/mixed;" + crlf + " boundary=\"" + boundary + '"' + crlf + crlf;
    out += "--" + boundary + crlf + body_headers + crlf + body;
    for (const QString& path : message.attachments) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = file.readAll();
        out += "--" + boundary + crlf + attachment_headers(path, bytes) + crlf + base64_lines(bytes);
    }
    return out + "--" + boundary + "--" + crlf;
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
    upload u;
    u.stop = stop;
    {
        std::optional<QByteArray> text = mail_text(account, message, QDateTime::currentDateTime());
        if (!text)
            return mail_result::attachment_unreadable;
        u.text = std::move(*text);
    }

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
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &u);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION,
                         +[](void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
                             return static_cast<const upload*>(data)->stopped() ? 1 : 0;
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
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &read_upload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &u);

    const CURLcode code = curl_easy_perform(curl);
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
