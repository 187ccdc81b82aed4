#pragma once

#include <QtGlobal>

namespace garment {

// Opens the outside piecework sheet window on the company's sheet `serial`
// (the window falls back to the last sheet when the number names none): the
// number goes into the record to show `mozd_to_show`, then the window opens,
// or comes to the front and shows it.
void show_outside_sheet(qint64 serial);

}  // namespace garment
