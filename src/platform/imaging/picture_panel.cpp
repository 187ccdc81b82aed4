#include "platform/imaging/picture_panel.h"

#include "platform/imaging/image_view.h"
#include "platform/imaging/imaging_texts.h"
#include "platform/pictures/pictures.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace imaging {

picture_panel::picture_panel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picture_tab"));
    auto* top = new QVBoxLayout(this);
    ImgEdit1 = new image_view(this);
    ImgEdit1->setObjectName(QStringLiteral("ImgEdit1"));
    top->addWidget(ImgEdit1, 1);
    tools_ = new QHBoxLayout;
    top->addLayout(tools_);
}

QPushButton* picture_panel::add_tool(const char* name, const QString& tip, std::function<void()> action) {
    auto* b = new QPushButton(tip, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    tools_->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
        if (guard)
            guard(action);
        else
            action();
    });
    return b;
}

QPushButton* picture_panel::add_print_tool(std::function<void()> action) {
    QPushButton* b = add_tool("mprint", QString(), std::move(action));
    b->setIcon(ui::meaning_icon("print"));
    return b;
}

void picture_panel::end_tools() { tools_->addStretch(1); }

void picture_panel::clear_view() { ImgEdit1->clear(); }

void picture_panel::choose_into_view() {
    if (!services.choose_file)
        return;
    const chosen_image chosen = services.choose_file(window());
    if (!chosen.chosen)
        return;
    // A file that holds no picture is told, and the view keeps what it shows.
    if (chosen.image.isNull()) {
        if (tell)
            tell(unreadable_picture_notice);
        return;
    }
    ImgEdit1->show_image(chosen.image);
}

void picture_panel::zoom() {
    if (ImgEdit1->has_image())
        ImgEdit1->set_fit(fit::best_fit);
}

void picture_panel::scan_page() {
    if (!scan_into(*ImgEdit1, services) && tell)
        tell(no_scanner_notice);
}

void picture_panel::print_page() {
    if (!ImgEdit1->has_image())
        return;
    if (!ask || !ask(print_question))
        return;
    const print_outcome outcome = services.print ? services.print(ImgEdit1->image(), window()) : print_outcome::failed;
    if (outcome == print_outcome::failed && tell)
        tell(print_failed_notice);
}

}  // namespace imaging
