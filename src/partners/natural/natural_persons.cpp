/*
 * Supplies the natural-person data of the shared card logic as two function statics;
 * natural_persons() keeps a pointer to the column table, which therefore has to live as long.
 */
#include "partners/natural/natural_persons.h"

namespace partners::natural {

const std::vector<person_column>& natural_person_columns() {
    using w = written;
    // Column first, then the card's field; rows marked w::blanks or w::empty take nothing from the
    // card.
    static const std::vector<person_column> columns = {
        {"name", "mname"},       {"faliat", "", w::blanks}, {"bakhsh", "", w::blanks}, {"shoghol", "mshoghol"},
        {"person", "mperson"},   {"sex", "msex"},           {"sabat", "", w::empty},
    };
    return columns;
}

const person_family& natural_persons() {
    static const person_family natural{
        .no_person = 1,
        .log_text = natural_log_text,
        .picture_kinds = {6, 70},
        .history_kind = 13,
        .attachment_kind = 13,
        .places = &person_use_places(),
        .signature_kind = 6,
        .columns = &natural_person_columns(),
        .first_names = true,
        .members = false,
        .page_kind = 70,
    };
    return natural;
}

}  // namespace partners::natural
