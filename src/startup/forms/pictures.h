#pragma once

#include <QIcon>
#include <QString>
#include <QStyle>
#include <span>

namespace startup {

// What a picture on a button, tab or label means, and the icon of the
// program's icon theme that shows it. Each meaning has an icon of its own,
// and a standard picture of the style stands in where the theme lacks it.
struct picture_meaning {
    const char* meaning;  // e.g. "next", "save", "record"
    const char* theme_name;
    QStyle::StandardPixmap fallback;
};

// One picture of an image list (by list name and 1-based place) and what it
// means.
struct list_picture {
    const char* list;
    int index;
    const char* meaning;
};

std::span<const picture_meaning> picture_meanings();
std::span<const list_picture> list_pictures();

// The icon of a meaning of picture_meanings(); a null icon for a meaning
// the table does not know.
QIcon meaning_icon(const char* meaning);

// The icon of an image list's place by list_pictures(); null, and noted,
// for a place the table does not name.
QIcon mapped_list_icon(const QString& list, int index);

// The places asked for through list_icon that list_pictures() does not
// name, as "list#index", in the order first asked.
const QStringList& unmapped_pictures();

}  // namespace startup
