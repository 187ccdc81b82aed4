/*
 * Adapts the shared rename dialog to cost centres: a design record carries the texts, the code
 * width and the final-document check to the base class, which works from it.
 */
#include "base_data/centers/center_rename_code.h"

#include "base_data/centers/center_rename_logic.h"
#include "base_data/centers/center_texts_more.h"
#include "base_data/centers/center_usage.h"
#include "platform/db/connection.h"

namespace centers {
namespace {

base_data::code_rename_design design() {
    auto d = base_data::coded_rename_design(centre_rename(), QStringLiteral("center"), QStringLiteral("list_center"),
                                            rename_caption, rename_code_box, rename_name_box, rename_old_name_label);
    // Padded to the picked centre's code, so a five-digit company gets five.
    d.code_width = [](db::connection&, const QString& picked) { return qMax(3, picked.size()); };
    // Stores the address only, so nothing is checked while the design is being built.
    d.final_use = &center_in_final_document;
    return d;
}

}  // namespace

// The base part is constructed before the members, so these five pointers can copy its pointers;
// they are second names for the same widgets.
center_rename_code::center_rename_code(db::connection* conn, browse::prompts ask, QWidget* parent)
    : code_rename_dialog(design(), conn, std::move(ask), parent), center_list(list), center_old(old_code),
      code_center(code_mode), name_center(name_mode), mcenter(new_code) {}

}  // namespace centers
