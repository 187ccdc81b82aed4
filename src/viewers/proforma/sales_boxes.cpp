#include "viewers/proforma/sales_boxes.h"

#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "startup/forms/main_form.h"
#include "viewers/proforma/sales_texts.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace viewers::proforma {

QTabWidget* entry_tabs(QWidget* view, QWidget*& page, QVBoxLayout*& page_layout) {
    auto* top = new QVBoxLayout(view);
    auto* tabs = new QTabWidget(view);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(tabs);
    page = new QWidget(tabs);
    tabs->addTab(page, texts::entry_page);
    page_layout = new QVBoxLayout(page);
    return tabs;
}

QLabel* figure_label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setMinimumWidth(ui::twips_to_pixels(1800));
    return l;
}

QPushButton* final_button(QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QStringLiteral("final"));
    b->setToolTip(QStringLiteral("قطعي نمودن"));
    b->setIcon(startup::data_form().ImageList1.picture(3));  // until a document shows its state
    b->setAutoDefault(false);
    ui::install_focus_pass(b);
    return b;
}

}  // namespace viewers::proforma
