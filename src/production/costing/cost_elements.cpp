/*
 * Maps each cost element to its account-finding purpose and to its column stems, which callers
 * join into SQL.
 */
#include "production/costing/cost_elements.h"

namespace production {

int finding_purpose(cost_element e) {
    switch (e) {
    case cost_element::mavad: return 6;
    case cost_element::amal: return 7;
    case cost_element::sarbar: return 8;
    case cost_element::mali: return 9;
    case cost_element::astah: return 10;
    case cost_element::sayar: return 11;
    }
    // Reached only by a value outside the enum; 0 lies outside the purposes 6 to 12.
    return 0;
}

QString element_stem(cost_element e) {
    static const std::array<QString, 6> stems = {QStringLiteral("mavad"), QStringLiteral("amal"),
                                                 QStringLiteral("sarbar"), QStringLiteral("astah"),
                                                 QStringLiteral("sayar"), QStringLiteral("mali")};
    // The stems must stay in enum order, since the element's value is the index.
    return stems[static_cast<int>(e)];
}

QString setup_stem(cost_element e) {
    return e == cost_element::sayar ? QStringLiteral("sayer") : element_stem(e);
}

}  // namespace production
