#pragma once

#include "base_data/list_design.h"
#include "base_data/list_logic.h"

#include <QString>
#include <vector>

namespace db {
class connection;
}

namespace stock {

// The company's store settings as the part lists and the editor read them.
struct store_settings {
    int tabag = 0, band = 0, band1 = 0, band2 = 0;  // widths of the code segments; 0 none
    int counter = 0;
    QString separator = QStringLiteral("_");
    int part_adam = 0;  // 0: the class and group lists refuse repeats
};
// The settings row of the company, inserted with its defaults when missing.
store_settings read_store_settings(db::connection& conn, int company);

// A grid row of a part list: its name and its code.
using list_line = base_data::list_row;

// The six list windows of part classes, groups and units, on the list-editor
// kit: the four segment lists (classes 15, groups 16, sub-groups 37 and 38)
// keep each entry's code as its radif, limited to the width the store
// settings give the segment; the two unit lists (19 and 114) keep the
// official unit code in number.
const std::vector<base_data::list_design>& part_lists();
const base_data::list_design* find_part_list(const QString& form);

// Every code trimmed and filled with "0" on the left up to `width`; longer
// codes stay whole.
void fill_leading_zeros(std::vector<list_line>& lines, int width);
// The refusal of a segment list's save (codes trimmed first, in the lines
// themselves): for each line from the top, the lines up to it are scanned
// for its code and its name; empty when the lines may be saved.
QString segment_repeat_notice(std::vector<list_line>& lines);
// The refusal of a unit list's save: for each line, first every line for
// its name, then every line for its code.
QString unit_repeat_notice(const std::vector<list_line>& lines);
// The sixty preset units of the taxpayers' system.
std::vector<list_line> preset_units();

// The lines of a list as its window shows them: segment lists by code as
// text, unit lists by name.
std::vector<list_line> load_part_list(db::connection& conn, const base_data::list_design& list, int company);
// Replaces the list in one transaction: segment entries keep their code as
// their radif; unit entries take their position (blank rows counted) and
// keep their official code in number. Lines without a name are dropped.
void save_part_list(db::connection& conn, const base_data::list_design& list, int company,
                    const std::vector<list_line>& lines);

}  // namespace stock
