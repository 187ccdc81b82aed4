#pragma once

// The five total labels under the lines of a purchase view, written from the
// figures: the quantity through "###,##0.0#", the others through "###,###"
// (zero shows empty), "جمع عوامل" blue above zero and red otherwise.

#include "viewers/totals/purchase_totals.h"

class QLabel;

namespace viewers::totals {

struct purchase_labels {
    QLabel* sum_quantity = nullptr;
    QLabel* sum_amount = nullptr;
    QLabel* sum_sayer = nullptr;
    QLabel* sum_arzesh = nullptr;
    QLabel* sum_amount_f = nullptr;

    // Every label "0", as the view opens.
    void reset();
    void show(const purchase_totals& t);
};

// A label's text colour, as a figure's sign sets it.
void colour_label(QLabel* label, const QColor& colour);

}  // namespace viewers::totals
