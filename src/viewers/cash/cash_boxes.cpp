/*
 * Gives the boxes of the cash views their shared behaviour, mainly through event filters. Each
 * filter is a small object parented to the widget it watches, so it lives as long as that widget
 * and the caller keeps nothing. Returning true from a filter ends the event before the widget sees
 * it; returning false lets it go on. The remaining functions create boxes, place them on a grid
 * and fill a grid with tick columns.
 */
#include "viewers/cash/cash_boxes.h"

#include "platform/ui/figure_box.h"
#include "platform/ui/grid/item_grid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace viewers::cash {

namespace {

// The keys a filtered box must still let through, so that the keyboard can leave the box and
// Escape keeps its effect.
bool passes(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape; }

class key_swallower : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        // Key combinations are judged by their key alone, so a Ctrl+V press is dropped like any
        // letter.
        return !passes(static_cast<QKeyEvent*>(e)->key());
    }
};

class enter_dropper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        return k == Qt::Key_Return || k == Qt::Key_Enter;
    }
};

class event_hook : public QObject {
public:
    event_hook(QObject* parent, QEvent::Type type, std::function<void()> told)
        : QObject(parent), type_(type), told_(std::move(told)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == type_)
            told_();
        // The widget handles the event only after told_ has run, so told_ still finds the widget
        // as it was before. A filter installed later runs earlier, and if it returns true this one
        // hears nothing.
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> told_;
};

// Moves the focus on as it arrives (from the keyboard only: the box takes
// no focus from a click) and keeps the keys from the box.
class keyboard_pass : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            // Posted: the focus change under way finishes first.
            QCoreApplication::postEvent(watched, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
            return false;
        }
        // Releases are held back too, since a check box toggles on the release of Space. The
        // posted Tab comes back through this same test and must pass it, or the focus would stay
        // here.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            return !passes(static_cast<QKeyEvent*>(e)->key());
        return false;
    }
};

}  // namespace

void amount_box(QLineEdit* box, const db::decimal* value, QString (*text)(const db::decimal&, bool), int focused_length,
                int shown_length) {
    // The lambda keeps the pointer and not the amount: each run reads the current value, and the
    // pointed-to decimal must outlive the box.
    ui::align_figures(box, [=](QLineEdit* b, bool focused) {
        // The limit changes before the text because a line edit cuts its text to the limit in
        // force: with limits 6 and 7, "123,456" set under the old 6 would lose its last digit.
        b->setMaxLength(focused ? focused_length : shown_length);
        b->setText(text(*value, focused));
    });
}

void swallow_keys(QWidget* box) { box->installEventFilter(new key_swallower(box)); }

void on_event(QWidget* widget, QEvent::Type type, std::function<void()> told) {
    widget->installEventFilter(new event_hook(widget, type, std::move(told)));
}

void drop_enter(QWidget* box) { box->installEventFilter(new enter_dropper(box)); }

QLineEdit* hidden_box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->hide();
    return box;
}

QCheckBox* clicked_mark(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFocusPolicy(Qt::TabFocus);
    box->installEventFilter(new keyboard_pass(box));
    return box;
}

void lay_out_captioned(QGridLayout* grid, QWidget* parent, std::initializer_list<captioned> fields, int per_row) {
    int at = 0;
    for (const auto& [text, box] : fields) {
        // Each field takes two grid columns, the caption and then the box. With per_row 3 the
        // fifth field (at = 4) goes to row 1, columns 2 and 3. per_row must be at least 1.
        grid->addWidget(new QLabel(QString::fromUtf8(text), parent), at / per_row, (at % per_row) * 2);
        grid->addWidget(box, at / per_row, (at % per_row) * 2 + 1);
        ++at;
    }
}

void set_ticked_rows(ui::item_grid* g, std::vector<QStringList> rows, std::initializer_list<int> columns) {
    // The flags are taken out of the rows before the grid takes them, so
    // that a tick costs the cell's state and flags alone; each column is
    // ticked at once.
    std::vector<std::vector<bool>> on(columns.size());
    for (std::vector<bool>& states : on)
        states.reserve(rows.size());
    for (QStringList& r : rows) {
        std::size_t k = 0;
        for (int c : columns) {
            // A missing cell, or text that is no number, reads as 0 and stays unticked. The cell
            // is cleared right after, so a column listed twice would read as empty the second
            // time; the columns must differ.
            on[k++].push_back(r.value(c).trimmed().toLongLong() != 0);
            if (c < r.size())
                r[c].clear();
        }
    }
    g->set_rows(rows);
    std::size_t k = 0;
    // Walks the columns in the same order as the loop above, which is what pairs on[k] with its
    // column.
    for (int c : columns)
        g->set_ticks(c, on[k++]);
}

}  // namespace viewers::cash
