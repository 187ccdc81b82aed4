/*
 * Turns typed text into a whole number and tests row-set cells against a number or a list of
 * words. Both row scans take a cell's text and leave the decision to the same match test, so
 * listing rows and finding the next one agree; neither moves the row set's cursor.
 */
#include "platform/db/row_match.h"

#include "platform/db/row_set.h"

namespace db {

QString leading_number(const QString& text) {
    QString digits;
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        if (t[i] == QLatin1Char('-'))
            digits += QLatin1Char('-');
        ++i;
    }
    // "-12 34ab" gives "-1234": blanks are skipped, the first other character ends the number.
    for (; i < t.size(); ++i) {
        if (t[i] == QLatin1Char(' '))
            continue;
        // isDigit() also accepts digits of other scripts; the bound keeps ASCII ones only.
        if (!t[i].isDigit() || t[i].unicode() > 127)
            break;
        digits += t[i];
    }
    if (digits.isEmpty() || digits == QLatin1String("-"))
        return QStringLiteral("0");
    return digits;
}

bool row_match::matches(const QString& cell) const {
    if (numeric) {
        bool ok = false;
        const qlonglong wanted = number.toLongLong(&ok);
        // An empty number, or one beyond 64 bits, matches no cell.
        if (!ok)
            return false;
        bool cell_ok = false;
        const QString c = cell.trimmed();
        // Compared by value: "5", "5.0" and "5.000" are the number 5.
        const int point = c.indexOf(QLatin1Char('.'));
        QString whole = point < 0 ? c : c.left(point);
        const QString fraction = point < 0 ? QString() : c.mid(point + 1);
        if (!fraction.isEmpty() && fraction.count(QLatin1Char('0')) != fraction.size())
            return false;
        // Commas go before parsing: "1,234.00" equals 1234, while "1,234.50" has already failed on
        // its fraction.
        const qlonglong value = whole.remove(QLatin1Char(',')).toLongLong(&cell_ok);
        return cell_ok && value == wanted;
    }
    if (words.isEmpty())
        return true;
    for (const QString& w : words) {
        const bool found = cell.contains(w, Qt::CaseSensitive);
        if (all_words && !found)
            return false;
        if (!all_words && found)
            return true;
    }
    // Reached when every word was found (all_words) or none was.
    return all_words;
}

std::vector<int> matching_rows(const row_set& rows, int column, const row_match& match) {
    std::vector<int> found;
    for (int r = 0; r < rows.record_count(); ++r)
        if (match.empty() || match.matches(rows.rows()[static_cast<std::size_t>(r)].value(column).toString()))
            found.push_back(r);
    return found;
}

int find_row(const row_set& rows, int column, const row_match& match, int start) {
    // A negative start searches from row 0; one past the end gives -1.
    for (int r = std::max(start, 0); r < rows.record_count(); ++r)
        if (match.matches(rows.rows()[static_cast<std::size_t>(r)].value(column).toString()))
            return r;
    return -1;
}

}  // namespace db
