/*
 * Creates a form's record buttons and ties them to a browse_controller in both directions: clicks
 * call the controller, and the states it reports enable or disable the buttons. A record_buttons
 * is a bare set of pointers, so the copies kept in callbacks drive the same widgets.
 * hold_to_rights calls connect_to itself and then sets a sink that also applies the rights;
 * calling both on one set would connect the clicks twice.
 */
#include "platform/ui/browse/record_buttons.h"

#include "platform/ui/activation.h"
#include "platform/pictures/pictures.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>

namespace browse {

namespace {
QPushButton* make_button(QWidget* parent, QBoxLayout* row, const char* name, const QString& tip,
                         const char* picture) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setIcon(ui::meaning_icon(picture));
    // In a dialog, Enter typed in a field could otherwise press one of these buttons.
    b->setAutoDefault(false);
    if (row)
        row->addWidget(b);
    return b;
}
}  // namespace

record_buttons record_buttons::make(QWidget* parent, QBoxLayout* row) {
    // Right to left: "first" stands at the right edge and points there.
    record_buttons r;
    r.m_first = make_button(parent, row, "m_first", first_tip, "first");
    r.m_pre = make_button(parent, row, "m_pre", previous_tip, "previous");
    r.m_next = make_button(parent, row, "m_next", next_tip, "next");
    r.m_last = make_button(parent, row, "m_last", last_tip, "last");
    r.m_append = make_button(parent, row, "m_append", append_tip, "new");
    r.m_update = make_button(parent, row, "m_update", update_tip, "save");
    r.m_cancel = make_button(parent, row, "m_cancel", cancel_tip, "cancel");
    r.m_delete = make_button(parent, row, "m_delete", delete_tip, "delete");
    return r;
}

// Needs all eight pointers set, as make() leaves them; a default-constructed set holds nulls.
void record_buttons::apply(const button_states& s) const {
    m_first->setEnabled(s.first);
    m_pre->setEnabled(s.previous);
    m_next->setEnabled(s.next);
    m_last->setEnabled(s.last);
    m_append->setEnabled(s.append);
    m_update->setEnabled(s.update);
    m_cancel->setEnabled(s.cancel);
    m_delete->setEnabled(s.remove);
}

void record_buttons::connect_to(browse_controller& c) const {
    // The button is also the context object, so each connection ends with its button. The
    // controller is held by reference and must live as long as the buttons can be clicked.
    QObject::connect(m_first, &QPushButton::clicked, m_first, [&c] { c.first(); });
    QObject::connect(m_pre, &QPushButton::clicked, m_pre, [&c] { c.previous(); });
    QObject::connect(m_next, &QPushButton::clicked, m_next, [&c] { c.next(); });
    QObject::connect(m_last, &QPushButton::clicked, m_last, [&c] { c.last(); });
    QObject::connect(m_append, &QPushButton::clicked, m_append, [&c] { c.append(); });
    QObject::connect(m_update, &QPushButton::clicked, m_update, [&c] { c.save(); });
    QObject::connect(m_cancel, &QPushButton::clicked, m_cancel, [&c] { c.cancel(); });
    QObject::connect(m_delete, &QPushButton::clicked, m_delete, [&c] { c.remove(); });
    // A copy, since the sink may run after this object is gone.
    const record_buttons self = *this;
    c.set_button_sink([self](const button_states& s) { self.apply(s); });
}

void record_buttons::apply_within(const browse_controller& c, const record_rights& rights) const {
    apply(within(c.buttons(), rights));
}

void record_buttons::hold_to_rights(QWidget* form, browse_controller& c, std::function<record_rights()> rights,
                                    std::function<void(const record_rights&)> also) const {
    connect_to(c);
    const record_buttons self = *this;
    auto apply = [self, &c, rights = std::move(rights), also = std::move(also)](const button_states& s) {
        // Asked anew on each run, so changed rights show at the next change of state or
        // activation. An empty rights function would throw here.
        const record_rights r = rights();
        self.apply(within(s, r));
        if (also)
            also(r);
    };
    c.set_button_sink(apply);
    ui::on_activation(form, [apply, &c] { apply(c.buttons()); });
}

// Rights only take away, and the four moves are untouched. With change false and remove true, an
// update and cancel that came in true go out false, while the remove state keeps its value.
button_states within(button_states states, const record_rights& rights) {
    if (!rights.change)
        states.append = states.update = states.cancel = false;
    if (!rights.remove)
        states.remove = false;
    return states;
}

void set_enabled(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets)
        w->setEnabled(on);
}

}  // namespace browse
