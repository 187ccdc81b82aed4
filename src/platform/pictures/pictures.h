#pragma once

#include <QIcon>
#include <QStyle>
#include <span>

namespace ui {

// What a picture on a button, tab or label means, and the icon of the
// program's icon theme that shows it. Each meaning has an icon of its own,
// and a standard picture of the style stands in where the theme lacks it. A
// meaning the theme has no picture for has one of the program's own.
struct picture_meaning {
    const char* meaning;  // e.g. "next", "save", "record"
    const char* theme_name;  // nullptr where the program draws its own
    QStyle::StandardPixmap fallback;
    const char* own_picture = nullptr;  // the program's own, in its resources
};

std::span<const picture_meaning> picture_meanings();

// The icon of a meaning of picture_meanings(); a null icon for a meaning
// the table does not know.
QIcon meaning_icon(const char* meaning);

}  // namespace ui
