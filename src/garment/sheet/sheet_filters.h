#pragma once

#include "platform/ui/report/filter_table.h"

#include <QString>
#include <initializer_list>

class QGridLayout;
class QWidget;

// What a garment sheet's search tab hands to its search, and where each box
// stands with its caption. Which box fills which filter is a table of the
// search kit (ui::filter_table); the units say only which boxes they have.
namespace garment {

// The filters a sheet's search tab can hand to its search; a unit's
// filters add the ones that are its own. An empty text leaves its filter
// out.
struct sheet_filters {
    QString serial_from, serial_to;
    QString date_from, date_to;  // the empty date leaves its end open
    QString part;                // the product's code
    QString cargah;
    QString attach;              // contained in the remarks
    QString person;              // the worker's code
    QString serial_boresh;       // the cut batch; 0 leaves it out
    QString color, size;
    bool only_void = false, only_valid = false;
};

// One box on a grid layout: its caption at `row`, `column` (none when
// null) and the box just after it, over `span` columns.
struct placed_box {
    const char* caption;
    QWidget* box;
    int row = 0;
    int column = 0;
    int span = 1;
};
// Puts each box and its caption (a label made on `parent`) in `layout`.
void place(QGridLayout* layout, QWidget* parent, std::initializer_list<placed_box> boxes);

}  // namespace garment
