#include "platform/ui/date_box.h"
#include "platform/ui/entry_check.h"

#include "platform/ui/beep.h"
#include "platform/text/persian_date.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

namespace ui {

date_rule& default_date_rule() {
    static date_rule rule = calendar::valid_date;
    return rule;
}

notice_function& refusal_notice() {
    static notice_function notice;
    return notice;
}

QString qt_input_mask(const QString& system_mask) {
    QString mask;
    for (QChar c : system_mask) {
        if (c == QLatin1Char('#'))
            mask += QLatin1Char('0');
        else
            mask += QLatin1Char('\\') + QString(c);
    }
    return mask + QStringLiteral("; ");
}

date_box::date_box(QWidget* parent) : QLineEdit(parent) {
    // Dates read left to right even on a right-to-left form.
    setLayoutDirection(Qt::LeftToRight);
    setInputMask(qt_input_mask(date_mask));
    setText(QString());
    setCursorPosition(0);
    // Checked again by a form's entries_pass; leaving is checked below.
    new entry_check(
        this, [this] { return refusal(); },
        [](const QString& notice) {
            if (refusal_notice())
                refusal_notice()(notice);
            else
                beep();
        },
        false);
}

void date_box::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // An empty date is typed from its first digit.
    if (date_text() == calendar::empty_date)
        setCursorPosition(0);
}

QString date_box::date_text() const {
    return displayText();
}

void date_box::set_date_text(const QString& text) {
    setText(text);
    if (date_text() == calendar::empty_date)
        setCursorPosition(0);
}

QString date_box::refusal() const {
    const date_rule& rule = rule_ ? rule_ : default_date_rule();
    return rule ? rule(date_text()) : QString();
}

bool date_box::check_date() {
    const QString notice = refusal();
    if (notice.isEmpty())
        return true;
    refuse(notice);
    return false;
}

void date_box::refuse(const QString& notice) {
    refusing_ = true;
    if (refusal_notice())
        refusal_notice()(notice);
    else
        beep();
    refusing_ = false;
    // The notice box took the window's activation; the date box's form gets
    // it back with the focus in the box.
    if (!window()->isActiveWindow())
        window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void date_box::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Only a move to another control of the form checks the date; the focus
    // leaving with the window (to the notice box itself, a menu) does not.
    if (!leaves_for_another_control(event))
        return;
    if (refusing_)
        return;
    const QString notice = refusal();
    if (notice.isEmpty())
        return;
    // The notice is shown once the focus has settled, never from inside the
    // focus change itself.
    QPointer<date_box> self(this);
    QTimer::singleShot(0, this, [self, notice] {
        // A save clicked straight from the box has refused it already and
        // put the focus back: one notice is enough.
        if (self && !self->hasFocus())
            self->refuse(notice);
    });
}

}  // namespace ui
