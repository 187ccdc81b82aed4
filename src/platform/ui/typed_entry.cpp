/*
 * Finds the list row a typed text picks, comparing texts with the Arabic and Persian forms of yeh
 * and kaf made equal. The row search applies the text comparison to the shown column and then to a
 * code column, which can be found from the captions.
 */
#include "platform/ui/typed_entry.h"

namespace ui {

namespace {
namespace letter {
constexpr QChar arabic_yeh(0x064A), persian_yeh(0x06CC), arabic_kaf(0x0643), persian_kaf(0x06A9);
}  // namespace letter
using namespace letter;

// Looks for the Persian forms too, since the entry may hold the Arabic ones.
bool has_foldable(const QString& text) {
    return text.contains(arabic_yeh) || text.contains(persian_yeh) || text.contains(arabic_kaf) ||
           text.contains(persian_kaf);
}
}  // namespace

QString letters_folded(const QString& text) {
    QString folded = text;
    folded.replace(arabic_yeh, persian_yeh);
    folded.replace(arabic_kaf, persian_kaf);
    return folded;
}

bool names_entry(const QString& typed, const QString& entry) {
    // The lengths first: most entries of a long list differ there, and a
    // folding changes no length.
    if (typed.size() != entry.size())
        return false;
    if (typed == entry)
        return true;
    // A typed text with none of the four letters can't match by folding, so the two string copies
    // are spared.
    return has_foldable(typed) && letters_folded(typed) == letters_folded(entry);
}

int code_column_of(const QStringList& captions, int shown) {
    for (int c = 0; c < captions.size(); ++c) {
        if (c == shown)
            continue;
        // Folded so that a caption written with the Arabic kaf still matches the prefix.
        const QString caption = letters_folded(captions[c].trimmed());
        if (caption.startsWith(QStringLiteral("کد")) || caption.compare(QStringLiteral("code"), Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int typed_entry_row(int rows, int shown, int code, const QString& typed,
                    const std::function<QString(int row, int column)>& text) {
    if (typed.trimmed().isEmpty())
        return -1;
    for (int r = 0; r < rows; ++r)
        if (names_entry(typed, text(r, shown)))
            return r;
    // A second pass, so a shown text in row 3 wins over an equal code in row 0.
    if (code >= 0)
        for (int r = 0; r < rows; ++r)
            if (names_entry(typed, text(r, code)))
                return r;
    return -1;
}

}  // namespace ui
