#include "base_data/base_data_area.h"

#include "base_data/file_base.h"
#include "base_data/list_editor.h"
#include "base_data/list_windows.h"
#include "platform/db/connection.h"
#include "startup/forms/show_form.h"

namespace base_data {

void register_base_data_forms() {
    for (const list_design& design : list_windows()) {
        const list_design* row = &design;
        startup::register_form(design.form, design.kind, [row] { return new list_editor(*row, db::shared()); });
    }
    startup::register_form(QStringLiteral("file_base"), startup::form_kind::child, [] { return new file_base(); });
}

}  // namespace base_data
