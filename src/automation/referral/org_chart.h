#pragma once

#include <QString>
#include <vector>

namespace db {
class connection;
}

// The organisation chart as the recipient picker shows it: one node per
// unit, under the unit above it.
namespace automation::referral {

struct chart_row {
    QString node;
    QString parent;  // empty for a unit at the top
};

// The company's chart rows in their building order (radif), trimmed.
std::vector<chart_row> read_chart(db::connection& conn, int company);

// The order in which the rows can be added to a tree whose keys are unique
// and whose parents exist before their children: a row whose parent comes
// later is placed once its parent is; a row whose parent never appears (or
// that stands in a loop of parents) goes to the top, its parent emptied; a
// second row of a node already placed and a row without a node are left
// out.
std::vector<chart_row> placement_order(const std::vector<chart_row>& rows);

}  // namespace automation::referral
