/*
 * Writes a purchase's worked-out figures into the view's total labels, or sets them back to "0".
 * Colour goes through a label's own palette: it is copied, its WindowText entry replaced and the
 * copy set back, so the other entries stay.
 */
#include "viewers/totals/totals_labels.h"

#include "viewers/totals/figures.h"

#include <QLabel>

namespace viewers::totals {

void colour_label(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// The pointers are used unchecked, here and in show(), so the view must set all five beforehand.
void purchase_labels::reset() {
    for (QLabel* l : {sum_quantity, sum_amount, sum_sayer, sum_arzesh, sum_amount_f})
        l->setText(QStringLiteral("0"));
}

void purchase_labels::show(const purchase_totals& t) {
    sum_quantity->setText(pictured(t.quantity, pictures::quantity_total));
    sum_amount->setText(pictured(t.lines, pictures::whole));
    colour_label(sum_sayer, sign_colour(t.other));
    sum_sayer->setText(pictured(t.other, pictures::whole));
    sum_arzesh->setText(pictured(t.tax, pictures::whole));
    sum_amount_f->setText(pictured(t.final_total(), pictures::whole));
}

}  // namespace viewers::totals
