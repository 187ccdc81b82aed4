#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <span>

// One row of values packed into a single block of memory: a long list keeps
// its rows this way instead of one object per cell. A value comes back
// exactly as it went in: a NULL (an invalid QVariant) stays NULL, a null
// text stays null and an empty one empty, blanks are kept, numbers keep
// their type and every bit (a decimal is kept as itself, never as a
// double). Texts cost two bytes a character and five bytes a cell beside.
//
// Rows are shared when copied (a print's copy of a list's rows costs a
// pointer a row); a changed row is a new block, so a copy never sees the
// change. Blocks may be made in one thread and read in another.
namespace db {

class packed_row {
public:
    packed_row() noexcept = default;
    explicit packed_row(const QVariantList& values);
    // Texts alone (a grid's cells), fitted to `count` cells: the missing
    // ones are null texts, the ones beyond are dropped.
    packed_row(const QStringList& texts, qsizetype count);
    // The same from views of texts kept elsewhere (a statement's values,
    // read where they lie): a null view is a null text.
    packed_row(std::span<const QStringView> texts, qsizetype count);
    packed_row(const packed_row& other) noexcept;
    packed_row(packed_row&& other) noexcept : d_(other.d_) { other.d_ = nullptr; }
    packed_row& operator=(const packed_row& other) noexcept;
    packed_row& operator=(packed_row&& other) noexcept;
    ~packed_row();

    int size() const;
    // The value as given; QVariant() beyond the row.
    QVariant value(int cell) const;
    // The cell's text: a text as it was (null stays null), any other value
    // as QVariant::toString gives it; a null text beyond the row.
    QString text(int cell) const;
    // Whether the cell is a null text or a NULL (or beyond the row).
    bool is_null(int cell) const;
    QVariantList values() const;
    QStringList texts() const;
    // The row with one cell's value replaced (a row grown to reach it); this
    // row is left as it is.
    packed_row with(int cell, const QVariant& value) const;
    packed_row with_text(int cell, const QString& text) const;

    // Bytes the block takes (for the tests of its size).
    qsizetype bytes() const;

private:
    struct block;
    explicit packed_row(block* d) noexcept : d_(d) {}
    template <class Text>
    static block* texts_block(const Text* texts, qsizetype size, qsizetype count);
    block* d_ = nullptr;
};

}  // namespace db
