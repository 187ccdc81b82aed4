#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class dialect;
}

namespace text_input {

// Keys a digit-only box accepts: the digits, backspace, "," and ".". The box
// beeps at and drops any other key.
bool number_keypress(QChar key);
// A percentage box accepts "%" as well.
bool percent_keypress(QChar key);

// A typed figure without its thousands grouping: "," and the Persian
// separators dropped, so a reader of its leading number reads "1,250" whole
// as 1250 rather than stopping at the first mark.
QString ungrouped(const QString& text);
// Whether a typed figure's grouping is well formed, so that ungrouped reads
// it whole: a figure without "," is; one with "," is only when the marks
// part its whole digits into groups of three, the first of one to three
// ("1,250", "12,500.5"). "12,50", "0,5", "1,2,3" and "1.250,5" are not.
bool well_grouped(const QString& text);

// Free text that goes into the documents: empty when it may be stored,
// otherwise the notice to show (the caller keeps the focus in the box).
// Refused: "&", "<", ">", "/", "\", "?", "+", either quote, two hyphens in a
// row, and the words insert, drop, update and delete in any letter case, also
// inside a longer word.
QString check_free_text(const QString& text);
// No notice text was ever fixed for this refusal; this one names what is wrong.
inline const QString free_text_notice = QStringLiteral(" متن وارد شده داراي كاراكتر يا كلمه غير مجاز است ");

// Shown when a drop-down's text is not an entry of its list.
inline const QString invalid_entry_text =
    QStringLiteral(" پارامتر وارد شده معتبر نميباشد 0000  لطفا مجدد وارد نماييد ");

// Every blank removed, then "0" on the left up to `width`; a text already as
// long or longer comes back whole, never cut.
QString zero_pad(const QString& text, int width);

// "Each of the first three words must occur in the column": the search text
// without apostrophes, trimmed, runs of blanks made one; further words are
// ignored. An empty search matches every row that has a value.
struct text_filter {
    QStringList words;    // at most three
    QString condition;    // e.g. name ILIKE ? AND name ILIKE ?, for a statement
    QVariantList values;  // the patterns "%word%", bound to the condition's marks
    QString text;         // the same condition with the patterns as quoted literals,
                          // for a routine that takes its condition as text
    // Whether a value passes, for a list filtered in memory (letter case ignored).
    bool matches(const QString& value) const;
};
// `column` is a declared name ("name" or "table.name"), never typed text.
text_filter like_filter(const db::dialect& sql, const QString& column, const QString& search);

}  // namespace text_input
