#pragma once

#include <QChar>
#include <QString>
#include <QObject>
#include <functional>

class QWidget;

namespace ui {

// Decides whether a typed character may enter a box (backspace arrives as
// QChar(8)).
using key_rule = std::function<bool(QChar)>;

// Filters the typed characters of a box: a character the rule refuses beeps
// and is dropped. Keys that type nothing, and Tab, Enter and Esc, pass.
class key_filter : public QObject {
public:
    key_filter(key_rule rule, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    key_rule rule_;
};

// Installs a filter with `rule` on `box` (owned by the box).
key_filter* install_key_filter(QWidget* box, key_rule rule);

// The rules of the digit boxes (digits, backspace, "," and ".") and the
// percentage boxes (also "%"); replaceable, an empty rule lets every key in.
key_rule& number_key_rule();
key_rule& percent_key_rule();

// The rule of a box or cell under a system mask, where "#" stands for a
// digit or a blank and every other character for itself (qt_input_mask of
// the date box reads masks alike): digits, the blank, backspace and the
// mask's own fixed characters ("####/##/##" also "/", "###,###" also ",").
key_rule mask_key_rule(const QString& system_mask);

// A digit box and a percentage box, filtered by the rules above as they are
// when a key arrives.
key_filter* install_number_keys(QWidget* box);
key_filter* install_percent_keys(QWidget* box);

// A box the keyboard passes over: on receiving the focus it hands it on to
// the next control (a Tab is sent), and every key typed into it and every
// mouse click on it is dropped.
void install_focus_pass(QWidget* box);

}  // namespace ui
