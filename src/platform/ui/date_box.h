#pragma once

#include "platform/text/persian_date.h"

#include <QLineEdit>
#include <QString>
#include <functional>

class QFocusEvent;

namespace ui {

// The mask of every date box, as the system writes it (the empty date is
// calendar::empty_date).
inline const QString date_mask = QStringLiteral("####/##/##");

// Returns the refusal notice for a typed date, empty when it is valid.
using date_rule = std::function<QString(const QString&)>;
// Shows a refusal notice to the user (modally).
using notice_function = std::function<void(const QString&)>;

// The date rule the date boxes use unless given their own (valid_date), and
// where they show a refusal (msg_box, once the shared windows are in use;
// until then a refusal only beeps).
date_rule& default_date_rule();
notice_function& refusal_notice();

// A masked date box "####/##/##". When the focus leaves it for another
// control of the same form and the date is refused, the refusal is shown and
// the focus goes back to the box.
class date_box : public QLineEdit {
public:
    explicit date_box(QWidget* parent = nullptr);

    // The date as the system reads it: "    /  /  " when empty.
    QString date_text() const;
    void set_date_text(const QString& text);

    // A rule of this box's own in place of the default one.
    void set_date_rule(date_rule rule) { rule_ = std::move(rule); }
    // The refusal for the current text, empty when it passes.
    QString refusal() const;
    // Checks the date now: shows the refusal and keeps the focus; true when
    // the date passes.
    bool check_date();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refuse(const QString& notice);

    date_rule rule_;
    bool refusing_ = false;
};

// The date box's Qt input mask for a system mask ("#" is a digit or blank).
QString qt_input_mask(const QString& system_mask);

}  // namespace ui
