#include "platform/ui/zoom.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QVariant>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>
#include <QGroupBox>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <cmath>

namespace ui {

zoom_factors factors_for_zoom(int zoom) {
    if (zoom == 0)
        return {};
    zoom_factors f;
    f.width_percent = 100 + zoom;
    // The height grows a little less, so that the caption bar's fixed height
    // does not push the enlarged form off the screen.
    f.height_percent = (zoom == 12 ? 99 : 98) + zoom;
    f.font_points = (zoom == 50 || zoom == 75) ? 1 : 0;
    return f;
}

namespace {

int scaled(int value, int percent) {
    return static_cast<int>(std::lround(static_cast<double>(value) * percent / 100.0));
}

bool layout_holds(const QLayout* layout, const QWidget* w) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (item->layout() && layout_holds(item->layout(), w))
            return true;
    }
    return false;
}

bool placed_by_layout(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() && layout_holds(parent->layout(), w);
}

// Qt's own parts of a compound control (a spin box's editor, a scroll area's
// viewport) are placed by the control itself.
bool internal_part(const QWidget* w) {
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// Controls that hold other controls placed by hand.
QList<QWidget*> contained_controls(QWidget* w) {
    QList<QWidget*> result;
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            result << tabs->widget(i);
        return result;
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < stack->count(); ++i)
            result << stack->widget(i);
        return result;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        if (scroll->widget())
            result << scroll->widget();
        return result;
    }
    if (qobject_cast<QAbstractScrollArea*>(w))
        return result;
    const char* type = w->metaObject()->className();
    const bool container = qobject_cast<QGroupBox*>(w) || qstrcmp(type, "QWidget") == 0 ||
                           qstrcmp(type, "QFrame") == 0;
    if (!container)
        return result;
    for (QObject* o : w->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (c && !c->isWindow() && !internal_part(c))
            result << c;
    }
    return result;
}

void scale_controls(QWidget* container, int percent, bool is_form) {
    QList<QWidget*> controls;
    if (is_form) {
        for (QObject* o : container->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            if (c && !c->isWindow() && !internal_part(c))
                controls << c;
        }
    } else {
        controls = contained_controls(container);
    }
    for (QWidget* c : controls) {
        if (!placed_by_layout(c)) {
            const QRect g = c->geometry();
            c->setGeometry(scaled(g.x(), percent), scaled(g.y(), percent), scaled(g.width(), percent),
                           scaled(g.height(), percent));
        }
        scale_controls(c, percent, false);
    }
}

QFont grown(QFont font, int points) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + points);
    else if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() + points);
    return font;
}

void grow_fonts(QWidget* form, int points) {
    // Controls with a font size of their own grow by themselves; the rest
    // inherit the form's grown font.
    QList<QPair<QWidget*, QFont>> own;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->testAttribute(Qt::WA_SetFont) && (w->font().resolveMask() & QFont::SizeResolved))
            own.append({w, w->font()});
    }
    form->setFont(grown(form->font(), points));
    for (auto& [w, font] : own)
        w->setFont(grown(font, points));
}

// The property that holds a form's own back colour.
constexpr const char* own_back_colour = "tolid_own_back_colour";

}  // namespace

void set_own_back_colour(QWidget* form, const QColor& colour) { form->setProperty(own_back_colour, colour); }

void enlarge_for_zoom(QWidget* form, int zoom) {
    if (!form || zoom == 0)
        return;
    const zoom_factors f = factors_for_zoom(zoom);
    // A form laid out by a layout and never sized grows from its natural size.
    if (form->layout() && !form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
    scale_controls(form, f.width_percent, true);
    if (f.font_points)
        grow_fonts(form, f.font_points);
    QPalette palette = form->palette();
    const QVariant own = form->property(own_back_colour);
    palette.setColor(QPalette::Window, own.isValid() ? own.value<QColor>() : enlarged_back_colour);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    form->resize(scaled(form->width(), f.width_percent), scaled(form->height(), f.height_percent));
}

void place_form(QWidget* form, int zoom_percent, int top) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!form || !screen)
        return;
    const QRect s = screen->availableGeometry();
    const int w = form->width();
    const int y = top >= 0 ? top : std::max(0, (s.height() - form->height()) / 2);
    form->move(std::max(0, (s.width() - w) / 2 - w * zoom_percent / 200), y);
}

namespace {

// Places a child window once its area is on the screen. Until the main
// window is first shown its area has only a new widget's size (100 × 30),
// and a window opened then (the dashboard of the login) would be shrunk to it.
class place_when_shown : public QObject {
public:
    place_when_shown(QMdiSubWindow* sub, QPoint wanted) : QObject(sub), sub_(sub), wanted_(wanted) {
        sub->mdiArea()->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if ((e->type() == QEvent::Show || e->type() == QEvent::Resize) && static_cast<QWidget*>(watched)->isVisible()) {
            watched->removeEventFilter(this);
            keep_inside_area(sub_, wanted_);
            deleteLater();
        }
        return false;
    }

private:
    QMdiSubWindow* sub_;  // the filter's parent: it goes with the window
    QPoint wanted_;
};

}  // namespace

void keep_inside_area(QMdiSubWindow* sub, QPoint wanted) {
    if (!sub || !sub->mdiArea())
        return;
    if (!sub->mdiArea()->viewport()->isVisible()) {
        new place_when_shown(sub, wanted);
        return;
    }
    const QSize room = sub->mdiArea()->viewport()->size();
    const QSize size = sub->size().boundedTo(room);
    if (size != sub->size())
        sub->resize(size);
    sub->move(std::clamp(wanted.x(), 0, std::max(0, room.width() - size.width())),
              std::clamp(wanted.y(), 0, std::max(0, room.height() - size.height())));
}

}  // namespace ui
