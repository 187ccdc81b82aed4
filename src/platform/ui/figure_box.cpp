/*
 * Switches a line edit between left and right alignment as it gains and loses the focus, through
 * an event filter the box owns as its child.
 */
#include "platform/ui/figure_box.h"

#include "platform/ui/whole.h"

#include <QEvent>
#include <QLineEdit>

namespace ui {

namespace {

Qt::Alignment figures_alignment(bool focused) {
    return (focused ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter;
}

class figure_alignment : public QObject {
public:
    figure_alignment(QLineEdit* box, figure_reformat reformat)
        : QObject(box), box_(box), reformat_(std::move(reformat)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The focus a box gives up as it is destroyed finds no box to reformat.
        QLineEdit* box = whole<QLineEdit>(watched);
        if (box && box == box_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            const bool focused = event->type() == QEvent::FocusIn;
            if (reformat_)
                reformat_(box_, focused);
            box_->setAlignment(figures_alignment(focused));
        }
        // False lets the box go on to handle the focus change itself.
        return false;
    }

private:
    QLineEdit* box_;
    figure_reformat reformat_;
};

}  // namespace

void align_figures(QLineEdit* box, figure_reformat reformat) {
    // No focus event has come to the filter yet, so the starting side is set here; the text is not
    // reformatted until the focus next changes.
    box->setAlignment(figures_alignment(box->hasFocus()));
    box->installEventFilter(new figure_alignment(box, std::move(reformat)));
}

}  // namespace ui
