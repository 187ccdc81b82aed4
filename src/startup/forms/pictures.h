#pragma once

#include "platform/pictures/pictures.h"

#include <QIcon>
#include <QString>
#include <span>

namespace startup {

// One picture of an image list (by list name and 1-based place) and what it
// means (a meaning of ui::picture_meanings()).
struct list_picture {
    const char* list;
    int index;
    const char* meaning;
};

std::span<const list_picture> list_pictures();

// The icon of an image list's place by list_pictures(); null, and noted,
// for a place the table does not name.
QIcon mapped_list_icon(const QString& list, int index);

// The places asked for through list_icon that list_pictures() does not
// name, as "list#index", in the order first asked.
const QStringList& unmapped_pictures();

}  // namespace startup
