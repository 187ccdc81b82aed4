#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QMdiArea;
class QWidget;

namespace startup {

// How a form is shown: a child window lives once inside the main window's
// multiple-document area; every other form is shown modally.
enum class form_kind { child, modal };

// Makes a new instance of a form; making it is the form's load.
using form_factory = std::function<QWidget*()>;

// Each area registers its forms once, at start, by their names.
void register_form(const QString& name, form_kind kind, form_factory make);
bool is_registered(const QString& name);
std::optional<form_kind> kind_of(const QString& name);
// The names registered as forms of `kind`, in name order.
std::vector<QString> registered_forms(form_kind kind);

// The loaded instance of a form, loading it first when it is not loaded
// (its load runs then, and only then); nullptr for a name never registered.
QWidget* load_form(const QString& name);
template <class T>
T* load_form_as(const QString& name) {
    return dynamic_cast<T*>(load_form(name));
}
// The loaded instance, or nullptr when the form is not loaded.
QWidget* loaded_form(const QString& name);
template <class T>
T* loaded_form_as(const QString& name) {
    return dynamic_cast<T*>(loaded_form(name));
}
// Every loaded form, in the order they were loaded (hidden ones too).
std::vector<QWidget*> loaded_forms();
// Unloads a form: it leaves the registry of loaded forms at once and is
// destroyed when control returns to the event loop.
void unload_form(QWidget* form);

// Shows a form by the rule of its kind. A child window is loaded when
// needed, shown inside the multiple-document area, enlarged once for the
// zoom and marked; once marked it is only brought to the front. Any other
// form is enlarged at every show and shown modally: the call returns when it
// closes, and the form is unloaded. `mode` is accepted and not read.
void show_form(const QString& name, int mode = 0);
void show_form(QWidget* form, int mode = 0);

// The mark a child window carries once enlarged (its "Tag").
inline const QString resized_mark = QStringLiteral("be resized");
bool is_marked_resized(const QWidget* form);

// Registers this area's own forms (the dialogs, the notice boxes, the data
// form) and puts msg_box behind the date boxes' refusals and the error
// report. Any use of the registry does it too; the program calls it at start.
void init_forms();

// The main window gives show_form its multiple-document area.
void set_mdi_area(QMdiArea* area);
QMdiArea* mdi_area();

// The help button of a window: the help window on this caption and help key,
// when the help window is there.
void open_help(const QString& caption, const QString& key);

// Runs a modal form in place of its own event loop: the form is already
// visible when it is called, and is closed afterwards when still open. For
// tests; an empty function restores the real modal loop.
using modal_runner = std::function<void(QWidget*)>;
modal_runner set_modal_runner(modal_runner runner);

}  // namespace startup
