#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace test_support {

// What a reader's search and copy see of a PDF: pdftotext's text as it
// gives it, less the direction marks it puts around runs.
inline QString pdf_reader_text(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    return text;
}

// A PDF's text as a reader of another family gives it: MuPDF's, which
// takes each glyph's text from its font's map and reads no actual text.
inline QString mupdf_text(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-F"), QStringLiteral("txt"),
                                       QStringLiteral("-o"), QStringLiteral("-"), pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace test_support
