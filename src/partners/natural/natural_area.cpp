/*
 * Registers FILE_real as a child form, with a factory that makes a new card from the constructor's
 * default arguments.
 */
#include "partners/natural/natural_area.h"

#include "partners/natural/natural_card.h"
#include "startup/forms/show_form.h"

namespace partners::natural {

void register_natural_forms() {
    startup::register_form(QStringLiteral("FILE_real"), startup::form_kind::child,
                           [] { return static_cast<QWidget*>(new FILE_real()); });
}

}  // namespace partners::natural
