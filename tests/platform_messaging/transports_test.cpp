/*
 * Drives the ways a message leaves the program, by modem, web gateway, mail and fax, and the
 * settings behind them. Fakes stand in for the modem, gateway and mail server and record what
 * reaches them, so the tests compare bytes. Mail is checked twice: mail_text builds a message
 * without a connection, and send_mail hands one to the fake server. Python and Perl then read
 * built messages as independent parsers; where one isn't installed, the test skips its remaining
 * steps after the checks made in the program itself.
 */
#include "platform/messaging/fax_spool.h"
#include "platform/messaging/messaging_settings.h"
#include "platform/messaging/smtp_mail.h"
#include "platform/messaging/sms_transports.h"
#include "support/fake_outside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using namespace messaging;

TEST(messaging_modem, a_two_row_run_writes_text_mode_then_number_and_text_per_row) {
    test_support::fake_modem fake;
    at_modem modem;
    ASSERT_TRUE(modem.open(fake.port()));
    EXPECT_FALSE(modem.open(fake.port()));  // open already: stays in use
    // The two mode commands belong to the run and not to a message: two sends follow, yet they are
    // expected once.
    modem.begin_run();
    modem.send(QStringLiteral("0912"), QStringLiteral("سلام"));
    modem.send(QStringLiteral("0935"), QStringLiteral("ab"));
    // Texts go as four hex digits a UTF-16 unit, so the four letters of the first text give 0633
    // 0644 0627 0645, and 0x1A ends the text. The literal is broken after \x1A on purpose: a hex
    // escape takes every hex digit that follows, so the A of AT would become part of it.
    const QByteArray expected = "AT+CMGF=1\r\n"
                                "AT+CSCS=\"UCS2\"\r\n"
                                "AT+CMGS=\"" + at_modem::ucs2_hex(QStringLiteral("0912")) + "\"\r\n" +
                                "0633064406270645\x1A"
                                "AT+CMGS=\"" + at_modem::ucs2_hex(QStringLiteral("0935")) + "\"\r\n" +
                                "00610062\x1A";
    EXPECT_EQ(fake.heard(), expected);
}

TEST(messaging_modem, a_refusal_raises_and_a_closed_port_sends_nothing) {
    test_support::fake_modem fake;
    fake.refuse_message = 1;
    at_modem modem;
    ASSERT_TRUE(modem.open(fake.port()));
    modem.begin_run();
    // The run has started without an error, so the exception comes from the message itself.
    EXPECT_THROW(modem.send("0912", "x"), sms_failure);
    modem.close();
    EXPECT_THROW(modem.begin_run(), sms_failure);
}

TEST(messaging_modem, port_texts) {
    EXPECT_TRUE(serial_port_name(QStringLiteral("abc")).isEmpty());
    EXPECT_TRUE(serial_port_name(QStringLiteral("0")).isEmpty());
    // For a bare number the test asks just for some port name, while a device path is kept as
    // given, less its blanks.
    EXPECT_FALSE(serial_port_name(QStringLiteral("3")).isEmpty());
    EXPECT_EQ(serial_port_name(QStringLiteral(" /dev/ttyUSB0 ")), QStringLiteral("/dev/ttyUSB0"));
}

TEST(messaging_modem_file, utf16_with_bom_crlf_and_the_number_behind_an_apostrophe) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("12_sms.CSV"));
    write_modem_file(path, {{QStringLiteral(" نام \"x\" "), QStringLiteral(" 0912 ")}});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // The first two bytes are the byte order mark, so the text starts at offset 2 and has (size -
    // 2) / 2 units. The cast reads them in the machine's own byte order, which matches FF FE on a
    // little-endian one.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // Outer blanks are trimmed from name and number, and quotes inside the name are doubled. The
    // data row ends in a third, empty field that the heading row doesn't name.
    EXPECT_EQ(text, QStringLiteral("\"Name\",\"Mobile\"\r\n\"نام \"\"x\"\"\",\"'0912\",\"\"\r\n"));
}

TEST(messaging_gateway, one_form_post_per_message_over_https) {
    test_support::fake_gateway fake;
    web_gateway gateway(fake.address());
    EXPECT_FALSE(gateway.plain());
    // The fake's certificate has to be added before the first send; without it the connection is
    // refused, as the next test shows.
    gateway.add_trusted(QSslCertificate::fromPath(test_support::tls_certificate_file()));
    gateway.send(QStringLiteral("user"), QStringLiteral("p&ss"), QStringLiteral("0912"), QStringLiteral("a&b=c سلام"));
    gateway.send(QStringLiteral("user"), QStringLiteral("p&ss"), QStringLiteral("0935"), QStringLiteral("x"));
    const auto requests = fake.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].line, QByteArray("POST /API/SendSMS.aspx HTTP/1.1"));
    EXPECT_EQ(requests[0].content_type, QByteArray("application/x-www-form-urlencoded"));
    // The & in the password must go as %26, or the form would end the password at "p" and begin a
    // new field.
    EXPECT_TRUE(requests[0].body.startsWith("username=user&password=p%26ss&to=0912&text="));
    QUrlQuery form(QString::fromLatin1(requests[0].body));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), QStringLiteral("a&b=c سلام"));
    // Four fields are username, password, to and text. A raw & in the message text would show up
    // here as a fifth.
    EXPECT_EQ(form.queryItems().size(), 4);
}

TEST(messaging_gateway, a_refusing_or_untrusted_gateway_raises) {
    test_support::fake_gateway fake;
    {
        web_gateway untrusted(fake.address(), 5000);
        // The fake isn't told to refuse yet, so this failure comes from the certificate alone.
        EXPECT_THROW(untrusted.send("u", "p", "0912", "x"), sms_failure);
    }
    fake.status = 500;
    web_gateway gateway(fake.address(), 5000);
    // With the certificate accepted the request gets through, and the 500 status is what makes
    // send throw.
    gateway.add_trusted(QSslCertificate::fromPath(test_support::tls_certificate_file()));
    EXPECT_THROW(gateway.send("u", "p", "0912", "x"), sms_failure);
    // This gateway is built but never used to send; the http scheme alone makes it plain.
    EXPECT_TRUE(web_gateway(QStringLiteral("http://example.invalid")).plain());
}

// Gives the mail tests one account. It has a user and password, so a login is needed, and its
// ca_file is the fake server's certificate, so the encrypted connection can be verified. Tests
// that just build a message pass port 0, as nothing connects.
smtp_account local_account(quint16 port) {
    smtp_account a;
    a.server = QStringLiteral("127.0.0.1");
    a.port = port;
    a.user = QStringLiteral("me");
    a.password = QStringLiteral("secret");
    a.from_address = QStringLiteral("me@example.ir");
    a.display_name = QStringLiteral("فرستنده");
    a.ca_file = test_support::tls_certificate_file();
    a.timeout_seconds = 10;
    return a;
}

TEST(messaging_smtp, a_message_with_list_cc_and_files_goes_over_starttls_with_auth) {
    test_support::fake_smtp fake(true);
    QTemporaryDir dir;
    QStringList files;
    for (int i = 1; i <= 3; ++i) {
        // The file object ends with each turn of the loop, which closes the file, so its text is
        // on disk before send_mail reads it.
        QFile f(dir.filePath(QStringLiteral("f%1.txt").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("file " + QByteArray::number(i));
        files << f.fileName();
    }
    mail_message m;
    m.to = {QStringLiteral("a@x.ir"), QStringLiteral("b@x.ir")};
    m.cc = split_addresses(QStringLiteral("c@x.ir; d@x.ir"));
    m.subject = QStringLiteral("موضوع");
    m.html_body = text_body_html(QStringLiteral("خط ۱\r\nخط ۲"));
    m.attachments = files;
    QString detail;
    ASSERT_EQ(send_mail(local_account(fake.port()), m, &detail), mail_result::sent) << detail.toStdString();
    const auto mails = fake.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(mails[0].encrypted);
    EXPECT_TRUE(mails[0].authenticated);
    // The server is told of the Cc addresses as well: two in To and two in Cc make four.
    EXPECT_EQ(mails[0].to.size(), 4);
    const QByteArray& data = mails[0].data;
    EXPECT_TRUE(data.contains("To: a@x.ir, b@x.ir"));
    EXPECT_TRUE(data.contains("Cc: c@x.ir, d@x.ir"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(data.contains("filename=\"f" + QByteArray::number(i) + ".txt\""));
    // The password is for the login and must not turn up in the message.
    EXPECT_FALSE(data.contains("secret"));
}

// What a strict RFC 5322 reader makes of a message: Python's email package
// with its strict policy (every defect raised), when python3 is there. The
// fields: date (ISO), id, subject, from, files (names), bodies (texts) and
// defects (the headers' and parts' own; the one an RFC 2047 name in a
// quoted parameter always brings, which older readers need, left out).
const char* const strict_reader = R"py(
import sys, json, email, email.policy, email.utils
m = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.strict)
defects = []
for part in m.walk():
    defects += [type(d).__name__ + ': ' + str(d) for d in part.defects]
    for name, value in part.items():
        defects += [name + ': ' + type(d).__name__ + ': ' + str(d) for d in getattr(value, 'defects', [])
                    if not (name == 'Content-Type' and 'encoded-word' in str(d).replace('encoded word', 'encoded-word'))]
files, bodies = [], []
for part in m.walk():
    if part.get_content_disposition() == 'attachment':
        files.append(part.get_filename())
        bodies.append(part.get_payload(decode=True).decode('utf-8'))
    elif part.get_content_type() == 'text/html':
        bodies.append(part.get_content())
print(json.dumps({'date': email.utils.parsedate_to_datetime(m['Date']).isoformat(),
                  'id': str(m['Message-ID']), 'subject': str(m['Subject']), 'from': str(m['From']),
                  'files': files, 'bodies': bodies, 'defects': defects}))
)py";

// The rules a strict reader holds a message to, where the reader itself
// forgives them: every line at most 78 characters and CRLF-ended, nothing
// but ASCII in it, every encoded word at most 75 characters.
void expect_wire_form(const QByteArray& text) {
    EXPECT_TRUE(text.endsWith("\r\n"));
    const QList<QByteArray> lines = text.split('\n');
    // Text ending in a line break leaves an empty last piece after the split: "a\r\nb\r\n" gives
    // "a\r", "b\r" and "". The loop stops before that piece, which has no CR to find.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        EXPECT_TRUE(line.endsWith('\r')) << i << ": " << line.toStdString();
        // One is taken off for the CR still on the line, so 78 counts the visible text.
        EXPECT_LE(line.size() - 1, 78) << line.toStdString();
        // Where char is signed, bytes above 127 are negative and would pass the comparison without
        // the cast.
        for (const char c : line)
            EXPECT_TRUE(static_cast<unsigned char>(c) < 128) << line.toStdString();
    }
    // Neither the charset nor the text may hold a question mark, so two encoded words side by side
    // match as two. The measured length includes the =? and ?= around each.
    static const QRegularExpression word(QStringLiteral("=\\?[^?]+\\?[BbQq]\\?[^?]*\\?="));
    for (auto it = word.globalMatch(QString::fromLatin1(text)); it.hasNext();)
        EXPECT_LE(it.next().capturedLength(), 75);
}

TEST(messaging_smtp, a_message_holds_date_message_id_folded_persian_subject_and_persian_file_names) {
    QTemporaryDir dir;
    const QString file_name = QStringLiteral("گزارش ماهانه توليد و بهاي تمام شده كارخانه سال ۱۴۰۳.txt");
    const QString file_path = dir.filePath(file_name);
    {
        QFile f(file_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("متن پيوست").toUtf8());
    }
    QString subject;
    // A turn adds 13 characters, so 16 turns reach 208 and the cut leaves 200. That is far more
    // than one encoded word of 75 can hold, so the subject has to be split and folded.
    while (subject.size() < 200)
        subject += QStringLiteral("گزارش ماهانه ");
    subject = subject.left(200).trimmed();
    mail_message m;
    m.to = {QStringLiteral("a@x.ir"), QStringLiteral("b@x.ir")};
    m.cc = {QStringLiteral("c@x.ir")};
    m.bcc = {QStringLiteral("hidden@x.ir")};
    m.subject = subject;
    m.html_body = text_body_html(QStringLiteral("سلام"));
    m.attachments = {file_path, dir.filePath(QStringLiteral("plain.txt"))};
    {
        QFile f(m.attachments[1]);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("plain");
    }
    smtp_account account = local_account(0);
    // The offset is in seconds: 12600 is three and a half hours, written +0330 in the header. A
    // fixed time lets the Date line be compared in full.
    const QDateTime when(QDate(2026, 12, 19), QTime(12, 50, 13), QTimeZone(12600));
    const std::optional<QByteArray> built = mail_text(account, m, when);
    ASSERT_TRUE(built);
    const QByteArray& text = *built;
    expect_wire_form(text);
    EXPECT_TRUE(text.startsWith("Date: Sat, 19 Dec 2026 12:50:13 +0330\r\nMessage-ID: <")) << text.left(120).toStdString();
    // The long name is cut into numbered pieces, and *0* marks the first, percent-encoded one. DA
    // AF and D8 B2 are the UTF-8 bytes of the name's first two letters.
    EXPECT_TRUE(text.contains("filename*0*=UTF-8''%DA%AF%D8%B2"));
    // A Bcc address must not appear in the text, since the other recipients would read it there.
    EXPECT_FALSE(text.contains("hidden@x.ir"));
    // Each message its own id.
    EXPECT_NE(text.mid(0, text.indexOf("From:")), mail_text(account, m, when)->mid(0, text.indexOf("From:")));

    // The message as the server got it is the one built, read by a strict reader.
    test_support::fake_smtp fake(true);
    account.port = fake.port();
    QString detail;
    ASSERT_EQ(send_mail(account, m, &detail), mail_result::sent) << detail.toStdString();
    ASSERT_EQ(fake.mails().size(), 1);
    // send_mail is given no time, so this text can't be expected to equal the one built above byte
    // for byte; its form and its id are checked instead.
    const QByteArray sent = fake.mails()[0].data;
    expect_wire_form(sent);
    // Multiline mode lets ^ and $ match at each line, and the \r is needed because $ stands before
    // the \n alone. The id's domain is that of the sender's address.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Message-ID: <[^@>]+@example\\.ir>\r$"),
                                   QRegularExpression::MultilineOption)
                    .match(QString::fromLatin1(sent))
                    .hasMatch());

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Skipping returns from the test at once, so whatever needs Python has to come after this
    // line.
    if (python.isEmpty())
        GTEST_SKIP() << "no python3: the rules above are checked here";
    const QString path = dir.filePath(QStringLiteral("mail.eml"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QProcess reader;
    // Python hands what follows the -c text to the script, so path arrives as sys.argv[1].
    reader.start(python, {QStringLiteral("-c"), QString::fromUtf8(strict_reader), path});
    ASSERT_TRUE(reader.waitForFinished(30000));
    // The strict policy raises on a defect found while parsing, which ends the script with a
    // nonzero code; its error output then explains the failure.
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonObject read = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    EXPECT_EQ(read[QStringLiteral("date")].toString(), QStringLiteral("2026-12-19T12:50:13+03:30"));
    EXPECT_TRUE(read[QStringLiteral("id")].toString().endsWith(QStringLiteral("@example.ir>")));
    EXPECT_EQ(read[QStringLiteral("subject")].toString(), subject);
    EXPECT_EQ(read[QStringLiteral("from")].toString(), QStringLiteral("فرستنده <me@example.ir>"));
    EXPECT_EQ(read[QStringLiteral("files")].toArray(),
              (QJsonArray{file_name, QStringLiteral("plain.txt")}));
    // Bodies come in the order of the parts: the HTML text first, then the attachments as they
    // were listed.
    EXPECT_EQ(read[QStringLiteral("bodies")].toArray(),
              (QJsonArray{QStringLiteral("<html><body><p DIR=\"RTL\">سلام</p></body></html>"), QStringLiteral("متن پيوست"),
                          QStringLiteral("plain")}));
    EXPECT_EQ(read[QStringLiteral("defects")].toArray(), QJsonArray{}) << QJsonDocument(read).toJson().toStdString();
}

// A text attachment says its character set, so that a reader shows the
// Persian of a UTF-8 file; a plain ASCII name that fits a line goes as it
// is (an old reader that knows no encoded words writes it right).
TEST(messaging_smtp, text_attachments_carry_their_charset_and_plain_names_go_unencoded) {
    QTemporaryDir dir;
    // One row is a file to write and what its part's headers must say about it.
    struct file {
        QString name;
        QByteArray bytes;
        QByteArray type;        // the part's Content-Type line, as sent
        bool encoded_name;      // the name in encoded words
    };
    // At 56 characters the name fits a line only if it has one to itself: filename="..." with its
    // leading blank takes 68, while after "Content-Type: application/pdf;" even name="..." would
    // reach 94, over the 78 allowed.
    const QString long_ascii = QStringLiteral("production-report-of-the-month-for-every-centre-1403.pdf");
    // The charset follows from the bytes: pure ASCII is us-ascii, valid UTF-8 with other letters
    // is UTF-8, and anything else gets none. In old.txt E3 would open a three-byte sequence, but
    // CA can't continue one, so it isn't UTF-8.
    const std::vector<file> files = {
        {QStringLiteral("گزارش ماهانه.txt"), QStringLiteral("گزارش ماهانه").toUtf8(), "text/plain; charset=UTF-8", true},
        {QStringLiteral("list.csv"), QStringLiteral("نام,مبلغ\r\n").toUtf8(), "text/csv; charset=UTF-8", false},
        {QStringLiteral("plain.txt"), "plain", "text/plain; charset=us-ascii", false},
        {QStringLiteral("old.txt"), "\xE3\xCA\xE4 ", "text/plain", false},  // Windows Arabic, not UTF-8: no guess
        {long_ascii, "%PDF-1.4", "application/pdf", false},
    };
    mail_message m;
    m.to = {QStringLiteral("a@x.ir")};
    m.subject = QStringLiteral("s");
    for (const file& f : files) {
        QFile out(dir.filePath(f.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
        m.attachments << out.fileName();
    }
    const std::optional<QByteArray> built = mail_text(local_account(0), m, QDateTime::currentDateTime());
    ASSERT_TRUE(built);
    expect_wire_form(*built);
    for (const file& f : files) {
        SCOPED_TRACE(f.name.toStdString());
        // The ";\r\n" belongs to the search: without it the bare "text/plain" of old.txt would
        // also match the parts that do name a charset.
        const qsizetype at = built->indexOf("Content-Type: " + f.type + ";\r\n");
        ASSERT_GE(at, 0);
        // Runs from the type line to the blank line that ends the part's headers, so the filename
        // looked for below must come after the type.
        const QByteArray headers = built->mid(at, built->indexOf("\r\n\r\n", at) - at);
        EXPECT_EQ(headers.contains("=?UTF-8?"), f.encoded_name) << headers.toStdString();
        if (!f.encoded_name) {
            EXPECT_TRUE(headers.contains(" filename=\"" + f.name.toLatin1() + "\"\r\n")) << headers.toStdString();
        }
    }
    // A strict reader of another family finds each name and the charset.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "no python3";
    const QString path = dir.filePath(QStringLiteral("mail.eml"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(*built);
    }
    QProcess reader;
    reader.start(python, {QStringLiteral("-c"), QStringLiteral(R"py(
import sys, json, email, email.policy
m = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.default)
print(json.dumps([[p.get_filename(), p.get_content_charset()] for p in m.walk()
                  if p.get_content_disposition() == 'attachment']))
)py"), path});
    ASSERT_TRUE(reader.waitForFinished(30000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonArray read = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    ASSERT_EQ(read.size(), qsizetype(files.size()));
    // Python gives charset names in lower case. A part without one gives JSON null, which reads as
    // an empty string and so equals the one made from nullptr.
    const char* charsets[] = {"utf-8", "utf-8", "us-ascii", nullptr, nullptr};
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(read[qsizetype(i)].toArray()[0].toString(), files[i].name);
        EXPECT_EQ(read[qsizetype(i)].toArray()[1].toString(), QString::fromLatin1(charsets[i])) << i;
    }

    // A reader of a third family, Perl's MIME-tools (Debian's
    // libmime-tools-perl): for each attachment the name it takes from the
    // RFC 2231 filename*, the quoted name an older reader takes (its
    // encoded words decoded by the reader's own MIME::Words), the charset,
    // and the bytes.
    const QString perl = QStandardPaths::findExecutable(QStringLiteral("perl"));
    QProcess probe;
    // The program -e1 does nothing, so the exit code tells just whether Perl could load
    // MIME::Parser.
    probe.start(perl, {QStringLiteral("-MMIME::Parser"), QStringLiteral("-e1")});
    if (perl.isEmpty() || !probe.waitForFinished(30000) || probe.exitCode() != 0)
        GTEST_SKIP() << "no Perl MIME-tools (libmime-tools-perl), which scripts/install-deps installs";
    QProcess mime_tools;
    // Header decoding is switched off so that the script gets the encoded words raw and decodes
    // them itself. The contents travel as base64 because JSON text can't carry bytes such as those
    // of old.txt.
    mime_tools.start(perl, {QStringLiteral("-e"), QStringLiteral(R"pl(
use strict; use MIME::Parser; use MIME::Words qw(decode_mimewords); use Encode qw(decode);
use JSON::PP; use MIME::Base64 qw(encode_base64);
my $parser = MIME::Parser->new; $parser->output_to_core(1); $parser->decode_headers(0);
my $mail = $parser->parse_open($ARGV[0]);
my @parts;
for my $part ($mail->parts_DFS) {
    my $head = $part->head;
    next unless ($head->mime_attr('content-disposition') // '') eq 'attachment';
    my $quoted = join '', map { decode($_->[1] // 'us-ascii', $_->[0]) } decode_mimewords($head->mime_attr('content-type.name'));
    my $file = $head->recommended_filename;
    $file = decode('UTF-8', $file) unless utf8::is_utf8($file);
    push @parts, [$file, $quoted, $head->mime_attr('content-type.charset'), encode_base64($part->bodyhandle->as_string, '')];
}
print JSON::PP->new->utf8->encode(\@parts);
)pl"), path});
    ASSERT_TRUE(mime_tools.waitForFinished(30000));
    ASSERT_EQ(mime_tools.exitCode(), 0) << mime_tools.readAllStandardError().toStdString();
    const QJsonArray parts = QJsonDocument::fromJson(mime_tools.readAllStandardOutput()).array();
    ASSERT_EQ(parts.size(), qsizetype(files.size()));
    // This reader gives the charset as written in the header, so UTF-8 stays in capitals here.
    const char* written[] = {"UTF-8", "UTF-8", "us-ascii", nullptr, nullptr};
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QJsonArray part = parts[qsizetype(i)].toArray();
        SCOPED_TRACE(files[i].name.toStdString());
        EXPECT_EQ(part[0].toString(), files[i].name);
        // This name comes from the Content-Type header and the one above from the recommended file
        // name, so both have to be right.
        EXPECT_EQ(part[1].toString(), files[i].name);
        EXPECT_EQ(part[2].toString(), QString::fromLatin1(written[i]));
        EXPECT_EQ(QByteArray::fromBase64(part[3].toString().toLatin1()), files[i].bytes);
    }
}

TEST(messaging_smtp, auth_over_a_plain_line_is_refused) {
    test_support::fake_smtp fake(false);
    mail_message m;
    m.to = {QStringLiteral("a@x.ir")};
    m.subject = QStringLiteral("s");
    // The account has a password but this server offers no encryption, so sending stops before any
    // mail is handed over.
    EXPECT_EQ(send_mail(local_account(fake.port()), m), mail_result::plain_auth_refused);
    EXPECT_TRUE(fake.mails().isEmpty());
    m.subject = QStringLiteral("s\r\nBcc: evil@x.ir");
    // The line break would turn the rest of the subject into a header of its own. The same server
    // now gives failed and not plain_auth_refused, so the message is judged before the login is.
    EXPECT_EQ(send_mail(local_account(fake.port()), m), mail_result::failed);
    // A good subject is put back so that the missing file is the sole cause of the next result.
    m.subject = QStringLiteral("s");
    m.attachments = {QStringLiteral("no such file")};
    EXPECT_EQ(send_mail(local_account(fake.port()), m), mail_result::attachment_unreadable);
}

TEST(messaging_smtp, text_bodies_become_right_to_left_paragraphs) {
    EXPECT_EQ(text_body_html(QString()), QStringLiteral("<html><body></body></html>"));
    // CR and LF together end one line, so no empty paragraph appears between the two, and < is
    // escaped.
    EXPECT_EQ(text_body_html(QStringLiteral("a\r\nb<")),
              QStringLiteral("<html><body><p DIR=\"RTL\">a</p><p DIR=\"RTL\">b&lt;</p></body></html>"));
}

TEST(messaging_fax, a_job_of_twenty_numbers_is_one_folder_with_twenty_recipients) {
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("page.tif"));
    QFile f(document);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("page");
    // Closed before spooling, so the copy in the job's folder finds the text on disk.
    f.close();
    fax_job job{document, QStringLiteral("فرستنده"), QString(), {}};
    for (int i = 0; i < 20; ++i)
        job.recipients.push_back({dialled_number(QStringLiteral("9"), QStringLiteral("0218800%1").arg(i)), "n"});
    const QString spool = dir.filePath(QStringLiteral("spool"));
    const QString made = spool_fax_job(spool, job);
    // Hidden folders are counted too, so a working folder left behind under a dotted name would
    // make this two.
    EXPECT_EQ(QDir(spool).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
    QFile list(QDir(made).filePath(QStringLiteral("recipients.txt")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = list.readAll().split('\n');
    EXPECT_EQ(lines.size(), 21);  // the last line's end
    // The outside-line prefix is joined to the number by a comma, and a tab separates number and
    // name. With i = 0 the number is 02188000.
    EXPECT_EQ(lines[0], QByteArray("9,02188000\tn"));
    EXPECT_TRUE(QFileInfo::exists(QDir(made).filePath(QStringLiteral("page.tif"))));
    // A blank prefix counts as none and adds no comma.
    EXPECT_EQ(dialled_number(QStringLiteral(" "), QStringLiteral("021")), QStringLiteral("021"));

    job.document = dir.filePath(QStringLiteral("missing.tif"));
    EXPECT_THROW(spool_fax_job(spool, job), fax_failure);
    // The document named here does exist; it is the command false, which ends with a nonzero code,
    // that causes the failure.
    EXPECT_THROW(run_fax_command(QStringLiteral("false"), {document, "s", {}, {{"1", "n"}}}), fax_failure);
}

TEST(messaging_settings, secrets_stay_in_an_owner_only_file) {
    QTemporaryDir dir;
    settings_file s(dir.path());
    EXPECT_FALSE(s.has_secret(QStringLiteral("smtp"), 1));
    ASSERT_TRUE(s.set_secret(QStringLiteral("smtp"), 1, QStringLiteral("p")));
    // A second object over the same folder has to read the file, so this shows that the secret was
    // saved and not just kept in memory.
    EXPECT_EQ(settings_file(dir.path()).secret(QStringLiteral("smtp"), 1), QStringLiteral("p"));
    EXPECT_FALSE(s.has_secret(QStringLiteral("smtp"), 2));
    // The mask picks out the group's and others' bits and leaves the owner's aside; none of the
    // four may be set.
    EXPECT_EQ(QFileInfo(s.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(s.gateway_address().startsWith(QStringLiteral("https://")));
}

TEST(messaging_settings, a_modem_wait_is_the_programs_unless_the_file_names_a_whole_number_above_zero) {
    // Zero, negative, fractional and non-numeric texts fall back to 1000, as does a missing entry;
    // blanks around a good number are ignored.
    const struct {
        const char* written;  // the text of sms/modem_prompt_wait; null: none
        int prompt_ms;
    } cases[] = {{nullptr, 1000}, {"0", 1000}, {"-5", 1000}, {"soon", 1000}, {"1.5", 1000}, {" 4000 ", 4000}};
    for (const auto& c : cases) {
        // A new folder for each case keeps an earlier case's entry from being read again.
        QTemporaryDir dir;
        if (c.written) {
            // QSettings writes its changes at the latest when it is destroyed, at the end of this
            // block, so the value is in the file before it is read below.
            QSettings ini(settings_file(dir.path()).path(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("sms/modem_prompt_wait"), QString::fromLatin1(c.written));
        }
        const modem_waits w = settings_file(dir.path()).modem_waits();
        EXPECT_EQ(w.prompt_ms, c.prompt_ms) << (c.written ? c.written : "none");
        // The other two waits keep their values even when the file sets the prompt wait.
        EXPECT_EQ(w.text_mode_ms, 500);
        EXPECT_EQ(w.answer_ms, 2000);
    }
}

}  // namespace
