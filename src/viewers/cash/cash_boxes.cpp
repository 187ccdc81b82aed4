#include "viewers/cash/cash_boxes.h"

#include "platform/ui/figure_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace viewers::cash {

namespace {

class key_swallower : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        return k != Qt::Key_Tab && k != Qt::Key_Backtab && k != Qt::Key_Escape;
    }
};

}  // namespace

void amount_box(QLineEdit* box, const db::decimal* value, QString (*text)(const db::decimal&, bool), int focused_length,
                int shown_length) {
    ui::align_figures(box, [=](QLineEdit* b, bool focused) {
        b->setMaxLength(focused ? focused_length : shown_length);
        b->setText(text(*value, focused));
    });
}

void swallow_keys(QWidget* box) { box->installEventFilter(new key_swallower(box)); }

}  // namespace viewers::cash
