/*
 * Small widget helpers for the windows of this area: a key filter for boxes that are not typed
 * into, a button with a picture and a grid inside a captioned frame. What they create is given a
 * Qt parent, which deletes it.
 */
#include "production/formulas/form_parts.h"

#include "platform/ui/grid/item_grid.h"
#include "startup/forms/main_form.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace production {

namespace {

class no_keys : public QObject {
public:
    no_keys(QObject* parent, bool enter_passes) : QObject(parent), enter_passes_(enter_passes) {}
    // Returning true swallows the key press. Keys without text, such as the arrows, pass through;
    // Esc and Tab do carry text and are therefore named.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Return and the keypad's Enter are separate key codes, and both carry text, so the test
        // below would swallow them.
        if (enter_passes_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            return false;
        return !k->text().isEmpty() && k->key() != Qt::Key_Escape && k->key() != Qt::Key_Tab;
    }

private:
    bool enter_passes_;
};

}  // namespace

// The filter is a child of the box and lives exactly as long as it does.
void refuse_typed_keys(QWidget* box, bool enter_passes) { box->installEventFilter(new no_keys(box, enter_passes)); }

QPushButton* picture_button(const QString& name, int picture, QWidget* parent, const QString& tip) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    b->setIcon(startup::data_form().ok.picture(picture));
    return b;
}

ui::item_grid* framed_grid(QWidget* parent, QBoxLayout* layout, const char* name, const QString& caption) {
    auto* frame = new QGroupBox(caption, parent);
    auto* l = new QVBoxLayout(frame);
    auto* g = new ui::item_grid(frame);
    g->setObjectName(QString::fromLatin1(name));
    l->addWidget(g);
    layout->addWidget(frame);
    return g;
}

}  // namespace production
