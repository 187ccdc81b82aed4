/*
 * Gathers the secretary's table declarations and window registrations behind two calls. The
 * windows are handed over as factories under their form names, so a day sheet, book, phone book or
 * caller list is constructed when its factory runs. The book and the caller list register their
 * print alongside their window.
 */
#include "automation/secretary/secretary_area.h"

#include "automation/secretary/caller_id.h"
#include "automation/secretary/day_sheet.h"
#include "automation/secretary/phone_book.h"
#include "automation/secretary/secretary_book.h"
#include "automation/secretary/secretary_tables.h"
#include "platform/ui/report/report_form.h"
#include "startup/forms/show_form.h"

namespace automation {

void declare_secretary_area_tables(schema::catalogue &tables) {
  declare_secretary_tables(tables);
  declare_caller_id_tables(tables);
}

void register_secretary_forms() {
  for (const day_kind &kind : day_kinds()) {
    // The factory keeps this pointer and not a copy, so the elements of day_kinds() have to stay
    // in place as long as the form is registered.
    const day_kind *k = &kind;
    startup::register_form(kind.form, startup::form_kind::child, [k] {
      return static_cast<QWidget *>(new day_sheet(*k));
    });
  }
  startup::register_form(
      QStringLiteral("monshi_rozaneh_book"), startup::form_kind::child, [] {
        return static_cast<QWidget *>(new ui::report_form(book_declaration()));
      });
  register_book_print();
  startup::register_form(QStringLiteral("monshi_tel"), startup::form_kind::child, [] { return static_cast<QWidget *>(new phone_book()); });
  register_caller_id_print();
  startup::register_form(
      QStringLiteral("monshi_caller_id"), startup::form_kind::child, [] {
        return static_cast<QWidget *>(
            new ui::report_form(caller_id_declaration()));
      });
}

} // namespace automation
