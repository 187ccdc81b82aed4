#include "viewers/kit/lazy_page.h"

#include "platform/ui/grid/item_grid.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace viewers {

lazy_page::lazy_page(QTabWidget* tabs, const QString& caption, builder build)
    : QWidget(tabs), build_(std::move(build)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(this, caption);
}

void lazy_page::build_now() {
    if (!build_)
        return;
    const builder build = std::move(build_);
    build_ = nullptr;
    // The content is made apart from the page and shown whole: widgets made
    // inside a page that is showing would only show on a later turn of the
    // event loop, and the page must be filled when it appears.
    auto* content = new QWidget;
    content->setLayoutDirection(layoutDirection());
    build(content, new QVBoxLayout(content));
    layout()->addWidget(content);
    if (isVisible()) {
        content->show();
        layout()->activate();
    }
}

void lazy_page::keeps_layout_file(const QString& form, int grid_number) {
    if (ui::grid_layout_file_missing(form, grid_number))
        build_now();
}

void lazy_page::showEvent(QShowEvent* event) {
    build_now();
    QWidget::showEvent(event);
}

}  // namespace viewers
