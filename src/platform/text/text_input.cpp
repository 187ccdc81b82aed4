/*
 * Checks and reshapes typed text before it is stored, read as a number or searched for. For
 * figures, well_grouped judges the marks and ungrouped strips them; the test has to come first,
 * since stripping turns "12,50" into "1250" without complaint. For searches, like_filter cuts the
 * text into words and builds one condition twice, with marks and with quoted literals, while
 * matches applies the same words to a value in memory.
 */
#include "platform/text/text_input.h"

#include "platform/db/dialect.h"
#include "platform/db/sql_literal.h"

#include <QRegularExpression>
#include <algorithm>

namespace text_input {

QString ungrouped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c != u',' && c != QChar(0x066C) && c != QChar(0x060C))
            out += c;
    return out;
}

namespace {

bool grouping_mark(QChar c) { return c == u',' || c == QChar(0x066C) || c == QChar(0x060C); }

}  // namespace

bool well_grouped(const QString& typed) {
    const QString text = typed.trimmed();
    // Only the grouping is judged: a text without marks passes even when it is empty or no number.
    if (std::none_of(text.begin(), text.end(), grouping_mark))
        return true;
    // A leading minus is stepped over, as it would otherwise end the scan at once and "-1,250"
    // would fail on its comma.
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'-')
        ++i;
    int run = 0;  // digits since the last mark
    bool marked = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++run;
        } else if (grouping_mark(c)) {
            // "1,2,3" fails at its second comma with run 1, "1234,567" at its first with run 4.
            if (run == 0 || run > 3 || (marked && run != 3))
                return false;
            marked = true;
            run = 0;
        } else {
            break;
        }
    }
    // No mark follows the last group, so its length is tested here: "12,50" ends with run 2.
    if (marked && run != 3)
        return false;
    // No mark after the whole digits (behind the point, or after a letter).
    return std::none_of(text.begin() + i, text.end(), grouping_mark);
}

bool number_keypress(QChar key) {
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QChar(8) || key == QLatin1Char(',') ||
           key == QLatin1Char('.');
}

bool percent_keypress(QChar key) { return number_keypress(key) || key == QLatin1Char('%'); }

QString check_free_text(const QString& text) {
    static const QString forbidden_characters = QStringLiteral("&<>/\\?+\"'");
    for (QChar c : text)
        if (forbidden_characters.contains(c))
            return free_text_notice;
    if (text.contains(QStringLiteral("--")))
        return free_text_notice;
    static const QStringList forbidden_words{QStringLiteral("insert"), QStringLiteral("drop"),
                                             QStringLiteral("update"), QStringLiteral("delete")};
    for (const QString& word : forbidden_words)
        if (text.contains(word, Qt::CaseInsensitive))
            return free_text_notice;
    return {};
}

QString zero_pad(const QString& text, int width) {
    QString packed = text;
    // Inner blanks go too: "1 2" at width 4 becomes "0012".
    packed.remove(QLatin1Char(' '));
    return packed.size() >= width ? packed : packed.rightJustified(width, QLatin1Char('0'));
}

bool text_filter::matches(const QString& value) const {
    // With no words the loop never runs and every value passes, an empty one included.
    for (const QString& w : words)
        if (!value.contains(w, Qt::CaseInsensitive))
            return false;
    return true;
}

namespace {
QString column_sql(const QString& column) {
    QStringList parts = column.split(QLatin1Char('.'));
    for (QString& p : parts)
        p = db::identifier(p);  // raises for anything but a plain name
    return parts.join(QLatin1Char('.'));
}
}  // namespace

text_filter like_filter(const db::dialect& sql, const QString& column, const QString& search) {
    static const QRegularExpression blanks(QStringLiteral(" +"));
    QString cleaned = search;
    cleaned.remove(QLatin1Char('\''));
    cleaned = cleaned.trimmed().replace(blanks, QStringLiteral(" "));

    text_filter filter;
    // Splitting an empty text would yield one empty word, so words is left empty instead.
    if (!cleaned.isEmpty())
        filter.words = cleaned.split(QLatin1Char(' ')).mid(0, 3);

    const QString col = column_sql(column);
    QStringList marked, literal;
    // An empty search still gets the one pattern "%%", so the condition is never blank and values
    // keeps one entry for each mark.
    const QStringList words = filter.words.isEmpty() ? QStringList{QString()} : filter.words;
    for (const QString& w : words) {
        const QString pattern = QLatin1Char('%') + w + QLatin1Char('%');
        filter.values << pattern;
        marked << sql.ci_like(col, QStringLiteral("?"));
        literal << sql.ci_like(col, db::sql_literal(pattern));
    }
    filter.condition = marked.join(QStringLiteral(" AND "));
    filter.text = literal.join(QStringLiteral(" AND "));
    return filter;
}

}  // namespace text_input
