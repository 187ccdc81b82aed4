#include "partners/partners_area.h"

#include "partners/person_use.h"

namespace partners {

void register_partners_area(schema::catalogue& tables) {
    declare_person_card_tables(tables);
    declare_person_use_tables(tables);
}

}  // namespace partners
