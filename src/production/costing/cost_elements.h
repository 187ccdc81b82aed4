#pragma once

#include <QString>
#include <array>

namespace production {

// The six parts of a cost price, in the order the calculations work them
// out. Each has the column stem the cards and formulas use (the settings row
// spells the fifth `sayer`) and its account-finding purpose; the purposes are
// not in stem order.
enum class cost_element { mavad, amal, sarbar, astah, sayar, mali };

inline constexpr std::array<cost_element, 6> all_cost_elements = {
    cost_element::mavad, cost_element::amal, cost_element::sarbar,
    cost_element::astah, cost_element::sayar, cost_element::mali};

// Account-finding purposes: 6 to 11 the elements, 12 the unabsorbed costs.
inline constexpr int first_finding_purpose = 6;
inline constexpr int last_finding_purpose = 12;
inline constexpr int unabsorbed_purpose = 12;

int finding_purpose(cost_element e);   // mavad 6, amal 7, sarbar 8, mali 9, astah 10, sayar 11
QString element_stem(cost_element e);  // mavad, amal, sarbar, astah, sayar, mali
// The stem of the element's columns in tolid_setup (sayer for sayar).
QString setup_stem(cost_element e);

}  // namespace production
