/*
 * Passes the catalogue through two declarations, first the schema's request tables, then the
 * viewer kit's page table.
 */
#include "viewers/requests/request_viewer_tables.h"

#include "schema/catalogue.h"
#include "schema/request_tables.h"
#include "viewers/kit/page_tab.h"

namespace viewers::requests {

void declare_request_viewer_tables(schema::catalogue& cat) {
    schema::declare_request_tables(cat);
    declare_page_table(cat);
}

}  // namespace viewers::requests
