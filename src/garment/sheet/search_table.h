#pragma once

#include "garment/sheet/sheet_widgets.h"

#include <QString>
#include <initializer_list>
#include <vector>

class QGridLayout;
class QWidget;

// A garment sheet window's boxes described as tables: where each box stands
// with its caption, and on the search tab which filter each box fills. The
// units say only which boxes they have; reading the filters, clearing the
// tab and placing the captions are done here once.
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

// What a search box hands over: its text as it stands, or (a picker whose
// second column is a code) the code of the entry chosen.
enum class box_value { text, code };

// A box's value as a filter: a date box's date, a picker's text or chosen
// code, a drop-down's or a line box's text; empty for a null box (one the
// unit does not have).
QString filter_text(const QWidget* box, box_value value);

// The search tab's boxes of a unit's own filters and the filter each
// fills, in the tab's order.
template <class Filters>
class search_table {
public:
    struct entry {
        QWidget* box;
        QString Filters::*field;
        box_value value = box_value::text;
    };

    search_table() = default;
    search_table(std::initializer_list<entry> entries) : entries_(entries) {}

    // The filters as the boxes stand, over `f` (the frame's own, such as
    // the number range, already in it).
    Filters read(Filters f = {}) const {
        for (const entry& e : entries_)
            f.*e.field = filter_text(e.box, e.value);
        return f;
    }
    // Empties every box, as the clear button does.
    void clear() const {
        for (const entry& e : entries_)
            empty_box(e.box);
    }

private:
    std::vector<entry> entries_;
};

}  // namespace garment
