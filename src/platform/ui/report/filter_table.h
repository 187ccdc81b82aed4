#pragma once

// A search panel made of the form's own boxes, as a table: which box fills
// which field of the filters a search takes, how a box hands its value
// over, and the clearing of every box. The report forms' declared panel
// (report_filters.h) reads its single boxes the same way.

#include <QString>
#include <initializer_list>
#include <vector>

class QWidget;

namespace ui {

class data_combo;

// What a search box hands over: its text as it stands, or (a picker whose
// second column is a code) the code of the entry chosen.
enum class box_value { text, code };

// The code (second column) of a data combo's chosen entry, when its text
// is that entry's; empty otherwise.
QString chosen_code(const data_combo* combo);

// A box's value as a filter: a date box's date, a picker's text or chosen
// code, a drop-down's or a line box's text; empty for a null box (one the
// form does not have).
QString filter_text(const QWidget* box, box_value value = box_value::text);

// Empties a box as a new record or a clear button does: no text, the empty
// date, no entry chosen (a list that takes typing loses its text, a
// pick-only one shows its empty entry), no tick, no grid rows. A null box
// (one the form does not have) is passed over.
void empty_box(QWidget* box);
void empty_boxes(std::initializer_list<QWidget*> boxes);

// The boxes of a search's own filters and the field each fills, in the
// panel's order.
template <class Filters>
class filter_table {
public:
    struct entry {
        QWidget* box;
        QString Filters::*field;
        box_value value = box_value::text;
    };

    filter_table() = default;
    filter_table(std::initializer_list<entry> entries) : entries_(entries) {}

    // The filters as the boxes stand, over `f` (what the form fills of its
    // own already in it).
    Filters read(Filters f = {}) const {
        fill(f);
        return f;
    }
    // The same into filters that hold these among others.
    void fill(Filters& f) const {
        for (const entry& e : entries_)
            f.*e.field = filter_text(e.box, e.value);
    }
    // Empties every box, as the clear button does.
    void clear() const {
        for (const entry& e : entries_)
            empty_box(e.box);
    }

private:
    std::vector<entry> entries_;
};

}  // namespace ui
