/*
 * Makes a label owned by its Qt parent and findable by its Latin-1 object name, its minimum width
 * given in twips.
 */
#include "viewers/proforma/sales_boxes.h"

#include "platform/ui/grid/item_grid.h"

#include <QLabel>

namespace viewers::proforma {

QLabel* figure_label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setMinimumWidth(ui::twips_to_pixels(1800));
    return l;
}

}  // namespace viewers::proforma
