#pragma once

#include "startup/login_state.h"

#include <QString>
#include <array>
#include <vector>

namespace users {

// A right a user can be granted: one row of a rights grid of the users form.
struct right_row {
    QString identifier;    // lower case, as stored in carbar.menu_ability
    QString label;         // as stored in carbar.name_ability, blanks included
    int slot = 0;          // its slot in rights_catalogue(), 0 when it has none
    int second_slot = 0;   // menu_anbar_setup alone stands in two slots
    bool base_data = false;  // a base-data row ("اطلاعات پايه - " ...), matched by label
};

// One tab of the rights page, in tab order; its base-data rows come last.
struct rights_area {
    QString caption;  // the tab's caption
    QString grid;     // the grid's name
    std::vector<right_row> rows;
};

// The seventeen areas with their grantable rows.
const std::vector<rights_area>& rights_areas();

// The catalogue of right identifiers that the rights engine walks to
// withdraw every right: 370 slots, slot n at index n - 1. Slots 1 to 311
// hold identifiers (menu_anbar_setup twice); 312 to 370 stay empty.
inline constexpr int rights_catalogue_size = 370;
using rights_catalogue_slots = std::array<QString, rights_catalogue_size>;
const rights_catalogue_slots& rights_catalogue();
// Fills the catalogue; the first use of rights_catalogue() fills it too, so a
// second call changes nothing. The main window calls it at its load.
void fill_rights_catalogue();

// Catalogue identifiers that no grid row carries, so the users form can never
// grant them.
struct catalogue_only_entry {
    int slot;
    QString identifier;
};
const std::vector<catalogue_only_entry>& catalogue_only_identifiers();

// What a granted right switches in the main window or the login state.
enum class target_kind {
    menu_item,  // a menu item's Enabled state
    menu,       // a top-level menu's Visible state
    toolbar,    // a toolbar control's Enabled state
    flag,       // an ability flag of the login state
    none,       // matched and ignored
};

struct right_target {
    QString identifier;  // as stored; the engine compares it upper-cased
    target_kind kind = target_kind::none;
    QString object_name;  // the item's objectName (menu item, menu, toolbar)
    QString caption;      // the item's caption in the main window
    bool startup::login_state_values::*flag = nullptr;  // for target_kind::flag
};

// The engine's fixed table: 64 targets and 10 identifiers without effect.
const std::vector<right_target>& right_targets();
// The target of an identifier compared in upper case; nullptr when none.
const right_target* find_right_target(const QString& identifier);

// Base-data rights read "اطلاعات پايه - " followed by the name of the list
// or form they open.
inline const QString base_data_label_prefix = QStringLiteral("اطلاعات پايه - ");

// The identifier of the fixed-assets base-data row "تعريف اداره كل", which
// guards nothing here and must only differ from every other identifier.
inline const QString amval_edareh_identifier = QStringLiteral("menu_amval2");

}  // namespace users
