#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class row_set;

// A structured criterion of the search and filter tools: a whole number the
// cell must equal, or words the cell's text must contain (all of them or at
// least one). The words are plain text: nothing typed is read as an
// expression, quotes and wildcards included.
struct row_match {
    bool numeric = false;
    QString number;        // numeric: the digits, possibly with a sign
    QStringList words;     // text: the non-empty words
    bool all_words = true;

    bool empty() const { return !numeric && words.isEmpty(); }
    // Whether a cell's text meets the criterion (containment is
    // case-sensitive; a numeric cell is compared by value).
    bool matches(const QString& cell) const;
};

// The number at the start of a text, blanks between its digits ignored;
// "0" when it starts with no digit.
QString leading_number(const QString& text);

// The rows of a row set whose `column` meets the criterion, in order; every
// row for an empty criterion.
std::vector<int> matching_rows(const row_set& rows, int column, const row_match& match);
// The first row from `start` on whose column meets the criterion; -1 when none.
int find_row(const row_set& rows, int column, const row_match& match, int start);

}  // namespace db
