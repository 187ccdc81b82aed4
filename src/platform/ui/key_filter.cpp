/*
 * Runs each typed character of a box past a rule and swallows the key press when the rule refuses
 * one. The number and percentage rules are function statics handed out by reference, and their
 * filters look them up at each key, so a replaced rule also governs boxes already set up. Each
 * filter is a child of its box and is deleted with it. A second kind of filter uses no rule: it
 * sends the focus onward with a posted Tab.
 */
#include "platform/ui/key_filter.h"

#include "platform/ui/beep.h"
#include "platform/text/text_input.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

key_filter::key_filter(key_rule rule, QObject* parent) : QObject(parent), rule_(std::move(rule)) {}

bool key_filter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !rule_)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    for (QChar c : text) {
        // Backspace is a typed key like any other; the other control
        // characters (Tab, Enter, Esc, Delete) move or close, they do not type.
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7f;
        if (control && c.unicode() != 8)
            return false;
        // One press can carry several characters; the first one refused drops the whole press.
        if (!rule_(c)) {
            beep();
            return true;
        }
    }
    return false;
}

key_filter* install_key_filter(QWidget* box, key_rule rule) {
    auto* f = new key_filter(std::move(rule), box);
    box->installEventFilter(f);
    return f;
}

key_rule& number_key_rule() {
    static key_rule rule = text_input::number_keypress;
    return rule;
}

key_rule& percent_key_rule() {
    static key_rule rule = text_input::percent_keypress;
    return rule;
}

key_rule mask_key_rule(const QString& system_mask) {
    QString fixed;
    for (QChar c : system_mask)
        if (c != QLatin1Char('#') && !fixed.contains(c))
            fixed += c;
    // The fixed characters are captured by value, since the rule outlives this call: "###,###.##"
    // leaves ",." in it.
    return [fixed](QChar key) {
        return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char(' ') || key == QChar(8) ||
               fixed.contains(key);
    };
}

key_filter* install_number_keys(QWidget* box) {
    // Passing number_key_rule() itself would copy the rule of this moment. The test comes first
    // because calling an empty std::function throws.
    return install_key_filter(box, [](QChar c) { return !number_key_rule() || number_key_rule()(c); });
}

key_filter* install_percent_keys(QWidget* box) {
    return install_key_filter(box, [](QChar c) { return !percent_key_rule() || percent_key_rule()(c); });
}

namespace {

class focus_pass : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // Posted: the focus change under way finishes first.
            QCoreApplication::postEvent(watched, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
            event->type() == QEvent::MouseButtonDblClick)
            return true;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Tab must get through, because the posted one comes back to this same filter.
            return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape;
        }
        return false;
    }
};

}  // namespace

void install_focus_pass(QWidget* box) { box->installEventFilter(new focus_pass(box)); }

}  // namespace ui
