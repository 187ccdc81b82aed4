#pragma once

namespace schema {
class catalogue;
}

namespace viewers::requests {

// The requests with the purchase area's action log (the schema's) and their
// pages; the store's log, the save history and the automation tables are
// their areas'.
void declare_request_viewer_tables(schema::catalogue& cat);

}  // namespace viewers::requests
