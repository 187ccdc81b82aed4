#include "startup/file_paths.h"

#include <QRegularExpression>
#include <QStringList>

namespace startup {
namespace {
qsizetype last_separator(const QString& path) {
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}
}  // namespace

QString folder_part(const QString& path) {
    const qsizetype at = last_separator(path);
    if (at >= 0)
        return path.left(at + 1);
    // A bare drive ("C:") is a folder of its own.
    if (path.size() == 2 && path.at(1) == QLatin1Char(':'))
        return path + QLatin1Char('\\');
    return {};
}

QString file_name_part(const QString& path) {
    const qsizetype at = last_separator(path);
    QString name = path.mid(at + 1);
    if (at < 0 && name.size() == 2 && name.at(1) == QLatin1Char(':'))
        return {};
    return name;
}

QString file_filter(const QString& filter_so_far, const QString& description, const QString& pattern) {
    const QString p = pattern.isEmpty() ? QStringLiteral("*.*") : pattern;
    return filter_so_far + description + QChar(u'\0') + p + QChar(u'\0');
}

QString qt_name_filters(const QString& nul_filter) {
    QStringList parts = nul_filter.split(QChar(u'\0'));
    QStringList choices;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty() && parts.at(i + 1).isEmpty())
            continue;
        // Windows separates patterns with ";", Qt with blanks; Windows' "*.*"
        // means every file, Qt's only names with a dot.
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QStringLiteral("*.*"))
                p = QStringLiteral("*");
        }
        // Qt reads the patterns from the parentheses: a description that shows
        // its own ("All files (*.*)") gives them up for the real ones.
        QString description = parts.at(i).trimmed();
        static const QRegularExpression shown(QStringLiteral("\\s*\\([^()]*\\)$"));
        description.remove(shown);
        choices << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return choices.join(QStringLiteral(";;"));
}

void fix_path_letters(const QString&) {}
void fix_file_name_letters(const QString&) {}

}  // namespace startup
