/*
 * Reads and writes SERVER.txt, whose three lines hold servers, years and a time-out.
 * read_server_file() decodes the file as UTF-8 and leaves the splitting to parse_server_file(),
 * which works on plain text and accepts missing lines.
 */
#include "startup/login/server_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTextStream>

namespace startup {

QStringList split_entries(const QString& line) {
    QStringList result;
    QString rest = line;
    // Blank pieces use up a cut as well: "a;b;c;d;e;f" gives a, b, c, d and "e;f", while ";;;;a;b"
    // gives the single entry "a;b".
    for (int n = 0; n < 4; ++n) {
        const int at = rest.indexOf(QLatin1Char(';'));
        if (at < 0)
            break;
        const QString entry = rest.left(at).trimmed();
        rest = rest.mid(at + 1);
        if (!entry.isEmpty())
            result << entry;
    }
    const QString last = rest.trimmed();
    if (!last.isEmpty())
        result << last;
    return result;
}

server_file parse_server_file(const QString& text) {
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (lines.size() < 3)
        lines << QString();
    server_file f;
    f.servers = split_entries(lines.at(0));
    for (const QString& y : split_entries(lines.at(1)))
        // Years name database files: only four digits ever become a name.
        if (QRegularExpression(QStringLiteral("^\\d{4}$")).match(y).hasMatch())
            f.years << y;
    // toInt() yields 0 for a blank or non-numeric line.
    f.timeout_seconds = lines.at(2).trimmed().toInt();
    return f;
}

std::optional<server_file> read_server_file(const QString& installation_folder) {
    QFile file(QDir(installation_folder).filePath(QStringLiteral("SERVER.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    return parse_server_file(in.readAll());
}

void write_default_server_file(const QString& installation_folder, int year) {
    const QString path = QDir(installation_folder).filePath(QStringLiteral("SERVER.txt"));
    // An existing file is left as it is, whatever it contains.
    if (QFile::exists(path))
        return;
    QDir().mkpath(installation_folder);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QStringLiteral("local\n%1\n30\n").arg(year).toUtf8());
}

}  // namespace startup
