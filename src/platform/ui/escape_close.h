#pragma once

#include <QObject>

class QWidget;

namespace ui {

// Closes the form; a form inside a multiple-document area closes its
// sub-window, so no empty frame stays behind. A form's own close or cancel
// button calls this rather than QWidget::close.
void close_form(QWidget* form);

// Whether the form holding `w` (its child window in a multiple-document
// area, else its own window) was shown and has been closed since: a window
// closing with a refused cell commits that cell as it goes, and a notice
// for it would stand for a window no longer there.
bool in_closed_window(const QWidget& w);

// Called from a form's key handler: Esc (Qt::Key_Escape, or the key code 27)
// closes the form at once, without a question; a form inside a
// multiple-document area closes its sub-window. Any other key does nothing.
// Answers whether the form was closed.
bool escape_closes_form(QWidget* form, int key);

// The same as a filter on every key that reaches the form or its controls
// (the form's key preview); owned by the form.
class escape_filter : public QObject {
public:
    explicit escape_filter(QWidget* form);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
};

// Installs the filter on the form and every control it holds now.
void install_escape_close(QWidget* form);

}  // namespace ui
