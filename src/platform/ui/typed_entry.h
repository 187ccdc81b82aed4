#pragma once

// How a text typed into a drop-down names one of its entries, the same for
// every drop-down (a box, a grid cell, a report's list): a typed text that
// names an entry is taken as that entry picked, and one that names none is
// refused with the box's notice.
//
// A text names an entry by the entry's shown text, by the same text with the
// yeh and kaf written in their other form (names are typed with either
// keyboard layout), or by the entry's code, in that order; the first entry in
// list order wins. The typed text is never a prefix of an entry: "محصول"
// names no "محصول 5".

#include <QString>
#include <QStringList>
#include <functional>

namespace ui {

// The text with the Arabic yeh and kaf (U+064A, U+0643) as the Persian ones
// (U+06CC, U+06A9).
QString letters_folded(const QString& text);
// Whether `typed` names the entry shown as `entry`: the same text, or the
// same once both are folded.
bool names_entry(const QString& typed, const QString& entry);
// The list column other than `shown` that holds an entry's code, known by
// its caption (a "كد ..." or "code"); -1 when the list has none.
int code_column_of(const QStringList& captions, int shown);
// The first of `rows` rows that `typed` names, their texts read through
// `text(row, column)`: by its shown text, folded or not, then by its code
// (`code` -1: none); -1 when none.
int typed_entry_row(int rows, int shown, int code, const QString& typed,
                    const std::function<QString(int row, int column)>& text);

}  // namespace ui
