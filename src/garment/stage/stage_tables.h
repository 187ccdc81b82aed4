#pragma once

#include "garment/sheet/sheet_record.h"
#include "startup/login_state.h"

#include <QString>
#include <vector>

namespace schema {
class catalogue;
}

// The five finishing units of the garment workshop (washing, dyeing,
// ironing and steam, quality control, packing). Their sheets are one design:
// a table per unit whose rows are the sheet's lines, the header repeated on
// every row. What differs between the units is a row of the stage table.
namespace garment {

struct stage {
    QString form;   // the window's name
    QString table;  // the sheet table, also the grids' layout files
    QString caption;
    // The sheet a unit report asks the window to open.
    double startup::records_to_show::*to_show = nullptr;
    QString worker_label;
    QString person_caption;  // the list grid's worker column
    // The unit's type of work: column (its box is "m" and the column), label
    // and list; none where the column is empty. A typed type is taken only
    // where type_typed is set; elsewhere the type comes from its list.
    QString type_column, type_label;
    int type_list = 0;
    bool type_typed = false;
    int machine_list = 0;  // the machine types' list; 0: the unit has no machine
    bool kilo = false;     // the dye amount
    sheet_kind kind;
    QString no_worker_notice{};  // the save's notice when no worker is named
    // The search's colour and size come from their lists only.
    bool picked_filters = false;
    // The printed sheet: its layout (empty: the unit has none), title and
    // worker caption.
    QString print_layout{}, print_title{}, print_worker{};

    QString type_box() const { return type_column.isEmpty() ? QString() : u'm' + type_column; }
};

// The five rows, in the order washing, dyeing, ironing, quality control,
// packing.
const std::vector<stage>& stages();
// The row of a window's name, matched without regard to case; null when none.
const stage* stage_of(const QString& form);


// The five sheet tables, declared from one column list.
void declare_stage_tables(schema::catalogue& cat);

}  // namespace garment
